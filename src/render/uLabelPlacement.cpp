// TMapPainter::LayoutLabels and TLabelRun, label placement: the obstacles of one paint, the avoid outlines,
// one label item per labelled polygon and the placement of the items in their fixed order, each against
// everything before it.
#include "render/uLabelPlacement.h"

#include "model/uChangeDiff.h"
#include "model/uOpenings.h"

#include <algorithm>
#include <cmath>

// Builds a TLabelRun on the stack and runs it to the end, so the results live on in the painter,
// in LabelPlaces and SegIndex. lastList is cut to the last index of lists; an empty lists gives
// -1, and the loops over the lists then do nothing. doc must not be null, because the run reads
// its template at once.
void TMapPainter::LayoutLabels(TMapDoc* doc, const std::vector<TMapObjArray>& lists, int32_t lastList) {
    Doc = doc;
    TLabelRun run(*this, doc, lists, std::min<int32_t>(lastList, static_cast<int32_t>(lists.size()) - 1));
    run.Run();
}

// ---- grids of boxes and small tests

bool IntListContains(const TIntArray& list, int32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Edges count as inside, so a box of zero size still holds its own point.
bool PointInBox(const TBBox& box, TPt p) {
    return p.X >= box.MinX && p.X <= box.MaxX && p.Y >= box.MinY && p.Y <= box.MaxY;
}

// Measures to the outline as a closed line, not to the area: a point deep inside a ring is not
// near it. Rings of fewer than two points are skipped, and a distance equal to the limit does not
// count as near.
bool IsNearOutline(TPt point, const TRings& rings, double distance) {
    for (const TPtArray& ring : rings)
        if (ring.size() > 1 && DistPtPolyline(point, ring, true) < distance) return true;
    return false;
}

// Label space has Y negated against the screen, so a view of height H covers Y from -H to 0. The
// corners must follow that or the boxes would fall outside the grid.
std::unique_ptr<TLabelBoxIndex> CreateBoxGrid(const TLabelRun& run) {
    return CreateLabelBoxIndex({0, -double(run.H)}, {double(run.W), 0}, 64);
}

void AddGridBox(TLabelBoxIndex& grid, const TBBox& box) {
    if (BoxIsEmpty(box) || !std::isfinite(box.MaxX - box.MinX) || !std::isfinite(box.MaxY - box.MinY)) {
        grid.Add(MakeLabelBox({-1e300, -1e300}, 0, 0, 0));
        return;
    }
    grid.Add(MakeLabelBox(BoxCenter(box), box.MaxX - box.MinX, box.MaxY - box.MinY, 0));
}

// Fills ids with the boxes that meet b, in ascending order and without duplicates. The cells are
// taken from a square around the centre of b: for a box of 100 by 20 the half side r is 50, so
// more cells are visited than b covers and each box is tested again by its own extent.
void GridBoxesMeeting(TLabelBoxIndex& grid, const TBBox& b, std::vector<int32_t>& ids) {
    ids.clear();
    if (grid.BoxCount == 0 || BoxIsEmpty(b)) return;
    const TPt c = BoxCenter(b);
    const double r = std::max(b.MaxX - b.MinX, b.MaxY - b.MinY) * 0.5;
    int32_t col0, row0, col1, row1;
    grid.CellRange(c, r, col0, row0, col1, row1);
    // A box may be entered in several cells. A new stamp for each query marks the boxes already
    // seen, without clearing the Stamps array between queries.
    ++grid.QueryStamp;
    for (int32_t row = row0; row <= row1; ++row)
        for (int32_t col = col0; col <= col1; ++col)
            for (int32_t k = grid.Cells[size_t(row) * size_t(grid.Cols) + size_t(col)]; k >= 0;
                 k = grid.EntryNext[size_t(k)]) {
                const int32_t id = grid.EntryBox[size_t(k)];
                if (grid.Stamps[size_t(id)] == grid.QueryStamp) continue;
                grid.Stamps[size_t(id)] = grid.QueryStamp;
                const TLabelBox& s = grid.Boxes[size_t(id)];
                // The extent leaves out the angle of the box. BelowCandidates can live with that,
                // since it keeps only boxes whose centre lies in the queried box.
                const TBBox sb{s.X - s.W / 2, s.Y - s.H / 2, s.X + s.W / 2, s.Y + s.H / 2};
                if (BoxesIntersect(sb, b)) ids.push_back(id);
            }
    // Sorting by id makes the result follow the order in which the boxes were added and not the
    // walk over the cells, so choices between equal candidates stay the same from run to run.
    std::sort(ids.begin(), ids.end());
}

// ---- the run

TLabelRun::TLabelRun(TMapPainter& painter, TMapDoc* doc, const std::vector<TMapObjArray>& lists,
                     int32_t lastList)
    : P(painter), Doc(doc), Tmpl(doc->Template.get()), Lists(lists), LastList(lastList) {
    W = painter.Viewport->ClientWidth;
    H = painter.Viewport->ClientHeight;
    Inset = {2, 2, W - 2, H - 2};
    // The margin is 8 thousandths of the scale number in map units: at scale 500 it is 4. A ceased
    // segment or parcel just outside the view can thus still act as an obstacle.
    ViewBox = BoxInflate(painter.Viewport->VisibleRect(), painter.Viewport->GetScale() / 1000 * 8);
    if (painter.LabelClipPolygon.size() > 2) ClipPolygon = painter.MapToScreenArray(painter.LabelClipPolygon);
    Main = CreateLabelBoxIndex({0, -double(H)}, {double(W), 0}, painter.LabelIndexCell);
}

void TLabelRun::Run() {
    TStepBudget unlimited;
    Step(unlimited);
}

// Does the work in phases and returns true when all are done, false when the budget ran out.
// StepPhase, StepList and StepItem hold the position, so the next call goes on where this one
// stopped; a call after the end returns true at once. The order of the phases matters: the
// obstacles must be in before labels are placed, and outlines and items must be collected before
// PlaceItems.
bool TLabelRun::Step(TStepBudget& budget) {
    if (StepPhase == 0) {
        // With an unchanged cell size the index is only emptied; another cell size needs a new
        // index. Either way no segments of an earlier run remain.
        if (P.SegIndex.CellSize == P.LabelSegmentCell)
            P.SegIndex.Clear();
        else
            P.SegIndex = TSegIndex(P.LabelSegmentCell);
        StepPhase = 1;
    }
    if (StepPhase == 1) {
        // The line obstacles are most of the placement's time on a large view: they go by objects.
        for (; int32_t(StepList) <= LastList; ++StepList, StepItem = 0) {
            const TMapObjArray& list = Lists[StepList];
            for (; StepItem < list.size(); ++StepItem) {
                // The test comes before the object is added and StepItem is not yet advanced, so
                // the object is handled on the next call, neither lost nor added twice.
                if (budget.Spent()) return false;
                AddPolyObstacles(list[StepItem]);
            }
        }
        StepPhase = 2;
        if (budget.Over()) return false;
    }
    // The other parts whole, as many as the budget allows, but one at least.
    for (bool first = true;; ++StepPhase, first = false) {
        // The first pass skips the budget test, so each call makes progress even with a budget
        // already used up. After phase 8 StepPhase is 9 and the test is skipped too, so a finished
        // run reports true without needing another call.
        if (!first && StepPhase <= 8 && budget.Over()) return false;
        switch (StepPhase) {
        case 2:
            AddOpeningObstacles();
            break;
        case 3:
            AddChangeSetObstacles();
            break;
        case 4:
            AddTextObstacles();
            break;
        case 5:
            PlaceAvoidingPointLabels();
            break;
        case 6:
            CollectAvoidOutlines();
            break;
        case 7:
            CollectItems();
            break;
        case 8:
            PlaceItems();
            break;
        default:
            return true;
        }
    }
}

// Tags runs parallel to the boxes of Main: Tags[id] is the layer number of a placed label, or -1
// for a plain obstacle. Boxes must enter Main through here, or BelowCandidates would read the tag
// of another box.
void TLabelRun::AddMainBox(const TLabelBox& box, int32_t tag) {
    Main->Add(box);
    Tags.push_back(tag);
}

void TLabelRun::SetPlace(const TMapObject* obj, const TLabelPlace& place) {
    P.LabelPlaces[obj] = place;
}

// Takes screen points and clips them to the painter's clip rectangle first, so only the visible
// part of a line gets into the index; a line wholly outside adds nothing. The conversion to label
// space has to follow the clipping, because ClipRect is in screen coordinates.
void TLabelRun::AddLineObstacle(TScreenPt a, TScreenPt b) {
    if (ClipSegmentToRect(a, b, P.ClipRect)) P.SegIndex.AddSegmentNonZero(LabelSpace(a), LabelSpace(b));
}

void TLabelRun::AddPolyObstacles(TMapObject* obj) {
    auto* poly = dynamic_cast<TPolyEnt*>(obj);
    if (!poly) return;
    for (size_t r = 0; r < poly->Rings.size(); ++r) {
        const TScreenPtArray p = P.MapToScreenArray(Doc->RingCoords(poly, static_cast<int32_t>(r)));
        const size_t n = p.size();
        for (size_t i = 0; i + 1 < n; ++i) AddLineObstacle(p[i], p[i + 1]);
        // The edge from the last point to the first is added for polygons only; an open line must
        // not gain an edge that is not drawn.
        if (poly->IsPolygon() && n > 1) AddLineObstacle(p[n - 1], p[0]);
    }
}

void TLabelRun::AddOpeningObstacles() {
    // The size follows the scale, two thousandths of it in map units: at scale 500 it is 1.
    const double size = P.Viewport->GetScale() * 2 / 1000;
    TPtArray lines;
    for (int32_t li = 0; li <= LastList; ++li)
        for (TMapObject* obj : Lists[size_t(li)]) {
            auto* poly = dynamic_cast<TPolyEnt*>(obj);
            if (!poly || !poly->IsPolygon() || poly->Rings.size() != 1) continue;
            const std::string type = OpeningTypeOf(*Doc, poly);
            if (type.empty()) continue;
            lines.clear();
            BuildOpeningLines(lines, Doc->RingCoords(poly, 0), type, size);
            // The points come in pairs, each pair one separate line, hence the step of two; points
            // 1 and 2 are not joined.
            for (size_t i = 0; i + 1 < lines.size(); i += 2)
                AddLineObstacle(P.Viewport->MapToScreen(lines[i]), P.Viewport->MapToScreen(lines[i + 1]));
        }
}

void TLabelRun::AddChangeSetObstacles() {
    if (!P.ChangeSet || P.ChangeSetDoc != Doc || !Tmpl) return;
    const TChangeViewDef& cv = Tmpl->ChangeView;
    // Half the side of the square kept free for the symbol of a ceased line. It stays 0 when the
    // template has no such symbol, and then only the lines are obstacles. On screen a negative
    // symbol size is scaled by SizeFactor: -4 with a factor of 1.5 gives 3.
    double b = 0;
    if (const TSymbol* sym = Tmpl->SymbolWithCode(cv.ceasedSymbol)) {
        if (P.PaperOutput)
            b = P.SymbolRadiusPaper(sym);
        else if (sym->size > 0)
            b = P.Viewport->MmToPixels(sym->size * 0.5);
        else if (sym->size == 0)
            b = P.Viewport->MmToPixels(sym->Radius());
        else
            b = -0.5 * sym->size * P.SizeFactor;
    }
    for (const TChangeSeg& seg : P.ChangeSet->CeasedSegs) {
        const TLayerDef* layer = Tmpl->LayerByNo(seg.Layer);
        if (!layer || !layer->visible || (P.PrintDisplay && !layer->print)) continue;
        if (!BoxesIntersect(BoxOfPoints({seg.A, seg.B}), ViewBox)) continue;
        const TScreenPt a = P.Viewport->MapToScreen(seg.A), e = P.Viewport->MapToScreen(seg.B);
        if (cv.drawCeasedLines) AddLineObstacle(a, e);
        // The symbol box sits at the middle of the whole segment, unclipped, with Y negated for
        // label space. It is added even when the ceased lines themselves are not drawn.
        if (b > 0) AddMainBox(MakeLabelBox({(a.X + e.X) / 2, -(a.Y + e.Y) / 2}, 2 * b, 2 * b, 0), -1);
    }
}

void TLabelRun::AddTextObstacles() {
    TLabelBox box;
    for (int32_t li = 0; li <= LastList; ++li)
        for (TMapObject* obj : Lists[size_t(li)]) {
            auto* text = dynamic_cast<TTextEnt*>(obj);
            if (!text || !P.TextFootprint(Doc, text, box)) continue;
            AddMainBox(box, -1);
            // A flagged text also blocks the line between its anchor point and its position, so
            // that labels stay off that line as well as off the text box.
            if (text->Flagged)
                AddLineObstacle(P.Viewport->MapToScreen(text->AnchorPoint()),
                                P.Viewport->MapToScreen({text->X, text->Y}));
        }
}

// ---- avoid outlines

void TLabelRun::AddAvoidOutline(TRings rings, const TMapObject* obj) {
    if (rings.empty()) return;
    TAvoidOutline o;
    o.Box = BoxOfPoints(rings[0]);
    o.Rings = std::move(rings);
    o.Layer = obj->Layer;
    o.Obj = obj;
    AddGridBox(*OutlineGrid, o.Box);
    Outlines.push_back(std::move(o));
}

void TLabelRun::CollectAvoidOutlines() {
    // The grid is made before the test for a template, so that it exists even when there is
    // nothing to collect.
    OutlineGrid = CreateBoxGrid(*this);
    if (!Tmpl) return;
    // One flag per template layer, set if any layer names it in labelAvoid. Outlines are gathered
    // only for these layers. The flags go by layer index, which is also the index of the object
    // list.
    std::vector<bool> marked(Tmpl->Layers.size(), false);
    for (const auto& layer : Tmpl->Layers)
        for (int32_t no : ParseIntList(layer->labelAvoid)) {
            const int32_t index = Tmpl->LayerIndexByNo(no);
            if (index >= 0) marked[size_t(index)] = true;
        }
    auto screenRing = [&](const TPtArray& ring) {
        TPtArray out;
        out.reserve(ring.size());
        for (const TPt& q : ring) out.push_back(LabelSpace(P.Viewport->MapToScreen(q)));
        return out;
    };
    auto polygonRings = [&](const TMapDoc* doc, const TPolyEnt* poly) {
        TRings rings;
        for (size_t r = 0; r < poly->Rings.size(); ++r) {
            TPtArray ring = doc->RingCoords(poly, static_cast<int32_t>(r));
            if (ring.size() > 2) rings.push_back(screenRing(ring));
        }
        return rings;
    };
    for (int32_t li = 0; li <= LastList && size_t(li) < marked.size(); ++li) {
        if (!marked[size_t(li)]) continue;
        for (TMapObject* obj : Lists[size_t(li)]) {
            if (auto* point = dynamic_cast<TMapPoint*>(obj)) {
                TBBox b;
                P.PointFootprint(point, b, true);
                AddAvoidOutline(
                    {{{b.MinX, -b.MinY}, {b.MaxX, -b.MinY}, {b.MaxX, -b.MaxY}, {b.MinX, -b.MaxY}}}, obj);
            } else if (auto* poly = dynamic_cast<TPolyEnt*>(obj)) {
                if (poly->IsPolygon()) {
                    AddAvoidOutline(polygonRings(Doc, poly), obj);
                } else if (!poly->Rings.empty()) {
                    const TPtArray ring = Doc->RingCoords(poly, 0);
                    if (ring.size() < 2) continue;
                    TPtArray there = screenRing(ring);
                    // An open line is made into a closed ring by walking back over its inner
                    // points: points 0 1 2 3 become 0 1 2 3 2 1. The closing edge from 1 to 0 then
                    // lies on the line itself instead of cutting across from 3 to 0.
                    for (size_t i = there.size() - 1; i-- > 1;) there.push_back(there[i]);
                    AddAvoidOutline({there}, obj);
                }
            }
        }
    }
    // Parcels that ceased in the change sketch still keep labels of the avoiding layers off.
    if (!P.ChangeSet || P.ChangeSetDoc != Doc || !P.BaselineDoc) return;
    const TMapDoc* base = P.BaselineDoc;
    for (const auto& obj : base->Objects) {
        auto* poly = dynamic_cast<const TPolyEnt*>(obj.get());
        // A polygon of the baseline counts as ceased when the current document has no object with
        // its id. Its coordinates must be read from the baseline document, as the current one no
        // longer holds it.
        if (!poly || !poly->IsPolygon() || Doc->FindById(poly->Id)) continue;
        const int32_t index = Tmpl->LayerIndexByNo(poly->Layer);
        if (index < 0 || !marked[size_t(index)]) continue;
        const TLayerDef* layer = Tmpl->Layers[size_t(index)].get();
        if (!layer->visible || (P.PrintDisplay && !layer->print)) continue;
        const TBBox b = base->ObjectBounds(poly);
        if (BoxIsEmpty(b) || !BoxesIntersect(b, ViewBox)) continue;
        AddAvoidOutline(polygonRings(base, poly), poly);
    }
}

// ---- label items

int32_t TLabelRun::LabelDepth(int32_t layerNo, int32_t level) const {
    const TLayerDef* layer = Tmpl ? Tmpl->LayerByNo(layerNo) : nullptr;
    if (!layer || level > 8 || layer->labelBelow.empty()) return 0;
    int32_t depth = 0;
    for (int32_t no : ParseIntList(layer->labelBelow)) depth = std::max(depth, LabelDepth(no, level + 1) + 1);
    return depth;
}

bool TLabelRun::LayerBelowHolds(int32_t layerNo, int32_t value) const {
    const TLayerDef* layer = Tmpl ? Tmpl->LayerByNo(layerNo) : nullptr;
    return layer && IntListContains(ParseIntList(layer->labelBelow), value);
}

void TLabelRun::CollectItems() {
    ItemGrid = CreateBoxGrid(*this);
    if (!Tmpl) return;
    const bool clip = ClipPolygon.size() > 2;
    std::string text;
    TLabelGeom g;
    for (int32_t m = 0; m < static_cast<int32_t>(Tmpl->Layers.size()) && m <= LastList; ++m) {
        const TLayerDef* layer = Tmpl->Layers[size_t(m)].get();
        // The rings are cut to the visible area if the view mode is 1, if it is 0 and the layer
        // asks for it, or if there is a clip polygon. The label point and the area are then those
        // of the visible part.
        const bool inView = P.LabelInViewMode == 1 || (P.LabelInViewMode == 0 && layer->labelInView) || clip;
        const TIntArray below = ParseIntList(layer->labelBelow), avoid = ParseIntList(layer->labelAvoid);
        const int32_t depth = LabelDepth(layer->no, 0);
        for (TMapObject* obj : Lists[size_t(m)]) {
            auto* poly = dynamic_cast<TPolyEnt*>(obj);
            if (!poly || !poly->IsPolygon()) continue;
            Doc->ShownLabelTextOf(text, poly);
            if (text.empty()) continue;
            TTextStyle& style = P.TextStyleForDraw(Doc, poly);
            double lineH;
            // The font has to be set up before the widths are measured below, since MaxLineWidth
            // is given only the text.
            if (!P.SetupFont(&style, lineH)) continue;
            TLabelItem item;
            for (size_t r = 0; r < poly->Rings.size(); ++r) {
                TScreenPtArray ring = P.MapToScreenArray(Doc->RingCoords(poly, static_cast<int32_t>(r)));
                if (clip)
                    ring = ClipPolygonConvex(ring, ClipPolygon);
                else if (inView)
                    ring = ClipPolygonToRect(ring, Inset);
                if (ring.size() <= 2) {
                    // When nothing usable is left of the first ring the polygon gets no label at
                    // all; a lost further ring is only a hole that has gone out of view.
                    if (r == 0) break;
                    continue;
                }
                TPtArray ls;
                ls.reserve(ring.size());
                for (const TScreenPt& q : ring) ls.push_back(LabelSpace(q));
                item.Rings.push_back(std::move(ls));
            }
            if (item.Rings.empty()) continue;
            item.Obj = poly;
            item.Layer = poly->Layer;
            item.BelowLayers = below;
            item.AvoidLayers = avoid;
            item.Depth = depth;
            const int32_t lines = std::max<int32_t>(1, static_cast<int32_t>(SplitTextLines(text).size()));
            item.Width = P.MaxLineWidth(text);
            // Lines follow each other at 1.6 times the line height, and the last adds its plain
            // height: three lines of height 10 take 2 * 16 + 10 = 42. A label frame replaces both
            // measures below.
            item.Height = (lines - 1) * lineH * 1.6 + lineH;
            item.LineHeight = lineH;
            if (P.LabelFrameGeometry(layer, text, lineH, g)) {
                item.Width = g.Width;
                item.Height = g.Height;
            }
            // Only a label of several lines has a short form, its first line. PlaceItem and its
            // helpers take ShortWidth above 0 as the sign that one exists.
            if (IsShortLabelFrame(layer) && lines > 1) {
                const std::string first = FirstTextLine(text);
                if (P.LabelFrameGeometry(layer, first, lineH, g)) {
                    item.ShortWidth = g.Width;
                    item.ShortHeight = g.Height;
                } else {
                    item.ShortWidth = P.MaxLineWidth(first);
                    item.ShortHeight = lineH;
                }
            }
            item.Anchor = PolygonLabelPoint(item.Rings[0]);
            item.Area = std::fabs(PolygonArea(item.Rings[0]));
            // Added right before the item itself, so that an id of ItemGrid is the index in Items.
            AddGridBox(*ItemGrid, BoxOfPoints(item.Rings[0]));
            Items.push_back(std::move(item));
        }
    }
    const size_t n = Items.size();
    Processed.assign(n, false);
    Reserved.assign(n, false);
    ReservedBoxes.assign(n, {});
    // -1 means that the free place of the item has not been searched yet; KeepsFreePlace fills it
    // in when first asked.
    FreeStatus.assign(n, -1);
    FreeAngle.assign(n, 0);
}

// ---- placement of the items

void TLabelRun::PlaceItems() {
    std::vector<int32_t> order(Items.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int32_t>(i);
    // Exact keys without tolerance: a strict weak order, and a stable sort keeps equal items in
    // collection order.
    std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
        const TLabelItem &x = Items[size_t(a)], &y = Items[size_t(b)];
        return x.Depth < y.Depth || (x.Depth == y.Depth && x.Area < y.Area);
    });
    for (int32_t c : order) PlaceItem(c);
}

