/*
 * Gathers the properties, rooms, accessories and address points of a condominium from its level
 * maps and turns them into four report tables. TCondoData::Build reads the area rule out of the
 * template, orders the levels, registers the EÖIs, then assigns the other objects to them and
 * sorts the results. The report functions read only the gathered data, so Build has to run first
 * and return true. Items refer to their level by its index in the sorted Levels, which is why that
 * order is settled before anything is collected. Sums go through CondoSumArea and CondoRoundedSum,
 * so the lists agree on rounding.
 */
#include "reports/uCondoLists.h"

#include "model/uMapDoc.h"
#include "model/uParentIndex.h"
#include "model/uTemplate.h"
#include "model/uText.h"
#include "reports/uParcelText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <set>
#include <tuple>
#include <unordered_map>

namespace {

const char* const NoRuleMessage = "A sablonban nincs EÖI terület ({eoiarea:…}) szabály.";
const char* const EoiRefField = "EOI_HRSZ";
const char* const DefaultAddressCode = "5412";

// Empty parts are kept and the result has at least one element: "a::b" gives "a", "", "b", and an
// empty text gives one empty part. FindEoiAreaRule relies on this when it counts parts and reads
// them by position.
std::vector<std::string> SplitAt(std::string_view s, char sep) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (;;) {
        const size_t at = s.find(sep, from);
        parts.emplace_back(s.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) return parts;
        from = at + 1;
    }
}

// The text between "{name:" and the next "}" after it; false when there is none.
bool PlaceholderText(const std::string& value, const char* opening, std::string& inner) {
    const size_t open = value.find(opening);
    if (open == std::string::npos) return false;
    const size_t start = open + std::char_traits<char>::length(opening);
    const size_t close = value.find('}', start);
    if (close == std::string::npos) return false;
    inner = value.substr(start, close - start);
    return true;
}

// An object without a table counts as not belonging, so callers need not check TableOf first.
bool TableIs(const TMapDoc& doc, const TMapObject* o, const std::string& table) {
    const TTableDef* t = doc.TableOf(o);
    return t && SameTextAscii(t->id, table);
}

// The cast yields nullptr for points and other kinds of object, and a polyline that is not a
// polygon is refused too.
bool IsPolygonKind(const TMapObject* o) {
    const auto* poly = dynamic_cast<const TPolyEnt*>(o);
    return poly && poly->IsPolygon();
}

// Rounds to the nearest hundredth with halves going up: 12.346 becomes 1234.6, then floor(1235.1)
// = 1235, then 12.35.
double RoundCents(double v) {
    return std::floor(v * 100 + 0.5) / 100;
}

// The serial number decides first; the name, compared without regard to ASCII case, only breaks
// ties.
bool ItemLess(const TCondoItem& a, const TCondoItem& b) {
    if (const int c = CompareNatural(a.No, b.No)) return c < 0;
    return LowerAscii(a.Name) < LowerAscii(b.Name);
}

// Collects the EÖIs of one gathering, by key.
class TEoiIndex {
public:
    TEoiIndex(TCondoData& data) : Data(data) {}

