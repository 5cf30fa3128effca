/*
 * Narrows searches over map items with hash grids and supplies the frame geometry for testing the
 * candidates. TCellGrid chains ids per square cell; a query leaves in Found the ids of the cells
 * it touches, which the next query replaces. These are candidates, so an exact test such as
 * SketchQuadsOverlap or SketchSegmentHitsQuad has to follow. TLineDirIndex uses the same cell keys
 * for segment ends and returns the directions in which lines leave a point. SketchTextCorners and
 * CollectLineSegments turn document objects into the four-corner frames and point pairs used here.
 */
#include "annotate/uSketchIndex.h"

#include "model/uMapDoc.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double DegToRad = std::numbers::pi / 180.0;
constexpr double RadToDeg = 180.0 / std::numbers::pi;
// A box over more cells than this is not spread over cells (degenerate input only).
constexpr double MaxBoxCells = 1 << 20;

// Columns and rows stay inside the 32-bit range, so keys never overflow; non-finite values go to 0.
int64_t ClampedCell(double v, double cell) {
    const double c = std::floor(v / cell);
    if (!std::isfinite(c)) return 0;
    // The clamp precedes the cast because converting a double outside the int64_t range is
    // undefined.
    return static_cast<int64_t>(std::clamp(c, -2147483648.0, 2147483647.0));
}

bool IsFrame(const TPtArray& f) {
    return f.size() == 4;
}

} // namespace

uint64_t SketchCellKey(int64_t c, int64_t r) {
    // The column fills the high half and the row, cut to 32 unsigned bits, the low half. Without
    // that inner cast a negative row would borrow from the column: column 1, row -1 gives
    // 0x00000001FFFFFFFF.
    return (static_cast<uint64_t>(c) << 32) + static_cast<uint64_t>(static_cast<uint32_t>(r));
}

// ---- TCellGrid

TCellGrid::TCellGrid(double cellSize) : Cell(cellSize > 0 && std::isfinite(cellSize) ? cellSize : 1) {}

int64_t TCellGrid::CellOf(double v) const {
    return ClampedCell(v, Cell);
}

// Puts the entry at the front of its cell's chain. If entry 2 heads the cell, new entry 5 gets 2
// as its next and becomes the head; -1 ends a chain. EntryId and EntryNext must grow together, as
// one index serves both.
void TCellGrid::Enter(int32_t id, int64_t c, int64_t r) {
    const int32_t e = static_cast<int32_t>(EntryId.size());
    auto [it, fresh] = Head.try_emplace(SketchCellKey(c, r), e);
    EntryId.push_back(id);
    EntryNext.push_back(fresh ? -1 : it->second);
    it->second = e;
}

void TCellGrid::AddPoint(int32_t id, TPt p) {
    Enter(id, CellOf(p.X), CellOf(p.Y));
}

void TCellGrid::AddBox(int32_t id, double minX, double minY, double maxX, double maxY) {
    const int64_t c0 = CellOf(minX), c1 = CellOf(maxX), r0 = CellOf(minY), r1 = CellOf(maxY);
    // The count is taken in double because two full 32-bit ranges multiplied would overflow
    // int64_t.
    if (static_cast<double>(c1 - c0 + 1) * static_cast<double>(r1 - r0 + 1) > MaxBoxCells) {
        Huge.push_back(id);
        return;
    }
    for (int64_t c = c0; c <= c1; ++c)
        for (int64_t r = r0; r <= r1; ++r) Enter(id, c, r);
}