int32_t TLabelRun::Search(const TLabelItem& item, double w, double h, TPt anchor,
                          const TLabelCandArray& extra, const TRingsArray& avoid, TLabelBox& box) {
    return PlaceAreaLabel(item.Rings, w, h, anchor, Main.get(), extra, true, box, &P.SegIndex, avoid);
}

// Offers a place under each label already placed inside this polygon whose layer is in
// BelowLayers. The list is cleared first, so a second call with other sizes replaces the first
// result.
void TLabelRun::BelowCandidates(const TLabelItem& c, double w, double h, TLabelCandArray& cands) {
    cands.clear();
    const TBBox s = BoxOfPoints(c.Rings[0]);
    std::vector<int32_t> ids;
    GridBoxesMeeting(*Main, s, ids);
    for (int32_t id : ids) {
        const int32_t tag = Tags[size_t(id)];
        if (tag < 0 || !IntListContains(c.BelowLayers, tag)) continue;
        const TLabelBox o = Main->GetBox(id);
        const TPt centre{o.X, o.Y};
        if (!PointInBox(s, centre) || !PointInRings(centre, c.Rings)) continue;
        // In label space a negative Y offset leads down the screen. With h 10, the upper label 20
        // high and a line height of 10 the centres are 5 + 10 + 3.5 = 18.5 apart, which leaves a
        // gap of 3.5. The offset turns with the upper label, so the pair stays aligned at any
        // angle.
        const TPt at = centre + RotateDeg({0, -(h / 2 + o.H / 2 + 0.35 * c.LineHeight)}, o.Angle);
        // The engine ranks by a bonus, higher first; a cost of two label heights is a negative bonus.
        cands.push_back({MakeLabelBox(at, w, h, o.Angle), -2 * c.Height});
    }
}

