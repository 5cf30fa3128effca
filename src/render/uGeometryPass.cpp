// TMapPainter: the geometry pass over one document: which objects take part, the layer order, fills, line
// work, point symbols; and the fill of one object.
#include "render/uMapPainter.h"

#include "model/uObjClass.h"
#include "raster/uRasterCache.h"
#include "surface/uContour.h"
#include "surface/uTinShade.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace {
constexpr double Pi = 3.14159265358979323846;

// Limited to 2^30 either way, which leaves room to add small offsets to a screen coordinate
// without overflowing int32_t: 5e9 becomes 1073741824.
inline int32_t Rnd(double v) {
    return static_cast<int32_t>(std::clamp<int64_t>(RoundHalfEven(v), -(1 << 30), 1 << 30));
}

QColor ToQColor(TColor c) {
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

bool BoxMeets(const TPtArray& pts, const TBBox& view) {
    const TBBox b = BoxOfPoints(pts);
    return !BoxIsEmpty(b) && BoxesIntersect(b, view);
}
} // namespace

bool TMapPainter::LayerShown(const TLayerDef* layer) const {
    return layer->visible && (!PrintDisplay || layer->print);
}

// The tolerance shrinks as the zoom grows, so curves stay smooth: at zoom 10 it is 0.025.
TPtArray TMapPainter::ArcPolyline(const TArcEnt* arc) const {
    return Doc->ArcPoints(arc, 0.25 / Viewport->Zoom);
}

void TMapPainter::DrawMap(TMapDoc* doc) {
    DrawGeometry(doc);
    DrawLabels(doc);
}

// Sorts the objects near the view into one list per template layer plus a last list for layers the
// template does not have. With 3 layers the lists are 0 to 2 and the extra one is 3. Objects in
// the extra list are shown, those of hidden layers are left out. Fills, outlines and symbols are
// all taken from these lists.
void TMapPainter::BuildLayerLists(TMapDoc* doc) {
    ClearLayerLists();
    const TTemplate* tmpl = doc->Template.get();
    // The margin is 8 mm at the drawing scale, 4 map units at a scale of 500, so objects just
    // outside the visible rectangle still take part.
    const TBBox view = BoxInflate(Viewport->VisibleRect(), Viewport->GetScale() / 1000 * 8);
    const int32_t n = tmpl ? static_cast<int32_t>(tmpl->Layers.size()) : 0;
    LayerLists.assign(size_t(n) + 1, {});
    ListsDoc = doc;
    LayerOrder = LayerDrawingOrder(tmpl);
    bool first = true, shown = true;
    int32_t lastNo = 0, index = n;
    TMapObjArray inView;
    doc->ObjectsInBox(view, inView);
    for (TMapObject* obj : inView) {
        // The lookup is repeated only when the layer number changes. The flag is needed because a
        // first object on layer 0 would otherwise match the initial lastNo.
        if (first || obj->Layer != lastNo) {
            first = false;
            lastNo = obj->Layer;
            index = tmpl ? tmpl->LayerIndexByNo(lastNo) : -1;
            if (index < 0) index = n;
            shown = index == n || LayerShown(tmpl->Layers[size_t(index)].get());
        }
        if (shown) LayerLists[size_t(index)].push_back(obj);
    }
}

// Collects the polygon edges along which other outlines are to be left out, one index per layer
// number named in hideEdgesOn. It needs the lists of BuildLayerLists, so only polygons near the
// view on shown layers can hide an edge.
void TMapPainter::BuildHideEdgeIndexes(TMapDoc* doc) {
    EdgeIndexes.clear();
    HiddenEdgeCount = 0;
    const TTemplate* tmpl = doc->Template.get();
    if (!tmpl) return;
    for (size_t i = 0; i < tmpl->Layers.size() && i < LayerLists.size(); ++i) {
        const TLayerDef* layer = tmpl->Layers[i].get();
        if (layer->hideEdgesOn.empty() || LayerLists[i].empty()) continue;
        for (int32_t no : ParseIntList(layer->hideEdgesOn)) {
            if (EdgeIndexes.count(no)) continue;
            const int32_t li = tmpl->LayerIndexByNo(no);
            if (li < 0) continue;
            auto index = std::make_unique<TSegIndex>(5.0);
            for (TMapObject* obj : LayerLists[size_t(li)])
                if (auto* poly = As<TPolyEnt>(obj); poly && poly->Kind == okPolygon)
                    for (size_t r = 0; r < poly->Rings.size(); ++r)
                        index->AddPolyline(doc->RingCoords(poly, static_cast<int32_t>(r)), true);
            EdgeIndexes.emplace(no, std::move(index));
        }
    }
}

