// TMapPainter: clipping, the canvas primitives with their two back ends (the canvas, or the fill raster when
// drawing anti-aliased in raster mode) and lines with template line types.
#include "render/uPainterLines.h"
#include "render/uMapPainter.h"

#include "model/uText.h"
#include "render/uPixelOps.h"

#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cmath>

namespace {
// Clips geometry and strokes it, from single pixels up to lines with patterns, parallels and
// decorations. DrawLine takes map points, converts them and chooses by line type between
// DrawScreenPolyline and DrawLinePattern; the pieces are clipped to ClipRect and end in primitives
// that ask AA() whether the canvas or FillRaster draws them. The canvas pen and brush are state
// shared by both back ends, so SetPen must come before a stroke and is repeated after symbols or
// texts that may have changed it. The SegWindow fields limit what is drawn of a single patterned
// segment without moving its pattern.
constexpr double RadToDegree = 57.29577951308232;

inline int32_t Rnd(double v) {
    return static_cast<int32_t>(std::clamp<int64_t>(RoundHalfEven(v), -(1 << 30), 1 << 30));
}
inline TScreenPt Add(TScreenPt a, double x, double y) {
    return {a.X + x, a.Y + y};
}
inline double Dist(TScreenPt a, TScreenPt b) {
    return std::hypot(b.X - a.X, b.Y - a.Y);
}

// Points on the border count as inside.
bool InsideRect(TScreenPt p, const TClipRect& r) {
    return p.X >= r[0] && p.X <= r[2] && p.Y >= r[1] && p.Y <= r[3];
}

// Packs red into the low byte: red 255, green 128, blue 0 gives 0x0080FF.
TColor ToTColor(const QColor& c) {
    return TColor(c.red()) | (TColor(c.green()) << 8) | (TColor(c.blue()) << 16);
}

QPolygon RoundedPolygon(const TScreenPtArray& pts) {
    QPolygon poly(static_cast<int>(pts.size()));
    for (size_t i = 0; i < pts.size(); ++i) poly.setPoint(static_cast<int>(i), Rnd(pts[i].X), Rnd(pts[i].Y));
    return poly;
}

TTextStyle ArialStyle(double height) {
    TTextStyle s;
    s.font = "Arial";
    s.height = height;
    return s;
}
} // namespace

// ---- clipping

bool ClipSegmentToRect(TScreenPt& a, TScreenPt& b, const TClipRect& rect) {
    // A point without a position (NaN, infinite) has no visible part.
    if (!std::isfinite(a.X) || !std::isfinite(a.Y) || !std::isfinite(b.X) || !std::isfinite(b.Y))
        return false;
    // Liang-Barsky clipping: the segment is a + t * (dx, dy), and the sides of the rectangle
    // narrow the visible range t0 to t1. From (-10, 5) to (30, 5) with x limited to 0 to 20, t0
    // becomes 0.25 and t1 0.75, giving (0, 5) and (20, 5).
    const double dx = b.X - a.X, dy = b.Y - a.Y;
    double t0 = 0, t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.X - rect[0], rect[2] - a.X, a.Y - rect[1], rect[3] - a.Y};
    for (int i = 0; i < 4; ++i) {
        // Parallel to this side: the segment is wholly on one side of it, and dividing by p would
        // be meaningless.
        if (std::fabs(p[i]) < 1e-12) {
            if (q[i] < 0) return false;
            continue;
        }
        const double r = q[i] / p[i];
        // A negative p means the segment enters across this side and can only raise t0; otherwise
        // it leaves and can only lower t1.
        if (p[i] < 0) {
            if (r > t1) return false;
            t0 = std::max(t0, r);
        } else {
            if (r < t0) return false;
            t1 = std::min(t1, r);
        }
    }
    // Both ends are computed from the unclipped start. An end that needs no clipping keeps its
    // exact coordinates, and DrawScreenPolyline relies on that when it compares ends for equality.
    const TScreenPt a0 = a;
    if (t1 < 1) b = {a0.X + dx * t1, a0.Y + dy * t1};
    if (t0 > 0) a = {a0.X + dx * t0, a0.Y + dy * t0};
    return true;
}

