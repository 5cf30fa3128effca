#pragma once
// The one settings record of the program, its file "beallitasok.xml" and the helpers that read it
// (recent files, window bounds, firms and staff, the two UI number formatters). Every part of the
// program reads and writes AppSettings directly; everything here runs on the GUI thread.
//
// Reading never fails: a missing or broken file gives the defaults (or the sections read before the
// fault), and every value outside its range is clamped or reset as the file format says. Writing
// goes through WriteFileAtomic and raises ESettingsWrite with a Hungarian message on failure, the
// old file then stays as it was.
#include "model/uErrors.h"
#include "model/uSettingsDefaults.h"
#include "model/uText.h"
#include "model/uVersion.h"
#include "platform/uWebMap.h"

#include <cstdint>
#include <functional>
#include <pugixml.hpp>
#include <string>
#include <vector>

struct TToolbarPlace {
    std::string name; // the toolbar's component name
    bool hidden = false;
    int32_t dock = 0; // 0 top, 1 bottom, 2 left, 3 right
    bool newRow = false;
    bool operator==(const TToolbarPlace&) const = default;
};
using TToolbarPlaces = std::vector<TToolbarPlace>;

// One stored window place; name is the window key. w and h are 0 for windows of fixed size.
struct TWindowBounds {
    std::string name;
    int32_t x = 0, y = 0, w = 0, h = 0;
    bool max = false;
    bool operator==(const TWindowBounds&) const = default;
};

// The user's override of a drawing type of a template.
struct TUserView {
    std::string template_, name, layers;
    bool changes = false, baseline = false, hidden = false;
    bool operator==(const TUserView&) const = default;
};

struct TUserViewRename {
    std::string template_, old, new_;
    bool operator==(const TUserViewRename&) const = default;
};

struct TFirm {
    std::string name, address, place;
    bool operator==(const TFirm&) const = default;
};

// A person with the three registration numbers of the drawing sheet.
struct TStaffMember {
    std::string name, fig, irm, gdt;
    bool operator==(const TStaffMember&) const = default;
};

struct TSettingsColors {
    TColor selection = 0xFF00FF;
    int32_t vertexMark = 9;
    TColor preview = 0xFF8000; // #0080FF
    TColor background = 0xFFFFFF;
    int32_t uiTheme = 0; // 0 as the system, 1 light, 2 dark
};

struct TSettingsLabels {
    int32_t inView = 0;
    bool hideColliding = true, antialias = true, smoothRaster = true, changeArea = true;
    bool itrFontsDeclined = false;
};

struct TSettingsFormat {
    int32_t decimals = 3;
};

struct TSettingsLayerList {
    bool hideEmpty = false, counts = false;
};

struct TSettingsToolbar {
    bool captions = false;
};

struct TSettingsPanels {
    bool leftHidden = false, rightHidden = false;
};

struct TSettingsPrint {
    int32_t dpi = 300;
    int32_t colorMode = 0; // 0 screen, 1 print colours, 2 grey, 3 black and white
    int32_t monoHatch = 0;
    bool transparent = true;
    bool format = false; // false PNG, true SVG
    double w = 180, h = 260;
};

struct TSettingsSheet {
    std::string template_;
    std::vector<TFirm> Firms;
    std::vector<TStaffMember> Staff;
    std::string firm, maker, qa;
};

struct TSettingsVezjog {
    std::string jogosultNev, jogosultCim, felosztas;
};

struct TSettingsSnap {
    bool point = true, mid = false, perp = false, int_ = false, off = false, ortho = false;
    int32_t tol = 7;
};

struct TSettingsCursor {
    int32_t size = 0, width = 1;
    TColor color = 0;
    bool auto_ = true, snapCircle = false;
};

struct TSettingsAutoSave {
    bool on = true;
    int32_t minutes = 5;
};

struct TSettingsPointImport {
    int32_t sep = 0, encoding = 0, skip = 0;
    std::string roles;
    int32_t existing = 0;
    int32_t layer = -1;
};

struct TSettingsCoordList {
    std::string cols = "no,y,x,z,code,desc";
    int32_t sep = 0;
    bool xFirst = false;
};

struct TSettingsUpdate {
    bool check = true;
    std::string skipped, last, applied, error;
    // The product's web address: named in the files the program writes, the root of its update addresses.
    std::string webSite = AppWebSite;
};

struct TSettingsDesignDxf {
    bool fhSingleColor = false;
    TColor fhColor = 0x808080;
    bool ptScaleCustom = false;
    double ptScale = 0.1;
};