// Carries on from GeometryAt, so a pass that DrawGeometrySteps left half done is finished rather
// than begun anew.
void TMapPainter::DrawGeometry(TMapDoc* doc) {
    TStepBudget unlimited;
    DrawGeometrySteps(doc, unlimited);
}

// Phases: 0 the lists, 1 the fills gathered, 2 filled in order, 3 the fill raster for the line work,
// 4 outlines, 5 the change overlay, 6 openings, 7 points and symbols, 8 the fill raster ended.
bool TMapPainter::DrawGeometrySteps(TMapDoc* doc, TStepBudget& budget) {
    // The cursor is a reference to the member, so wherever the pass returns false the next call
    // resumes at that phase, list and item. The lists and PassFills hold plain pointers to
    // objects, so the document must not lose any between the calls of one pass.
    TPassCursor& at = GeometryAt;
    Doc = doc;
    try {
        if (at.Phase == 0) {
            BuildLayerLists(doc);
            BuildHideEdgeIndexes(doc);
            // Both are per pass: segments kept in DrawnSegs from an earlier pass would suppress
            // dashed edges that must be drawn again.
            DrawnSegs.clear();
            StyleIds.clear();
            PassFills.clear();
            PassFillKeys.clear();
            PassFillOrder.clear();
            // With fills and hatches both hidden, phases 1 and 2 have nothing to do and are jumped
            // over.
            at = {HideFills && HideHatches ? 3 : 1, 0, 0};
            if (budget.Over()) return false;
        }
        const TTemplate* tmpl = doc->Template.get();
        const size_t n = LayerLists.empty() ? 0 : LayerLists.size() - 1;
        auto layerAt = [&](size_t i) { return i < n ? tmpl->Layers[i].get() : nullptr; };
        if (at.Phase == 1) {
            TResolvedStyle style;
            for (; at.List < LayerLists.size(); ++at.List, at.Item = 0) {
                const TLayerDef* layer = layerAt(at.List);
                const TMapObjArray& list = LayerLists[at.List];
                for (; at.Item < list.size(); ++at.Item) {
                    // The budget is asked before the item is handled, so after a pause the cursor
                    // stands on an item not yet done and none is gathered twice or missed.
                    if (budget.Spent()) return false;
                    TMapObject* obj = list[at.Item];
                    double key;
                    if (auto* poly = As<TPolyEnt>(obj); poly && poly->Kind == okPolygon) {
                        doc->ResolvedStyleOf(style, obj);
                        if (style.FillKind == fmNone) continue;
                        key = -doc->ObjectArea(obj);
                    } else if (auto* arc = As<TArcEnt>(obj); arc && arc->Kind == okCircle) {
                        doc->ResolvedStyleOf(style, obj);
                        if (style.FillKind == fmNone) continue;
                        key = -(arc->Radius * arc->Radius * Pi);
                    } else if (auto* tin = As<TTinEnt>(obj)) {
                        doc->ResolvedStyleOf(style, obj);
                        if (!TinHasFill(tin, style)) continue;
                        const TBBox b = doc->ObjectBounds(obj);
                        key = -((b.MaxX - b.MinX) * (b.MaxY - b.MinY));
                    } else {
                        continue;
                    }
                    // Larger objects have lower keys and go first, so small areas stay visible on
                    // top: 2500 and 100 square units give -2500 and -100. One fill level adds
                    // 1e12, which outweighs any area below that, so the level counts before the
                    // size.
                    if (layer) key += layer->fillLevel * 1e12;
                    PassFills.push_back(obj);
                    PassFillKeys.push_back(key);
                }
            }
            PassFillOrder = StableSortIndices(PassFillKeys);
            at = {2, 0, 0};
            if (budget.Over()) return false;
        }
        if (at.Phase == 2) {
            for (; at.Item < PassFillOrder.size(); ++at.Item) {
                if (budget.Spent()) return false;
                FillObject(PassFills[size_t(PassFillOrder[at.Item])]);
            }
            PassFills.clear();
            PassFillKeys.clear();
            PassFillOrder.clear();
            at = {3, 0, 0};
        }
        if (at.Phase == 3) {
            // With antialiasing the fill raster stays open for the line work; otherwise it is
            // ended before the first outline is drawn.
            if (Antialias && RasterFills)
                BeginFillRaster();
            else
                EndFillRaster();
            at = {4, 0, 0};
        }
        // The outlines, then the points and symbols, each in the layers' drawing order.
        auto inDrawingOrder = [&](void (TMapPainter::*draw)(TMapObject*, bool)) {
            for (; at.List < LayerOrder.size(); ++at.List, at.Item = 0) {
                // Set on each entry of the outer loop, so CurLayer is right again when a paused
                // pass resumes in the middle of a list. It is null for the extra list.
                CurLayer = layerAt(size_t(LayerOrder[at.List]));
                const TMapObjArray& list = LayerLists[size_t(LayerOrder[at.List])];
                for (; at.Item < list.size(); ++at.Item) {
                    if (budget.Spent()) return false;
                    (this->*draw)(list[at.Item], false);
                }
            }
            return true;
        };
        if (at.Phase == 4) {
            if (!inDrawingOrder(&TMapPainter::DrawObjectOutline)) return false;
            at = {5, 0, 0};
        }
        if (at.Phase == 5) {
            if (ChangeSet && ChangeSetDoc == doc) DrawChangeOverlay();
            at = {6, 0, 0};
            if (budget.Over()) return false;
        }
        if (at.Phase == 6) {
            for (; at.List < n; ++at.List, at.Item = 0) {
                if (tmpl->Layers[at.List]->openingMark.empty()) continue;
                CurLayer = tmpl->Layers[at.List].get();
                const TMapObjArray& list = LayerLists[at.List];
                for (; at.Item < list.size(); ++at.Item) {
                    if (budget.Spent()) return false;
                    DrawOpening(list[at.Item]);
                }
            }
            at = {7, 0, 0};
        }
        if (at.Phase == 7) {
            if (!inDrawingOrder(&TMapPainter::DrawPointOrSymbol)) return false;
            at = {8, 0, 0};
        }
        at = {};
        EndFillRaster();
        return true;
    } catch (...) {
        // A pass that failed starts again from the beginning; the fill raster is closed as a
        // completed pass closes it, the first failure being the one reported.
        at = {};
        PassFills.clear();
        PassFillKeys.clear();
        PassFillOrder.clear();
        try {
            EndFillRaster();
        } catch (...) {
        }
        throw;
    }
}