// Sorts the outlines this label avoids: points go to one list, and polygons go to hosts only if
// their own layer wants its labels below this one. Other polygons and lines are left out here;
// PlaceItem takes them in with its later search. The item's own outline is skipped, as the label
// has to lie inside it.
void TLabelRun::CollectHostOutlines(const TLabelItem& c, TRingsArray& hosts, TRingsArray& points) {
    hosts.clear();
    points.clear();
    if (c.AvoidLayers.empty()) return;
    std::vector<int32_t> ids;
    GridBoxesMeeting(*OutlineGrid, BoxOfPoints(c.Rings[0]), ids);
    for (int32_t id : ids) {
        const TAvoidOutline& o = Outlines[size_t(id)];
        if (o.Obj == c.Obj || !IntListContains(c.AvoidLayers, o.Layer)) continue;
        if (dynamic_cast<const TMapPoint*>(o.Obj))
            points.push_back(o.Rings);
        else if (auto* poly = dynamic_cast<const TPolyEnt*>(o.Obj);
                 poly && poly->IsPolygon() && LayerBelowHolds(o.Layer, c.Layer))
            hosts.push_back(o.Rings);
    }
}

// Tells whether item j could still be placed freely if label k stood where proposed. The search
// without k is done once per item and kept. An item that had no free place then cannot lose one,
// so the answer is true.
bool TLabelRun::KeepsFreePlace(int32_t j, const TLabelBox& k) {
    const TLabelItem& item = Items[size_t(j)];
    TLabelBox b;
    if (FreeStatus[size_t(j)] < 0) {
        FreeStatus[size_t(j)] = Search(item, item.Width, item.Height, item.Anchor, {}, {}, b);
        FreeAngle[size_t(j)] = b.Angle;
    }
    if (FreeStatus[size_t(j)] != 0) return true;
    TLabelBox grown = k;
    // The trial box grows by 0.3 of the label height in all, half on each side: a box 40 wide
    // against a label 10 high becomes 43, so 1.5 more on either side.
    grown.W += 0.3 * item.Height;
    grown.H += 0.3 * item.Height;
    const TRingsArray avoid{TRings{LabelBoxCorners(grown)}};
    return Search(item, item.Width, item.Height, item.Anchor, {}, avoid, b) == 0 &&
           std::fabs(b.Angle - FreeAngle[size_t(j)]) < 1;
}

