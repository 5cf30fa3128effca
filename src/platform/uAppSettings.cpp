/*
 * Holds the program's settings in one global structure and carries them to and from an XML file
 * with one element per section. Loading resets the structure to defaults and then overlays the
 * sections the file has, limiting or replacing numbers that are out of range, so a damaged file
 * still leaves usable settings. Saving builds a new document from the structure, copies in
 * sections of the old file it does not know, and replaces the file in one step. Trouble met on the
 * way is kept as pending notices, which a caller collects once, or is thrown as ESettingsWrite.
 * The recent files, window bounds and firm and staff lookups work on the same global structure,
 * and the section readers rely on them while loading.
 */
#include "platform/uAppSettings.h"

#include "model/uAciColors.h"
#include "model/uAppPaths.h"
#include "model/uClock.h"
#include "model/uFiles.h"
#include "model/uTemplate.h"
#include "model/uXml.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <openssl/evp.h>
#include <set>
#include <utility>

// The live settings. The readers, the writer and the lookup functions below all reach this one
// object, so a second TAppSettings cannot be loaded or searched independently of it.
TAppSettings AppSettings;
// Stops saves to the default file; a save given an explicit path is still written.
bool SettingsWriteSuppressed = false;
// While set, loading without a path leaves the live toolbar places and captions as they are, and
// saving without a path writes the two Saved values below in their place.
bool KeepToolbarLayout = false;
TToolbarPlaces SavedToolbarPlaces;
bool SavedToolbarCaptions = false;

