// Editing a contour set's labels and slope ticks, and cutting its lines around the labels.
#include "model/uMapDoc.h"
#include "model/uTemplate.h"
#include "model/uTemplateSymbology.h"
#include "surface/uContour.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double RadPerDeg = 0.017453292519943295;

// Compares levels with a tolerance equal to the 1e-6 grid that ContourLevelAt places them on, so a
// level carrying a little rounding error still finds its line.
bool SameLevel(double a, double b) {
    return std::fabs(a - b) <= 1e-6;
}

// Erasing moves the later decorations down by one, so an index taken before this call, including
// those in a geometry's DecoIndex, must not be used after it. The index must be a valid one.
void DeleteDecoration(TContourEnt& contour, int32_t i) {
    contour.Decors.erase(contour.Decors.begin() + i);
}

// Rotates the offset of pt by minus the label's angle, so that the tilted box can be tested with
// two absolute values. At 90 degrees a point 3 units above the label has dx 0 and dy 3, which
// gives 3 along the text and 0 across it.
bool HitsLabel(const TMapDoc& doc, const TTextEnt& text, TPt pt, double scale, double tol) {
    const TContourGap box = ContourLabelGap(doc, text, scale);
    const double c = std::cos(text.Angle * RadPerDeg), s = std::sin(text.Angle * RadPerDeg);
    const double dx = pt.X - text.X, dy = pt.Y - text.Y;
    return std::fabs(dx * c + dy * s) <= box.HalfWidth + tol &&
           std::fabs(dy * c - dx * s) <= box.HalfHeight + tol;
}

// Builds the bounding box of the symbol's elements in symbol units and brings pt into that frame,
// rather than transforming each element to the map.
bool HitsTick(const TMapDoc& doc, const TSymbolEnt& tick, TPt pt, double scale, double tol) {
    const TSymbol* sym = FindSymbolOrBuiltin(doc, tick.Sym);
    if (!sym) return false;
    TBBox box;
    for (const TSymElem& e : sym->Elems) {
        switch (e.kind) {
        case seLine:
            BoxExtendPt(box, {e.x1, e.y1});
            BoxExtendPt(box, {e.x2, e.y2});
            break;
        // An arc counts with the box of its full circle, so the area that can be hit may reach
        // beyond the drawn part.
        case seCircle:
        case seArc:
            BoxExtendPt(box, {e.x1 - e.r, e.y1 - e.r});
            BoxExtendPt(box, {e.x1 + e.r, e.y1 + e.r});
            break;
        case sePolygon:
        case sePolyline:
            for (TPt p : e.pts) BoxExtendPt(box, p);
            break;
        // Only the anchor of a text element enters the box, not its extent.
        case seText:
            BoxExtendPt(box, {e.x1, e.y1});
            break;
        }
    }
    if (BoxIsEmpty(box)) return false;
    double m = scale * tick.Scale;
    // A symbol with a size is scaled so that its radius becomes half that size: size 4 with radius
    // 8 gives a factor of 0.25.
    if (sym->size > 0 && sym->Radius() > 0) m = m * sym->size * 0.5 / sym->Radius();
    // Written as a negation so that NaN is refused too; m is a divisor below.
    if (!(m > 0)) return false;
    const double c = std::cos(tick.Angle * RadPerDeg), s = std::sin(tick.Angle * RadPerDeg);
    const double dx = pt.X - tick.X, dy = pt.Y - tick.Y;
    // The tolerance is converted along with the point: a tol of 1 map unit at m = 0.5 is 2 symbol
    // units.
    const double lx = (dx * c + dy * s) / m, ly = (dy * c - dx * s) / m, g = tol / m;
    return lx >= box.MinX - g && lx <= box.MaxX + g && ly >= box.MinY - g && ly <= box.MaxY + g;
}

// Liang-Barsky against the box, in the box's frame: the part of P..Q inside it as tin..tout.
bool ClipToGap(TPt P, TPt Q, const TContourGap& g, double c, double s, double& tin, double& tout) {
    // along and across are the segment's step in the box's frame, p0 and q0 its start relative to
    // the box centre.
    const double along = (Q.X - P.X) * c + (Q.Y - P.Y) * s;
    const double p0 = (P.X - g.Centre.X) * c + (P.Y - g.Centre.Y) * s;
    const double across = (Q.Y - P.Y) * c - (Q.X - P.X) * s;
    const double q0 = (P.Y - g.Centre.Y) * c - (P.X - g.Centre.X) * s;
    tin = 0;
    tout = 1;
    // Each call handles one side of the box, where points inside satisfy p * t <= q. A negative p
    // means the segment enters through that side and raises tin; a positive p means it leaves and
    // lowers tout.
    auto clip = [&](double p, double q) {
        // A segment parallel to the side never crosses it, so it is wholly inside or wholly
        // outside that side.
        if (std::fabs(p) < 1e-15) return q >= 0;
        const double r = q / p;
        if (p >= 0) {
            if (r < tin) return false;
            tout = std::min(tout, r);
        } else {
            if (r > tout) return false;
            tin = std::max(tin, r);
        }
        return true;
    };
    // With half width 2 and a segment running from -4 to 4 along the text, the first two calls
    // give tin 0.25 and tout 0.75. After a false result tin and tout may be half updated and mean
    // nothing.
    return clip(-along, p0 + g.HalfWidth) && clip(along, g.HalfWidth - p0) &&
           clip(-across, q0 + g.HalfHeight) && clip(across, g.HalfHeight - q0);
}

