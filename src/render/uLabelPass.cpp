// TMapPainter: the label pass: label placement, then every text of a document layer by layer (text objects,
// leader texts, contour labels, symbol texts, point labels and layer labels), the footprints that
// placement treats as obstacles, and the lookups of the last placement.
#include "render/uMapPainter.h"

#include "model/uChangeDiff.h"
#include "model/uText.h"
#include "render/uLabelPlacement.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {
// Drives a label pass as three resumable phases: LabelsAt holds the cursor, PassLabelRun the
// unfinished placement and LayerLists the objects still to draw, so a call that runs out of budget
// can be followed by another. Placement fills LabelPlaces, keyed by object pointer, with screen
// positions; the drawing code reads them and falls back to default positions for objects without
// an entry. The footprint methods repeat the offsets of the drawing code so that obstacles match
// what gets drawn, and both sides must change together. ObjTextStyle and PointLabelStyle are
// shared scratch styles that are overwritten again and again.
constexpr double DegToRad = 0.017453292519943295;

// The clamp to +-2^30 comes before the cast, so far-off coordinates cannot overflow int32 and
// small additions such as x + 4 still fit.
inline int32_t Rnd(double v) {
    return static_cast<int32_t>(std::clamp<int64_t>(RoundHalfEven(v), -(1 << 30), 1 << 30));
}

// Red sits in the low byte: 0x0080FF gives red 255, green 128, blue 0. Bits above the third byte
// are ignored.
QColor ToQColor(TColor c) {
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// Never below 1, so the height formula (n - 1) * h * 1.6 + h yields at least one line even for
// empty text.
int32_t LineCount(const std::string& text) {
    return std::max<int32_t>(1, static_cast<int32_t>(SplitTextLines(text).size()));
}

// The 7 x 7 pixel square outline of a selected text's insertion or anchor point.
void SelectionSquare(TMapPainter& p, TScreenPt at) {
    QPen pen(ToQColor(p.Options().HighlightColor));
    pen.setWidth(1);
    p.Canvas->setPen(pen);
    p.Canvas->setBrush(Qt::NoBrush);
    const int32_t x = Rnd(at.X), y = Rnd(at.Y);
    p.Rectangle(x - 3, y - 3, x + 4, y + 4);
}

// The mark radius the point labels keep clear of: the point's own symbol unless it is the "0"
// symbol, else the point circle.
double PointLabelMarkRadius(const TMapPainter& p, const TMapPoint* point) {
    const TTemplate* tmpl = p.CurrentTemplate();
    const TSymbol* sym = tmpl ? tmpl->SymbolById(point->Sym) : nullptr;
    // Paper output is decided first, so there the "0" symbol gets no special treatment and a
    // missing symbol gets the default of SymbolRadiusPaper.
    if (p.Options().PaperOutput) return p.SymbolRadiusPaper(sym);
    if (sym && sym->code != "0") return p.PointMarkRadiusPx(point);
    // The circle size is a diameter with a floor of 2: size 6 at SizeFactor 1.5 gives a radius of
    // 4.5.
    return std::max(2, tmpl ? tmpl->PointLabels[plCircle].size : 2) * 0.5 * p.Options().SizeFactor;
}

// The text of a point-label kind; empty when the point has none.
std::string PointLabelValue(const TMapPoint* point, TPointLabelKind kind, int32_t decimals) {
    switch (kind) {
    case plNo:
        return point->No;
    case plCode:
        return point->Code;
    case plZ: {
        // The flag decides, not the value, so a point at height 0 still gets its text.
        if (!point->HasZ) return {};
        std::string z = FormatFixedInv(point->Z, std::clamp(decimals, 0, 15));
        std::replace(z.begin(), z.end(), ',', '.');
        return z;
    }
    case plDesc:
        return point->Desc;
    default:
        return {};
    }
}
} // namespace

// ---- the pass