namespace {
// Saving writes this as the root name. Loading compares it just to decide on a backup, while
// PreserveUnknownSettings needs the old and new roots to match before it copies anything.
const char* const RootName = "VELMSettings";
const char* const SettingsWriteFailure = "A program beállításai nem menthetők: ";

// The backup of an unreadable file waiting to be told to the user, and the files already backed
// up in this process (the settings are loaded more than once at start), by name and digest: a
// process that meets many broken files keeps no copy of each.
std::string& PendingBackupNotice() {
    // A static inside the function is constructed at the first call, so it exists whenever another
    // global's initialisation might lead here. The same holds for the other accessors of this kind
    // below.
    static std::string path;
    return path;
}
// The password warning of the last saves, each source's line once, until the caller takes it.
std::string& PendingPasswordNotice() {
    static std::string text;
    return text;
}
// Lines are matched against the whole pending text, so several saves in a row that meet the same
// problem leave one line until the text is taken.
void AddNoticeLine(const std::string& line) {
    std::string& text = PendingPasswordNotice();
    if (text.find(line) != std::string::npos) return;
    if (!text.empty()) text += "\n";
    text += line;
}
std::set<std::string>& BackedUpFiles() {
    static std::set<std::string> files;
    return files;
}

// Booleans of the settings file: a default true holds unless the text is exactly "0", a default
// false turns true only with exactly "1".
bool ReadBool(pugi::xml_node e, const char* name, bool def) {
    // The two defaults treat odd text differently: "yes" leaves a default true on and a default
    // false off, so anything unexpected ends at the default.
    const std::string v = GetAttr(e, name);
    return def ? v != "0" : v == "1";
}

// Brings a value outside the range to the nearest limit: vertexMark, with limits 3 and 25, reads
// 40 as 25.
int32_t ReadClamped(pugi::xml_node e, const char* name, int32_t def, int32_t lo, int32_t hi) {
    return std::clamp(GetIntAttr(e, name, def), lo, hi);
}

// Gives up a value outside the range for the default instead of the nearest limit: decimals, with
// limits 0 and 6 and default 3, reads 9 as 3, not 6.
int32_t ReadReset(pugi::xml_node e, const char* name, int32_t def, int32_t lo, int32_t hi) {
    const int32_t v = GetIntAttr(e, name, def);
    return v < lo || v > hi ? def : v;
}

// The comparison is false for zero, negatives and NaN alike, so all three give the default. There
// is no upper limit.
double ReadPositive(pugi::xml_node e, const char* name, double def) {
    const double v = GetFloatAttr(e, name, def);
    return v > 0 ? v : def;
}

// The colour already in c is handed over as the fallback, so c must hold its default before the
// call.
void ReadColor(pugi::xml_node e, const char* name, TColor& c) {
    c = HexToColor(GetAttr(e, name), c);
}

// A missing section comes back as a null node, which tests false; ReadSettingsDocument depends on
// that in its if conditions.
pugi::xml_node Section(pugi::xml_node root, const char* name) {
    return FirstChild(root, name);
}

// The value of name in name=value lines, ASCII letter case ignored, trimmed.
std::string ValueOf(const std::vector<std::string>& lines, std::string_view name) {
    // The first matching line wins and the split is at its first equals sign, so "a=b=c" gives
    // "b=c" for a. Blanks before the sign count as part of the name; a name not found gives empty
    // text.
    for (const std::string& line : lines) {
        const size_t eq = line.find('=');
        if (eq != std::string::npos && SameTextAscii(std::string_view(line).substr(0, eq), name))
            return Trim(std::string_view(line).substr(eq + 1));
    }
    return {};
}

// --- reading, section by section in the order of the file ---

void ReadColors(pugi::xml_node e, TSettingsColors& c) {
    ReadColor(e, "selection", c.selection);
    ReadColor(e, "preview", c.preview);
    ReadColor(e, "background", c.background);
    c.vertexMark = ReadClamped(e, "vertexMark", 9, 3, 25);
    c.uiTheme = ReadReset(e, "uiTheme", 0, 0, 2);
}

void ReadLabels(pugi::xml_node e, TSettingsLabels& l) {
    l.inView = ReadReset(e, "inView", 0, 0, 2);
    l.hideColliding = ReadBool(e, "hideColliding", true);
    l.antialias = ReadBool(e, "antialias", true);
    l.smoothRaster = ReadBool(e, "smoothRaster", true);
    l.changeArea = ReadBool(e, "changeArea", true);
    l.itrFontsDeclined = ReadBool(e, "itrFontsDeclined", false);
}

void ReadUpdate(pugi::xml_node e, TSettingsUpdate& u) {
    u.check = ReadBool(e, "check", true);
    u.skipped = GetAttr(e, "skipped");
    u.last = GetAttr(e, "last");
    u.applied = GetAttr(e, "applied");
    u.error = GetAttr(e, "error");
    // The default address is filled in here because the writer leaves the attribute out when it
    // equals AppWebSite. A changed constant thus reaches users who never set their own.
    u.webSite = GetAttr(e, "webSite", AppWebSite);
}

// Appends to the list without clearing it, so the reset at the start of LoadSettings must come
// first. A bar without an id is dropped, as nothing could match its place.
void ReadToolbars(pugi::xml_node e, TToolbarPlaces& places) {
    for (pugi::xml_node bar = FirstChild(e, "Bar"); bar; bar = NextSibling(bar, "Bar")) {
        TToolbarPlace p;
        p.name = GetAttr(bar, "id");
        if (p.name.empty()) continue;
        p.dock = ReadClamped(bar, "dock", 0, 0, 3);
        p.hidden = ReadBool(bar, "hidden", false);
        p.newRow = ReadBool(bar, "newRow", false);
        places.push_back(p);
    }
}

void ReadPointImport(pugi::xml_node e, TSettingsPointImport& p) {
    p.sep = ReadClamped(e, "sep", 0, 0, 4);
    p.encoding = ReadClamped(e, "encoding", 0, 0, 2);
    p.skip = ReadClamped(e, "skip", 0, 0, 1000);
    p.roles = GetAttr(e, "roles");
    // A missing or negative existing hands the decision to the update attribute: "1" gives 2,
    // anything else 0. With existing="5" the update attribute is not looked at and the clamp gives
    // 2.
    int32_t existing = GetIntAttr(e, "existing", -1);
    if (existing < 0) existing = GetAttr(e, "update") == "1" ? 2 : 0;
    p.existing = std::clamp(existing, 0, 2);
    p.layer = GetIntAttr(e, "layer", -1);
}

void ReadCoordList(pugi::xml_node e, TSettingsCoordList& c) {
    c.cols = GetAttr(e, "cols", "no,y,x,z,code,desc");
    c.sep = ReadClamped(e, "sep", 0, 0, 3);
    c.xFirst = ReadBool(e, "xFirst", false);
}

// Takes the four corners together or not at all. Missing attributes are filled from the defaults
// before the check, so one stored value that collides with another label's default rejects the
// whole set and leaves corners untouched.
void ReadCorners(pugi::xml_node e, TPointLabelCorners& corners) {
    const TPointLabelCorners def = DefaultPointLabelCorners();
    const std::vector<int32_t> read = {GetIntAttr(e, "no", def[plNo]), GetIntAttr(e, "code", def[plCode]),
                                       GetIntAttr(e, "z", def[plZ]), GetIntAttr(e, "desc", def[plDesc])};
    if (!ValidateLabelCorners(read)) return;
    corners[plNo] = read[0];
    corners[plCode] = read[1];
    corners[plZ] = read[2];
    corners[plDesc] = read[3];
}

// The web map itself starts switched off after each load: enabled is forced to false here and the
// writer does not store it.
void ReadWebMaps(pugi::xml_node e, TSettingsWebMaps& w) {
    w.current = GetAttr(e, "current", DefaultWebMapId());
    w.opacity = ReadClamped(e, "opacity", 100, 10, 100);
    w.gray = ReadBool(e, "gray", false);
    w.cacheMb = ReadClamped(e, "cacheMb", 500, 50, 20000);
    w.grid = ReadBool(e, "grid", true);
    w.Sources = ReadWebMapDefs(e);
    w.Shifts = ReadWebMapShifts(e);
    w.enabled = false;
}

// Names are trimmed before the test, so a name of blanks is skipped like an empty one. A rename
// needs its old name; its new name is taken even when empty.
void ReadViews(pugi::xml_node e, std::vector<TUserView>& views, std::vector<TUserViewRename>& renames) {
    for (pugi::xml_node v = FirstChild(e, "View"); v; v = NextSibling(v, "View")) {
        TUserView view;
        view.name = Trim(GetAttr(v, "name"));
        if (view.name.empty()) continue;
        view.template_ = GetAttr(v, "template");
        view.layers = GetAttr(v, "layers", "*");
        view.changes = ReadBool(v, "changes", false);
        view.baseline = ReadBool(v, "baseline", false);
        view.hidden = ReadBool(v, "hidden", false);
        views.push_back(view);
    }
    for (pugi::xml_node r = FirstChild(e, "Rename"); r; r = NextSibling(r, "Rename")) {
        TUserViewRename rename;
        rename.old = Trim(GetAttr(r, "old"));
        if (rename.old.empty()) continue;
        rename.template_ = GetAttr(r, "template");
        rename.new_ = Trim(GetAttr(r, "new"));
        renames.push_back(rename);
    }
}

void ReadDesignDxf(pugi::xml_node e, TSettingsDesignDxf& d) {
    d.fhSingleColor = ReadBool(e, "fhSingleColor", false);
    // fhColor wins when both attributes are present; fhAci is a colour index, clamped to 1..255
    // and converted. With neither, the default stays. The writer stores fhColor alone, so an index
    // turns into a colour at the next save.
    if (e.attribute("fhColor"))
        d.fhColor = HexToColor(GetAttr(e, "fhColor"), 0x808080);
    else if (e.attribute("fhAci"))
        d.fhColor = AciToRgb(ReadClamped(e, "fhAci", 8, 1, 255));
    d.ptScaleCustom = ReadBool(e, "ptScaleCustom", false);
    d.ptScale = ReadPositive(e, "ptScale", 0.1);
}

void ReadPrint(pugi::xml_node e, TSettingsPrint& p) {
    p.dpi = ReadReset(e, "dpi", 300, 72, 1200);
    // mono="1" overrides colorMode and means mode 3; otherwise colorMode is read within 0..3.
    p.colorMode = GetAttr(e, "mono") == "1" ? 3 : ReadClamped(e, "colorMode", 0, 0, 3);
    p.monoHatch = ReadClamped(e, "monoHatch", 0, 0, 1);
    p.transparent = ReadBool(e, "transparent", true);
    // The format is a flag: true for "svg", false for any other text, which the writer then stores
    // as "png".
    p.format = GetAttr(e, "format") == "svg";
    p.w = ReadPositive(e, "w", 180);
    p.h = ReadPositive(e, "h", 260);
}

void ReadSheet(pugi::xml_node e, TSettingsSheet& s) {
    s.template_ = GetAttr(e, "template");
    s.firm = GetAttr(e, "firm");
    s.maker = GetAttr(e, "maker");
    s.qa = GetAttr(e, "qa");
    for (pugi::xml_node f = FirstChild(e, "Firm"); f; f = NextSibling(f, "Firm")) {
        TFirm firm{Trim(GetAttr(f, "name")), GetAttr(f, "address"), GetAttr(f, "place")};
        // FindFirm searches AppSettings.Sheet, and s is that very object, so firms added earlier
        // in this loop are found and a repeated name is dropped. With "Alpha" stored, " ALPHA " is
        // skipped. Passing another TSettingsSheet would break this; the staff loop below works the
        // same way.
        if (firm.name.empty() || FindFirm(firm.name) >= 0) continue;
        s.Firms.push_back(firm);
    }
    for (pugi::xml_node p = FirstChild(e, "Person"); p; p = NextSibling(p, "Person")) {
        TStaffMember m{Trim(GetAttr(p, "name")), GetAttr(p, "fig"), GetAttr(p, "irm"), GetAttr(p, "gdt")};
        if (m.name.empty() || FindStaffMember(m.name) >= 0) continue;
        s.Staff.push_back(m);
    }
    // The F entries count just when the file gave no firm and no person, so they cannot overwrite
    // or double the lists read above.
    if (!s.Firms.empty() || !s.Staff.empty()) return;
    std::vector<std::string> older;
    for (pugi::xml_node f = FirstChild(e, "F"); f; f = NextSibling(f, "F")) {
        const std::string n = GetAttr(f, "n");
        if (!n.empty()) older.push_back(n + "=" + GetAttr(f, "v"));
    }
    // The test for an empty list matters: ReadSheetStaff assigns qa even when it finds no names,
    // which would wipe the value read above.
    if (!older.empty()) ReadSheetStaff(older);
}

void ReadVezjog(pugi::xml_node e, TSettingsVezjog& v) {
    v.jogosultNev = GetAttr(e, "jogosultNev");
    v.jogosultCim = GetAttr(e, "jogosultCim");
    v.felosztas = GetAttr(e, "felosztas");
}

void ReadSnap(pugi::xml_node e, TSettingsSnap& s) {
    s.tol = ReadClamped(e, "tol", 7, 2, 30);
    s.point = ReadBool(e, "point", true);
    s.mid = ReadBool(e, "mid", false);
    s.perp = ReadBool(e, "perp", false);
    s.int_ = ReadBool(e, "int", false);
    s.off = ReadBool(e, "off", false);
    s.ortho = ReadBool(e, "ortho", false);
}

void ReadCursor(pugi::xml_node e, TSettingsCursor& c) {
    c.size = ReadClamped(e, "size", 0, 0, 150);
    c.width = ReadClamped(e, "width", 1, 1, 3);
    ReadColor(e, "color", c.color);
    c.auto_ = ReadBool(e, "auto", true);
    c.snapCircle = ReadBool(e, "snapCircle", false);
}

// Goes through PutWindowBounds, so an entry without an id is dropped and a later entry with the
// same id replaces the earlier one. A missing size reads as 0.
void ReadWindows(pugi::xml_node e) {
    for (pugi::xml_node w = FirstChild(e, "Window"); w; w = NextSibling(w, "Window")) {
        TWindowBounds b;
        b.name = GetAttr(w, "id");
        b.x = GetIntAttr(w, "x", 0);
        b.y = GetIntAttr(w, "y", 0);
        b.w = GetIntAttr(w, "w", 0);
        b.h = GetIntAttr(w, "h", 0);
        b.max = ReadBool(w, "max", false);
        PutWindowBounds(b);
    }
}

void ReadRecent(pugi::xml_node e, std::vector<std::string>& recent) {
    for (pugi::xml_node f = FirstChild(e, "File"); f; f = NextSibling(f, "File")) {
        // Tested before each entry is read, so the list cannot pass the limit. Entries with an
        // empty path take up no place.
        if (static_cast<int32_t>(recent.size()) >= MaxRecentFiles) break;
        const std::string path = GetAttr(f, "path");
        if (!path.empty()) recent.push_back(path);
    }
}

// Each section is optional; a missing one keeps its defaults.
void ReadSettingsDocument(pugi::xml_node root) {
    // Must be the global object and not a copy, since ReadSheet and ReadWindows also reach it
    // through FindFirm, FindStaffMember and PutWindowBounds. Sections are found by name, so their
    // order in the file does not matter. If one reader throws, the sections after it in this
    // function are not read.
    TAppSettings& s = AppSettings;
    if (auto e = Section(root, "Colors")) ReadColors(e, s.Colors);
    if (auto e = Section(root, "Labels")) ReadLabels(e, s.Labels);
    if (auto e = Section(root, "Format")) s.Format.decimals = ReadReset(e, "decimals", 3, 0, 6);
    if (auto e = Section(root, "LayerList")) {
        s.LayerList.hideEmpty = ReadBool(e, "hideEmpty", false);
        s.LayerList.counts = ReadBool(e, "counts", false);
    }
    if (auto e = Section(root, "Toolbar")) s.Toolbar.captions = ReadBool(e, "captions", false);
    if (auto e = Section(root, "Update")) ReadUpdate(e, s.Update);
    if (auto e = Section(root, "Panels")) {
        s.Panels.leftHidden = ReadBool(e, "leftHidden", false);
        s.Panels.rightHidden = ReadBool(e, "rightHidden", false);
    }
    if (auto e = Section(root, "Toolbars")) ReadToolbars(e, s.ToolbarPlaces);
    if (auto e = Section(root, "PointImport")) ReadPointImport(e, s.PointImport);
    if (auto e = Section(root, "CoordList")) ReadCoordList(e, s.CoordList);
    if (auto e = Section(root, "PointLabelCorners")) ReadCorners(e, s.PointLabelCorners);
    if (auto e = Section(root, "WebMaps")) ReadWebMaps(e, s.WebMaps);
    if (auto e = Section(root, "Views")) ReadViews(e, s.Views, s.ViewRenames);
    if (auto e = Section(root, "DesignDxf")) ReadDesignDxf(e, s.DesignDxf);
    if (auto e = Section(root, "Print")) ReadPrint(e, s.Print);
    if (auto e = Section(root, "Sheet")) ReadSheet(e, s.Sheet);
    if (auto e = Section(root, "Vezjog")) ReadVezjog(e, s.Vezjog);
    if (auto e = Section(root, "Snap")) ReadSnap(e, s.Snap);
    if (auto e = Section(root, "Cursor")) ReadCursor(e, s.Cursor);
    if (auto e = Section(root, "AutoSave")) {
        s.AutoSave.on = ReadBool(e, "on", true);
        s.AutoSave.minutes = ReadClamped(e, "minutes", 5, 1, 120);
    }
    if (auto e = Section(root, "Windows")) ReadWindows(e);
    if (auto e = Section(root, "Recent")) ReadRecent(e, s.RecentFiles);
}

// --- writing, in the same order ---

void WriteSettingsDocument(pugi::xml_node root, const TToolbarPlaces& places, bool captions) {
    // The toolbar places and captions come in as parameters because SaveSettings may want the
    // saved layout written instead of the live one; everything else is taken from the global
    // structure.
    const TAppSettings& s = AppSettings;
    pugi::xml_node e = AddChild(root, "Colors");
    SetAttr(e, "selection", ColorToHex(s.Colors.selection));
    SetAttr(e, "preview", ColorToHex(s.Colors.preview));
    SetAttr(e, "background", ColorToHex(s.Colors.background));
    SetIntAttr(e, "vertexMark", s.Colors.vertexMark);
    SetIntAttr(e, "uiTheme", s.Colors.uiTheme);

    e = AddChild(root, "Labels");
    SetIntAttr(e, "inView", s.Labels.inView);
    SetBoolAttr(e, "hideColliding", s.Labels.hideColliding);
    SetBoolAttr(e, "antialias", s.Labels.antialias);
    SetBoolAttr(e, "smoothRaster", s.Labels.smoothRaster);
    SetBoolAttr(e, "changeArea", s.Labels.changeArea);
    // The reader takes a missing flag as false, so leaving out an unset one loses nothing. The
    // same goes for the other flags written this way.
    SetFlagIfSet(e, "itrFontsDeclined", s.Labels.itrFontsDeclined);

    SetIntAttr(AddChild(root, "Format"), "decimals", s.Format.decimals);
    e = AddChild(root, "LayerList");
    SetBoolAttr(e, "hideEmpty", s.LayerList.hideEmpty);
    SetBoolAttr(e, "counts", s.LayerList.counts);
    SetBoolAttr(AddChild(root, "Toolbar"), "captions", captions);

    e = AddChild(root, "Update");
    SetBoolAttr(e, "check", s.Update.check);
    SetAttrIfSet(e, "skipped", s.Update.skipped);
    SetAttrIfSet(e, "last", s.Update.last);
    SetAttrIfSet(e, "applied", s.Update.applied);
    SetAttrIfSet(e, "error", s.Update.error);
    if (s.Update.webSite != AppWebSite) SetAttr(e, "webSite", s.Update.webSite);

    e = AddChild(root, "Panels");
    SetBoolAttr(e, "leftHidden", s.Panels.leftHidden);
    SetBoolAttr(e, "rightHidden", s.Panels.rightHidden);

    // With no places the whole element is left out. PreserveUnknownSettings therefore has to skip
    // "Toolbars" by name, or the old layout would come back from the previous file.
    if (!places.empty()) {
        e = AddChild(root, "Toolbars");
        for (const TToolbarPlace& p : places) {
            pugi::xml_node bar = AddChild(e, "Bar");
            SetAttr(bar, "id", p.name);
            SetIntAttr(bar, "dock", p.dock);
            SetFlagIfSet(bar, "hidden", p.hidden);
            SetFlagIfSet(bar, "newRow", p.newRow);
        }
    }

    e = AddChild(root, "PointImport");
    SetIntAttr(e, "sep", s.PointImport.sep);
    SetIntAttr(e, "encoding", s.PointImport.encoding);
    SetIntAttr(e, "skip", s.PointImport.skip);
    SetAttrIfSet(e, "roles", s.PointImport.roles);
    SetIntAttr(e, "existing", s.PointImport.existing);
    SetIntAttr(e, "layer", s.PointImport.layer);

    e = AddChild(root, "CoordList");
    SetAttr(e, "cols", s.CoordList.cols);
    SetIntAttr(e, "sep", s.CoordList.sep);
    SetBoolAttr(e, "xFirst", s.CoordList.xFirst);

    e = AddChild(root, "PointLabelCorners");
    SetIntAttr(e, "no", s.PointLabelCorners[plNo]);
    SetIntAttr(e, "code", s.PointLabelCorners[plCode]);
    SetIntAttr(e, "z", s.PointLabelCorners[plZ]);
    SetIntAttr(e, "desc", s.PointLabelCorners[plDesc]);

    e = AddChild(root, "WebMaps");
    SetAttr(e, "current", s.WebMaps.current);
    SetIntAttr(e, "opacity", s.WebMaps.opacity);
    SetBoolAttr(e, "gray", s.WebMaps.gray);
    SetIntAttr(e, "cacheMb", s.WebMaps.cacheMb);
    SetBoolAttr(e, "grid", s.WebMaps.grid);
    // Writing goes on after a source is reported: each returned name becomes one line of the
    // password notice, which waits for TakeSettingsPasswordNotice.
    for (const std::string& name : WriteWebMapDefs(e, s.WebMaps.Sources))
        AddNoticeLine("A(z) „" + name + "” háttértérkép-forrás jelszava nem tárolható titkosítva.");
    WriteWebMapShifts(e, s.WebMaps.Shifts);

    e = AddChild(root, "Views");
    for (const TUserView& v : s.Views) {
        pugi::xml_node view = AddChild(e, "View");
        SetAttr(view, "template", v.template_);
        SetAttr(view, "name", v.name);
        SetAttr(view, "layers", v.layers);
        SetFlagIfSet(view, "changes", v.changes);
        SetFlagIfSet(view, "baseline", v.baseline);
        SetFlagIfSet(view, "hidden", v.hidden);
    }
    for (const TUserViewRename& r : s.ViewRenames) {
        pugi::xml_node rename = AddChild(e, "Rename");
        SetAttr(rename, "template", r.template_);
        SetAttr(rename, "old", r.old);
        SetAttr(rename, "new", r.new_);
    }

    e = AddChild(root, "DesignDxf");
    SetBoolAttr(e, "fhSingleColor", s.DesignDxf.fhSingleColor);
    SetAttr(e, "fhColor", ColorToHex(s.DesignDxf.fhColor));
    SetBoolAttr(e, "ptScaleCustom", s.DesignDxf.ptScaleCustom);
    SetFloatAttr(e, "ptScale", s.DesignDxf.ptScale, 6);

    e = AddChild(root, "Print");
    SetIntAttr(e, "dpi", s.Print.dpi);
    SetIntAttr(e, "colorMode", s.Print.colorMode);
    SetIntAttr(e, "monoHatch", s.Print.monoHatch);
    SetBoolAttr(e, "transparent", s.Print.transparent);
    SetAttr(e, "format", s.Print.format ? "svg" : "png");
    SetFloatAttr(e, "w", s.Print.w, 2);
    SetFloatAttr(e, "h", s.Print.h, 2);

    e = AddChild(root, "Sheet");
    SetAttr(e, "template", s.Sheet.template_);
    SetAttr(e, "firm", s.Sheet.firm);
    SetAttr(e, "maker", s.Sheet.maker);
    SetAttr(e, "qa", s.Sheet.qa);
    for (const TFirm& f : s.Sheet.Firms) {
        pugi::xml_node firm = AddChild(e, "Firm");
        SetAttr(firm, "name", f.name);
        SetAttr(firm, "address", f.address);
        SetAttr(firm, "place", f.place);
    }
    for (const TStaffMember& m : s.Sheet.Staff) {
        pugi::xml_node person = AddChild(e, "Person");
        SetAttr(person, "name", m.name);
        SetAttr(person, "fig", m.fig);
        SetAttr(person, "irm", m.irm);
        SetAttr(person, "gdt", m.gdt);
    }

    e = AddChild(root, "Vezjog");
    SetAttr(e, "jogosultNev", s.Vezjog.jogosultNev);
    SetAttr(e, "jogosultCim", s.Vezjog.jogosultCim);
    SetAttr(e, "felosztas", s.Vezjog.felosztas);

    e = AddChild(root, "Snap");
    SetIntAttr(e, "tol", s.Snap.tol);
    SetBoolAttr(e, "point", s.Snap.point);
    SetBoolAttr(e, "mid", s.Snap.mid);
    SetBoolAttr(e, "perp", s.Snap.perp);
    SetBoolAttr(e, "int", s.Snap.int_);
    SetBoolAttr(e, "off", s.Snap.off);
    SetBoolAttr(e, "ortho", s.Snap.ortho);

    e = AddChild(root, "Cursor");
    SetIntAttr(e, "size", s.Cursor.size);
    SetIntAttr(e, "width", s.Cursor.width);
    SetAttr(e, "color", ColorToHex(s.Cursor.color));
    SetBoolAttr(e, "auto", s.Cursor.auto_);
    SetBoolAttr(e, "snapCircle", s.Cursor.snapCircle);

    e = AddChild(root, "AutoSave");
    SetBoolAttr(e, "on", s.AutoSave.on);
    SetIntAttr(e, "minutes", s.AutoSave.minutes);

    e = AddChild(root, "Windows");
    for (const TWindowBounds& b : s.WindowBounds) {
        pugi::xml_node w = AddChild(e, "Window");
        SetAttr(w, "id", b.name);
        SetIntAttr(w, "x", b.x);
        SetIntAttr(w, "y", b.y);
        // A window without a positive width is stored by position alone; ReadWindows then gives it
        // width and height 0 again.
        if (b.w > 0) {
            SetIntAttr(w, "w", b.w);
            SetIntAttr(w, "h", b.h);
        }
        SetFlagIfSet(w, "max", b.max);
    }

    e = AddChild(root, "Recent");
    // A path the file cannot hold as it is would open another file, or none, after a restart.
    for (const std::string& path : s.RecentFiles)
        if (RecentPathStorable(path)) SetAttr(AddChild(e, "File"), "path", path);
}

// A free name beside the file for its backup, stamped from the one clock.
std::string FreeBackupName(const std::string& settingsFile) {
    // The stamp goes down to the second, so two backups in one second would collide. The first
    // free name of base, base-2, base-3 up to base-999 is used; if all are taken the result is
    // empty and the caller writes no backup.
    const std::string base = UnreadableSettingsBackupName(settingsFile);
    std::error_code ec;
    if (!std::filesystem::exists(base, ec)) return base;
    const std::filesystem::path p(base);
    for (int n = 2; n < 1000; ++n) {
        std::filesystem::path candidate =
            p.parent_path() / (p.stem().string() + "-" + std::to_string(n) + ".xml");
        if (!std::filesystem::exists(candidate, ec)) return candidate.string();
    }
    return {};
}

// Keeps a file the reader could not use, before any save can replace it by the defaults.
void KeepUnreadableFile(const std::string& path, const std::string& content) {
    // An empty file holds nothing worth a copy.
    if (content.empty()) return;
    std::error_code ec;
    // The key is the resolved path, a line break and the digest of the content. Loading the same
    // broken file twice thus gives one backup, while the same file with other broken content gives
    // a second. Resolving the path makes different spellings of it count as one.
    std::string key = std::filesystem::weakly_canonical(path, ec).string() + '\n';
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestSize = 0;
    if (EVP_Digest(content.data(), content.size(), digest, &digestSize, EVP_sha256(), nullptr) == 1)
        key.append(reinterpret_cast<const char*>(digest), digestSize);
    else
        key += content;
    // insert reports false when the key was already there, so the test and the registration are
    // one step.
    if (!BackedUpFiles().insert(key).second) return;
    const std::string backup = FreeBackupName(path);
    std::string errorText;
    // The notice is set after the write has succeeded, so the user is not told of a backup that
    // was not made. A later backup replaces the name of an earlier one not yet taken.
    if (!backup.empty() && WriteFileAtomic(backup, content, errorText)) PendingBackupNotice() = backup;
}

std::string ChooseLoadPath(const std::string& path) {
    // An explicit path is used as it is, even if no such file exists. Otherwise the default file
    // comes first and the second name is a fallback for when it is absent. As saves without a path
    // go to the default file, the fallback is no longer read once one has succeeded.
    if (!path.empty()) return path;
    std::error_code ec;
    const std::string def = DefaultSettingsFile();
    if (std::filesystem::exists(def, ec)) return def;
    return SettingsFolderFile("VEDidezu");
}
} // namespace