    // The EÖI of an EÖI polygon; nullptr for an empty key.
    TCondoEoi* Of(const TMapDoc& doc, const TMapObject* polygon) {
        // Polygons with the same key, on one map or on several, become one EÖI. Its number, parcel
        // number and name come from the first polygon met; since Build walks the sorted levels,
        // that is the one on the earliest level.
        const std::string key = doc.GetFieldValue(polygon, Data.Rule.KeyField);
        if (key.empty()) return nullptr;
        if (auto it = ByKey.find(key); it != ByKey.end()) return it->second;
        auto eoi = std::make_unique<TCondoEoi>();
        eoi->Key = key;
        eoi->No = doc.GetFieldValue(polygon, "SORSZAM");
        eoi->Hrsz = doc.GetFieldValue(polygon, "HRSZ");
        // An EÖI without a parcel number is listed under its key, so the parcel number column is
        // not left blank.
        if (eoi->Hrsz.empty()) eoi->Hrsz = key;
        eoi->Name = doc.GetFieldValue(polygon, "NEV");
        // The raw pointer stays valid while Eois grows or is sorted, because the vector moves only
        // the owning unique_ptrs and not the objects they own.
        TCondoEoi* e = eoi.get();
        Data.Eois.push_back(std::move(eoi));
        ByKey.emplace(key, e);
        return e;
    }
    // The EÖI an accessory's reference names: by key, else the only one of that serial number.
    TCondoEoi* Named(const std::string& ref) const {
        if (auto it = ByKey.find(ref); it != ByKey.end()) return it->second;
        TCondoEoi* found = nullptr;
        for (const auto& e : Data.Eois) {
            if (e->No != ref) continue;
            // A second EÖI with the same serial number makes the reference ambiguous. The answer
            // is then nullptr, the same as for no match, and Build counts both as a bad reference.
            if (found) return nullptr;
            found = e.get();
        }
        return found;
    }

private:
    TCondoData& Data;
    std::unordered_map<std::string, TCondoEoi*> ByKey;
};

// Fifteen significant digits hide noise in the last bits, so coordinates that differ only there
// give the same key: 0.1 + 0.2 and 0.3 both become "0.3". The longest such text fits well within
// the 40 characters.
std::string CoordKey(double v) {
    char buf[40];
    const auto end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
    return std::string(buf, end.ptr);
}

} // namespace

// Takes the first auto-fill value whose placeholder has at least three parts; shorter ones are
// passed over. For example, "{eoiarea:KEY:ROOMS:12:rounded}" gives KeyField KEY, RoomTable ROOMS,
// FloorLayer 12 and Rounded true. When nothing matches, rule keeps its earlier content.
bool FindEoiAreaRule(const TTemplate& tmpl, TCondoAreaRule& rule) {
    for (const auto& table : tmpl.Tables) {
        for (const auto& auto_ : table->Autos) {
            std::string inner;
            if (!PlaceholderText(auto_->value, "{eoiarea:", inner)) continue;
            const std::vector<std::string> parts = SplitAt(inner, ':');
            if (parts.size() < 3) continue;
            rule = TCondoAreaRule();
            rule.Table = table->id;
            rule.AreaField = auto_->field;
            rule.KeyField = Trim(parts[0]);
            rule.RoomTable = Trim(parts[1]);
            if (!TryStrToInt(Trim(parts[2]), rule.FloorLayer)) rule.FloorLayer = -1;
            rule.Rounded = parts.size() >= 4 && SameTextAscii(Trim(parts[3]), "rounded");
            // The key field of the same table may itself be filled from map data. That key then
            // replaces the default MapDataKey, so address points outside the EÖIs read the same
            // map value. If several entries match, the last one wins.
            for (const auto& other : table->Autos) {
                std::string key;
                if (SameTextAscii(other->field, rule.KeyField) &&
                    PlaceholderText(other->value, "{mapdata:", key))
                    rule.MapDataKey = Trim(key);
            }
            return true;
        }
    }
    return false;
}

std::string TCondoData::MessageText() const {
    std::string s;
    for (const std::string& m : Messages) s += (s.empty() ? "" : "\r\n") + m;
    return s;
}