// Enters, column by column, the rows the segment spans there. With cell 1, (0.5, 0.5) to (2.5,
// 2.5) takes rows 0-1, 0-2 and 1-2: seven cells, where its bounding box would take nine.
void TCellGrid::AddSegment(int32_t id, TPt p, TPt q) {
    const double x0 = std::min(p.X, q.X), x1 = std::max(p.X, q.X);
    const int64_t c0 = CellOf(x0), c1 = CellOf(x1);
    if (static_cast<double>(c1 - c0 + 1) > MaxBoxCells) {
        Huge.push_back(id);
        return;
    }
    for (int64_t c = c0; c <= c1; ++c) {
        double ya = p.Y, yb = q.Y;
        // A nearly vertical segment keeps its full y range, which avoids dividing by a width near
        // zero.
        if (x1 - x0 >= 1e-12) {
            const double xa = std::max(static_cast<double>(c) * Cell, x0);
            const double xb = std::min(static_cast<double>(c + 1) * Cell, x1);
            const double slope = (q.Y - p.Y) / (q.X - p.X);
            ya = p.Y + (xa - p.X) * slope;
            yb = p.Y + (xb - p.X) * slope;
        }
        // The small widening keeps a rounding error in ya or yb from missing a row at a cell
        // border.
        const int64_t r0 = CellOf(std::min(ya, yb) - Cell * 1e-6),
                      r1 = CellOf(std::max(ya, yb) + Cell * 1e-6);
        if (static_cast<double>(r1 - r0 + 1) > MaxBoxCells) {
            // Earlier columns may already hold this id; Report drops the repetition.
            Huge.push_back(id);
            return;
        }
        for (int64_t r = r0; r <= r1; ++r) Enter(id, c, r);
    }
}

// Adds an id once per query, however many cells hold it. Comparing stamps saves clearing IdStamp,
// so Query must raise Stamp before the first call.
void TCellGrid::Report(int32_t id) {
    auto [it, fresh] = IdStamp.try_emplace(id, Stamp);
    if (!fresh) {
        if (it->second == Stamp) return;
        it->second = Stamp;
    }
    Found.push_back(id);
}

void TCellGrid::Query(double minX, double minY, double maxX, double maxY) {
    ++Stamp;
    Found.clear();
    const int64_t c0 = CellOf(minX), c1 = CellOf(maxX), r0 = CellOf(minY), r1 = CellOf(maxY);
    const double cells = static_cast<double>(c1 - c0 + 1) * static_cast<double>(r1 - r0 + 1);
    // When the box covers far more cells than there are entries, walking the entries is cheaper.
    // With 100 entries the limit is 464 cells. This branch also reports ids far outside the box.
    if (cells > 4.0 * static_cast<double>(EntryId.size()) + 64) {
        for (int32_t id : EntryId) Report(id);
    } else {
        for (int64_t c = c0; c <= c1; ++c)
            for (int64_t r = r0; r <= r1; ++r) {
                auto it = Head.find(SketchCellKey(c, r));
                if (it == Head.end()) continue;
                for (int32_t e = it->second; e >= 0; e = EntryNext[static_cast<size_t>(e)])
                    Report(EntryId[static_cast<size_t>(e)]);
            }
    }
    for (int32_t id : Huge) Report(id);
}

void TCellGrid::QueryAround(TPt p, double r) {
    // The margin keeps items at exactly distance r from being lost to rounding.
    const double d = r + 1e-6;
    Query(p.X - d, p.Y - d, p.X + d, p.Y + d);
}

void TCellGrid::SortResults() {
    // Found otherwise follows chain order, which depends on the order of insertion.
    std::sort(Found.begin(), Found.end());
}

// ---- TLineDirIndex

TLineDirIndex::TLineDirIndex(const TPtArray& segments, double tolerance)
    : Segs(segments), Tol(tolerance), Cell(std::isfinite(tolerance) ? std::max(tolerance, 1.0) : 1.0) {
    // DirectionsAt reads points 2s and 2s + 1, so an unpaired last point must go.
    if (Segs.size() % 2) Segs.pop_back();
    Next.assign(Segs.size(), -1);
    for (size_t i = 0; i < Segs.size(); ++i) {
        auto [it, fresh] =
            Head.try_emplace(SketchCellKey(CellOf(Segs[i].X), CellOf(Segs[i].Y)), static_cast<int32_t>(i));
        if (!fresh) {
            Next[i] = it->second;
            it->second = static_cast<int32_t>(i);
        }
    }
}

int64_t TLineDirIndex::CellOf(double v) const {
    return ClampedCell(v, Cell);
}

