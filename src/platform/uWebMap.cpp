/*
 * Turns web-map sources and their shifts into XML elements and back, checks them, and looks them
 * up. The factory list is loaded lazily into one static record; each accepted entry has passed the
 * same validation as a user's source, and a built-in source stands in when none is left. User
 * sources are joined to copies of that list, factory entries first, and only they are written
 * back. WMTS levels are sorted coarsest first on reading, an order that validation demands and the
 * choice of a level by resolution depends on.
 */
#include "platform/uWebMap.h"

#include "model/uFiles.h"
#include "model/uTemplateStore.h"
#include "model/uText.h"
#include "model/uXml.h"
#include "platform/uCredProtect.h"

#include <fmt/format.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#ifndef VELM_OSM_TILE_HOST
// Defined only if the build has not already set another host.
#define VELM_OSM_TILE_HOST "tile.openstreetmap.org"
#endif

const char* const WebMapKindNames[3] = {"XYZ csempe", "WMS", "WMTS"};

namespace {
// Bounds both the clamping in ReadDef and the check in ValidateWebMapDef.
constexpr int32_t kMaxZoom = 24;
constexpr int32_t kMaxLevels = 32;
constexpr int32_t kMinTile = 64, kMaxTile = 2048;
constexpr int64_t kMaxMatrixTiles = int64_t(1) << 29;
constexpr int64_t kMaxMatrixPixels = int64_t(1) << 40;
constexpr const char* kOwnIdMessage = "Az „u” + szám azonosító a saját forrásoké.";

const char* KindWord(TWebMapKind k) {
    return k == wmkWms ? "wms" : k == wmkWmts ? "wmts" : "xyz";
}

// Reads back what KindWord writes; a missing or unknown word counts as XYZ.
TWebMapKind KindOfWord(const std::string& w) {
    if (SameTextAscii(w, "wms")) return wmkWms;
    if (SameTextAscii(w, "wmts")) return wmkWmts;
    return wmkXyz;
}

bool HasAttr(pugi::xml_node e, const char* name) {
    return bool(e.attribute(name));
}

// Doubles of a level: scientific notation at full precision, so a level reads back exactly.
void SetExactFloatAttr(pugi::xml_node e, const char* name, double v) {
    // One digit before the point and 16 after make 17 significant digits, enough to restore any
    // finite double.
    SetAttr(e, name, fmt::format("{:.16e}", v));
}

TWmtsLevel ReadLevel(pugi::xml_node e) {
    TWmtsLevel l;
    l.Id = GetAttr(e, "id");
    l.Res = GetFloatAttr(e, "res", 0);
    l.Left = GetFloatAttr(e, "left", 0);
    l.Top = GetFloatAttr(e, "top", 0);
    l.TileWidth = GetIntAttr(e, "tw", 256);
    // Without a height the tile is square: its width is the default.
    l.TileHeight = GetIntAttr(e, "th", l.TileWidth);
    l.Cols = GetIntAttr(e, "cols", 0);
    l.Rows = GetIntAttr(e, "rows", 0);
    // Limits count only when all four attributes are present; a partial set is ignored and the
    // whole matrix applies.
    l.HasLimits =
        HasAttr(e, "colmin") && HasAttr(e, "colmax") && HasAttr(e, "rowmin") && HasAttr(e, "rowmax");
    if (l.HasLimits) {
        l.ColMin = GetIntAttr(e, "colmin", 0);
        l.ColMax = GetIntAttr(e, "colmax", 0);
        l.RowMin = GetIntAttr(e, "rowmin", 0);
        l.RowMax = GetIntAttr(e, "rowmax", 0);
    }
    return l;
}

void WriteLevel(pugi::xml_node parent, const TWmtsLevel& l) {
    pugi::xml_node e = AddChild(parent, "Level");
    SetAttr(e, "id", l.Id);
    SetExactFloatAttr(e, "res", l.Res);
    SetExactFloatAttr(e, "left", l.Left);
    SetExactFloatAttr(e, "top", l.Top);
    SetIntAttr(e, "tw", l.TileWidth);
    SetIntAttr(e, "th", l.TileHeight);
    SetIntAttr(e, "cols", l.Cols);
    SetIntAttr(e, "rows", l.Rows);
    if (!l.HasLimits) return;
    SetIntAttr(e, "colmin", l.ColMin);
    SetIntAttr(e, "colmax", l.ColMax);
    SetIntAttr(e, "rowmin", l.RowMin);
    SetIntAttr(e, "rowmax", l.RowMax);
}

TWebMapDef ReadDef(pugi::xml_node e) {
    TWebMapDef d;
    d.Id = GetAttr(e, "id");
    d.Name = GetAttr(e, "name", d.Id);
    d.Kind = KindOfWord(GetAttr(e, "kind"));
    d.Url = GetAttr(e, "url");
    // ZMin is settled first because ZMax is raised to it: zmin 5 with zmax 3 gives 5 to 5, and
    // zmin 30 with zmax 40 gives 24 to 24.
    d.ZMin = std::clamp(GetIntAttr(e, "zmin", 0), 0, kMaxZoom);
    d.ZMax = std::min(std::max(GetIntAttr(e, "zmax", 19), d.ZMin), kMaxZoom);
    d.Layers = GetAttr(e, "layers");
    d.Styles = GetAttr(e, "styles");
    d.Format = GetAttr(e, "format", "image/png");
    d.Version = GetAttr(e, "version", "1.3.0");
    d.Crs = GetIntAttr(e, "crs", 3857);
    d.User = GetAttr(e, "user");
    d.StoredPassword = GetAttr(e, "password");
    // The stored text stays in the record even if it cannot be opened, so that a later save can
    // write it back unchanged.
    d.PasswordLost = !UnprotectSecretText(d.StoredPassword, d.Password);
    d.Attribution = GetAttr(e, "attribution");
    if (d.Kind == wmkWmts) {
        d.MatrixSet = GetAttr(e, "matrixset");
        d.Template = GetAttr(e, "template");
        for (pugi::xml_node l = e.child("Level"); l; l = l.next_sibling("Level"))
            d.Levels.push_back(ReadLevel(l));
        // The file may list the levels in any order; the rest of the code expects the coarsest
        // first.
        SortWmtsLevels(d.Levels);
    }
    return d;
}

// The password text to store: a new password protected anew, else the text as read. False when a
// new password could not be protected (the text as read is then kept).
bool StoredPasswordText(const TWebMapDef& d, std::string& text) {
    text = d.StoredPassword;
    // An empty password means nothing new to protect, which is also how a password that could not
    // be opened survives saving.
    if (d.Password.empty()) return true;
    const std::string fresh = ProtectSecretText(d.Password);
    if (fresh.empty()) return false;
    text = fresh;
    return true;
}

bool WriteDef(pugi::xml_node parent, const TWebMapDef& d) {
    pugi::xml_node e = AddChild(parent, "Map");
    SetAttr(e, "id", d.Id);
    SetAttr(e, "name", d.Name);
    SetAttr(e, "kind", KindWord(d.Kind));
    SetAttr(e, "url", d.Url);
    // Only the attributes that matter to the kind are written; ReadDef fills in the defaults for
    // the others.
    if (d.Kind == wmkXyz) {
        SetIntAttr(e, "zmin", d.ZMin);
        SetIntAttr(e, "zmax", d.ZMax);
    } else {
        SetAttr(e, "layers", d.Layers);
        SetAttrIfSet(e, "styles", d.Styles);
        SetAttr(e, "format", d.Format);
        if (d.Kind == wmkWms) SetAttr(e, "version", d.Version);
        SetIntAttr(e, "crs", d.Crs);
        if (d.Kind == wmkWmts) {
            SetAttr(e, "matrixset", d.MatrixSet);
            SetAttrIfSet(e, "template", d.Template);
        }
    }
    SetAttrIfSet(e, "user", d.User);
    std::string password;
    // A failure is only remembered here: the rest of the element is still written, and the caller
    // learns of it from the result.
    const bool protectedOk = StoredPasswordText(d, password);
    SetAttrIfSet(e, "password", password);
    SetAttrIfSet(e, "attribution", d.Attribution);
    if (d.Kind == wmkWmts)
        for (const TWmtsLevel& l : d.Levels) WriteLevel(e, l);
    return protectedOk;
}

// Kind and zoom range keep the record's defaults: XYZ, levels 0 to 19.
TWebMapDef BuiltInSource() {
    TWebMapDef d;
    d.Id = "osm";
    d.Name = "OpenStreetMap";
    d.Url = std::string("https://") + VELM_OSM_TILE_HOST + "/{z}/{x}/{y}.png";
    d.Attribution = "© OpenStreetMap contributors";
    d.Factory = true;
    return d;
}

// The factory sources with the problems met while reading them. Once Loaded is set, Defs holds at
// least one source.
struct TFactoryList {
    bool Loaded = false;
    TWebMapDefArray Defs;
    std::string Errors;
};

TFactoryList& Factory() {
    static TFactoryList f;
    return f;
}

void AddLine(std::string& text, const std::string& line) {
    if (!text.empty()) text += "\r\n";
    text += line;
}

// Checks a definition against the general rules, then against the ids kept for users' sources,
// then against those already accepted. Of two entries with the same id the earlier one therefore
// stays.
std::string FactoryProblem(const TWebMapDef& d, const TWebMapDefArray& accepted) {
    std::string problem = ValidateWebMapDef(d);
    if (problem.empty() && IsOwnWebMapId(d.Id)) problem = kOwnIdMessage;
    if (problem.empty())
        for (const TWebMapDef& a : accepted)
            if (SameTextAscii(a.Id, d.Id)) return "Ismétlődő azonosító.";
    return problem;
}

void LoadFactory(TFactoryList& f, const std::string& fileName) {
    // Set before reading, so a missing or faulty file is not tried again at each look-up.
    f.Loaded = true;
    f.Defs.clear();
    f.Errors.clear();
    std::string text;
    std::error_code ec;
    // A file that is missing or cannot be read adds no error line; the list then falls back to the
    // built-in source.
    if (std::filesystem::exists(fileName, ec) && ReadFileBytes(fileName, text)) {
        pugi::xml_document doc;
        std::string parseError;
        TWebMapDefArray read;
        if (!ParseXml(doc, text, parseError))
            AddLine(f.Errors, parseError);
        else if (std::string_view(doc.document_element().name()) != "WebMaps")
            AddLine(f.Errors, "A gyökérelem nem WebMaps.");
        else
            read = ReadWebMapDefs(doc.document_element());
        for (TWebMapDef& d : read) {
            // Login data in the factory file is ignored: factory sources carry neither user nor
            // password.
            d.User.clear();
            d.Password.clear();
            d.StoredPassword.clear();
            d.PasswordLost = false;
            d.Factory = true;
            const std::string problem = FactoryProblem(d, f.Defs);
            if (problem.empty())
                f.Defs.push_back(std::move(d));
            else
                AddLine(f.Errors, d.Id + ": " + problem);
        }
    }
    // Keeps the list from being empty, which DefaultWebMapId relies on when it takes the front
    // element.
    if (f.Defs.empty()) f.Defs.push_back(BuiltInSource());
}

const TFactoryList& LoadedFactory() {
    TFactoryList& f = Factory();
    if (!f.Loaded) LoadFactory(f, WebMapSourcesFile());
    return f;
}

bool IsBlank(const std::string& s) {
    return Trim(s).empty();
}

bool Contains(const std::string& s, const char* part) {
    return s.find(part) != std::string::npos;
}

// Checks one level; n is its number in messages, counted from 1, and previous is the level before
// it, null for the first.
std::string LevelProblem(const TWmtsLevel& l, int32_t n, const TWmtsLevel* previous) {
    // Written as !(Res > 0) so that NaN fails too, not just zero and negative values.
    if (l.Id.empty() || !(l.Res > 0) || std::isnan(l.Left) || std::isnan(l.Top) || std::isinf(l.Res) ||
        std::isinf(l.Left) || std::isinf(l.Top) || l.Cols < 1 || l.Rows < 1)
        return fmt::format("A csempemátrix {}. szintje hibás.", n);
    if (l.TileWidth < kMinTile || l.TileWidth > kMaxTile || l.TileHeight < kMinTile ||
        l.TileHeight > kMaxTile)
        return fmt::format(
            "A csempe mérete ({} × {} képpont) nem használható: {} és {} képpont közötti kell.", l.TileWidth,
            l.TileHeight, kMinTile, kMaxTile);
    // The products are formed in 64 bits: 2^29 columns of 256 pixels are 2^37 pixels, far beyond
    // int32_t.
    if (l.Cols > kMaxMatrixTiles || l.Rows > kMaxMatrixTiles ||
        int64_t(l.Cols) * l.TileWidth > kMaxMatrixPixels || int64_t(l.Rows) * l.TileHeight > kMaxMatrixPixels)
        return fmt::format("A csempemátrix {}. szintje túl nagy.", n);
    // Each level must be strictly finer than the one before; two equal resolutions are refused as
    // well.
    if (previous && !(previous->Res > l.Res))
        return "A csempemátrix szintjei a durvábbtól a finomabb felé következzenek.";
    return {};
}

// Tells by the .xml ending whether an address points to a description document. The query is cut
// off first, so "a.xml?v=2" counts too.
bool IsCapabilitiesAddress(const std::string& url) {
    const std::string lower = LowerAscii(Trim(url.substr(0, url.find('?'))));
    return lower.size() >= 4 && lower.compare(lower.size() - 4, 4, ".xml") == 0;
}

std::string ValidateWmts(const TWebMapDef& d) {
    if (IsBlank(d.Layers)) return "Válassza ki a WMTS réteget (előbb kérdezze le a szolgáltatás adatait).";
    if (IsBlank(d.MatrixSet) || d.Levels.empty())
        return "Válassza ki a csempemátrixot (előbb kérdezze le a szolgáltatás adatait).";
    if (d.Crs != 23700 && d.Crs != 3857) return "A vetület EPSG:23700 vagy EPSG:3857 lehet.";
    if (d.Levels.size() > size_t(kMaxLevels))
        return fmt::format("A csempemátrixnak legfeljebb {} szintje lehet.", kMaxLevels);
    // Without a template the tiles have to be requested from Url by KVP parameters, so the address
    // of a description document will not do.
    if (d.Template.empty() && IsCapabilitiesAddress(d.Url))
        return "A szolgáltatás leírásában ehhez a réteghez nincs csempecím: adja meg a szolgáltatás (KVP) "
               "címét.";
    // Lower-cased for the test only: the placeholders are accepted in any ASCII case.
    const std::string t = LowerAscii(d.Template);
    if (!t.empty() &&
        (!Contains(t, "{tilematrix}") || !Contains(t, "{tilerow}") || !Contains(t, "{tilecol}")))
        return "A csempecím sablonjában a {TileMatrix}, {TileRow} és {TileCol} jelölő kell.";
    for (size_t i = 0; i < d.Levels.size(); ++i) {
        std::string p = LevelProblem(d.Levels[i], int32_t(i + 1), i > 0 ? &d.Levels[i - 1] : nullptr);
        if (!p.empty()) return p;
    }
    return {};
}

std::string FormatKeyFloat(double v) {
    // Fifteen significant digits hide rounding noise in the last bits: 0.1 + 0.2 gives "0.3", so
    // such a difference leaves the key as it was.
    return fmt::format("{:.15g}", v);
}

std::string Md5Hex(const std::string& text) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    // Gives an empty text when the digest cannot be computed, for example where the crypto library
    // does not offer MD5.
    if (EVP_Digest(text.data(), text.size(), md, &len, EVP_md5(), nullptr) != 1) return {};
    std::string hex;
    for (unsigned int i = 0; i < len; ++i) hex += fmt::format("{:02x}", md[i]);
    return hex;
}
} // namespace

