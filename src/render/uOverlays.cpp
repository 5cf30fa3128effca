// TMapPainter: overlays drawn over a document's content: the change sketch's new and ceased line pieces, the
// door and window marks of openings, the selection with its vertex handles, and area outlines.
#include "render/uMapPainter.h"

#include "model/uChangeDiff.h"
#include "model/uOpenings.h"
#include "model/uText.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {
// Paints marks over content that is already drawn: changed line pieces, openings, the selection
// and area outlines. Positions stay in map units until Viewport turns them into pixels, and
// visibility is tested against the view with a margin. The drawing helpers work from shared
// painter state, so DrawSelection sets Doc and clears CurLayer, while the change overlay sets
// CurLayer before it draws a piece. A fill raster scope around strokes sends them to the
// anti-aliased back end until the scope closes.
constexpr double RadToDeg = 57.29577951308232;

// The limit of 2^30 leaves room in 32 bits to add a handle's half size to the result.
inline int32_t Rnd(double v) {
    return static_cast<int32_t>(std::clamp<int64_t>(RoundHalfEven(v), -(1 << 30), 1 << 30));
}

QColor ToQColor(TColor c) {
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}
} // namespace

// ---- the change sketch

bool TMapPainter::ChangeSegmentShown(const TChangeSeg& seg, TLayerDef*& layer) const {
    const TTemplate* tmpl = CurrentTemplate();
    // The layer goes back through the reference and is not null when the result is true; the
    // callers use it without a test of their own.
    layer = tmpl ? tmpl->LayerByNo(seg.Layer) : nullptr;
    if (!layer || !LayerShown(layer)) return false;
    // The margin is 8 mm at map scale, 8 units at a scale of 1000: a wide line or a symbol can
    // reach into the view although its axis lies outside.
    const TBBox view = BoxInflate(Viewport->VisibleRect(), Viewport->GetScale() / 1000 * 8);
    return BoxesIntersect(BoxOfPoints({seg.A, seg.B}), view);
}

void TMapPainter::DrawChangeOverlay() {
    // The ids in a change set are looked up in Doc, so a set made for another document must not be
    // drawn.
    if (!Doc || !ChangeSet || ChangeSetDoc != Doc) return;
    const TTemplate* tmpl = CurrentTemplate();
    if (!tmpl) return;
    const TChangeViewDef view = tmpl->ChangeView;
    const TSymbol* ceasedSymbol = tmpl->SymbolWithCode(view.ceasedSymbol);
    TResolvedStyle style;
    TLayerDef* layer = nullptr;

    for (const TChangeSeg& seg : ChangeSet->CeasedSegs) {
        if (!ChangeSegmentShown(seg, layer)) continue;
        CurLayer = layer;
        TColor color = TColor(layer->color);
        std::string lineType = layer->lineType;
        double width = layer->lineWidth;
        // A ceased object is sought in the baseline document. Without that document or the object,
        // the layer's values set above stand.
        if (const TMapObject* old = BaselineDoc ? BaselineDoc->FindById(seg.Id) : nullptr) {
            BaselineDoc->ResolvedStyleOf(style, old);
            color = style.Color;
            lineType = style.LineType;
            width = style.LineWidth;
        }
        if (view.drawCeasedLines) DrawLine({seg.A, seg.B}, false, lineType, StrokeColor(color), width);
        if (ceasedSymbol) {
            // The direction is taken in map space and then reduced by the view's rotation: a piece
            // running at 45 degrees in a view turned by 30 gets its symbol at 15.
            const double dir = std::atan2(seg.B.Y - seg.A.Y, seg.B.X - seg.A.X) * RadToDeg;
            DrawSymbol(ceasedSymbol, Viewport->MapToScreen((seg.A + seg.B) * 0.5), dir - Viewport->Rotation,
                       1.0, StrokeColor(color), width);
        }
    }

    for (const TChangeSeg& seg : ChangeSet->NewSegs) {
        if (!ChangeSegmentShown(seg, layer)) continue;
        CurLayer = layer;
        TColor color = TColor(layer->color);
        std::string lineType = layer->lineType;
        if (const TMapObject* obj = Doc->FindById(seg.Id)) {
            Doc->ResolvedStyleOf(style, obj);
            color = style.Color;
            lineType = style.LineType;
        }
        // The layer's change line type wins over the object's. The width does not come from the
        // object either: it is the layer's change width or, if that is not positive, the view's.
        if (!layer->changeLineType.empty()) lineType = layer->changeLineType;
        const double width = layer->changeLineWidth > 0 ? layer->changeLineWidth : view.newLineWidth;
        const TLineType* lt = lineType.empty() ? nullptr : tmpl->LineTypeByName(lineType);
        const bool continuePattern = lt && lt->Decos.empty() && lt->Parallels.empty() &&
                                     MainStrokeIndex(lt) != -1 && !(seg.FullA == seg.FullB);
        if (continuePattern) {
            // The piece is drawn as a window of its whole segment, so its dashes continue the
            // pattern the whole line would have instead of starting anew at the piece.
            const TScreenPt fa = Viewport->MapToScreen(seg.FullA), a = Viewport->MapToScreen(seg.A),
                            b = Viewport->MapToScreen(seg.B);
            // A piece may run against its whole segment, so the distances from FullA are put in
            // order: 40 and 10 give the window 10 to 40.
            const double da = std::hypot(a.X - fa.X, a.Y - fa.Y), db = std::hypot(b.X - fa.X, b.Y - fa.Y);
            const TSegWindowScope window(*this, std::min(da, db), std::max(da, db));
            DrawLine({seg.FullA, seg.FullB}, false, lineType, StrokeColor(color), width);
        } else {
            DrawLine({seg.A, seg.B}, false, lineType, StrokeColor(color), width);
        }
    }
}

