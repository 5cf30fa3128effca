/*
 * Turns a settlement name into assessment districts, and a district plus the quality-class
 * polygons of a parcel into gold-crown values. A name goes from FindSettlements through
 * SettlementDistricts to ResolveDistrict, which reports what is wrong as a code and a Hungarian
 * message. PolygonGoldCrown then joins the map side (covering layer, land use, class, area) with
 * the district's row from GetAkTable, and AkItemsToWeights turns its items into weights for
 * dividing by value. The tables and the settlement list live in two function-local statics filled
 * on first use, so file changes show only after ResetAkCaches.
 */
#include "parcel/uAranykorona.h"

#include "model/uAppPaths.h"
#include "model/uDocQueries.h"
#include "model/uMapDoc.h"
#include "model/uTemplate.h"
#include "model/uText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

namespace fs = std::filesystem;

namespace {

// The tables are held by pointer so that a growing vector moves only the pointers: what GetAkTable
// has handed out stays valid until ResetAkCaches.
std::vector<std::unique_ptr<TAkTable>>& TableCache() {
    static std::vector<std::unique_ptr<TAkTable>> cache;
    return cache;
}

struct TSettlementList {
    // Tells "not read yet" from "read but empty", so a missing list file is not opened again on
    // each lookup.
    bool Loaded = false;
    TAkSettlementArray Items;
};

TSettlementList& Settlements() {
    static TSettlementList list;
    return list;
}

// Pads the district to at least three digits: 7 gives "007.akt", 1234 gives "1234.akt".
std::string AkFileName(int32_t district) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3d.akt", int(district));
    return buf;
}