TScreenPtArray ClipPolygonToRect(const TScreenPtArray& ring, const TClipRect& rect) {
    // Sutherland-Hodgman: each side clips what the side before it left. A concave ring stays one
    // ring, with edges along the border where parts were cut away. The result can be empty or have
    // too few points for an area, so callers check its size.
    TScreenPtArray cur = ring, next;
    for (int side = 0; side < 4 && !cur.empty(); ++side) {
        auto inside = [&](const TScreenPt& p) {
            switch (side) {
            case 0:
                return p.X >= rect[0];
            case 1:
                return p.X <= rect[2];
            case 2:
                return p.Y >= rect[1];
            default:
                return p.Y <= rect[3];
            }
        };
        auto cross = [&](const TScreenPt& s, const TScreenPt& e) {
            const double edge = side == 0 ? rect[0] : side == 1 ? rect[2] : side == 2 ? rect[1] : rect[3];
            if (side < 2) {
                // Only called with s and e on different sides of the edge, so the divisor is not
                // zero.
                const double t = (edge - s.X) / (e.X - s.X);
                return TScreenPt{edge, s.Y + (e.Y - s.Y) * t};
            }
            const double t = (edge - s.Y) / (e.Y - s.Y);
            return TScreenPt{s.X + (e.X - s.X) * t, edge};
        };
        next.clear();
        for (size_t i = 0; i < cur.size(); ++i) {
            // The point before the first is the last, so the ring closes by itself and need not
            // repeat its first point.
            const TScreenPt& s = cur[(i + cur.size() - 1) % cur.size()];
            const TScreenPt& e = cur[i];
            const bool si = inside(s), ei = inside(e);
            // Coming in adds the crossing and then the point, going out adds just the crossing,
            // and staying outside adds nothing.
            if (ei) {
                if (!si) next.push_back(cross(s, e));
                next.push_back(e);
            } else if (si) {
                next.push_back(cross(s, e));
            }
        }
        cur.swap(next);
    }
    return cur;
}

TScreenPtArray ClipPolygonConvex(const TScreenPtArray& ring, const TScreenPtArray& clip) {
    // Fewer than three clip points bound no area and mean that there is no limit.
    if (clip.size() < 3) return ring;
    double area = 0;
    for (size_t i = 0; i < clip.size(); ++i) {
        const TScreenPt& p = clip[i];
        const TScreenPt& q = clip[(i + 1) % clip.size()];
        area += p.X * q.Y - q.X * p.Y;
    }
    // Twice the signed area tells which way the clip polygon runs, and the sign makes the inside
    // positive for both ways. The corners (0, 0), (10, 0), (10, 10) sum to 100, so (5, 2) gets
    // side value 20 at the first edge; in reverse order both signs change.
    const double sign = area >= 0 ? 1 : -1;
    TScreenPtArray cur = ring, next;
    // Each edge cuts along its endless line, which gives the right result only for a convex clip
    // polygon.
    for (size_t k = 0; k < clip.size() && !cur.empty(); ++k) {
        const TScreenPt c0 = clip[k], c1 = clip[(k + 1) % clip.size()];
        auto side = [&](const TScreenPt& p) {
            return sign * ((c1.X - c0.X) * (p.Y - c0.Y) - (c1.Y - c0.Y) * (p.X - c0.X));
        };
        next.clear();
        for (size_t i = 0; i < cur.size(); ++i) {
            const TScreenPt& s = cur[(i + cur.size() - 1) % cur.size()];
            const TScreenPt& e = cur[i];
            const double sa = side(s), sb = side(e);
            auto crossing = [&] {
                // Side values grow linearly along the segment: -2 and 6 put the crossing a quarter
                // of the way from s.
                const double t = std::fabs(sa - sb) < 1e-12 ? 0 : sa / (sa - sb);
                return TScreenPt{s.X + (e.X - s.X) * t, s.Y + (e.Y - s.Y) * t};
            };
            if (sb >= 0) {
                if (sa < 0) next.push_back(crossing());
                next.push_back(e);
            } else if (sa >= 0) {
                next.push_back(crossing());
            }
        }
        cur.swap(next);
    }
    return cur;
}

// ---- canvas primitives

void TMapPainter::Line(TScreenPt a, TScreenPt b) {
    if (AA())
        StrokeAA({a, b}, false);
    else
        DrawClippedLine(*Canvas, a.X, a.Y, b.X, b.Y);
}

