/*
 * Plans and carries out the cutting of parcel polygons along lines. PlanCut splits each subject,
 * finds the direction in which the surrounding parcel numbers grow, orders the pieces along it,
 * then groups the parcels into series by base number and numbers the pieces. During planning one
 * TCutIndex is passed down so that each layer is scanned once; the public wrappers build their
 * own. Series have to be built before numbers are given, and pieces sorted before either.
 * ExecuteCut later applies the finished plan to the map, finding the objects again by id.
 */
#include "parcel/uCutPlan.h"

#include "construct/uLegalArea.h"
#include "model/uClipBridge.h"
#include "model/uText.h"
#include "parcel/uDivPlanFinish.h"
#include "parcel/uPolySplit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_set>

namespace {

const TPolyEnt* AsPolygon(const TMapObject* o) {
    const auto* p = dynamic_cast<const TPolyEnt*>(o);
    return p && p->Kind == okPolygon ? p : nullptr;
}

// Stands for the whole polygon in direction and order calculations. It comes from the outer ring
// (ring 0) alone; a null polygon or one without rings gives the origin.
TPt InsidePoint(const TMapDoc& doc, const TPolyEnt* poly) {
    if (!poly || poly->Rings.empty()) return {};
    return PolygonLabelPoint(doc.RingCoords(poly, 0));
}

double Len(TPt v) {
    return std::hypot(v.X, v.Y);
}

// The empty string is refused before parsing, so a missing base or a start ending in a slash does
// not count as a number.
bool WholeNumber(const std::string& s, int64_t& v) {
    return !s.empty() && TryStrToInt64(s, v);
}

bool SplitField(const TMapDoc& doc, const TMapObject* o, std::string& base, int64_t& sub) {
    return SplitHrsz(Trim(doc.GetFieldValue(o, "HRSZ")), base, sub);
}

// Weighted sum of unit vectors that each vote for a direction. Votes that agree add up to nearly
// Weight, opposing ones cancel, so the length of Sum against Weight measures agreement. Two votes
// of weight 1 at right angles give 1.41 of 2 and pass the 0.3 limit; two opposite ones give 0 and
// fail. No votes at all is not conclusive either.
struct TDirSum {
    TPt Sum;
    double Weight = 0;
    bool Conclusive() const { return Weight > 0 && Len(Sum) >= 0.3 * Weight; }
};

// The parcel numbers of one layer's line and polygon objects and the polygons using each point,
// gathered in one pass in document order: planning asks the map once per layer, not once per
// parcel, per series or per vertex, and every answer keeps the order a full scan would give.
struct TLayerNumbers {
    struct TEntry {
        const TPolyEnt* Obj;
        std::string Hrsz; // trimmed
        bool Split;       // Hrsz splits into Base and Sub
        std::string Base;
        int64_t Sub;
    };
    std::vector<TEntry> Entries;
    std::unordered_map<std::string, std::vector<size_t>> ByBase;     // entries that split, by base
    std::unordered_map<int32_t, std::vector<const TPolyEnt*>> Users; // point id: the polygons using it
};

// Gathers a layer's numbers the first time the layer is asked for and keeps them. It holds a
// reference to the map and plain pointers to its objects, so it must not outlive the map or be
// used after objects are removed or renumbered.
class TCutIndex {
public:
    explicit TCutIndex(const TMapDoc& doc) : Doc(doc) {}
    const TLayerNumbers& Layer(int32_t layer) {
        // References to unordered_map values survive later insertions, so a caller may keep one
        // layer's numbers while another layer is gathered.
        auto [it, added] = Layers.try_emplace(layer);
        if (added) Gather(layer, it->second);
        return it->second;
    }

private:
    void Gather(int32_t layer, TLayerNumbers& n) const {
        for (const auto& o : Doc.Objects) {
            const auto* p = dynamic_cast<const TPolyEnt*>(o.get());
            if (!p || p->Layer != layer) continue;
            TLayerNumbers::TEntry e{p, Trim(Doc.GetFieldValue(p, "HRSZ")), false, {}, 0};
            e.Split = SplitHrsz(e.Hrsz, e.Base, e.Sub);
            // The size before the push_back below is the index this entry is about to get, so the
            // two lines must stay in this order.
            if (e.Split) n.ByBase[e.Base].push_back(n.Entries.size());
            n.Entries.push_back(std::move(e));
            // Lines take part in the number lists, but only polygons count as users of a point,
            // since users serve as neighbours.
            if (p->Kind != okPolygon) continue;
            for (const TIdArray& ring : p->Rings)
                for (int32_t id : ring) {
                    std::vector<const TPolyEnt*>& users = n.Users[id];
                    // One object is handled at a time, so a polygon already listed for this point
                    // can only be the last user. That keeps it single when a ring repeats its
                    // first point or two rings share one.
                    if (users.empty() || users.back() != p) users.push_back(p);
                }
        }
    }
    const TMapDoc& Doc;
    std::unordered_map<int32_t, TLayerNumbers> Layers;
};

// The entries of layer whose number splits with exactly this base.
const std::vector<size_t>& EntriesOfBase(const TLayerNumbers& n, const std::string& base) {
    // Gives the function something lasting to refer to when the base is unknown; callers then
    // simply loop over nothing.
    static const std::vector<size_t> none;
    const auto it = n.ByBase.find(base);
    return it == n.ByBase.end() ? none : it->second;
}

} // namespace