// Lines as a text list reads them: CR, LF and CR LF all end a line.
std::vector<std::string> ReadLines(const std::string& file) {
    std::vector<std::string> lines;
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened gives the same empty list as an empty file.
    if (!in) return lines;
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string line;
    for (size_t i = 0; i < all.size(); ++i) {
        const char c = all[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            // The LF of a CR LF pair is skipped here, otherwise each such line would be followed
            // by an empty one.
            if (c == '\r' && i + 1 < all.size() && all[i + 1] == '\n') ++i;
        } else {
            line += c;
        }
    }
    // Text after the last line end still counts as a line, but a closing line end adds no empty
    // one: "a\nb\n" gives two lines.
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// Structural UTF-8: lead bytes announce how many continuation bytes follow.
bool IsValidUtf8(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        size_t more = 0;
        if (b < 0x80)
            more = 0;
        else if ((b & 0xE0) == 0xC0)
            more = 1;
        else if ((b & 0xF0) == 0xE0)
            more = 2;
        else if ((b & 0xF8) == 0xF0)
            more = 3;
        else
            return false;
        // The last continuation byte would sit at i + more, so a sequence cut off by the end of
        // the text is refused before the loop below reads it.
        if (more > 0 && i + more >= s.size()) return false;
        for (size_t k = 1; k <= more; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += more + 1;
    }
    return true;
}

// Only the Hungarian accented letters of Windows-1250 are converted; other bytes stay as they are.
std::string Cp1250AccentsToUtf8(const std::string& s) {
    struct TMap {
        unsigned char Byte;
        const char* Utf8;
    };
    static const TMap map[] = {
        {0xE1, "á"}, {0xE9, "é"}, {0xED, "í"}, {0xF3, "ó"}, {0xF6, "ö"}, {0xF5, "ő"},
        {0xFA, "ú"}, {0xFC, "ü"}, {0xFB, "ű"}, {0xC1, "Á"}, {0xC9, "É"}, {0xCD, "Í"},
        {0xD3, "Ó"}, {0xD6, "Ö"}, {0xD5, "Ő"}, {0xDA, "Ú"}, {0xDC, "Ü"}, {0xDB, "Ű"},
    };
    std::string out;
    // Each converted letter grows from one byte to two; the spare eight bytes just save a
    // reallocation for names with few accents.
    out.reserve(s.size() + 8);
    for (char c : s) {
        const TMap* hit = nullptr;
        for (const TMap& m : map)
            if (m.Byte == static_cast<unsigned char>(c)) hit = &m;
        if (hit)
            out += hit->Utf8;
        else
            out += c;
    }
    return out;
}

bool ParseAkValue(std::string field, double& v) {
    // Only the first comma becomes a decimal point, so "12,5" is read as 12.5. The field is a
    // copy, which leaves the caller's text as it was.
    if (const size_t comma = field.find(','); comma != std::string::npos) field[comma] = '.';
    return TryStrToFloatInv(field, v);
}

// Fields separated strictly by ","; a double-quoted field may hold commas ("" for a quote).
std::vector<std::string> SplitCsvLine(std::string_view s) {
    std::vector<std::string> fields;
    std::string cur;
    size_t i = 0;
    while (true) {
        if (i < s.size() && s[i] == '"') {
            // Text between the closing quote and the next comma is kept as part of the same field.
            i = ReadQuotedPart(s, i, cur);
            while (i < s.size() && s[i] != ',') cur += s[i++];
        } else {
            while (i < s.size() && s[i] != ',') cur += s[i++];
        }
        fields.push_back(cur);
        cur.clear();
        // The end is tested after the push, so the last field counts even when empty: "a," gives
        // two fields and an empty line gives one.
        if (i >= s.size()) break;
        ++i; // the comma
    }
    return fields;
}

// Names compare as Pascal's CompareText: ASCII letters without case, other bytes by value.
int CompareTextAscii(const std::string& a, const std::string& b) {
    const std::string la = LowerAscii(a), lb = LowerAscii(b);
    return la.compare(lb);
}

// Names are ordered without ASCII case but counties by exact bytes. Records that differ only in
// the case of the name are therefore equivalent here without being equal, which the duplicate
// search in LoadSettlements has to allow for.
bool SettlementBefore(const TAkSettlement& a, const TAkSettlement& b) {
    if (const int c = CompareTextAscii(a.Name, b.Name); c != 0) return c < 0;
    if (const int c = a.County.compare(b.County); c != 0) return c < 0;
    return a.District < b.District;
}

void LoadSettlements(TSettlementList& list) {
    // Set before reading, so that a failed read also counts as done.
    list.Loaded = true;
    const std::vector<std::string> lines = ReadLines(AkFolder() + "telepules.csv");
    // Starts at 1 because the first line is taken as the header. The columns used are county, name
    // and district, in that order; further ones are ignored.
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> f = SplitCsvLine(lines[i]);
        if (f.size() < 3) continue;
        TAkSettlement s;
        if (!TryStrToInt(Trim(f[2]), s.District)) continue;
        s.Name = Trim(f[1]);
        s.County = Trim(f[0]);
        // Inserting at the upper bound keeps the list sorted at every step, which both this search
        // and the backward walk below depend on.
        auto pos = std::upper_bound(list.Items.begin(), list.Items.end(), s, SettlementBefore);
        // Equal records sort together, so a duplicate is the one just before the insertion point.
        bool dup = false;
        // Walks back over all records equivalent to the new one and stops at the first that sorts
        // before it. Looking at one neighbour would not do, as a name in another case may stand
        // between two identical records.
        for (auto it = pos; it != list.Items.begin();) {
            --it;
            if (SettlementBefore(*it, s)) break;
            if (it->Name == s.Name && it->County == s.County && it->District == s.District) dup = true;
        }
        if (!dup) list.Items.insert(pos, s);
    }
}

const TAkSettlementArray& SettlementList() {
    TSettlementList& list = Settlements();
    if (!list.Loaded) LoadSettlements(list);
    return list.Items;
}

// Replaces the whole name before the lookup, so "Mözs" finds the records of Szekszárd. Only ASCII
// case is ignored: accented letters have to match as written.
std::string SpellingOf(const std::string& name) {
    static const std::pair<const char*, const char*> respell[] = {
        {"Hídvégardó", "Hidvégardó"},
        {"Mözs", "Szekszárd"},
        {"Pusztaegres", "Sárbogárd"},
        {"Szeged I kerület", "Szeged I. kerület"},
    };
    for (const auto& [from, to] : respell)
        if (SameTextAscii(name, from)) return to;
    return name;
}

std::string JoinInts(const std::vector<int32_t>& v) {
    std::string s;
    for (int32_t d : v) {
        if (!s.empty()) s += ", ";
        s += std::to_string(d);
    }
    return s;
}

