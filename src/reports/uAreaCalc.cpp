/*
 * Computes areas and perimeters of map polygons from their corner points and lays them out as a
 * table of six columns. TAreaCalc::Compute picks the polygons, either the selected ones or the
 * parcels named in the metadata with the subparcels and quality classes inside them, and lets
 * BuildAreaCalcItem measure each one. The results collect in Items in the order in which they are
 * to be printed, with remarks in Messages. AreaCalcReport runs afterwards and works from the
 * finished TAreaCalc alone, without the map.
 */
#include "reports/uAreaCalc.h"

#include "construct/uLegalArea.h"
#include "model/uMapDoc.h"
#include "model/uParentIndex.h"
#include "model/uPointCodes.h"
#include "model/uTemplate.h"
#include "model/uText.h"
#include "parcel/uAreaDivide.h"
#include "platform/uAppSettings.h"
#include "reports/uParcelText.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

namespace {
const char* const TableParcel = "FOLDRESZLETEK";
const char* const TableSubparcel = "ALRESZLETEK";
const char* const TableQuality = "TERMOFOLD_MINOSEGI_OSZTALYOK";

std::string Field(const TMapDoc& doc, const TMapObject* obj, const char* name) {
    return Trim(doc.GetFieldValue(obj, name));
}

// A whole number, or false for any other text.
bool WholeNumber(std::string_view s, int64_t& v) {
    if (s.empty()) return false;
    // The whole text must be used up, so "12a" is refused. v may have been written by then, so it
    // counts only when the answer is true.
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && end == s.data() + s.size();
}

int32_t CodeListNumber(const TMapDoc& doc, const std::string& code, const char* list) {
    int64_t n = 0;
    // 0 stands for "no number": the caption is missing, is other text or does not fit into 32
    // bits.
    if (!WholeNumber(Trim(CodeCaption(doc, list, code)), n) || n < INT32_MIN || n > INT32_MAX) return 0;
    return static_cast<int32_t>(n);
}

int64_t QualitySortKey(const TMapDoc& doc, const TMapObject* obj) {
    int64_t n = 0;
    // Classes whose text is not a number sort behind the numbered ones.
    return WholeNumber(QualityClassText(doc, obj), n) ? n : INT64_MAX;
}

// Stable, by the natural order of a text per element.
template <class T, class Key> void SortNatural(std::vector<T>& v, Key key) {
    // The key of each element is worked out once before sorting. Calling key inside the comparison
    // would repeat map lookups many times over.
    std::vector<std::pair<std::string, T>> keyed;
    keyed.reserve(v.size());
    for (const T& x : v) keyed.emplace_back(key(x), x);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return CompareNatural(a.first, b.first) < 0; });
    for (size_t i = 0; i < v.size(); ++i) v[i] = std::move(keyed[i].second);
}

template <class Key> void SortByNumber(std::vector<const TPolyEnt*>& v, Key key) {
    std::vector<std::pair<int64_t, const TPolyEnt*>> keyed;
    keyed.reserve(v.size());
    for (const TPolyEnt* p : v) keyed.emplace_back(key(p), p);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < v.size(); ++i) v[i] = keyed[i].second;
}

std::string UpperFirstAscii(std::string s) {
    // Works on a single byte, so only a to z change: "földrészlet" becomes "Földrészlet", while a
    // word starting with an accented letter stays as it is.
    if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = char(s[0] - 'a' + 'A');
    return s;
}

std::string Whole(int64_t v) {
    return std::to_string(v);
}

// One line of the summary, which may stand for several polygons. Ids holds the identifiers already
// taken and serves to avoid repeats; GeobjIds is the same list as printed text.
struct TSumRow {
    std::string GeobjIds;
    std::string Hrsz;
    std::string Label;
    int32_t Count = 0;
    double Area = 0;
    int64_t RoundedArea = 0;
    double Perimeter = 0;
    std::vector<std::string> Ids;
};

void LabelValueRow(TReportTable& t, const std::string& label, const std::string& value, bool bold) {
    const int32_t r = AddReportRow(t, rkData);
    SetReportCell(t, r, 0, label, caLeft, bold, "", 5);
    SetReportCell(t, r, 5, value, caRight, bold);
}