int64_t LargestSubNumber(const TMapDoc& doc, int32_t layer, const std::string& base) {
    TCutIndex index(doc);
    const TLayerNumbers& numbers = index.Layer(layer);
    int64_t largest = 0;
    for (size_t k : EntriesOfBase(numbers, base)) largest = std::max(largest, numbers.Entries[k].Sub);
    return largest;
}

// The first matching line wins and value is left alone when there is none. The name must fill the
// whole part before the first '=': with "12=12/7", the name "12" gives "12/7" while "1" finds
// nothing.
bool CutOverrideValue(const TCutOverrides& overrides, const std::string& name, std::string& value) {
    for (const std::string& line : overrides) {
        const size_t eq = line.find('=');
        if (eq != std::string::npos && line.compare(0, eq, name) == 0 && eq == name.size()) {
            value = Trim(std::string_view(line).substr(eq + 1));
            return true;
        }
    }
    return false;
}

bool RemoveCutOverride(TCutOverrides& overrides, const std::string& name) {
    for (auto it = overrides.begin(); it != overrides.end(); ++it)
        if (it->size() > name.size() && it->compare(0, name.size(), name) == 0 && (*it)[name.size()] == '=') {
            overrides.erase(it);
            return true;
        }
    return false;
}

namespace {

// Tries the evidence from strongest to weakest: numbers of neighbouring parcels (0), the order of
// subparcel letters inside the parcel (1), and otherwise the preset direction of falling Y (2).
// The direction is always a unit vector, also for a null parcel.
int32_t NumberingDirectionIn(const TMapDoc& doc, TCutIndex& index, const TPolyEnt* parcel, TPt& direction) {
    direction = {0, -1};
    if (!parcel) return 2;
    std::string base;
    int64_t sub = 0;
    if (SplitField(doc, parcel, base, sub)) {
        int64_t num = 0;
        const bool isNum = WholeNumber(base, num);
        const TPt c = InsidePoint(doc, parcel);
        // Neighbours with the same base vote by sub-number, those with another base by base
        // number. The two are summed apart because they may run in different directions.
        TDirSum same, other;
        std::unordered_set<int32_t> seen;
        // Adds one neighbour's vote: the unit vector towards it, turned round when its number is
        // smaller, weighted by 1/|delta|. For parcel 100, a neighbour 102 to the east adds (0.5,
        // 0) and a neighbour 99 to the west adds (1, 0), so both say that numbers grow eastwards.
        // Each object is looked at once, though it may share many vertices and turn up again in
        // the box search.
        auto consider = [&](const TMapObject* o) {
            if (!o || o == parcel || !seen.insert(o->Id).second) return;
            const TPolyEnt* p = AsPolygon(o);
            if (!p || p->Layer != parcel->Layer) return;
            std::string nbase;
            int64_t nsub = 0;
            if (!SplitField(doc, p, nbase, nsub)) return;
            int64_t delta = 0;
            bool isSame = nbase == base;
            if (isSame) {
                delta = nsub - sub;
            } else {
                int64_t nnum = 0;
                if (!isNum || !WholeNumber(nbase, nnum)) return;
                delta = nnum - num;
                // Base numbers more than 5 apart say little about the local order and are ignored;
                // sub-numbers of the same base have no such limit.
                if (std::llabs(delta) > 5) return;
            }
            // An equal number gives no direction and would divide by zero in the weight below.
            if (delta == 0) return;
            const TPt q = InsidePoint(doc, p);
            const TPt v{q.X - c.X, q.Y - c.Y};
            const double d = Len(v);
            if (d < 1e-6) return;
            const double w = 1.0 / double(std::llabs(delta));
            const double f = (delta > 0 ? 1.0 : -1.0) * w / d;
            TDirSum& s = isSame ? same : other;
            s.Sum.X += v.X * f;
            s.Sum.Y += v.Y * f;
            s.Weight += w;
        };
        const TLayerNumbers& numbers = index.Layer(parcel->Layer);
        for (const TIdArray& ring : parcel->Rings)
            for (int32_t id : ring)
                if (const auto it = numbers.Users.find(id); it != numbers.Users.end())
                    for (const TPolyEnt* o : it->second) consider(o);
        // Parcels sharing a vertex are asked first. If their base numbers do not settle it, the
        // search widens to the bounding box grown by its own diagonal, and the new votes are added
        // to the sums already there.
        if (!other.Conclusive()) {
            const TBBox b = doc.ObjectBounds(parcel);
            const double diag = std::hypot(b.MaxX - b.MinX, b.MaxY - b.MinY);
            TMapObjArray near;
            doc.ObjectsInBox(BoxInflate(b, diag), near);
            for (const TMapObject* o : near)
                if (o->Layer == parcel->Layer) consider(o);
        }
        // Base numbers have priority; sub-numbers decide only when the base numbers are
        // inconclusive and they themselves are not.
        const TDirSum& use = !other.Conclusive() && same.Conclusive() ? same : other;
        if (use.Conclusive()) {
            const double l = Len(use.Sum);
            direction = {use.Sum.X / l, use.Sum.Y / l};
            return 0;
        }
    }
    // Second source: any other layer that can hold polygons and whose table has the ALATORES
    // field. The first layer with a clear letter order decides.
    for (const auto& layer : doc.Template->Layers) {
        if (layer->no == parcel->Layer || (layer->geometry != lgAny && layer->geometry != lgPolygon))
            continue;
        const TTableDef* table = doc.Template->TableByName(layer->table);
        if (!table || !table->FieldByName("ALATORES")) continue;
        struct TLettered {
            int32_t Index;
            TPt P;
        };
        std::vector<TLettered> list;
        for (const TMapObject* o : PolygonsInsidePolygon(doc, parcel, layer->no)) {
            const int32_t index = SubparcelLetterIndex(Trim(doc.GetFieldValue(o, "ALATORES")));
            const TPolyEnt* p = AsPolygon(o);
            if (index >= 0 && p) list.push_back({index, InsidePoint(doc, p)});
        }
        // One lettered polygon gives no step from one letter to the next, hence no direction.
        if (list.size() < 2) continue;
        std::stable_sort(list.begin(), list.end(),
                         [](const TLettered& a, const TLettered& b) { return a.Index < b.Index; });
        TPt v;
        // Adds the unit steps from each letter to the next, so long and short steps count alike.
        // Three letters in a straight row give length 2 against a limit of 0.9; a there-and-back
        // order gives 0 and the next layer is tried.
        for (size_t i = 0; i + 1 < list.size(); ++i) {
            const TPt s{list[i + 1].P.X - list[i].P.X, list[i + 1].P.Y - list[i].P.Y};
            const double d = Len(s);
            if (d <= 1e-6) continue;
            v.X += s.X / d;
            v.Y += s.Y / d;
        }
        const double l = Len(v);
        if (l >= 0.3 * double(list.size())) {
            direction = {v.X / l, v.Y / l};
            return 1;
        }
    }
    return 2;
}

// Sums each polygon's offset from the mean position times its sub-number's offset from the mean
// sub-number. Sub-numbers 1, 2, 3 at X 0, 10, 20 give 10 + 0 + 10 = 20 along X, so the trend is
// (1, 0). It returns false, with a zero trend, for fewer than two polygons, equal sub-numbers or
// positions unrelated to the numbers.
bool SubNumberTrendIn(const TMapDoc& doc, TCutIndex& index, int32_t layer, const std::string& base,
                      TPt& trend) {
    trend = {};
    std::vector<TPt> pts;
    std::vector<double> subs;
    const TLayerNumbers& numbers = index.Layer(layer);
    for (size_t k : EntriesOfBase(numbers, base)) {
        const TLayerNumbers::TEntry& e = numbers.Entries[k];
        // Lines have no inside point to use, and a number written without a slash has no
        // sub-number to place on the trend.
        if (e.Obj->Kind != okPolygon || e.Hrsz.find('/') == std::string::npos) continue;
        pts.push_back(InsidePoint(doc, e.Obj));
        subs.push_back(double(e.Sub));
    }
    if (pts.size() < 2) return false;
    TPt mean;
    double meanSub = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        mean.X += pts[i].X;
        mean.Y += pts[i].Y;
        meanSub += subs[i];
    }
    const double n = double(pts.size());
    mean = {mean.X / n, mean.Y / n};
    meanSub /= n;
    TPt v;
    bool spread = false;
    for (size_t i = 0; i < pts.size(); ++i) {
        const double ds = subs[i] - meanSub;
        if (std::fabs(ds) > 1e-9) spread = true;
        v.X += (pts[i].X - mean.X) * ds;
        v.Y += (pts[i].Y - mean.Y) * ds;
    }
    const double l = Len(v);
    if (!spread || l < 1e-9) return false;
    trend = {v.X / l, v.Y / l};
    return true;
}

} // namespace