// Clears the earlier results first, so one object can be built again. True means that the rule was
// found; skipped or doubtful objects are reported in Messages and do not make the call fail. The
// levels hold plain pointers to the maps and do not keep them alive.
bool TCondoData::Build(TMapDoc& doc) {
    Rounded = false;
    Rule = TCondoAreaRule();
    Levels.clear();
    Eois.clear();
    CommonRooms.clear();
    Addresses.clear();
    Messages.clear();
    if (!doc.Template || !FindEoiAreaRule(*doc.Template, Rule)) {
        Messages.emplace_back(NoRuleMessage);
        return false;
    }
    Rounded = Rule.Rounded;

    // Levels: the given map first, then the open maps of the same template in list order.
    std::vector<TMapDoc*> maps{&doc};
    // The rule comes from the template of doc and is applied to the other maps as well, so a map
    // qualifies only if its own template also has the EÖI table.
    if (doc.Project)
        for (const auto& d : *doc.Project)
            if (d && d.get() != &doc && d->Template && SameTextAscii(d->Template->name, doc.Template->name) &&
                d->Template->TableByName(Rule.Table))
                maps.push_back(d.get());
    const TCodeList* levelCodes = doc.Template->CodeListByName("SZINT_NEV");
    for (size_t p = 0; p < maps.size(); ++p) {
        TCondoLevel level;
        level.Document = maps[p];
        level.Name = Trim(maps[p]->Meta.Value("SZINT"));
        if (level.Name.empty()) level.Name = maps[p]->Name;
        std::string floor = Trim(maps[p]->Meta.Value("PADLOSZINT"));
        // Heights may be typed with a decimal comma, while the parser expects a point: "2,85" is
        // read as 2.85.
        if (const size_t comma = floor.find(','); comma != std::string::npos) floor[comma] = '.';
        // NaN marks a missing, unreadable or infinite height, and the comparison below then falls
        // back to Order.
        if (!TryStrToFloatInv(floor, level.FloorLevel) || !std::isfinite(level.FloorLevel))
            level.FloorLevel = std::numeric_limits<double>::quiet_NaN();
        // Maps whose level name is not in the code list come after the listed ones, in the order
        // of the maps: the third map gets 1002, while a name at index 3 of the list gets 3.
        level.Order = 1000 + static_cast<int32_t>(p);
        if (levelCodes)
            if (const int32_t at = levelCodes->IndexOfCode(level.Name); at >= 0) level.Order = at;
        Levels.push_back(std::move(level));
    }
    // Height decides only when both levels have one and they differ, which can produce a cycle.
    // Take A with height 3 and order 0, B with no height and order 1, and C with height 0 and
    // order 2: A precedes B and B precedes C by order, yet C precedes A by height. std::sort must
    // not be given such a comparison; the insertion loop below still ends and keeps equal levels
    // in map order.
    const auto levelLess = [](const TCondoLevel& a, const TCondoLevel& b) {
        if (!std::isnan(a.FloorLevel) && !std::isnan(b.FloorLevel) && a.FloorLevel != b.FloorLevel)
            return a.FloorLevel < b.FloorLevel;
        return a.Order < b.Order;
    };
    // A stable insertion sort: the order above is not a strict weak one when some heights miss.
    for (size_t i = 1; i < Levels.size(); ++i) {
        TCondoLevel key = std::move(Levels[i]);
        size_t j = i;
        for (; j > 0 && levelLess(key, Levels[j - 1]); --j) Levels[j] = std::move(Levels[j - 1]);
        Levels[j] = std::move(key);
    }

    // The EÖIs of the levels are registered in a pass of their own, because an accessory may refer
    // to an EÖI that lies on a later level, and Named finds only those already registered. It also
    // lists EÖIs that have no rooms or accessories.
    TEoiIndex eois(*this);
    for (const TCondoLevel& level : Levels)
        for (const auto& o : level.Document->Objects)
            if (IsPolygonKind(o.get()) && TableIs(*level.Document, o.get(), Rule.Table))
                eois.Of(*level.Document, o.get());

    int32_t roomsWithoutKey = 0, strayAccessories = 0, badRefs = 0, otherRefs = 0, otherCodes = 0;
    // Shared by the levels, so an address point repeated on several level maps is listed once,
    // from the earliest level. Points with the same number but different coordinates are both
    // kept.
    std::set<std::tuple<std::string, std::string, std::string>> seenPoints;
    for (const TCondoLevel& level : Levels) {
        TMapDoc& d = *level.Document;
        TParentIndexScope index(d);
        for (const auto& o : d.Objects) {
            const auto* pt = dynamic_cast<const TMapPoint*>(o.get());
            if (!pt || !TableIs(d, pt, "CIMKOORDINATA")) continue;
            TCondoAddress a;
            a.PointNo = pt->No.empty() ? d.GetFieldValue(pt, "PONTSZAM") : pt->No;
            if (!seenPoints.emplace(a.PointNo, CoordKey(pt->X), CoordKey(pt->Y)).second) continue;
            a.Code = pt->Code;
            const TLayerDef* layer = d.LayerOf(pt);
            // Without a layer or a positive step, coordinates are rounded to whole units.
            a.Step = layer && layer->coordStep > 0 ? layer->coordStep : 1;
            const std::string expected =
                layer && !layer->defaultPointCode.empty() ? layer->defaultPointCode : DefaultAddressCode;
            // An unexpected code is only counted for a message; the point stays in the list.
            if (a.Code != expected) ++otherCodes;
            const TMapObject* parent = d.ParentPolygonOf(pt, Rule.Table);
            // A point inside an EÖI polygon takes the key of that EÖI; one outside takes the
            // parcel number stored with its own map.
            a.Hrsz = parent ? d.GetFieldValue(parent, Rule.KeyField) : d.Meta.Value(Rule.MapDataKey);
            // The axes are swapped on purpose: the map's X is printed under the heading Y, and its
            // Y under X.
            a.Y = pt->X;
            a.X = pt->Y;
            Addresses.push_back(std::move(a));
        }
    }

    for (size_t l = 0; l < Levels.size(); ++l) {
        TMapDoc& d = *Levels[l].Document;
        TParentIndexScope index(d);
        for (const auto& o : d.Objects) {
            if (!IsPolygonKind(o.get()) || !d.TableOf(o.get())) continue;
            const bool room = TableIs(d, o.get(), Rule.RoomTable);
            if (!room && !TableIs(d, o.get(), "TARTOZEK")) continue;
            const TMapObject* parent = d.ParentPolygonOf(o.get(), Rule.Table);
            // The parent may exist and still give no EÖI, namely when its key field is empty. The
            // room branch below tells this case from a room that has no parent at all.
            TCondoEoi* eoi = parent ? eois.Of(d, parent) : nullptr;
            TCondoItem item;
            item.Name = d.GetFieldValue(o.get(), "NEV");
            // The index is valid because Levels is already sorted and does not change after this
            // point.
            item.Level = static_cast<int32_t>(l);
            item.No = d.GetFieldValue(o.get(), "SORSZAM");
            if (room) {
                // Such a room belongs to some EÖI that cannot be identified, so it is left out and
                // counted instead of being listed as a common room.
                if (parent && !eoi) {
                    ++roomsWithoutKey;
                    continue;
                }
                // Rooms are numbered within their EÖI: room 2 of EÖI 5 becomes "5.2". Common rooms
                // and accessories keep their own number.
                if (eoi && !eoi->No.empty()) item.No = eoi->No + "." + item.No;
                bool hadChildren = false;
                // The area of a room is that of the floor polygons inside it on the rule's layer,
                // not of its own outline. Accessories further down use their own polygon.
                item.Area = d.ChildPolygonsArea(o.get(), Rule.FloorLayer, hadChildren);
                (eoi ? eoi->Rooms : CommonRooms).push_back(std::move(item));
                continue;
            }
            // An explicit reference outranks position. If it cannot be resolved, the accessory is
            // dropped even when it lies inside an EÖI, and if it names a different EÖI, that one
            // gets the accessory and the mismatch is only counted.
            const std::string ref = Trim(d.GetFieldValue(o.get(), EoiRefField));
            if (!ref.empty()) {
                TCondoEoi* named = eois.Named(ref);
                if (!named) {
                    ++badRefs;
                    continue;
                }
                if (eoi && eoi != named) ++otherRefs;
                eoi = named;
            }
            // Reached only without a reference, when the accessory has no parent or its parent has
            // no key.
            if (!eoi) {
                ++strayAccessories;
                continue;
            }
            item.Area = d.ObjectArea(o.get());
            eoi->Accessories.push_back(std::move(item));
        }
    }

    // Sorting waits until the items are assigned; ties on the serial number are settled by the
    // parcel number.
    std::sort(Eois.begin(), Eois.end(), [](const auto& a, const auto& b) {
        if (const int c = CompareNatural(a->No, b->No)) return c < 0;
        return CompareNatural(a->Hrsz, b->Hrsz) < 0;
    });
    int32_t unnamed = 0;
    for (const auto& e : Eois) {
        std::sort(e->Rooms.begin(), e->Rooms.end(), ItemLess);
        std::sort(e->Accessories.begin(), e->Accessories.end(), ItemLess);
        if (e->Name.empty()) ++unnamed;
    }
    std::sort(CommonRooms.begin(), CommonRooms.end(), [](const TCondoItem& a, const TCondoItem& b) {
        if (a.Level != b.Level) return a.Level < b.Level;
        return ItemLess(a, b);
    });
    std::sort(Addresses.begin(), Addresses.end(), [](const TCondoAddress& a, const TCondoAddress& b) {
        return CompareNatural(a.PointNo, b.PointNo) < 0;
    });

    // A count of zero adds no message, so Messages stays empty when nothing was noticed.
    const auto add = [this](int32_t count, const std::string& text) {
        if (count >= 1) Messages.push_back(std::to_string(count) + text);
    };
    add(roomsWithoutKey, " helyiség EÖI-je nem kapott " + Rule.KeyField + " értéket – a listákból kimarad.");
    add(strayAccessories, std::string(" tartozék nincs EÖI-ben, és nincs ") + EoiRefField +
                              " hivatkozása – a listákból kimarad.");
    add(badRefs, std::string(" tartozék ") + EoiRefField +
                     " hivatkozása nem létező vagy nem egyértelmű EÖI-re mutat – a listákból kimarad.");
    add(otherRefs, std::string(" tartozék egy EÖI-ben van, de ") + EoiRefField +
                       " szerint egy másikhoz tartozik (a hivatkozás érvényes).");
    add(unnamed, " EÖI-nek nincs megnevezése (NEV).");
    add(otherCodes, std::string(" címkoordináta pontkódja nem ") + DefaultAddressCode + ".");
    return true;
}