// True in two cases: the triangles are shaded, or the surface takes its layer's colour and the
// fill is neither none nor plain colour. A plain colour fill is passed to TinShadeActive and
// counts only if that accepts it.
bool TMapPainter::TinHasFill(const TTinEnt* tin, const TResolvedStyle& style) const {
    if (TinShadeActive(*tin, style.FillKind == fmColor)) return true;
    return tin->Color == tcLayer && style.FillKind != fmNone && style.FillKind != fmColor;
}

// Texts and symbols generated with contours do not come from the layer lists, so their layer and
// position are tested here. A layer missing from the template counts as shown; other kinds of
// object give false. The margin is 50 map units.
bool TMapPainter::AnchorNearView(const TMapObject* obj) const {
    TPt p;
    if (auto* t = As<const TTextEnt>(obj))
        p = {t->X, t->Y};
    else if (auto* s = As<const TSymbolEnt>(obj))
        p = {s->X, s->Y};
    else
        return false;
    if (const TLayerDef* layer = Doc && Doc->Template ? Doc->Template->LayerByNo(obj->Layer) : nullptr)
        if (!LayerShown(layer)) return false;
    TBBox b = BoxEmpty();
    BoxExtendPt(b, p);
    return BoxesIntersect(BoxInflate(b, 50), Viewport->VisibleRect());
}

