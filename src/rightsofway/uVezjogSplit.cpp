/*
 * Cuts the safety-zone polygons of a map along its parcels, then orders, numbers and labels the
 * result. SplitSafetyZone checks the options and hands over to TZoneSplit, whose steps run in a
 * fixed order, each reading what earlier ones left in Zones, Affected and the placement state St.
 * The route chain gives every route line a running distance, from which come the order of the
 * parcels along the route and the order of the route's point numbers. The placement functions work
 * on TVjPlaceState alone, which must hold all pieces and stations and be indexed before positions
 * are sought. PreviewSplit runs the same overlay and only counts.
 */
#include "rightsofway/uVezjogSplit.h"

#include "model/uCadastre.h"
#include "model/uClipBridge.h"
#include "model/uMapDoc.h"
#include "model/uModel.h"
#include "model/uTemplate.h"
#include "model/uTemplateSymbology.h"
#include "model/uText.h"
#include "parcel/uOverlay.h"
#include "rightsofway/uVezjogReport.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

namespace {

// Separate parts of the route never share chainages.
constexpr double PartGap = 10000000.0;

// Fills line from a polyline, polygon or arc and returns false for other kinds and for fewer than
// two points. PointIds serve to find joining lines, Coords to measure; the lists may differ in
// length, as an arc is measured along its computed points. Only the first ring of a polygon
// counts.
bool CollectRouteLine(const TMapDoc& map, const TMapObject& obj, TVjRouteLine& line) {
    if (const auto* poly = dynamic_cast<const TPolyEnt*>(&obj)) {
        if (poly->Rings.empty() || poly->Rings[0].size() < 2) return false;
        line.PointIds = poly->Rings[0];
        line.Coords = map.RingCoords(poly, 0);
        // A closed ring gets its first coordinate again at the end, so that the closing side adds
        // to the length and can be the nearest side in ChainageAt. PointIds stay without the
        // repeat.
        if (poly->IsPolygon() && !line.Coords.empty()) line.Coords.push_back(line.Coords.front());
    } else if (const auto* arc = dynamic_cast<const TArcEnt*>(&obj)) {
        if (arc->Pts.size() < 2) return false;
        line.PointIds = arc->Pts;
        line.Coords = map.ArcPoints(arc, 0.001);
    } else {
        return false;
    }
    line.LineObjId = obj.Id;
    return line.Coords.size() >= 2;
}

// Sums the straight segments; a list of one point or none gives 0.
double CoordsLength(const TPtArray& c) {
    double sum = 0;
    for (size_t i = 1; i < c.size(); ++i) sum += std::hypot(c[i].X - c[i - 1].X, c[i].Y - c[i - 1].Y);
    return sum;
}

// Both lists turn together, so that chainage keeps running in the direction in which the points
// are listed.
void Reverse(TVjRouteLine& line) {
    std::reverse(line.PointIds.begin(), line.PointIds.end());
    std::reverse(line.Coords.begin(), line.Coords.end());
}

// The walk over the sorted lines; depth first without recursion, as a long route has many lines.
class TChainWalk {
public:
    // Degree counts the lines that use a point, not its segments: seen lets a line passing twice
    // through a point count once. A degree of 1 therefore marks a point no other line shares.
    // LinesOf keeps ascending line indexes, which fixes the order of branches.
    explicit TChainWalk(std::vector<TVjRouteLine>& lines) : Lines(lines) {
        for (size_t i = 0; i < Lines.size(); ++i) {
            std::unordered_set<int32_t> seen;
            for (int32_t id : Lines[i].PointIds)
                if (seen.insert(id).second) {
                    ++Degree[id];
                    LinesOf[id].push_back(static_cast<int32_t>(i));
                }
        }
    }

    // Handles one connected part per turn until no unused line is left. With parts of 250 m and
    // 100 m the first starts at 0 and the second at 250 + 10000000 = 10000250. Chain is moved out
    // at the end, so an object serves for one walk.
    TVjRouteChain Walk() {
        for (;;) {
            const int32_t start = NextStart();
            if (start < 0) break;
            if (!Chain.empty()) Running += PartGap;
            Follow(start);
        }
        return std::move(Chain);
    }

private:
    struct TFrame {
        int32_t Line;
        bool ContinuationDone = false;
        size_t Pi = 0;
        size_t K = 0;
    };

    // Picks the first unused line with a free end and turns it so that the free end comes first. A
    // part without free ends, such as a closed loop, starts at its first unused line; -1 means
    // that all lines are used.
    int32_t NextStart() {
        int32_t firstUnused = -1;
        for (size_t i = 0; i < Lines.size(); ++i) {
            TVjRouteLine& l = Lines[i];
            if (l.Used) continue;
            if (firstUnused < 0) firstUnused = static_cast<int32_t>(i);
            if (Degree[l.PointIds.front()] == 1) return static_cast<int32_t>(i);
            if (Degree[l.PointIds.back()] == 1) {
                Reverse(l);
                return static_cast<int32_t>(i);
            }
        }
        return firstUnused;
    }

    // Chainage is given in the order of visiting: a side branch starts where the line visited
    // before it ended, not at the distance of its junction. The push may move the stack's storage,
    // so callers address frames by index and hold no reference to one.
    void Visit(int32_t i, std::vector<TFrame>& stack) {
        TVjRouteLine& l = Lines[static_cast<size_t>(i)];
        l.Used = true;
        l.StartChainage = Running;
        Running += CoordsLength(l.Coords);
        Order.push_back(i);
        stack.push_back({i});
    }

    // Turns the line so that it leaves from id, the shared point. A line met at an inner point, or
    // closed on id, keeps its direction. Only lines not yet visited come here, so positions saved
    // in the frames stay valid.
    void Orient(int32_t i, int32_t id) {
        TVjRouteLine& l = Lines[static_cast<size_t>(i)];
        if (l.PointIds.back() == id && l.PointIds.front() != id) Reverse(l);
    }

    // Visits a whole connected part from start. Each line is first continued at its last point,
    // and only when that continuation is exhausted are branches sought along its points from the
    // front. For A = 1-2-3, B = 3-4 and C = 2-5 the order is A, B, C.
    void Follow(int32_t start) {
        std::vector<TFrame> stack;
        Visit(start, stack);
        while (!stack.empty()) {
            const size_t top = stack.size() - 1;
            // A reference into Lines, which does not grow during the walk; it stays valid when
            // Visit pushes onto the stack.
            const TVjRouteLine& l = Lines[static_cast<size_t>(stack[top].Line)];
            if (!stack[top].ContinuationDone) {
                // Set before the search, so that on return to this frame the walk goes on to the
                // side branches whether or not a continuation was found.
                stack[top].ContinuationDone = true;
                const int32_t last = l.PointIds.back();
                for (int32_t j : LinesOf[last])
                    if (!Lines[static_cast<size_t>(j)].Used) {
                        Orient(j, last);
                        Visit(j, stack);
                        break;
                    }
                continue;
            }
            bool pushed = false;
            while (!pushed && stack[top].Pi < l.PointIds.size()) {
                const int32_t id = l.PointIds[stack[top].Pi];
                const std::vector<int32_t>& users = LinesOf[id];
                // Pi and K live in the frame, so after a branch has been walked the search resumes
                // behind it instead of starting over. K returns to 0 only when the walk moves to
                // the next point.
                while (stack[top].K < users.size()) {
                    const int32_t j = users[stack[top].K++];
                    if (Lines[static_cast<size_t>(j)].Used) continue;
                    Orient(j, id);
                    Visit(j, stack);
                    pushed = true;
                    break;
                }
                if (!pushed) {
                    ++stack[top].Pi;
                    stack[top].K = 0;
                }
            }
            if (!pushed) stack.pop_back();
        }
        // The lines are copied once the part is complete, with their final direction and chainage.
        // Clearing Order keeps the next part from adding them again.
        for (int32_t i : Order) Chain.push_back(Lines[static_cast<size_t>(i)]);
        Order.clear();
    }