// ---- areas and texts

double CondoSumArea(const TCondoData& data, const TCondoItemArray& items, int32_t level) {
    double sum = 0;
    // With Rounded set, the sum matches what a reader gets by adding the printed figures. Two
    // rooms of 10.248 give 10.25 + 10.25 = 20.50 instead of 20.496.
    for (const TCondoItem& it : items)
        if (level < 0 || it.Level == level) sum += data.Rounded ? RoundCents(it.Area) : it.Area;
    return sum;
}

// The order of rounding shows in the result: the two rooms of 10.248 give 21 with Rounded set
// (from 20.50) and 20 without it (from 20.496).
int64_t CondoRoundedSum(const TCondoData& data, const TCondoItemArray& items, int32_t level) {
    return static_cast<int64_t>(std::floor(CondoSumArea(data, items, level) + 0.5));
}

namespace {

// Blanks between the thousands of the integer part; the decimal point becomes a comma.
std::string GroupedHungarian(const std::string& fixed) {
    const size_t point = fixed.find('.');
    const std::string whole = fixed.substr(0, point);
    // The sign is set aside so that it does not count as a digit when the groups are formed.
    const size_t sign = !whole.empty() && whole[0] == '-' ? 1 : 0;
    std::string out = whole.substr(0, sign);
    const size_t digits = whole.size() - sign;
    for (size_t i = 0; i < digits; ++i) {
        // A blank goes in where the number of digits still to come is a multiple of three:
        // "1234567.50" becomes "1 234 567,50" and "-1234" becomes "-1 234".
        if (i > 0 && (digits - i) % 3 == 0) out += ' ';
        out += whole[sign + i];
    }
    if (point != std::string::npos) out += "," + fixed.substr(point + 1);
    return out;
}

} // namespace

