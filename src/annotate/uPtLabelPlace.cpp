/*
 * Finds positions for the labels of a set of points among frames, points, leaders and lines that
 * are already there. Labels are first tried directly at their points, mirrored and turned where
 * the options allow. Those left over are gathered into clusters of close points and placed at the
 * ends of leaders, alone or as stacks. Each placed label becomes an obstacle in a grid that later
 * tries are tested against, so item order and pass order influence the outcome. The exported
 * geometry tests at the end serve these searches.
 */
#include "annotate/uPtLabelPlace.h"

#include "annotate/uOrthoDim.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <numbers>
#include <queue>
#include <unordered_map>

namespace {

constexpr double DegToRad = std::numbers::pi / 180.0;
// Stands for "no layout yet". It leaves room in 32 bits for the best.Cost + 1 in Consider and for
// the penalty that carries a sum past its limit.
constexpr int32_t CostInfinite = 1073741823; // 2^30 - 1
constexpr size_t MaxGridCells = 262144;      // 2^18

enum TObstKind : int32_t { obFrame = 0, obPoint = 1, obLeader = 2, obLine = 3 };

// Frames and points use Quad, leaders and lines use P1 and P2, and a point also keeps its centre
// in P1. Box must enclose the shape, because obstacles are filtered by it before any exact test.
struct TObst {
    TObstKind Kind = obFrame;
    TQuad Quad{};
    TPt P1, P2;
    TBBox Box;
    int32_t Owner = -1;
    // Obstacles are switched off rather than erased, since the grid cells refer to them by index.
    bool Active = true;
};

// Items to be placed together. Expanded marks a cluster that has used up its one chance to take in
// neighbouring labels; the halves of a split inherit or receive the mark.
struct TCluster {
    std::vector<int32_t> Members;
    bool Expanded = false;
};

// One candidate leader layout, in the local frame of its origin and angle.
struct TStackLayout {
    double Angle = 0, Cos = 1, Sin = 0, OX = 0, OY = 0;
    // Ends and Boxes run parallel to this list, one entry per member, in local coordinates.
    std::vector<int32_t> Members; // bottom to top
    std::vector<TPt> Ends;
    std::vector<TBBox> Boxes;
    bool Left = false;
    int32_t Cost = CostInfinite;
    double Length = 0;
};

struct TFrame {
    double Angle = 0, Cos = 1, Sin = 0;
    TPt O;
    TPt ToWorld(TPt p) const { return {O.X + p.X * Cos - p.Y * Sin, O.Y + p.X * Sin + p.Y * Cos}; }
    // The inverse of ToWorld: moves the origin back and applies the opposite rotation.
    TPt ToLocal(TPt p) const {
        const double dx = p.X - O.X, dy = p.Y - O.Y;
        return {dx * Cos + dy * Sin, -dx * Sin + dy * Cos};
    }
    TQuad QuadOf(const TBBox& b) const {
        return {ToWorld({b.MinX, b.MinY}), ToWorld({b.MaxX, b.MinY}), ToWorld({b.MaxX, b.MaxY}),
                ToWorld({b.MinX, b.MaxY})};
    }
};

TFrame FrameAt(TPt o, double angle) {
    TFrame f;
    f.Angle = angle;
    f.Cos = std::cos(angle * DegToRad);
    f.Sin = std::sin(angle * DegToRad);
    f.O = o;
    return f;
}

// Copies the frame into the layout so that Evaluate and Commit can rebuild it later, after the
// search has moved on to other angles.
TStackLayout LayoutIn(const TFrame& f) {
    TStackLayout l;
    l.Angle = f.Angle;
    l.Cos = f.Cos;
    l.Sin = f.Sin;
    l.OX = f.O.X;
    l.OY = f.O.Y;
    return l;
}

// Positive when r lies to the left of the line from p to q, negative to the right and 0 on it; the
// size is twice the triangle's area.
double Orient(TPt p, TPt q, TPt r) {
    return (r.Y - p.Y) * (q.X - p.X) - (r.X - p.X) * (q.Y - p.Y);
}

TQuad SquareAround(TPt p, double c) {
    return {TPt{p.X - c, p.Y - c}, TPt{p.X + c, p.Y - c}, TPt{p.X + c, p.Y + c}, TPt{p.X - c, p.Y + c}};
}

// The vertical drop of a leader label's box below its leader end.
double LeaderDrop(int32_t lines, double h) {
    if (lines <= 1) return -0.1 * h;
    // Further lines hang below the leader end while the top of the box stays put. Three lines at
    // height 2 give -(0.7 + 2 + 3.2 + 0.6) = -6.5; a single line gives only -0.2.
    return -(0.35 * h + h + (lines - 2) * 1.6 * h + 0.3 * h);
}

TBBox LeaderBox(TPt e, int32_t lines, double w, double h, bool left) {
    TBBox b;
    b.MinY = e.Y + LeaderDrop(lines, h);
    b.MaxY = e.Y + 1.5 * h;
    if (left) {
        // Keeps 0.6 h spare at the far end of the text. The near edge lies exactly at the leader
        // end, so a leader meets its own box there.
        b.MinX = e.X - w - 0.6 * h;
        b.MaxX = e.X;
    } else {
        b.MinX = e.X;
        b.MaxX = e.X + w + 0.6 * h;
    }
    return b;
}

TBBox DirectBox(TPt o, int32_t a, int32_t v, int32_t lines, double w, double h) {
    // The distance from the first text baseline down to the last: three lines at height 2 give
    // -6.4.
    const double f = -(lines - 1) * 1.6 * h;
    // The height within the text block that comes to lie on o: the last baseline for v = 0, the
    // top of the first line for 2 and more or for negative values, and halfway between for 1.
    const double g = (v < 0 || v >= 2) ? h : (v == 0 ? f : (h + f) / 2);
    // Alignment 0, 1 or 2 moves the left edge back by none, half or all of the width.
    const double x0 = o.X - a * w / 2;
    return {x0 - 0.2 * h, o.Y + f - g - 0.3 * h, x0 + w + 0.2 * h, o.Y + h - g + 0.2 * h};
}

// The key of the 3 h cell of a point; points that are not finite share one cell.
uint64_t NearKey(TPt p, const TBBox& area, double cell, int64_t dc, int64_t dr) {
    const double fc = std::floor((p.X - area.MinX) / cell), fr = std::floor((p.Y - area.MinY) / cell);
    // Clamping keeps the conversion to an integer defined for huge coordinates.
    const int64_t c = std::isfinite(fc) ? static_cast<int64_t>(std::clamp(fc, -1e15, 1e15)) : 0;
    const int64_t r = std::isfinite(fr) ? static_cast<int64_t>(std::clamp(fr, -1e15, 1e15)) : 0;
    // Packs the column into the upper and the row into the lower 32 bits. Cells far apart may
    // share a key, which only enlarges the bucket, because NeighboursOf checks the real distance.
    return (static_cast<uint64_t>(c + dc) << 32) ^ static_cast<uint32_t>(r + dr);
}

template <class Key> void InsertionSortBy(std::vector<int32_t>& v, Key key) {
    for (size_t i = 1; i < v.size(); ++i) {
        const int32_t x = v[i];
        const double kx = key(x);
        size_t j = i;
        // The strict comparison keeps equal keys in their order, and a NaN key ends the inner
        // loop.
        while (j > 0 && key(v[j - 1]) > kx) {
            v[j] = v[j - 1];
            --j;
        }
        v[j] = x;
    }
}

// Holds the state of one Run. The items and options are references that must stay alive during it,
// and the object is not meant to be run twice, as its lists are not emptied.
class TPlacer {
public:
    TPlacer(const TPtLabelItems& items, const TPtLabelOptions& opt, bool oneCell)
        : Items(items), Opt(opt), OneCell(oneCell) {}
    void Run(TPtLabelPlaces& places, const std::vector<TPtArray>& frames, const TPtArray& points,
             const TPtArray& leaders, const TPtArray& lines);

private:
    const TPtLabelItems& Items;
    const TPtLabelOptions& Opt;
    bool OneCell;
    double H = 1;
    // The angle of the options comes first; CandidateLabelAngles relies on this and starts at
    // index 1.
    std::vector<double> RunAngles;
    TPtLabelPlaces Places;
    std::vector<double> Width;
    std::vector<int32_t> LineCount;
    std::vector<char> Placed;
    // Index in Obst of the frame of a directly placed label, or -1. RemoveLabel needs it to free
    // the space again.
    std::vector<int32_t> OwnFrame;
    // The grid over the working area.
    TBBox Area;
    double Cell = 1;
    int32_t Cols = 1, Rows = 1;
    std::vector<std::vector<int32_t>> Cells;
    std::vector<TObst> Obst;
    // The number of the last query that visited each obstacle. An obstacle lying in several cells
    // is thereby handled once without clearing flags between queries.
    std::vector<int32_t> Stamps;
    int32_t Stamp = 0;
    // Item points by cells of 3 h, for the cluster neighbourhoods.
    double NearCell = 3;
    std::unordered_map<uint64_t, std::vector<int32_t>> Near;