void TitleRow(TReportTable& t, const std::string& text) {
    SetReportCell(t, AddReportRow(t, rkData), 0, text, caLeft, true, "", 6);
}

void HeadingRow(TReportTable& t, std::initializer_list<const char*> texts) {
    const int32_t r = AddReportRow(t, rkHeading);
    // Texts fill the columns from the left, so there may be no more of them than the table has
    // columns.
    int32_t c = 0;
    for (const char* s : texts) SetReportCell(t, r, c++, s, caCenter, true);
}
} // namespace

bool IsAreaPolygon(const TMapObject* obj) {
    const auto* p = dynamic_cast<const TPolyEnt*>(obj);
    // Null and other kinds of object give false. Compute relies on this test before its
    // static_cast to TPolyEnt.
    return p && p->IsPolygon() && !p->Rings.empty();
}

bool HasSelectedAreaPolygon(const TMapDoc& doc) {
    return std::any_of(doc.Objects.begin(), doc.Objects.end(),
                       [](const auto& o) { return o->Selected && IsAreaPolygon(o.get()); });
}

bool IsObjectOfTable(const TMapDoc& doc, const TMapObject* obj, const std::string& id) {
    const TTableDef* table = doc.TableOf(obj);
    return table && LowerAscii(table->id) == LowerAscii(id);
}

std::string QualityClassText(const TMapDoc& doc, const TMapObject* obj) {
    const std::string v = Field(doc, obj, "MIN_OSZT");
    if (v.empty()) return {};
    // The short list is asked first, then the full one. If neither gives a number of at least 1,
    // the stored value itself is returned.
    int32_t n = CodeListNumber(doc, v, "MIN_OSZT_ROVID");
    if (n == 0) n = CodeListNumber(doc, v, "MIN_OSZT");
    return n >= 1 ? std::to_string(n) : v;
}

std::string AreaCalcItemLabel(const TAreaCalcItem& item) {
    // Kind "alrészlet", letter "a", land use "szántó" and class "3" give "alrészlet a, szántó 3".
    // Empty parts leave no stray comma or space. The summary also uses this text as part of its
    // grouping key.
    std::string label = item.Kind;
    if (!item.Alatores.empty()) label = Trim(item.Kind + " " + item.Alatores);
    const std::string t = Trim(item.LandUse + " " + item.QualityClass);
    if (!t.empty()) label += (label.empty() ? "" : ", ") + t;
    return label;
}