void TMapPainter::DrawLabels(TMapDoc* doc) {
    // Runs all phases in one call and ignores the result. A cursor left part-way by
    // DrawLabelsSteps is resumed, not restarted.
    TStepBudget unlimited;
    DrawLabelsSteps(doc, unlimited);
}

// Phases: 0 the lists, 1 the placement, 2 the texts in the layers' drawing order.
bool TMapPainter::DrawLabelsSteps(TMapDoc* doc, TStepBudget& budget) {
    // Returns false when the budget ran out; the caller then calls again with the same document
    // until the result is true. The reference writes straight to the member, so progress survives
    // every early return.
    TPassCursor& at = LabelsAt;
    Doc = doc;
    try {
        if (at.Phase == 0) {
            // Lists already built for this document are reused.
            if (ListsDoc != doc) BuildLayerLists(doc);
            // The cursor moves on before the budget check, so the next call does not repeat the
            // finished phase.
            at = {1, 0, 0};
            if (budget.Over()) return false;
        }
        if (at.Phase == 1) {
            // An offset within 1e-9 degrees counts as none and takes the stepped path. The rotated
            // placement runs in one go, without looking at the budget.
            if (FixedLabelAngleOn && std::fabs(LabelAngleOffset()) > 1e-9) {
                PlaceLabelsRotated(doc);
            } else {
                // The run is created once and kept in the member between calls; creating it on
                // each call would start the placement over.
                if (!PassLabelRun)
                    PassLabelRun = std::make_unique<TLabelRun>(*this, doc, LayerLists,
                                                               static_cast<int32_t>(LayerLists.size()) - 1);
                if (!PassLabelRun->Step(budget)) return false;
                PassLabelRun.reset();
            }
            at = {2, 0, 0};
            if (budget.Over()) return false;
        }
        const TTemplate* tmpl = doc->Template.get();
        // The last list belongs to no template layer, so its index n leads to a null CurLayer
        // below.
        const size_t n = LayerLists.empty() ? 0 : LayerLists.size() - 1;
        // Item is reset in the loop step and not at the top of the body; otherwise a resumed call
        // would draw the current list again from its start.
        for (; at.List < LayerOrder.size(); ++at.List, at.Item = 0) {
            const int32_t li = LayerOrder[at.List];
            CurLayer = size_t(li) < n ? tmpl->Layers[size_t(li)].get() : nullptr;
            const TMapObjArray& list = LayerLists[size_t(li)];
            for (; at.Item < list.size(); ++at.Item) {
                // Checked before drawing and before Item advances, so the object at the cursor is
                // the first one drawn by the next call.
                if (budget.Spent()) return false;
                DrawObjectTexts(list[at.Item], false);
            }
        }
        at = {};
        ClearLayerLists();
        return true;
    } catch (...) {
        // Cursor, run and lists are dropped together before rethrowing, so the next pass starts at
        // phase 0 instead of resuming a half-finished state.
        at = {};
        PassLabelRun.reset();
        ClearLayerLists();
        throw;
    }
}

// Lays the labels out in a view turned to the fixed angle, where they lie horizontally, then
// carries the places back to the actual view. Map coordinates are the link between the two, since
// screen positions of one rotation mean nothing in the other.
void TMapPainter::PlaceLabelsRotated(TMapDoc* doc) {
    // Read before the view is turned, while the rotation that the texts will be drawn with is in
    // force.
    const double a = LabelAngleOffset();
    std::vector<std::pair<const TMapObject*, TPt>> mapped;
    {
        const TViewRotationScope turned(*Viewport, FixedLabelAngle);
        LayoutLabels(doc, LayerLists, static_cast<int32_t>(LayerLists.size()) - 1);
        mapped.reserve(LabelPlaces.size());
        // This conversion must happen inside the scope, with the view still turned; the way back
        // to the screen must happen after it has ended.
        for (const auto& [obj, place] : LabelPlaces)
            mapped.emplace_back(obj, Viewport->ScreenToMap(place.X, place.Y));
    }
    for (const auto& [obj, pt] : mapped) {
        // The entry is changed in place, so its Hidden and Short flags from the layout are kept.
        TLabelPlace& place = LabelPlaces[obj];
        const TScreenPt s = Viewport->MapToScreen(pt);
        place.X = s.X;
        place.Y = s.Y;
        place.Angle += a;
    }
}