    void SetUpItems();
    void SetUpGrid();
    int32_t AddObst(TObst o);
    void CellRange(const TBBox& b, int32_t& c0, int32_t& r0, int32_t& c1, int32_t& r1) const;
    template <class Fn> void ForEachNear(const TBBox& b, Fn fn);
    int32_t LabelCollisions(const TQuad& q, int32_t owner, int32_t limit);
    int32_t LeaderCollisions(TPt a, TPt b, int32_t item, int32_t limit);
    bool TryPlaceLabel(int32_t i, double angle, int sx, int sy);
    bool TryLabelAngle(int32_t i, double angle, bool withPlain);
    std::vector<double> CandidateLabelAngles(const std::vector<int32_t>& members) const;
    void PlainPlace(int32_t i);
    void RemoveLabel(int32_t i);
    void DirectPasses();
    void LeaderPasses();
    std::vector<int32_t> NeighboursOf(int32_t i) const;
    std::deque<TCluster> MakeClusters();
    TBBox PointBox(const std::vector<int32_t>& members) const;
    void Split(TCluster& c, bool flag, std::deque<TCluster>& queue) const;
    bool ExpandCluster(TCluster& c);
    void Evaluate(TStackLayout& l, int32_t limit);
    void Consider(TStackLayout& cand, TStackLayout& best, int32_t l0);
    void Commit(const TStackLayout& l);
    bool PlaceSingleLeader(int32_t i, bool forced);
    bool PlaceLeaderStack(const TCluster& c, bool forced);
    // The shortest reach is allowed whatever the limit, and a MaxLeader of 0 or less means no
    // limit. With MaxLeader 10 and H 2 a factor of 4 passes (8), while 5.5 does not (11).
    bool ReachAllowed(size_t index, double factor) const {
        return index == 0 || !(Opt.MaxLeader > 0 && Opt.MaxLeader < factor * H);
    }
};

void TPlacer::Run(TPtLabelPlaces& places, const std::vector<TPtArray>& frames, const TPtArray& points,
                  const TPtArray& leaders, const TPtArray& lines) {
    places.clear();
    if (Items.empty()) return;
    H = Opt.Height > 0 ? Opt.Height : 1;
    RunAngles.push_back(Opt.Angle);
    if (Opt.Rotate) {
        static constexpr double Turns[] = {15, -15, 30, -30, 45, -45, 60, -60, 75, -75, 90};
        for (double t : Turns) {
            const double a = NormalizeLabelAngle(Opt.Angle + t);
            if (std::none_of(RunAngles.begin(), RunAngles.end(),
                             [&](double e) { return std::fabs(e - a) <= 1e-6; }))
                RunAngles.push_back(a);
        }
    }
    // The grid's margin depends on the widest text, so the items have to be measured first.
    SetUpItems();
    SetUpGrid();
    for (const TPtArray& f : frames) {
        if (f.size() < 3) continue;
        TObst o;
        o.Kind = obFrame;
        // A triangle repeats its last corner to fill the four places; corners after the fourth are
        // not used.
        for (size_t k = 0; k < 4; ++k) o.Quad[k] = f[std::min(k, f.size() - 1)];
        o.Box = BoxOfCorners(o.Quad);
        if (BoxesIntersect(o.Box, Area)) AddObst(o);
    }
    auto addSegments = [&](const TPtArray& segs, TObstKind kind) {
        // Segments come as consecutive pairs of points: 0-1, 2-3 and so on. A single point left
        // over at the end is ignored.
        for (size_t k = 0; k + 1 < segs.size(); k += 2) {
            TObst o;
            o.Kind = kind;
            o.P1 = segs[k];
            o.P2 = segs[k + 1];
            o.Box = BoxOfPoints({o.P1, o.P2});
            if (BoxesIntersect(o.Box, Area)) AddObst(o);
        }
    };
    addSegments(leaders, obLeader);
    addSegments(lines, obLine);
    auto pointObst = [&](TPt p, int32_t owner) {
        TObst o;
        o.Kind = obPoint;
        o.Quad = SquareAround(p, Opt.Clearance);
        o.P1 = o.P2 = p;
        o.Box = BoxOfCorners(o.Quad);
        o.Owner = owner;
        return o;
    };
    for (const TPt& p : points) {
        TObst o = pointObst(p, -1);
        if (BoxesIntersect(o.Box, Area)) AddObst(o);
    }
    // Owner is the item's index, which lets a label or leader ignore the point it belongs to.
    for (size_t i = 0; i < Items.size(); ++i) AddObst(pointObst(Items[i].Pt, static_cast<int32_t>(i)));
    // Direct labels go first, so that leaders are laid around them and only items still unplaced
    // need one.
    if (!Opt.AllLeader) DirectPasses();
    if (Opt.AutoLeader || Opt.AllLeader) LeaderPasses();
    places = std::move(Places);
}

void TPlacer::SetUpItems() {
    const size_t n = Items.size();
    Places.resize(n);
    Width.assign(n, 0);
    LineCount.assign(n, 1);
    Placed.assign(n, 0);
    OwnFrame.assign(n, -1);
    for (size_t i = 0; i < n; ++i) {
        const std::string& text = Items[i].Text;
        std::string line;
        int32_t count = 0;
        double w = 0;
        for (size_t k = 0; k <= text.size(); ++k) {
            // Running up to k == size closes the last line too: "ab\ncd" counts two lines, and
            // empty text counts one. Carriage returns are left out of the width.
            if (k == text.size() || text[k] == '\n') {
                w = std::max(w, EstimateTextWidth(line, H));
                ++count;
                line.clear();
            } else if (text[k] != '\r') {
                line += text[k];
            }
        }
        Width[i] = w;
        LineCount[i] = std::max(count, 1);
        // Gives each item its default place at once, so an item that no pass manages to place
        // still has a usable result.
        PlainPlace(static_cast<int32_t>(i));
    }
}

// Resets the entry to the position and alignment of the options, without any collision test.
// RemoveLabel uses it to wipe the traces of an earlier placement.
void TPlacer::PlainPlace(int32_t i) {
    TPtLabelPlace& p = Places[static_cast<size_t>(i)];
    const TPt pt = Items[static_cast<size_t>(i)].Pt;
    p = TPtLabelPlace{};
    p.Pos = FrameAt(pt, Opt.Angle).ToWorld({Opt.DX, Opt.DY});
    p.Angle = Opt.Angle;
    p.HAlign = Opt.HAlign;
    p.VAlign = Opt.VAlign;
    p.Anchor = pt;
}

void TPlacer::SetUpGrid() {
    double maxW = 0;
    TBBox b;
    for (size_t i = 0; i < Items.size(); ++i) {
        BoxExtendPt(b, Items[i].Pt);
        maxW = std::max(maxW, Width[i]);
    }
    const double n = static_cast<double>(std::min<size_t>(Items.size(), 30));
    // The margin covers the offsets, 30 text heights, the widest text and two heights per item for
    // up to 30 items. With H 2, no offsets, width 10 and 5 items it is 60 + 10 + 20 = 90.
    Area = BoxInflate(b, std::fabs(Opt.DY) + std::fabs(Opt.DX) + 30 * H + maxW + n * 2 * H);
    const double w = Area.MaxX - Area.MinX, h = Area.MaxY - Area.MinY;
    Cell = 4 * H;
    // Enlarges the cells when the area would need too many of them. An area of 4000 by 4000 with
    // cells of 4 would need a million, so the cell grows to 7.8125 and the grid becomes 512 by
    // 512.
    if (w * h / (Cell * Cell) > static_cast<double>(MaxGridCells)) Cell = std::sqrt(w * h / MaxGridCells);
    // Degenerate input (NaN or infinite coordinates) gets one cell instead of an absurd grid.
    const double cols = std::ceil(w / Cell), rows = std::ceil(h / Cell);
    // The value is limited as a double first, since converting one beyond the integer range is
    // undefined.
    Cols = std::isfinite(cols) ? std::clamp(static_cast<int32_t>(std::min(cols, 1e9)), 1, 1 << 20) : 1;
    Rows = std::isfinite(rows) ? std::clamp(static_cast<int32_t>(std::min(rows, 1e9)), 1, 1 << 20) : 1;
    if (OneCell) Cols = Rows = 1;
    // Rounding up and the clamps can still leave a large product for long, thin areas; halving
    // caps the grid at 1048576 cells.
    while (static_cast<size_t>(Cols) * static_cast<size_t>(Rows) > 4 * MaxGridCells) {
        Cols = std::max(1, Cols / 2);
        Rows = std::max(1, Rows / 2);
    }
    Cells.assign(static_cast<size_t>(Cols) * static_cast<size_t>(Rows), {});
    NearCell = 3 * H;
    // Uses Area and NearCell, so both must be final here; NeighboursOf builds its keys from the
    // same values.
    for (size_t i = 0; i < Items.size(); ++i)
        Near[NearKey(Items[i].Pt, Area, NearCell, 0, 0)].push_back(static_cast<int32_t>(i));
}

void TPlacer::CellRange(const TBBox& b, int32_t& c0, int32_t& r0, int32_t& c1, int32_t& r1) const {
    c0 = GridCellOf(b.MinX - Area.MinX, Cell, Cols);
    c1 = GridCellOf(b.MaxX - Area.MinX, Cell, Cols);
    r0 = GridCellOf(b.MinY - Area.MinY, Cell, Rows);
    r1 = GridCellOf(b.MaxY - Area.MinY, Cell, Rows);
}

int32_t TPlacer::AddObst(TObst o) {
    const int32_t index = static_cast<int32_t>(Obst.size());
    o.Active = true;
    Obst.push_back(o);
    // Grows in step with Obst. The starting value 0 cannot equal a running query number, as
    // ForEachNear counts up before it compares.
    Stamps.push_back(0);
    int32_t c0, r0, c1, r1;
    CellRange(o.Box, c0, r0, c1, r1);
    // The index goes into every cell the box covers, so a query finds the obstacle from whichever
    // side it comes.
    for (int32_t r = r0; r <= r1; ++r)
        for (int32_t c = c0; c <= c1; ++c)
            Cells[static_cast<size_t>(c) + static_cast<size_t>(r) * static_cast<size_t>(Cols)].push_back(
                index);
    return index;
}

// Every active obstacle in the cells under b whose box meets b, once per call.
template <class Fn> void TPlacer::ForEachNear(const TBBox& b, Fn fn) {
    ++Stamp;
    int32_t c0, r0, c1, r1;
    CellRange(b, c0, r0, c1, r1);
    for (int32_t r = r0; r <= r1; ++r)
        for (int32_t c = c0; c <= c1; ++c)
            for (int32_t k :
                 Cells[static_cast<size_t>(c) + static_cast<size_t>(r) * static_cast<size_t>(Cols)]) {
                if (Stamps[static_cast<size_t>(k)] == Stamp) continue;
                Stamps[static_cast<size_t>(k)] = Stamp;
                // This reference points into Obst, so fn must not add obstacles. Returning false
                // from fn ends the query early.
                const TObst& o = Obst[static_cast<size_t>(k)];
                if (!o.Active || !BoxesIntersect(o.Box, b)) continue;
                if (!fn(o)) return;
            }
}

// Adds up penalties for a label: 100 for a frame, 10 for a point and 10 for a leader or line. It
// stops once limit is reached, so the sum is exact only when it is below limit.
int32_t TPlacer::LabelCollisions(const TQuad& q, int32_t owner, int32_t limit) {
    int32_t sum = 0;
    ForEachNear(BoxOfCorners(q), [&](const TObst& o) {
        if (o.Kind == obFrame) {
            if (QuadsOverlap(q, o.Quad)) sum += 100;
        } else if (o.Kind == obPoint) {
            if (o.Owner != owner && QuadsOverlap(q, o.Quad)) sum += 10;
        } else if (SegmentHitsQuad(o.P1, o.P2, q)) {
            sum += 10;
        }
        return sum < limit;
    });
    return sum;
}

// Penalties for a leader: 10 for running into a frame, 5 for crossing another leader, 2 for
// touching a point's square. Plain lines cost nothing. The sum stops at limit as in
// LabelCollisions.
int32_t TPlacer::LeaderCollisions(TPt a, TPt b, int32_t item, int32_t limit) {
    int32_t sum = 0;
    ForEachNear(BoxOfPoints({a, b}), [&](const TObst& o) {
        if (o.Kind == obFrame) {
            if (SegmentHitsQuad(a, b, o.Quad)) sum += 10;
        } else if (o.Kind == obPoint) {
            // Points within the clearance of the leader's start are passed over, because no
            // direction of the leader could avoid them.
            if (o.Owner != item && PtDist(o.P1, a) > Opt.Clearance && SegmentHitsQuad(a, b, o.Quad)) sum += 2;
        } else if (o.Kind == obLeader) {
            if (SegmentsCross(a, b, o.P1, o.P2)) sum += 5;
        }
        return sum < limit;
    });
    return sum;
}

// Tries one position and accepts it only without any collision. On success the label's frame
// becomes an obstacle at once, so later items keep clear of it.
bool TPlacer::TryPlaceLabel(int32_t i, double angle, int sx, int sy) {
    const size_t k = static_cast<size_t>(i);
    int32_t a = Opt.HAlign, v = Opt.VAlign;
    // Mirroring the offset needs the opposite alignment: a label that began at DX then ends at
    // -DX. Centred alignment, 1, stays as it is.
    if (sx < 0) a = 2 - a;
    if (sy < 0) v = 2 - v;
    const TFrame f = FrameAt(Items[k].Pt, angle);
    const TPt o{sx * Opt.DX, sy * Opt.DY};
    const TQuad q = f.QuadOf(DirectBox(o, a, v, LineCount[k], Width[k], H));
    if (LabelCollisions(q, i, 1) != 0) return false;
    TObst frame;
    frame.Kind = obFrame;
    frame.Quad = q;
    frame.Box = BoxOfCorners(q);
    frame.Owner = i;
    OwnFrame[k] = AddObst(frame);
    Placed[k] = 1;
    TPtLabelPlace& p = Places[k];
    p.Pos = f.ToWorld(o);
    p.Angle = angle;
    p.HAlign = a;
    p.VAlign = v;
    p.Leader = false;
    p.LeaderLeft = false;
    p.Clean = true;
    p.Moved = sx < 0 || sy < 0 || std::fabs(angle - Opt.Angle) > 1e-9;
    return true;
}

bool TPlacer::TryLabelAngle(int32_t i, double angle, bool withPlain) {
    // With no offset and centred alignment the mirrored label would be identical, so that
    // direction is not tried.
    const bool mx = Opt.DX != 0 || Opt.HAlign != 1;
    const bool my = Opt.DY != 0 || Opt.VAlign != 1;
    if (withPlain && TryPlaceLabel(i, angle, 1, 1)) return true;
    if (!Opt.Mirror) return false;
    if (mx && TryPlaceLabel(i, angle, -1, 1)) return true;
    if (my && TryPlaceLabel(i, angle, 1, -1)) return true;
    return mx && my && TryPlaceLabel(i, angle, -1, -1);
}

// The angle of the options leads the list, followed by each member's own directions or, for
// members without any, the turned angles. Directions 0 and 180 both normalise to 0 and count as
// one.
std::vector<double> TPlacer::CandidateLabelAngles(const std::vector<int32_t>& members) const {
    std::vector<double> list{Opt.Angle};
    if (!Opt.Rotate) return list;
    auto add = [&](double a) {
        if (std::none_of(list.begin(), list.end(), [&](double e) { return std::fabs(e - a) <= 0.001; }))
            list.push_back(a);
    };
    for (int32_t m : members) {
        const TPtLabelDirs& dirs = Items[static_cast<size_t>(m)].Dirs;
        if (!dirs.empty())
            for (double d : dirs) add(NormalizeLabelAngle(d));
        else
            for (size_t k = 1; k < RunAngles.size(); ++k) add(RunAngles[k]);
    }
    return list;
}

void TPlacer::DirectPasses() {
    const int32_t n = static_cast<int32_t>(Items.size());
    // Every item gets its chance at the normal position before any label is moved, so a moved
    // label cannot take the normal place of a later item.
    for (int32_t i = 0; i < n; ++i) TryPlaceLabel(i, Opt.Angle, 1, 1);
    for (int32_t i = 0; i < n; ++i) {
        if (Placed[static_cast<size_t>(i)]) continue;
        const std::vector<double> angles = CandidateLabelAngles({i});
        // The normal position at the first angle has already failed, and obstacles have only been
        // added since, so it is left out for j = 0.
        for (size_t j = 0; j < angles.size(); ++j)
            if (TryLabelAngle(i, angles[j], j > 0)) break;
    }
}

void TPlacer::RemoveLabel(int32_t i) {
    const size_t k = static_cast<size_t>(i);
    if (OwnFrame[k] >= 0) Obst[static_cast<size_t>(OwnFrame[k])].Active = false;
    OwnFrame[k] = -1;
    Placed[k] = 0;
    PlainPlace(i);
}

// The items within 3 h of item i, ascending.
std::vector<int32_t> TPlacer::NeighboursOf(int32_t i) const {
    std::vector<int32_t> out;
    const TPt p = Items[static_cast<size_t>(i)].Pt;
    // The cells are as wide as the search radius, so the nine cells around the point contain all
    // items in range.
    for (int64_t dc = -1; dc <= 1; ++dc)
        for (int64_t dr = -1; dr <= 1; ++dr) {
            auto it = Near.find(NearKey(p, Area, NearCell, dc, dr));
            if (it == Near.end()) continue;
            for (int32_t j : it->second)
                if (j != i && PtDist(Items[static_cast<size_t>(j)].Pt, p) <= 3 * H) out.push_back(j);
        }
    // The buckets are visited cell by cell; sorting restores item order, which keeps the clusters
    // independent of the cell layout.
    std::sort(out.begin(), out.end());
    return out;
}

// Collects unplaced items that are linked through chains of neighbours. With H 1, points at x = 0,
// 2.5 and 5 form one cluster although the outer two are 5 apart.
std::deque<TCluster> TPlacer::MakeClusters() {
    std::vector<TCluster> clusters;
    std::vector<char> taken(Items.size(), 0);
    for (int32_t i = 0; i < static_cast<int32_t>(Items.size()); ++i) {
        if (Placed[static_cast<size_t>(i)] || taken[static_cast<size_t>(i)]) continue;
        TCluster c;
        // Depth first, as a recursion over the neighbours in item order would visit them.
        std::vector<std::pair<std::vector<int32_t>, size_t>> stack;
        taken[static_cast<size_t>(i)] = 1;
        c.Members.push_back(i);
        stack.push_back({NeighboursOf(i), 0});
        while (!stack.empty()) {
            // These names refer into the stack, and the push_back below may move its elements. The
            // position is therefore advanced before the push, and neither name is used after it.
            auto& [next, pos] = stack.back();
            if (pos >= next.size()) {
                stack.pop_back();
                continue;
            }
            const int32_t j = next[pos++];
            if (Placed[static_cast<size_t>(j)] || taken[static_cast<size_t>(j)]) continue;
            taken[static_cast<size_t>(j)] = 1;
            c.Members.push_back(j);
            stack.push_back({NeighboursOf(j), 0});
        }
        clusters.push_back(std::move(c));
    }
    // The largest clusters come first, while there is still the most room; equal sizes keep the
    // order of their lowest item.
    std::stable_sort(clusters.begin(), clusters.end(), [](const TCluster& a, const TCluster& b) {
        return a.Members.size() > b.Members.size();
    });
    return {std::make_move_iterator(clusters.begin()), std::make_move_iterator(clusters.end())};
}

TBBox TPlacer::PointBox(const std::vector<int32_t>& members) const {
    TBBox b;
    for (int32_t m : members) BoxExtendPt(b, Items[static_cast<size_t>(m)].Pt);
    return b;
}

// Cuts the cluster at the middle of its order along the longer side: five members become two and
// three. It needs at least two members, otherwise the first half would be empty.
void TPlacer::Split(TCluster& c, bool flag, std::deque<TCluster>& queue) const {
    const TBBox b = PointBox(c.Members);
    const bool byY = (b.MaxY - b.MinY) > (b.MaxX - b.MinX);
    std::vector<int32_t> m = c.Members;
    InsertionSortBy(m, [&](int32_t k) {
        const TPt p = Items[static_cast<size_t>(k)].Pt;
        return byY ? p.Y : p.X;
    });
    const size_t half = m.size() / 2;
    TCluster first, second;
    first.Members.assign(m.begin(), m.begin() + static_cast<std::ptrdiff_t>(half));
    second.Members.assign(m.begin() + static_cast<std::ptrdiff_t>(half), m.end());
    first.Expanded = second.Expanded = flag;
    // Pushed in reverse, so the first half is handled next and the second right after it, ahead of
    // the other clusters.
    queue.push_front(std::move(second));
    queue.push_front(std::move(first));
}

bool TPlacer::ExpandCluster(TCluster& c) {
    std::vector<char> inC(Items.size(), 0);
    for (int32_t m : c.Members) inC[static_cast<size_t>(m)] = 1;
    // Only labels placed directly at their point may be withdrawn; those on leaders stay where
    // they are.
    auto direct = [&](int32_t k) {
        return Placed[static_cast<size_t>(k)] && !Places[static_cast<size_t>(k)].Leader;
    };
    // One pass in item order: an item joins when it lies near a member, those joined earlier in
    // the pass included.
    std::priority_queue<int32_t, std::vector<int32_t>, std::greater<int32_t>> cand;
    for (int32_t m : c.Members)
        for (int32_t k : NeighboursOf(m))
            if (!inC[static_cast<size_t>(k)] && direct(k)) cand.push(k);
    int32_t pos = -1;
    bool added = false;
    while (!cand.empty()) {
        const int32_t k = cand.top();
        cand.pop();
        // An item can be queued by several members; the checks drop repeats.
        if (k <= pos || inC[static_cast<size_t>(k)] || !direct(k)) continue;
        pos = k;
        // Frees the space the label held, which is what gives the enlarged cluster a better
        // chance. The item counts as unplaced from here on and has to be placed with the cluster.
        RemoveLabel(k);
        inC[static_cast<size_t>(k)] = 1;
        c.Members.push_back(k);
        added = true;
        for (int32_t j : NeighboursOf(k))
            if (j > k && !inC[static_cast<size_t>(j)] && direct(j)) cand.push(j);
    }
    return added;
}

// Rates a layout against the existing obstacles in world coordinates and against itself in local
// ones. Once the cost reaches limit it is only a lower bound; the leader length is always
// complete.
void TPlacer::Evaluate(TStackLayout& l, int32_t limit) {
    const TFrame f{l.Angle, l.Cos, l.Sin, {l.OX, l.OY}};
    const size_t n = l.Members.size();
    std::vector<TPt> pts(n);
    l.Length = 0;
    for (size_t j = 0; j < n; ++j) {
        pts[j] = f.ToLocal(Items[static_cast<size_t>(l.Members[j])].Pt);
        l.Length += PtDist(pts[j], l.Ends[j]);
    }
    int32_t cost = 0;
    for (size_t j = 0; j < n && cost < limit; ++j) {
        cost += LabelCollisions(f.QuadOf(l.Boxes[j]), -1, limit - cost);
        if (cost >= limit) break;
        cost += LeaderCollisions(f.ToWorld(pts[j]), f.ToWorld(l.Ends[j]), l.Members[j], limit - cost);
        for (size_t k = 0; k < n && cost < limit; ++k) {
            if (k == j) continue;
            // A leader running through another member's box costs 10. Crossing leaders cost 5, and
            // j < k counts each pair once.
            if (SegmentThroughBox(pts[j], l.Ends[j], l.Boxes[k])) cost += 10;
            if (j < k && SegmentsCross(pts[j], l.Ends[j], pts[k], l.Ends[k])) cost += 5;
        }
    }
    l.Cost = cost;
}

void TPlacer::Consider(TStackLayout& cand, TStackLayout& best, int32_t l0) {
    // The limit lies one above the best cost so that an equal candidate is still rated exactly and
    // can win by shorter leaders. With best 10 the limit is 11, and a candidate of 10 is compared
    // by length.
    Evaluate(cand, std::min(l0, best.Cost + 1));
    if (cand.Cost < best.Cost || (cand.Cost == best.Cost && cand.Length < best.Length)) best = cand;
}

// Makes the layout final: box and leader become obstacles and the members count as placed.
// OwnFrame is not set, as labels on leaders are not withdrawn later.
void TPlacer::Commit(const TStackLayout& l) {
    const TFrame f{l.Angle, l.Cos, l.Sin, {l.OX, l.OY}};
    for (size_t j = 0; j < l.Members.size(); ++j) {
        const int32_t m = l.Members[j];
        const size_t k = static_cast<size_t>(m);
        TObst box;
        box.Kind = obFrame;
        box.Quad = f.QuadOf(l.Boxes[j]);
        box.Box = BoxOfCorners(box.Quad);
        box.Owner = m;
        AddObst(box);
        TObst leader;
        leader.Kind = obLeader;
        leader.P1 = Items[k].Pt;
        leader.P2 = f.ToWorld(l.Ends[j]);
        leader.Box = BoxOfPoints({leader.P1, leader.P2});
        leader.Owner = m;
        AddObst(leader);
        Placed[k] = 1;
        TPtLabelPlace& p = Places[k];
        p.Pos = leader.P2;
        p.Angle = l.Angle;
        p.Leader = true;
        p.LeaderLeft = l.Left;
        p.Anchor = Items[k].Pt;
        // False only for forced layouts that still collide with something, since unforced ones are
        // accepted at cost 0 alone.
        p.Clean = l.Cost == 0;
        p.Moved = true;
    }
}

bool TPlacer::PlaceSingleLeader(int32_t i, bool forced) {
    static constexpr double Reach[] = {2, 3, 4, 5.5, 7, 9, 12, 16, 20, 25};
    static constexpr double Dirs[] = {45, 135, -45, -135, 60, 120, -60, -120, 30, 150, -30, -150,
                                      75, 105, -75, -105, 15, 165, -15, -165, 90, -90, 0,   180};
    // Unforced searches need a free place, so rating may stop at the first collision. A forced
    // search needs full costs to find the least bad layout.
    const int32_t l0 = forced ? CostInfinite : 1;
    const size_t k = static_cast<size_t>(i);
    TStackLayout best;
    const std::vector<double> angles = CandidateLabelAngles({i});
    // Reaches are tried from short to long, and each loop ends as soon as a layout costs 0. The
    // order of the tables therefore expresses preference.
    for (size_t ri = 0; ri < std::size(Reach) && best.Cost != 0; ++ri) {
        if (!ReachAllowed(ri, Reach[ri])) break;
        for (size_t ai = 0; ai < angles.size() && best.Cost != 0; ++ai) {
            const TFrame f = FrameAt(Items[k].Pt, angles[ai]);
            for (size_t di = 0; di < std::size(Dirs) && best.Cost != 0; ++di) {
                const double d = Dirs[di];
                const TPt e{Reach[ri] * H * std::cos(d * DegToRad), Reach[ri] * H * std::sin(d * DegToRad)};
                // The text goes to the side the leader points to, away from the point. For
                // vertical leaders both sides are tried.
                const bool sides[2] = {std::fabs(d) < 90 || std::fabs(std::fabs(d) - 90) <= 1,
                                       std::fabs(d) > 90 || std::fabs(std::fabs(d) - 90) <= 1};
                for (int s = 0; s < 2 && best.Cost != 0; ++s) {
                    if (!sides[s]) continue;
                    TStackLayout cand = LayoutIn(f);
                    cand.Members = {i};
                    cand.Ends = {e};
                    cand.Boxes = {LeaderBox(e, LineCount[k], Width[k], H, s == 1)};
                    cand.Left = s == 1;
                    Consider(cand, best, l0);
                }
            }
        }
    }
    // An infinite cost means that nothing could be rated as usable; otherwise a collision is
    // accepted only when forced.
    if (best.Cost >= CostInfinite || !(best.Cost == 0 || forced)) return false;
    Commit(best);
    return true;
}

bool TPlacer::PlaceLeaderStack(const TCluster& c, bool forced) {
    static constexpr double Reach[] = {1.2, 2, 3, 4.5, 6.5, 9, 13, 18, 25};
    const int32_t l0 = forced ? CostInfinite : 1;
    const size_t n = c.Members.size();
    // Total height of the stack: the boxes plus gaps of 0.3 H. Three single lines at H 2 give 3 *
    // 3.2 + 1.2 = 10.8.
    double stackH = (static_cast<double>(n) - 1) * 0.3 * H;
    for (int32_t m : c.Members) stackH += 1.5 * H - LeaderDrop(LineCount[static_cast<size_t>(m)], H);
    TStackLayout best;
    const std::vector<double> angles = CandidateLabelAngles(c.Members);
    const TPt first = Items[static_cast<size_t>(c.Members[0])].Pt;
    for (size_t ri = 0; ri < std::size(Reach) && best.Cost != 0; ++ri) {
        if (!ReachAllowed(ri, Reach[ri])) break;
        const double reach = Reach[ri] * H;
        for (size_t ai = 0; ai < angles.size() && best.Cost != 0; ++ai) {
            const TFrame f = FrameAt(first, angles[ai]);
            TBBox b;
            auto localOf = [&](int32_t m) { return f.ToLocal(Items[static_cast<size_t>(m)].Pt); };
            for (int32_t m : c.Members) BoxExtendPt(b, localOf(m));
            for (int p = 0; p < 6 && best.Cost != 0; ++p) {
                // Six positions: s picks the right or left side, r puts the stack above, below or
                // level with the points.
                const int s = p % 2, r = p / 2;
                double x = s == 0 ? b.MaxX + reach : b.MinX - reach;
                double yb = 0;
                if (r == 0) {
                    yb = b.MaxY + reach;
                } else if (r == 1) {
                    yb = b.MinY - reach - stackH;
                } else {
                    // Beside the points the stack moves out by one more text height.
                    x += s == 0 ? H : -H;
                    yb = (b.MinY + b.MaxY) / 2 - stackH / 2;
                }
                for (int order = 0; order < 2 && best.Cost != 0; ++order) {
                    std::vector<int32_t> members = c.Members;
                    if (order == 0)
                        InsertionSortBy(members, [&](int32_t m) {
                            const TPt q = localOf(m);
                            // Sorts by height. The tiny share of x only settles points at equal
                            // height, where the one farther from the stack goes lower.
                            return (1 - 2 * s) * 1e-6 * q.X + q.Y;
                        });
                    else
                        InsertionSortBy(members, [&](int32_t m) {
                            const TPt q = localOf(m);
                            // The second order sorts by the angle at which each point is seen from
                            // the middle of the stack, which can untangle leaders that cross under
                            // the first. The small addend keeps the horizontal distance above
                            // zero.
                            return std::atan2(q.Y - (yb + stackH / 2), std::fabs(q.X - x) + 1e-9);
                        });
                    TStackLayout cand = LayoutIn(f);
                    cand.Members = members;
                    cand.Left = s == 1;
                    double top = 0;
                    for (size_t j = 0; j < n; ++j) {
                        const int32_t lines = LineCount[static_cast<size_t>(members[j])];
                        // Subtracting the negative drop puts the bottom of the box exactly at yb
                        // or 0.3 H above the previous top. With yb 10 and H 2, single lines end at
                        // 10.2 and 14, and their boxes start at 10 and 13.8.
                        const double ey = (j == 0 ? yb : top + 0.3 * H) - LeaderDrop(lines, H);
                        const TPt e{x, ey};
                        const TBBox box =
                            LeaderBox(e, lines, Width[static_cast<size_t>(members[j])], H, cand.Left);
                        top = box.MaxY;
                        cand.Ends.push_back(e);
                        cand.Boxes.push_back(box);
                    }
                    Consider(cand, best, l0);
                }
            }
        }
    }
    if (best.Cost >= CostInfinite || !(best.Cost == 0 || forced)) return false;
    Commit(best);
    return true;
}

void TPlacer::LeaderPasses() {
    if (std::all_of(Placed.begin(), Placed.end(), [](char p) { return p != 0; })) return;
    std::deque<TCluster> queue = MakeClusters();
    while (!queue.empty()) {
        TCluster c = std::move(queue.front());
        queue.pop_front();
        const bool flag = c.Expanded;
        if (c.Members.size() > 1) {
            const TBBox b = PointBox(c.Members);
            // Clusters wider than 12 text heights are halved before any try; the halves keep the
            // flag and may still be expanded.
            if (std::max(b.MaxX - b.MinX, b.MaxY - b.MinY) > 12 * H) {
                Split(c, flag, queue);
                continue;
            }
        }
        if (c.Members.size() == 1 ? PlaceSingleLeader(c.Members[0], false) : PlaceLeaderStack(c, false))
            continue;
        // Expansion happens once at most, and after it a cluster can only be placed or split. Each
        // round thus finishes a cluster or moves it towards single items, so the queue runs empty.
        if (!flag && ExpandCluster(c)) {
            c.Expanded = true;
            queue.push_front(std::move(c));
            continue;
        }
        if (c.Members.size() > 1)
            Split(c, true, queue);
        else
            PlaceSingleLeader(c.Members[0], true);
    }
}

} // namespace