int32_t NumberingDirection(const TMapDoc& doc, const TPolyEnt* parcel, TPt& direction) {
    TCutIndex index(doc);
    return NumberingDirectionIn(doc, index, parcel, direction);
}

bool SubNumberTrend(const TMapDoc& doc, int32_t layer, const std::string& base, TPt& trend) {
    TCutIndex index(doc);
    return SubNumberTrendIn(doc, index, layer, base, trend);
}

// Sorts by the projection of each piece's label point on a main axis, then on a second axis, then
// larger Y first, then smaller X first. With direction (0, -1), centres at Y 30 and 10 project to
// -30 and -10, so the one at 30 comes first.
void OrderCutPieces(TDivPieceArray& pieces, TPt direction, bool hasTrend, TPt trend, bool reversed) {
    const size_t n = pieces.size();
    std::vector<TPt> centre(n);
    for (size_t i = 0; i < n; ++i) centre[i] = PolygonLabelPoint(pieces[i].Outer);
    auto dot = [](TPt a, TPt b) { return a.X * b.X + a.Y * b.Y; };
    auto spread = [&](TPt axis) {
        double lo = MaxDouble, hi = -MaxDouble;
        for (const TPt& c : centre) {
            lo = std::min(lo, dot(axis, c));
            hi = std::max(hi, dot(axis, c));
        }
        return n ? hi - lo : 0.0;
    };
    TPt a = direction, b{0, 0};
    if (hasTrend) {
        // The axis that separates the pieces more becomes the main one, and the direction wins a
        // tie. Pieces side by side in X have spread 0 along (0, -1), so a trend of (1, 0) takes
        // over there.
        if (spread(trend) <= spread(direction)) {
            b = trend;
        } else {
            a = trend;
            b = direction;
        }
    }
    auto before = [&](size_t i, size_t j) {
        const TPt ci = centre[i], cj = centre[j];
        if (std::fabs(dot(a, ci) - dot(a, cj)) > 1e-6) return dot(a, ci) < dot(a, cj);
        // Without a trend b is the zero vector, both projections are 0 and the decision falls
        // through to the coordinates.
        if (std::fabs(dot(b, ci) - dot(b, cj)) > 1e-6) return dot(b, ci) < dot(b, cj);
        if (std::fabs(ci.Y - cj.Y) > 1e-6) return ci.Y > cj.Y;
        return ci.X < cj.X;
    };
    std::vector<size_t> order(n);
    for (size_t i = 0; i < n; ++i) order[i] = i;
    // Swapping the arguments reverses the tie-breaks too, while pieces equal in every test keep
    // their given order.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t i, size_t j) { return reversed ? before(j, i) : before(i, j); });
    TDivPieceArray sorted;
    sorted.reserve(n);
    for (size_t k = 0; k < n; ++k) {
        sorted.push_back(std::move(pieces[order[k]]));
        // Part has to match the position in the sorted array, because the new numbers are stored
        // by that index.
        sorted.back().Part = int32_t(k);
    }
    pieces = std::move(sorted);
}

