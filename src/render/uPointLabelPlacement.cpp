// TLabelRun, the labels of points on layers with a labelAvoid list: each searches rings around its point for
// the cheapest place clear of the labels placed so far and of the avoided layers' lines, point marks and
// polygon outlines, preferring the place right of the point and close to it.
#include "render/uLabelPlacement.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double Pi = 3.14159265358979323846;

// An avoided polygon of the layer being placed.
struct TAvoidPolygon {
    // Rings in label space, whole and not clipped, so that the inside tests see the true shape.
    TRings Rings;
    // The box of the first ring picks the polygons near a point; AllBox spans every ring and
    // serves the test of each candidate label.
    TBBox OuterBox;
    TBBox AllBox;
};

// The obstacles of one layer's point labels.
struct TLocalObstacles {
    // Edges of the avoided lines and polygons, clipped to the painter's clip rectangle. Built once
    // for a layer and shared by all its points.
    TSegIndex Segs{48};
    std::unique_ptr<TLabelBoxIndex> Points;
    std::vector<TAvoidPolygon> Polygons;
};

// The current point of PointLabelCost.
struct TPointContext {
    TPt P;
    double Unit = 1;
    // Hosts contain the point and cost something when the label does not fit inside them; Nearby
    // ones do not contain it and cost something when the label touches them.
    std::vector<const TAvoidPolygon*> Hosts;
    std::vector<const TAvoidPolygon*> Nearby;
};

// Adds up penalties, with 0 for a free place; Unit is one millimetre in pixels. A box within 1 mm
// of a placed label and within 2 mm of an avoided point mark, but touching neither, costs 30 + 15
// = 45 if nothing else is near. Overlapping a placed label weighs most, 1000, so other faults are
// accepted before that one.
double PointLabelCost(TLabelRun& run, TLocalObstacles& local, const TPointContext& ctx,
                      const TLabelBox& box) {
    const double unit = ctx.Unit;
    double cost = 0;
    if (run.Main->Collides(box, 0))
        cost += 1000;
    else if (run.Main->Collides(box, unit))
        cost += 30;
    cost += SegmentCrowdingCost(&local.Segs, box, unit, 2 * unit, ctx.P, 2 * unit, 300, 40, 15);
    if (local.Points->Collides(box, 0))
        cost += 500;
    else if (local.Points->Collides(box, 2 * unit))
        cost += 15;
    if (!ctx.Nearby.empty()) {
        const TBBox near = BoxInflate(BoxOfPoints(LabelBoxCorners(box)), 1);
        for (const TAvoidPolygon* poly : ctx.Nearby)
            if (BoxesIntersect(poly->AllBox, near) && BoxPolygonDistance(box, poly->Rings, 1) <= 1e-9)
                cost += 300;
    }
    double clearance;
    for (const TAvoidPolygon* poly : ctx.Hosts)
        if (!BoxInPolygonClearance(poly->Rings, box, clearance, 1)) cost += 100;
    return cost;
}

