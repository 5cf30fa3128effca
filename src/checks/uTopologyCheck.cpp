/*
 * Finds rule violations in how map objects lie relative to each other, with one method for each
 * check kind. RunTopologyCheck builds a TTopoRun for a single rule, whose constructor sorts the
 * document's objects into subjects to be judged and candidates to judge them against. Run then
 * hands over to the method of the kind, which as a rule asks a TGridIndex for rough hits, confirms
 * them with exact distances or Clipper boolean operations, and appends findings to the issue list.
 * Rings, boxes and engine paths are cached by object Id, so the document's geometry must not
 * change during a run. The index and the hit buffer are shared by the methods, so a TTopoRun
 * serves one Run only.
 */
#include "checks/uTopologyCheck.h"
#include "model/uErrors.h"

#include "checks/uCheckEngine.h"
#include "checks/uGeomChecks.h"
#include "checks/uVertexLayers.h"
#include "model/uMapDoc.h"
#include "model/uModel.h"
#include "model/uText.h"
#include "platform/uAppSettings.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <numbers>
#include <string>
#include <unordered_map>

// ---- grid index

namespace {

// Floor rather than truncation: a cast alone would fold the cells on both sides of zero into one,
// so -0.5 cell must become -1 and not 0.
int64_t CellOf(double v) {
    return static_cast<int64_t>(std::floor(v / TGridIndex::CellSize));
}

// Packs the column into the upper and the row into the lower 32 bits. The row goes through
// uint32_t so that a negative one does not spread its sign into the column: ix 1, iy -1 gives
// 0x00000001FFFFFFFF. Cells that differ only above 32 bits would share a key, which merely adds
// hits for callers that test them again.
int64_t CellKey(int64_t ix, int64_t iy) {
    return static_cast<int64_t>((static_cast<uint64_t>(ix) << 32) ^ static_cast<uint32_t>(iy));
}

} // namespace

// Upper bound on the number of cells a box touches. The + 2 on each axis pays for partly covered
// cells at both ends: a box one cell wide and one cell high is estimated at 3 * 3 = 9. It is a
// double so that huge boxes cannot overflow an integer.
double GridCellEstimate(const TBBox& box) {
    constexpr double limit = 1e12;
    // Written as a negated "all below the limit" because a comparison with NaN is false, so NaN
    // coordinates end up here along with the huge ones. Both therefore stay out of the integer
    // casts in CellOf.
    if (!(std::fabs(box.MinX) < limit && std::fabs(box.MinY) < limit && std::fabs(box.MaxX) < limit &&
          std::fabs(box.MaxY) < limit))
        return std::numeric_limits<double>::infinity();
    return ((box.MaxY - box.MinY) / TGridIndex::CellSize + 2) *
           ((box.MaxX - box.MinX) / TGridIndex::CellSize + 2);
}

TBBox PointBox(TPt p, double margin) {
    return {p.X - margin, p.Y - margin, p.X + margin, p.Y + margin};
}

TBBox SegmentBox(TPt a, TPt b, double margin) {
    return {std::min(a.X, b.X) - margin, std::min(a.Y, b.Y) - margin, std::max(a.X, b.X) + margin,
            std::max(a.Y, b.Y) + margin};
}

// Item numbers are chosen by the caller, normally positions in its own vector, and come back
// unchanged from Query. A negative number is ignored.
void TGridIndex::Insert(int32_t item, const TBBox& box) {
    if (item < 0) return;
    // Query reads Marks by item number without a bounds check, so the array must cover the item
    // before it is stored. Growth is by doubling: item 0 makes 16 entries, item 16 makes 34.
    if (Marks.size() <= static_cast<size_t>(item))
        Marks.resize(std::max<size_t>(16, 2 * (static_cast<size_t>(item) + 1)), 0);
    AllItems.push_back(item);
    // An inverted (empty) box has a negative span, so its estimate is infinite only through the
    // limit test; a NaN estimate must land here too.
    const double est = GridCellEstimate(box);
    if (!(est <= MaxCellsPerItem) || box.MaxX < box.MinX || box.MaxY < box.MinY) {
        // An item spread over too many cells, or with no proper box, is kept outside the grid and
        // returned by every query that does not already return all items. It costs extra exact
        // tests but is not lost.
        BigItems.push_back(item);
        return;
    }
    for (int64_t ix = CellOf(box.MinX); ix <= CellOf(box.MaxX); ++ix)
        for (int64_t iy = CellOf(box.MinY); iy <= CellOf(box.MaxY); ++iy)
            Cells[CellKey(ix, iy)].push_back(item);
}

// Gives a superset of the items whose boxes meet the given one, each inserted item once, in no
// geometric order. Items sharing just a cell with the box come along too, so callers must test the
// hits themselves.
void TGridIndex::Query(const TBBox& box, std::vector<int32_t>& result) {
    result.clear();
    const double est = GridCellEstimate(box);
    // Visiting far more cells than exist would be slower than testing everything, so such a box
    // gets the full list. An infinite estimate takes this way as well.
    if (est > static_cast<double>(Cells.size()) + 1024) {
        result = AllItems;
        return;
    }
    if (!(est == est) || box.MaxX < box.MinX || box.MaxY < box.MinY) {
        // Not a box of any cell: only the items every query returns.
        result = BigItems;
        return;
    }
    // A fresh stamp makes all earlier marks stale at once, so nothing has to be cleared between
    // queries. An item lying in several visited cells is added at the first and skipped at the
    // others.
    ++Stamp;
    for (int32_t item : BigItems) {
        Marks[static_cast<size_t>(item)] = Stamp;
        result.push_back(item);
    }
    for (int64_t ix = CellOf(box.MinX); ix <= CellOf(box.MaxX); ++ix)
        for (int64_t iy = CellOf(box.MinY); iy <= CellOf(box.MaxY); ++iy) {
            // Uses find and not operator[], which would create an empty cell for each miss and so
            // also raise the Cells.size() that the estimate above is compared with.
            const auto it = Cells.find(CellKey(ix, iy));
            if (it == Cells.end()) continue;
            for (int32_t item : it->second) {
                int32_t& mark = Marks[static_cast<size_t>(item)];
                if (mark == Stamp) continue;
                mark = Stamp;
                result.push_back(item);
            }
        }
}

