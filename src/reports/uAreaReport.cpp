/*
 * Builds an area report of a map: which parcels are affected, how large they were before and are
 * now, their aranykorona (AK) values and the rights on them. BuildAreaReport picks two parcel
 * lists, A from the current document and B from the baseline (or from the same document when there
 * is none), and TBuilder::Side turns a list into sorted parcels with printable lines. Polygons are
 * first filed under their parcel or subparcel, and the figures are read from that filing.
 * ManualUsed records which hand-entered rights found a parcel, so the after side must be built
 * before the leftovers are added.
 */
#include "reports/uAreaReport.h"

#include "construct/uLegalArea.h"
#include "model/uChangeArea.h"
#include "model/uChangeState.h"
#include "model/uGeometry.h"
#include "model/uMapDoc.h"
#include "model/uText.h"
#include "parcel/uAranykorona.h"
#include "parcel/uAreaDivide.h"
#include "reports/uAreaCalc.h"
#include "reports/uParcelText.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

namespace {

// Compared with the result of TableKeyOf, so the spelling must match the key exactly; otherwise
// the polygons of that table drop out of the report without a message.
const char* const TParcel = "FOLDRESZLETEK";
const char* const TSub = "ALRESZLETEK";
const char* const TQuality = "TERMOFOLD_MINOSEGI_OSZTALYOK";
const char* const TBuilding = "EPULETEK";
const char* const TServitude = "SZOLGALMI_JOG_TERULET";
const char* const TRightArea = "INGATLAN_RESZERE_BEJEGYZETT_JOG";
// Prefix of the Meta names that hold manual rights; a running number follows, as in areaRight1.
// ReadManualRights and WriteManualRights compare it with a literal length of 9, which must change
// in both if the prefix does.
const char* const RightKey = "areaRight";

// False for null too: dynamic_cast then yields null and the && stops before TableOf.
bool IsTablePolygon(const TMapDoc& doc, const TMapObject* o) {
    const auto* p = dynamic_cast<const TPolyEnt*>(o);
    return p && p->IsPolygon() && doc.TableOf(o);
}

bool IsParcelPolygon(const TMapDoc& doc, const TMapObject* o) {
    const auto* p = dynamic_cast<const TPolyEnt*>(o);
    return p && p->IsPolygon() && TableKeyOf(doc, o) == TParcel;
}

// A parcel is its own parcel; anything else gets the parcel around it, which may be null. Callers
// hand the result to TParcelList::Add, which drops null.
TMapObject* ParcelOf(TMapDoc& doc, TMapObject* o) {
    return IsParcelPolygon(doc, o) ? o : doc.ParentPolygonOf(o, TParcel);
}

// Pairs BeginParentIndex with EndParentIndex.
class TParentIndexOpen {
public:
    explicit TParentIndexOpen(TMapDoc& doc) : Doc(doc) { Doc.BeginParentIndex(); }
    ~TParentIndexOpen() { Doc.EndParentIndex(); }
    // A copy would run the destructor too and call EndParentIndex without a matching Begin.
    TParentIndexOpen(const TParentIndexOpen&) = delete;
    TParentIndexOpen& operator=(const TParentIndexOpen&) = delete;

private:
    TMapDoc& Doc;
};

// A list of parcel polygons without repeats, in the order they came.
struct TParcelList {
    // Items keeps the order and Has finds repeats, so the two must change together, through Add.
    // The pointers are not owned and live as long as their document's objects.
    std::vector<TMapObject*> Items;
    std::unordered_set<const TMapObject*> Has;
    // True just for a new, non-null object; ChangedParcels relies on this, through AddAll, to see
    // whether a list grew.
    bool Add(TMapObject* o) {
        if (!o || !Has.insert(o).second) return false;
        Items.push_back(o);
        return true;
    }
};

// The parcels of x whose anchor lies inside some polygon of list (a polygon of listDoc: outer
// ring, in no hole). Candidates come from the view index; the result keeps x's document order.
std::vector<TMapObject*> ParcelsInside(TMapDoc& x, const std::vector<TMapObject*>& list,
                                       const TMapDoc& listDoc) {
    std::unordered_set<const TMapObject*> hit;
    TMapObjArray near;
    for (const TMapObject* l : list) {
        // The cast is unchecked, so list may hold nothing but polygons; the parcel lists passed in
        // here meet that.
        const auto* lp = static_cast<const TPolyEnt*>(l);
        std::vector<TPtArray> rings;
        for (size_t r = 0; r < lp->Rings.size(); ++r) rings.push_back(listDoc.RingCoords(lp, int32_t(r)));
        if (rings.empty()) continue;
        near.clear();
        // The box is a coarse filter: an object near a corner can be in the box and still outside
        // the ring, hence the tests below. Coordinates of both documents are compared directly, so
        // they must share one coordinate system.
        x.ObjectsInBox(BoxOfPoints(rings[0]), near);
        for (TMapObject* o : near) {
            if (hit.count(o) || !IsParcelPolygon(x, o)) continue;
            TPt a;
            // A parcel without an anchor point counts as not inside.
            if (!x.ObjectAnchor(o, a) || !PointInPolygon(a, rings[0])) continue;
            bool inHole = false;
            for (size_t r = 1; r < rings.size() && !inHole; ++r) inHole = PointInPolygon(a, rings[r]);
            if (!inHole) hit.insert(o);
        }
    }
    std::vector<TMapObject*> res;
    if (hit.empty()) return res;
    // The hash set has no usable order, so the document is walked again to give a repeatable
    // result.
    for (const auto& o : x.Objects)
        if (hit.count(o.get())) res.push_back(o.get());
    return res;
}

// The |= does not short-circuit, so Add runs for the remaining objects even after one was new.
bool AddAll(TParcelList& to, const std::vector<TMapObject*>& from) {
    bool added = false;
    for (TMapObject* o : from) added |= to.Add(o);
    return added;
}

// What was filed under one owner. Subs, Buildings and Rights are filled for parcels; Classes for a
// subparcel, or for a parcel when the class lies in no subparcel.
struct TFiled {
    std::vector<TMapObject*> Subs, Classes, Buildings, Rights;
};
using TFiling = std::unordered_map<const TMapObject*, TFiled>;

// Files the polygons that can belong to the parcels: those near a parcel, and near its subparcels
// (a quality class is filed under its subparcel). Candidates are taken in document order.
TFiling FileObjects(TMapDoc& doc, const std::vector<TMapObject*>& parcels) {
    TFiling f;
    TParentIndexOpen open(doc);
    std::unordered_set<const TMapObject*> near;
    TMapObjArray found;
    // Gathers the table polygons around o, leaving out o itself. The box is widened by 0.01 so
    // that a polygon just touching the edge is still found.
    const auto collect = [&](const TMapObject* o) {
        found.clear();
        doc.ObjectsInBox(BoxInflate(doc.ObjectBounds(o), 0.01), found);
        for (TMapObject* c : found)
            if (c != o && IsTablePolygon(doc, c)) near.insert(c);
    };
    for (const TMapObject* p : parcels) collect(p);
    // Iterates over a copy because collect inserts into near, and an insert may rehash the set and
    // invalidate its iterators.
    for (const TMapObject* c : std::vector<const TMapObject*>(near.begin(), near.end()))
        if (TableKeyOf(doc, c) == TSub) collect(c);
    for (const auto& up : doc.Objects) {
        TMapObject* o = up.get();
        if (!near.count(o)) continue;
        const std::string key = TableKeyOf(doc, o);
        if (key == TSub) {
            if (TMapObject* p = doc.ParentPolygonOf(o, TParcel)) f[p].Subs.push_back(o);
        } else if (key == TQuality) {
            // The subparcel is tried first. Were the parcel tried first, classes would land on the
            // parcel and the subparcel lines would show no AK.
            TMapObject* p = doc.ParentPolygonOf(o, TSub);
            if (!p) p = doc.ParentPolygonOf(o, TParcel);
            if (p) f[p].Classes.push_back(o);
        } else if (key == TBuilding) {
            if (TMapObject* p = doc.ParentPolygonOf(o, TParcel)) f[p].Buildings.push_back(o);
        } else if (key == TServitude || key == TRightArea) {
            if (TMapObject* p = doc.ParentPolygonOf(o, TParcel)) f[p].Rights.push_back(o);
        }
    }
    return f;
}

std::string Ak2(double v) {
    return FormatFixedInv(v, 2);
}

// Clamps instead of wrapping: 3000000000 becomes 2147483647.
int32_t ToInt32(int64_t v) {
    return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

int32_t RomanValue(const std::string& roman) {
    return RomanToInt(roman);
}

// By parcel number in natural order, then by identifier value (rights without one last).
void SortRights(TAreaRightArray& rights) {
    std::stable_sort(rights.begin(), rights.end(), [](const TAreaRight& a, const TAreaRight& b) {
        if (const int c = CompareNatural(a.Hrsz, b.Hrsz); c != 0) return c < 0;
        const int32_t ra = RomanValue(a.Roman), rb = RomanValue(b.Roman);
        return (ra > 0 ? ra : INT32_MAX) < (rb > 0 ? rb : INT32_MAX);
    });
}

// Makes a text fit for one field of a |-separated value. A backslash is doubled and a bar becomes
// backslash plus slash, so the result holds no bare bar; SplitRightValue undoes both. Outer spaces
// are lost.
std::string EscapeRightField(const std::string& s) {
    std::string out;
    for (char c : Trim(s)) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '|')
            out += "\\/";
        else
            out += c;
    }
    return out;
}