    std::vector<TVjRouteLine>& Lines;
    std::unordered_map<int32_t, int32_t> Degree;
    std::unordered_map<int32_t, std::vector<int32_t>> LinesOf;
    std::vector<int32_t> Order;
    TVjRouteChain Chain;
    double Running = 0;
};

} // namespace

TVjRouteChain BuildRouteChain(const TMapDoc& map, int32_t routeLayer) {
    std::vector<TVjRouteLine> lines;
    for (const auto& obj : map.Objects) {
        if (obj->Layer != routeLayer) continue;
        TVjRouteLine line;
        if (CollectRouteLine(map, *obj, line)) lines.push_back(std::move(line));
    }
    // Sorting by object id makes the start and the choice of branches depend on the ids and not on
    // the place of the objects in the map.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const TVjRouteLine& a, const TVjRouteLine& b) { return a.LineObjId < b.LineObjId; });
    // The walk refers to the local lines and turns them in place; the returned chain holds copies,
    // so it outlives them.
    return TChainWalk(lines).Walk();
}

// Chainage of the route point nearest to p, or MaxDouble when the chain is empty. For a line
// starting at 100 that runs from (0,0) to (10,0), the point (4,3) projects to t = 0.4 at distance
// 3, which gives 104.
double ChainageAt(const TVjRouteChain& chain, TPt p) {
    double best = MaxDouble;
    double result = MaxDouble;
    for (const TVjRouteLine& line : chain) {
        double before = 0;
        for (size_t i = 1; i < line.Coords.size(); ++i) {
            const TPt a = line.Coords[i - 1];
            const double dx = line.Coords[i].X - a.X;
            const double dy = line.Coords[i].Y - a.Y;
            const double l2 = dx * dx + dy * dy;
            // t is held between 0 and 1 so that the foot stays on the segment. A segment of
            // practically no length takes its start point, which avoids a division by zero.
            const double t =
                l2 < 1e-12 ? 0.0 : std::clamp(((p.X - a.X) * dx + (p.Y - a.Y) * dy) / l2, 0.0, 1.0);
            const double dist = std::hypot(p.X - (a.X + t * dx), p.Y - (a.Y + t * dy));
            const double len = std::sqrt(l2);
            // A later segment must be nearer by more than 1e-9, so at a point shared by several
            // lines the earliest line of the chain decides.
            if (dist < best - 1e-9) {
                best = dist;
                result = line.StartChainage + before + t * len;
            }
            before += len;
        }
    }
    return result;
}

// Lists the point ids along the chain; a junction point appears once, at the place where the chain
// first reaches it.
TIdArray RoutePointIds(const TMapDoc& map, int32_t routeLayer) {
    TIdArray ids;
    std::unordered_set<int32_t> seen;
    for (const TVjRouteLine& line : BuildRouteChain(map, routeLayer))
        for (int32_t id : line.PointIds)
            if (seen.insert(id).second) ids.push_back(id);
    return ids;
}

// Collects for each point a bit mask of the layers whose polygons, polylines and arcs use it.
// Texts, symbols and free points add nothing, so an id missing from roles is used by none of these
// lines. If two of the layers are equal, the earlier test wins, with the route first.
void BuildPointRoles(const TMapDoc& map, int32_t routeLayer, int32_t zoneLayer, int32_t trafoLayer,
                     TVjPointRoles& roles) {
    roles.clear();
    for (const auto& obj : map.Objects) {
        const int32_t bit = obj->Layer == routeLayer   ? vrRoute
                            : obj->Layer == zoneLayer  ? vrZone
                            : obj->Layer == trafoLayer ? vrTrafo
                                                       : vrOther;
        if (const auto* poly = dynamic_cast<const TPolyEnt*>(obj.get())) {
            for (const TIdArray& ring : poly->Rings)
                for (int32_t id : ring) roles[id] |= bit;
        } else if (const auto* arc = dynamic_cast<const TArcEnt*>(obj.get())) {
            for (int32_t id : arc->Pts) roles[id] |= bit;
        }
    }
}

// Returns the ring's ids clockwise from its northernmost point, taking the westernmost of equally
// high ones. Numbering thus does not depend on how the ring was drawn. With four points and start
// 2 a clockwise ring gives 2, 3, 0, 1 and the opposite one 2, 1, 0, 3.
TIdArray RingIdsClockwise(const TMapDoc& map, const TIdArray& ring) {
    if (ring.empty()) return {};
    TPtArray pos;
    pos.reserve(ring.size());
    for (int32_t id : ring) {
        const TMapPoint* p = map.FindPointById(id);
        // An id without a point still takes a place, as pos and ring must share their indexes.
        pos.push_back(p ? TPt{p->X, p->Y} : TPt{});
    }
    size_t start = 0;
    for (size_t i = 1; i < pos.size(); ++i) {
        // Heights within 1e-6 count as equal, so rounding noise on a level top side does not
        // decide the start.
        const double dy = pos[i].Y - pos[start].Y;
        if (dy > 1e-6 || (std::abs(dy) <= 1e-6 && pos[i].X < pos[start].X)) start = i;
    }
    const size_t n = ring.size();
    const bool cw = IsClockwise(pos);
    TIdArray out;
    out.reserve(n);
    for (size_t k = 0; k < n; ++k) out.push_back(ring[cw ? (start + k) % n : (start + n - k) % n]);
    return out;
}

// Gives the points consecutive numbers from start, skipping integers held by points outside ids.
// With start 1 and a foreign point numbered 2, three points get 1, 3 and 4, and lastNo is 4.
// Returns how many were numbered; lastNo is 0 when none was. ids must be distinct, as a repeated
// one would be numbered and counted twice. dryRun gives the same figures without touching the map.
int32_t RenumberPoints(TMapDoc& map, const TIdArray& ids, int64_t start, const std::string& code, bool dryRun,
                       int64_t& lastNo) {
    lastNo = 0;
    // The old numbers of the given points are not reserved, since they are about to be replaced; a
    // second run with the same start can therefore hand out the same numbers.
    const std::unordered_set<int32_t> given(ids.begin(), ids.end());
    std::unordered_set<int64_t> inUse;
    for (const auto& obj : map.Objects) {
        const auto* p = dynamic_cast<const TMapPoint*>(obj.get());
        int64_t v;
        if (p && !given.contains(p->Id) && TryStrToInt64(p->No, v)) inUse.insert(v);
    }
    int32_t count = 0;
    int64_t n = start;
    for (int32_t id : ids) {
        TMapPoint* p = map.FindPointById(id);
        // Ids without a point use up no number.
        if (!p) continue;
        while (inUse.contains(n) && n < std::numeric_limits<int64_t>::max()) ++n;
        lastNo = n;
        inUse.insert(n);
        ++count;
        if (!dryRun) {
            const std::string no = IntToStr(n);
            map.SetPointNo(p, no);
            map.NotePointNo(no);
            if (!code.empty()) map.SetPointCode(p, code);
        }
        if (n < std::numeric_limits<int64_t>::max()) ++n;
    }
    return count;
}

// ---- placing the piece labels and the parcel numbers