// ---- polygon measures

namespace {

// Engine coordinates are metres times ClipScale, so engine areas are square metres times its
// square.
constexpr double AreaScale = ClipScale * ClipScale;

// Expects paths whose outlines and holes are wound in opposite directions, as PolyToPaths64 makes
// them; under the non-zero rule a hole wound like its outline would be filled.
Paths64 Clip(TClipType type, const Paths64& a, const Paths64& b) {
    Paths64 r;
    ClipperBooleanOp(r, type, frNonZero, a, b);
    return r;
}

} // namespace

Path64 RingToPath64(const TPtArray& ring) {
    return CoordsToPath64(ring);
}

TPtArray Path64ToRing(const Path64& path) {
    return Path64ToCoords(path, true);
}

// Turns the polygon's rings into normalised engine paths. Under the even-odd rule an inner ring
// cuts a hole whichever way it was drawn, and the result has the consistent winding that the later
// non-zero operations need. A null object gives empty paths, hence zero area.
Paths64 PolyToPaths64(const TMapDoc& doc, const TPolyEnt* poly) {
    Paths64 paths;
    if (!poly) return paths;
    for (int32_t r = 0; r < static_cast<int32_t>(poly->Rings.size()); ++r) {
        const TPtArray ring = doc.RingCoords(poly, r);
        // A ring of fewer than three points (its others missing) encloses nothing.
        if (ring.size() >= 3) paths.push_back(RingToPath64(ring));
    }
    return paths.empty() ? paths : UnionEvenOdd(paths);
}

// Area is signed, so holes subtract themselves from their outlines; the absolute value is taken of
// the sum and not path by path.
double PathsArea(const Paths64& paths) {
    return std::fabs(Area(paths)) / AreaScale;
}

// Shrinks the region by r metres from every side and sees whether anything is left. A strip 10 m
// by 0.04 m vanishes at r = 0.02, while at r = 0.01 a core 0.02 m wide remains.
bool ErodesAway(const Paths64& paths, double r) {
    return PathsArea(InflatePaths(paths, -r * ClipScale, jtMiter, etPolygon, 2.0, 0.0)) <= 0;
}

// Judges by the widest place and not by area: with width 0.05 the region is shrunk by 0.025, so a
// sliver 0.04 m wide fails however long it is. A width of zero or less accepts any region with
// area.
bool IsWiderThan(const Paths64& paths, double width) {
    const double a = PathsArea(paths);
    if (a <= 0) return false;
    if (width <= 0) return true;
    return !ErodesAway(paths, width / 2);
}

// Bisects for the largest shrink distance the region survives, which is half its width at the
// widest place. No inscribed circle can be larger than the circle of equal area, so that radius
// plus one engine unit is the upper bound. For a 2 m by 2 m square it starts from about 1.128,
// closes in on 1 and returns about 2.
double EstimateWidth(const Paths64& paths) {
    constexpr double unit = 1 / ClipScale;
    double lo = 0, hi = unit + std::sqrt(PathsArea(paths) / std::numbers::pi);
    // Without area the upper bound is just the one unit, and there is nothing to bisect.
    if (unit >= hi) return 0;
    for (int i = 0; i < 40 && hi - lo >= 0.5 * unit; ++i) {
        const double mid = (lo + hi) / 2;
        if (ErodesAway(paths, mid))
            hi = mid;
        else
            lo = mid;
    }
    // The sum is twice the midpoint of the final interval, turning the half width into a full
    // width.
    return lo + hi;
}

// Orientation is ignored, yet a hole cannot win, since the outline around it is larger. No paths
// at all give the point 0, 0, so callers use the result only once they know there is a region.
TPt LargestPieceLabelPoint(const Paths64& paths) {
    const Path64* best = nullptr;
    double bestArea = -1;
    for (const Path64& p : paths) {
        const double a = std::fabs(Area(p));
        if (a > bestArea) {
            bestArea = a;
            best = &p;
        }
    }
    return best ? PolygonLabelPoint(Path64ToRing(*best)) : TPt{0, 0};
}

// ---- the kinds