// A stretch of a line measured in segments: the whole part is the segment number, the fraction the
// position on it, so 2.25 lies a quarter of the way from vertex 2 to vertex 3.
struct TRange {
    double A = 0;
    double B = 0;
};

} // namespace

void AddContourDecoration(TContourEnt& contour, int32_t kind, double level, TPt pos) {
    contour.Decors.push_back({kind, level, pos.X, pos.Y});
}

int32_t FindContourDecorationNear(const TMapDoc&, const TContourEnt& contour, const TContourGeom* geom,
                                  int32_t kind, double level, TPt pt, double tol) {
    if (!geom) return -1;
    for (size_t i = 0; i < contour.Decors.size(); ++i) {
        const TContourDecor& d = contour.Decors[i];
        if (d.Kind != kind || !SameLevel(d.Z, level)) continue;
        TPt foot;
        double angle, dist;
        // The stored position may lie off the current line, so its foot on that line is what gets
        // compared with pt. A decoration for which no foot is found is passed over.
        if (FindNearestOnLevel(geom->Lines, d.Z, {d.X, d.Y}, foot, angle, dist) && PtDist(foot, pt) <= tol)
            return int32_t(i);
    }
    return -1;
}

int32_t HitTestContourDecoration(TMapDoc& doc, TContourEnt& contour, int32_t kind, TPt pt, double scale,
                                 double tol) {
    if (!(scale > 0)) return -1;
    // Bringing the geometry up to date first is what makes the DecoIndex entries valid positions
    // in contour.Decors.
    const TContourGeom* geom = GetContourGeom(doc, contour);
    for (size_t i = 0; i < geom->DecoObjects.size(); ++i) {
        // DecoObjects and DecoIndex run in parallel, but decorations that no longer meet a line
        // have no object, so i itself is not an index into Decors.
        const int32_t index = geom->DecoIndex[i];
        if (contour.Decors[size_t(index)].Kind != kind) continue;
        const TMapObject* obj = geom->DecoObjects[i].get();
        if (const auto* t = dynamic_cast<const TTextEnt*>(obj)) {
            if (HitsLabel(doc, *t, pt, scale, tol)) return index;
        } else if (const auto* s = dynamic_cast<const TSymbolEnt*>(obj)) {
            if (HitsTick(doc, *s, pt, scale, tol)) return index;
        }
    }
    return -1;
}

bool ToggleContourDecorationAt(TMapDoc& doc, TContourEnt& contour, int32_t kind, TPt pt, double tol,
                               double scale) {
    // The drawn label or tick is tested first because it can reach farther than tol from its
    // anchor; a click on the end of a long label should remove it and not add another.
    if (const int32_t g = HitTestContourDecoration(doc, contour, kind, pt, scale, tol); g >= 0) {
        DeleteDecoration(contour, g);
        return true;
    }
    const TContourGeom* geom = GetContourGeom(doc, contour);
    const int32_t i = FindNearestContourLine(geom, pt, tol, ContourMinorLayerHidden(doc, contour));
    if (i < 0) return false;
    const double level = geom->Lines[size_t(i)].Level;
    TPt foot;
    double angle, dist;
    // Moves the click onto the contour, so that the stored position is a point of the line and not
    // the raw pt.
    if (!FindNearestOnLevel(geom->Lines, level, pt, foot, angle, dist)) return false;
    if (const int32_t h = FindContourDecorationNear(doc, contour, geom, kind, level, foot, tol); h >= 0)
        DeleteDecoration(contour, h);
    else
        AddContourDecoration(contour, kind, level, foot);
    return true;
}