namespace {

std::vector<int32_t> LayersOfParcels(const TMapDoc& doc, const TCutParcelArray& parcels) {
    std::vector<int32_t> layers;
    for (const TCutParcel& p : parcels)
        if (const TMapObject* o = doc.FindById(p.Id); o && !IntArrayContains(o->Layer, layers))
            layers.push_back(o->Layer);
    return layers;
}

// Groups the parcels by base number, orders them within each series, sets each start number and
// sorts the series. A parcel whose number cannot be split joins no series, so its pieces get no
// numbers.
void BuildCutSeriesIn(const TMapDoc& doc, TCutIndex& index, TCutPlan& plan,
                      const TStringArray& reversedBases) {
    plan.Series.clear();
    std::vector<int64_t> subs(plan.Parcels.size(), 0);
    for (size_t i = 0; i < plan.Parcels.size(); ++i) {
        TCutParcel& p = plan.Parcels[i];
        std::string base;
        int64_t sub = 0;
        p.Base = SplitHrsz(p.Hrsz, base, sub) ? base : std::string();
        subs[i] = sub;
        if (p.Base.empty()) continue;
        auto it = std::find_if(plan.Series.begin(), plan.Series.end(),
                               [&](const TCutSeries& s) { return s.Base == p.Base; });
        if (it == plan.Series.end()) {
            plan.Series.push_back({});
            plan.Series.back().Base = p.Base;
            // push_back may move the array, so the iterator is taken anew before it is used.
            it = plan.Series.end() - 1;
        }
        it->Parcels.push_back(int32_t(i));
    }
    const std::vector<int32_t> layers = LayersOfParcels(doc, plan.Parcels);
    for (TCutSeries& s : plan.Series) {
        // A series is created together with its first parcel, so front() exists. That parcel's
        // layer decides where the trend is read.
        const TMapObject* first = doc.FindById(plan.Parcels[s.Parcels.front()].Id);
        s.HasTrend = first && SubNumberTrendIn(doc, index, first->Layer, s.Base, s.Trend);
        s.Reversed = StrArrayContains(s.Base, reversedBases);
        std::vector<std::pair<double, int32_t>> keyed;
        for (int32_t i : s.Parcels) {
            const auto* poly = dynamic_cast<const TPolyEnt*>(doc.FindById(plan.Parcels[i].Id));
            // Without a trend the parcels follow their own sub-numbers; with one, their position
            // along it. Under trend (1, 0), a parcel at X 10 is numbered before one at X 40, and a
            // reversed series negates the keys.
            double key = double(subs[i]);
            if (s.HasTrend && poly) {
                const TPt c = InsidePoint(doc, poly);
                key = s.Trend.X * c.X + s.Trend.Y * c.Y;
            }
            keyed.push_back({s.Reversed ? -key : key, i});
        }
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (size_t k = 0; k < keyed.size(); ++k) s.Parcels[k] = keyed[k].second;
    }
    // The largest sub-number is taken over the layers of all cut parcels, so the start is above
    // the existing ones on each of them. With 12/1, 12/2 and 12/7 present the series starts at
    // 12/8; with no sub-number it starts at 1.
    for (TCutSeries& s : plan.Series) {
        int64_t largest = 0;
        for (int32_t layer : layers) {
            const TLayerNumbers& numbers = index.Layer(layer);
            for (size_t k : EntriesOfBase(numbers, s.Base))
                largest = std::max(largest, numbers.Entries[k].Sub);
        }
        s.Start = s.Base + "/" + std::to_string(largest + 1);
        s.Current = s.Start;
    }
    std::stable_sort(plan.Series.begin(), plan.Series.end(), [](const TCutSeries& a, const TCutSeries& b) {
        int64_t x = 0, y = 0;
        // Whole-number bases compare by value, which puts 9 before 10; as text they would come the
        // other way round.
        if (WholeNumber(a.Base, x) && WholeNumber(b.Base, y)) return x < y;
        return a.Base < b.Base;
    });
}

// Hands out numbers series by series in the order BuildCutSeriesIn left. Every entry is first
// cleared to an empty string, which is what remains where no number can be given.
void NumberCutPiecesIn(const TMapDoc& doc, TCutIndex& index, TCutPlan& plan, const TCutOverrides* overrides) {
    for (TCutParcel& p : plan.Parcels) p.NewHrsz.assign(p.Plan.Pieces.size(), std::string());
    std::unordered_set<int32_t> split;
    for (const TCutParcel& p : plan.Parcels) split.insert(p.Id);
    // Numbers in use on the parcels' layers. Those of the parcels being split are left out, since
    // these parcels are replaced and a typed start may use their numbers again.
    std::unordered_set<std::string> taken;
    for (int32_t layer : LayersOfParcels(doc, plan.Parcels))
        for (const TLayerNumbers::TEntry& e : index.Layer(layer).Entries)
            if (!e.Hrsz.empty() && !split.count(e.Obj->Id)) taken.insert(e.Hrsz);
    for (TCutSeries& s : plan.Series) {
        std::string start = s.Start;
        if (std::string typed; overrides && CutOverrideValue(*overrides, s.Base, typed)) start = typed;
        s.Current = start;
        const size_t slash = start.rfind('/');
        int64_t n = 0;
        // The start needs a non-empty part before its last slash and a positive whole number after
        // it. "12/8" gives prefix "12/" and n = 8; "12", "/8" and "12/0" leave the series
        // unnumbered, though Current still shows what was typed.
        if (slash == std::string::npos || slash == 0 || !WholeNumber(start.substr(slash + 1), n) || n <= 0)
            continue;
        const std::string prefix = start.substr(0, slash + 1);
        // The counter runs on from parcel to parcel. From 12/8, parcels with two and three pieces
        // get 12/8 and 12/9, then 12/10 to 12/12; a number in use is skipped.
        for (int32_t i : s.Parcels) {
            TCutParcel& p = plan.Parcels[i];
            // NewHrsz is parallel to the pieces, which are already sorted: Part is the index.
            for (size_t k = 0; k < p.Plan.Pieces.size(); ++k) {
                std::string candidate;
                do candidate = prefix + std::to_string(n++);
                while (taken.count(candidate));
                // Recorded so that another series typed with the same prefix cannot give the
                // number again.
                taken.insert(candidate);
                p.NewHrsz[k] = candidate;
            }
        }
    }
}

} // namespace