std::string FormatCondoArea(double value) {
    std::string s = FormatFixedInv(value, 2);
    std::replace(s.begin(), s.end(), '.', ',');
    return s;
}

std::string FormatCondoCoord(double value, double step) {
    // With a step of 10, 654325 gives 65432.5, which rounds to the even 65432 and prints as "654
    // 320". A step of zero or less skips this rounding and leaves two decimals.
    if (step > 0) value = static_cast<double>(RoundHalfEven(value / step)) * step;
    return GroupedHungarian(FormatFixedInv(value, step >= 1 ? 0 : 2));
}

std::string LevelLocative(std::string_view levelName) {
    static const std::pair<const char*, const char*> Names[] = {
        {"pince", "pincében"},        {"alagsor", "alagsorban"},
        {"földszint", "földszinten"}, {"magasföldszint", "magasföldszinten"},
        {"félemelet", "félemeleten"}, {"tetőtér", "tetőtérben"},
        {"galéria", "galérián"},      {"padlás", "padláson"},
        {"szuterén", "szuterénben"},
    };
    // Names are looked up in the table first; then anything ending in "emelet" gets "en", so "2.
    // emelet" becomes "2. emeleten". Other names come back trimmed but otherwise unchanged.
    const std::string name = Trim(levelName);
    for (const auto& [level, locative] : Names)
        if (SameTextAscii(name, level)) return locative;
    if (LowerAscii(name).ends_with("emelet")) return name + "en";
    return name;
}