namespace {

// Metres. The attached kind compares its tolerance with overlap areas, so its distance and shared
// length tests need this separate limit.
constexpr double AttachDist = 0.01;

// One use of a point as a vertex: a point shared by two polygons gives two records with different
// owners.
struct TVertexRec {
    TPt P;
    int32_t PointId = 0;
    const TMapObject* Owner = nullptr;
};

struct TSegRec {
    TPt A, B;
    const TMapObject* Owner = nullptr;
};

// Working state of one object in the attached kind. State holds what is known about its own
// contact with the candidates, Largest and Partner the biggest overlap seen so far in square
// metres. Component numbers the search that last reached the record, and Done means that a search
// through its whole neighbourhood ended without finding an attached object.
struct TAttRec {
    const TMapObject* Obj = nullptr;
    // Only the outer ring of a polygon, the first ring of a line, or a single anchor point for
    // other objects.
    TPtArray Coords;
    TBBox Box;
    bool Closed = false;
    int32_t State = 0; // 0 not evaluated, 1 not attached, 2 attached
    bool OverlapEvaluated = false;
    const TMapObject* Partner = nullptr;
    double Largest = 0;
    bool Done = false;
    int32_t Component = 0;
};

// Null also for an object without rings, so a non-null result guarantees that ring 0 exists,
// though it may hold no usable points.
const TPolyEnt* AsLineOrPoly(const TMapObject* o) {
    const auto* e = dynamic_cast<const TPolyEnt*>(o);
    return e && !e->Rings.empty() ? e : nullptr;
}

const TPolyEnt* AsClosedPoly(const TMapObject* o) {
    const TPolyEnt* e = AsLineOrPoly(o);
    return e && e->IsPolygon() ? e : nullptr;
}

std::string KindAndId(const TMapObject* o) {
    return fmt::format("{} #{}", ObjKindName(o->GetKind()), o->Id);
}

// Holds references to the document, the rule and the issue list, which must outlive it.
class TTopoRun {
public:
    // A blank second layer list means that the rule's own layers are compared with themselves.
    // Negation is honoured only for kinds whose table entry allows it, so kind must be a valid
    // index into that table.
    TTopoRun(TMapDoc& doc, const TCheckRule& rule, TCheckKind kind, double tol, TCheckIssueList& issues,
             bool selectedOnly)
        : Doc(doc), Rule(rule), Kind(kind), Tol(tol), Issues(issues), SelectedOnly(selectedOnly),
          Layers2(Trim(rule.layers2).empty() ? rule.layers : rule.layers2),
          Negate(rule.negate && CheckKindInfos[size_t(kind)].Negatable), InRule(rule.layers), InL2(Layers2) {
        // The selection limits the subjects but not the candidates: a selected object is still
        // compared with unselected neighbours.
        for (const auto& o : Doc.Objects) {
            if (IsSubject(o.get())) Subjects.push_back(o.get());
            if (InL2.Accepts(o->Layer)) Candidates.push_back(o.get());
        }
    }

    void Run();

private:
    TMapDoc& Doc;
    const TCheckRule& Rule;
    TCheckKind Kind;
    double Tol;
    TCheckIssueList& Issues;
    bool SelectedOnly;
    // Must stay declared before InL2, which is built from it; members are initialised in
    // declaration order whatever the constructor's list says.
    std::string Layers2;
    bool Negate;
    TLayerListFilter InRule, InL2;
    std::vector<TMapObject*> Subjects, Candidates;
    // The caches hand out references, and calls such as Clip(type, Paths(a), Paths(b)) hold one
    // while the other may still be inserted. That works because unordered_map keeps its elements
    // in place when it grows; a container that moves them would leave the first reference
    // dangling.
    std::unordered_map<int32_t, Paths64> PathCache;
    std::unordered_map<int32_t, TPtRings> RingCache;
    std::unordered_map<int32_t, TBBox> BoxCache;
    // What an item number means depends on the method that filled the index: a position in
    // Candidates, in the list of points, in the vertex records or in the segment records.
    TGridIndex Index;
    // Scratch buffer that each query on Index overwrites, so a loop over it must not call anything
    // that queries again, PolygonsNear and Evaluate included.
    std::vector<int32_t> Hits;

    bool InScope(const TMapObject* o) const { return !SelectedOnly || o->Selected; }
    bool IsSubject(const TMapObject* o) { return InRule.Accepts(o->Layer) && InScope(o); }

    void AddTopoIssue(const TMapObject* o, const std::string& text) {
        AddCheckIssue(Issues, Doc, Rule, o, text);
    }
    // For kinds judged by a yes or no relation. A plain rule reports a hit with hitText, a negated
    // one reports a miss with missText; the other two combinations add nothing.
    void ReportRelation(const TMapObject* o, bool hit, const std::string& hitText,
                        const std::string& missText) {
        if (hit != Negate) AddTopoIssue(o, hit ? hitText : missText);
    }
    // Taken before a finding is added, so that SetIssueLocation can be told where the new entries
    // begin; if none was added, the start equals the end.
    int32_t IssueCount() const { return static_cast<int32_t>(Issues.size()); }
    // The engine refused the object's coordinates: the finding says so and the run goes on.
    void Guarded(const TMapObject* o, const std::function<void()>& work) {
        try {
            work();
        } catch (const EClipError& e) {
            // Ends the work on this object or pair only; findings it added earlier stay in the
            // list. Any other exception passes through.
            AddTopoIssue(o, std::string("a geometria nem vizsgálható: ") + ExceptionText(e));
        }
    }

    // If the conversion throws, nothing is cached, so a polygon the engine refuses throws again at
    // its next use.
    const Paths64& Paths(const TMapObject* o) {
        auto it = PathCache.find(o->Id);
        if (it == PathCache.end())
            it = PathCache.emplace(o->Id, PolyToPaths64(Doc, dynamic_cast<const TPolyEnt*>(o))).first;
        return it->second;
    }
    const TPtRings& Rings(const TMapObject* o) {
        auto it = RingCache.find(o->Id);
        if (it == RingCache.end()) {
            TPtRings rings;
            if (const TPolyEnt* e = AsLineOrPoly(o))
                for (int32_t r = 0; r < static_cast<int32_t>(e->Rings.size()); ++r)
                    rings.push_back(Doc.RingCoords(e, r));
            it = RingCache.emplace(o->Id, std::move(rings)).first;
        }
        return it->second;
    }
    // An object that is neither a point nor has rings keeps the default box. It is still indexed
    // with the rest, which is why users of the hits check the type first.
    TBBox Box(const TMapObject* o) {
        auto it = BoxCache.find(o->Id);
        if (it != BoxCache.end()) return it->second;
        TBBox b;
        if (const auto* p = dynamic_cast<const TMapPoint*>(o))
            BoxExtendPt(b, {p->X, p->Y});
        else if (AsLineOrPoly(o))
            for (const TPtArray& ring : Rings(o)) BoxExtendBox(b, BoxOfPoints(ring));
        BoxCache.emplace(o->Id, b);
        return b;
    }
    // Unchecked cast: the caller must already know that the object is a TMapPoint.
    static TPt PosOf(const TMapObject* o) {
        const auto* p = static_cast<const TMapPoint*>(o);
        return {p->X, p->Y};
    }
    // Outer ring by the crossing-number test and no other ring.
    bool Contains(const TMapObject* poly, TPt p) {
        const TPtRings& rings = Rings(poly);
        if (rings.empty() || !PointInPolygon(p, rings[0])) return false;
        for (size_t r = 1; r < rings.size(); ++r)
            if (PointInPolygon(p, rings[r])) return false;
        return true;
    }
    // Distance to the boundary, holes included, and not to the area: a point deep inside is far
    // away. Without rings it is infinite, so comparisons with a tolerance fail.
    double DistToRings(const TMapObject* poly, TPt p) {
        double d = std::numeric_limits<double>::infinity();
        for (const TPtArray& ring : Rings(poly))
            if (!ring.empty()) d = std::min(d, DistPtPolyline(p, ring, true));
        return d;
    }