// ---- fills

void TMapPainter::FillObject(TMapObject* obj) {
    TResolvedStyle style;
    Doc->ResolvedStyleOf(style, obj);
    auto* tin = As<TTinEnt>(obj);
    if (PrintDisplay || ColorMode == 1 || tin) {
        CurLayer = Doc->LayerOf(obj);
        if (PrintDisplay && CurLayer && !CurLayer->fillPrint) return;
    }
    if (tin) {
        // Shading replaces the fill. A surface with its own colour that was not shaded goes on
        // only in colour mode 3; one with the layer's colour goes on to the ordinary fill.
        if (!HideFills && DrawTinShading(tin, style)) return;
        if (tin->Color != tcLayer && ColorMode != 3) return;
    }
    if (style.FillKind == fmNone) return;
    // In colour mode 3 MonoHatch decides: 0 allows both kinds, 1 allows neither and other values
    // only hatches. In the other modes just the two hide flags count.
    const bool colorFill = style.FillKind == fmColor && !HideFills && (ColorMode != 3 || MonoHatch == 0);
    const bool hatchFill = style.FillKind == fmHatch && !HideHatches && (ColorMode != 3 || MonoHatch != 1);
    if (!colorFill && !hatchFill) return;

    TPtRings rings;
    if (auto* arc = As<TArcEnt>(obj)) {
        TPtArray pts = ArcPolyline(arc);
        if (pts.size() < 3) return;
        rings.push_back(std::move(pts));
    } else if (tin) {
        const TBBox vr = Viewport->VisibleRect();
        for (int32_t i = 0; i < tin->TriangleCount(); ++i) {
            TMapPoint *p1, *p2, *p3;
            if (tin->IsTriangleOff(i) || !Doc->TinTrianglePoints(tin, i, p1, p2, p3)) continue;
            TPtArray tri{{p1->X, p1->Y}, {p2->X, p2->Y}, {p3->X, p3->Y}};
            if (BoxMeets(tri, vr)) rings.push_back(std::move(tri));
        }
        if (rings.empty()) return;
    } else if (auto* poly = As<TPolyEnt>(obj)) {
        for (size_t r = 0; r < poly->Rings.size(); ++r)
            rings.push_back(Doc->RingCoords(poly, static_cast<int32_t>(r)));
    } else {
        return;
    }
    if (colorFill) {
        if (RasterFills) BeginFillRaster();
        TScreenRings scr;
        scr.reserve(rings.size());
        for (const TPtArray& r : rings) scr.push_back(MapToScreenArray(r));
        // Mode 3 paints white without transparency instead of the colour, which covers what larger
        // fills drawn earlier put there.
        if (ColorMode == 3)
            FillRings(scr, 0xFFFFFF, 0);
        else
            FillRings(scr, FillColor(style.FillColor), style.FillTransparency);
    } else {
        // Hatches are lines and follow the rule of phase 3, while colour fills use the raster
        // whether or not antialiasing is on.
        if (Antialias && RasterFills)
            BeginFillRaster();
        else
            EndFillRaster();
        const TTemplate* tmpl = Doc->Template.get();
        DrawHatch(rings, tmpl ? tmpl->HatchByName(style.Hatch) : nullptr, StrokeColor(style.FillColor), 0.13);
    }
}

// ---- line work