// ---- the lists

namespace {

// A thin wrapper that owns the table while a report fills it. The report moves Table out at the
// end, after which the wrapper must not be written to.
class TCondoTable {
public:
    TCondoTable(const char* title, int32_t cols, int32_t borderMode)
        : Table(std::make_unique<TReportTable>(cols, borderMode)) {
        Table->Title = title;
    }
    int32_t Row(int32_t kind = rkData) { return AddReportRow(*Table, kind); }
    void Text(int32_t row, int32_t col, const std::string& text, TCellAlign align = caLeft, bool bold = false,
              int32_t span = 1) {
        SetReportCell(*Table, row, col, text, align, bold, "", span);
    }
    void Area(int32_t row, int32_t col, double v, bool bold = false) {
        // The cell receives the figure twice, once with its unit and once as the bare number.
        // Whole does the same for integers.
        SetReportCell(*Table, row, col, FormatCondoArea(v) + " m²", caRight, bold, FormatCondoArea(v));
    }
    void Whole(int32_t row, int32_t col, int64_t v, bool bold = false) {
        SetReportCell(*Table, row, col, IntToStr(v) + " m²", caRight, bold, IntToStr(v));
    }

    std::unique_ptr<TReportTable> Table;
};

bool HasLevel(const TCondoItemArray& items, int32_t level) {
    return std::any_of(items.begin(), items.end(), [level](const TCondoItem& i) { return i.Level == level; });
}

// Names appear in the order of their first occurrence, each once; a negative level takes in the
// items of all levels.
std::string DistinctNames(const TCondoItemArray& items, int32_t level) {
    std::vector<std::string> names;
    for (const TCondoItem& i : items)
        if ((level < 0 || i.Level == level) && std::find(names.begin(), names.end(), i.Name) == names.end())
            names.push_back(i.Name);
    std::string s;
    for (const std::string& n : names) s += (s.empty() ? "" : ", ") + n;
    return s;
}

// Fills three neighbouring columns from col on, so rooms start at column 4 and accessories at 7 in
// the room list.
void ItemCells(TCondoTable& t, int32_t row, int32_t col, const TCondoItem& item) {
    t.Text(row, col, item.No, caCenter);
    t.Text(row, col + 1, item.Name);
    t.Area(row, col + 2, item.Area);
}

} // namespace