// Without text, or when SetupFont fails, the point gets neither a place nor a box. The font is set
// up before the text is measured.
void PlacePointLabel(TLabelRun& run, TLocalObstacles& local, TMapPoint* point) {
    TMapPainter& p = run.P;
    std::string text;
    run.Doc->ShownLabelTextOf(text, point);
    if (text.empty()) return;
    const TLayerDef* layer = run.Doc->LayerOf(point);
    // The number is already shown beside the point, so a label with the same text would repeat it.
    if (p.PointNumberShown(point, layer) && text == point->No) return;
    TTextStyle& style = p.TextStyleForDraw(run.Doc, point);
    double lineH;
    if (!p.SetupFont(&style, lineH)) return;
    const double w = p.MaxLineWidth(text);
    const int32_t lines = std::max<int32_t>(1, static_cast<int32_t>(SplitTextLines(text).size()));
    // Lines are 1.6 line heights apart and the last adds its own height: three lines of height 10
    // give 2 * 16 + 10 = 42.
    const double h = (lines - 1) * lineH * 1.6 + lineH;
    double dx, dy;
    p.DefaultPointLabelOffset(point, layer, style, dx, dy);

    TPointContext ctx;
    ctx.P = LabelSpace(p.Viewport->MapToScreen({point->X, point->Y}));
    // The lower bound keeps the divisions by Unit below from dividing by zero.
    ctx.Unit = std::max(p.Viewport->MmToPixels(1), 1e-6);
    // Covers labels on rings up to 5 mm out, with a millimetre to spare, so polygons beyond it
    // need no test.
    const double reach = w + h + 6 * ctx.Unit;
    const TBBox hood{ctx.P.X - reach, ctx.P.Y - reach, ctx.P.X + reach, ctx.P.Y + reach};
    for (const TAvoidPolygon& poly : local.Polygons) {
        if (!BoxesIntersect(poly.OuterBox, hood)) continue;
        // A polygon that does not contain the point but whose outline lies within 0.25 mm of it
        // goes into neither list, so the label is not charged 300 for touching it.
        if (PointInRings(ctx.P, poly.Rings))
            ctx.Hosts.push_back(&poly);
        else if (!IsNearOutline(ctx.P, poly.Rings, 0.25 * ctx.Unit))
            ctx.Nearby.push_back(&poly);
    }

    // The default place: dx runs from the point to the left edge of the text, hence the added w /
    // 2 for the centre of the box.
    TLabelBox chosen = MakeLabelBox({ctx.P.X + dx + w / 2, ctx.P.Y - dy}, w, h, 0);
    double best = PointLabelCost(run, local, ctx, chosen);
    // A default place without any cost is taken at once, with no search.
    if (best > 0) {
        const double r0 = std::max(dx, p.PointMarkRadiusPx(point) + p.Options().SizeFactor);
        const double rmax = std::max(r0, p.Viewport->MmToPixels(5));
        const double step = float(std::clamp(p.Viewport->MmToPixels(0.5), 1.0, 1e30));
        // The rings are counted: far from zero, adding the step may not move the radius.
        const double span = (rmax + 1e-6 - r0) / step;
        // With r0 = 4, rmax = 20 and step = 2 the span is just over 8, giving nine rings with the
        // last at radius 20; the added 1e-6 saves that last ring from rounding. A span that is not
        // a number fails both comparisons and leaves one ring.
        const int32_t rings = span >= 0 && span < 1e4 ? static_cast<int32_t>(span) + 1 : 1;
        for (int32_t ring = 0; ring < rings; ++ring) {
            const double r = r0 + ring * step;
            // Distance costs 10 for each millimetre beyond r0 and grows with the ring. With a best
            // of 40 the search ends 4 mm out. The negated form also stops when a value is not a
            // number.
            if (!((r - r0) * 10 / ctx.Unit < best)) break;
            for (int32_t k = 0; k < 16; ++k) {
                const double t = k * Pi / 8;
                // The direction adds 0 to the right of the point, 5 straight above or below and 10
                // to the left.
                const double score = (1 - std::cos(t)) * 5 + (r - r0) * 10 / ctx.Unit;
                // The obstacle tests are the expensive part, so a place that loses on direction
                // and distance alone is dropped before them.
                if (!(score < best)) continue;
                const TLabelBox cand = MakeLabelBox(
                    {ctx.P.X + (w / 2 + r) * std::cos(t), ctx.P.Y + (h / 2 + r) * std::sin(t)}, w, h, 0);
                const double total = score + PointLabelCost(run, local, ctx, cand);
                if (total < best) {
                    best = total;
                    chosen = cand;
                }
            }
        }
    }
    // The cheapest place is taken even if it still collides. Its box joins the main index, so
    // labels placed later keep clear of it.
    run.AddMainBox(chosen, -1);
    // The place is kept as left edge and vertical middle; the minus sign turns label space, where
    // y grows upwards, back into screen coordinates.
    run.SetPlace(point, TLabelPlace{chosen.X - w / 2, -chosen.Y, 0, false, false});
}
} // namespace