    // The candidate closed polygons other than q whose boxes meet q's, in query order.
    std::vector<const TMapObject*> PolygonsNear(const TMapObject* q) {
        // Grid hits are coarse, hence the second test on the real boxes. The result is a vector of
        // its own, so callers can loop over it while Hits is reused.
        const TBBox qb = Box(q);
        Index.Query(qb, Hits);
        std::vector<const TMapObject*> r;
        for (int32_t h : Hits) {
            const TMapObject* c = Candidates[size_t(h)];
            if (c != q && AsClosedPoly(c) && BoxesIntersect(qb, Box(c))) r.push_back(c);
        }
        return r;
    }
    void IndexCandidateBoxes() {
        // Objects of other kinds are inserted too, so that an item number can be used directly as
        // a position in Candidates.
        for (size_t i = 0; i < Candidates.size(); ++i) Index.Insert(int32_t(i), Box(Candidates[i]));
    }
    // The returned list must be kept next to the index, as the hits are positions in it and not in
    // Candidates.
    std::vector<TMapObject*> IndexCandidatePoints() {
        std::vector<TMapObject*> pts;
        for (TMapObject* o : Candidates)
            if (dynamic_cast<TMapPoint*>(o)) {
                Index.Insert(int32_t(pts.size()), PointBox(PosOf(o), 0));
                pts.push_back(o);
            }
        return pts;
    }
    // Dropping vertices closer than the tolerance first keeps tiny segments, which have no
    // reliable direction, out of the crossing test. A closed ring wraps round: a triangle gives 3
    // segments, the last from vertex 2 to vertex 0, while an open line of 3 points gives 2.
    std::vector<TSegRec> Segments(const TMapObject* o) {
        std::vector<TSegRec> segs;
        const TPolyEnt* e = AsLineOrPoly(o);
        if (!e) return segs;
        for (const TPtArray& ring : Rings(o)) {
            const TPtArray pts = DropCloseVertices(ring, e->IsPolygon(), Tol);
            const size_t n = pts.size();
            if (n < 2) continue;
            const size_t count = e->IsPolygon() ? n : n - 1;
            for (size_t i = 0; i < count; ++i) segs.push_back({pts[i], pts[(i + 1) % n], o});
        }
        return segs;
    }

    void VertexNoPoint();
    void Overlap();
    void Gap();
    void GapHoles(const PolyPath64& outer, const std::vector<const TPolyEnt*>& group, int32_t layer,
                  const std::vector<std::pair<Path64, Rect64>>& ownHoles);
    void Matches();
    void Uncovered();
    void ContainsPoint();
    void InPolygon();
    void IsVertex();
    void Crosses();
    void Attached();
    void NearPoint();

