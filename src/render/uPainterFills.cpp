// TMapPainter: colour fills of rings, hatches and the switch into and out of the fill raster.
#include "render/uMapPainter.h"

#include "model/uText.h"
#include "render/uSvgCanvas.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {
// Fills rings with colour, draws hatches and moves drawing between the canvas and a raster copy of
// it. FillRings picks the raster, the SVG canvas or QPainter, in that order; DrawHatch cuts
// parallel lines at the ring edges and passes them to ClippedLine, which serves both back ends.
// BeginFillRaster copies the canvas and sets RasterMode; EndFillRaster copies the result back and
// then draws the texts held back meanwhile.
constexpr double DegToRadian = 0.017453292519943295;

inline int32_t Rnd(double v) {
    return static_cast<int32_t>(std::clamp<int64_t>(RoundHalfEven(v), -(1 << 30), 1 << 30));
}

QColor ToQColor(TColor c, int alpha = 255) {
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF), alpha);
}

// Percent of transparency to alpha: 0 gives 255, 40 gives 153, and 50 gives 127.5, which rounds to
// the even 128.
int32_t AlphaOfTransparency(int32_t t) {
    return Rnd((25500.0 - 255.0 * t) / 100.0);
}
} // namespace

void TMapPainter::FillRings(const TScreenRings& rings, TColor color, int32_t t) {
    if (t >= 100) return;
    if (RasterMode && FillRaster) {
        // The second argument is the index of the last ring, not a count: an area with one hole
        // passes 1.
        FillRaster->FillPolygonsAliased(rings, static_cast<int32_t>(rings.size()) - 1, color,
                                        AlphaOfTransparency(t));
        return;
    }
    if (TSvgCanvas* svg = SvgCanvas()) {
        const TClipRect page{0, 0, Viewport->ClientWidth, Viewport->ClientHeight};
        TPtRings out;
        for (const TScreenPtArray& ring : rings) {
            const TScreenPtArray c = ClipPolygonToRect(ring, page);
            if (c.size() <= 2) continue;
            TPtArray r;
            for (const TScreenPt& q : c) r.push_back({q.X, q.Y});
            out.push_back(std::move(r));
        }
        if (!out.empty()) svg->FillRings(out, static_cast<int32_t>(out.size()) - 1, color, (100 - t) / 100.0);
        return;
    }
    // The clip keeps huge coordinates from QPainter, while 2000 pixels of margin keep the edges it
    // creates out of sight.
    const TClipRect wide{-2000, -2000, Viewport->ClientWidth + 2000, Viewport->ClientHeight + 2000};
    QPainterPath path;
    // Odd-even filling leaves holes open whichever way their rings run.
    path.setFillRule(Qt::OddEvenFill);
    int32_t kept = 0;
    for (const TScreenPtArray& ring : rings) {
        const TScreenPtArray c = ClipPolygonToRect(ring, wide);
        if (c.size() <= 2) continue;
        QPolygonF poly;
        poly.reserve(static_cast<qsizetype>(c.size()));
        for (const TScreenPt& q : c) poly << QPointF(Rnd(q.X), Rnd(q.Y));
        path.addPolygon(poly);
        path.closeSubpath();
        ++kept;
    }
    if (kept == 0) return;
    // The mixed colour stands in for the transparency, so t must drop to 0 or the fill would be
    // faded twice.
    if (BlendWithWhite && t > 0) {
        color = BlendColor(color, 0xFFFFFF, t / 100.0);
        t = 0;
    }
    const QPen pen = Canvas->pen();
    const QBrush brush = Canvas->brush();
    Canvas->setPen(Qt::NoPen);
    // Translucent fills blend a constant alpha over what lies below, as an alpha blend through a
    // clip region of the rings would.
    Canvas->setBrush(ToQColor(color, t < 1 ? 255 : AlphaOfTransparency(t)));
    Canvas->drawPath(path);
    Canvas->setPen(pen);
    Canvas->setBrush(brush);
}