// Collects all crossings first and adds decorations afterwards, so both passes work on the same
// geometry while Decors grows.
int32_t AddContourDecorationsAlongLine(TMapDoc& doc, TContourEnt& contour, int32_t kind, const TPtArray& pts,
                                       bool closed, double tol) {
    const size_t n = pts.size();
    if (n < 2) return 0;
    const TContourGeom* geom = GetContourGeom(doc, contour);
    const bool onlyIndex = ContourMinorLayerHidden(doc, contour);
    // One box per contour line, computed once, lets each drawn segment dismiss distant lines
    // without looking at their points.
    std::vector<TBBox> boxes;
    boxes.reserve(geom->Lines.size());
    for (const TContourLine& line : geom->Lines) boxes.push_back(BoxOfPoints(line.Pts));
    struct TCrossing {
        double Level;
        TPt Pt;
    };
    std::vector<TCrossing> crossings;
    const size_t drawnSegs = closed ? n : n - 1;
    for (size_t i = 0; i < drawnSegs; ++i) {
        const TPt a = pts[i], b = pts[(i + 1) % n];
        if (!(PtDist(a, b) > 0)) continue;
        const TBBox sb = BoxOfPoints({a, b});
        for (size_t l = 0; l < geom->Lines.size(); ++l) {
            const TContourLine& line = geom->Lines[l];
            if ((onlyIndex && !line.Major) || !BoxesIntersect(boxes[l], sb)) continue;
            const size_t ln = line.Pts.size();
            const size_t segs = ln < 2 ? 0 : line.Closed ? ln : ln - 1;
            for (size_t k = 0; k < segs; ++k) {
                TPt p;
                double t, u;
                // Both segment ends count, so a crossing exactly at a vertex is found by two
                // neighbouring segments; the distance checks in the second pass drop the repeat.
                if (LineIntersection(a, b, line.Pts[k], line.Pts[(k + 1) % ln], p, t, u) && t >= 0 &&
                    t <= 1 && u >= 0 && u <= 1)
                    crossings.push_back({line.Level, p});
            }
        }
    }
    const size_t before = contour.Decors.size();
    int32_t added = 0;
    for (const TCrossing& x : crossings) {
        if (FindContourDecorationNear(doc, contour, geom, kind, x.Level, x.Pt, tol) >= 0) continue;
        bool near = false;
        // Entries from before onwards were added by this call and so share its kind; only level
        // and distance need checking.
        for (size_t j = before; j < contour.Decors.size() && !near; ++j) {
            const TContourDecor& d = contour.Decors[j];
            near = SameLevel(d.Z, x.Level) && PtDist({d.X, d.Y}, x.Pt) <= tol;
        }
        if (near) continue;
        AddContourDecoration(contour, kind, x.Level, x.Pt);
        ++added;
    }
    return added;
}

// Adds up per byte: "12.5" gives 3 * 0.556 + 0.278 = 1.946. A character encoded in several bytes
// counts 0.6 for each of them.
double EstimateTextWidthEm(const std::string& text) {
    double w = 0;
    for (unsigned char ch : text) {
        if (ch == ',' || ch == '.')
            w += 0.278;
        else if (ch == '-')
            w += 0.333;
        else if (ch >= '0' && ch <= '9')
            w += 0.556;
        else
            w += 0.6;
    }
    return w;
}

TContourGap MakeContourGap(const TTextEnt& text, double width, double height, double margin) {
    return {TPt{text.X, text.Y}, text.Angle, width * 0.5 + margin, height * 0.5 + margin};
}

TContourGap ContourLabelGap(const TMapDoc& doc, const TTextEnt& text, double scale) {
    double h = 2;
    if (doc.Template) {
        TTextStyle style;
        h = doc.EffectiveTextStyle(&text, style).height;
        if (!(h > 0)) h = 2;
    }
    const double H = h * scale;
    // With h = 2 and scale 0.5, H is 1. The text "100" is then 1.668 * 1.4 = 2.335 wide, and the
    // 0.3 margin makes the half width about 1.468 and the half height 0.8.
    return MakeContourGap(text, EstimateTextWidthEm(text.Text) * H * 1.4, H, 0.3 * H);
}