void TMapPainter::ClippedLine(TScreenPt a, TScreenPt b) {
    if (ClipSegmentToRect(a, b, ClipRect)) Line(a, b);
}

void TMapPainter::Polyline(const TScreenPtArray& points) {
    if (AA())
        StrokeAA(points, false);
    else
        DrawClippedPolyline(*Canvas, RoundedPolygon(points));
}

void TMapPainter::Polygon(const TScreenPtArray& points, bool winding) {
    if (AA()) {
        // The fill goes first so that the outline lies over its rim. Brushes other than solid ones
        // leave the inside unfilled here.
        if (Canvas->brush().style() == Qt::SolidPattern)
            FillRaster->FillPolygons({points}, 0, ToTColor(Canvas->brush().color()), 255, winding);
        StrokeAA(points, true);
        return;
    }
    Canvas->drawPolygon(RoundedPolygon(points), winding ? Qt::WindingFill : Qt::OddEvenFill);
}

void TMapPainter::Circle(double cx, double cy, double r) {
    if (AA()) {
        const bool penClear = Canvas->pen().style() == Qt::NoPen;
        if (Canvas->brush().style() == Qt::SolidPattern) {
            // Without a pen the disc grows by half a pixel, the part a one-pixel outline would
            // have added outside the radius.
            const double rr = penClear ? r + 0.5 : r;
            FillRaster->FillPolygons({CirclePolygon(cx, cy, rr, rr)}, 0, ToTColor(Canvas->brush().color()),
                                     255, false);
        }
        if (r > 0) StrokeAA(CirclePolygon(cx, cy, r, r), true);
        return;
    }
    CanvasCircle(*Canvas, cx, cy, r);
}

void TMapPainter::Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (AA()) {
        // Whole coordinates are pixel centres and x2, y2 lie one past the end: 10 to 19 gives
        // corners at 10 and 18, which a one-pixel stroke widens to the 9 pixels 10 to 18.
        const TScreenPtArray corners{{double(x1), double(y1)},
                                     {double(x2 - 1), double(y1)},
                                     {double(x2 - 1), double(y2 - 1)},
                                     {double(x1), double(y2 - 1)}};
        if (!StampedRectangle(corners, x1, y1, x2 - x1, y2 - y1)) Polygon(corners, false);
        return;
    }
    // A QRect outline covers width + 1 pixels; a canvas rectangle ends before its right edge.
    Canvas->drawRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
}

// What Polygon draws for the corners, from stamps of the same rectangle drawn before: the same pixels
// at a fraction of the filler's work. False where no stamp serves (drawn the ordinary way).
bool TMapPainter::StampedRectangle(const TScreenPtArray& corners, int32_t x, int32_t y, int32_t w,
                                   int32_t h) {
    const bool fill = Canvas->brush().style() == Qt::SolidPattern;
    const bool stroke = Canvas->pen().style() != Qt::NoPen;
    const double width = stroke ? StrokeWidth() : 0;
    // The colour is not part of the key, because it is given only when a stamp is blended. The
    // position is not either, since a stamp is moved by the offset from where it was taken.
    auto same = [&](const TRectStamp& s) {
        return s.W == w && s.H == h && s.Fill == fill && s.Stroke == stroke && s.StrokeWidth == width;
    };
    auto it = std::find_if(RectStamps.begin(), RectStamps.end(), same);
    if (it == RectStamps.end()) {
        if (RectStamps.size() >= 32) return false; // handles come in a few sizes; others are filled
        TRectStamp s{w, h, fill, stroke, width, false, x, y, {}, {}};
        TStampResult inside = srTaken, edge = srTaken;
        if (fill) inside = FillRaster->TakeStamp({corners}, 0, false, s.Inside);
        if (stroke) {
            BuildStrokeRings(corners, true, width, StrokeRings, StrokeRingCount);
            edge = FillRaster->TakeStamp(StrokeRings, StrokeRingCount - 1, true, s.Edge);
        }
        // An inexact stamp is stored all the same: the next rectangle of this kind then finds it
        // and goes straight to the ordinary way.
        s.Inexact = inside == srInexact || edge == srInexact;
        // Taken at the raster's edge the stamps are clipped: the next of the size takes them anew.
        if (!s.Inexact && (inside == srAtEdge || edge == srAtEdge)) return false;
        RectStamps.push_back(std::move(s));
        // Adding to the vector may move its elements, so the iterator is taken only afterwards.
        it = RectStamps.end() - 1;
    }
    if (it->Inexact) return false;
    const int32_t dx = x - it->X, dy = y - it->Y;
    // Both stamps are tested before either is blended. A false result therefore leaves the raster
    // untouched, and Polygon can draw the whole rectangle without doubling a part.
    if ((fill && !FillRaster->StampFits(it->Inside, dx, dy)) ||
        (stroke && !FillRaster->StampFits(it->Edge, dx, dy)))
        return false;
    if (fill) FillRaster->BlendStamp(it->Inside, dx, dy, ToTColor(Canvas->brush().color()));
    if (stroke) FillRaster->BlendStamp(it->Edge, dx, dy, ToTColor(Canvas->pen().color()));
    return true;
}