// Splits at bare bars and resolves the escapes in the same pass. Two bars give three fields, and
// an empty value gives one empty field.
std::vector<std::string> SplitRightValue(const std::string& v) {
    std::vector<std::string> fields(1);
    for (size_t i = 0; i < v.size(); ++i) {
        const char c = v[i];
        // A backslash takes the next character with it, so an escaped bar does not split the
        // field. A single backslash at the very end has nothing to escape and is kept as text.
        if (c == '\\' && i + 1 < v.size()) {
            const char n = v[++i];
            fields.back() += n == '/' ? '|' : n;
        } else if (c == '|') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

// Fills the report it refers to and keeps no copy, so the report must outlive it.
class TBuilder {
public:
    TBuilder(TAreaReport& r) : R(r) {}

    // Keeps a text once: the same problem can turn up for several polygons and again on the other
    // side of the report.
    void Warn(const std::string& text) {
        if (std::find(R.Warnings.begin(), R.Warnings.end(), text) == R.Warnings.end())
            R.Warnings.push_back(text);
    }

    // One side of the report, before or after. Filing is done once for the whole list, then
    // parcels are built one by one and sorted by location code and, within it, by parcel number in
    // natural order.
    TAreaParcelArray Side(TMapDoc& d, const std::vector<TMapObject*>& parcels, bool after) {
        const TFiling filing = FileObjects(d, parcels);
        TAreaParcelArray out;
        for (TMapObject* p : parcels) out.push_back(Parcel(d, p, filing, after));
        std::stable_sort(out.begin(), out.end(), [](const TAreaParcel& a, const TAreaParcel& b) {
            if (a.LocationCode != b.LocationCode) return a.LocationCode < b.LocationCode;
            return CompareNatural(a.Hrsz, b.Hrsz) < 0;
        });
        return out;
    }

private:
    // Working state of one parcel while its lines are built: ObjectLines adds to it for each
    // object, and Parcel judges it at the end.
    struct TParcelState {
        TAreaParcel P;
        std::string Missing;      // objects without quality classes
        bool ClassFailed = false; // some class's AK was not computed
    };

    // Null when nothing was filed under o. The pointer points into f and is valid as long as f is
    // unchanged.
    static const TFiled* FiledOf(const TFiling& f, const TMapObject* o) {
        auto it = f.find(o);
        return it == f.end() ? nullptr : &it->second;
    }

    // Builds one parcel with its lines. The order matters: ObjectLines must have summed the AK
    // before the head line and the completeness check read it, and Lines[0] must exist before
    // number and rights are put on it.
    TAreaParcel Parcel(TMapDoc& d, TMapObject* p, const TFiling& filing, bool after) {
        TParcelState st;
        TAreaParcel& ap = st.P;
        ap.Hrsz = ParcelNumberText(d, p);
        const std::string fekves = Trim(d.GetFieldValue(p, "FEKVES"));
        ap.Location = CodeCaption(d, "FEKVES", fekves);
        // A location that is not a number leaves LocationCode at its default, which then decides
        // the parcel's place in the sort of Side.
        if (int32_t code = 0; TryStrToInt(fekves, code)) ap.LocationCode = code;
        ap.LegalArea = ToInt32(GetLegalArea(d, p));
        ap.RoundedArea = ToInt32(RoundLegalArea(d.ObjectArea(p)));
        const TFiled* filed = FiledOf(filing, p);
        std::vector<TMapObject*> subs = filed ? filed->Subs : std::vector<TMapObject*>{};
        if (!subs.empty()) {
            std::vector<std::pair<int32_t, TMapObject*>> keyed;
            for (TMapObject* s : subs) {
                const int32_t i = SubparcelLetterIndex(Trim(d.GetFieldValue(s, "ALATORES")));
                // Subparcels without a usable letter go last; the stable sort keeps them in
                // document order.
                keyed.emplace_back(i < 0 ? INT32_MAX : i, s);
            }
            std::stable_sort(keyed.begin(), keyed.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            for (size_t i = 0; i < subs.size(); ++i) subs[i] = keyed[i].second;
            // Two or more subparcels get a head line for the whole parcel above them. With exactly
            // one, its own line serves as the head (kind 0 instead of 1).
            if (subs.size() > 1) {
                TAreaLine pl;
                pl.Kind = 0;
                pl.LegalArea = ap.LegalArea;
                pl.RoundedArea = ap.RoundedArea;
                ap.Lines.push_back(pl);
            }
            for (TMapObject* s : subs) {
                const TFiled* sf = FiledOf(filing, s);
                ObjectLines(d, st, s, Trim(d.GetFieldValue(s, "ALATORES")),
                            sf ? sf->Classes : std::vector<TMapObject*>{}, subs.size() == 1 ? 0 : 1);
            }
            if (subs.size() > 1) {
                // The head line was pushed before the subparcels were summed, so its AK can be
                // filled in just now.
                ap.Lines[0].Ak = ap.AkTotal;
                ap.Lines[0].AkText = ap.AkComputed ? Ak2(ap.AkTotal) : "-";
                if (filed && !filed->Classes.empty())
                    Warn(ap.Hrsz + ": alrészleten kívüli minőségi osztály.");
            }
        } else {
            ObjectLines(d, st, p, "", filed ? filed->Classes : std::vector<TMapObject*>{}, 0);
        }
        // The AK total is incomplete if a class could not be computed, or if some objects were
        // computed while others have no classes. Example: subparcel a has classes, b has a land
        // use but none, so Missing is "b", the total covers a alone, and the head line shows "-"
        // instead of a misleading sum.
        if (st.ClassFailed || (ap.AkComputed && !st.Missing.empty())) {
            if (!st.Missing.empty())
                Warn(ap.Hrsz + ": hiányzó minőségi osztály (" + st.Missing +
                     "): az aranykorona-összeg nem teljes.");
            ap.AkComputed = false;
            ap.AkIncomplete = true;
            if (!ap.Lines.empty()) ap.Lines[0].AkText = "-";
        }
        if (!ap.Lines.empty()) ap.Lines[0].Hrsz = ap.Hrsz;
        // Rights belong to the after side. ParcelRights also writes to R.Rights and ManualUsed, so
        // running it for the before side as well would list rights twice.
        if (after) {
            ParcelRights(d, ap, filed ? filed->Rights : std::vector<TMapObject*>{});
            if (!ap.Lines.empty()) ap.Lines[0].Rights = ap.RightsText;
        }
        // Adds the unrounded areas and rounds once at the end: 12.3 + 7.4 = 19.7 gives 20, where
        // rounding each first would give 19.
        double built = 0;
        if (filed)
            for (TMapObject* b : filed->Buildings) built += d.ObjectArea(b);
        ap.BuildingArea = ToInt32(int64_t(std::floor(0.5 + built)));
        return ap;
    }

    // The quality class 1..8 of a class polygon, 0 when none.
    static int32_t ClassNumber(const TMapDoc& d, const TMapObject* q) {
        // The text from the code list is tried first, then the stored field. Numbers outside 1..8
        // count as no class, which keeps the index cls - 1 in ClassAk within the row.
        int32_t n = 0;
        if (TryStrToInt(QualityClassText(d, q), n) && n >= 1 && n <= 8) return n;
        if (TryStrToInt(Trim(d.GetFieldValue(q, "MIN_OSZT")), n) && n >= 1 && n <= 8) return n;
        return 0;
    }

    // The AK of one quality class; false when it cannot be computed.
    bool ClassAk(TMapDoc& d, const TMapObject* q, int32_t cls, double& ak) {
        ak = 0;
        const std::string shortName = LandUseShortName(d, q);
        // These land uses, and "E" below, count as computed with AK 0. They are tested before the
        // district, so they need neither a district nor a class.
        if (shortName == "mk" || shortName == "Ht") return true;
        if (shortName == "E") {
            Warn("Az erdő aranykorona-értéke nem a becslőjárási táblából adódik: 0-nak számítva.");
            return true;
        }
        // Sets a flag rather than warning here; BuildAreaReport turns it into a single message at
        // the end.
        if (R.District < 1) {
            R.AkUnavailable = true;
            return false;
        }
        const TAkTable* table = GetAkTable(R.District);
        if (!table) {
            Warn("Nincs aranykorona tábla a(z) " + std::to_string(R.District) + ". becslőjáráshoz.");
            return false;
        }
        TAkRow row{};
        if (shortName.empty() || !table->Find(shortName, row)) {
            Warn("Ismeretlen művelési ág a(z) " + std::to_string(R.District) +
                 ". becslőjárás táblájában: " + shortName + " (" + ParcelNumberText(d, q) + ").");
            return false;
        }
        if (cls == 0) {
            Warn("Hiányzó minőségi osztály: " + shortName + " (" + ParcelNumberText(d, q) + ").");
            return false;
        }
        // Legal area / 10000 times the row's value for the class. With an area of 2500 and a value
        // of 20: 0.25 * 20 = 5. The cls == 0 case has returned above, so the index cannot fall
        // below 0.
        ak = RoundAk(double(GetLegalArea(d, q)) / 10000 * row[size_t(cls - 1)]);
        return true;
    }

    void ObjectLines(TMapDoc& d, TParcelState& st, TMapObject* s, const std::string& letter,
                     const std::vector<TMapObject*>& classes, int32_t mainKind) {
        TAreaParcel& ap = st.P;
        TAreaLine m;
        m.Kind = mainKind;
        m.Sub = letter;
        m.LandUse = LandUseText(d, s);
        m.LegalArea = ToInt32(GetLegalArea(d, s));
        m.RoundedArea = ToInt32(RoundLegalArea(d.ObjectArea(s)));
        // Class lines are collected apart from the main line, which has to come first but needs
        // their sum.
        std::vector<std::pair<int32_t, TAreaLine>> lines;
        bool allComputed = true;
        double sum = 0;
        for (TMapObject* q : classes) {
            const int32_t cls = ClassNumber(d, q);
            double ak = 0;
            const bool ok = ClassAk(d, q, cls, ak);
            // An object without a land use of its own takes that of its first class polygon that
            // has one.
            if (m.LandUse.empty()) m.LandUse = LandUseText(d, q);
            TAreaLine l;
            l.Kind = 2;
            l.QualityClass = cls > 0 ? std::to_string(cls) : "";
            l.LegalArea = ToInt32(GetLegalArea(d, q));
            l.RoundedArea = ToInt32(RoundLegalArea(d.ObjectArea(q)));
            l.Ak = ak;
            l.AkText = ok ? Ak2(ak) : "-";
            // Sort key: the class number, or 99 to put unclassed polygons after class 8.
            lines.emplace_back(cls > 0 ? cls : 99, l);
            allComputed = allComputed && ok;
            sum += ak;
        }
        std::stable_sort(lines.begin(), lines.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        m.Ak = sum;
        // The loop leaves allComputed true when there are no classes, so emptiness is tested
        // separately; otherwise such an object would show 0 as a computed AK.
        if (!classes.empty() && allComputed) {
            m.AkText = Ak2(sum);
            ap.AkComputed = true;
        } else {
            m.AkText = "-";
        }
        if (!allComputed) st.ClassFailed = true;
        // A failed class adds 0, so the total may be partial; ClassFailed is what makes Parcel
        // mark it as incomplete.
        ap.AkTotal += sum;
        // Notes an object that has a land use but no classes, except for the land uses that carry
        // no AK from the table. It is named by its letter, or by the land use when it has none.
        if (classes.empty() && !m.LandUse.empty()) {
            const std::string sn = LandUseShortName(d, s);
            if (sn != "mk" && sn != "Ht" && sn != "E") {
                if (!st.Missing.empty()) st.Missing += ", ";
                st.Missing += letter.empty() ? m.LandUse : letter;
            }
        }
        // A single class is folded into the main line; two or more get their own lines below it.
        if (lines.size() == 1) m.QualityClass = lines[0].second.QualityClass;
        if (!m.LandUse.empty() && ap.LandUses.find(m.LandUse) == std::string::npos) {
            if (!ap.LandUses.empty()) ap.LandUses += ", ";
            ap.LandUses += m.LandUse;
        }
        ap.Lines.push_back(m);
        if (lines.size() >= 2)
            for (auto& [k, l] : lines) ap.Lines.push_back(l);
    }

    // Joins the rights drawn as polygons with the manual ones for this parcel, sorts them and
    // appends them to the parcel's text and to R.Rights.
    void ParcelRights(TMapDoc& d, TAreaParcel& ap, const std::vector<TMapObject*>& areas) {
        TAreaRightArray rights;
        for (TMapObject* a : areas) {
            TAreaRight r;
            r.ObjId = a->Id;
            r.Hrsz = ap.Hrsz;
            r.Roman = NormalizeRoman(d.GetFieldValue(a, "FELIRAT"));
            r.Name = TableKeyOf(d, a) == TServitude ? "szolgalmi jog" : "jog";
            r.Area = ToInt32(GetLegalArea(d, a));
            // An entry with the polygon's id supplements it: a non-blank name and the holder
            // replace the polygon's, while identifier and area still come from the map. If several
            // entries share the id, the later one wins.
            for (size_t i = 0; i < R.ManualRights.size(); ++i) {
                const TAreaRight& m = R.ManualRights[i];
                if (m.ObjId != r.ObjId) continue;
                r.Index = int32_t(i);
                if (!Trim(m.Name).empty()) r.Name = Trim(m.Name);
                r.Holder = m.Holder;
            }
            rights.push_back(r);
        }
        for (size_t i = 0; i < R.ManualRights.size(); ++i) {
            const TAreaRight& m = R.ManualRights[i];
            // Entries with id 0 stand on their own and are matched by parcel number. ManualUsed
            // stops a second parcel with the same number from listing the entry again, and keeps
            // it out of the leftovers in BuildAreaReport.
            if (m.ObjId != 0 || R.ManualUsed[i] || m.Hrsz != ap.Hrsz) continue;
            R.ManualUsed[i] = true;
            rights.push_back(m);
        }
        SortRights(rights);
        // All rights here carry the same parcel number, so after sorting equal identifiers are
        // neighbours and one comparison with the previous entry finds them.
        for (size_t i = 1; i < rights.size(); ++i) {
            const int32_t v = RomanValue(rights[i].Roman);
            if (v > 0 && v == RomanValue(rights[i - 1].Roman))
                Warn(ap.Hrsz + ": a(z) " + rights[i].Roman + " azonosító több jognál szerepel.");
        }
        for (const TAreaRight& r : rights) {
            if (!ap.RightsText.empty()) ap.RightsText += "; ";
            ap.RightsText += RightText(r);
            R.Rights.push_back(r);
        }
    }

    TAreaReport& R;
};

// The parcels of the document (A) and of base (B) that the scope takes.
struct TSides {
    TParcelList A, B;
};

// Fills A with the current parcels touched by a change and B with their baseline counterparts.
// Example: parcel 12 was split into 12/1 and 12/2 with new ids. The new ones enter A as changed,
// and 12 enters B because its id is gone from the document.
void ChangedParcels(TAreaReport& r, TMapDoc& doc, TMapDoc& base, TChangeStates& states, TSides& s) {
    {
        TParentIndexOpen open(doc);
        for (const auto& up : doc.Objects) {
            TMapObject* o = up.get();
            if (!IsTablePolygon(doc, o)) continue;
            bool changed;
            // With a baseline, an object is changed if its id is new, if it was no table polygon
            // there, or if the two versions differ. Without one, the recorded change state
            // decides.
            if (r.HasBaseline) {
                const TMapObject* bo = base.FindById(o->Id);
                changed = !bo || !IsTablePolygon(base, bo) || ObjectsDiffer(base, bo, doc, o);
            } else {
                changed = states.LookupState(o) != osUnchanged;
            }
            if (changed) s.A.Add(ParcelOf(doc, o));
        }
    }
    if (r.HasBaseline) {
        // Deleted objects do not occur in the walk over doc, so they are looked up from the
        // baseline's side and lead to the parcel they lay in.
        std::vector<TMapObject*> gone;
        for (const auto& up : base.Objects)
            if (IsTablePolygon(base, up.get()) && !doc.FindById(up->Id)) gone.push_back(up.get());
        if (!gone.empty()) {
            TParentIndexOpen open(base);
            for (TMapObject* o : gone) s.B.Add(ParcelOf(base, o));
        }
        for (TMapObject* a : std::vector<TMapObject*>(s.A.Items)) {
            TMapObject* bo = base.FindById(a->Id);
            if (bo && IsParcelPolygon(base, bo)) s.B.Add(bo);
        }
        // Parcels are also matched by position, since ids may not survive a change. A then gains
        // the current parcels lying inside those of B, and if it grew, B is extended once more;
        // the widening stops there.
        AddAll(s.B, ParcelsInside(base, s.A.Items, doc));
        if (AddAll(s.A, ParcelsInside(doc, s.B.Items, base)))
            AddAll(s.B, ParcelsInside(base, s.A.Items, doc));
    } else {
        for (TMapObject* a : s.A.Items) s.B.Add(a);
    }
}

} // namespace

std::string TAreaReport::WarningText() const {
    std::string s;
    for (const std::string& w : Warnings) {
        if (!s.empty()) s += "\n";
        s += w;
    }
    return s;
}

// Scope, States and a set District are input; the result fields are cleared first, so the same
// report can be built again.
void BuildAreaReport(TAreaReport& r, TMapDoc& doc) {
    r.Warnings.clear();
    r.AkUnavailable = false;
    r.Before.clear();
    r.After.clear();
    r.Rights.clear();
    r.SettlementName.clear();
    r.ManualRights = ReadManualRights(doc);
    // Must stay as long as ManualRights, because both are read with the same index.
    r.ManualUsed.assign(r.ManualRights.size(), false);
    TBuilder b(r);

    TChangeStates states(&doc);
    // Held over the whole build, so the scope and the after side share one index.
    TParentIndexOpen docIndex(doc);
    r.HasBaseline = states.HasBaseline();
    // Without a baseline, base is the document itself, so the code below needs no null check and
    // both sides show the current state.
    TMapDoc& base = r.HasBaseline ? *states.Baseline : doc;
    TSides s;
    bool scopeDone = false;
    if (r.Scope == 3) {
        for (const auto& o : doc.Objects)
            if (IsParcelPolygon(doc, o.get())) s.A.Add(o.get());
        if (r.HasBaseline) {
            for (const auto& o : base.Objects)
                if (IsParcelPolygon(base, o.get())) s.B.Add(o.get());
        } else {
            for (TMapObject* a : s.A.Items) s.B.Add(a);
        }
        scopeDone = true;
    } else if (r.Scope == 1) {
        {
            TParentIndexOpen open(doc);
            for (const auto& o : doc.Objects)
                if (o->Selected) s.A.Add(ParcelOf(doc, o.get()));
        }
        if (r.HasBaseline) {
            for (TMapObject* a : s.A.Items) {
                // The counterpart is sought in two ways, through the change states and by id;
                // TParcelList drops null and the repeat when both find the same parcel.
                s.B.Add(states.BaselineOf(a));
                TMapObject* bo = base.FindById(a->Id);
                if (bo && IsParcelPolygon(base, bo)) s.B.Add(bo);
            }
            AddAll(s.B, ParcelsInside(base, s.A.Items, doc));
        } else {
            for (TMapObject* a : s.A.Items) s.B.Add(a);
        }
        if (s.A.Items.empty()) b.Warn("Nincs kijelölt földrészlet.");
        scopeDone = true;
    } else if (r.Scope == 0 && !Trim(doc.Meta.Value("gmlGeobjIds")).empty()) {
        const TScopeArea area(&base, &doc, "*", 0.005);
        // An empty scope area leaves scopeDone false, so the changed parcels are used instead.
        if (area.Count() > 0) {
            TPt a;
            for (const auto& o : base.Objects)
                if (IsParcelPolygon(base, o.get()) && base.ObjectAnchor(o.get(), a) && area.Contains(a))
                    s.B.Add(o.get());
            for (const auto& o : doc.Objects)
                if (IsParcelPolygon(doc, o.get()) && doc.ObjectAnchor(o.get(), a) && area.Contains(a))
                    s.A.Add(o.get());
            scopeDone = true;
        }
    }
    // Reached for scope 0 without a usable scope area and for scope values not handled above.
    if (!scopeDone) {
        ChangedParcels(r, doc, base, states, s);
        if (s.A.Items.empty())
            b.Warn("Nincs változott földrészlet: rögzítse a kiinduló állapotot, vagy jelölje ki a "
                   "földrészleteket.");
    }
    // A baseline counterpart may be nil, and nil is never kept.
    for (TMapObject* a : s.A.Items) {
        if (!r.SettlementName.empty()) break;
        r.SettlementName = PolygonSettlementName(doc, a);
    }
    for (TMapObject* o : s.B.Items) {
        if (!r.SettlementName.empty()) break;
        r.SettlementName = PolygonSettlementName(base, o);
    }
    // A district already set is kept; otherwise the first parcel that yields one decides, current
    // parcels before baseline ones. This must precede Side, where ClassAk needs it.
    if (r.District < 1) {
        for (TMapObject* a : s.A.Items) {
            if (r.District >= 1) break;
            r.District = PolygonDistrict(doc, a);
        }
        for (TMapObject* o : s.B.Items) {
            if (r.District >= 1) break;
            r.District = PolygonDistrict(base, o);
        }
    }
    // The two sides can be built in either order, but both before the code below: the after side
    // sets ManualUsed, and either side may set AkUnavailable.
    if (r.BeforeShown()) r.Before = b.Side(base, s.B.Items, false);
    if (r.AfterShown()) r.After = b.Side(doc, s.A.Items, true);
    for (size_t i = 0; i < r.ManualRights.size(); ++i) {
        TAreaRight m = r.ManualRights[i];
        // What remains are standalone rights whose parcel was not in the after side. They are
        // listed anyway; the warning comes just when the map has no such parcel, not when it
        // merely lies outside the scope.
        if (m.ObjId != 0 || r.ManualUsed[i]) continue;
        r.Rights.push_back(m);
        if (!FindParcelByHrsz(doc, m.Hrsz))
            b.Warn("A kézzel felvett jog földrészlete nincs a térképen: " + m.Hrsz + ".");
    }
    SortRights(r.Rights);
    if (r.AkUnavailable) b.Warn("Nincs megadva a becslőjárás: az AK nem számolható.");
    if (!r.HasBaseline && r.States == 2) b.Warn("Nincs kiinduló állapot: csak a jelenlegi állapot látszik.");
}

// Index is the position in the returned list, not the number in the Meta name. Entries with fewer
// than six fields are skipped, and an id or area that is no number reads as 0.
std::vector<TAreaRight> ReadManualRights(const TMapDoc& doc) {
    TAreaRightArray res;
    for (int32_t i = 0; i < doc.Meta.Count(); ++i) {
        if (doc.Meta.Name(i).compare(0, 9, RightKey) != 0) continue;
        const std::vector<std::string> f = SplitRightValue(doc.Meta.ValueFromIndex(i));
        if (f.size() < 6) continue;
        TAreaRight r;
        r.ObjId = StrToIntDef(f[0], 0);
        r.Hrsz = f[1];
        r.Roman = f[2];
        r.Name = f[3];
        r.Area = StrToIntDef(f[4], 0);
        r.Holder = f[5];
        r.Index = int32_t(res.size());
        res.push_back(r);
    }
    return res;
}

// Replaces the stored entries as a whole and numbers them from 1 again.
void WriteManualRights(TMapDoc& doc, const TAreaRightArray& rights) {
    // Runs backwards because deleting an entry shifts the later ones down.
    for (int32_t i = doc.Meta.Count() - 1; i >= 0; --i)
        if (doc.Meta.Name(i).compare(0, 9, RightKey) == 0) doc.Meta.Delete(i);
    int32_t n = 0;
    for (const TAreaRight& r : rights) {
        // Drops entries tied to an object that no longer exists, and those with neither name nor
        // holder, as these are the two fields ParcelRights takes from a tied entry.
        if (r.ObjId > 0 && (!doc.FindById(r.ObjId) || (Trim(r.Name).empty() && Trim(r.Holder).empty())))
            continue;
        // The field order must match ReadManualRights: id, parcel number, identifier, name, area,
        // holder. Area 0 is written as an empty field and read back as 0.
        const std::string value = std::to_string(r.ObjId) + "|" + EscapeRightField(r.Hrsz) + "|" +
                                  EscapeRightField(r.Roman) + "|" + EscapeRightField(r.Name) + "|" +
                                  (r.Area != 0 ? std::to_string(r.Area) : std::string()) + "|" +
                                  EscapeRightField(r.Holder);
        doc.Meta.AddPair(RightKey + std::to_string(++n), value);
    }
}

// One more than the largest identifier on the parcel, drawn or manual. If IV is the next free one
// among the polygons, the largest drawn is 3; with a manual VI the result is "VII.".
std::string NextRightId(TMapDoc& doc, const std::string& hrsz, const TAreaRightArray& manualRights) {
    int32_t largest = 0;
    if (TMapObject* parcel = FindParcelByHrsz(doc, hrsz)) {
        std::string next;
        doc.NextRomanAmong(next, parcel, nullptr, "FELIRAT", std::string(TServitude) + "," + TRightArea);
        // Subtracting 1 turns the next number back into the largest in use; the max keeps an
        // unreadable text at 0.
        largest = std::max(0, RomanToInt(next) - 1);
    }
    for (const TAreaRight& m : manualRights)
        if (m.ObjId == 0 && m.Hrsz == hrsz) largest = std::max(largest, RomanToInt(m.Roman));
    return IntToRoman(largest + 1) + ".";
}

// Example: identifier "I.", name "szolgalmi jog", area 120 and no holder give "I. szolgalmi jog
// 120 m²-re". An area below 1 and a blank holder are left out.
std::string RightText(const TAreaRight& right) {
    std::string name = Trim(right.Name);
    std::string s;
    if (!right.Roman.empty()) {
        s = Trim(right.Roman + " " + name);
    } else {
        // Without an identifier the name opens the text and is capitalised, but just for a to z;
        // an accented first letter stays as it is.
        if (!name.empty() && name[0] >= 'a' && name[0] <= 'z') name[0] = char(name[0] - 'a' + 'A');
        s = name;
    }
    if (right.Area >= 1) s = Trim(s + " " + std::to_string(right.Area) + " m²-re");
    if (const std::string holder = Trim(right.Holder); !holder.empty()) s += ", jogosult: " + holder;
    return s;
}

// "ii" becomes "II.", and an existing full stop is not doubled. Text that is no Roman number gives
// an empty string, which SortRights puts last.
std::string NormalizeRoman(const std::string& text) {
    if (RomanToInt(text) <= 0) return {};
    std::string s = UpperAscii(Trim(text));
    if (s.empty() || s.back() != '.') s += '.';
    return s;
}

// Compares the number text exactly and returns the first match in document order, or null. It
// scans the whole document on each call.
TMapObject* FindParcelByHrsz(const TMapDoc& doc, const std::string& hrsz) {
    for (const auto& o : doc.Objects)
        if (IsParcelPolygon(doc, o.get()) && ParcelNumberText(doc, o.get()) == hrsz) return o.get();
    return nullptr;
}

// Legal area before minus after: 5000 before and 3000 + 1990 after give 10. It is 0 unless both
// sides are shown, and for the selected parcels (scope 1). The sum is kept in 64 bits and clamped
// at the end.
int32_t MunicipalCollector(const TAreaReport& report) {
    if (!(report.BeforeShown() && report.AfterShown()) || report.Scope == 1) return 0;
    int64_t sum = 0;
    for (const TAreaParcel& p : report.Before) sum += p.LegalArea;
    for (const TAreaParcel& p : report.After) sum -= p.LegalArea;
    return ToInt32(sum);
}