// Goes through at most 40 candidates in the order the engine gives and takes the first without
// objection. An item objects if it is still to be placed, its layer is avoided by this one, its
// polygon holds the centre of the candidate, and it would lose its free place. Returns false and
// leaves box alone if all are rejected.
bool TLabelRun::TryHostCandidates(int32_t c, double w, double h, const TRingsArray& hosts,
                                  const TRingsArray& points, TLabelBox& box) {
    const TLabelItem& item = Items[size_t(c)];
    TLabelBoxArray cands;
    BestAreaLabelBoxes(cands, item.Rings, w, h, item.Anchor, Main.get(), true, &P.SegIndex, hosts, points,
                       40);
    std::vector<int32_t> ids;
    for (const TLabelBox& k : cands) {
        const TPt centre{k.X, k.Y};
        GridBoxesMeeting(*ItemGrid, {k.X, k.Y, k.X, k.Y}, ids);
        bool objected = false;
        for (int32_t j : ids) {
            if (j == c || Processed[size_t(j)]) continue;
            const TLabelItem& other = Items[size_t(j)];
            if (!IntListContains(item.AvoidLayers, other.Layer)) continue;
            if (!PointInRings(centre, other.Rings) || KeepsFreePlace(j, k)) continue;
            objected = true;
            break;
        }
        if (!objected) {
            box = k;
            return true;
        }
    }
    return false;
}