// Replacing the whole object also empties what earlier loads added, which the appending readers
// need. The map id is set separately because it comes from a function call.
void SetDefaultSettings() {
    AppSettings = TAppSettings{};
    AppSettings.WebMaps.current = DefaultWebMapId();
}

void LoadSettings(const std::string& path) {
    // Copied before the reset, which would wipe them; they are put back at the end if the layout
    // is to be kept.
    const TToolbarPlaces places = AppSettings.ToolbarPlaces;
    const bool captions = AppSettings.Toolbar.captions;
    SetDefaultSettings();
    const std::string file = ChooseLoadPath(path);
    std::error_code ec;
    // A missing file is no error: the defaults set above simply stay.
    if (std::filesystem::exists(file, ec)) {
        std::string content;
        try {
            pugi::xml_document doc;
            std::string errorText;
            if (!ReadFileBytes(file, content)) {
                // Unreadable now (no access): nothing to keep, nothing lost.
            } else if (!ParseXml(doc, content, errorText)) {
                KeepUnreadableFile(file, content);
            } else {
                // The root is not checked, but a save keeps nothing of another root: keep the file.
                if (std::string_view(doc.document_element().name()) != RootName)
                    KeepUnreadableFile(file, content);
                ReadSettingsDocument(doc.document_element());
            }
        } catch (...) {
            // A reader's fault leaves the sections read so far; the rest keep their defaults.
        }
    }
    // Done after reading, so the live layout wins over the one in the file. A load from an
    // explicit path takes the layout of that file even while the flag is set.
    if (KeepToolbarLayout && path.empty()) {
        AppSettings.ToolbarPlaces = places;
        AppSettings.Toolbar.captions = captions;
    }
}