// Places the labels in one call without drawing, using local lists, so LayerLists and the pass
// cursor stay untouched.
void TMapPainter::PlaceAllLabels(TMapDoc* doc) {
    Doc = doc;
    const TTemplate* tmpl = doc->Template.get();
    const int32_t n = tmpl ? static_cast<int32_t>(tmpl->Layers.size()) : 0;
    // One list for each layer plus a last one for objects without a known layer: 3 layers give 4
    // lists, with index 3 for the rest. Without a template everything lands in list 0. Objects of
    // layers that are not shown are left out.
    std::vector<TMapObjArray> lists(size_t(n) + 1);
    for (const auto& obj : doc->Objects) {
        const int32_t index = tmpl ? tmpl->LayerIndexByNo(obj->Layer) : -1;
        if (index < 0)
            lists[size_t(n)].push_back(obj.get());
        else if (LayerShown(tmpl->Layers[size_t(index)].get()))
            lists[size_t(index)].push_back(obj.get());
    }
    LayoutLabels(doc, lists, n);
}

// ---- one object's texts

void TMapPainter::DrawObjectTexts(TMapObject* obj, bool highlight) {
    // The object kinds are tried in a fixed order, and most branches return. Doc must be set
    // beforehand, and LabelPlaces should come from a placement of the same document and view.
    TResolvedStyle rs;
    Doc->ResolvedStyleOf(rs, obj);
    const TColor c = highlight ? HighlightColor : StrokeColor(rs.Color);
    // A highlighted object shows its texts even while labels are hidden.
    const bool textsHidden = HideLabels && !highlight;

    if (auto* contour = dynamic_cast<TContourEnt*>(obj)) {
        if (textsHidden) return;
        TContourGeom* geom = CachedContourGeom(*Doc, *contour);
        if (!geom) return;
        // CurLayer may be switched for each contour text before StrokeColor is called, so the
        // caller's layer is saved here and put back after the loop.
        TLayerDef* saved = CurLayer;
        for (const auto& deco : geom->DecoObjects) {
            auto* t = dynamic_cast<TTextEnt*>(deco.get());
            if (!t || !AnchorNearView(t)) continue;
            if (ColorMode == 1) CurLayer = Doc->LayerOf(t);
            TResolvedStyle own;
            Doc->ResolvedStyleOf(own, t);
            const TColor tc = highlight ? HighlightColor : StrokeColor(own.Color);
            TTextStyle& s = TextStyleForDraw(Doc, t);
            DrawText(t->Text, Viewport->MapToScreen({t->X, t->Y}), t->Angle - Viewport->Rotation, &s, 1, 1,
                     tc, 1);
        }
        CurLayer = saved;
        return;
    }

    std::string label;
    auto* point = dynamic_cast<TMapPoint*>(obj);
    // Leaves early when a point has nothing to write, before any text style is worked out. Points
    // with rule texts skip this test because those texts are drawn further down. The 0 decimals do
    // not matter, as only emptiness is tested.
    if (point && point->RuleLabelTexts.empty()) {
        Doc->ShownLabelTextOf(label, point);
        bool anyValue = false;
        if (ShowPointLabels && Doc->Template) {
            const TLayerDef* layer = Doc->LayerOf(point);
            for (TPointLabelKind k : {plNo, plCode, plZ, plDesc})
                if (Doc->Template->PointLabelEnabled(layer, k) && !PointLabelValue(point, k, 0).empty())
                    anyValue = true;
        }
        if (label.empty() && !anyValue) return;
    }

    // Refers to the shared ObjTextStyle, so it holds for this object until the next
    // TextStyleForDraw call.
    TTextStyle& s = TextStyleForDraw(Doc, obj);
    if (auto* text = dynamic_cast<TTextEnt*>(obj)) {
        if (textsHidden) return;
        if (text->Flagged) {
            DrawLeaderText(text, &s, c, rs.LineWidth, highlight);
            return;
        }
        const TScreenPt at = Viewport->MapToScreen({text->X, text->Y});
        // Object angles are relative to the map: a text at 30 degrees in a view rotated by 10 is
        // drawn at 20.
        DrawText(text->Text, at, text->Angle - Viewport->Rotation, &s, text->HAlign, text->VAlign, c,
                 text->Just);
        if (highlight) {
            // The anchor line marks the anchor with its own square; the call after it marks the
            // insertion point.
            if (text->FlagHidden) DrawTextAnchorLine(text, c, true);
            SelectionSquare(*this, at);
        }
        return;
    }

    auto* placed = dynamic_cast<TSymbolEnt*>(obj);
    // Rule texts go with the symbol: HideSymbols suppresses them unless highlighted, while
    // HideLabels has no say here.
    if ((placed || point) && !obj->RuleLabelTexts.empty() && (!HideSymbols || highlight)) {
        if (placed)
            DrawSymbolTexts(obj, FindSymbolOrBuiltin(*Doc, placed->Sym),
                            Viewport->MapToScreen({placed->X, placed->Y}), placed->Angle - Viewport->Rotation,
                            placed->Scale, c);
        else
            DrawSymbolTexts(obj, Doc->SymbolOf(point), Viewport->MapToScreen({point->X, point->Y}),
                            LabelAngleOffset(), 1.0, c);
    }

    Doc->ShownLabelTextOf(label, obj);
    // The label is cleared instead of returning, because a point still has to get its number,
    // code, height and description below.
    if (textsHidden) label.clear();

    if (point) {
        const TLayerDef* layer = Doc->LayerOf(point);
        const bool numberDrawn = DrawPointLabels(point, layer, highlight);
        // A label equal to the number just drawn is dropped, so "17" does not appear twice beside
        // the point.
        if (label.empty() || (numberDrawn && label == point->No)) return;
        const TTextStyle& ls = s;
        // The placed position is the left end of the text at mid height (alignment 0, 1), the same
        // reading that PointFootprint uses.
        if (auto it = LabelPlaces.find(obj); it != LabelPlaces.end()) {
            DrawText(label, {it->second.X, it->second.Y}, it->second.Angle, &ls, 0, 1, c, 0);
        } else {
            double dx, dy;
            DefaultPointLabelOffset(point, layer, ls, dx, dy);
            const TScreenPt at = OffsetAlongLabelAngle(Viewport->MapToScreen({point->X, point->Y}), dx, dy);
            DrawText(label, at, LabelAngleOffset(), &ls, 0, 1, c, 0);
        }
        return;
    }
    if (label.empty()) return;
    if (auto* arc = dynamic_cast<TArcEnt*>(obj)) {
        TPt anchor;
        if (Doc->ObjectAnchor(arc, anchor)) DrawText(label, Viewport->MapToScreen(anchor), 0, &s, 1, 1, c, 0);
        return;
    }
    auto* poly = dynamic_cast<TPolyEnt*>(obj);
    if (!poly || poly->Rings.empty() || poly->Rings[0].empty()) return;
    const TLayerDef* layer = Doc->LayerOf(poly);
    if (auto it = LabelPlaces.find(obj); it != LabelPlaces.end()) {
        // The placement may have decided to hide the label or to shorten it to its first line;
        // both apply to highlighted objects too.
        if (it->second.Hidden) return;
        if (it->second.Short) label = FirstTextLine(label);
        DrawFramedText(label, {it->second.X, it->second.Y}, it->second.Angle, &s, c, layer);
        return;
    }
    const TPtArray ring = Doc->RingCoords(poly, 0);
    if (ring.empty()) return;
    // Without a placement an open line is labelled midway between its end points, not halfway
    // along its length: ends (0, 0) and (10, 4) give (5, 2).
    const TPt anchor = poly->IsPolygon() ? PolygonLabelPoint(ring) : (ring.front() + ring.back()) * 0.5;
    DrawFramedText(label, Viewport->MapToScreen(anchor), 0, &s, c, layer);
}