std::string WebMapSourcesFile() {
    return (std::filesystem::path(FactoryTemplateFolder()) / "webmaps.xml").string();
}

void ResetWebMapDef(TWebMapDef& def) {
    def = TWebMapDef{};
}

TWebMapDefArray ReadWebMapDefs(pugi::xml_node element) {
    TWebMapDefArray defs;
    // An entry without an id is skipped, since look-ups and shifts refer to sources by id.
    for (pugi::xml_node e = element.child("Map"); e; e = e.next_sibling("Map"))
        if (!GetAttr(e, "id").empty()) defs.push_back(ReadDef(e));
    return defs;
}

std::vector<std::string> WriteWebMapDefs(pugi::xml_node parent, const TWebMapDefArray& defs) {
    std::vector<std::string> unprotected;
    // The Factory test comes first, so WriteDef is never reached for a factory source.
    for (const TWebMapDef& d : defs)
        if (!d.Factory && !WriteDef(parent, d)) unprotected.push_back(d.Name);
    return unprotected;
}

TWebMapShiftArray ReadWebMapShifts(pugi::xml_node element) {
    TWebMapShiftArray shifts;
    for (pugi::xml_node e = element.child("Shift"); e; e = e.next_sibling("Shift")) {
        const std::string id = GetAttr(e, "id");
        // Goes through SetWebMapShift so that its rules hold for the file as well: for a repeated
        // id the last entry counts, and a (0, 0) entry removes an earlier one.
        if (!id.empty()) SetWebMapShift(shifts, id, GetFloatAttr(e, "dx", 0), GetFloatAttr(e, "dy", 0));
    }
    return shifts;
}