// Copies elements directly below the old root whose names the new document does not have. With
// Colors and Foo in the old file, Foo is copied and Colors is not. Unknown attributes or children
// inside a known section are not carried over. Old text that is empty, does not parse or has
// another root adds nothing.
void PreserveUnknownSettings(pugi::xml_node newRoot, const std::string& oldText) {
    pugi::xml_document old;
    std::string errorText;
    if (oldText.empty() || !ParseXml(old, oldText, errorText)) return;
    pugi::xml_node oldRoot = old.document_element();
    if (std::string_view(oldRoot.name()) != newRoot.name()) return;
    // The transparent comparison lets the set be searched with a string_view without building a
    // string for each lookup.
    std::set<std::string, std::less<>> written;
    for (pugi::xml_node c = newRoot.first_child(); c; c = c.next_sibling()) written.insert(c.name());
    for (pugi::xml_node c = oldRoot.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) continue;
        const std::string_view name = c.name();
        // Names copied here are not added to the set, so an unknown element that occurs several
        // times is kept in full.
        if (name == "Toolbars" || written.count(name)) continue;
        newRoot.append_copy(c);
    }
}

// The old file is read and merged before the write, since afterwards its unknown sections would be
// gone. Throws ESettingsWrite when the folder cannot be made or the file cannot be written.
void SaveSettings(const std::string& path) {
    if (SettingsWriteSuppressed && path.empty()) return;
    const std::string file = path.empty() ? DefaultSettingsFile() : path;
    std::string folderError;
    if (!EnsureFolder(std::filesystem::path(file).parent_path().string(), folderError))
        throw ESettingsWrite(SettingsWriteFailure + folderError);
    // The same condition as at the end of LoadSettings, so a kept layout affects the default file
    // and leaves explicit exports with the live one.
    const bool kept = KeepToolbarLayout && path.empty();
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child(RootName);
    SetAttr(root, "version", "1");
    WriteSettingsDocument(root, kept ? SavedToolbarPlaces : AppSettings.ToolbarPlaces,
                          kept ? SavedToolbarCaptions : AppSettings.Toolbar.captions);
    std::string old;
    // A file that cannot be read, as at the very first save, just means there is nothing to merge.
    if (ReadFileBytes(file, old)) {
        // A fault while merging must not stop the user's own settings from being saved; sections
        // copied before it stay in the document.
        try {
            PreserveUnknownSettings(root, old);
        } catch (...) {
        }
    }
    std::string errorText;
    if (!WriteFileAtomic(file, XmlToString(doc), errorText))
        throw ESettingsWrite(SettingsWriteFailure + errorText);
}