// Draws the enabled texts around the mark, each in its configured corner. The result says whether
// the number was really drawn, which lets the caller suppress an identical label.
bool TMapPainter::DrawPointLabels(TMapPoint* point, const TLayerDef* layer, bool highlight) {
    if (!ShowPointLabels || !Doc || !Doc->Template) return false;
    const TTemplate* tmpl = Doc->Template.get();
    const double r = PointLabelMarkRadius(*this, point);
    const double f = SizeFactor, v = r + 2 * f;
    const TScreenPt pos = Viewport->MapToScreen({point->X, point->Y});
    bool numberDrawn = false;
    TResolvedStyle rs;
    bool haveStyle = false;
    for (TPointLabelKind kind : {plNo, plCode, plZ, plDesc}) {
        const TPointLabelDef& def = tmpl->PointLabels[kind];
        if (!tmpl->PointLabelEnabled(layer, kind)) continue;
        // A limit of 0 or less means none. The tolerance keeps a scale equal to the limit visible:
        // with limit 1000, 1000 is drawn and 1000.5 is not. PointNumberShown repeats this test.
        if (def.maxScale > 0 && Viewport->GetScale() > def.maxScale + 1e-6) continue;
        const std::string text = PointLabelValue(point, kind, def.decimals);
        if (text.empty()) continue;
        // The style is shared with PointFootprint and set anew for each kind, so no earlier height
        // may be relied on.
        PointLabelStyle.height = -def.size;
        TColor color;
        // Order of precedence: highlight, then the change-view colour for the number of a new
        // point, then the point's own colour when the definition says -1, then the defined colour.
        if (highlight) {
            color = HighlightColor;
        } else if (kind == plNo && ChangeSet && ChangeSetDoc == Doc && tmpl->ChangeView.newPointColor != -1 &&
                   ChangeSet->IsNewPoint(point->Id)) {
            color = StrokeColor(TColor(tmpl->ChangeView.newPointColor));
        } else if (def.color == -1) {
            // The point's style is resolved at most once, on the first kind that needs it.
            if (!haveStyle) Doc->ResolvedStyleOf(rs, point);
            haveStyle = true;
            color = StrokeColor(rs.Color);
        } else {
            color = StrokeColor(TColor(def.color));
        }
        // Corners 0 and 1 lie right of the point, 0 and 2 above it; any other value means left and
        // below. With v = 5, corner 0 starts 5 pixels to the right and 1 pixel up, its bottom edge
        // on that position.
        const int32_t corner = PointLabelCorners[size_t(kind)];
        const double along = corner == 0 || corner == 1 ? v : -v;
        const double across = corner == 0 || corner == 2 ? -1 : 1;
        const int32_t halign = corner == 0 || corner == 1 ? 0 : 2;
        const int32_t valign = corner == 0 || corner == 2 ? 0 : 2;
        DrawText(text, OffsetAlongLabelAngle(pos, along, across), LabelAngleOffset(), &PointLabelStyle,
                 halign, valign, color, 0);
        if (kind == plNo) numberDrawn = true;
    }
    return numberDrawn;
}