// ---- openings

void TMapPainter::DrawOpening(TMapObject* obj) {
    auto* poly = dynamic_cast<TPolyEnt*>(obj);
    if (!poly || poly->Kind != okPolygon || poly->Rings.size() != 1) return;
    const std::string type = OpeningTypeOf(*Doc, poly);
    TPtArray lines;
    BuildOpeningLines(lines, Doc->RingCoords(poly, 0), type, Viewport->GetScale() * 2 / 1000);
    if (lines.size() < 2) return;
    TResolvedStyle style;
    Doc->ResolvedStyleOf(style, poly);
    const TColor color = StrokeColor(style.Color);
    // Two points make one line, and an odd last point is left out: five points draw two lines.
    for (size_t i = 0; i + 1 < lines.size(); i += 2)
        DrawLine({lines[i], lines[i + 1]}, false, style.LineType, color, style.LineWidth);
}

// ---- the selection

void TMapPainter::DrawSelection(TMapDoc* doc) {
    Doc = doc;
    CurLayer = nullptr;
    const TBBox view = BoxInflate(Viewport->VisibleRect(), Viewport->GetScale() / 1000 * 8);
    TMapObjArray selected;
    for (const auto& obj : doc->Objects)
        if (obj->Selected) selected.push_back(obj.get());
    // With 1000 objects, 126 selected ones take the index and 125 are tested one by one.
    if (selected.size() * 8 > doc->Objects.size()) {
        // Much selected: the view index knows every object's bounds, as the geometry pass asks it.
        TMapObjArray inView;
        doc->ObjectsInBox(view, inView);
        selected.clear();
        for (TMapObject* obj : inView)
            if (obj->Selected) selected.push_back(obj);
    } else {
        std::erase_if(selected, [&](const TMapObject* obj) {
            const TBBox b = doc->ObjectBounds(obj);
            return BoxIsEmpty(b) || !BoxesIntersect(b, view);
        });
    }
    if (selected.empty()) return;
    auto drawShapes = [&](TMapObject* obj) {
        DrawObjectOutline(obj, true);
        DrawPointOrSymbol(obj, true);
        DrawVertexMarks(obj);
    };
    if (Antialias && RasterFills) {
        {
            // This scope closes before the texts are drawn, so that they go onto the canvas above
            // the finished shapes.
            TFillRasterScope fillRaster(*this, true);
            for (TMapObject* obj : selected) drawShapes(obj);
        }
        for (TMapObject* obj : selected)
            if (dynamic_cast<TTextEnt*>(obj)) DrawObjectTexts(obj, true);
        return;
    }
    for (TMapObject* obj : selected) {
        drawShapes(obj);
        if (dynamic_cast<TTextEnt*>(obj)) DrawObjectTexts(obj, true);
    }
}

void TMapPainter::DrawVertexMarks(TMapObject* obj) {
    if (VertexMarkSize < 1) return;
    // The halving is in integers: size 9 at factor 1 gives 4, and the rectangle from x - 4 to x +
    // 5 is 9 pixels wide.
    const int32_t half = Rnd(VertexMarkSize * SizeFactor) / 2;
    const int32_t near = std::max(half, 2);
    std::vector<const TIdArray*> rings;
    if (auto* poly = dynamic_cast<TPolyEnt*>(obj)) {
        for (const TIdArray& r : poly->Rings) rings.push_back(&r);
    } else if (auto* arc = dynamic_cast<TArcEnt*>(obj)) {
        rings.push_back(&arc->Pts);
    }
    if (rings.empty()) return;
    QPen pen(ToQColor(HighlightColor));
    pen.setWidth(std::max(1, Rnd(SizeFactor)));
    pen.setStyle(Qt::SolidLine);
    Canvas->setPen(pen);
    Canvas->setBrush(ToQColor(Background));
    const double w = Viewport->ClientWidth, h = Viewport->ClientHeight;
    for (const TIdArray* ids : rings) {
        bool havePrev = false;
        double px = 0, py = 0;
        for (int32_t id : *ids) {
            const TMapPoint* pt = Doc->FindPointById(id);
            if (!pt) continue;
            const TScreenPt s = Viewport->MapToScreen({pt->X, pt->Y});
            // The distance is measured to the last vertex kept, not to the last one skipped. With
            // near at 4, vertices at 0, 3 and 6 on a level line get handles at 0 and 6.
            if (havePrev && std::fabs(s.X - px) < near && std::fabs(s.Y - py) < near) continue;
            havePrev = true;
            px = s.X;
            py = s.Y;
            if (s.X < -half - 2 || s.Y < -half - 2 || s.X > w + half + 2 || s.Y > h + half + 2) continue;
            const int32_t x = Rnd(s.X), y = Rnd(s.Y);
            Rectangle(x - half, y - half, x + half + 1, y + half + 1);
        }
    }
    Canvas->setBrush(Qt::NoBrush);
}

// ---- area outlines

void TMapPainter::DrawAreaOutlines(const TPtRings& rings, TColor color, int32_t width) {
    if (rings.empty()) return;
    TFillRasterScope fillRaster(*this, Antialias && RasterFills);
    Canvas->setBrush(Qt::NoBrush);
    QPen pen(ToQColor(color));
    pen.setWidth(std::max(1, width));
    pen.setStyle(Qt::SolidLine);
    Canvas->setPen(pen);
    // The pen is set here without SetPen, so the painter's own width fields have to be brought
    // into step with it.
    PenWidthI = std::max(1, width);
    PenWidthF = PenWidthI;
    for (const TPtArray& ring : rings)
        if (ring.size() > 2) DrawScreenPolyline(MapToScreenArray(ring), true);
}