std::unique_ptr<TReportTable> CondoRoomListReport(const TCondoData& data) {
    TCondoTable t("Helyiség lista", 10, 1);
    int32_t r = t.Row(rkHeading);
    t.Text(r, 0, "Egyéb önálló ingatlan", caCenter, true, 4);
    t.Text(r, 4, "Helyiség", caCenter, true, 3);
    t.Text(r, 7, "Tartozék", caCenter, true, 3);
    r = t.Row(rkHeading);
    int32_t c = 0;
    for (const char* h : {"Sorszám", "Helyrajzi szám", "Megnevezés", "Terület", "Sorszám", "Rendeltetés",
                          "Terület", "Sorszám", "Rendeltetés", "Terület"})
        t.Text(r, c++, h, caCenter);
    bool first = true;
    for (const auto& e : data.Eois) {
        if (!first) t.Row(rkSpacer);
        first = false;
        // Rooms and accessories run side by side, so the longer list sets the number of rows; the
        // 1 gives an EÖI with neither its identifying row. Three rooms and one accessory take
        // three rows, plus the two total rows.
        const size_t n = std::max<size_t>({e->Rooms.size(), e->Accessories.size(), 1});
        for (size_t k = 0; k < n; ++k) {
            r = t.Row();
            if (k == 0) {
                t.Text(r, 0, e->No, caCenter);
                t.Text(r, 1, e->Hrsz, caCenter);
                t.Text(r, 2, e->Name, caCenter);
                t.Whole(r, 3, CondoRoundedSum(data, e->Rooms, -1));
            }
            if (k < e->Rooms.size()) ItemCells(t, r, 4, e->Rooms[k]);
            if (k < e->Accessories.size()) ItemCells(t, r, 7, e->Accessories[k]);
        }
        const bool accessories = !e->Accessories.empty();
        r = t.Row();
        t.Text(r, 4, "összesen", caCenter);
        t.Area(r, 6, CondoSumArea(data, e->Rooms, -1));
        if (accessories) t.Area(r, 9, CondoSumArea(data, e->Accessories, -1));
        r = t.Row();
        t.Text(r, 4, "kerekítve", caCenter);
        t.Whole(r, 6, CondoRoundedSum(data, e->Rooms, -1), true);
        if (accessories) t.Whole(r, 9, CondoRoundedSum(data, e->Accessories, -1), true);
    }
    if (!data.CommonRooms.empty()) {
        if (!data.Eois.empty()) t.Row(rkSpacer);
        r = t.Row(rkHeading);
        t.Text(r, 0, "Közös használatú helyiségek", caCenter, true, 7);
        for (size_t l = 0; l < data.Levels.size(); ++l) {
            const int32_t level = static_cast<int32_t>(l);
            bool firstRoom = true;
            for (const TCondoItem& room : data.CommonRooms) {
                if (room.Level != level) continue;
                r = t.Row();
                if (firstRoom) t.Text(r, 0, data.Levels[l].Name, caCenter, false, 4);
                firstRoom = false;
                ItemCells(t, r, 4, room);
            }
            // Still true when the level has no common room, in which case it gets no subtotal
            // either.
            if (firstRoom) continue;
            r = t.Row();
            t.Text(r, 4, "összesen", caCenter);
            t.Area(r, 6, CondoSumArea(data, data.CommonRooms, level));
        }
    }
    // The move is needed because a member of a local object is not moved implicitly on return, and
    // a unique_ptr cannot be copied.
    return std::move(t.Table);
}