void TMapPainter::SetPixel(int32_t x, int32_t y, TColor color) {
    if (AA()) {
        // The pixel is filled as the unit square around its centre, which covers it fully and its
        // neighbours not at all.
        FillRaster->FillPolygons(
            {{{x - 0.5, y - 0.5}, {x + 0.5, y - 0.5}, {x + 0.5, y + 0.5}, {x - 0.5, y + 0.5}}}, 0, color, 255,
            false);
        return;
    }
    Canvas->fillRect(x, y, 1, 1,
                     QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF)));
}

void TMapPainter::StrokeAA(const TScreenPtArray& points, bool closed) {
    if (Canvas->pen().style() == Qt::NoPen || !FillRaster) return;
    // StrokeRings is a buffer kept between calls, so StrokeRingCount and not its size says how
    // many rings are valid. The rings are filled by winding, as overlapping parts of a stroke
    // would cancel out under the odd-even rule.
    BuildStrokeRings(points, closed, StrokeWidth(), StrokeRings, StrokeRingCount);
    FillRaster->FillPolygons(StrokeRings, StrokeRingCount - 1, ToTColor(Canvas->pen().color()), 255, true);
}

// ---- lines

void TMapPainter::DrawScreenPolyline(const TScreenPtArray& input, bool closed) {
    if (input.size() < 2) return;
    const TScreenPtArray* pts = &input;
    TScreenPtArray ring;
    // A line that returns to its start is drawn as a ring without the repeated point, so its start
    // is joined like the other corners. Four points are the least for this: A, B, C, A becomes a
    // ring of three.
    if (!closed && input.size() >= 4 && input.front() == input.back()) {
        ring.assign(input.begin(), input.end() - 1);
        pts = &ring;
        closed = true;
    }
    const TScreenPtArray& p = *pts;
    const size_t count = p.size();
    // Two points marked as closed are still one segment; drawn as a loop it would be stroked there
    // and back.
    const bool loop = closed && count >= 3;
    const size_t segs = loop ? count : count - 1;
    const bool aa = AA();

    // A canvas pen that is not solid is drawn segment by segment, clipped, without building runs.
    if (!aa && Canvas->pen().style() != Qt::SolidLine) {
        if (Canvas->pen().style() == Qt::NoPen) return;
        for (size_t i = 0; i < segs; ++i) ClippedLine(p[i], p[(i + 1) % count]);
        return;
    }
    if (aa) {
        bool allInside = true;
        for (const TScreenPt& q : p)
            if (!InsideRect(q, ClipRect)) {
                allInside = false;
                break;
            }
        if (allInside) {
            StrokeAA(p, loop);
            return;
        }
    } else {
        bool allInside = true;
        for (const TScreenPt& q : p)
            if (!InsideRect(q, ClipRect)) {
                allInside = false;
                break;
            }
        if (allInside) {
            QPolygon poly = RoundedPolygon(p);
            // drawPolyline does not close a line, so the first point is added again.
            if (loop) poly << poly.front();
            Canvas->drawPolyline(poly);
            return;
        }
    }
    // Runs of visible pieces; a ring keeps its first run to join it to the last one.
    const bool keepFirst = aa && loop && InsideRect(p[0], ClipRect);
    TScreenPtArray run, kept;
    bool haveKept = false, firstRun = true;
    TScreenPt runEnd{};
    auto stroke = [&](const TScreenPtArray& r) {
        if (aa)
            StrokeAA(r, false);
        else
            Canvas->drawPolyline(RoundedPolygon(r));
    };
    // Ends the current run. The first run of a ring that starts in view is set aside and not
    // drawn, because the last run may turn out to lead into it.
    auto flush = [&] {
        if (run.size() >= 2) {
            if (keepFirst && firstRun) {
                kept = run;
                haveKept = true;
            } else {
                stroke(run);
            }
            firstRun = false;
        }
        run.clear();
    };
    for (size_t i = 0; i < segs; ++i) {
        TScreenPt a = p[i], b = p[(i + 1) % count];
        if (!ClipSegmentToRect(a, b, ClipRect)) {
            flush();
            continue;
        }
        // The exact comparison is intended: an unclipped start equals the end of the segment
        // before, whereas a clipped one marks a gap and begins a new run.
        if (!run.empty() && a == runEnd) {
            run.push_back(b);
        } else {
            flush();
            run = {a, b};
        }
        runEnd = b;
    }
    // Joins the runs across the ring's start. If only p2 of p0 to p3 lies outside, the runs p0,
    // p1, c1 and c2, p3, p0 become c2, p3, p0, p1, c1; the shared p0 is taken once.
    if (haveKept && run.size() >= 2 && run.back() == kept.front()) {
        run.insert(run.end(), kept.begin() + 1, kept.end());
        haveKept = false;
    }
    // If the run in hand is the first one of such a ring, flush moves it to kept and the last line
    // draws it, so it is drawn once.
    if (run.size() >= 2 && (!keepFirst || !firstRun))
        stroke(run);
    else
        flush();
    if (haveKept) stroke(kept);
}