// Brings an angle into the range above -90 up to 90, where text is readable: 135 becomes -45 and
// -90 becomes 90. Infinite values return early because adding or subtracting 180 would never
// change them.
double NormalizeLabelAngle(double a) {
    if (!std::isfinite(a)) return 0;
    while (a > 90.000000001) a -= 180;
    while (a <= -89.999999999) a += 180;
    return a;
}

TBBox BoxOfCorners(const TQuad& q) {
    TBBox b;
    for (const TPt& p : q) BoxExtendPt(b, p);
    return b;
}

// Separating axis test for convex quads: they are apart if, seen along the normal of some edge of
// either one, their shadows do not overlap.
bool QuadsOverlap(const TQuad& a, const TQuad& b) {
    auto separated = [](const TQuad& e, const TQuad& x, const TQuad& y) {
        for (size_t k = 0; k < 4; ++k) {
            const TPt p = e[k], q = e[(k + 1) % 4];
            const double dx = q.X - p.X, dy = q.Y - p.Y;
            const double len = std::fabs(dx) + std::fabs(dy);
            // Repeated corners make edges without a direction, which cannot separate anything.
            if (len < 1e-15) continue;
            double minX = MaxDouble, maxX = -MaxDouble, minY = MaxDouble, maxY = -MaxDouble;
            for (size_t j = 0; j < 4; ++j) {
                const double px = -dy * x[j].X + dx * x[j].Y;
                const double py = -dy * y[j].X + dx * y[j].Y;
                minX = std::min(minX, px);
                maxX = std::max(maxX, px);
                minY = std::min(minY, py);
                maxY = std::max(maxY, py);
            }
            // Quads that merely touch count as separate. The projections are not normalised and
            // grow with the edge, so the tolerance is scaled by the edge length.
            if (maxX <= minY + len * 1e-9 || maxY <= minX + len * 1e-9) return true;
        }
        return false;
    };
    return !separated(a, a, b) && !separated(b, a, b);
}