namespace {

// Whether p lies in one of the polygons accepted by hit, through the index when it is current.
template <class F> bool InAny(const TBoxSweep& index, size_t count, TPt p, F&& hit) {
    // Only the counts are compared, so after rings change while their number stays the same,
    // IndexPlaceState has to run again. With differing counts every polygon is tried in turn.
    if (index.Count() == count && count > 0) return index.AnyMeeting(p.X, p.Y, p.X, p.Y, hit);
    for (size_t i = 0; i < count; ++i)
        if (hit(i)) return true;
    return false;
}

// skip leaves out one object's own piece, for a caller that looks for a point inside that piece
// but outside the others.
bool InPiece(const TVjPlaceState& st, TPt p, const TMapObject* skip = nullptr) {
    return InAny(st.PieceIndex, st.Pieces.size(), p,
                 [&](size_t i) { return st.Pieces[i].Obj != skip && InsideRings(p, st.Pieces[i].Rings); });
}

bool InStation(const TVjPlaceState& st, TPt p) {
    return InAny(st.StationIndex, st.Stations.size(), p,
                 [&](size_t i) { return InsideRings(p, st.Stations[i]); });
}

// Of every ring: the even-odd test lets any ring hold the point.
TBBox BoxOfRings(const TPtRings& rings) {
    TBBox box;
    for (const TPtArray& r : rings)
        for (TPt p : r) BoxExtendPt(box, p);
    return box;
}

// Whether a flag text at p would stand within 12 s by 5 s of another flag's text or too near a
// parcel number. own is the index of the flag being moved, or -1 for one not yet in the list;
// without it a flag would crowd itself.
bool FlagCrowded(const TVjPlaceState& st, TPt p, int32_t own) {
    const double s = st.Scale;
    for (size_t i = 0; i < st.Flags.size(); ++i) {
        if (static_cast<int32_t>(i) == own) continue;
        const TPt q = st.Flags[i].TextPos;
        if (std::abs(p.X - q.X) < 12 * s && std::abs(p.Y - q.Y) < 5 * s) return true;
    }
    for (TPt q : st.NumberPositions) {
        const double dx = p.X - q.X, dy = p.Y - q.Y;
        if (dx * dx + dy * dy < 36 * s * s) return true; // nearer than 6 s
    }
    return false;
}

// The sign of the cross product: 1 when p is left of the direction from a to b, -1 when right, 0
// when on the line.
int Side(TPt a, TPt b, TPt p) {
    const double c = (b.X - a.X) * (p.Y - a.Y) - (b.Y - a.Y) * (p.X - a.X);
    return (c > 0) - (c < 0);
}

// True only when each segment has its ends strictly on both sides of the other. Touching ends and
// collinear overlap give a product of 0 and do not count, so two flags from the same anchor do not
// cross merely there.
bool ProperCross(TPt a, TPt b, TPt c, TPt d) {
    return Side(c, d, a) * Side(c, d, b) < 0 && Side(a, b, c) * Side(a, b, d) < 0;
}

// X0 and Y0 are the smaller coordinates; the overlap tests rely on that order.
struct TTextBox {
    double X0, Y0, X1, Y1;
};

// An assumed text size of 6 s by 3 s, whatever the text is. It stands above the text position and
// extends to the left for west: with s = 1 and p = (100, 50) it covers x 94 to 100 and y 50 to 53.
TTextBox TextBoxAt(const TVjPlaceState& st, TPt p, bool west) {
    const double w = 6 * st.Scale;
    return west ? TTextBox{p.X - w, p.Y, p.X, p.Y + 3 * st.Scale}
                : TTextBox{p.X, p.Y, p.X + w, p.Y + 3 * st.Scale};
}

// The box of a flag: its text box and its anchor.
TTextBox Reach(const TTextBox& b, TPt anchor) {
    return {std::min(b.X0, anchor.X), std::min(b.Y0, anchor.Y), std::max(b.X1, anchor.X),
            std::max(b.Y1, anchor.Y)};
}

// Points on the border are outside, so a line that only touches a text does not hit it.
bool StrictlyInBox(TPt p, const TTextBox& b) {
    return p.X > b.X0 && p.X < b.X1 && p.Y > b.Y0 && p.Y < b.Y1;
}

// An end inside the box is tested separately, because a segment lying wholly inside crosses none
// of the four sides.
bool SegmentHitsBox(TPt a, TPt b, const TTextBox& box) {
    if (StrictlyInBox(a, box) || StrictlyInBox(b, box)) return true;
    const TPt c[4] = {{box.X0, box.Y0}, {box.X1, box.Y0}, {box.X1, box.Y1}, {box.X0, box.Y1}};
    for (int k = 0; k < 4; ++k)
        if (ProperCross(a, b, c[k], c[(k + 1) % 4])) return true;
    return false;
}

// Measures to the sides of all rings, holes included, closing each ring by the modulo. Without any
// point the result is MaxDouble.
double DistToRings(TPt p, const TPtRings& rings) {
    double best = MaxDouble;
    for (const TPtArray& r : rings)
        for (size_t i = 0; i < r.size(); ++i)
            best = std::min(best, DistPtSegment(p, r[i], r[(i + 1) % r.size()]));
    return best;
}

} // namespace

// To be called when Pieces and Stations are complete, and again after they change. The index
// entries carry the positions in the two lists, which the tests use to fetch the rings. Starting
// from empty indexes keeps a repeated call from adding boxes twice.
void IndexPlaceState(TVjPlaceState& st) {
    st.PieceIndex = {};
    for (size_t i = 0; i < st.Pieces.size(); ++i) st.PieceIndex.Add(i, BoxOfRings(st.Pieces[i].Rings));
    st.PieceIndex.Build();
    st.StationIndex = {};
    for (size_t i = 0; i < st.Stations.size(); ++i) st.StationIndex.Add(i, BoxOfRings(st.Stations[i]));
    st.StationIndex.Build();
}

// Sizes on paper grow with the scale number: 1:1000 gives 1, 1:2000 gives 2. A missing or negative
// scale counts as 1:1000.
double SplitScaleFactor(double mapScale) {
    return mapScale > 0 ? mapScale / 1000.0 : 1.0;
}

// Whether a flag would cross another one: leader with leader, either leader with the other's text,
// or text with text. own is left out of the comparison; -1 compares with all flags.
bool FlagCollides(const TVjPlaceState& st, TPt anchor, TPt textPos, bool west, int32_t own) {
    const TTextBox mine = TextBoxAt(st, textPos, west);
    const TTextBox mineAll = Reach(mine, anchor);
    for (size_t i = 0; i < st.Flags.size(); ++i) {
        if (static_cast<int32_t>(i) == own) continue;
        const TVjFlag& f = st.Flags[i];
        const TTextBox other = TextBoxAt(st, f.TextPos, f.LeftSide);
        // Flags whose reaches lie apart meet in none of the ways below.
        const TTextBox otherAll = Reach(other, f.Anchor);
        if (mineAll.X1 < otherAll.X0 || otherAll.X1 < mineAll.X0 || mineAll.Y1 < otherAll.Y0 ||
            otherAll.Y1 < mineAll.Y0)
            continue;
        if (ProperCross(anchor, textPos, f.Anchor, f.TextPos) || SegmentHitsBox(anchor, textPos, other) ||
            SegmentHitsBox(f.Anchor, f.TextPos, mine))
            return true;
        // Strict comparisons, so texts that merely share an edge do not overlap.
        if (mine.X0 < other.X1 && other.X0 < mine.X1 && mine.Y0 < other.Y1 && other.Y0 < mine.Y1) return true;
    }
    return false;
}

// Tries twelve directions at the normal length and at one and a half times that length, and keeps
// the lowest score. Texts that would fall on a zone piece or a station are not considered; if that
// rules out all of them, the result stays 45 degrees at normal length.
void ChooseFlagDirection(const TVjPlaceState& st, TPt anchor, const TPtArray& parcelRing, int32_t own,
                         TPt& dir, double& length) {
    constexpr double Degrees[12] = {45, 135, -45, -135, 60, 120, -60, -120, 30, 150, -30, -150};
    const double rad = std::acos(-1.0) / 180.0;
    dir = {std::cos(45 * rad), std::sin(45 * rad)};
    length = st.FlagLength;
    int bestScore = std::numeric_limits<int>::max();
    for (int li = 0; li < 2; ++li) {
        const double len = st.FlagLength * (li == 0 ? 1.0 : 1.5);
        for (double deg : Degrees) {
            const TPt d{std::cos(deg * rad), std::sin(deg * rad)};
            const TPt text{anchor.X + len * d.X, anchor.Y + len * d.Y};
            if (InPiece(st, text) || InStation(st, text)) continue;
            const bool west = d.X < 0;
            // The far end of the assumed text width, to see whether the text fits into the parcel
            // lengthwise too.
            const TPt far{text.X + (west ? -6 : 6) * st.Scale, text.Y};
            const bool inParcel = PointInPolygon(text, parcelRing);
            const bool crowded = FlagCrowded(st, text, own);
            int rank;
            // Rank 0 is a text wholly in its parcel with room around it, 1 and 2 start in the
            // parcel, 3 and 4 outside it; the higher one of each pair is crowded.
            if (inParcel && PointInPolygon(far, parcelRing) && !InPiece(st, far) && !InStation(st, far) &&
                !crowded)
                rank = 0;
            else if (inParcel)
                rank = crowded ? 2 : 1;
            else
                rank = crowded ? 4 : 3;
            // The five extra ranks put every colliding place behind every free one: the worst free
            // score is 2 * 4 + 1 = 9, the best colliding one 2 * 5 = 10.
            if (FlagCollides(st, anchor, text, west, own)) rank += 5;
            // Rank comes first and length only breaks ties: a long flag of rank 0 scores 1 and
            // beats a short one of rank 1, which scores 2. Among equal scores the earlier
            // direction in the table stays.
            const int score = 2 * rank + li;
            if (score < bestScore) {
                bestScore = score;
                dir = d;
                length = len;
                if (score == 0) return;
            }
        }
    }
}