namespace {
TSettingsWriteTeller& SettingsWriteTeller() {
    static TSettingsWriteTeller teller;
    return teller;
}
} // namespace

// Replaces the earlier teller. An empty one sends the messages of SaveSettingsOrTell to the error
// output.
void SetSettingsWriteTeller(TSettingsWriteTeller teller) {
    SettingsWriteTeller() = std::move(teller);
}

// Turns a failed save into a message and false. Other exceptions than ESettingsWrite pass through,
// and a suppressed save counts as true because SaveSettings returns normally.
bool SaveSettingsOrTell() {
    try {
        SaveSettings();
        return true;
    } catch (const ESettingsWrite& e) {
        if (SettingsWriteTeller())
            SettingsWriteTeller()(e.what());
        else
            std::fprintf(stderr, "%s\n", e.what());
        return false;
    }
}

// The backup lies in the folder of the settings file and ends in .xml whatever the original
// extension: "x/set.cfg" gives "x/set_hibas_" plus the local time and ".xml". Whether the name is
// free is checked by FreeBackupName.
std::string UnreadableSettingsBackupName(const std::string& settingsFile) {
    const std::filesystem::path p(settingsFile);
    return (p.parent_path() /
            (p.stem().string() + "_hibas_" + FormatDateTime("yyyymmdd_hhnnss", NowLocal()) + ".xml"))
        .string();
}