void BuildCutSeries(const TMapDoc& doc, TCutPlan& plan, const TStringArray& reversedBases) {
    TCutIndex index(doc);
    BuildCutSeriesIn(doc, index, plan, reversedBases);
}

void NumberCutPieces(const TMapDoc& doc, TCutPlan& plan, const TCutOverrides* overrides) {
    TCutIndex index(doc);
    NumberCutPiecesIn(doc, index, plan, overrides);
}

void PlanCut(TCutPlan& plan, const TMapDoc& doc, const TMapObjArray& subjects, const TMapObjArray& cutObjects,
             const std::vector<int32_t>& coverLayers, double tolerance, const TIdArray& reversedParcels,
             const TCutOverrides* overrides, const TStringArray& reversedBases) {
    // This resets LegalMode as well, so a caller that wants it must set it after planning.
    plan = TCutPlan();
    TRingArray lines;
    TIdArray lineIds;
    // lineIds names the source object of each line; the used line indices reported by the split
    // are turned into ids through it.
    CollectCutLines(lines, doc, cutObjects, lineIds);
    if (lines.empty()) return;
    TBBox linesBox = BoxEmpty();
    for (const TPtArray& l : lines)
        for (TPt p : l) BoxExtendPt(linesBox, p);
    // The margin keeps polygons that a line reaches only within the tolerance from being passed
    // over by the box test.
    linesBox = BoxInflate(linesBox, tolerance);
    const std::unordered_set<const TMapObject*> cutSet(cutObjects.begin(), cutObjects.end());
    TCutIndex index(doc);
    int32_t smallPieces = 0;
    for (const TMapObject* subject : subjects) {
        const TPolyEnt* polygon = AsPolygon(subject);
        if (!polygon || cutSet.count(subject) || !BoxesIntersect(doc.ObjectBounds(polygon), linesBox))
            continue;
        TDivPieceArray pieces;
        TDivSegArray segs;
        bool onlyEnters = false;
        TIdArray usedLines;
        int32_t n = 1;
        try {
            n = SplitPolygonByLines(doc, polygon, lines, tolerance, pieces, segs, onlyEnters, usedLines);
        } catch (const EClipError&) {
            continue;
        }
        if (onlyEnters) ++plan.OnlyEntered;
        if (n <= 1) continue;
        TCutParcel p;
        p.Id = polygon->Id;
        p.Hrsz = Trim(doc.GetFieldValue(polygon, "HRSZ"));
        p.LegalArea = GetLegalArea(doc, polygon);
        p.DirectionSource = NumberingDirectionIn(doc, index, polygon, p.Direction);
        p.Reversed = IntArrayContains(polygon->Id, reversedParcels);
        std::string base;
        int64_t sub = 0;
        TPt trend;
        const bool hasTrend =
            SplitHrsz(p.Hrsz, base, sub) && SubNumberTrendIn(doc, index, polygon->Layer, base, trend);
        // Must come before FinishDivPlan and the numbering, as both work on the pieces in their
        // final order.
        OrderCutPieces(pieces, p.Direction, hasTrend, trend, p.Reversed);
        p.Plan.LetterAxis = p.Reversed ? TPt{-p.Direction.X, -p.Direction.Y} : p.Direction;
        for (const TDivPiece& piece : pieces)
            if (piece.Area < 1) ++smallPieces;
        p.Plan.Pieces = std::move(pieces);
        p.Plan.Segs = std::move(segs);
        TMapObjArray covers;
        // Keeps a cover single even if its layer is listed more than once.
        std::unordered_set<const TMapObject*> inCovers;
        for (int32_t layer : coverLayers)
            for (TMapObject* o : PolygonsInsidePolygon(doc, polygon, layer))
                if (inCovers.insert(o).second) covers.push_back(o);
        FinishDivPlan(doc, polygon, &covers, p.Plan);
        plan.Parcels.push_back(std::move(p));
        for (int32_t k : usedLines)
            if (k >= 0 && k < int32_t(lineIds.size()) && !IntArrayContains(lineIds[k], plan.CutLineIds))
                plan.CutLineIds.push_back(lineIds[k]);
    }
    // Runs after the loop because a series can span several parcels and its order depends on all
    // of them.
    BuildCutSeriesIn(doc, index, plan, reversedBases);
    NumberCutPiecesIn(doc, index, plan, overrides);

    int32_t count = 0;
    std::string names;
    for (const TCutParcel& p : plan.Parcels)
        for (int32_t id : p.Plan.CutBuildings) {
            // Every cut building is counted, but only the first five are looked up by name. Seven
            // buildings give the count 7 and at most five names followed by dots; one with neither
            // field filled is counted without a name.
            if (count++ >= 5) continue;
            const TMapObject* b = doc.FindById(id);
            if (!b) continue;
            std::string name = Trim(doc.GetFieldValue(b, "FELIRAT"));
            if (name.empty()) name = Trim(doc.GetFieldValue(b, "GEOBJ_ID"));
            if (name.empty()) continue;
            if (!names.empty()) names += ", ";
            names += name;
        }
    if (count > 5) names += " ...";
    if (!names.empty()) names = " (" + names + ")";
    if (count > 0)
        plan.Warnings = "A vágóvonal " + std::to_string(count) + " épületet metsz" + names +
                        "! Új telekhatár csak különleges feltételek teljesülése esetén mehet át épületen – "
                        "ellenőrizze. Az épület nem vágódik el, a súlypontja szerinti földrészlethez kerül.";
    // Such pieces stay in the plan and keep their numbers; the text merely asks the user to check
    // the line.
    if (smallPieces > 0) {
        if (!plan.Warnings.empty()) plan.Warnings += " ";
        plan.Warnings += std::to_string(smallPieces) + " rész " + FormatFloatInv(1, 0) +
                         " m²-nél kisebb – ellenőrizze a vágóvonalat (pl. a határtól kissé eltérő végpont).";
    }
}