// Layers go in template order and points in list order, so earlier labels are obstacles to later
// ones. The obstacles are rebuilt for each layer, since each has its own labelAvoid list.
void TLabelRun::PlaceAvoidingPointLabels() {
    if (!Tmpl) return;
    const int32_t last = std::min(static_cast<int32_t>(Tmpl->Layers.size()) - 1, LastList);
    for (int32_t i = 0; i <= last; ++i) {
        const TLayerDef* layer = Tmpl->Layers[size_t(i)].get();
        if (layer->labelAvoid.empty()) continue;
        const TMapObjArray& own = Lists[size_t(i)];
        // Collecting obstacles is costly, so a layer without points is passed over first.
        if (std::none_of(own.begin(), own.end(), [](TMapObject* o) { return dynamic_cast<TMapPoint*>(o); }))
            continue;
        TLocalObstacles local;
        local.Points = CreateLabelBoxIndex({0, -double(H)}, {double(W), 0}, P.LabelIndexCell);
        for (int32_t no : ParseIntList(layer->labelAvoid)) {
            const int32_t j = Tmpl->LayerIndexByNo(no);
            // Skips unknown layer numbers, the layer itself and layers beyond the last list.
            if (j < 0 || j == i || j > LastList) continue;
            for (TMapObject* obj : Lists[size_t(j)]) {
                if (auto* pt = dynamic_cast<TMapPoint*>(obj)) {
                    TBBox b;
                    P.PointFootprint(pt, b, false);
                    local.Points->Add(MakeLabelBox({(b.MinX + b.MaxX) / 2, -(b.MinY + b.MaxY) / 2},
                                                   b.MaxX - b.MinX, b.MaxY - b.MinY, 0));
                    continue;
                }
                auto* poly = dynamic_cast<TPolyEnt*>(obj);
                if (!poly) continue;
                TAvoidPolygon entry;
                for (size_t r = 0; r < poly->Rings.size(); ++r) {
                    const TScreenPtArray s =
                        P.MapToScreenArray(Doc->RingCoords(poly, static_cast<int32_t>(r)));
                    const size_t n = s.size();
                    // The ends are taken by value because clipping changes them; the points in s
                    // stay whole for the rings below.
                    auto add = [&](TScreenPt a, TScreenPt b) {
                        if (ClipSegmentToRect(a, b, P.ClipRect))
                            local.Segs.AddSegmentNonZero(LabelSpace(a), LabelSpace(b));
                    };
                    for (size_t k = 0; k + 1 < n; ++k) add(s[k], s[k + 1]);
                    // Polygon rings are closed by an extra edge from the last point to the first;
                    // open lines get none.
                    if (poly->IsPolygon() && n > 1) add(s[n - 1], s[0]);
                    if (poly->IsPolygon() && n > 2) {
                        TPtArray ring;
                        ring.reserve(n);
                        for (const TScreenPt& q : s) ring.push_back(LabelSpace(q));
                        entry.Rings.push_back(std::move(ring));
                    }
                }
                // Lines add segments but no rings, so they end here.
                if (entry.Rings.empty()) continue;
                entry.OuterBox = BoxOfPoints(entry.Rings[0]);
                entry.AllBox = entry.OuterBox;
                for (const TPtArray& ring : entry.Rings) BoxExtendBox(entry.AllBox, BoxOfPoints(ring));
                local.Polygons.push_back(std::move(entry));
            }
        }
        for (TMapObject* obj : own)
            if (auto* pt = dynamic_cast<TMapPoint*>(obj)) PlacePointLabel(*this, local, pt);
    }
}