// Plans the short form of this label and the full label of an inner polygon as one block, with the
// short form on top. Of the inner polygons that fit, the one with the largest area wins; its label
// is not placed yet, its box is only reserved for its own turn in PlaceItem.
bool TLabelRun::PlaceStackedShortLabel(int32_t c, const TRingsArray& points, TLabelBox& box) {
    const TLabelItem& item = Items[size_t(c)];
    const TBBox s = BoxOfPoints(item.Rings[0]);
    double bestArea = -1;
    int32_t chosen = -1;
    std::vector<int32_t> ids;
    GridBoxesMeeting(*ItemGrid, s, ids);
    TLabelBoxArray blocks;
    for (int32_t i : ids) {
        if (i == c || Processed[size_t(i)]) continue;
        const TLabelItem& inner = Items[size_t(i)];
        if (!(inner.Area > bestArea) || !IntListContains(item.AvoidLayers, inner.Layer)) continue;
        if (!IntListContains(inner.BelowLayers, item.Layer)) continue;
        if (!PointInBox(s, inner.Anchor) || !PointInRings(inner.Anchor, item.Rings)) continue;
        const double bw = std::max(inner.Width, item.ShortWidth);
        // Both heights plus a gap of 0.35 line heights. With line height 10, short form 10 and
        // inner label 20 the block is 33.5 high; the short form is centred 11.75 above the middle
        // and the inner label 6.75 below it, which leaves the gap of 3.5.
        const double bh = 0.35 * inner.LineHeight + item.ShortHeight + inner.Height;
        TLabelBox block;
        BestAreaLabelBoxes(blocks, item.Rings, bw, bh, inner.Anchor, Main.get(), true, &P.SegIndex,
                           {inner.Rings}, points, 1);
        if (!blocks.empty())
            block = blocks[0];
        else if (Search(inner, bw, bh, inner.Anchor, {}, {}, block) != 0)
            continue;
        const double a = block.Angle;
        const TPt centre{block.X, block.Y};
        box = MakeLabelBox(centre + RotateDeg({0, (bh - item.ShortHeight) / 2}, a), item.ShortWidth,
                           item.ShortHeight, a);
        // At most one reservation stems from this call, so the one made for a smaller polygon is
        // withdrawn before the new one is set.
        if (chosen >= 0) Reserved[size_t(chosen)] = false;
        Reserved[size_t(i)] = true;
        ReservedBoxes[size_t(i)] =
            MakeLabelBox(centre - RotateDeg({0, (bh - inner.Height) / 2}, a), inner.Width, inner.Height, a);
        bestArea = inner.Area;
        chosen = i;
    }
    return chosen >= 0;
}