// Union of the covering layers of the parcels, each once and in ascending order; parcels no longer
// on the map are skipped.
std::vector<int32_t> CoveringLayersOfCut(const TMapDoc& doc, const TCutParcelArray& parcels) {
    std::vector<int32_t> layers;
    for (const TCutParcel& p : parcels) {
        const TMapObject* o = doc.FindById(p.Id);
        if (!dynamic_cast<const TPolyEnt*>(o)) continue;
        for (int32_t l : CoveringLayers(doc, o, 2))
            if (!IntArrayContains(l, layers)) layers.push_back(l);
    }
    std::sort(layers.begin(), layers.end());
    return layers;
}

// Collects the changes parcel by parcel in plan order without altering the map. It needs the
// pieces' new numbers, so the plan must be numbered beforehand.
TFieldChangeArray PlanCutFieldChanges(const TMapDoc& doc, const TCutParcelArray& parcels) {
    TFieldChangeArray changes;
    for (const TCutParcel& p : parcels) {
        const TMapObject* o = doc.FindById(p.Id);
        if (!dynamic_cast<const TPolyEnt*>(o)) continue;
        TFieldChangeArray part = PlanReferenceFieldChanges(doc, o, p.Plan, p.NewHrsz);
        changes.insert(changes.end(), part.begin(), part.end());
    }
    return changes;
}

