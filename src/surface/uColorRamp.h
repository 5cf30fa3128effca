#pragma once
// Colour ramps of the terrain surfaces: control colours at positions 0..1 read from ".velmpal"
// files (a factory folder beside the program, a user folder beside the settings file) and turned
// into a table of 256 colours. A built-in "domborzat" ramp exists even when no file is found.
// Colours here are 0x00RRGGBB (red in bits 16..23), unlike TColor.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct TRampStop {
    double Pos = 0; // 0..1
    uint32_t Color = 0;
};
using TRampStops = std::vector<TRampStop>;

struct TColorRamp {
    std::string Key; // the file's base name lower-cased
    std::string Title;
    TRampStops Stops;                  // sorted by position once the table is built
    std::array<uint32_t, 256> Table{}; // entry i stands for i / 255

    // Sorts the stops (equal positions keep their order) and interpolates the table.
    void BuildTable();
    // NaN and x <= 0 give entry 0, x >= 1 entry 255.
    uint32_t ColorAt(double x) const;
    // FNV-1a over the table: a changed ramp gives another hash.
    uint64_t TableHash() const;
};

// Reads a ramp file's content into ramp (key and title set to key first); false with a message
// naming the line on the first error.
bool ParseColorRamp(std::string_view content, const std::string& key, TColorRamp& ramp, std::string& message);
// The colour at x as three channels 0..1.
void RampColorRgb(const TColorRamp& ramp, double x, double& r, double& g, double& b);

// Never nil: the ramp of the key (trimmed, lower-cased; empty is "domborzat"), else "domborzat".
const TColorRamp* FindColorRamp(const std::string& name);
// The title, followed by " (key)" when another listed ramp shares the title.
std::string ColorRampCaption(const TColorRamp& ramp);
std::vector<std::string> ColorRampCaptions();
// nil when no ramp has that caption.
const TColorRamp* FindColorRampByCaption(const std::string& caption);

// Folders end with a separator.
std::string FactoryRampFolder();
std::string UserRampFolder();
// Every ".velmpal" file of the folder that parses, under its key; a file that does not parse is
// skipped. Nothing for an empty or missing folder.
void LoadRampFolder(const std::string& folder, std::map<std::string, std::unique_ptr<TColorRamp>>& ramps);
// (Re)reads the factory and the user folder; the lookups call it once, on first use.
void LoadColorRamps();
// Sorted by title.
const std::vector<std::unique_ptr<TColorRamp>>& ColorRamps();
const TColorRamp& DefaultColorRamp();