// Parallels are drawn first, then the line itself, then the decorations on top. Fewer than two
// points draw nothing.
void TMapPainter::DrawLine(const TPtArray& points, bool closed, const std::string& lineTypeName, TColor color,
                           double width) {
    if (points.size() < 2) return;
    const TScreenPtArray scr = MapToScreenArray(points);
    SetPen(color, width);
    const TTemplate* tmpl = CurrentTemplate();
    const TLineType* lt = LineTypeOf(lineTypeName);
    if (lt && !lt->Parallels.empty()) {
        DrawParallels(points, closed, lt, color, width);
        // DrawParallels may leave another pen behind when its pattern is drawn.
        SetPen(color, width);
    }
    if (!lt || lt->IsSolid()) {
        DrawScreenPolyline(scr, closed);
        return;
    }
    if (lt->Decos.empty()) {
        DrawLinePattern(scr, closed, lt, color, width, true);
        return;
    }
    TLinePlaceArray places;
    TLineGapArray gaps;
    // Pixels per mm divided by pixels per map unit gives map units per mm: 4 and 2 make 2. Places
    // and gaps are found in map space, so the gaps are cut from the map points and not from the
    // screen points.
    ComputeDecorationPlaces(places, tmpl, lt, points, closed, Viewport->MmToPixels(1) / Viewport->Zoom, gaps);
    if (!gaps.empty()) {
        TLineRuns runs;
        SplitRunsAtGaps(runs, points, closed, gaps);
        // A run between gaps is open even if the whole line is closed.
        for (const TPtArray& run : runs) DrawTypedScreenLine(MapToScreenArray(run), false, lt, color, width);
    } else {
        DrawTypedScreenLine(scr, closed, lt, color, width);
    }
    DrawDecorations(places, color, width);
}

void TMapPainter::DrawTypedScreenLine(const TScreenPtArray& points, bool closed, const TLineType* lineType,
                                      TColor color, double width) {
    // A pattern of dashes alone has no space in it and is drawn as a solid line; an empty element
    // list passes this test too.
    const bool onlyDashes = !lineType || std::all_of(lineType->Elems.begin(), lineType->Elems.end(),
                                                     [](const TLtElem& e) { return e.kind == ltDash; });
    if (onlyDashes)
        DrawScreenPolyline(points, closed);
    else
        DrawLinePattern(points, closed, lineType, color, width, true);
}