// The point must lie on the same side of all four edges, so the corners may run either way round.
// Points on an edge count as outside.
bool PointInQuad(const TQuad& q, TPt p) {
    int sign = 0;
    for (size_t k = 0; k < 4; ++k) {
        const TPt s = q[k], e = q[(k + 1) % 4];
        const double c = Cross(e - s, p - s);
        if (std::fabs(c) < 1e-12) return false;
        const int sg = c > 0 ? 1 : -1;
        if (sign != 0 && sg != sign) return false;
        sign = sg;
    }
    return true;
}

bool SegmentsCross(TPt a, TPt b, TPt c, TPt d) {
    // Both products must be negative: each segment has its ends on opposite sides of the other.
    // Segments that share an end, touch or lie on one line do not cross.
    return Orient(c, d, a) * Orient(c, d, b) < 0 && Orient(a, b, c) * Orient(a, b, d) < 0;
}

bool SegmentHitsQuad(TPt a, TPt b, const TQuad& q) {
    // The middle catches segments that pass only through corners, which the strict crossing test
    // misses. From (-1,-1) to (2,2) across the unit square both ends are outside, but the middle
    // (0.5,0.5) is inside.
    if (PointInQuad(q, a) || PointInQuad(q, b) || PointInQuad(q, (a + b) * 0.5)) return true;
    for (size_t k = 0; k < 4; ++k)
        if (SegmentsCross(a, b, q[k], q[(k + 1) % 4])) return true;
    return false;
}