// Draws a single text object outside the pass, whatever HideLabels says. Doc and CurLayer stay set
// to this text's document and layer afterwards.
void TMapPainter::DrawTextObject(TMapDoc* doc, TTextEnt* text, TColor color) {
    Doc = doc;
    CurLayer = doc->LayerOf(text);
    TTextStyle& s = TextStyleForDraw(doc, text);
    if (text->Flagged) {
        TResolvedStyle rs;
        doc->ResolvedStyleOf(rs, text);
        DrawLeaderText(text, &s, color, rs.LineWidth, false);
        return;
    }
    DrawText(text->Text, Viewport->MapToScreen({text->X, text->Y}), text->Angle - Viewport->Rotation, &s,
             text->HAlign, text->VAlign, color, text->Just);
    if (text->FlagHidden) DrawTextAnchorLine(text, color, false);
}

// Draws a dashed line from the anchor to the insertion point as a working aid, hence nothing in
// complete output.
void TMapPainter::DrawTextAnchorLine(const TTextEnt* text, TColor color, bool highlight) {
    if (CompleteOutput) return;
    const TScreenPt a = Viewport->MapToScreen({text->FlagX, text->FlagY});
    const TScreenPt p = Viewport->MapToScreen({text->X, text->Y});
    QPen pen(ToQColor(color));
    pen.setWidth(1);
    pen.setStyle(Qt::DashLine);
    Canvas->setPen(pen);
    Canvas->setBrush(Qt::NoBrush);
    // Below 2 pixels the two points practically coincide and the line is left out.
    if (std::hypot(a.X - p.X, a.Y - p.Y) >= 2) Line(a, p);
    // The solid pen is put back so that later drawing with the canvas pen does not come out
    // dashed.
    pen.setStyle(Qt::SolidLine);
    Canvas->setPen(pen);
    if (highlight) SelectionSquare(*this, a);
}