struct TSettingsWebMaps {
    std::vector<TWebMapDef> Sources;
    std::string current;
    bool enabled = false; // never stored
    int32_t opacity = 100;
    bool gray = false, grid = true;
    int32_t cacheMb = 500;
    std::vector<TWebMapShift> Shifts;
};

struct TAppSettings {
    TSettingsColors Colors;
    TSettingsLabels Labels;
    TSettingsFormat Format;
    TSettingsLayerList LayerList;
    TSettingsToolbar Toolbar;
    TSettingsPanels Panels;
    TToolbarPlaces ToolbarPlaces;
    TSettingsPrint Print;
    TSettingsSheet Sheet;
    TSettingsVezjog Vezjog;
    TSettingsSnap Snap;
    TSettingsCursor Cursor;
    TSettingsAutoSave AutoSave;
    std::vector<TWindowBounds> WindowBounds;
    std::vector<std::string> RecentFiles; // newest first, at most MaxRecentFiles
    TSettingsPointImport PointImport;
    TSettingsCoordList CoordList;
    // Indexed by TPointLabelKind (plNo, plCode, plZ, plDesc); each 0..3, no value twice.
    TPointLabelCorners PointLabelCorners = DefaultPointLabelCorners();
    TSettingsUpdate Update;
    TSettingsDesignDxf DesignDxf;
    TSettingsWebMaps WebMaps;
    std::vector<TUserView> Views;
    std::vector<TUserViewRename> ViewRenames;
};

inline constexpr int32_t MaxRecentFiles = 20;

extern TAppSettings AppSettings;

// The self-test's switches: SaveSettings without a path writes nothing while SettingsWriteSuppressed;
// with KeepToolbarLayout, loading and saving the default file keep the layout saved here.
extern bool SettingsWriteSuppressed;
extern bool KeepToolbarLayout;
extern TToolbarPlaces SavedToolbarPlaces;
extern bool SavedToolbarCaptions;

class ESettingsWrite : public EVelmError {
public:
    using EVelmError::EVelmError;
};

void SetDefaultSettings();
// An empty path reads the default file, or the older "VEDidezu" one when the default is missing.
void LoadSettings(const std::string& path = {});
// An empty path writes the default file, creating its folder. Raises ESettingsWrite, whose message
// is the warning the user sees: "A program beállításai nem menthetők: " and the reason.
void SaveSettings(const std::string& path = {});
// SaveSettings of the default file for the callers that go on whatever happens: a failure is told
// through the teller (the program shows its warning), or on standard error without one. False
// when the file was not written.
bool SaveSettingsOrTell();
using TSettingsWriteTeller = std::function<void(const std::string& message)>;
void SetSettingsWriteTeller(TSettingsWriteTeller teller);
// Copies every top-level element of oldText's root that newRoot has no element of that name of
// (and no "Toolbars") to the end of newRoot. A broken old text copies nothing.
void PreserveUnknownSettings(pugi::xml_node newRoot, const std::string& oldText);

// A file that LoadSettings found but could not parse is kept under this name before the next save
// replaces it: the default file's path + ".hibas".
std::string UnreadableSettingsBackupName(const std::string& settingsFile);
// After a save that kept such a backup: its path, once (the caller tells the user); else "".
std::string TakeSettingsBackupNotice();
// After a save that could not protect the new password of an own web-map source: the message
// naming those sources, once (the caller tells the user); else "".
std::string TakeSettingsPasswordNotice();

// The path is kept as it was given (made absolute), and an entry of the same path gives way to it,
// as does one in other letter case where the disk takes the two for one file. False, and nothing
// is added, for an empty path and for one the settings file cannot hold exactly.
bool AddRecentFile(const std::string& path);
// Every entry that names the same file as path, compared as AddRecentFile compares.
void RemoveRecentFile(const std::string& path);
// The settings file holds the path byte for byte (UTF-8 text that XML can hold); the others are
// never written into it.
bool RecentPathStorable(const std::string& path);
bool GetWindowBounds(const std::string& name, TWindowBounds& bounds);
void PutWindowBounds(const TWindowBounds& bounds);
bool ValidateLabelCorners(const std::vector<int32_t>& values);

// Numbers for the user: exactly Format.decimals decimals, never "-0.000"; areas with at most two.
std::string FormatDecimal(double x);
std::string FormatAreaValue(double x);
// The same with a given number of decimals.
std::string FormatDecimals(double x, int32_t decimals);

std::string NormalizePersonName(const std::string& s);
bool SameNormalizedName(const std::string& a, const std::string& b);
int32_t FindFirm(const std::string& name);
int32_t FindStaffMember(const std::string& name);
// The older sheet fields as name=value lines (values trimmed) into firms and staff.
void ReadSheetStaff(const std::vector<std::string>& values);
