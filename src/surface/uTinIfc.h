#pragma once
// IFC2X3 export of a TIN in the STEP clear-text form: one project and one site whose shape is a
// face-based surface model of the TIN's usable triangles, coordinates relative to a whole-metre
// origin that becomes the site's placement. There is no reader.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class TMapDoc;
class TTinEnt;

struct TTinIfcResult {
    int32_t NodeCount = 0;
    int32_t TriangleCount = 0;
    int32_t SkippedCount = 0; // switched-on triangles with a missing corner or one without height
    double OriginEasting = 0;
    double OriginNorthing = 0;
    std::string ErrorText;
};

// path: only its file name is written (FILE_NAME). version: the program's version text, "1" when
// blank. The time stamps come from the model's clock, the GlobalIds from its GUID source.
bool WriteIfcTin(const TMapDoc& doc, const TTinEnt& tin, const std::string& path, const std::string& version,
                 std::string& text, TTinIfcResult& result);
bool WriteIfcTinFile(const TMapDoc& doc, const TTinEnt& tin, const std::string& path,
                     const std::string& version, TTinIfcResult& result);

// The content of a STEP string (without its quotes): '' for a quote, \\ for a backslash, and runs
// of UTF-16 units outside 32..126 as \X2\hhhh...\X0\.
std::string IfcString(std::string_view text);
// The 22-character GlobalId of a new GUID (NewGuidText); of a GUID's 16 bytes in textual order.
std::string NewIfcGuid();
std::string CompressGuid(const std::array<uint8_t, 16>& guid);
// Fixed point with exactly four decimals.
std::string IfcReal(double v);

// The DATA section's entity lines, numbered from 1.
class TIfcEntities {
public:
    // Appends "#n=text;" and returns n.
    int32_t AddIfcEntity(std::string_view text);
    int32_t Count() const { return FCount; }
    const std::string& Text() const { return FText; }

private:
    int32_t FCount = 0;
    std::string FText;
};