void TMapPainter::DrawObjectOutline(TMapObject* obj, bool highlight) {
    TResolvedStyle style;
    // The highlight is two pixels wider than the object's own line and drops its line type. Only
    // the arc and polyline branches call this; the other kinds resolve their styles themselves.
    auto styleOf = [&] {
        Doc->ResolvedStyleOf(style, obj);
        if (highlight) {
            style.LineWidth += PixelsToMm(2);
            style.LineType.clear();
        }
    };
    if (auto* arc = As<TArcEnt>(obj)) {
        styleOf();
        DrawLine(ArcPolyline(arc), arc->IsCircle(), style.LineType,
                 highlight ? HighlightColor : StrokeColor(style.Color), style.LineWidth);
    } else if (auto* raster = As<TRasterEnt>(obj)) {
        DrawRasterFrame(raster, highlight);
    } else if (auto* tin = As<TTinEnt>(obj)) {
        DrawTinEdges(tin, highlight);
    } else if (auto* contour = As<TContourEnt>(obj)) {
        DrawContours(contour, highlight);
    } else if (auto* poly = As<TPolyEnt>(obj)) {
        styleOf();
        if (!highlight) {
            DrawPolyOutline(poly, style);
            return;
        }
        for (size_t r = 0; r < poly->Rings.size(); ++r)
            DrawLine(Doc->RingCoords(poly, static_cast<int32_t>(r)), poly->IsPolygon(), "", HighlightColor,
                     style.LineWidth);
    }
}

// Draws each ring whole or, when some edges are to be left out, as open runs between them. An edge
// is left out if it lies along a polygon of a layer named in hideEdgesOn, or if a patterned edge
// with the same style id was already drawn in this pass.
void TMapPainter::DrawPolyOutline(TPolyEnt* poly, const TResolvedStyle& style) {
    const TLineType* lt = LineTypeOf(style.LineType);
    const TColor color = StrokeColor(style.Color);
    const bool polygon = poly->IsPolygon();
    TIntArray hideOn;
    if (polygon && !EdgeIndexes.empty())
        if (const TLayerDef* layer = Doc->LayerOf(poly); layer && !layer->hideEdgesOn.empty())
            hideOn = ParseIntList(layer->hideEdgesOn);
    const bool parallels = lt && !lt->Parallels.empty();
    // Two dash patterns laid over each other from different starting points would blur into a
    // solid line, so a shared edge is drawn once. Solid lines gain nothing from the test, and
    // lines with parallels are kept out of it since their side depends on the ring.
    const bool shared = polygon && lt && !lt->IsSolid() && !parallels;
    int32_t styleId = 0;
    if (shared) {
        const std::string key = style.LineType + "|" + std::to_string(style.Color);
        styleId = StyleIds.emplace(key, static_cast<int32_t>(StyleIds.size())).first->second;
    }
    std::vector<bool> hidden;
    for (size_t r = 0; r < poly->Rings.size(); ++r) {
        TPtArray ring = Doc->RingCoords(poly, static_cast<int32_t>(r));
        // Parallels lie to a side of the line, so the first ring and the holes are oriented by
        // opposite flags to keep them on the same side of the area.
        if (parallels && polygon) OrientRing(ring, r == 0);
        if (hideOn.empty() && !shared) {
            DrawLine(ring, polygon, style.LineType, color, style.LineWidth);
            continue;
        }
        const size_t n = ring.size();
        hidden.assign(n, false);
        bool any = false;
        for (size_t e = 0; e < n; ++e) {
            const TPt a = ring[e], b = ring[(e + 1) % n];
            bool h = false;
            for (int32_t no : hideOn) {
                auto it = EdgeIndexes.find(no);
                if (it != EdgeIndexes.end() && it->second->SegmentAlong(a, b, 0.01)) {
                    h = true;
                    break;
                }
            }
            // The insert runs only for edges that no layer hides. The first polygon enters the
            // edge and draws it; its neighbour finds it there and hides it. HiddenEdgeCount leaves
            // these shared edges out.
            if (h)
                ++HiddenEdgeCount;
            else if (shared && !DrawnSegs.insert(MakeSegKey(styleId, a, b)))
                h = true;
            hidden[e] = h;
            any = any || h;
        }
        // This also guards the loops below: without a hidden edge no run would have a start.
        if (!any) {
            DrawLine(ring, true, style.LineType, color, style.LineWidth);
            continue;
        }
        // Each run of drawn edges is one open line, so the dash pattern runs on across its vertices.
        for (size_t s = 0; s < n; ++s) {
            // A run starts at a drawn edge whose predecessor is hidden. With 5 edges and only edge
            // 2 hidden it starts at 3 and passes vertices 3, 4, 0, 1, 2, wrapping past the end of
            // the ring. With all hidden, nothing is drawn.
            if (hidden[s] || !hidden[(s + n - 1) % n]) continue;
            TPtArray run{ring[s]};
            for (size_t e = s; !hidden[e]; e = (e + 1) % n) run.push_back(ring[(e + 1) % n]);
            DrawLine(run, false, style.LineType, color, style.LineWidth);
        }
    }
}