    // The attached kind's records and their polygon index.
    std::vector<TAttRec> Att;
    TGridIndex AttIndex;
    std::vector<int32_t> AttHits;
    bool Touches(const TAttRec& r, const TMapObject* p);
    void Evaluate(TAttRec& r, bool first);
};

void TTopoRun::Run() {
    switch (Kind) {
    case ckVertexNoPoint:
        VertexNoPoint();
        break;
    case ckOverlap:
        Overlap();
        break;
    case ckGap:
        Gap();
        break;
    case ckMatches:
        Matches();
        break;
    case ckUncovered:
        Uncovered();
        break;
    case ckContainsPoint:
        ContainsPoint();
        break;
    case ckInPolygon:
        InPolygon();
        break;
    case ckIsVertex:
        IsVertex();
        break;
    case ckCrosses:
        Crosses();
        break;
    case ckAttached:
        Attached();
        break;
    case ckNearPoint:
        NearPoint();
        break;
    default:
        break;
    }
}

// A vertex is covered when its own point lies on a wanted layer or another point there is nearer
// than the tolerance. Ids without a point are skipped and not counted as uncovered.
void TTopoRun::VertexNoPoint() {
    const std::vector<TMapObject*> pts = IndexCandidatePoints();
    for (TMapObject* o : Subjects) {
        const TPolyEnt* e = AsLineOrPoly(o);
        if (!e) continue;
        int32_t count = 0;
        TPt first;
        for (const TIdArray& ring : e->Rings)
            for (int32_t id : ring) {
                const TMapPoint* p = Doc.FindPointById(id);
                if (!p) continue;
                const TPt v{p->X, p->Y};
                bool covered = InL2.Accepts(p->Layer);
                if (!covered) {
                    Index.Query(PointBox(v, Tol), Hits);
                    for (int32_t h : Hits)
                        if (PtDist(PosOf(pts[size_t(h)]), v) < Tol) {
                            covered = true;
                            break;
                        }
                }
                if (!covered && count++ == 0) first = v;
            }
        const int32_t from = IssueCount();
        ReportRelation(o, count > 0,
                       fmt::format("{} töréspontján nincs pont a(z) {} rétege(ke)n (első: {})", count,
                                   Layers2, FormatYX(first)),
                       fmt::format("minden töréspontján van pont a(z) {} rétege(ke)n", Layers2));
        if (count > 0) SetIssueLocation(Issues, from, first);
        // Issues.back() is this object's finding only because the count has just grown; without
        // that test the flag could land on an earlier object's entry.
        if (IssueCount() > from && count > 0 && !Negate && CountForeignVertexPoints(Doc, o) > 0)
            Issues.back()->CanAdopt = true;
    }
}

// Compares closed polygons within one layer; the second layer list plays no part. Unselected
// polygons stay in the groups so that a selected one is checked against them, and pairs with
// neither side in scope are skipped.
void TTopoRun::Overlap() {
    std::map<int32_t, std::vector<const TPolyEnt*>> groups;
    for (const auto& o : Doc.Objects)
        if (const TPolyEnt* e = AsClosedPoly(o.get()); e && InRule.Accepts(e->Layer))
            groups[e->Layer].push_back(e);
    for (const auto& entry : groups) {
        const std::vector<const TPolyEnt*>& group = entry.second;
        TGridIndex index;
        std::vector<TBBox> boxes;
        std::vector<bool> flagged(group.size(), false);
        for (size_t i = 0; i < group.size(); ++i) {
            boxes.push_back(Box(group[i]));
            index.Insert(int32_t(i), boxes.back());
        }
        for (size_t w = 0; w < group.size(); ++w) {
            index.Query(boxes[w], Hits);
            for (int32_t hj : Hits) {
                const size_t j = size_t(hj);
                // Looking only at later positions visits each pair once and leaves out the polygon
                // itself.
                if (j <= w || !BoxesIntersect(boxes[w], boxes[j])) continue;
                if (!InScope(group[w]) && !InScope(group[j])) continue;
                // The finding goes to the later polygon of the pair, or to the earlier one if only
                // that is in scope; the other is named in the text.
                const TPolyEnt* target = InScope(group[j]) ? group[j] : group[w];
                const TPolyEnt* named = target == group[j] ? group[w] : group[j];
                Guarded(target, [&] {
                    const Paths64 inter = Clip(ctIntersection, Paths(group[w]), Paths(group[j]));
                    if (!IsWiderThan(inter, Tol)) return;
                    // Set before the negated rule returns, since that rule is decided from these
                    // flags once all pairs have been seen.
                    flagged[w] = flagged[j] = true;
                    if (Negate) return;
                    const TPt p = LargestPieceLabelPoint(inter);
                    const int32_t from = IssueCount();
                    AddTopoIssue(target, fmt::format("átfedés: {}, {} m², szélessége {} m ({})",
                                                     KindAndId(named), FormatAreaValue(PathsArea(inter)),
                                                     FormatDecimal(EstimateWidth(inter)), FormatYX(p)));
                    SetIssueLocation(Issues, from, p);
                });
            }
        }
        if (Negate)
            for (size_t i = 0; i < group.size(); ++i)
                if (InScope(group[i]) && !flagged[i])
                    AddTopoIssue(group[i], "nem fed át más poligont a rétegén");
    }
}

// Unites all closed polygons of a layer and treats the holes of the union as possible gaps.
// Unselected polygons must take part, or their places would look like gaps.
void TTopoRun::Gap() {
    std::map<int32_t, std::vector<const TPolyEnt*>> groups;
    for (const auto& o : Doc.Objects)
        if (const TPolyEnt* e = AsClosedPoly(o.get()); e && InRule.Accepts(e->Layer))
            groups[e->Layer].push_back(e);
    for (const auto& entry : groups) {
        const int32_t layer = entry.first;
        const std::vector<const TPolyEnt*>& group = entry.second;
        // The guard covers the whole layer, as the union has no single owner: one refused polygon
        // ends the search in that layer, and the finding has no object.
        Guarded(nullptr, [&] {
            // Inner rings the polygons themselves have, with their bounds for a quick rejection.
            // GapHoles uses them to tell a polygon's own hole from space left between neighbours.
            std::vector<std::pair<Path64, Rect64>> ownHoles;
            Paths64 all;
            for (const TPolyEnt* e : group) {
                const TPtRings& rings = Rings(e);
                for (size_t r = 1; r < rings.size(); ++r)
                    if (rings[r].size() >= 3) {
                        Path64 h = RingToPath64(rings[r]);
                        const Rect64 box = GetBounds({h});
                        ownHoles.emplace_back(std::move(h), box);
                    }
                const Paths64& p = Paths(e);
                // Paths of separate polygons can simply be joined, because all are wound alike:
                // where a neighbour fills a hole, its winding makes the place filled in the union.
                all.insert(all.end(), p.begin(), p.end());
            }
            PolyTree64 tree;
            Paths64 open;
            ClipperTreeOp(ctUnion, frNonZero, all, false, {}, tree, open);
            for (size_t i = 0; i < tree.Count(); ++i) GapHoles(tree.Child(i), group, layer, ownHoles);
        });
    }
}

// Walks the union's tree, where levels alternate between outlines and holes: the children of an
// outline are holes, and their children are islands standing in them.
void TTopoRun::GapHoles(const PolyPath64& outer, const std::vector<const TPolyEnt*>& group, int32_t layer,
                        const std::vector<std::pair<Path64, Rect64>>& ownHoles) {
    for (size_t hi = 0; hi < outer.Count(); ++hi) {
        const PolyPath64& hole = outer.Child(hi);
        // The region outward-wound: the hole as its outline, the islands in it as its holes.
        Paths64 region{hole.Polygon()};
        // Outline and islands get opposite windings so that the area nets out and the shrinking in
        // IsWiderThan moves both kinds of edge into the gap.
        if (Area(region[0]) < 0) std::reverse(region[0].begin(), region[0].end());
        for (size_t k = 0; k < hole.Count(); ++k) {
            Path64 island = hole.Child(k).Polygon();
            if (Area(island) > 0) std::reverse(island.begin(), island.end());
            region.push_back(std::move(island));
        }
        const Rect64 hbox = GetBounds({hole.Polygon()});
        bool report = IsWiderThan(region, Tol);
        if (report)
            for (const auto& [own, obox] : ownHoles)
                if (BoxesOverlap64(hbox, obox) && !IsWiderThan(Clip(ctXor, {own}, {hole.Polygon()}), Tol)) {
                    report = false;
                    break;
                }
        if (report) {
            const TPtArray ring = Path64ToRing(hole.Polygon());
            const TBBox box = BoxOfPoints(ring);
            const TPt p = PolygonLabelPoint(ring);
            const TPolyEnt* best = nullptr;
            double bestDist = std::numeric_limits<double>::infinity();
            for (const TPolyEnt* e : group) {
                if (!BoxesIntersect(Box(e), box)) continue;
                // With a selection, a polygon qualifies only if it really borders the gap, that
                // is, some corner of the gap lies within 1 mm of its rings; meeting boxes are not
                // enough.
                if (SelectedOnly) {
                    if (!e->Selected) continue;
                    bool near = false;
                    for (TPt v : ring)
                        if (DistToRings(e, v) <= 0.001) {
                            near = true;
                            break;
                        }
                    if (!near) continue;
                }
                const double d = DistToRings(e, p);
                // The gap belongs to the polygon whose boundary is nearest to its label point. The
                // second condition accepts the first one even when its distance is infinite.
                if (d < bestDist || !best) {
                    bestDist = d;
                    best = e;
                }
            }
            // In a full run a gap is reported even without an owner; in a selected run it is
            // dropped, as no selected polygon borders it.
            if (best || !SelectedOnly) {
                const int32_t from = IssueCount();
                AddTopoIssue(
                    best, fmt::format("hézag a(z) {}. réteg poligonjai között: {} m², szélessége {} m ({})",
                                      layer, FormatAreaValue(PathsArea(region)),
                                      FormatDecimal(EstimateWidth(region)), FormatYX(p)));
                SetIssueLocation(Issues, from, p);
            }
        }
        // Islands are outlines again and may have holes of their own, so the walk continues even
        // where this hole was not reported.
        for (size_t k = 0; k < hole.Count(); ++k) GapHoles(hole.Child(k), group, layer, ownHoles);
    }
}

// Polygons match when the area covered by exactly one of them is within the tolerance, here square
// metres. Two 100 m squares shifted by 0.01 m differ by 1 m² on each side, 2 m² together, so a
// tolerance of 0.5 keeps them apart. Vertex order and start do not matter.
void TTopoRun::Matches() {
    IndexCandidateBoxes();
    for (TMapObject* q : Subjects) {
        if (!AsClosedPoly(q)) continue;
        Guarded(q, [&] {
            const TMapObject* match = nullptr;
            for (const TMapObject* c : PolygonsNear(q)) {
                if (PathsArea(Clip(ctXor, Paths(q), Paths(c))) <= Tol) {
                    match = c;
                    break;
                }
            }
            ReportRelation(q, match != nullptr, match ? "egyezik ezzel: " + KindAndId(match) : std::string(),
                           fmt::format("nincs vele egyező poligon a(z) {} rétege(ke)n", Layers2));
        });
    }
}

void TTopoRun::Uncovered() {
    IndexCandidateBoxes();
    for (TMapObject* q : Subjects) {
        if (!AsClosedPoly(q)) continue;
        Guarded(q, [&] {
            Paths64 cover;
            bool any = false;
            for (const TMapObject* c : PolygonsNear(q)) {
                // Neighbours that merely touch, or overlap by no more than the tolerance in square
                // metres, do not count as cover.
                if (PathsArea(Clip(ctIntersection, Paths(q), Paths(c))) <= Tol) continue;
                any = true;
                cover.insert(cover.end(), Paths(c).begin(), Paths(c).end());
            }
            // A polygon with no real overlap is passed over without a finding, negated rule or
            // not; this kind judges only polygons that are at least partly covered.
            if (!any) return;
            Paths64 united;
            ClipperBooleanOp(united, ctUnion, frNonZero, cover, {});
            const Paths64 rest = Clip(ctDifference, Paths(q), united);
            const double c = PathsArea(rest);
            const TPt p = LargestPieceLabelPoint(rest);
            const int32_t from = IssueCount();
            ReportRelation(q, c > Tol,
                           fmt::format("{} m²-e nincs lefedve a(z) {} rétege(ke)n ({})", FormatAreaValue(c),
                                       Layers2, FormatYX(p)),
                           fmt::format("a(z) {} rétege(ke)n lévő poligonok teljesen lefedik", Layers2));
            if (c > Tol) SetIssueLocation(Issues, from, p);
        });
    }
}

// One point inside is enough, so the first hit ends the search. The tolerance plays no part: a
// point just outside does not count.
void TTopoRun::ContainsPoint() {
    const std::vector<TMapObject*> pts = IndexCandidatePoints();
    for (TMapObject* q : Subjects) {
        if (!AsClosedPoly(q)) continue;
        Index.Query(Box(q), Hits);
        const TMapObject* found = nullptr;
        for (int32_t h : Hits)
            if (Contains(q, PosOf(pts[size_t(h)]))) {
                found = pts[size_t(h)];
                break;
            }
        ReportRelation(q, found != nullptr, found ? "pontot tartalmaz: " + KindAndId(found) : std::string(),
                       fmt::format("nem tartalmaz pontot a(z) {} rétege(ke)n", Layers2));
    }
}

void TTopoRun::InPolygon() {
    IndexCandidateBoxes();
    for (TMapObject* o : Subjects) {
        if (!dynamic_cast<TMapPoint*>(o)) continue;
        const TPt p = PosOf(o);
        Index.Query(PointBox(p, Tol), Hits);
        const TMapObject* found = nullptr;
        for (int32_t h : Hits) {
            const TMapObject* c = Candidates[size_t(h)];
            // A point nearer to a boundary than the tolerance counts as inside even if it lies
            // just outside, or just within a hole. The query box is grown by the same amount so
            // that such polygons turn up at all.
            if (AsClosedPoly(c) && (Contains(c, p) || DistToRings(c, p) < Tol)) {
                found = c;
                break;
            }
        }
        ReportRelation(o, found != nullptr, found ? "beleesik ebbe: " + KindAndId(found) : std::string(),
                       fmt::format("nem esik poligonba a(z) {} rétege(ke)n", Layers2));
    }
}

void TTopoRun::IsVertex() {
    std::vector<TVertexRec> verts;
    for (TMapObject* c : Candidates) {
        const TPolyEnt* e = AsLineOrPoly(c);
        if (!e) continue;
        for (const TIdArray& ring : e->Rings)
            for (int32_t id : ring)
                if (const TMapPoint* p = Doc.FindPointById(id)) {
                    Index.Insert(int32_t(verts.size()), PointBox({p->X, p->Y}, 0));
                    verts.push_back({{p->X, p->Y}, id, c});
                }
    }
    for (TMapObject* o : Subjects) {
        if (!dynamic_cast<TMapPoint*>(o)) continue;
        const TPt p = PosOf(o);
        Index.Query(PointBox(p, Tol), Hits);
        const TMapObject* owner = nullptr;
        for (int32_t h : Hits) {
            const TVertexRec& v = verts[size_t(h)];
            // The Id test makes a point that is itself a vertex count whatever the tolerance; with
            // a tolerance of 0 the strict distance test could not succeed.
            if (v.PointId == o->Id || PtDist(v.P, p) < Tol) {
                owner = v.Owner;
                break;
            }
        }
        ReportRelation(o, owner != nullptr, owner ? "töréspontja ennek: " + KindAndId(owner) : std::string(),
                       fmt::format("nem töréspontja vonalláncnak / poligonnak a(z) {} rétege(ke)n", Layers2));
    }
}

void TTopoRun::Crosses() {
    std::vector<TSegRec> segs;
    for (TMapObject* c : Candidates)
        for (const TSegRec& s : Segments(c)) {
            Index.Insert(int32_t(segs.size()), SegmentBox(s.A, s.B, 0));
            segs.push_back(s);
        }
    for (TMapObject* o : Subjects) {
        if (!AsLineOrPoly(o)) continue;
        bool crossed = false;
        int32_t count = 0;
        TPt first;
        const TMapObject* other = nullptr;
        for (const TSegRec& s : Segments(o)) {
            Index.Query(SegmentBox(s.A, s.B, Tol), Hits);
            for (int32_t h : Hits) {
                const TSegRec& t = segs[size_t(h)];
                if (t.Owner == o) continue;
                TPt at;
                // Touching ends and overlapping runs are not crossings, so lines meeting at a
                // common vertex stay unreported.
                if (SegmentContact(s.A, s.B, t.A, t.B, Tol, at) != scCross) continue;
                // Set before the Id test below, because the negated rule must also see crossings
                // that the count leaves out.
                crossed = true;
                if (t.Owner->Id > o->Id && IsSubject(t.Owner)) continue;
                if (count++ == 0) {
                    first = at;
                    other = t.Owner;
                }
            }
        }
        if (Negate) {
            ReportRelation(o, crossed, {},
                           fmt::format("nem metszi a(z) {} rétege(ke)n lévő vonalakat", Layers2));
        } else if (count > 0) {
            const int32_t from = IssueCount();
            AddTopoIssue(
                o, fmt::format("metszi: {} ({} helyen, első: {})", KindAndId(other), count, FormatYX(first)));
            SetIssueLocation(Issues, from, first);
        }
    }
}

// Closed objects need a shared boundary longer than 0.01 m, so meeting at one corner is not
// enough. For the rest, one vertex within 0.01 m of a ring suffices; only vertices are tested, not
// the segments between them. A single anchor point also counts when it lies inside the polygon.
bool TTopoRun::Touches(const TAttRec& r, const TMapObject* p) {
    const TPtRings& rings = Rings(p);
    if (r.Closed) {
        for (const TPtArray& ring : rings)
            if (SharedLength(r.Coords, true, ring, true, AttachDist) > AttachDist) return true;
        return false;
    }
    for (TPt c : r.Coords)
        for (const TPtArray& ring : rings)
            if (!ring.empty() && DistPtPolyline(c, ring, true) <= AttachDist) return true;
    return r.Coords.size() == 1 && Contains(p, r.Coords[0]);
}

// Works in two depths. With first set it finds the largest overlap among all candidates, as the
// finding quotes it; otherwise it stops at the first proof of attachment, which is all the search
// through neighbours needs.
void TTopoRun::Evaluate(TAttRec& r, bool first) {
    // A closed record settled by the short form is evaluated once more when its own turn comes,
    // since its largest overlap is not yet known.
    if (r.State != 0 && !(first && r.Closed && !r.OverlapEvaluated)) return;
    Index.Query(BoxInflate(r.Box, AttachDist), Hits);
    std::vector<const TMapObject*> cands;
    for (int32_t h : Hits) {
        const TMapObject* c = Candidates[size_t(h)];
        if (c != r.Obj && AsClosedPoly(c)) cands.push_back(c);
    }
    bool attached = r.State == 2;
    // The touch result of an earlier evaluation stands, so only the overlap part is repeated.
    if (r.State == 0)
        for (const TMapObject* c : cands)
            if (Touches(r, c)) {
                attached = true;
                break;
            }
    if (r.Closed && (first || !attached)) {
        for (const TMapObject* c : cands) {
            if (!BoxesIntersect(r.Box, Box(c))) continue;
            double area = 0;
            try {
                area = PathsArea(Clip(ctIntersection, Paths(r.Obj), Paths(c)));
            } catch (const EClipError&) {
                // Coordinates the engine refuses overlap nothing; the attachment by touch still counts.
            }
            if (area > r.Largest) {
                r.Largest = area;
                r.Partner = c;
            }
            if (!first && r.Largest > Tol) break;
        }
    }
    if (first) r.OverlapEvaluated = true;
    r.State = (attached || (r.Closed && r.Largest > Tol)) ? 2 : 1;
}

// An object passes if it is attached to a candidate polygon itself or through a chain of touching
// polygons of the rule's layers. Records are made for unselected objects too, since a chain may
// run through them.
void TTopoRun::Attached() {
    IndexCandidateBoxes();
    for (const auto& o : Doc.Objects) {
        if (!InRule.Accepts(o->Layer)) continue;
        TAttRec rec;
        rec.Obj = o.get();
        if (const TPolyEnt* e = AsLineOrPoly(o.get())) {
            rec.Coords = Rings(e)[0];
            rec.Closed = e->IsPolygon();
        } else if (!dynamic_cast<const TPolyEnt*>(o.get())) {
            TPt a;
            if (Doc.ObjectAnchor(o.get(), a)) rec.Coords = {a};
        }
        if (rec.Coords.empty()) continue;
        rec.Box = BoxOfPoints(rec.Coords);
        // Only polygons are indexed, so only they can be links of a chain. The item number is
        // taken before the push_back below and so equals the record's position in Att.
        if (rec.Closed) AttIndex.Insert(int32_t(Att.size()), rec.Box);
        Att.push_back(std::move(rec));
    }
    int32_t component = 0;
    for (size_t i = 0; i < Att.size(); ++i) {
        // References into Att stay valid from here on, because the vector no longer grows.
        TAttRec& r = Att[i];
        if (!InScope(r.Obj)) continue;
        Evaluate(r, true);
        if (r.Closed && r.Largest > Tol) {
            AddTopoIssue(r.Obj, fmt::format("átfedi ezt: {} ({} m²)", KindAndId(r.Partner),
                                            FormatAreaValue(r.Largest)));
            continue;
        }
        if (r.State == 2) continue;
        bool found = false;
        if (!r.Done) {
            ++component;
            r.Component = component;
            // Breadth-first search over touching polygons. If A touches B and B borders a
            // candidate, the walk from A reaches B, finds it attached and leaves A unreported.
            std::vector<size_t> queue{i};
            for (size_t qi = 0; qi < queue.size() && !found; ++qi) {
                const size_t j = queue[qi];
                AttIndex.Query(BoxInflate(Att[j].Box, AttachDist), AttHits);
                const std::vector<int32_t> hits = AttHits;
                for (int32_t hk : hits) {
                    TAttRec& k = Att[size_t(hk)];
                    if (size_t(hk) == j || k.Component == component || k.Done || !Touches(Att[j], k.Obj))
                        continue;
                    // Marked before the evaluation, so a polygon reachable by several ways is
                    // queued once per search.
                    k.Component = component;
                    Evaluate(k, false);
                    if (k.State == 2) {
                        found = true;
                        break;
                    }
                    queue.push_back(size_t(hk));
                }
            }
            // The whole group was visited without success, so its members share the verdict, and
            // their own turn reports them without another walk.
            if (!found)
                for (size_t j : queue) Att[j].Done = true;
        }
        if (r.Done || !found)
            AddTopoIssue(r.Obj,
                         r.Closed
                             ? fmt::format("nincs közös határszakasza a(z) {} rétege(ke)n lévő poligonnal, "
                                           "és csatlakozó poligonon át sem kapcsolódik hozzá (hézag, nem "
                                           "csatlakozik)",
                                           Layers2)
                             : fmt::format("nincs a(z) {} rétege(ke)n lévő, ill. ahhoz csatlakozó poligon "
                                           "határán",
                                           Layers2));
    }
}

void TTopoRun::NearPoint() {
    const std::vector<TMapObject*> pts = IndexCandidatePoints();
    for (TMapObject* o : Subjects) {
        const auto* p = dynamic_cast<const TMapPoint*>(o);
        if (!p) continue;
        const TPt at{p->X, p->Y};
        Index.Query(PointBox(at, Tol), Hits);
        for (int32_t h : Hits) {
            const auto* r = static_cast<const TMapPoint*>(pts[size_t(h)]);
            if (r == p) continue;
            // When both points are subjects and candidates, the pair is met twice and only the
            // turn of the lower Id reports it: points 5 and 9 give one finding, on 5. The layer
            // test matters, since without it a pair could be skipped here that the other point's
            // turn cannot find.
            if (r->Id < p->Id && IsSubject(r) && InL2.Accepts(p->Layer)) continue;
            const double d = PtDist(at, {r->X, r->Y});
            if (d > Tol) continue;
            // With a tolerance above 1 mm, points within 1 mm of each other count as one place and
            // are skipped: at 0.05, a distance of 0.0005 is passed over and 0.03 reported. With a
            // smaller tolerance coincident points are reported, unless their trimmed numbers are
            // equal.
            if (Tol > 0.001 ? d <= 0.001 : Trim(p->No) == Trim(r->No)) continue;
            const int32_t from = IssueCount();
            AddTopoIssue(p, fmt::format("közeli pont: {}, távolság {} m", DescribeCheckObject(Doc, r),
                                        FormatDecimal(d)));
            SetIssueLocation(Issues, from, at);
        }
    }
}

} // namespace

void RunTopologyCheck(TMapDoc& doc, const TCheckRule& rule, TCheckKind kind, double tolerance,
                      TCheckIssueList& issues, bool onlySelected) {
    // A range test on the enum, so the topology kinds must stay contiguous between these two; any
    // other kind returns without a finding.
    if (kind < ckVertexNoPoint || kind > ckNearPoint) return;
    TTopoRun(doc, rule, kind, tolerance, issues, onlySelected).Run();
}