// Returns a reference to the one shared style, which the next call overwrites; copy it when two
// are needed at once. The footprints measure with this same style, so their widths take in the
// bold face of new labels.
TTextStyle& TMapPainter::TextStyleForDraw(TMapDoc* doc, const TMapObject* obj) {
    doc->EffectiveTextStyle(obj, ObjTextStyle);
    if (ChangeSet && ChangeSetDoc == doc && doc->Template && doc->Template->ChangeView.newTextBold &&
        ChangeSet->IsNewLabel(obj->Id))
        ObjTextStyle.bold = true;
    return ObjTextStyle;
}

// ---- positions and footprints

TScreenPt TMapPainter::OffsetAlongLabelAngle(TScreenPt pos, double dx, double dy) const {
    // Turns the offset counter-clockwise on a screen whose y points down: at 90 degrees an offset
    // of (10, 0) moves the position 10 pixels up.
    const double t = LabelAngleOffset() * DegToRad, cs = std::cos(t), sn = std::sin(t);
    return {pos.X + dx * cs + dy * sn, pos.Y - dx * sn + dy * cs};
}

double TMapPainter::SymbolRadiusPaper(const TSymbol* symbol) const {
    // Half a millimetre stands in when there is no symbol or it has neither a positive size nor a
    // radius. A size of 3 gives 1.5 mm.
    double mm = 0.5;
    if (symbol && symbol->size > 0)
        mm = symbol->size / 2;
    else if (symbol && symbol->Radius() > 0)
        mm = symbol->Radius();
    return Viewport->MmToPixels(mm);
}

double TMapPainter::PointMarkRadiusPx(const TMapPoint* point) const {
    const TTemplate* tmpl = CurrentTemplate();
    const TSymbol* sym = tmpl ? tmpl->SymbolById(point->Sym) : nullptr;
    if (PaperOutput) return SymbolRadiusPaper(sym);
    if (!sym) return 2 * SizeFactor;
    // A negative size is a diameter in pixels, scaled by SizeFactor: -6 gives a radius of 3 at
    // factor 1. Positive sizes are millimetres.
    if (sym->size < 0) return -sym->size / 2 * SizeFactor;
    if (sym->size > 0) return Viewport->MmToPixels(sym->size / 2);
    return Viewport->MmToPixels(sym->Radius());
}