void TMapPainter::DrawParallels(const TPtArray& points, bool closed, const TLineType* lineType, TColor color,
                                double width) {
    TLineRuns runs;
    ParallelLines(runs, lineType, points, closed, Viewport->MmToPixels(1) / Viewport->Zoom);
    bool stroke = false, space = false;
    for (const TLtElem& e : lineType->Elems) {
        // A dot counts as stroke and as space, so dots alone already make a broken line. Dashes
        // without gaps, or texts and symbols alone, give solid parallels.
        stroke = stroke || e.kind == ltDash || e.kind == ltDot;
        space = space || e.kind == ltGap || e.kind == ltDot;
    }
    const bool broken = stroke && space;
    SetPen(color, width);
    for (const TPtArray& run : runs) {
        const TScreenPtArray scr = MapToScreenArray(run);
        // The last argument leaves out texts and symbols, which would otherwise be repeated on
        // each parallel.
        if (broken)
            DrawLinePattern(scr, closed, lineType, color, width, false);
        else
            DrawScreenPolyline(scr, closed);
    }
}

void TMapPainter::PlainSegment(TScreenPt a, TScreenPt b, bool window) {
    if (!window) {
        ClippedLine(a, b);
        return;
    }
    const double len = Dist(a, b);
    if (len < 1e-9 || SegWindowTo <= SegWindowFrom) return;
    const double ex = (b.X - a.X) / len, ey = (b.Y - a.Y) / len;
    // The window is measured in pixels from a and cut to the segment: 30 to 140 on a length of 100
    // draws 30 to 100.
    const double d0 = std::max(0.0, SegWindowFrom), d1 = std::min(len, SegWindowTo);
    if (d1 > d0) ClippedLine(Add(a, ex * d0, ey * d0), Add(a, ex * d1, ey * d1));
}

void TMapPainter::PatternDot(TScreenPt p, TScreenPt e, double along, bool window) {
    // Half a pixel of tolerance keeps a dot that lies on the window's edge.
    if (window && (along < SegWindowFrom - 0.5 || along > SegWindowTo + 0.5)) return;
    ClippedLine(p, Add(p, e.X, e.Y));
}

// Walks the pattern along the segments from to up to, but not including, to. Phase is the current
// element and remaining the pixels left of it; both are references and carry over the vertices, so
// a dash can bend around a corner. Scale includes the fitting of the pattern to the line, whereas
// pxPerMm does not and keeps the offsets of texts and symbols at their true size.
void TMapPainter::PatternWalk(const TScreenPtArray& pts, size_t from, size_t to, const TLineType* lt,
                              double scale, double pxPerMm, size_t& phase, double& remaining, bool withExtras,
                              const std::vector<const TSymbol*>& symbols, bool window, TColor color,
                              double width) {
    const TLtElemArray& elems = lt->Elems;
    const size_t n = elems.size();
    const double periodScaled = lt->PatternLength() * scale;
    auto nextPhase = [&] {
        phase = (phase + 1) % n;
        // Kinds up to ltGap take up length; the others are points on the line and leave nothing to
        // walk. The test depends on the order of the kinds.
        remaining = elems[phase].kind <= ltGap ? elems[phase].l * scale : 0;
    };
    for (size_t s = from; s < to; ++s) {
        const TScreenPt a = pts[s], b = pts[s + 1];
        const double len = Dist(a, b);
        if (len < 1e-9) continue;
        const TScreenPt e{(b.X - a.X) / len, (b.Y - a.Y) / len};
        TScreenPt ca = a, cb = b;
        if (!ClipSegmentToRect(ca, cb, ClipRect)) {
            // Off the view: only the phase moves on; whole periods leave it where it is.
            double rest = periodScaled > 0 && len > periodScaled ? std::fmod(len, periodScaled) : len;
            // A length of 250 with a period of 12 leaves 10 to walk. The guard ends the loop for a
            // pattern whose elements do not move it forward.
            for (int64_t guard = 0; rest > 1e-9 && guard < 4000000; ++guard) {
                const TLtElem& el = elems[phase];
                if (el.kind <= ltGap) {
                    const double step = std::min(remaining, rest);
                    rest -= step;
                    remaining -= step;
                } else {
                    remaining = 0;
                }
                if (remaining <= 1e-9) nextPhase();
            }
            continue;
        }
        // Screen y runs down, so for a line to the right this normal (0, -1) points up. For the
        // same reason the angle takes -e.Y: a line going up the screen gets 90 degrees.
        const TScreenPt nrm{e.Y, -e.X};
        const double angle = std::atan2(-e.Y, e.X) * RadToDegree;
        double pos = 0;
        for (int64_t guard = 0; pos < len - 1e-9 && guard < 4000000; ++guard) {
            const TLtElem& el = elems[phase];
            const TScreenPt at = Add(a, e.X * pos, e.Y * pos);
            switch (el.kind) {
            case ltDot:
                PatternDot(at, e, pos, window);
                remaining = 0;
                break;
            case ltText:
                if (withExtras) {
                    const TScreenPt q = Add(at, (el.dx * e.X + el.dy * nrm.X) * pxPerMm,
                                            (el.dx * e.Y + el.dy * nrm.Y) * pxPerMm);
                    const TTextStyle style = ArialStyle(el.h);
                    DrawText(el.t, q, angle, &style, 0, 0, color, 0);
                }
                remaining = 0;
                break;
            case ltSym:
                if (phase < symbols.size() && symbols[phase]) {
                    const TScreenPt q = Add(at, (el.dx * e.X + el.dy * nrm.X) * pxPerMm,
                                            (el.dx * e.Y + el.dy * nrm.Y) * pxPerMm);
                    DrawSymbol(symbols[phase], q, angle, el.scale, color, el.width > 0 ? el.width : width);
                    // Drawing the symbol may change pen and brush, which the dashes that follow
                    // still need.
                    SetPen(color, width);
                    Canvas->setBrush(Qt::NoBrush);
                }
                remaining = 0;
                break;
            default: {
                // A dash that does not fit is cut at the vertex: with 10 pixels remaining and 4
                // left in the segment, 4 are drawn here and 6 in the next.
                const double step = std::min(remaining, len - pos);
                if (el.kind == ltDash) {
                    double d0 = pos, d1 = pos + step;
                    // The window trims only what is drawn. The position and the phase move on by
                    // the full step, so the dashes stay where the whole line would have them.
                    if (window) {
                        d0 = std::max(d0, SegWindowFrom);
                        d1 = std::min(d1, SegWindowTo);
                    }
                    if (d1 > d0) ClippedLine(Add(a, e.X * d0, e.Y * d0), Add(a, e.X * d1, e.Y * d1));
                }
                pos += step;
                remaining -= step;
                break;
            }
            }
            if (remaining <= 1e-9) nextPhase();
        }
    }
}

