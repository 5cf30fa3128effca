// TEditTools: the running tool's state painted over the map. It reads the tool's fields only and
// never walks the map's objects, since it is repainted on every mouse move.
#include "edit/uEditTools.h"

#include "edit/uEditPaint.h"
#include "edit/uOpeningMark.h"
#include "model/uMapDoc.h"
#include "model/uModel.h"
#include "model/uViewport.h"
#include "render/uMapPainter.h"
#include "render/uPixelOps.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QPolygon>

#include <algorithm>
#include <cmath>

namespace {
const QColor Red(255, 0, 0);
const QColor WindowFrame(0, 0, 255);
const QColor CrossingFrame(0, 128, 0);
const QColor SnapOwn(255, 128, 0);
const QColor SnapOther(0, 160, 160);

void Line(QPainter& canvas, QPoint a, QPoint b) {
    DrawClippedLine(canvas, a.x(), a.y(), b.x(), b.y());
}

// A square of n pixels at p: from p - n/2 over n pixels, outlined or filled in the pen's colour.
void Square(QPainter& canvas, QPoint p, int n, bool filled) {
    const int a = n / 2;
    if (filled)
        canvas.fillRect(QRect(p.x() - a, p.y() - a, n, n), canvas.pen().color());
    else
        canvas.drawRect(QRect(p.x() - a, p.y() - a, n - 1, n - 1));
}

void Circle(QPainter& canvas, QPoint p, int n) {
    const int a = n / 2;
    CanvasEllipse(canvas, p.x() - a, p.y() - a, p.x() - a + n, p.y() - a + n);
}

// The break and detach mark: two diagonal lines of n pixels crossing at p.
void DiagonalCross(QPainter& canvas, QPoint p, int n) {
    const int a = n / 2, b = n - a;
    DrawClippedLine(canvas, p.x() - a, p.y() - a, p.x() + b, p.y() + b);
    DrawClippedLine(canvas, p.x() - a, p.y() + a, p.x() + b, p.y() - b);
}

// Two barbs back from the tip along the unit direction (ux, uy).
void Barbs(QPainter& canvas, double tx, double ty, double ux, double uy, double back, double side) {
    const double bx = tx - ux * back, by = ty - uy * back;
    DrawClippedLine(canvas, tx, ty, bx - uy * side, by + ux * side);
    DrawClippedLine(canvas, tx, ty, bx + uy * side, by - ux * side);
}
} // namespace