std::unique_ptr<TReportTable> CondoSummaryReport(const TCondoData& data) {
    TCondoTable t("EÖI összesítő", 7, 2);
    bool firstEoi = true;
    for (const auto& e : data.Eois) {
        if (!firstEoi) t.Row(rkSpacer);
        firstEoi = false;
        bool firstRow = true;
        // Starts a row and writes the parcel number only on the first one of the EÖI. An EÖI
        // without items has no level rows, so its total row carries the number.
        const auto row = [&](const std::string& label, bool bold) {
            const int32_t r = t.Row();
            if (firstRow) {
                t.Text(r, 0, e->Hrsz, caLeft, true);
                t.Text(r, 1, "hrsz-ú EÖI:", caLeft, bold);
            }
            firstRow = false;
            t.Text(r, 2, label, caLeft, bold);
            return r;
        };
        for (size_t l = 0; l < data.Levels.size(); ++l) {
            const int32_t level = static_cast<int32_t>(l);
            const bool acc = HasLevel(e->Accessories, level);
            if (!HasLevel(e->Rooms, level) && !acc) continue;
            const int32_t r = row(LevelLocative(data.Levels[l].Name) + ":", false);
            // A level that holds only accessories still shows a room area of 0,00 before the plus
            // sign.
            t.Area(r, 3, CondoSumArea(data, e->Rooms, level));
            if (!acc) continue;
            t.Text(r, 4, "+", caCenter);
            t.Area(r, 5, CondoSumArea(data, e->Accessories, level));
            t.Text(r, 6, DistinctNames(e->Accessories, level));
        }
        const bool acc = !e->Accessories.empty();
        int32_t r = row("összesen:", false);
        t.Area(r, 3, CondoSumArea(data, e->Rooms, -1));
        if (acc) {
            t.Text(r, 4, "+", caCenter);
            t.Area(r, 5, CondoSumArea(data, e->Accessories, -1));
            t.Text(r, 6, DistinctNames(e->Accessories, -1));
        }
        r = row("kerekítve:", true);
        t.Whole(r, 3, CondoRoundedSum(data, e->Rooms, -1), true);
        if (acc) {
            t.Text(r, 4, "+", caCenter, true);
            t.Whole(r, 5, CondoRoundedSum(data, e->Accessories, -1), true);
            t.Text(r, 6, DistinctNames(e->Accessories, -1), caLeft, true);
        }
    }
    return std::move(t.Table);
}

std::unique_ptr<TReportTable> CondoAddressReport(const TCondoData& data) {
    TCondoTable t("Címkoordináták", 5, 0);
    int32_t r = t.Row(rkHeading);
    t.Text(r, 0, "Címkoordináták", caCenter, true, 5);
    r = t.Row(rkHeading);
    int32_t c = 0;
    for (const char* h : {"Psz", "Y", "X", "Kód", "Hrsz"}) t.Text(r, c++, h, caCenter);
    for (const TCondoAddress& a : data.Addresses) {
        r = t.Row();
        t.Text(r, 0, a.PointNo, caCenter);
        // Y comes before X, as in the heading. The second text of the cell drops the grouping
        // blanks but keeps any decimal comma: "654 320" goes with "654320".
        for (const auto& [col, v] : {std::pair{1, a.Y}, std::pair{2, a.X}}) {
            const std::string text = FormatCondoCoord(v, a.Step);
            std::string bare;
            for (char ch : text)
                if (ch != ' ') bare += ch;
            SetReportCell(*t.Table, r, col, text, caCenter, false, bare);
        }
        t.Text(r, 3, a.Code, caCenter);
        t.Text(r, 4, a.Hrsz, caCenter);
    }
    return std::move(t.Table);
}

std::unique_ptr<TReportTable> CondoAreaStatementReport(const TCondoData& data) {
    TCondoTable t("Területkimutatás", 5, 0);
    int32_t r = t.Row(rkHeading);
    t.Text(r, 0, "Területkimutatás (változás után)", caCenter, true, 5);
    r = t.Row(rkHeading);
    int32_t c = 0;
    for (const char* h :
         {"Azonosító", "Helyrajzi szám", "Hasznos alapterület (m²)", "Fő rendeltetés", "Szint"})
        t.Text(r, c++, h, caCenter);
    for (const auto& e : data.Eois) {
        r = t.Row();
        t.Text(r, 0, e->No, caCenter);
        t.Text(r, 1, e->Hrsz, caCenter);
        // Written without a unit, since the column heading already states it.
        t.Text(r, 2, IntToStr(CondoRoundedSum(data, e->Rooms, -1)), caRight);
        t.Text(r, 3, e->Name);
        std::string levels;
        // Walking the levels instead of the items lists each level once and in sorted order, even
        // when it holds both rooms and accessories.
        for (size_t l = 0; l < data.Levels.size(); ++l) {
            const int32_t level = static_cast<int32_t>(l);
            if (HasLevel(e->Rooms, level) || HasLevel(e->Accessories, level))
                levels += (levels.empty() ? "" : ", ") + data.Levels[l].Name;
        }
        t.Text(r, 4, levels);
    }
    return std::move(t.Table);
}