// Gives one direction per segment with an end within Tol of p, in segment order. Cell is never
// smaller than a finite Tol, so the 3 by 3 block of cells reaches all such ends.
void TLineDirIndex::DirectionsAt(TPt p, TPtLabelDirs& dirs) const {
    dirs.clear();
    std::vector<int32_t> segs;
    const int64_t c = CellOf(p.X), r = CellOf(p.Y);
    for (int64_t dc = -1; dc <= 1; ++dc)
        for (int64_t dr = -1; dr <= 1; ++dr) {
            auto it = Head.find(SketchCellKey(c + dc, r + dr));
            if (it == Head.end()) continue;
            for (int32_t e = it->second; e >= 0; e = Next[static_cast<size_t>(e)])
                if (PtDist(Segs[static_cast<size_t>(e)], p) <= Tol) segs.push_back(e / 2);
        }
    std::sort(segs.begin(), segs.end());
    // A short segment can have both ends within Tol and would otherwise count twice.
    segs.erase(std::unique(segs.begin(), segs.end()), segs.end());
    for (int32_t s : segs) {
        TPt from = Segs[2 * static_cast<size_t>(s)], to = Segs[2 * static_cast<size_t>(s) + 1];
        // Makes the direction point away from p: for (0, 0) to (10, 0) and p at (10, 0), the ends
        // swap and the angle is 180.
        if (PtDist(from, p) > Tol) std::swap(from, to);
        double a = std::atan2(to.Y - from.Y, to.X - from.X) * RadToDeg;
        // atan2 can yield -180 for a negative zero; this keeps angles in (-180, 180].
        if (a <= -180) a += 360;
        dirs.push_back(a);
    }
}

// ---- frames

double SketchTextHeight(const TMapDoc& doc, const TTextEnt& text, double k) {
    TTextStyle style;
    doc.EffectiveTextStyle(&text, style);
    // The fallback height and scaling are repeated in SketchTextCorners; both must change
    // together.
    return (style.height > 0 ? style.height : 2) * k;
}

// Estimates the frame from the text alone: 0.7 h per character of the longest line and 1.6 h
// between lines. The box is built around a local origin, then turned and moved to p.
void SketchTextCorners(TPtArray& frame, const TMapDoc& doc, const TTextEnt& text, double k) {
    TTextStyle style;
    doc.EffectiveTextStyle(&text, style);
    const double h = (style.height > 0 ? style.height : 2) * k;
    int32_t lines = 1, longest = 0, current = 0;
    const std::string& s = text.Text;
    for (size_t i = 0; i < s.size(); ++i) {
        const char ch = s[i];
        if (ch == '\r' || ch == '\n') {
            // CR LF counts as one line break.
            if (ch == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
            ++lines;
            current = 0;
        } else if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) {
            longest = std::max(longest, ++current);
        }
    }
    const double w = 0.7 * h * std::max(longest, 1);
    TPt p{text.X, text.Y};
    int32_t a = text.HAlign, v = text.VAlign;
    if (text.Flagged) {
        TPt c1, c2;
        a = text.FrameCorners(h, w, style.underline, c1, c2);
        // With v set to 2 the text hangs below the corner c1.
        p = c1;
        v = 2;
    }
    const double f = (1 - lines) * 1.6 * h;
    // f is the last baseline relative to the first, and g the height brought to the origin. For
    // two lines with h = 2, f is -3.2; the frame then runs from -5.8 to 0.4 for top, -3.2 to 3 for
    // middle and -0.6 to 5.6 for bottom alignment.
    const double g = (v < 0 || v >= 2) ? h : (v == 0 ? f : (h + f) / 2);
    const double x0 = -a * w / 2;
    const double t = text.Angle * DegToRad;
    // Neighbouring corners must stay adjacent, starting at the lower left, because the quad
    // functions below take consecutive corners as edges.
    frame = {TPt{x0 - 0.2 * h, f - g - 0.3 * h}, TPt{x0 + w + 0.2 * h, f - g - 0.3 * h},
             TPt{x0 + w + 0.2 * h, h - g + 0.2 * h}, TPt{x0 - 0.2 * h, h - g + 0.2 * h}};
    for (TPt& c : frame) c = p + PtRotate(c, t);
}