void TMapPainter::DefaultPointLabelOffset(const TMapPoint* point, const TLayerDef* layer,
                                          const TTextStyle& style, double& dx, double& dy) const {
    if (style.height < 0) {
        // The height is negative here, so subtracting it moves the label outward: radius 3, height
        // -10 and factor 1 give 3 + 3.5 = 6.5.
        dx = PointMarkRadiusPx(point) - style.height * 0.35 * SizeFactor;
        dy = 0;
    } else if (layer) {
        dx = Viewport->MmToPixels(layer->labelDx);
        // The layer's offset counts upward while screen y runs downward, hence the sign.
        dy = -Viewport->MmToPixels(layer->labelDy);
    } else {
        dx = Viewport->MmToPixels(0.8);
        dy = 0;
    }
}

// Must agree with the conditions under which DrawPointLabels draws the number; otherwise the
// footprint would reserve room for a missing text or overlook a drawn one.
bool TMapPainter::PointNumberShown(const TMapPoint* point, const TLayerDef* layer) const {
    const TTemplate* tmpl = CurrentTemplate();
    if (!ShowPointLabels || !tmpl || point->No.empty() || !tmpl->PointLabelEnabled(layer, plNo)) return false;
    const double maxScale = tmpl->PointLabels[plNo].maxScale;
    return maxScale <= 0 || Viewport->GetScale() <= maxScale + 1e-6;
}

// Builds an upright screen box with y downward: first the mark, then the number, then on request
// the label. A text whose font cannot be set up adds nothing.
void TMapPainter::PointFootprint(const TMapPoint* point, TBBox& box, bool withLabel) {
    const TTemplate* tmpl = CurrentTemplate();
    const double e = std::max(PointLabelMarkRadius(*this, point), 2 * SizeFactor);
    const TScreenPt p = Viewport->MapToScreen({point->X, point->Y});
    box = {p.X - e, p.Y - e, p.X + e, p.Y + e};
    const double f = SizeFactor;
    const TLayerDef* layer = Doc ? Doc->LayerOf(point) : nullptr;
    const bool number = PointNumberShown(point, layer);
    if (number) {
        PointLabelStyle.height = -tmpl->PointLabels[plNo].size;
        double h;
        if (SetupFont(&PointLabelStyle, h)) {
            const double w = MaxLineWidth(point->No);
            // Lines follow each other at 1.6 times the text height: two lines of height 10 take
            // 26.
            const double hh = (LineCount(point->No) - 1) * h * 1.6 + h;
            double ax, ay;
            // The same corner numbering as in DrawPointLabels, with ay as the bottom edge. Corner
            // 0 for a point at (100, 100), e = 3, f = 1 and a text of 20 x 10 covers 105 to 125
            // across and 89 to 99 down.
            switch (PointLabelCorners[plNo]) {
            case 0:
                ax = p.X + e + 2 * f, ay = p.Y - f;
                break;
            case 1:
                ax = p.X + e + 2 * f, ay = p.Y + f + h;
                break;
            case 2:
                ax = p.X - e - 2 * f - w, ay = p.Y - f;
                break;
            default:
                ax = p.X - e - 2 * f - w, ay = p.Y + f + h;
                break;
            }
            BoxExtendBox(box, {ax, ay - hh, ax + w, ay});
        }
    }
    if (!withLabel || !Doc) return;
    std::string label;
    Doc->ShownLabelTextOf(label, point);
    // Matches DrawObjectTexts, which does not draw a label that repeats the number.
    if (label.empty() || (number && label == point->No)) return;
    TTextStyle& s = TextStyleForDraw(Doc, point);
    double h;
    if (!SetupFont(&s, h)) return;
    const double w = MaxLineWidth(label);
    const double hh = (LineCount(label) - 1) * h * 1.6 + h;
    double ax, ay;
    if (auto it = LabelPlaces.find(point); it != LabelPlaces.end()) {
        ax = it->second.X;
        ay = it->second.Y;
    } else {
        double dx, dy;
        DefaultPointLabelOffset(point, layer, s, dx, dy);
        ax = p.X + dx;
        ay = p.Y + dy;
    }
    BoxExtendBox(box, {ax, ay - hh / 2, ax + w, ay + hh / 2});
}