void WriteWebMapShifts(pugi::xml_node parent, const TWebMapShiftArray& shifts) {
    for (const TWebMapShift& s : shifts) {
        pugi::xml_node e = AddChild(parent, "Shift");
        SetAttr(e, "id", s.Id);
        SetAttr(e, "dx", FormatFloatInv(s.Dx, 3));
        SetAttr(e, "dy", FormatFloatInv(s.Dy, 3));
    }
}

TWebMapDefArray FactoryWebMapDefs() {
    // The caller gets a copy, so changing it leaves the shared list alone.
    return LoadedFactory().Defs;
}

std::string FactoryWebMapErrors() {
    return LoadedFactory().Errors;
}

std::string DefaultWebMapId() {
    return LoadedFactory().Defs.front().Id;
}

void ReloadFactoryWebMapDefs(const std::string& fileName) {
    LoadFactory(Factory(), fileName);
}

TWebMapDefArray AllWebMapDefs(const TWebMapDefArray& own) {
    TWebMapDefArray all = FactoryWebMapDefs();
    for (TWebMapDef d : own) {
        // The flag is cleared on the copies whatever the caller passed, so that a user's source is
        // not taken for a factory one and skipped when written.
        d.Factory = false;
        all.push_back(std::move(d));
    }
    return all;
}