// Hands the text over and clears it in one step, so a second call gives empty text until another
// backup is made.
std::string TakeSettingsBackupNotice() {
    return std::exchange(PendingBackupNotice(), std::string());
}

std::string TakeSettingsPasswordNotice() {
    return std::exchange(PendingPasswordNotice(), std::string());
}

// The length XML can keep is compared with the full length in bytes; a shorter one means the path
// would be changed by storing it.
bool RecentPathStorable(const std::string& path) {
    return XmlCleanLength(path) == path.size();
}

namespace {
// Two names of one file where the disk ignores letter case (a FAT stick, a Windows share).
bool SameRecentFile(const std::string& a, const std::string& b) {
    // Identical text settles the matter first, so SameFileOtherCase is asked just for names that
    // differ.
    return a == b || SameFileOtherCase(a, b);
}
} // namespace

// Puts the file at the front: with a, b, c in the list, opening b gives b, a, c. Returns false and
// leaves the list alone for an empty path or one the settings file could not hold.
bool AddRecentFile(const std::string& path) {
    if (path.empty() || !RecentPathStorable(path)) return false;
    // Kept as it was opened, blanks and all: on this system "a.velm " and "a.velm" are two files.
    const std::string expanded = AbsoluteFilePath(path);
    auto& recent = AppSettings.RecentFiles;
    // Older entries of the same file go before the insertion, so it appears once, in the spelling
    // used last, and no other entry is pushed out needlessly.
    std::erase_if(recent, [&](const std::string& r) { return SameRecentFile(r, expanded); });
    recent.insert(recent.begin(), expanded);
    if (static_cast<int32_t>(recent.size()) > MaxRecentFiles) recent.resize(MaxRecentFiles);
    return true;
}