// For each line family the rings are turned until its lines are level. A line is then one y value
// whose crossings with the edges, sorted and taken in pairs, bound the inside pieces; these are
// turned back and drawn.
void TMapPainter::DrawHatch(const TPtRings& rings, const THatch* hatch, TColor color, double width) {
    if (!hatch) return;
    SetPen(color, width);
    const TBBox vr = Viewport->VisibleRect();
    // Lines on a 1000-unit grid stay put when the view pans.
    const TPt origin{std::floor(vr.MinX / 1000) * 1000, std::floor(vr.MinY / 1000) * 1000};
    const double zoom = Viewport->Zoom;
    std::vector<double> crossings;
    for (const THatchLine& def : hatch->Lines) {
        double d = Viewport->GetScale() * def.spacing / 1000;
        // Lines closer than 3 pixels are spread to 3. A zoom of 0 makes the step infinite, which
        // the next test rejects.
        if (d * zoom < 3) d = 3 / zoom;
        // A step that is no usable number of pixels draws nothing rather than stepping in place.
        if (!(d > 0) || !std::isfinite(d) || !std::isfinite(d * zoom)) continue;
        const double offset = std::isfinite(def.offset) ? std::fmod(def.offset, d) : 0;
        // The minus sign turns the hatch direction onto the x axis: for 90 degrees the direction
        // (0, 1) becomes (1, 0).
        const double a = -def.angle * DegToRadian, cs = std::cos(a), sn = std::sin(a);
        auto turn = [&](TPt p) {
            const double dx = p.X - origin.X, dy = p.Y - origin.Y;
            return TPt{dx * cs - dy * sn, dy * cs + dx * sn};
        };
        std::vector<TPtArray> turned;
        double ymin = MaxDouble, ymax = -MaxDouble;
        for (const TPtArray& ring : rings) {
            TPtArray r;
            r.reserve(ring.size());
            for (const TPt& p : ring) {
                r.push_back(turn(p));
                ymin = std::min(ymin, r.back().Y);
                ymax = std::max(ymax, r.back().Y);
            }
            turned.push_back(std::move(r));
        }
        double vmin = MaxDouble, vmax = -MaxDouble;
        // The four corners are needed because a turned view can have its lowest and highest y at
        // any of them.
        for (const TPt& c :
             {TPt{vr.MinX, vr.MinY}, TPt{vr.MaxX, vr.MinY}, TPt{vr.MaxX, vr.MaxY}, TPt{vr.MinX, vr.MaxY}}) {
            const TPt t = turn(c);
            vmin = std::min(vmin, t.Y);
            vmax = std::max(vmax, t.Y);
        }
        const double h = std::max(vmin, ymin), top = std::min(vmax, ymax);
        if (h > top) continue;
        // Only the lines that cross the visible part; the lines are counted, not stepped, since
        // far from the origin adding the step may not move a coordinate at all.
        const double first = std::ceil((h - offset) / d), last = std::floor((top - offset) / d);
        if (!(last - first < 5000)) continue;
        const int32_t count = last < first ? 0 : static_cast<int32_t>(last - first) + 1;
        for (int32_t line = 0; line < count; ++line) {
            const double k = (first + line) * d + offset;
            crossings.clear();
            for (const TPtArray& r : turned) {
                const size_t n = r.size();
                for (size_t i = 0; i < n; ++i) {
                    const TPt& m = r[i];
                    const TPt& nn = r[(i + n - 1) % n];
                    // The half-open test counts a vertex lying on the line once where the ring
                    // passes through and not at all or twice where it only touches. Level edges do
                    // not count, so the division has no zero.
                    if ((k < m.Y) != (k < nn.Y))
                        crossings.push_back(m.X + (nn.X - m.X) * (k - m.Y) / (nn.Y - m.Y));
                }
            }
            std::sort(crossings.begin(), crossings.end());
            // Crossings of outer rings and holes are paired together: 0, 3, 7 and 10 draw 0 to 3
            // and 7 to 10, leaving the hole free.
            for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
                auto back = [&](double x) {
                    return Viewport->MapToScreen({x * cs + k * sn + origin.X, k * cs - x * sn + origin.Y});
                };
                ClippedLine(back(crossings[i]), back(crossings[i + 1]));
            }
        }
    }
}

void TMapPainter::BeginFillRaster() {
    if (RasterMode) return;
    // The raster starts as a copy of the canvas, which only an image can give.
    if (!dynamic_cast<const QImage*>(Canvas->device())) return;
    if (FillRaster &&
        (FillRaster->Width != Viewport->ClientWidth || FillRaster->Height != Viewport->ClientHeight))
        FillRaster.reset();
    if (!FillRaster)
        FillRaster = std::make_unique<TFillRaster>(Viewport->ClientWidth, Viewport->ClientHeight);
    FillRaster->CopyFromCanvas(*Canvas);
    RasterMode = true;
}

void TMapPainter::EndFillRaster() {
    if (!RasterMode) return;
    // The copy comes before the texts, or it would cover them. RasterMode and the count are reset
    // first as well, so the texts are drawn in canvas mode with an empty queue.
    FillRaster->CopyToCanvas(*Canvas);
    RasterMode = false;
    const int32_t count = DeferredCount;
    DeferredCount = 0;
    for (int32_t i = 0; i < count; ++i) {
        const TDeferredText& d = DeferredTexts[size_t(i)];
        DrawText(d.Text, {d.X, d.Y}, d.Angle, d.Style ? &*d.Style : nullptr, d.HAlign, d.VAlign, d.Color,
                 d.Justify);
    }
    // The entries are emptied but not removed, so the array keeps its size for the next round.
    for (int32_t i = 0; i < count; ++i) DeferredTexts[size_t(i)] = TDeferredText{};
}