bool FindWebMapDef(const std::string& id, const TWebMapDefArray& own, TWebMapDef& def) {
    // The joined list is a temporary, so the match is copied out. Factory sources come first in it
    // and win over a user's source with the same id.
    for (const TWebMapDef& d : AllWebMapDefs(own))
        if (SameTextAscii(d.Id, id)) {
            def = d;
            return true;
        }
    ResetWebMapDef(def);
    return false;
}

// An own id is "u" or "U" followed by digits alone: "u1" and "U27" are, "u" and "u1a" are not.
bool IsOwnWebMapId(const std::string& id) {
    if (id.size() < 2 || (id[0] != 'u' && id[0] != 'U')) return false;
    for (size_t i = 1; i < id.size(); ++i)
        if (id[i] < '0' || id[i] > '9') return false;
    return true;
}

std::string NewOwnWebMapId(const TWebMapDefArray& list) {
    // Starts one past the list's size and counts up until an id is free. With "u1" and "u3" it
    // begins at 3, finds "u3" taken and returns "u4". The list is finite, so the loop ends.
    for (size_t n = list.size() + 1;; ++n) {
        const std::string id = "u" + std::to_string(n);
        bool used = false;
        for (const TWebMapDef& d : list) used = used || SameTextAscii(d.Id, id);
        if (!used) return id;
    }
}