// Display text for the source value returned by NumberingDirection; anything other than 0 or 1
// reads as the preset direction.
std::string DirectionSourceText(int32_t source) {
    switch (source) {
    case 0:
        return "szomszédok szerint";
    case 1:
        return "alrészletek szerint";
    default:
        return "É→D, Ny→K";
    }
}

// Divides the parcels first, then gives the cutters that stay the new vertices, and deletes lines
// and points last. Parcels and cutters that can no longer be found are skipped.
int32_t ExecuteCut(TMapDoc& doc, const TCutPlan& plan, double tolerance, bool deleteLines, bool deletePoints,
                   TCutCounts& counts, std::string* shortParcel) {
    counts = TCutCounts();
    if (shortParcel) shortParcel->clear();
    // Read before the first division creates anything; taken later, it would already cover the new
    // points' ids.
    const int32_t minId = doc.NextId - 1;
    std::vector<int32_t> layers;
    // One index of the point numbers serves every parcel's new vertices (nothing below removes a
    // point before the loop ends); each division would otherwise read every point of the map.
    {
        TPointNoIndexScope numbers(doc);
        for (const TCutParcel& p : plan.Parcels) {
            auto* polygon = dynamic_cast<TPolyEnt*>(doc.FindById(p.Id));
            if (!polygon) continue;
            if (!IntArrayContains(polygon->Layer, layers)) layers.push_back(polygon->Layer);
            // The plan is const, so the legal mode and the distributed areas go into a copy that
            // ApplyDivPlan works from.
            TDivPlan copy = p.Plan;
            copy.LegalMode = plan.LegalMode;
            if (copy.LegalMode == 1) DistributePiecesLegalArea(copy.Legal, copy.Pieces, p.LegalArea);
            int32_t newPoints = 0, refs = 0, renumbered = 0;
            const int32_t n =
                ApplyDivPlan(doc, polygon, copy, p.NewHrsz, tolerance, newPoints, refs, renumbered);
            counts.NewParcels += n;
            counts.CoverPieces += int32_t(p.Plan.Covers.size());
            counts.NewPoints += newPoints;
            counts.RefsUpdated += refs;
            counts.Renumbered += renumbered;
            if (n < int32_t(p.Plan.Pieces.size())) {
                if (shortParcel) *shortParcel = p.Hrsz.empty() ? "#" + std::to_string(p.Id) : p.Hrsz;
                // Leaves before the cutters are touched and before the map is marked as modified;
                // the counts then cover only the parcels handled so far.
                return counts.NewParcels;
            }
        }
    }
    TMapObjArray cutters, kept;
    for (int32_t id : plan.CutLineIds)
        if (auto* o = dynamic_cast<TPolyEnt*>(doc.FindById(id))) {
            cutters.push_back(o);
            // A polygon that served as cutter is no line: it stays and takes the new vertices.
            if (!deleteLines || o->Kind == okPolygon) kept.push_back(o);
        }
    if (!kept.empty())
        for (int32_t layer : layers) InsertNewPointsOnLayers(doc, minId, layer, {}, &kept, tolerance);
    if (deleteLines)
        for (TMapObject* o : cutters) {
            if (static_cast<TPolyEnt*>(o)->Kind == okPolygon) continue;
            // The ids are read while the object still exists, because its points are checked after
            // it is gone.
            const TIdArray pointIds = doc.ObjectPointIds(o);
            doc.RemoveObject(o);
            ++counts.LinesDeleted;
            if (!deletePoints) continue;
            for (int32_t pid : pointIds)
                if (TMapPoint* pt = doc.FindPointById(pid); pt && !doc.IsPointUsed(pid)) {
                    doc.RemoveObject(pt);
                    ++counts.PointsDeleted;
                }
        }
    doc.SetModified(true);
    return counts.NewParcels;
}