// The point where the piece's flag starts: the usual label point when it lies in this piece alone
// and on no station. Otherwise the deepest of 25 by 25 sample points that meet the same
// conditions; if none does, the label point after all.
TPt PieceLabelAnchor(const TVjPlaceState& st, const TVjPiece& piece) {
    if (piece.Rings.empty()) return {};
    const TPt label = PolygonLabelPoint(piece.Rings[0]);
    const auto good = [&](TPt p) {
        return InsideRings(p, piece.Rings) && !InStation(st, p) && !InPiece(st, p, piece.Obj);
    };
    if (good(label)) return label;
    const TBBox box = BoxOfPoints(piece.Rings[0]);
    const double w = box.MaxX - box.MinX;
    const double h = box.MaxY - box.MinY;
    TPt best = label;
    double bestDepth = -1;
    for (int i = 0; i < 25; ++i)
        for (int j = 0; j < 25; ++j) {
            // Samples are cell centres, so none falls on the edge of the box: a width of 50 gives
            // cells of 2 and a first sample 1 from the edge.
            const TPt p{box.MinX + (i + 0.5) * w / 25, box.MinY + (j + 0.5) * h / 25};
            if (!good(p)) continue;
            // Depth is the distance to the nearest side, hole sides included, which pulls the
            // anchor towards the widest part of the piece.
            const double depth = DistToRings(p, piece.Rings);
            if (depth > bestDepth) {
                bestDepth = depth;
                best = p;
            }
        }
    return best;
}

// Plans a flag in st.Flags without creating a map object. Flags added later already take it into
// account, so the order of the calls influences the places.
void AddPieceFlag(TVjPlaceState& st, const TVjPiece& piece, const TPtArray& parcelRing) {
    TVjFlag f;
    f.Anchor = PieceLabelAnchor(st, piece);
    TPt dir;
    double len;
    ChooseFlagDirection(st, f.Anchor, parcelRing, -1, dir, len);
    f.TextPos = {f.Anchor.X + len * dir.X, f.Anchor.Y + len * dir.Y};
    f.LeftSide = dir.X < 0;
    f.IsNew = true;
    // Kept with the flag because ReplaceCollidingFlags may have to choose a direction again.
    f.ParcelRing = parcelRing;
    st.Flags.push_back(std::move(f));
}

// While flags are being added, each one sees only those before it, so a later one can still end up
// across it. New flags that collide are placed again with all others known; flags already on the
// map stay put. Three passes bound the work, as moving one flag can disturb another.
void ReplaceCollidingFlags(TVjPlaceState& st) {
    for (int pass = 0; pass < 3; ++pass)
        for (size_t i = 0; i < st.Flags.size(); ++i) {
            TVjFlag& f = st.Flags[i];
            const auto own = static_cast<int32_t>(i);
            if (!f.IsNew || !FlagCollides(st, f.Anchor, f.TextPos, f.LeftSide, own)) continue;
            TPt dir;
            double len = 0;
            ChooseFlagDirection(st, f.Anchor, f.ParcelRing, own, dir, len);
            f.TextPos = {f.Anchor.X + len * dir.X, f.Anchor.Y + len * dir.Y};
            f.LeftSide = dir.X < 0;
        }
}

// Turns a planned flag into a text object. The layer is set before the layer defaults are applied,
// and the label's own values after them, so these hold whatever the defaults write.
void CreatePieceLabel(TVjPlaceState& st, const TVjFlag& flag) {
    auto t = std::make_unique<TTextEnt>();
    t->Layer = st.LabelLayer;
    st.Doc->ApplyLayerDefaults(t.get());
    t->Text = st.LabelText;
    // KeepExistingLabels recognises the labels of earlier runs by this exact value on the label
    // layer.
    t->Tmpl = st.LabelText;
    t->Flagged = true;
    t->FlagX = flag.Anchor.X;
    t->FlagY = flag.Anchor.Y;
    t->X = flag.TextPos.X;
    t->Y = flag.TextPos.Y;
    t->FlagLeft = flag.LeftSide;
    // The map takes over the object; the returned pointer is used only for the follow-up call.
    TMapObject* added = st.Doc->AddObject(std::move(t));
    st.Doc->AfterObjectChanged(added, false);
    ++st.LabelsCreated;
}