std::string ValidateWebMapDef(const TWebMapDef& d) {
    if (IsBlank(d.Name)) return "Adja meg a forrás nevét.";
    // Only this trimmed copy is checked; blanks around the address are tolerated here and remain
    // in the record.
    const std::string url = Trim(d.Url);
    if (url.empty()) return "Adja meg az URL-t.";
    if (!StartsTextAscii("http://", url) && !StartsTextAscii("https://", url) &&
        !StartsTextAscii("file:///", url))
        return "Az URL http://, https:// vagy file:/// kezdetű legyen.";
    switch (d.Kind) {
    case wmkXyz:
        // {q} alone is enough; otherwise {z}, {x} and one of the two row forms must all be there.
        if (!Contains(url, "{q}") && !(Contains(url, "{z}") && Contains(url, "{x}") &&
                                       (Contains(url, "{y}") || Contains(url, "{-y}"))))
            return "Az URL-ben a {z}, {x} és {y} (vagy {-y}) jelölő, vagy a {q} jelölő kell.";
        // ReadDef has clamped these already, but a definition built elsewhere may hold any
        // numbers.
        if (d.ZMin < 0 || d.ZMax > kMaxZoom || d.ZMax < d.ZMin)
            return fmt::format("A nagyítási szintek 0 és {} között legyenek, a legkisebb ne legyen nagyobb a "
                               "legnagyobbnál.",
                               kMaxZoom);
        return {};
    case wmkWms:
        if (IsBlank(d.Layers)) return "Adja meg a WMS rétegek nevét.";
        if (d.Crs != 23700 && d.Crs != 3857) return "A vetület EPSG:23700 vagy EPSG:3857 lehet.";
        if (d.Version != "1.1.1" && d.Version != "1.3.0") return "A WMS változata 1.1.1 vagy 1.3.0 lehet.";
        return {};
    case wmkWmts:
        return ValidateWmts(d);
    }
    return {};
}