// Tries the places from best to worst: a reserved box, a place clear of the host polygons, one
// clear of all avoided outlines, one without regard to them, and last the short form. Each stage
// runs only if no earlier one reached alPlacedScored.
void TLabelRun::PlaceItem(int32_t ci) {
    const TLabelItem& c = Items[size_t(ci)];
    TLabelCandArray extra;
    if (!c.BelowLayers.empty()) BelowCandidates(c, c.Width, c.Height, extra);
    int32_t status = alNoPlace;
    bool isShort = false;
    TLabelBox box;
    // A reservation is no guarantee: labels placed since then may have taken the space, so it is
    // tested against Main again and otherwise ignored.
    if (Reserved[size_t(ci)] && !Main->Collides(ReservedBoxes[size_t(ci)], 0)) {
        box = ReservedBoxes[size_t(ci)];
        status = alPlacedScored;
    }
    if (status != alPlacedScored) {
        TRingsArray hosts, points;
        CollectHostOutlines(c, hosts, points);
        if (!hosts.empty()) {
            if (TryHostCandidates(ci, c.Width, c.Height, hosts, points, box)) {
                status = alPlacedScored;
            } else if (c.ShortWidth > 0 &&
                       (PlaceStackedShortLabel(ci, points, box) ||
                        TryHostCandidates(ci, c.ShortWidth, c.ShortHeight, hosts, points, box))) {
                status = alPlacedScored;
                isShort = true;
            }
        }
    }
    if (status != alPlacedScored && !c.AvoidLayers.empty() && !Outlines.empty()) {
        TRingsArray avoid;
        std::vector<int32_t> ids;
        GridBoxesMeeting(*OutlineGrid, BoxOfPoints(c.Rings[0]), ids);
        for (int32_t id : ids) {
            const TAvoidOutline& o = Outlines[size_t(id)];
            if (o.Obj != c.Obj && IntListContains(c.AvoidLayers, o.Layer)) avoid.push_back(o.Rings);
        }
        if (!avoid.empty()) status = Search(c, c.Width, c.Height, c.Anchor, extra, avoid, box);
    }
    // The avoided outlines are a wish, not a condition: without a scored place the search is
    // repeated with none, and its status and box replace those of the search before.
    if (status != alPlacedScored) status = Search(c, c.Width, c.Height, c.Anchor, extra, {}, box);
    if (status != alPlacedScored && c.ShortWidth > 0) {
        // The places below another label are offered at the size of the short form.
        if (!extra.empty()) BelowCandidates(c, c.ShortWidth, c.ShortHeight, extra);
        TLabelBox shortBox;
        const int32_t s = Search(c, c.ShortWidth, c.ShortHeight, c.Anchor, extra, {}, shortBox);
        // A lower status is the better one. At equal status the full label stays.
        if (s < status) {
            box = shortBox;
            status = s;
            isShort = true;
        }
    }
    const bool hidden = status == alNoPlace && P.HideCollidingLabels;
    // A label without a place still enters Main when colliding labels are to be shown, so that
    // later labels keep off it. A hidden one blocks nothing.
    if (!hidden) AddMainBox(box, c.Layer);
    // From here on the item no longer objects to candidates of others and is no longer eligible
    // for stacking; its box in Main takes over that part.
    Processed[size_t(ci)] = true;
    // Y is negated back from label space to the screen. Hidden labels are recorded too, with their
    // flag set.
    SetPlace(c.Obj, TLabelPlace{box.X, -box.Y, box.Angle, hidden, isShort});
}