// An integer quality class 1..8 of a text, else 0.
int32_t ClassOf(const std::string& text) {
    int32_t n = 0;
    // The range is not checked here: "9" gives 9. PolygonGoldCrown tests for 1 to 8 before it uses
    // the class as an index.
    return TryStrToInt(Trim(text), n) ? n : 0;
}

} // namespace

// Leaves row untouched when the name is missing. A name listed twice is answered by its earlier
// line.
bool TAkTable::Find(const std::string& name, TAkRow& row) const {
    for (size_t i = 0; i < Names.size(); ++i)
        if (Names[i] == name) {
            row = Rows[i];
            return true;
        }
    return false;
}

std::string AkFolder() {
    const fs::path exe = ProgramFolder();
    const fs::path own = exe / "data" / "Aranykorona";
    std::error_code ec;
    // The error-code overloads keep a missing or unreadable folder from throwing. When neither
    // place exists the folder beside the program is returned, so messages still name a path.
    if (!fs::is_directory(own, ec)) {
        const fs::path up = exe / ".." / "data" / "Aranykorona";
        if (fs::is_directory(up, ec)) {
            const fs::path abs = fs::weakly_canonical(up, ec);
            return (ec ? up : abs).string() + "/";
        }
    }
    return own.string() + "/";
}

std::unique_ptr<TAkTable> LoadAkTable(int32_t district) {
    const std::string file = AkFolder() + AkFileName(district);
    std::error_code ec;
    // Only a missing file gives nullptr. A file without a usable line gives a table with no rows,
    // and the lookups in it then fail by land use.
    if (!fs::is_regular_file(file, ec)) return nullptr;
    auto table = std::make_unique<TAkTable>();
    table->District = district;
    for (const std::string& raw : ReadLines(file)) {
        std::string line = Trim(raw);
        // The encoding is decided line by line, so a file may mix both. Converting a valid UTF-8
        // line would damage letters whose bytes happen to be in the accent table.
        if (!IsValidUtf8(line)) line = Cp1250AccentsToUtf8(line);
        const std::vector<std::string> f = SplitDelimitedText(line, ' ');
        // A line needs the land-use name and eight values; extra fields are ignored. One
        // unreadable value drops the whole line, which keeps Names and Rows parallel.
        if (f.size() < 9) continue;
        TAkRow row{};
        bool ok = true;
        for (size_t k = 0; k < 8 && ok; ++k) ok = ParseAkValue(f[k + 1], row[k]);
        if (!ok) continue;
        table->Names.push_back(f[0]);
        table->Rows.push_back(row);
    }
    return table;
}

const TAkTable* GetAkTable(int32_t district) {
    if (district < 1) return nullptr;
    auto& cache = TableCache();
    for (const auto& t : cache)
        if (t->District == district) return t.get();
    std::unique_ptr<TAkTable> t = LoadAkTable(district);
    // A failure is not stored, unlike that of the settlement list, so a table file added during
    // the run is found by the next call.
    if (!t) return nullptr;
    cache.push_back(std::move(t));
    return cache.back().get();
}

// Looks at the disk and not at the cache, so it can answer differently from GetAkTable once a
// table has been loaded.
bool AkTableExists(int32_t district) {
    if (district < 1) return false;
    std::error_code ec;
    return fs::is_regular_file(AkFolder() + AkFileName(district), ec);
}

// Pointers obtained from GetAkTable dangle after this call.
void ResetAkCaches() {
    TableCache().clear();
    Settlements() = TSettlementList{};
}

TAkSettlementArray AllSettlements() {
    return SettlementList();
}

TAkSettlementArray FindSettlements(const std::string& name) {
    TAkSettlementArray res;
    const std::string n = SpellingOf(Trim(name));
    if (n.empty()) return res;
    const TAkSettlementArray& all = SettlementList();
    for (const TAkSettlement& s : all)
        if (SameTextAscii(s.Name, n)) res.push_back(s);
    // The big cities are tried only when no record bears the name itself, so a full district name
    // gives just its own records.
    if (!res.empty()) return res;
    static const std::pair<const char*, const char*> cities[] = {
        {"Budapest", "Budapest"},
        {"Debrecen", "Hajdú-Bihar"},
        {"Szeged", "Csongrád-Csanád"},
    };
    const std::string lower = LowerAscii(n);
    for (const auto& [city, county] : cities) {
        // The space keeps longer names that merely begin like a city from matching. Whatever
        // follows it is not examined: "Budapest" and "Budapest" with any unlisted suffix both give
        // all the city's district records.
        const std::string prefix = LowerAscii(city) + " ";
        if (!SameTextAscii(n, city) && lower.rfind(prefix, 0) != 0) continue;
        for (const TAkSettlement& s : all)
            if (s.County == county && s.Name.find("kerület") != std::string::npos) res.push_back(s);
        break;
    }
    return res;
}