// Clips the segment against the four sides and keeps the part from t0 to t1 that lies inside. From
// (0,0) to (10,0) with a box from x 4 to 6 around the axis, 0.4 to 0.6 remains.
bool SegmentThroughBox(TPt a, TPt b, const TBBox& box) {
    const double dx = b.X - a.X, dy = b.Y - a.Y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.X - box.MinX, box.MaxX - a.X, a.Y - box.MinY, box.MaxY - a.Y};
    double t0 = 0, t1 = 1;
    for (int k = 0; k < 4; ++k) {
        if (std::fabs(p[k]) < 1e-12) {
            // The segment runs parallel to this side; outside it or exactly on it nothing can lie
            // within the box.
            if (!(q[k] > 0)) return false;
            continue;
        }
        const double t = q[k] / p[k];
        if (p[k] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    // Demands a stretch of real length, so touching a corner or ending on the border is not a hit.
    return t1 - t0 > 1e-9;
}

void PlaceLabels(TPtLabelPlaces& places, const TPtLabelItems& items, const TPtLabelOptions& options,
                 const std::vector<TPtArray>& frames, const TPtArray& points, const TPtArray& leaders,
                 const TPtArray& lines) {
    TPlacer(items, options, false).Run(places, frames, points, leaders, lines);
}

void PlaceLabelsBruteForce(TPtLabelPlaces& places, const TPtLabelItems& items, const TPtLabelOptions& options,
                           const std::vector<TPtArray>& frames, const TPtArray& points,
                           const TPtArray& leaders, const TPtArray& lines) {
    // With a single cell every query walks the whole obstacle list, and only the box test narrows
    // it down; the rest of the search is the same code.
    TPlacer(items, options, true).Run(places, frames, points, leaders, lines);
}