// Turns each label box into a range of line positions, merges the ranges and emits what remains
// between them as pieces.
bool SplitContourAroundLabels(const TPtArray& pts, bool closed, const TContourGaps& gaps,
                              TContourPieces& pieces) {
    pieces.clear();
    const int64_t n = int64_t(pts.size());
    if (n < 2 || gaps.empty()) return false;
    const int64_t m = closed ? n : n - 1;
    // The double modulo also wraps negative numbers, which the backward walk on a closed line
    // produces: -1 becomes n - 1.
    auto vertex = [&](int64_t k) { return pts[size_t(((k % n) + n) % n)]; };
    std::vector<TRange> cuts;
    for (const TContourGap& g : gaps) {
        if (!(g.HalfWidth > 0) || !(g.HalfHeight > 0)) continue;
        const double c = std::cos(g.Angle * RadPerDeg), s = std::sin(g.Angle * RadPerDeg);
        int64_t nearest = -1;
        double best = 0, tNear = 0;
        for (int64_t a = 0; a < m; ++a) {
            double t;
            const double d = DistPtSegment(g.Centre, vertex(a), vertex(a + 1), t);
            if (nearest < 0 || d < best) {
                nearest = a;
                best = d;
                tNear = t;
            }
        }
        // A line farther from the centre than the half height is left whole, even if it clips one
        // end of the box.
        if (best > g.HalfHeight) continue;
        double tin, tout, hi = 0, lo = 0;
        bool hiFound = false, loFound = false;
        // Walks forward from the nearest segment to where the line leaves the box, so only the
        // stretch through the label is cut and not a later return of the line. The step limit ends
        // the walk on a closed line that never leaves.
        for (int64_t step = 0, a = nearest; step <= m && !hiFound; ++step, ++a) {
            if (!closed && a > m - 1) break;
            if (!ClipToGap(vertex(a), vertex(a + 1), g, c, s, tin, tout)) {
                hi = double(a);
                hiFound = true;
            } else if (tout < 0.999999999999) {
                hi = double(a) + std::max(tout, step == 0 ? tNear : 0.0);
                hiFound = true;
            } else if (!closed && a == m - 1) {
                hi = double(m);
                hiFound = true;
            }
        }
        // The same walk backwards. On a closed line a may fall below 0, and lo with it.
        for (int64_t step = 0, a = nearest; step <= m && !loFound; ++step, --a) {
            if (!closed && a < 0) break;
            if (!ClipToGap(vertex(a), vertex(a + 1), g, c, s, tin, tout)) {
                lo = double(a + 1);
                loFound = true;
            } else if (tin > 1e-12) {
                lo = double(a) + std::min(tin, step == 0 ? tNear : 1.0);
                loFound = true;
            } else if (!closed && a == 0) {
                lo = 0;
                loFound = true;
            }
        }
        if (!hiFound || !loFound) return true; // the whole line lies under the label
        // A box the line passes beside without entering it cuts nothing.
        if (hi <= lo) continue;
        // Brings lo into 0..m and splits a cut that passes the first vertex. With m = 10, the cut
        // -0.3..0.4 becomes 9.7..10.4 and is stored as 9.7..10 and 0..0.4.
        if (closed) {
            while (lo < 0) {
                lo += double(m);
                hi += double(m);
            }
            while (lo >= double(m)) {
                lo -= double(m);
                hi -= double(m);
            }
            if (hi - lo >= double(m)) return true;
            if (hi > double(m)) {
                cuts.push_back({lo, double(m)});
                cuts.push_back({0, hi - double(m)});
            } else {
                cuts.push_back({lo, hi});
            }
        } else {
            cuts.push_back({lo, hi});
        }
    }
    if (cuts.empty()) return false;
    // Merging compares each range with the last merged one only, which requires them in order of
    // their start.
    std::stable_sort(cuts.begin(), cuts.end(), [](const TRange& a, const TRange& b) { return a.A < b.A; });
    std::vector<TRange> merged;
    for (const TRange& r : cuts) {
        if (!merged.empty() && r.A <= merged.back().B)
            merged.back().B = std::max(merged.back().B, r.B);
        else
            merged.push_back(r);
    }
    std::vector<TRange> visible;
    double from = 0;
    for (const TRange& r : merged) {
        if (r.A - from > 1e-9) visible.push_back({from, r.A});
        from = std::max(from, r.B);
    }
    if (double(m) - from > 1e-9) visible.push_back({from, double(m)});
    // The pieces on either side of a closed line's first vertex are one piece. With m = 10 and a
    // cut 4..5, the spans 0..4 and 5..10 become 5..14.
    if (closed && visible.size() > 1 && visible.front().A <= 1e-9 && visible.back().B >= double(m) - 1e-9) {
        visible.back().B = double(m) + visible.front().B;
        visible.erase(visible.begin());
    }
    auto pointAt = [&](double p) {
        int64_t k = int64_t(std::floor(p));
        // Position m on an open line would select a segment past the end; clamped, it is fraction
        // 1 of the last segment.
        if (!closed) k = std::clamp<int64_t>(k, 0, m - 1);
        const TPt a = vertex(k), b = vertex(k + 1);
        return a + (b - a) * (p - double(k));
    };
    for (const TRange& r : visible) {
        if (r.B - r.A < 1e-9) continue;
        TPtArray piece;
        auto add = [&](TPt p) {
            if (!piece.empty() && std::fabs(piece.back().X - p.X) < 1e-12 &&
                std::fabs(piece.back().Y - p.Y) < 1e-12)
                return;
            piece.push_back(p);
        };
        add(pointAt(r.A));
        // Adds the vertices strictly inside the range; past m on a closed line they wrap round to
        // the start.
        for (int64_t k = int64_t(std::floor(r.A)) + 1; double(k) < r.B; ++k)
            if (double(k) > r.A) add(vertex(k));
        add(pointAt(r.B));
        if (piece.size() >= 2) pieces.push_back(std::move(piece));
    }
    return true;
}