// The path is compared as given, not made absolute, so pass it in the form the list holds.
void RemoveRecentFile(const std::string& path) {
    auto& recent = AppSettings.RecentFiles;
    // Runs from the end so that erasing an entry does not shift those still to be visited. The
    // test decrements after comparing, which ends the loop at 0 without the unsigned index
    // wrapping inside the body.
    for (size_t i = recent.size(); i-- > 0;)
        if (SameRecentFile(recent[i], path)) recent.erase(recent.begin() + static_cast<std::ptrdiff_t>(i));
}

// When the name is not found, bounds is reset to its defaults, so earlier contents do not survive
// a false result. Names match without regard to ASCII letter case.
bool GetWindowBounds(const std::string& name, TWindowBounds& bounds) {
    for (const TWindowBounds& b : AppSettings.WindowBounds)
        if (SameTextAscii(b.name, name)) {
            bounds = b;
            return true;
        }
    bounds = TWindowBounds{};
    return false;
}

// Replaces an entry in its place or appends a new one, which keeps names unique apart from ASCII
// letter case. An entry without a name is ignored.
void PutWindowBounds(const TWindowBounds& bounds) {
    if (bounds.name.empty()) return;
    for (TWindowBounds& b : AppSettings.WindowBounds)
        if (SameTextAscii(b.name, bounds.name)) {
            b = bounds;
            return;
        }
    AppSettings.WindowBounds.push_back(bounds);
}