TAreaCalcItem BuildAreaCalcItem(TMapDoc& doc, const TPolyEnt* obj) {
    TAreaCalcItem item;
    item.Obj = obj;
    const TMapObject* parcel = nullptr;
    const TMapObject* subparcel = nullptr;
    if (IsObjectOfTable(doc, obj, TableParcel)) {
        item.Kind = "földrészlet";
        parcel = obj;
    } else {
        // A polygon that is not a parcel itself takes its parcel from the polygon it lies in
        // according to the map; this may be null, and the number then comes from its own field.
        parcel = doc.ParentPolygonOf(obj, TableParcel);
        if (IsObjectOfTable(doc, obj, TableSubparcel)) {
            item.Kind = "alrészlet";
            subparcel = obj;
        } else if (IsObjectOfTable(doc, obj, TableQuality)) {
            item.Kind = "minőségi osztály";
            subparcel = doc.ParentPolygonOf(obj, TableSubparcel);
        } else if (const TTableDef* table = doc.TableOf(obj); table && !table->name.empty()) {
            // Objects of other tables are named after their table, and failing that after their
            // layer. If neither is known, Kind stays empty.
            item.Kind = table->name;
        } else if (const TLayerDef* layer = doc.LayerOf(obj)) {
            item.Kind = layer->name;
        }
    }
    item.GeobjId = Field(doc, obj, "GEOBJ_ID");
    if (parcel) item.Hrsz = ParcelNumberText(doc, parcel);
    if (item.Hrsz.empty()) item.Hrsz = Field(doc, obj, "HRSZ");
    if (subparcel) item.Alatores = Field(doc, subparcel, "ALATORES");
    item.LandUse = LandUseText(doc, obj);
    item.QualityClass = QualityClassText(doc, obj);
    std::string inscription = doc.GetFieldValue(obj, "FELIRAT");
    // The inscription goes into one table cell, so its line breaks become spaces.
    std::replace(inscription.begin(), inscription.end(), '\n', ' ');
    item.Inscription = Trim(inscription);

    for (size_t i = 0; i < obj->Rings.size(); ++i) {
        TAreaCalcRing ring;
        TPtArray coords;
        for (int32_t id : obj->Rings[i]) {
            const TMapPoint* p = doc.FindPointById(id);
            // Identifiers without a point are passed over. The ring then closes across the gap,
            // and Compute reports it if fewer than three points are left.
            if (!p) continue;
            TAreaCalcPoint v;
            v.No = p->No;
            v.Code = p->Code;
            // The axes change names here: the map's X is the report's Y and the map's Y its X.
            // coords keeps the map's own order for the area calculation.
            v.Y = p->X;
            v.X = p->Y;
            v.Z = p->Z;
            v.HasZ = p->HasZ;
            ring.Points.push_back(v);
            coords.push_back(TPt{p->X, p->Y});
        }
        const size_t n = ring.Points.size();
        for (size_t k = 0; k < n; ++k) {
            // Each point holds the distance from the one before it, and the first point that from
            // the last, which closes the ring. A square of 10 m sides gives four distances of 10
            // and a perimeter of 40.
            const TAreaCalcPoint& prev = ring.Points[k == 0 ? n - 1 : k - 1];
            ring.Points[k].Dist = std::hypot(ring.Points[k].Y - prev.Y, ring.Points[k].X - prev.X);
            ring.Perimeter += ring.Points[k].Dist;
        }
        // The sign of a polygon's area depends on the direction of its points, so the absolute
        // value is taken. The ring's role comes from its position instead.
        ring.Area = n < 3 ? 0 : std::fabs(PolygonArea(coords));
        // Ring 0 is the outer boundary and the others are holes. An outer square of 10 by 10 with
        // a hole of 2 by 3 gives 100 - 6 = 94, while the perimeters add up: 40 + 10 = 50.
        item.Area += i == 0 ? ring.Area : -ring.Area;
        item.Perimeter += ring.Perimeter;
        item.Rings.push_back(std::move(ring));
    }
    // Rounded once from the net area, after all holes are taken off, so that the rounding of
    // single rings does not add up.
    item.RoundedArea = RoundLegalArea(item.Area);
    return item;
}

std::string TAreaCalc::MessageText() const {
    std::string s;
    for (const std::string& m : Messages) s += m + "\n";
    return s;
}