// Gives the turned box of a text object in the label engine's y-up coordinates. On false, for
// empty text or a font that cannot be set up, box is left unchanged.
bool TMapPainter::TextFootprint(TMapDoc* doc, const TTextEnt* text, TLabelBox& box) {
    if (text->Text.empty()) return false;
    TTextStyle& s = TextStyleForDraw(doc, text);
    double h;
    if (!SetupFont(&s, h)) return false;
    const int32_t n = LineCount(text->Text);
    double hh = (n - 1) * h * 1.6 + h;
    double w = MaxLineWidth(text->Text);
    double along, across;
    if (text->Flagged) {
        const double pad = 0.3 * h;
        const double up = s.underline ? h * 1.7 : h * 1.3;
        // up and down are the extents above and below the insertion point. With h = 10 and no
        // underline, one line gives 13 and 0, three lines give 13 and 29.5, so the centre moves
        // down by 8.25.
        const double down = n == 1 ? 0 : (n - 2) * h * 1.6 + 1.35 * h;
        w += 2 * pad;
        hh = up + down;
        along = text->FlagLeft ? w * -0.5 : w * 0.5;
        across = (down - up) / 2;
    } else {
        // Offset from the insertion point to the box centre, along and across the text. HAlign 0,
        // 1, 2 put the point at the left end, middle or right end; VAlign 0 puts the text above
        // it, 1 centres it, other values put it below.
        along = w / 2 - text->HAlign * w / 2;
        across = text->VAlign < 0 ? hh / 2 : text->VAlign == 0 ? -hh / 2 : text->VAlign == 1 ? 0 : hh / 2;
    }
    const double angle = text->Angle - Viewport->Rotation;
    const double t = angle * DegToRad, cs = std::cos(t), sn = std::sin(t);
    const TScreenPt sp = Viewport->MapToScreen({text->X, text->Y});
    // The screen y is negated for the label engine: an unturned 40 x 10 text at (100, 50) with
    // both alignments 0 is centred on (120, -45).
    box = MakeLabelBox({sp.X + along * cs + across * sn, -(sp.Y - along * sn + across * cs)}, w, hh, angle);
    return true;
}

// ---- lookups of the last placement

bool TMapPainter::TryGetLabelPlace(const TMapObject* obj, TLabelPlace& place) const {
    // Looked up with find, since operator[] would add an empty entry for an object without a
    // place. On false, place is left unchanged.
    const auto it = LabelPlaces.find(obj);
    if (it == LabelPlaces.end()) return false;
    place = it->second;
    return true;
}

bool TMapPainter::TryGetLabelPosition(const TMapObject* obj, TScreenPt& pt) const {
    TLabelPlace place;
    // A hidden label counts as having no position, although TryGetLabelPlace still reports its
    // entry.
    if (!TryGetLabelPlace(obj, place) || place.Hidden) return false;
    pt = {place.X, place.Y};
    return true;
}

bool TMapPainter::TryGetLabelMapPos(const TMapObject* obj, TPt& pt, double& angle, bool& isShort) const {
    TLabelPlace place;
    if (!TryGetLabelPlace(obj, place) || place.Hidden) return false;
    // Places are stored in screen pixels, so this is right only while the view is the one the
    // placement ran with.
    pt = Viewport->ScreenToMap(place.X, place.Y);
    // Undoes the subtraction made for drawing: 20 degrees on screen in a view rotated by 10 is 30
    // on the map.
    angle = place.Angle + Viewport->Rotation;
    isShort = place.Short;
    return true;
}