// Each value must lie in 0..3 and occur once: 0, 2, 1, 3 passes, while 0, 1, 1, 3 fails at the
// third value, which equals the second. The number of values is not checked, so an empty list
// passes and more than four cannot.
bool ValidateLabelCorners(const std::vector<int32_t>& values) {
    for (size_t i = 0; i < values.size(); ++i) {
        if (values[i] < 0 || values[i] > 3) return false;
        for (size_t j = 0; j < i; ++j)
            if (values[j] == values[i]) return false;
    }
    return true;
}

// Drops the minus sign from a value that rounds to zero: with 3 decimals, -0.0004 is formatted as
// "-0.000" and returned as "0.000", while -0.0006 stays "-0.001". Parsing the text back tests what
// is shown, not the unrounded number.
std::string FormatDecimals(double x, int32_t decimals) {
    std::string s = FormatFixedInv(x, decimals);
    double back = 0;
    if (!s.empty() && s[0] == '-' && TryStrToFloatInv(s, back) && back == 0) s.erase(0, 1);
    return s;
}

std::string FormatDecimal(double x) {
    return FormatDecimals(x, AppSettings.Format.decimals);
}

// Areas follow the decimals setting up to two places: a setting of 3 gives 2, a setting of 1 gives
// 1.
std::string FormatAreaValue(double x) {
    return FormatFixedInv(x, std::min(AppSettings.Format.decimals, 2));
}

// The comparison key for names, of firms as well as persons; it is not stored, so the lists keep
// the spelling that was entered.
std::string NormalizePersonName(const std::string& s) {
    return FoldCaseUnicode(Trim(s));
}

// Two blank names count as the same, so callers for whom blank means absent have to test for that
// first.
bool SameNormalizedName(const std::string& a, const std::string& b) {
    return NormalizePersonName(a) == NormalizePersonName(b);
}

namespace {
// A template because firms and staff are different types that both have a name. A blank name gives
// -1 even if the list holds a blank entry; otherwise the first match is returned.
template <class TList> int32_t FindByNormalizedName(const TList& list, const std::string& name) {
    const std::string key = NormalizePersonName(name);
    if (key.empty()) return -1;
    for (size_t i = 0; i < list.size(); ++i)
        if (NormalizePersonName(list[i].name) == key) return static_cast<int32_t>(i);
    return -1;
}
} // namespace

// The result is an index into AppSettings.Sheet.Firms, or -1; it stops being valid when that list
// is changed.
int32_t FindFirm(const std::string& name) {
    return FindByNormalizedName(AppSettings.Sheet.Firms, name);
}

int32_t FindStaffMember(const std::string& name) {
    return FindByNormalizedName(AppSettings.Sheet.Staff, name);
}

// Fills the firm and staff from name=value lines. With mintan_nev A, keszito_nev B and no
// keszito_mintan, the staff gains A and B, qa becomes A and maker B. With B alone, the staff gains
// B, qa becomes B and maker stays as it was.
void ReadSheetStaff(const std::vector<std::string>& values) {
    TSettingsSheet& sheet = AppSettings.Sheet;
    TFirm firm{ValueOf(values, "vallalkozas_nev"), ValueOf(values, "vallalkozas_cim"),
               ValueOf(values, "keszites_hely")};
    // Any one of the three values is enough to replace the firm list with this single entry. A
    // missing name gets a general one, since FindFirm cannot find a firm with a blank name.
    if (!firm.name.empty() || !firm.address.empty() || !firm.place.empty()) {
        if (firm.name.empty()) firm.name = "Vállalkozás";
        sheet.Firms = {firm};
        sheet.firm = firm.name;
    }
    const std::string q = ValueOf(values, "mintan_nev");
    const std::string m = ValueOf(values, "keszito_nev");
    if (!q.empty())
        sheet.Staff.push_back(
            {q, ValueOf(values, "mintan_fig"), ValueOf(values, "mintan_irm"), ValueOf(values, "mintan_gdt")});
    // If both names mean the same person, one entry is kept, the one with the mintan values.
    if (!m.empty() && !SameNormalizedName(m, q))
        sheet.Staff.push_back({m, ValueOf(values, "keszito_fig"), ValueOf(values, "keszito_irm"), ""});
    sheet.qa = !q.empty() ? q : m;
    // maker is assigned just for two different persons and when keszito_mintan is not "1";
    // otherwise its earlier value remains.
    if (!q.empty() && !m.empty() && !SameNormalizedName(q, m) && ValueOf(values, "keszito_mintan") != "1")
        sheet.maker = m;
}