void TMapPainter::DrawLinePattern(const TScreenPtArray& points, bool closed, const TLineType* lt,
                                  TColor color, double width, bool withExtras) {
    if (points.size() < 2 || !lt) return;
    // One entry per element, so that the phase can serve as the index. Entries stay null for other
    // kinds and when extras are not wanted.
    std::vector<const TSymbol*> symbols(lt->Elems.size(), nullptr);
    if (withExtras)
        for (size_t i = 0; i < lt->Elems.size(); ++i)
            if (lt->Elems[i].kind == ltSym) symbols[i] = FindSymbol(CurrentTemplate(), lt->Elems[i].id);
    TScreenPtArray p = points;
    if (closed) p.push_back(p.front());
    const size_t nSeg = p.size() - 1;
    // The window's distances start at the first point of one segment, so it has no meaning for a
    // longer line.
    const bool window = SegWindowOn && nSeg == 1;
    const double pxPerMm = Viewport->MmToPixels(1);
    const double period = lt->PatternLength() * pxPerMm;
    // Below 3 pixels the pattern could not be made out, so the segments are drawn plain.
    if (period < 3.0 || lt->Elems.empty()) {
        for (size_t i = 0; i < nSeg; ++i) PlainSegment(p[i], p[i + 1], window);
        return;
    }
    const int32_t anchor = MainStrokeIndex(lt);
    // Without a main stroke there is nothing to fit to the corners: the pattern starts at its
    // first element and runs through unscaled.
    if (anchor < 0) {
        size_t phase = 0;
        double remaining = lt->Elems[0].kind <= ltGap ? lt->Elems[0].l * pxPerMm : 0;
        PatternWalk(p, 0, nSeg, lt, pxPerMm, pxPerMm, phase, remaining, withExtras, symbols, false, color,
                    width);
        return;
    }
    std::vector<double> len(nSeg);
    for (size_t i = 0; i < nSeg; ++i) len[i] = Dist(p[i], p[i + 1]);
    const double half = period / 2;
    if (closed) {
        size_t j = 0;
        while (j < nSeg && len[j] < half) ++j;
        // Starts the ring at its first long segment, so that short segments on both sides of the
        // old start fall into one group. With j = 1, p0 p1 p2 p3 p0 becomes p1 p2 p3 p0 p1. If
        // there is no long segment, the order stays.
        if (j > 0 && j < nSeg) {
            TScreenPtArray q(p.begin() + std::ptrdiff_t(j), p.end() - 1);
            q.insert(q.end(), p.begin(), p.begin() + std::ptrdiff_t(j) + 1);
            p.swap(q);
            std::rotate(len.begin(), len.begin() + std::ptrdiff_t(j), len.end());
        }
    }
    const TLtElem& anchorElem = lt->Elems[size_t(anchor)];
    const bool dashAnchor = anchorElem.kind == ltDash;
    size_t i = 0;
    while (i < nSeg) {
        // A long segment is a group of its own, and neighbouring short ones share a group and one
        // fit. With half at 10, the lengths 30, 4, 5, 25 form the groups 30, 4 + 5 and 25.
        size_t g1 = i + 1;
        if (len[i] < half)
            while (g1 < nSeg && len[g1] < half) ++g1;
        double u = 0;
        bool visible = false;
        for (size_t s = i; s < g1; ++s) {
            u += len[s];
            TScreenPt a = p[s], b = p[s + 1];
            // Clipping works on copies, and only its result is used, to skip groups wholly out of
            // view.
            visible = visible || ClipSegmentToRect(a, b, ClipRect);
        }
        if (visible && u > 1e-9) {
            const double v = FitPatternScale(u, period);
            // A scale of 0 means that no fit was found: a dash pattern then becomes a plain line,
            // and a dot pattern just its two end dots.
            if (v == 0) {
                if (dashAnchor) {
                    for (size_t s = i; s < g1; ++s) PlainSegment(p[s], p[s + 1], window);
                } else {
                    PatternDot(p[i], {1, 0}, 0, window);
                    PatternDot(p[g1], {1, 0}, u, window);
                }
            } else {
                size_t phase = size_t(anchor);
                // A group begins in the middle of its anchor dash, so that the corner is covered
                // by a stroke: a dash of 6 mm at 4 pixels per mm and scale 1 starts with 12 of its
                // 24 pixels.
                double remaining = anchorElem.l * pxPerMm * v * (dashAnchor ? 0.5 : 1.0);
                PatternWalk(p, i, g1, lt, pxPerMm * v, pxPerMm, phase, remaining, withExtras, symbols, window,
                            color, width);
                // The walk stops short of the group's end, so the dot on the last vertex is placed
                // here, in the direction of the last segment.
                if (!dashAnchor) {
                    const double l = len[g1 - 1];
                    const TScreenPt e =
                        l > 1e-9 ? TScreenPt{(p[g1].X - p[g1 - 1].X) / l, (p[g1].Y - p[g1 - 1].Y) / l}
                                 : TScreenPt{1, 0};
                    PatternDot(p[g1], e, u, window);
                }
            }
        }
        i = g1;
    }
}

void TMapPainter::DrawDecorations(const TLinePlaceArray& places, TColor color, double width) {
    for (const TLinePlace& place : places) {
        double angle = place.Angle - Viewport->Rotation;
        const TScreenPt pt = Viewport->MapToScreen({place.X, place.Y});
        if (place.IsText) {
            angle = NormalizeDeg360(angle);
            // Turns a text that would stand on its head: 135 becomes -45 and 270 becomes 90. The
            // small tolerance keeps an angle of 90 with a rounding error from flipping.
            if (angle > 90.000000001 && angle <= 270.000000001) angle -= 180;
            const TTextStyle style = ArialStyle(place.Size);
            DrawText(place.Text, pt, angle, &style, 1, 1, color, 0);
        } else if (const TSymbol* sym = FindSymbol(CurrentTemplate(), place.Symbol)) {
            DrawSymbol(sym, pt, angle, place.Size, color, place.Width > 0 ? place.Width : width);
        }
    }
    // Texts and symbols may have changed the pen and brush; the caller gets the line's pen back.
    SetPen(color, width);
    Canvas->setBrush(Qt::NoBrush);
}