void TMapPainter::DrawTinEdges(TTinEnt* tin, bool highlight) {
    if (!tin->Edges && !highlight) return;
    TResolvedStyle style;
    Doc->ResolvedStyleOf(style, tin);
    const TColor active = highlight ? HighlightColor : StrokeColor(style.Color);
    const TColor off = highlight ? HighlightColor : StrokeColor(0xB0B0B0);
    const double width = style.LineWidth + (highlight ? PixelsToMm(1) : 0);
    const std::string lt = highlight ? std::string() : style.LineType;
    const TBBox vr = Viewport->VisibleRect();
    std::unordered_set<uint64_t> edges;
    // Triangles switched off are drawn first, in grey unless highlighted, so the active edges of
    // the second round cover them where both share an edge. The set is emptied in between, or such
    // an edge would stay grey.
    for (int round = 0; round < 2; ++round) {
        edges.clear();
        for (int32_t i = 0; i < tin->TriangleCount(); ++i) {
            if (tin->IsTriangleOff(i) != (round == 0)) continue;
            TMapPoint* p[3];
            if (!Doc->TinTrianglePoints(tin, i, p[0], p[1], p[2])) continue;
            if (!BoxMeets({{p[0]->X, p[0]->Y}, {p[1]->X, p[1]->Y}, {p[2]->X, p[2]->Y}}, vr)) continue;
            for (int k = 0; k < 3; ++k) {
                const TMapPoint* a = p[k];
                const TMapPoint* b = p[(k + 1) % 3];
                // Ordering the ids makes the key independent of direction, since neighbouring
                // triangles may run along an edge in opposite ways: points 7 and 3 give low 3 and
                // high 7 both times.
                const uint32_t lo = uint32_t(std::min(a->Id, b->Id)), hi = uint32_t(std::max(a->Id, b->Id));
                if (!edges.insert((uint64_t(lo) << 32) | hi).second) continue;
                DrawLine({{a->X, a->Y}, {b->X, b->Y}}, false, lt, round == 0 ? off : active, width);
            }
        }
    }
}