void CollectLineSegments(TPtArray& segments, const TMapDoc& doc) {
    segments.clear();
    for (const auto& obj : doc.Objects) {
        const auto* poly = dynamic_cast<const TPolyEnt*>(obj.get());
        if (!poly) continue;
        const TLayerDef* layer = doc.Template ? doc.Template->LayerByNo(poly->Layer) : nullptr;
        // An object whose layer is not found counts as visible.
        if (layer && !layer->visible) continue;
        for (const TIdArray& ring : poly->Rings) {
            const size_t n = ring.size();
            // A polygon ring also gets its closing segment: four points give four segments, but
            // three on an open line.
            const size_t count = poly->IsPolygon() && n > 1 ? n : (n ? n - 1 : 0);
            for (size_t i = 0; i < count; ++i) {
                const TMapPoint* a = doc.FindPointById(ring[i]);
                const TMapPoint* b = doc.FindPointById(ring[(i + 1) % n]);
                // A missing point drops the segments that use it; its neighbours are not joined
                // across the gap.
                if (!a || !b) continue;
                const TPt pa{a->X, a->Y}, pb{b->X, b->Y};
                // The negated test also rejects a NaN distance.
                if (!(PtDist(pa, pb) > 1e-9)) continue;
                segments.push_back(pa);
                segments.push_back(pb);
            }
        }
    }
}

// Two convex quads are apart exactly when the normal of some edge separates their projections, so
// the edges of both are tried.
bool SketchQuadsOverlap(const TPtArray& a, const TPtArray& b) {
    if (!IsFrame(a) || !IsFrame(b)) return false;
    auto separated = [&](const TPtArray& e) {
        for (size_t k = 0; k < 4; ++k) {
            const TPt d = e[(k + 1) % 4] - e[k];
            if (d.X == 0 && d.Y == 0) continue; // a collapsed edge has no normal
            const TPt axis{-d.Y, d.X};
            double minA = MaxDouble, maxA = -MaxDouble, minB = MaxDouble, maxB = -MaxDouble;
            for (size_t j = 0; j < 4; ++j) {
                minA = std::min(minA, Dot(a[j], axis));
                maxA = std::max(maxA, Dot(a[j], axis));
                minB = std::min(minB, Dot(b[j], axis));
                maxB = std::max(maxB, Dot(b[j], axis));
            }
            // Equality counts as a gap, so frames that merely touch do not overlap.
            if (maxA <= minB || minA >= maxB) return true;
        }
        return false;
    };
    return !separated(a) && !separated(b);
}

// The point is inside if it lies on the same side of all edges, whichever way the corners run. A
// near-zero product decides nothing, so a point on an edge counts as inside.
bool SketchPointInQuad(const TPtArray& frame, TPt p) {
    if (!IsFrame(frame)) return false;
    int sign = 0;
    for (size_t k = 0; k < 4; ++k) {
        const double c = Cross(frame[(k + 1) % 4] - frame[k], p - frame[k]);
        if (std::fabs(c) < 1e-12) continue;
        const int sg = c > 0 ? 1 : -1;
        if (sign != 0 && sg != sign) return false;
        sign = sg;
    }
    return true;
}

bool SketchSegmentHitsQuad(TPt p, TPt q, const TPtArray& frame) {
    if (!IsFrame(frame)) return false;
    // A segment wholly inside crosses no edge, so its ends are tested first.
    if (SketchPointInQuad(frame, p) || SketchPointInQuad(frame, q)) return true;
    for (size_t k = 0; k < 4; ++k)
        if (SegmentsCross(p, q, frame[k], frame[(k + 1) % 4])) return true;
    return false;
}

// Moves the sides outward by m, assuming right angles: a 10 by 4 frame at the origin with m = 1
// spans (-1, -1) to (11, 5). With m not positive or a collapsed side, out is a plain copy. Since a
// corner is computed from its own old value, out may be the same array as frame.
void InflateQuad(TPtArray& out, const TPtArray& frame, double m) {
    out = frame;
    if (!(m > 0) || !IsFrame(frame)) return;
    const TPt e1 = frame[1] - frame[0], e3 = frame[3] - frame[0];
    const double l1 = PtLen(e1), l3 = PtLen(e3);
    if (l1 < 1e-12 || l3 < 1e-12) return;
    const TPt u = e1 * (m / l1), v = e3 * (m / l3);
    out[0] = frame[0] - u - v;
    out[1] = frame[1] + u - v;
    out[2] = frame[2] + u + v;
    out[3] = frame[3] - u + v;
}

bool QuadBounds(const TPtArray& frame, double& minX, double& minY, double& maxX, double& maxY) {
    // On false the four outputs keep their old values.
    if (!IsFrame(frame)) return false;
    const TBBox b = BoxOfPoints(frame);
    minX = b.MinX;
    minY = b.MinY;
    maxX = b.MaxX;
    maxY = b.MaxY;
    return true;
}