// Finds a place for the parcel's number sign: the centroid if the sign fits there clear of other
// labels, otherwise the nearest suitable grid point. If no grid point will do, the centroid is
// returned regardless.
TPt NumberSymbolPosition(const TVjPlaceState& st, const TPolyEnt& parcel, const TPtArray& ring) {
    // The area centroid; it may lie outside an L or U shape, hence the search below.
    TPt target = PolygonLabelPoint(ring);
    if (ring.size() >= 3) {
        double a2 = 0, cx = 0, cy = 0;
        for (size_t i = 0; i < ring.size(); ++i) {
            const TPt p = ring[i], q = ring[(i + 1) % ring.size()];
            const double c = p.X * q.Y - q.X * p.Y;
            a2 += c;
            cx += (p.X + q.X) * c;
            cy += (p.Y + q.Y) * c;
        }
        // a2 is twice the signed area, so its sign cancels and the direction of the ring does not
        // matter. A square from (0,0) to (2,2) has a2 = 8 and cx = 24, giving 24 / 24 = 1. A ring
        // with practically no area keeps the label point.
        if (std::abs(a2) >= 1e-9) target = {cx / (3 * a2), cy / (3 * a2)};
    }
    const double s = st.Scale;
    const double r = 3.5 * s;
    TPtArray obstacles;
    const TBBox ringBox = BoxOfPoints(ring);
    for (const auto& obj : st.Doc->Objects) {
        TPt o;
        // By kind first: a long map has many points, and a cast per object and parcel shows.
        const TObjKind kind = obj->GetKind();
        // The static casts below rely on GetKind naming the object's class.
        if (kind == okText) {
            const auto* t = static_cast<const TTextEnt*>(obj.get());
            o = {t->X, t->Y};
        } else if (kind == okSymbol) {
            const auto* sym = static_cast<const TSymbolEnt*>(obj.get());
            o = {sym->X, sym->Y};
        } else if (kind == okPolygon) {
            const auto* poly = static_cast<const TPolyEnt*>(obj.get());
            // The parcel's own label is handled by away with a larger distance. Labels of the zone
            // and station layers are ignored, because the run switches them off at its end.
            if (poly == &parcel || poly->Rings.empty() || poly->Layer == st.ZoneLayer ||
                poly->Layer == st.TrafoLayer)
                continue;
            const TLayerDef* layer = st.Doc->Template ? st.Doc->Template->LayerByNo(poly->Layer) : nullptr;
            if (!layer || !layer->labelShow || layer->labelField.empty()) continue;
            o = PolygonLabelPoint(st.Doc->RingCoords(poly, 0));
        } else {
            continue;
        }
        // The box test comes first, as it spares most objects the costlier polygon test.
        if (BoxesIntersect(ringBox, TBBox{o.X, o.Y, o.X, o.Y}) && PointInPolygon(o, ring))
            obstacles.push_back(o);
    }
    const TPt own = PolygonLabelPoint(ring);
    // The centre and eight points of a circle of radius r, 45 degrees apart, must lie in the
    // parcel and outside all pieces and stations.
    const auto fits = [&](TPt p) {
        const auto clear = [&](TPt q) {
            return PointInPolygon(q, ring) && !InPiece(st, q) && !InStation(st, q);
        };
        if (!clear(p)) return false;
        for (int k = 1; k <= 8; ++k) {
            const double a = k * std::acos(-1.0) / 4;
            if (!clear({p.X + r * std::cos(a), p.Y + r * std::sin(a)})) return false;
        }
        return true;
    };
    // Keeps the circle off the assumed label boxes. With s = 1 the parcel's own label needs 11.5
    // across or 8.5 up or down, other labels and signs 9.5 or 6.5; enough distance in one
    // direction suffices.
    const auto away = [&](TPt p) {
        if (std::abs(p.X - own.X) < r + 8 * s && std::abs(p.Y - own.Y) < r + 5 * s) return false;
        for (TPt o : obstacles)
            if (std::abs(p.X - o.X) < r + 6 * s && std::abs(p.Y - o.Y) < r + 3 * s) return false;
        return true;
    };
    if (fits(target) && away(target)) return target;
    const TBBox box = BoxOfPoints(ring);
    const double w = box.MaxX - box.MinX;
    const double h = box.MaxY - box.MinY;
    // Steps of half the radius: with s = 1 that is 1.75, so a width of 35 gives 20 steps. At least
    // one step avoids dividing by zero on a flat box; the cap of 200 bounds the search and makes
    // the steps coarser on large parcels.
    const int nx = std::clamp(static_cast<int>(std::ceil(w / (0.5 * r))), 1, 200);
    const int ny = std::clamp(static_cast<int>(std::ceil(h / (0.5 * r))), 1, 200);
    // The first pass also demands distance from other labels; the second gives that up but still
    // keeps the sign inside the parcel and off the zone.
    for (int pass = 0; pass < 2; ++pass) {
        bool found = false;
        TPt best;
        double bestDist = MaxDouble;
        for (int i = 0; i <= nx; ++i)
            for (int j = 0; j <= ny; ++j) {
                const TPt p{box.MinX + i * w / nx, box.MinY + j * h / ny};
                if (!fits(p) || (pass == 0 && !away(p))) continue;
                const double d = std::hypot(p.X - target.X, p.Y - target.Y);
                if (d < bestDist) {
                    bestDist = d;
                    best = p;
                    found = true;
                }
            }
        if (found) return best;
    }
    return target;
}

// ---- the options

TVjSplitOptions DefaultSplitOptions() {
    return {};
}

// Writes the options as key=value pairs joined by semicolons. ParseSplitOptions looks for exactly
// these keys, so a new option has to be added in both places.
std::string SplitOptionsToString(const TVjSplitOptions& o) {
    return "line=" + IntToStr(o.line) + ";zone=" + IntToStr(o.zone) + ";trafo=" + IntToStr(o.trafo) +
           ";number=" + IntToStr(o.number) + ";label=" + IntToStr(o.label) +
           ";minArea=" + FormatFloatInv(o.minArea, 4) + ";lineRenumber=" + (o.lineRenumber ? "1" : "0") +
           ";lineNo=" + IntToStr(o.lineNo) + ";lineCode=" + o.lineCode +
           ";zoneRenumber=" + (o.zoneRenumber ? "1" : "0") + ";zoneNo=" + IntToStr(o.zoneNo) +
           ";zoneCode=" + o.zoneCode + ";order=" + IntToStr(o.order) + ";flag=" + FormatFloatInv(o.flag, 4);
}

// Starts from the defaults and overwrites only what it can read, so missing, unknown and malformed
// entries do no harm. In "line=108; zone=abc" the line becomes 108 and the zone keeps its default.
// Of a repeated key the last readable value holds.
TVjSplitOptions ParseSplitOptions(const std::string& text) {
    TVjSplitOptions o = DefaultSplitOptions();
    size_t from = 0;
    // The last pair sets from to one past the size, which ends the loop. An empty text yields a
    // single empty pair, skipped for want of an equals sign.
    while (from <= text.size()) {
        size_t end = text.find(';', from);
        if (end == std::string::npos) end = text.size();
        const std::string_view pair = std::string_view(text).substr(from, end - from);
        from = end + 1;
        const size_t eq = pair.find('=');
        if (eq == std::string_view::npos) continue;
        const std::string key = Trim(pair.substr(0, eq));
        const std::string value = Trim(pair.substr(eq + 1));
        int64_t n = 0;
        const bool isInt = TryStrToInt64(value, n);
        // A number outside 32 bits is ignored rather than cut down: 4294967318 would otherwise
        // turn into layer 22.
        const auto layer = [&](int32_t& field) {
            if (isInt && n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max())
                field = static_cast<int32_t>(n);
        };
        if (key == "line")
            layer(o.line);
        else if (key == "zone")
            layer(o.zone);
        else if (key == "trafo")
            layer(o.trafo);
        else if (key == "number")
            layer(o.number);
        else if (key == "label")
            layer(o.label);
        else if (key == "lineNo" && isInt)
            o.lineNo = n;
        else if (key == "zoneNo" && isInt)
            o.zoneNo = n;
        else if (key == "lineRenumber" && isInt)
            o.lineRenumber = n != 0;
        else if (key == "zoneRenumber" && isInt)
            o.zoneRenumber = n != 0;
        else if (key == "order")
            o.order = isInt && n == 1 ? 1 : 0;
        else if (key == "minArea")
            o.minArea = StrToFloatInvDef(value, o.minArea);
        else if (key == "flag")
            o.flag = StrToFloatInvDef(value, o.flag);
        else if (key == "lineCode")
            o.lineCode = value;
        else if (key == "zoneCode")
            o.zoneCode = value;
    }
    return o;
}

// The first layer stored in the parcel table, or -1 when the map has no template or the template
// no such layer.
int32_t FindParcelLayer(const TMapDoc& map) {
    if (!map.Template) return -1;
    for (const auto& layer : map.Template->Layers)
        if (SameTextAscii(layer->table, "FOLDRESZLETEK")) return layer->no;
    return -1;
}

// A field reference that names the layer number: zone layer 22 gives "{22.FELIRAT}". Choosing
// another zone layer changes the text, and labels made for the former layer are then no longer
// recognised as this run's.
std::string PieceLabelText(const TVjSplitOptions& options) {
    return "{" + IntToStr(options.zone) + ".FELIRAT}";
}

namespace {

// A code matters only when points are to be renumbered, a code is given and the table has a group
// of codes; otherwise it passes.
bool CodeRejected(const TTemplate& t, const std::string& table, bool renumber, const std::string& code) {
    TPointCodeInfo info;
    return renumber && !code.empty() && t.HasPointCodeGroup(table) && !t.MatchPointCode(table, code, info);
}

} // namespace