void TMapPainter::DrawContours(TContourEnt* contour, bool highlight) {
    TContourGeom* geom = GetContourGeom(*Doc, *contour);
    if (!geom) return;
    TContourGaps gaps;
    std::vector<double> gapLevels;
    if (!highlight && !HideLabels) {
        const TPt p0 = Viewport->ScreenToMap(0, 0), p1 = Viewport->ScreenToMap(100, 0);
        // Map units per pixel, measured as a distance over 100 pixels so that a rotated view gives
        // the same: 25 units give 0.25, and a label 40 pixels wide then opens 10 units.
        const double u = PtDist(p0, p1) / 100;
        for (const auto& deco : geom->DecoObjects) {
            auto* t = As<TTextEnt>(deco.get());
            if (!t || t->Text.empty() || !AnchorNearView(t)) continue;
            TTextStyle& style = TextStyleForDraw(Doc, t);
            double h = 0;
            if (!SetupFont(&style, h)) continue;
            gaps.push_back(MakeContourGap(*t, MaxLineWidth(t->Text) * u, h * u, 0.3 * h * u));
            gapLevels.push_back(t->Z);
        }
    }
    TResolvedStyle major, minor;
    Doc->ResolvedStyleOf(major, contour);
    const TTemplate* tmpl = Doc->Template.get();
    const TLayerDef* minorLayer = tmpl ? tmpl->LayerByNo(contour->MinorLayer) : nullptr;
    if (minorLayer)
        Doc->ResolvedStyleForValue(minor, minorLayer, "", "");
    else
        minor = major;
    const bool minorShown = !minorLayer || LayerShown(minorLayer) || highlight;
    const TBBox vr = Viewport->VisibleRect();
    // DrawContourLine takes its style from these members, so they are set before each call, and
    // the highlight flag is cleared at the end.
    ContourHighlight = highlight;
    for (const TContourLine& line : geom->Lines) {
        if (!line.Major && !minorShown) continue;
        if (!BoxMeets(line.Pts, vr)) continue;
        const TResolvedStyle& s = line.Major ? major : minor;
        ContourColor =
            line.Major || !minorLayer ? StrokeColor(s.Color) : ResolveStrokeColor(minorLayer, s.Color);
        ContourWidth = s.LineWidth;
        ContourLineType = s.LineType;
        TContourGaps own;
        // A label interrupts only lines of its own height: one at 105 leaves the 100 line whole.
        for (size_t g = 0; g < gaps.size(); ++g)
            if (std::fabs(gapLevels[g] - line.Level) <= 1e-6) own.push_back(gaps[g]);
        DrawContourLine(line.Pts, line.Closed, own);
    }
    ContourHighlight = false;
}

void TMapPainter::DrawContourLine(const TPtArray& points, bool closed, const TContourGaps& gaps) {
    if (ContourHighlight) {
        DrawLine(points, closed, "", HighlightColor, ContourWidth + PixelsToMm(2));
        return;
    }
    TContourPieces pieces;
    // When the split returns false the line is drawn whole, closed if it was; the pieces are open
    // lines.
    if (!gaps.empty() && SplitContourAroundLabels(points, closed, gaps, pieces)) {
        for (const TPtArray& piece : pieces)
            DrawLine(piece, false, ContourLineType, ContourColor, ContourWidth);
        return;
    }
    DrawLine(points, closed, ContourLineType, ContourColor, ContourWidth);
}

void TMapPainter::DrawRasterFrame(TRasterEnt* raster, bool highlight) {
    if (HideRasters && !highlight) return;
    const TRasterImage* img = RasterCache().RequestImage(raster->Path);
    const bool ready = img && img->GetState() == rsReady;
    if (ready && !highlight) return;
    const TColor color = highlight ? HighlightColor : 0x808080;
    const double width = 0.13 + (highlight ? PixelsToMm(2) : 0);
    if (!raster->ClipRings.empty()) {
        for (size_t i = 0; i < raster->ClipRings.size(); ++i)
            DrawLine(raster->ClipRingMap(static_cast<int32_t>(i)), true, "", color, width);
    } else {
        DrawLine({raster->PixelToMap(0, 0), raster->PixelToMap(raster->W, 0),
                  raster->PixelToMap(raster->W, raster->H), raster->PixelToMap(0, raster->H)},
                 true, "", color, width);
    }
    if (!ready) {
        DrawLine({raster->PixelToMap(0, 0), raster->PixelToMap(raster->W, raster->H)}, false, "", color,
                 width);
        DrawLine({raster->PixelToMap(raster->W, 0), raster->PixelToMap(0, raster->H)}, false, "", color,
                 width);
    }
}

// ---- points and symbols