void TAreaCalc::Compute(TMapDoc& doc) {
    Items.clear();
    Messages.clear();
    // Lives until Compute returns and so covers the parent lookups made here and in
    // BuildAreaCalcItem.
    TParentIndexScope parents(doc);
    // Called on every way out. It counts rings with fewer than three points, whose area was set to
    // 0, so the user learns why a value may look too small.
    auto finish = [this] {
        int32_t thin = 0;
        for (const TAreaCalcItem& item : Items)
            for (const TAreaCalcRing& ring : item.Rings) thin += ring.Points.size() < 3 ? 1 : 0;
        if (thin > 0)
            Messages.push_back(std::to_string(thin) + " gyűrűnek háromnál kevesebb töréspontja van.");
    };

    if (Mode == 1) {
        for (const auto& o : doc.Objects)
            if (o->Selected && IsAreaPolygon(o.get()))
                Items.push_back(BuildAreaCalcItem(doc, static_cast<const TPolyEnt*>(o.get())));
        // Stable, so that polygons with the same parcel number stay in the order of the map.
        std::stable_sort(Items.begin(), Items.end(), [](const TAreaCalcItem& a, const TAreaCalcItem& b) {
            return CompareNatural(a.Hrsz, b.Hrsz) < 0;
        });
        if (Items.empty()) Messages.push_back("Nincs kijelölt zárt poligon.");
        finish();
        return;
    }

    std::string meta = Trim(doc.Meta.Value("gmlGeobjIds"));
    std::replace(meta.begin(), meta.end(), ',', ' ');
    // A set, so an identifier listed twice counts once; its size is compared with the number of
    // parcels found below.
    std::set<std::string> ids;
    std::istringstream words(meta);
    for (std::string w; words >> w;) ids.insert(w);
    if (ids.empty()) {
        Messages.push_back("A térképnek nincs változási területe: jelölje ki az objektumokat.");
        finish();
        return;
    }

    std::vector<const TPolyEnt*> parcels, subparcels, qualities;
    for (const auto& o : doc.Objects) {
        if (!IsAreaPolygon(o.get())) continue;
        const auto* p = static_cast<const TPolyEnt*>(o.get());
        if (IsObjectOfTable(doc, p, TableParcel)) {
            // Only parcels can be checked against the identifiers now. The other two lists take
            // every polygon of their table and are narrowed once the parcels are known.
            if (ids.count(Field(doc, p, "GEOBJ_ID"))) parcels.push_back(p);
        } else if (IsObjectOfTable(doc, p, TableSubparcel)) {
            subparcels.push_back(p);
        } else if (IsObjectOfTable(doc, p, TableQuality)) {
            qualities.push_back(p);
        }
    }
    if (parcels.empty()) {
        Messages.push_back("A térképen nincs a változási terület földrészlete: jelölje ki az objektumokat.");
        finish();
        return;
    }
    // Not an error: with five identifiers and three parcels on the map the calculation goes on
    // with the three and says so.
    if (parcels.size() < ids.size())
        Messages.push_back("Az adatszolgáltatás " + std::to_string(ids.size()) + " földrészletéből " +
                           std::to_string(parcels.size()) + " van a térképen.");

    const std::unordered_set<const TMapObject*> parcelSet(parcels.begin(), parcels.end());
    std::unordered_map<const TMapObject*, const TMapObject*> parcelOf;
    auto inScope = [&](std::vector<const TPolyEnt*>& v) {
        std::vector<const TPolyEnt*> kept;
        for (const TPolyEnt* p : v) {
            const TMapObject* parent = doc.ParentPolygonOf(p, TableParcel);
            // A polygon without a parent parcel drops out too, as parcelSet holds no null pointer.
            if (!parcelSet.count(parent)) continue;
            // Remembered for the grouping below, which needs the same parent again.
            parcelOf[p] = parent;
            kept.push_back(p);
        }
        v.swap(kept);
    };
    inScope(subparcels);
    inScope(qualities);

    SortNatural(parcels, [&](const TPolyEnt* p) { return ParcelNumberText(doc, p); });
    // Subparcels sort by the index of their letter; those without a valid letter get the largest
    // key and go last.
    SortByNumber(subparcels, [&](const TPolyEnt* p) -> int64_t {
        const int32_t i = SubparcelLetterIndex(Field(doc, p, "ALATORES"));
        return i < 0 ? INT64_MAX : i;
    });

    // Every quality class goes under its subparcel when that is listed, else under its parcel.
    const std::unordered_set<const TMapObject*> subparcelSet(subparcels.begin(), subparcels.end());
    std::unordered_map<const TMapObject*, std::vector<const TPolyEnt*>> underSubparcel, underParcel, subsOf;
    // The subparcels are already sorted, so each parcel's group receives them in letter order and
    // needs no sorting of its own.
    for (const TPolyEnt* s : subparcels) subsOf[parcelOf[s]].push_back(s);
    for (const TPolyEnt* q : qualities) {
        const TMapObject* s = doc.ParentPolygonOf(q, TableSubparcel);
        // The polygon found may be one that inScope removed. Grouping under it would lose the
        // class, because the loop over the parcels below does not reach such a subparcel.
        if (s && subparcelSet.count(s))
            underSubparcel[s].push_back(q);
        else
            underParcel[parcelOf[q]].push_back(q);
    }
    auto addQualities = [&](std::vector<const TPolyEnt*>& group) {
        SortByNumber(group, [&](const TPolyEnt* q) { return QualitySortKey(doc, q); });
        for (const TPolyEnt* q : group) Items.push_back(BuildAreaCalcItem(doc, q));
    };
    // Writes the final order: the parcel, each subparcel followed by its quality classes, then the
    // classes directly under the parcel. For example: parcel, a, a's class 2, a's class 3, b, then
    // the rest.
    for (const TPolyEnt* p : parcels) {
        Items.push_back(BuildAreaCalcItem(doc, p));
        // A parcel without subparcels gets an empty group from operator[], so the loop simply does
        // nothing.
        for (const TPolyEnt* s : subsOf[p]) {
            Items.push_back(BuildAreaCalcItem(doc, s));
            addQualities(underSubparcel[s]);
        }
        addQualities(underParcel[p]);
    }
    finish();
}