// Stops at the first problem and leaves its text in message, which is empty on success. Later
// steps lean on these checks: TZoneSplit uses map.Template without testing it, and a map without a
// template is refused here, at the parcel layer at the latest.
bool CheckSplitOptions(const TMapDoc& map, const TVjSplitOptions& o, std::string& message) {
    message.clear();
    static const TTemplate empty;
    const TTemplate& t = map.Template ? *map.Template : empty;
    const std::pair<int32_t, const char*> layers[] = {{o.line, "vezeték nyomvonal"},
                                                      {o.zone, "biztonsági övezet"},
                                                      {o.trafo, "transzformátorállomás"},
                                                      {o.number, "földrészlet sorszám"},
                                                      {o.label, "római szám"}};
    for (const auto& [no, what] : layers)
        if (!t.LayerByNo(no)) {
            message = "Nincs " + IntToStr(no) + ". réteg (" + what + ").";
            return false;
        }
    const int32_t parcelLayer = FindParcelLayer(map);
    if (parcelLayer == -1) {
        message = "A sablonban nincs földrészlet-réteg (FOLDRESZLETEK tábla).";
        return false;
    }
    // The zone is picked out by layer, so a polygon of the route, a station or a parcel on the
    // same layer would be taken for part of it.
    if (o.zone == o.line || o.zone == parcelLayer || o.zone == o.trafo) {
        message = "A biztonsági övezet rétege nem lehet azonos a nyomvonal, a transzformátorállomás vagy a "
                  "földrészletek rétegével.";
        return false;
    }
    // The layer exists, as the loop above has checked it. The field is needed because piece labels
    // show it and the order of the pieces reads their numerals from it.
    const TTableDef* zoneTable = t.TableByName(t.LayerByNo(o.zone)->table);
    if (!zoneTable || !zoneTable->FieldByName("FELIRAT")) {
        message = "A biztonsági övezet rétegének (" + IntToStr(o.zone) + ".) táblájában nincs FELIRAT mező.";
        return false;
    }
    if (std::none_of(t.Symbols.begin(), t.Symbols.end(), [](const auto& s) { return s->code == "1017"; })) {
        message = "A sablonban nincs 1017 kódú jel (a földrészlet sorszáma).";
        return false;
    }
    if (o.minArea < 0) {
        message = "A minimális terület nem lehet negatív.";
        return false;
    }
    // A start number is checked only when its renumbering is switched on.
    if ((o.lineRenumber && o.lineNo < 1) || (o.zoneRenumber && o.zoneNo < 1)) {
        message = "A kezdő pontszám pozitív egész szám legyen.";
        return false;
    }
    // Route and zone codes are both checked against the vertex table of the zone layer.
    const std::string codeTable = VertexTableName(map, o.zone);
    if (CodeRejected(t, codeTable, o.lineRenumber, o.lineCode)) {
        message = "Érvénytelen pontkód (nyomvonal): " + o.lineCode;
        return false;
    }
    if (CodeRejected(t, codeTable, o.zoneRenumber, o.zoneCode)) {
        message = "Érvénytelen pontkód (övezet): " + o.zoneCode;
        return false;
    }
    return true;
}

namespace {

// The intersection of the zone polygons with the parcels, as the split cuts them.
void OverlayZone(const TMapDoc& map, const TVjSplitOptions& o, int32_t parcelLayer, TMapObjArray& zones,
                 TOvPieceArray& pieces, TOvCounts& counts) {
    // The choice of objects and the minimum area must stay the same as in TZoneSplit::CutPieces,
    // or the preview would announce other figures than the split produces.
    zones = ObjectsOfLayerKinds(map, o.zone, false, KindBit(okPolygon));
    const TMapObjArray parcels = ObjectsOfLayerKinds(map, parcelLayer, false, KindBit(okPolygon));
    TOvGroupOptions group;
    group.MinArea = o.minArea;
    RunOverlay(pieces, map, ovIntersection, zones, &parcels, group, counts);
}

} // namespace

// Leaves the map unchanged. All three counts are 0 when there is no parcel layer; dropped counts
// the pieces below the minimum area.
void PreviewSplit(const TMapDoc& map, const TVjSplitOptions& options, int32_t& pieces, int32_t& parcels,
                  int32_t& dropped) {
    pieces = parcels = dropped = 0;
    const int32_t parcelLayer = FindParcelLayer(map);
    if (parcelLayer == -1) return;
    TMapObjArray zones;
    TOvPieceArray cut;
    TOvCounts counts;
    OverlayZone(map, options, parcelLayer, zones, cut, counts);
    // A parcel cut into several pieces appears in several entries but counts once.
    std::unordered_set<int32_t> ids;
    for (const TOvPiece& p : cut) ids.insert(p.OverlayId);
    pieces = static_cast<int32_t>(cut.size());
    parcels = static_cast<int32_t>(ids.size());
    dropped = counts.SmallCount;
}

// ---- the split

namespace {

// Orders parcels by settlement, location and parcel number.
int CompareAffected(const TVjAffected& a, const TVjAffected& b) {
    if (a.TelepulesId != b.TelepulesId) return a.TelepulesId < b.TelepulesId ? -1 : 1;
    if (a.Fekves != b.Fekves) return a.Fekves < b.Fekves ? -1 : 1;
    return CompareHrsz(a.Hrsz, b.Hrsz);
}

// Parcels without a chainage (MaxDouble) come last; chainages within 1e-6 m tie.
bool GoesBefore(const TVjAffected& a, const TVjAffected& prev, bool alongRoute) {
    if (!alongRoute) return CompareAffected(a, prev) < 0;
    // A finite chainage comes before MaxDouble by this test. Two parcels without a chainage differ
    // by 0 and are therefore ordered by settlement, location and parcel number below.
    if (prev.Chainage - 1e-6 > a.Chainage) return true;
    return std::abs(prev.Chainage - a.Chainage) <= 1e-6 && CompareAffected(a, prev) < 0;
}

// Stable insertion sorts: the tolerant orders are no strict weak orders.
template <class T, class Before> void InsertionSort(std::vector<T>& items, Before before) {
    // An item moves forward only while it belongs strictly before its neighbour, so equal items
    // keep their order. Ties are not transitive: of the chainages 0, 0.6e-6 and 1.2e-6 neighbours
    // tie, yet the first precedes the third, and std::sort must not be given such an order.
    for (size_t i = 1; i < items.size(); ++i)
        for (size_t j = i; j > 0 && before(items[j], items[j - 1]); --j) std::swap(items[j], items[j - 1]);
}

// Returns 0 for an empty, non-integer or out-of-range value, which cannot be told from a stored 0.
int32_t FieldInt(const TMapDoc& map, const TMapObject* o, const char* name) {
    int64_t v = 0;
    if (!TryStrToInt64(Trim(map.GetFieldValue(o, name)), v) || v < std::numeric_limits<int32_t>::min() ||
        v > std::numeric_limits<int32_t>::max())
        return 0;
    return static_cast<int32_t>(v);
}

// A non-null result has at least one ring, so callers may use the first ring without a test.
const TPolyEnt* PolygonWithRingsOn(const TMapObject* o, int32_t layer) {
    const auto* poly = dynamic_cast<const TPolyEnt*>(o);
    return poly && poly->Layer == layer && poly->IsPolygon() && !poly->Rings.empty() ? poly : nullptr;
}

bool HasFelirat(const TMapDoc& map, const TMapObject* o) {
    const TTableDef* t = map.TableOf(o);
    return t && t->FieldByName("FELIRAT");
}

// One run of SplitSafetyZone after its checks.
class TZoneSplit {
public:
    // Needs a map with a template, which CheckSplitOptions has ensured. Options and result are
    // held by reference and must outlive the object.
    TZoneSplit(TMapDoc& map, const TVjSplitOptions& o, TVjSplitResult& r)
        : Map(map), O(o), R(r), ParcelLayer(FindParcelLayer(map)) {
        St.Doc = &map;
        St.Scale = SplitScaleFactor(map.Template->mapScale);
        // The option is a length at 1:1000: a value of 10 becomes 20 on a 1:2000 map.
        St.FlagLength = o.flag * St.Scale;
        St.ZoneLayer = o.zone;
        St.TrafoLayer = o.trafo;
        St.LabelLayer = o.label;
        St.LabelText = PieceLabelText(o);
    }