std::vector<int32_t> SettlementDistricts(const std::string& name) {
    std::vector<int32_t> d;
    for (const TAkSettlement& s : FindSettlements(name)) d.push_back(s.District);
    // Sorting has to come first because unique drops only adjacent repeats: 15, 12, 15 becomes 12,
    // 15.
    std::sort(d.begin(), d.end());
    d.erase(std::unique(d.begin(), d.end()), d.end());
    return d;
}

int32_t SingleDistrictOf(const std::string& name) {
    const std::vector<int32_t> d = SettlementDistricts(name);
    return d.size() == 1 ? d.front() : 0;
}

int32_t ResolveDistrict(const std::string& settlement, int32_t& district, std::string& message) {
    district = 0;
    message.clear();
    const std::vector<int32_t> d = SettlementDistricts(settlement);
    if (d.empty()) {
        if (Trim(settlement).empty())
            message = "A poligonnak nincs települése (TELEPULES_ID): válassza ki a becslőjárást.";
        else
            message = settlement +
                      ": a település nem szerepel az aranykorona táblák településlistájában – válassza ki a "
                      "becslőjárást.";
        return 1;
    }
    if (d.size() > 1) {
        message =
            settlement + " több becslőjárásba tartozik (" + JoinInts(d) + "): válassza ki a becslőjárást.";
        return 2;
    }
    // The district is assigned before the table is looked for, so a caller receiving 3 still gets
    // its number, while codes 1 and 2 leave it 0.
    district = d.front();
    if (!AkTableExists(district)) {
        message = settlement + ": a(z) " + std::to_string(district) +
                  ". becslőjáráshoz nincs aranykorona tábla (" + AkFolder() + ").";
        return 3;
    }
    return 0;
}

std::string PolygonSettlementName(const TMapDoc& doc, const TMapObject* obj) {
    if (!obj || !doc.Template) return {};
    const TLayerDef* layer = doc.Template->LayerByNo(obj->Layer);
    if (!layer) return {};
    const TTableDef* table = doc.Template->TableByName(layer->table);
    const TFieldDef* field = table ? table->FieldByName("TELEPULES_ID") : nullptr;
    if (!field) return {};
    const std::string value = doc.GetFieldValue(obj, "TELEPULES_ID");
    if (value.empty()) return {};
    return CodeCaption(doc, field->codeList, value);
}

// Gives 0 for an object without a settlement name too, since the empty name finds no records.
int32_t PolygonDistrict(const TMapDoc& doc, const TMapObject* obj) {
    return SingleDistrictOf(PolygonSettlementName(doc, obj));
}

std::string AkSettlementCaption(const TAkSettlement& s) {
    std::string c = s.Name + " (" + s.County + ") – " + std::to_string(s.District) + ". becslőjárás";
    if (!AkTableExists(s.District)) c += " – nincs tábla";
    return c;
}

double RoundAk(double x) {
    // The sign is split off because trunc cuts towards zero: -1.125 becomes 112.5, then 113, then
    // -1.13, where adding 0.5 to the signed value would give -1.12.
    const double sign = x < 0 ? -1.0 : (x > 0 ? 1.0 : 0.0);
    return sign * std::trunc(std::fabs(x) * 100 + 0.5 + 1e-7) / 100;
}

bool IsQualityClassLayer(const TMapDoc& doc, int32_t layerNo) {
    const TLayerDef* layer = doc.Template ? doc.Template->LayerByNo(layerNo) : nullptr;
    const TTableDef* table = layer ? doc.Template->TableByName(layer->table) : nullptr;
    return table && table->FieldByName("MUVEL_AG") && table->FieldByName("MIN_OSZT");
}

// CoveringLayers answers in ascending layer number, so of several suitable layers the lowest
// number wins.
int32_t FindQualityClassLayer(const TMapDoc& doc, const TMapObject* poly) {
    for (int32_t l : CoveringLayers(doc, poly, 99))
        if (IsQualityClassLayer(doc, l)) return l;
    return -1;
}