std::unique_ptr<TReportTable> AreaCalcReport(const TAreaCalc& calc) {
    auto t = std::make_unique<TReportTable>(6, 0);
    t->Title = "Területszámítás";
    // The rows counted first (the summary at most two a polygon), so that a whole map's report is
    // written once into its place instead of being moved while it grows.
    size_t rows = 3 + 2 * calc.Items.size();
    for (const TAreaCalcItem& item : calc.Items) {
        // The 7 are spacer, title, heading, data row and three result rows. One polygon with a
        // single ring of four points is counted as 3 + 2 + 7 + 2 + 4 = 18 rows; 17 are written,
        // because the first polygon has no spacer. Rows added to the layout below should be added
        // here too.
        rows += 7;
        for (const TAreaCalcRing& ring : item.Rings)
            rows += 2 + ring.Points.size() + (item.Rings.size() > 1 ? 2 : 0);
    }
    t->Rows.reserve(rows, rows * 64);
    int32_t no = 0;
    for (const TAreaCalcItem& item : calc.Items) {
        if (no > 0) AddReportRow(*t, rkSpacer);
        TitleRow(*t, Trim(std::to_string(++no) + ". " + UpperFirstAscii(item.Kind)));
        HeadingRow(*t, {"GEOBJ_ID", "Hrsz", "Alrészlet", "Műv. ág", "Min. o.", "Felirat"});
        const int32_t data = AddReportRow(*t, rkData);
        int32_t c = 0;
        for (const std::string* s : {&item.GeobjId, &item.Hrsz, &item.Alatores, &item.LandUse,
                                     &item.QualityClass, &item.Inscription})
            SetReportCell(*t, data, c++, *s, caCenter, false);
        for (size_t r = 0; r < item.Rings.size(); ++r) {
            const TAreaCalcRing& ring = item.Rings[r];
            // Ring 0 is the outer boundary, so the index of a hole is also its printed number,
            // starting at 1.
            TitleRow(*t, r == 0 ? std::string("Külső határ") : std::to_string(r) + ". belső gyűrű");
            HeadingRow(*t, {"Psz", "Y", "X", "Z", "Kód", "Távolság"});
            for (const TAreaCalcPoint& p : ring.Points) {
                const int32_t row = AddReportRow(*t, rkData);
                SetReportCell(*t, row, 0, p.No, caCenter, false);
                SetReportCell(*t, row, 1, FormatDecimal(p.Y), caRight, false);
                SetReportCell(*t, row, 2, FormatDecimal(p.X), caRight, false);
                // A point without height leaves the cell blank; a printed 0 would look like a
                // measured value.
                if (p.HasZ) SetReportCell(*t, row, 3, FormatDecimal(p.Z), caRight, false);
                SetReportCell(*t, row, 4, p.Code, caCenter, false);
                SetReportCell(*t, row, 5, FormatDecimal(p.Dist), caRight, false);
            }
            // With a single ring these two rows would only repeat the polygon's own results below.
            if (item.Rings.size() > 1) {
                LabelValueRow(*t, "A gyűrű területe (m²)", FormatAreaValue(ring.Area), false);
                LabelValueRow(*t, "A gyűrű kerülete (m)", FormatDecimal(ring.Perimeter), false);
            }
        }
        LabelValueRow(*t, "Műszaki terület (m²)", FormatAreaValue(item.Area), true);
        LabelValueRow(*t, "Kerekített terület (m²)", Whole(item.RoundedArea), true);
        LabelValueRow(*t, "Kerület (m)", FormatDecimal(item.Perimeter), true);
    }

    if (!calc.Items.empty()) AddReportRow(*t, rkSpacer);
    TitleRow(*t, "Összesítés");
    HeadingRow(*t,
               {"GEOBJ_ID", "Hrsz", "Megnevezés", "Terület (m²)", "Kerekített terület (m²)", "Kerület (m)"});

    std::vector<TSumRow> sums;
    // Finds the summary line for a parcel number and label by its index in sums. Indices stay
    // valid while the vector grows, where pointers to its elements would not.
    std::map<std::pair<std::string, std::string>, size_t> byKey;
    for (const TAreaCalcItem& item : calc.Items) {
        const std::string label = AreaCalcItemLabel(item);
        size_t at = sums.size();
        if (!item.Hrsz.empty()) {
            // sums.size() is the index the new line will get. If the key exists, emplace changes
            // nothing and returns the earlier index, so the polygon is added to that line.
            const auto [it, added] = byKey.emplace(std::make_pair(item.Hrsz, label), sums.size());
            at = it->second;
            if (added) sums.emplace_back();
        } else {
            // Without a parcel number nothing shows that two polygons belong together, so each
            // gets a line of its own.
            sums.emplace_back();
        }
        // This reference holds only for the current round, as the next emplace_back may move the
        // elements.
        TSumRow& s = sums[at];
        s.Hrsz = item.Hrsz;
        s.Label = label;
        if (!item.GeobjId.empty() && std::find(s.Ids.begin(), s.Ids.end(), item.GeobjId) == s.Ids.end()) {
            s.Ids.push_back(item.GeobjId);
            s.GeobjIds += (s.GeobjIds.empty() ? "" : ", ") + item.GeobjId;
        }
        ++s.Count;
        s.Area += item.Area;
        // Adds the rounded values rather than rounding the sum, so the figure matches the rounded
        // areas printed above and can differ slightly from the rounded Area.
        s.RoundedArea += item.RoundedArea;
        s.Perimeter += item.Perimeter;
    }
    // Sorting moves the lines, so the indices in byKey are no longer valid from here on.
    SortNatural(sums, [](const TSumRow& s) { return s.Hrsz; });
    for (const TSumRow& s : sums) {
        const int32_t r = AddReportRow(*t, rkData);
        SetReportCell(*t, r, 0, s.GeobjIds, caCenter, false);
        SetReportCell(*t, r, 1, s.Hrsz, caCenter, false);
        // A line that combines several polygons shows their number, as in "alrészlet a (2 db)".
        SetReportCell(*t, r, 2, s.Count > 1 ? s.Label + " (" + std::to_string(s.Count) + " db)" : s.Label,
                      caLeft, false);
        SetReportCell(*t, r, 3, FormatAreaValue(s.Area), caRight, false);
        SetReportCell(*t, r, 4, Whole(s.RoundedArea), caRight, false);
        SetReportCell(*t, r, 5, FormatDecimal(s.Perimeter), caRight, false);
    }

    struct TKindTotal {
        std::string Kind;
        int32_t Count = 0;
        double Area = 0;
        int64_t Rounded = 0;
    };
    // One total per kind, in the order in which the kinds first appear. Parcels and the subparcels
    // inside them cover the same ground, so their areas are kept apart and no grand total is
    // formed.
    std::vector<TKindTotal> totals;
    for (const TAreaCalcItem& item : calc.Items) {
        auto it = std::find_if(totals.begin(), totals.end(),
                               [&](const TKindTotal& k) { return k.Kind == item.Kind; });
        // insert returns the position of the new element, which is needed because the vector may
        // have moved its contents.
        if (it == totals.end()) it = totals.insert(totals.end(), TKindTotal{item.Kind});
        ++it->Count;
        it->Area += item.Area;
        it->Rounded += item.RoundedArea;
    }
    for (const TKindTotal& k : totals) {
        const int32_t r = AddReportRow(*t, rkData);
        // Columns 0, 1 and 5 stay unset: a total has no identifier or parcel number, and the
        // perimeter is not summed by kind.
        SetReportCell(*t, r, 2,
                      "Összesen: " + (k.Kind.empty() ? std::string("objektum") : k.Kind) + " (" +
                          std::to_string(k.Count) + " db)",
                      caLeft, true);
        SetReportCell(*t, r, 3, FormatAreaValue(k.Area), caRight, true);
        SetReportCell(*t, r, 4, Whole(k.Rounded), caRight, true);
    }
    return t;
}