bool FindWebMapShift(const TWebMapShiftArray& shifts, const std::string& id, double& dx, double& dy) {
    for (const TWebMapShift& s : shifts)
        if (s.Id == id) {
            dx = s.Dx;
            dy = s.Dy;
            return true;
        }
    // Without an entry the offsets are set to zero, so a caller can apply them without looking at
    // the result.
    dx = dy = 0;
    return false;
}

// Replaces, adds or removes the entry of an id. Setting (0, 0) erases it, and does nothing if
// there was none, which keeps zero shifts out of the list.
void SetWebMapShift(TWebMapShiftArray& shifts, const std::string& id, double dx, double dy) {
    const bool zero = dx == 0 && dy == 0;
    for (auto it = shifts.begin(); it != shifts.end(); ++it)
        if (it->Id == id) {
            if (zero)
                shifts.erase(it);
            else {
                it->Dx = dx;
                it->Dy = dy;
            }
            return;
        }
    if (!zero) shifts.push_back({id, dx, dy});
}

// An insertion sort by falling resolution. The strict comparison leaves levels of equal resolution
// in their original order.
void SortWmtsLevels(TWmtsLevelArray& levels) {
    for (size_t i = 1; i < levels.size(); ++i) {
        TWmtsLevel l = std::move(levels[i]);
        size_t j = i;
        for (; j > 0 && levels[j - 1].Res < l.Res; --j) levels[j] = std::move(levels[j - 1]);
        levels[j] = std::move(l);
    }
}

// Intersects the matrix with the level's limits, both ends inclusive. With 100 columns and limits
// 90 to 120 the columns are 90 to 99. False means that no tile is left, as with limits wholly
// outside the matrix or a level without columns or rows.
bool WmtsLevelTileRange(const TWmtsLevel& level, int32_t& colMin, int32_t& colMax, int32_t& rowMin,
                        int32_t& rowMax) {
    colMin = 0;
    colMax = level.Cols - 1;
    rowMin = 0;
    rowMax = level.Rows - 1;
    if (level.HasLimits) {
        colMin = std::max(colMin, level.ColMin);
        colMax = std::min(colMax, level.ColMax);
        rowMin = std::max(rowMin, level.RowMin);
        rowMax = std::min(rowMax, level.RowMax);
    }
    return colMin <= colMax && rowMin <= rowMax;
}

// Picks the first, so coarsest, level that is at least as fine as the resolution asked for. With
// levels of 100, 50 and 25, asking for 60 gives index 1; asking for 10 finds none and gives the
// finest, index 2. Without levels the result is -1, which callers must not use as an index.
int32_t WmtsLevelForResolution(const TWebMapDef& def, double resolution) {
    for (size_t i = 0; i < def.Levels.size(); ++i)
        if (resolution >= def.Levels[i].Res) return int32_t(i);
    return int32_t(def.Levels.size()) - 1;
}

std::string WebMapSourceKey(const TWebMapDef& d) {
    std::string idPart;
    // Keeps ASCII letters, digits, "-" and "_" alone. Different ids can shrink to the same text,
    // as "a.b" and "ab" do; the digest part then tells the sources apart by their content.
    for (char c : d.Id)
        if (c == '-' || c == '_' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
            (c >= 'a' && c <= 'z'))
            idPart += c;
    if (idPart.empty()) idPart = "x";
    std::string text =
        d.Url + " " + d.Layers + " " + d.Styles + " " + d.Format + " " + std::to_string(d.Crs) + " " + d.User;
    // Matrix set, template and levels enter the text only for WMTS, so leftover values in a source
    // of another kind do not alter its key.
    if (d.Kind == wmkWmts) {
        text += " " + d.MatrixSet + " " + d.Template;
        for (const TWmtsLevel& l : d.Levels)
            text += " " + l.Id + ";" + FormatKeyFloat(l.Res) + ";" + FormatKeyFloat(l.Left) + ";" +
                    FormatKeyFloat(l.Top) + ";" + std::to_string(l.TileWidth) + ";" +
                    std::to_string(l.TileHeight);
    }
    // Ten hex digits, 40 bits of the digest, keep the key short.
    return idPart + "-" + Md5Hex(text).substr(0, 10);
}