    // The order matters. Pieces must exist before they are collected and assigned, and the parcel
    // order must stand before zone points and parcels are numbered. Number signs come before new
    // labels, which keep away from them, and kept labels before new ones, so that no piece is
    // labelled twice.
    bool Run(std::string& message) {
        RenumberRoute();
        if (!CutPieces(message)) return false;
        CollectZones();
        AssignPieces();
        OrderParcels();
        RenumberZone();
        NumberParcels();
        KeepExistingLabels();
        AddNewLabels();
        MarkStations();
        SwitchOffAutoLabels();
        SetVezjogMapInt(Map, VjZoneLayerKey, O.zone, VjZoneLayerDefault);
        SetVezjogMapInt(Map, VjRouteLayerKey, O.line, VjRouteLayerDefault);
        SetVezjogMapInt(Map, VjTrafoLayerKey, O.trafo, VjTrafoLayerDefault);
        Map.SetModified(true);
        return true;
    }

private:
    // Numbers the route points along the chain. The last number given goes into the result, where
    // RenumberZone needs it to keep the two ranges apart.
    void RenumberRoute() {
        if (!O.lineRenumber) return;
        TVjPointRoles roles;
        BuildPointRoles(Map, O.line, O.zone, O.trafo, roles);
        TIdArray ids;
        // A route point that other objects share keeps the number they know it by.
        for (int32_t id : RoutePointIds(Map, O.line))
            if (!(roles[id] & vrOther)) ids.push_back(id);
        R.LinePointsRenumbered = RenumberPoints(Map, ids, O.lineNo, O.lineCode, false, R.LastLinePointNo);
    }

    // Replaces the zone polygons by their intersections with the parcels, on the same layer. It
    // returns false with a message, before applying anything, when there is no zone polygon or no
    // piece is left.
    bool CutPieces(std::string& message) {
        const TMapObjArray zones = ObjectsOfLayerKinds(Map, O.zone, false, KindBit(okPolygon));
        if (zones.empty()) {
            message = "A " + IntToStr(O.zone) + ". rétegen nincs biztonsági övezet (poligon).";
            return false;
        }
        const TMapObjArray parcels = ObjectsOfLayerKinds(Map, ParcelLayer, false, KindBit(okPolygon));
        TOvGroupOptions group;
        group.MinArea = O.minArea;
        TOvPieceArray pieces;
        TOvCounts counts;
        RunOverlay(pieces, Map, ovIntersection, zones, &parcels, group, counts);
        R.DroppedCount = counts.SmallCount;
        if (pieces.empty()) {
            message = "A biztonsági övezet egyetlen földrészletet sem érint (vagy minden darab kisebb a "
                      "minimális területnél).";
            return false;
        }
        TOvApplyOptions apply;
        apply.InPlace = false;
        apply.TargetLayer = O.zone;
        apply.DeleteInputs = true;
        apply.DeletePoints = true;
        apply.Tolerance = 0.001;
        // The pieces take over those parcel fields that the carry-over list has checked.
        for (const TCarryField& f : CarryOverFields(Map, O.zone, ParcelLayer))
            if (f.Checked) apply.BFields.push_back(f.Name);
        apply.Numbering = 1;
        TOvApplyCounts applied;
        ApplyOverlayPieces(Map, pieces, &zones, apply, applied);
        return true;
    }

    // Reads the zone layer after the cut, so the polygons found are the pieces. Zones and
    // St.Pieces are filled side by side and must keep the same indexes, as PieceOf relies on them.
    void CollectZones() {
        for (const auto& obj : Map.Objects) {
            if (const TPolyEnt* st = PolygonWithRingsOn(obj.get(), O.trafo))
                St.Stations.push_back(PolygonRings(Map, st));
            const TPolyEnt* poly = PolygonWithRingsOn(obj.get(), O.zone);
            if (!poly) continue;
            auto z = std::make_unique<TVjZone>();
            z->Obj = obj.get();
            z->Rings = PolygonRings(Map, poly);
            // The first ring is the outline and the others are holes: an outline of 100 with a
            // hole of 20 leaves 80. Absolute values make the direction of the rings irrelevant.
            z->Area = std::abs(PolygonArea(z->Rings[0]));
            for (size_t i = 1; i < z->Rings.size(); ++i) z->Area -= std::abs(PolygonArea(z->Rings[i]));
            std::string numeral = Trim(Map.GetFieldValue(poly, "FELIRAT"));
            // Labels may carry a dot: "IV." is read as IV and gives 4.
            std::erase(numeral, '.');
            z->RomanNo = RomanToInt(numeral);
            St.Pieces.push_back({z->Obj, z->Rings});
            ZoneIndex[z.get()] = Zones.size();
            Zones.push_back(std::move(z));
        }
        R.PieceCount = static_cast<int32_t>(Zones.size());
        // Only now are both lists complete; an index built earlier would lack the later pieces and
        // stations.
        IndexPlaceState(St);
    }

    // Rings and box of a parcel, worked out once because every zone piece is compared with all
    // parcels.
    struct TParcelGeo {
        TPolyEnt* Obj;
        TPtRings Rings;
        TBBox Box;
    };

    // Gives each piece to the parcel it overlaps most, since a piece may also touch its neighbours
    // by slivers: with overlaps of 120 and 0.3 the first parcel gets it.
    void AssignPieces() {
        std::vector<TParcelGeo> parcels;
        for (TMapObject* o : ObjectsOfLayerKinds(Map, ParcelLayer, false, KindBit(okPolygon))) {
            auto* poly = static_cast<TPolyEnt*>(o);
            if (poly->Rings.empty()) continue; // an empty box would never be matched anyway
            TParcelGeo g{poly, PolygonRings(Map, poly), {}};
            g.Box = BoxOfPoints(g.Rings[0]);
            parcels.push_back(std::move(g));
        }
        // The pointers stay valid while Affected grows, because the vector holds unique_ptrs and
        // moves only those.
        std::unordered_map<const TMapObject*, TVjAffected*> byParcel;
        for (const auto& z : Zones) {
            const TBBox box = BoxOfPoints(z->Rings[0]);
            const TParcelGeo* best = nullptr;
            double bestArea = 0;
            for (const TParcelGeo& p : parcels) {
                if (!BoxesIntersect(box, p.Box)) continue;
                const double a = PolygonOverlapArea(z->Rings, p.Rings);
                // The margin keeps out contacts without area and lets the first parcel win a tie.
                if (a > bestArea + 1e-9) {
                    bestArea = a;
                    best = &p;
                }
            }
            // A piece without a parcel still counts in PieceCount and can keep an existing label,
            // but gets no new one and takes no part in the numbering.
            if (!best) continue;
            TVjAffected*& aff = byParcel[best->Obj];
            if (!aff) aff = NewAffected(*best);
            aff->Zones.push_back(z.get());
        }
        R.ParcelCount = static_cast<int32_t>(Affected.size());
    }

    TVjAffected* NewAffected(const TParcelGeo& p) {
        auto a = std::make_unique<TVjAffected>();
        a->ParcelObj = p.Obj;
        a->Ring = p.Rings[0];
        a->Hrsz = Trim(Map.GetFieldValue(p.Obj, "HRSZ"));
        a->TelepulesId = FieldInt(Map, p.Obj, "TELEPULES_ID");
        a->Fekves = FieldInt(Map, p.Obj, "FEKVES");
        Affected.push_back(std::move(a));
        return Affected.back().get();
    }

    // Fixes the order from which the serial numbers and the zone point numbers follow. Along the
    // route a parcel's place is the smallest chainage of any outline vertex of its pieces; without
    // a route all chainages stay equal and parcel numbers decide.
    void OrderParcels() {
        const bool alongRoute = O.order == 1;
        if (alongRoute) {
            const TVjRouteChain chain = BuildRouteChain(Map, O.line);
            if (!chain.empty())
                for (auto& a : Affected)
                    for (const TVjZone* z : a->Zones)
                        for (TPt p : z->Rings[0]) a->Chainage = std::min(a->Chainage, ChainageAt(chain, p));
        }
        InsertionSort(Affected, [alongRoute](const auto& a, const auto& prev) {
            return GoesBefore(*a, *prev, alongRoute);
        });
        for (auto& a : Affected)
            InsertionSort(a->Zones,
                          [](const TVjZone* z, const TVjZone* prev) { return z->RomanNo < prev->RomanNo; });
    }