void TEditTools::PaintOverlay(QPainter& canvas) {
    canvas.setBrush(Qt::NoBrush);
    SetPen(canvas, Red, 1);
    auto screen = [this](TPt p) {
        // Far-away and non-finite points are left to the clipped-line routine.
        int32_t x = 0, y = 0;
        OverlayPixel(p, x, y);
        return QPoint(x, y);
    };
    const QColor overlay = FromBgr(OverlayColor);
    const QPoint cursor = screen(CursorPoint());
    // A line in the overlay colour from a first point to the cursor, with a square at the point.
    auto firstPointLine = [&](TPt from, Qt::PenStyle style, int width) {
        const QPoint p = screen(from);
        SetPen(canvas, overlay, width, style);
        Line(canvas, p, cursor);
        SetPen(canvas, overlay, 1);
        Square(canvas, p, 9, false);
    };

    // The triangle chosen for the edge swap.
    if (Tool == 67 && TinSwapTin != 0 && ActiveMap) {
        const auto* tin = dynamic_cast<const TTinEnt*>(ActiveMap->FindById(TinSwapTin));
        TMapPoint *p1 = nullptr, *p2 = nullptr, *p3 = nullptr;
        if (tin && ActiveMap->TinTrianglePoints(tin, TinSwapTriangle, p1, p2, p3)) {
            const QPoint a = screen({p1->X, p1->Y}), b = screen({p2->X, p2->Y}), c = screen({p3->X, p3->Y});
            SetPen(canvas, overlay, 3);
            Line(canvas, a, b);
            Line(canvas, b, c);
            Line(canvas, c, a);
        }
    }

    // The opening's side on the wall, a circle at its start and a tick into the wall at its far end.
    if (const TOpeningMark& mark = OpeningMarkOf(*this); Tool == 46 && mark.On) {
        const QPoint a = screen(mark.From), b = screen(mark.To);
        SetPen(canvas, overlay, 3);
        Line(canvas, a, b);
        SetPen(canvas, overlay, 2);
        Circle(canvas, a, 13);
        // The normal as the view turns it (the screen's y runs downwards).
        const TScreenPt s0 = Viewport->MapToScreen(mark.To),
                        s1 = Viewport->MapToScreen(mark.To + mark.Normal);
        const double dx = s1.X - s0.X, dy = s1.Y - s0.Y, len = std::hypot(dx, dy);
        if (len > 0) DrawClippedLine(canvas, b.x(), b.y(), b.x() + dx / len * 12, b.y() + dy / len * 12);
    }

    // The direction measurement's first point, the script input's reference point.
    if (DirMeasuring && DirFirstSet)
        firstPointLine(DirFirst, Qt::SolidLine, 2);
    else if (ScriptInput && ScriptHasRef)
        firstPointLine(ScriptRef, Qt::SolidLine, 2);
    // The local frame's origin and the background shift's first point.
    if (Tool == 58 && UcsOriginSet) firstPointLine(UcsOrigin, Qt::SolidLine, 2);
    if (Tool == 79 && BgShiftFirstSet) firstPointLine(BgShiftFrom, Qt::SolidLine, 2);

    // The transformation's pairs as arrows from source to target, and the pair being picked.
    if (Tool == 64) {
        for (const auto& [from, to] : TransformPairs) {
            const QPoint a = screen(from), b = screen(to);
            SetPen(canvas, overlay, 3);
            Line(canvas, a, b);
            const double dx = b.x() - a.x(), dy = b.y() - a.y(), len = std::hypot(dx, dy);
            if (len > 1) {
                const double ux = dx / len, uy = dy / len;
                Barbs(canvas, (a.x() + b.x()) / 2.0 + ux * 8, (a.y() + b.y()) / 2.0 + uy * 8, ux, uy, 16, 9);
            }
            SetPen(canvas, overlay, 2);
            Square(canvas, a, 11, false);
            Circle(canvas, b, 11);
        }
        if (TransformPairOpen) {
            const QPoint p = screen(TransformPickedPoint);
            SetPen(canvas, overlay, 3);
            Line(canvas, p, cursor);
            SetPen(canvas, overlay, 2);
            Square(canvas, p, 11, false);
        }
    }

    // Entered vertices with their rubber band; the circle, arc and rectangle tools draw their own
    // previews with their family.
    const bool ownPreview = IsCircleArcTool() || IsRectangleTool();
    if (!Vertices.empty() && !ownPreview) {
        QPolygon pts;
        for (const TVertex& v : Vertices) pts << screen({v.X, v.Y});
        SetPen(canvas, Red, 1);
        if (pts.size() > 1) DrawClippedPolyline(canvas, pts);
        SetPen(canvas, Red, 1, Qt::DotLine);
        Line(canvas, pts.back(), cursor);
        const bool area = Tool == 5 || Tool == 37 || (Tool == 59 && OrthoShapeIsArea);
        if (area && pts.size() >= 2) Line(canvas, cursor, pts.front());
        SetPen(canvas, Red, 1);
        for (const QPoint& p : pts) Square(canvas, p, 7, true);
    }

    // The baseline of the projection and through-point phases, the reference line of the pairing
    // tools, and the baseline being drawn from its start point.
    if ((Tool == 14 && BaselinePhase == 2) || (Tool == 17 && BaselinePhase == 3)) {
        SetPen(canvas, overlay, 2);
        Line(canvas, screen(Baseline.A), screen(Baseline.B));
    }
    if ((Tool == 15 || Tool == 18 || Tool == 19) && RefBaselineSet) {
        SetPen(canvas, overlay, 2);
        Line(canvas, screen(RefBaseline.A), screen(RefBaseline.B));
    }
    if (((Tool >= 12 && Tool <= 20) || Tool == 34) && BaselinePhase == 1)
        firstPointLine(Baseline.A, Qt::DotLine, 1);

    if (IsCircleArcTool())
        PaintCircleArcPreview(canvas);
    else if (IsRectangleTool())
        PaintRectanglePreview(canvas);
    else if (Tool == 33 || Tool == 34)
        PaintMeasure(canvas);

    for (const TGuideSegment& g : GuideSegments) {
        const QPoint a = screen(g.A), b = screen(g.B);
        if (g.Dashed)
            SetPen(canvas, overlay, 1, Qt::DashLine);
        else
            SetPen(canvas, overlay, g.Thin ? 1 : 2);
        Line(canvas, a, b);
        const double dx = b.x() - a.x(), dy = b.y() - a.y(), len = std::hypot(dx, dy);
        if (g.Arrow && len > 1) {
            SetPen(canvas, overlay, 2);
            const double ux = dx / len, uy = dy / len;
            Barbs(canvas, (a.x() + b.x()) / 2.0 + ux * 5, (a.y() + b.y()) / 2.0 + uy * 5, ux, uy, 10, 6);
        }
    }

    if (CopySourcePreview) PaintCopySourcePreview(canvas);

    if (GuideArrowOn) {
        const QPoint a = screen(GuideArrowFrom), b = screen(GuideArrowTo);
        const double dx = b.x() - a.x(), dy = b.y() - a.y(), len = std::hypot(dx, dy);
        if (len > 1) {
            SetPen(canvas, overlay, 2);
            const double ux = dx / len, uy = dy / len;
            const double tx = a.x() + ux * 28, ty = a.y() + uy * 28;
            DrawClippedLine(canvas, a.x(), a.y(), tx, ty);
            Barbs(canvas, tx, ty, ux, uy, 9, 5);
        }
    }

    if (!GuidePoints.empty()) {
        QFont font("Arial");
        font.setPointSize(9);
        font.setBold(true);
        canvas.setFont(font);
        SetPen(canvas, overlay, 1);
        for (size_t i = 0; i < GuidePoints.size(); ++i) {
            const QPoint p = screen(GuidePoints[i]);
            Circle(canvas, p, 11);
            Line(canvas, {p.x() - 8, p.y()}, {p.x() + 8, p.y()});
            Line(canvas, {p.x(), p.y() - 8}, {p.x(), p.y() + 8});
            if (i < GuideLabels.size() && !GuideLabels[i].empty()) {
                const QFontMetrics fm(font);
                canvas.drawText(p.x() + 8, p.y() - 18 + fm.ascent(), QString::fromStdString(GuideLabels[i]));
            }
        }
    }

    // The points the squaring and area-fitting dialogs keep in place.
    if ((Tool == 35 || Tool == 36) && ActiveMap) {
        SetPen(canvas, overlay, 1);
        for (int32_t id : FixedPointMarks)
            if (const TMapPoint* p = ActiveMap->FindPointById(id))
                Square(canvas, screen({p->X, p->Y}), 11, true);
    }

    // A pending move, or a text or symbol being rotated: from its base to the cursor.
    if (MoveActive) {
        SetPen(canvas, Red, 1, Qt::DashLine);
        Line(canvas, screen(MoveBase), cursor);
    } else if (const TMapObject* r = RotatingObject()) {
        TPt at;
        if (const auto* t = dynamic_cast<const TTextEnt*>(r))
            at = {t->X, t->Y};
        else if (const auto* sy = dynamic_cast<const TSymbolEnt*>(r))
            at = {sy->X, sy->Y};
        SetPen(canvas, Red, 1, Qt::DashLine);
        Line(canvas, screen(at), cursor);
    }

    // Rotate, mirror and scale: the base point, and the line of the phase being given.
    if ((Tool == 9 || Tool == 48 || Tool == 49) && XformPhase >= 2) {
        const QPoint base = screen(XformBase);
        SetPen(canvas, Red, 1);
        Square(canvas, base, 9, false);
        if (XformPhase == 2 || XformPhase == 4) {
            SetPen(canvas, Red, 1, Tool == 48 ? Qt::DashDotLine : Qt::DashLine);
            Line(canvas, XformPhase == 2 ? base : screen(XformRefStart), cursor);
        }
    }

    // The break place chosen first, and the vertex being detached.
    if (Tool == 50 && BreakObjectId != 0 && PendingMapValid()) {
        TPt at;
        bool found = false;
        const TMapObject* obj = ActiveMap->FindById(BreakObjectId);
        if (const auto* arc = dynamic_cast<const TArcEnt*>(obj); arc && BreakOnArc) {
            TArcGeom g;
            if ((found = GetArcGeom(*ActiveMap, arc, g))) at = ArcPointAt(g, BreakParamA);
        } else if (const auto* line = dynamic_cast<const TPolyEnt*>(obj)) {
            at = PointAtLocation(*ActiveMap, line, BreakLocA);
            found = true;
        }
        if (found) {
            SetPen(canvas, Red, 2);
            DiagonalCross(canvas, screen(at), 13);
        }
    }
    if (Tool == 76 && DetachPointId != 0) {
        SetPen(canvas, Red, 2);
        DiagonalCross(canvas, screen(DetachOrigin), 13);
    }

    // The selection frame being dragged.
    if (ButtonDown && DragMode == 2 && DragStarted) {
        if (MouseX >= DownX)
            SetPen(canvas, WindowFrame, 1);
        else
            SetPen(canvas, CrossingFrame, 1, Qt::DashLine);
        const QPoint c[4] = {{DownX, DownY}, {MouseX, DownY}, {MouseX, MouseY}, {DownX, MouseY}};
        for (int i = 0; i < 4; ++i) Line(canvas, c[i], c[(i + 1) % 4]);
    }

    if (Snapped) {
        const bool otherMap = SnapKind == 0 && SnapMap && SnapMap != ActiveMap;
        const QColor color = otherMap ? SnapOther : SnapOwn;
        const QPoint s = screen(SnapPoint);
        const int x = s.x(), y = s.y();
        SetPen(canvas, color, 2);
        switch (SnapKind) {
        case 0:
            Square(canvas, s, 13, false);
            break;
        case 1:
            canvas.drawPolygon(QPolygon({QPoint(x, y - 7), QPoint(x + 7, y + 5), QPoint(x - 7, y + 5)}));
            break;
        case 2: {
            const TPt d = SnapSegFar - SnapSegNear;
            const double len2 = Dot(d, d);
            const double t = len2 > 0 ? Dot(SnapPoint - SnapSegNear, d) / len2 : 0;
            if (DistPtSegment(SnapPoint, SnapSegNear, SnapSegFar) > 1e-6) {
                // The foot lies on the segment's extension: the line from the nearer end shows it.
                SetPen(canvas, color, 1, Qt::DotLine);
                Line(canvas, screen(t < 0.5 ? SnapSegNear : SnapSegFar), s);
                SetPen(canvas, color, 2);
            }
            Line(canvas, {x - 7, y + 6}, {x + 8, y + 6});
            Line(canvas, {x - 6, y - 7}, {x - 6, y + 6});
            Line(canvas, {x - 6, y}, {x, y});
            Line(canvas, {x, y}, {x, y + 6});
            break;
        }
        default:
            Line(canvas, {x - 6, y - 6}, {x + 7, y + 7});
            Line(canvas, {x - 6, y + 6}, {x + 7, y - 7});
            break;
        }
    }
    canvas.setBrush(Qt::NoBrush);
    SetPen(canvas, canvas.pen().color(), 1);
}

// The copy tool's source where the copy would land, in the overlay colour.
void TEditTools::PaintCopySourcePreview(QPainter& canvas) {
    if (!ActiveMap) return;
    canvas.save();
    TMapPainter painter(canvas, *Viewport);
    if (auto* text = dynamic_cast<TTextEnt*>(CopySourcePreview.get())) {
        painter.DrawTextObject(ActiveMap, text, OverlayColor);
    } else if (auto* s = dynamic_cast<const TSymbolEnt*>(CopySourcePreview.get())) {
        const TSymbol* symbol = ActiveMap->Template ? ActiveMap->Template->SymbolById(s->Sym) : nullptr;
        if (symbol)
            painter.DrawSymbol(symbol, Viewport->MapToScreen(TPt{s->X, s->Y}), s->Angle - Viewport->Rotation,
                               s->Scale, OverlayColor, 0);
    }
    canvas.restore();
}