// On failure inside the loop, items still holds the polygons handled before the faulty one, so it
// may be used only when the result is true.
bool PolygonGoldCrown(const TMapDoc& doc, const TMapObject* poly, int32_t district, TAkItemArray& items,
                      std::string& error, std::string& warning) {
    items.clear();
    error.clear();
    warning.clear();
    const int32_t layer = FindQualityClassLayer(doc, poly);
    if (layer < 0) {
        error = "A poligont nem fedik le minőségi osztályok (MUVEL_AG, MIN_OSZT mezős réteg).";
        return false;
    }
    if (district < 1) {
        error = "Nincs megadva a becslőjárás.";
        return false;
    }
    const TAkTable* table = GetAkTable(district);
    if (!table) {
        error = "Nincs aranykorona tábla a(z) " + std::to_string(district) + ". becslőjáráshoz (" +
                AkFolder() + ").";
        return false;
    }
    double sum = 0;
    bool forest = false;
    for (TMapObject* q : PolygonsInsidePolygon(doc, poly, layer)) {
        const double area = doc.ObjectArea(q);
        sum += area;
        const std::string muvel = doc.GetFieldValue(q, "MUVEL_AG");
        std::string name = CodeCaption(doc, "MUVEL_AG_ROVID", muvel);
        // A code without a caption is looked up by its raw value, so a land use is unknown only
        // when the field itself is empty.
        if (name.empty()) name = muvel;
        const std::string minOszt = doc.GetFieldValue(q, "MIN_OSZT");
        int32_t cls = ClassOf(CodeCaption(doc, "MIN_OSZT_ROVID", minOszt));
        // The raw value is tried only when the caption gave no number. A caption outside 1 to 8 is
        // kept and refused further down if the land use needs a class.
        if (cls == 0) {
            const int32_t raw = ClassOf(minOszt);
            if (raw >= 1 && raw <= 8) cls = raw;
        }
        double perHa = 0;
        // These land uses need neither a table row nor a class. They remain in items with value 0
        // because their area counts towards the sum checked below.
        if (name == "mk" || name == "Ht") {
            perHa = 0;
        } else if (name == "E") {
            forest = true;
        } else if (name.empty()) {
            error = "Ismeretlen művelési ág (" + doc.GetFieldValue(q, "HRSZ") + ": " +
                    doc.GetFieldValue(q, "FELIRAT") + ").";
            return false;
        } else {
            TAkRow row{};
            if (!table->Find(name, row)) {
                error = "A(z) " + std::to_string(district) + ". becslőjárás táblájában nincs „" + name +
                        "” művelési ág.";
                return false;
            }
            if (cls < 1 || cls > 8) {
                error = "Hiányzó minőségi osztály: " + name + " (" + doc.GetFieldValue(q, "HRSZ") + ").";
                return false;
            }
            perHa = row[size_t(cls - 1)];
        }
        // Square metres become hectares first: 25000 m² at 12.5 per hectare gives 2.5 × 12.5 =
        // 31.25.
        items.push_back({q, name, cls, perHa, area, area / 10000 * perHa});
    }
    const double p = doc.ObjectArea(poly);
    if (forest) warning = "Az erdő aranykorona-értéke nem a becslőjárási táblából adódik: 0-nak számítva.";
    // The tolerance is 0.1 % of the polygon but at least 1 m²: 5 m² for 5000 m², 1 m² for 500 m².
    // A layer already counts as covering from 99 %, so larger gaps can occur; they warn without
    // stopping the calculation.
    if (p > 0 && std::fabs(sum - p) > std::max(1.0, 0.001 * p)) {
        if (!warning.empty()) warning += " ";
        warning += "A minőségi osztályok területe (" + FormatFloatInv(sum, 0) + " m²) eltér a poligonétól (" +
                   FormatFloatInv(p, 0) + " m²).";
    }
    return true;
}

TDivWeightArray AkItemsToWeights(const TAkItemArray& items) {
    TDivWeightArray w;
    w.reserve(items.size());
    // 12.5 per hectare becomes 0.00125 per m². Exempt and forest items stay in the list with
    // weight 0, so weights and items keep the same order.
    for (const TAkItem& it : items) w.push_back({it.Obj, it.AkPerHa / 10000});
    return w;
}