    // Numbers the zone points parcel by parcel, piece by piece, each ring clockwise. Points shared
    // with the route or with other objects keep their numbers, while those shared only with
    // stations are included. taken leaves a vertex common to two pieces with its first place.
    void RenumberZone() {
        if (!O.zoneRenumber) return;
        TVjPointRoles roles; // anew: the pieces brought new points
        BuildPointRoles(Map, O.line, O.zone, O.trafo, roles);
        TIdArray ids;
        std::unordered_set<int32_t> taken;
        for (const auto& a : Affected)
            for (const TVjZone* z : a->Zones)
                for (const TIdArray& ring : static_cast<const TPolyEnt*>(z->Obj)->Rings)
                    for (int32_t id : RingIdsClockwise(Map, ring))
                        if (!(roles[id] & (vrRoute | vrOther)) && taken.insert(id).second) ids.push_back(id);
        int64_t start = O.zoneNo;
        if (R.LinePointsRenumbered > 0) {
            int64_t lastZone = 0;
            // A dry run finds where the zone numbers would end, as skipped numbers make that more
            // than a matter of counting.
            RenumberPoints(Map, ids, start, O.zoneCode, true, lastZone);
            // The two ranges must not interleave: the zone then starts at the hundred after the route.
            if (start <= R.LastLinePointNo && O.lineNo <= lastZone)
                start = (R.LastLinePointNo / 100 + 1) * 100 + 1;
        }
        int64_t last = 0;
        R.FirstZonePointNo = start;
        R.ZonePointsRenumbered = RenumberPoints(Map, ids, start, O.zoneCode, false, last);
    }

    // Writes the serial number, counted from 1, into the SZAM field of a sign in each affected
    // parcel. A sign already standing in the parcel is reused, so running the split again updates
    // numbers instead of doubling them.
    void NumberParcels() {
        const TSymbol* sign = nullptr;
        for (const auto& s : Map.Template->Symbols)
            if (s->code == "1017") {
                sign = s.get();
                break;
            }
        if (!sign) return; // the checks made sure there is one
        // The number signs already on the map, in object order; new ones join at the end.
        std::vector<TSymbolEnt*> signs;
        // Collected before the loop over the parcels, which adds objects to the map and must not
        // do so while Map.Objects is being walked.
        for (const auto& obj : Map.Objects) {
            auto* s = dynamic_cast<TSymbolEnt*>(obj.get());
            if (s && s->Layer == O.number && SameTextAscii(s->Sym, sign->id)) signs.push_back(s);
        }
        for (size_t i = 0; i < Affected.size(); ++i) {
            const TVjAffected& a = *Affected[i];
            TSymbolEnt* sym = nullptr;
            for (TSymbolEnt* s : signs)
                if (PointInPolygon({s->X, s->Y}, a.Ring)) {
                    sym = s;
                    break;
                }
            if (!sym) {
                // This scans the map anew for each parcel, so signs made a moment ago are among
                // the obstacles.
                const TPt p = NumberSymbolPosition(St, *a.ParcelObj, a.Ring);
                auto made = std::make_unique<TSymbolEnt>();
                made->Layer = O.number;
                Map.ApplyLayerDefaults(made.get());
                made->X = p.X;
                made->Y = p.Y;
                made->Sym = sign->id;
                sym = static_cast<TSymbolEnt*>(Map.AddObject(std::move(made)));
                Map.AfterObjectChanged(sym, false);
                signs.push_back(sym);
                ++R.NumbersCreated;
            }
            Map.SetFieldValue(sym, "SZAM", IntToStr(static_cast<int64_t>(i + 1)));
            // Noted for reused and new signs alike, as FlagCrowded keeps the piece labels away
            // from both.
            St.NumberPositions.push_back({sym->X, sym->Y});
        }
    }

    // The smallest zone holding p (the first of equal ones), or null.
    TVjZone* ZoneAt(TPt p) const {
        TVjZone* best = nullptr;
        for (const auto& z : Zones)
            if (InsideRings(p, z->Rings) && (!best || z->Area < best->Area)) best = z.get();
        return best;
    }

    // Looks at labels of this kind already on the map. The first whose anchor lies in a piece
    // stays and marks that piece as labelled; further ones for the same piece and those outside
    // every piece are removed. Kept labels enter St.Flags as not new, so other flags avoid them
    // and they are not moved.
    void KeepExistingLabels() {
        TMapObjArray gone;
        for (const auto& obj : Map.Objects) {
            const auto* t = dynamic_cast<const TTextEnt*>(obj.get());
            if (!t || t->Layer != O.label || t->Tmpl != St.LabelText) continue;
            const TPt anchor = t->AnchorPoint();
            TVjZone* z = ZoneAt(anchor);
            if (!z || Labelled.contains(z)) {
                gone.push_back(obj.get());
                continue;
            }
            Labelled.insert(z);
            St.Flags.push_back({anchor, {t->X, t->Y}, t->FlagLeft, false, {}});
        }
        R.LabelsRemoved = static_cast<int32_t>(gone.size());
        // Removal waits until the loop is over, as it changes the list being walked.
        if (!gone.empty()) Map.RemoveObjects(gone);
    }

    // All missing flags are planned first, then collisions are resolved, and only then are text
    // objects made, so a flag that moves needs no change on the map.
    void AddNewLabels() {
        for (const auto& a : Affected)
            for (TVjZone* z : a->Zones)
                if (!Labelled.contains(z)) AddPieceFlag(St, PieceOf(z), a->Ring);
        ReplaceCollidingFlags(St);
        for (const TVjFlag& f : St.Flags)
            if (f.IsNew) CreatePieceLabel(St, f);
        R.LabelsCreated = St.LabelsCreated;
    }

    // The placement's piece of a zone: both lists were filled in one order.
    const TVjPiece& PieceOf(const TVjZone* z) const { return St.Pieces[ZoneIndex.at(z)]; }

    // Writes "Tr" only where the station's table has the FELIRAT field and it is blank; an
    // existing text stays and is not counted.
    void MarkStations() {
        for (const auto& obj : Map.Objects) {
            if (!PolygonWithRingsOn(obj.get(), O.trafo) || !HasFelirat(Map, obj.get())) continue;
            if (!Trim(Map.GetFieldValue(obj.get(), "FELIRAT")).empty()) continue;
            Map.SetFieldValue(obj.get(), "FELIRAT", "Tr");
            ++R.TrafoMarked;
        }
    }

    // The automatic labels of these layers would otherwise appear beside the flagged piece labels
    // and the parcel numbers. Layers already switched off are not counted.
    void SwitchOffAutoLabels() {
        for (int32_t no : {O.zone, O.trafo}) {
            const TLayerDef* layer = Map.Template->LayerByNo(no);
            if (!layer || !layer->labelShow) continue;
            Map.SetLayerLabelShow(no, false);
            ++R.LabelLayersOff;
        }
    }

    TMapDoc& Map;
    const TVjSplitOptions& O;
    TVjSplitResult& R;
    const int32_t ParcelLayer;
    TVjPlaceState St;
    std::vector<std::unique_ptr<TVjZone>> Zones;
    std::vector<std::unique_ptr<TVjAffected>> Affected;
    std::unordered_map<const TVjZone*, size_t> ZoneIndex;
    std::unordered_set<const TVjZone*> Labelled;
};

} // namespace

// Resets result and message, then checks the options before anything on the map is changed.
// Returns false with a Hungarian message on failure.
bool SplitSafetyZone(TMapDoc& map, const TVjSplitOptions& options, TVjSplitResult& result,
                     std::string& message) {
    result = {};
    message.clear();
    if (!CheckSplitOptions(map, options, message)) return false;
    // The object needs a name so that it lives until the run has ended; an unnamed temporary would
    // be gone after this statement.
    TPointNoIndexScope numbers(map);
    return TZoneSplit(map, options, result).Run(message);
}