void TMapPainter::DrawPointOrSymbol(TMapObject* obj, bool highlight) {
    if (auto* contour = As<TContourEnt>(obj)) {
        TContourGeom* geom = CachedContourGeom(*Doc, *contour);
        if (!geom) return;
        // The generated symbols may lie on other layers, so CurLayer is put back for the objects
        // that follow in the list.
        TLayerDef* saved = CurLayer;
        for (const auto& deco : geom->DecoObjects) {
            if (!As<TSymbolEnt>(deco.get()) || !AnchorNearView(deco.get())) continue;
            if (ColorMode == 1) CurLayer = Doc->LayerOf(deco.get());
            DrawPointOrSymbol(deco.get(), highlight);
        }
        CurLayer = saved;
        return;
    }
    auto* point = As<TMapPoint>(obj);
    auto* placed = As<TSymbolEnt>(obj);
    if (!point && !placed) return;
    TResolvedStyle style;
    Doc->ResolvedStyleOf(style, obj);
    const TColor color = highlight ? HighlightColor : StrokeColor(style.Color);
    const double width = style.LineWidth;
    const TTemplate* tmpl = CurrentTemplate();
    auto square = [&](TScreenPt pos, int32_t lo, int32_t hi) {
        QPen pen(ToQColor(HighlightColor));
        pen.setWidth(1);
        Canvas->setPen(pen);
        Canvas->setBrush(Qt::NoBrush);
        const int32_t x = Rnd(pos.X), y = Rnd(pos.Y);
        Rectangle(x - lo, y - lo, x + hi, y + hi);
    };
    if (placed) {
        const TScreenPt pos = Viewport->MapToScreen({placed->X, placed->Y});
        // The highlight draws the symbol even when symbols are hidden. The view's rotation is
        // taken off the angle: 30 in a view rotated by 10 is drawn at 20.
        if (!HideSymbols || highlight)
            DrawSymbol(FindSymbolOrBuiltin(*Doc, placed->Sym), pos, placed->Angle - Viewport->Rotation,
                       placed->Scale, color, width);
        if (highlight) square(pos, 3, 4);
        return;
    }
    const TScreenPt pos = Viewport->MapToScreen({point->X, point->Y});
    const TSymbol* sym = tmpl && !style.Symbol.empty() ? tmpl->SymbolById(style.Symbol) : nullptr;
    // The symbol resolved by the style wins over the point's own. With neither, or with code "0",
    // the circle mark stands for the point.
    if (!sym && tmpl) sym = tmpl->SymbolById(point->Sym);
    if (!sym || sym->code == "0") {
        const TPointLabelDef& mark = tmpl ? tmpl->PointLabels[plCircle] : TPointLabelDef{};
        // A maxScale of 0 or less sets no limit; a limit of 1000 shows the mark at scale 1000 but
        // not at 2000.
        const bool enabled = tmpl && tmpl->PointLabelEnabled(Doc->LayerOf(point), plCircle) &&
                             (mark.maxScale <= 0 || Viewport->GetScale() <= mark.maxScale + 1e-6);
        if (enabled) {
            const TColor markColor = mark.color != -1 && !highlight ? StrokeColor(TColor(mark.color)) : color;
            if (PaperOutput && sym) {
                DrawSymbol(sym, pos, LabelAngleOffset(), 1.0, markColor, width);
            } else {
                Canvas->setBrush(Qt::NoBrush);
                int32_t d;
                // On paper the circle is 1 mm across but at least 2 pixels; on screen a size of 1
                // is raised to 2, which a factor of 1.5 turns into 3 pixels.
                if (PaperOutput) {
                    SetPen(markColor, width);
                    d = std::max(2, Rnd(Viewport->MmToPixels(1)));
                } else {
                    QPen pen(ToQColor(markColor));
                    pen.setWidth(std::max(1, Rnd(SizeFactor)));
                    Canvas->setPen(pen);
                    d = Rnd(std::max(2, mark.size) * SizeFactor);
                }
                Circle(pos.X, pos.Y, d / 2.0);
            }
        }
    } else if (!HideSymbols || highlight) {
        DrawSymbol(sym, pos, LabelAngleOffset(), 1.0, color, width);
    }
    if (highlight) square(pos, 4, 5);
}
