// TEditTools: the circle, arc and rectangle tools, which make a whole figure from a few clicks.
// A refused figure keeps the points that were right and says which one to give again.
#include "edit/uEditTools.h"

#include "model/uMapDoc.h"
#include "model/uUcs.h"
#include "model/uViewport.h"
#include "platform/uAppSettings.h"
#include "render/uPixelOps.h"

#include <QPainter>
#include <QPen>
#include <QPolygon>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
// Turns a few clicks into a circle, arc or rectangle in the active map. Clicks gather in Vertices,
// and when the current Tool has enough of them the figure is computed, put into the map after an
// undo step, and Vertices is emptied for the next one. Prompt, preview and creation share one
// geometry routine per family, with the cursor standing in for a point not yet clicked. A refusal
// drops at most the last point and leaves its reason in ToolMessage, which leads the prompt until
// a later click is accepted.
const std::vector<TLayerGeom> ArcGeoms{lgAny};
const std::vector<TLayerGeom> RectGeoms{lgLine, lgPolygon, lgAny};
const char* const ArcKindWord = "ív / kör";
const char* const RectKindWord = "téglalap";
const char* const PromptTail = "; Backspace: az utolsó pont elhagyása, Esc: mégse.";

TPt VertexPt(const TVertex& v) {
    return {v.X, v.Y};
}

// A screen position the clipped-line routines can take, however far off the map point lies.
QPoint ScreenOf(const TViewport& view, TPt p) {
    const TScreenPt s = view.MapToScreen(p);
    return {CanvasPx(s.X), CanvasPx(s.Y)};
}

void RubberLine(QPainter& canvas, QPoint a, QPoint b) {
    QPen pen(QColor(255, 0, 0));
    pen.setStyle(Qt::DotLine);
    canvas.setPen(pen);
    DrawClippedLine(canvas, a.x(), a.y(), b.x(), b.y());
}

void FigureOutline(QPainter& canvas, const TViewport& view, const TPtArray& pts) {
    canvas.setPen(QPen(QColor(255, 0, 0)));
    QPolygon poly;
    for (TPt p : pts) poly << ScreenOf(view, p);
    DrawClippedPolyline(canvas, poly);
}
} // namespace

// Tool 41 takes a centre and a rim point or typed radius, 42 three points on the circle, 43 two
// ends, a radius and a side, 44 start, end and then a point between them.
bool TEditTools::IsCircleArcTool() const {
    return Tool >= 41 && Tool <= 44;
}

// Tool 61 takes two opposite corners, 62 one side and then a point that gives the height.
bool TEditTools::IsRectangleTool() const {
    return Tool == 61 || Tool == 62;
}

// ---- circles and arcs

void TEditTools::CircleArcClick() {
    if (!ActiveMap) return;
    // The layer is checked before the first point is taken, and again at creation, since the
    // active layer may have changed between the clicks.
    if (Vertices.empty() && CheckActiveLayer(ArcGeoms, ArcKindWord) < 0) return;
    // With both ends and the radius known, this click only picks the side. It is not stored as a
    // vertex; CreateCircleArc reads it through CursorPoint.
    if (Tool == 43 && ArcRadiusSet && Vertices.size() == 2) {
        CreateCircleArc(0);
        return;
    }
    const size_t before = Vertices.size();
    AddVertex();
    // An unchanged count means no point was taken, so the earlier message stays.
    if (Vertices.size() == before) return;
    ToolMessage.clear();
    const size_t n = Vertices.size();
    if ((Tool == 41 && n == 2) || ((Tool == 42 || Tool == 44) && n == 3)) {
        CreateCircleArc(0);
    } else if (Tool == 43 && n == 2) {
        // The question words every outcome itself; a declined one has dropped the end point.
        if (!AskArcRadius() && Vertices.size() < 2) return;
    }
    // Success has emptied Vertices, so the completion text stays on show. After a refusal points
    // remain, and the prompt is rebuilt with ToolMessage in front.
    if (!Vertices.empty()) CircleArcPrompt();
}

// Works out the figure from the clicked points plus trial. False with an empty refusal means there
// are too few points yet; false with a text means these points cannot make the figure. A positive
// given replaces the measured radius for tool 41 only. Circles leave bulge at 0.
bool TEditTools::CircleArcGeometry(TPt trial, double given, TPt& centre, double& radius, double& bulge,
                                   std::string& refusal) const {
    refusal.clear();
    bulge = 0;
    const size_t n = Vertices.size();
    if (n == 0) return false;
    const TPt v1 = VertexPt(Vertices[0]);
    // With two points clicked, nth(2) is the cursor during preview; after the third click it is
    // the stored vertex.
    auto nth = [&](size_t i) { return i < n ? VertexPt(Vertices[i]) : trial; };

    switch (Tool) {
    case 41:
        centre = v1;
        radius = given > 0 ? given : PtDist(v1, nth(1));
        // Written as a negated comparison so that a NaN radius is refused too.
        if (!(radius > 1e-6)) {
            refusal = "A kör sugara 0.";
            return false;
        }
        return true;
    case 42:
        if (n < 2) return false;
        if (!CircleThrough3Points(v1, nth(1), nth(2), centre, radius)) {
            refusal = "A három pont egy egyenesre esik (vagy egybeesik) – adja meg újra a harmadik pontot.";
            return false;
        }
        return true;
    case 43: {
        if (n < 2 || !ArcRadiusSet) return false;
        const TPt v2 = VertexPt(Vertices[1]);
        const double chord = PtDist(v1, v2);
        bool ok = chord > 1e-9;
        if (ok) {
            // The cross product over the chord length is the distance of trial from the chord
            // line. For ends (0,0) and (8,0) and ArcRadius 5, a cursor at (4,6) gives 48 / 8 = 6,
            // more than 5, so the larger arc; at (4,3) it gives 3 and the smaller one. The chord
            // test above keeps the division away from zero.
            const bool larger = std::fabs(Cross(v2 - v1, trial - v1)) / chord > ArcRadius;
            ok = BulgeForRadius(v1, v2, ArcRadius, trial, larger, bulge);
        }
        if (!ok) {
            refusal = "A sugár kisebb a húr felénél.";
            return false;
        }
        break;
    }
    case 44:
        if (n < 2) return false;
        // The end is clicked second and the helper point third, but the helper goes in the middle
        // of the arguments.
        if (!BulgeThrough3Points(v1, nth(2), VertexPt(Vertices[1]), bulge)) {
            refusal =
                "A segédpont a kezdő- és a végpont egyenesére esik (vagy egybeesik velük) – adja meg újra.";
            return false;
        }
        break;
    default:
        return false;
    }
    // Only arcs get here, as circles have returned. Start and sweep are dropped; the preview
    // derives them again from bulge.
    double start = 0, sweep = 0;
    return BulgeToArc(v1, VertexPt(Vertices[1]), bulge, centre, radius, start, sweep);
}

// A given of 0 takes the radius from the points; AskCircleRadius passes a positive one.
void TEditTools::CreateCircleArc(double given) {
    const int32_t layer = CheckActiveLayer(ArcGeoms, ArcKindWord);
    if (layer < 0) return;
    TPt centre;
    double radius = 0, bulge = 0;
    std::string refusal;
    if (!CircleArcGeometry(CursorPoint(), given, centre, radius, bulge, refusal)) {
        // Only the faulty point goes: tools 42 and 44 keep two points, 41 keeps the centre. Tool
        // 43 keeps both ends, since its side click was never stored. The min stops resize from
        // adding blank vertices when fewer are present.
        if (Tool == 42 || Tool == 44)
            Vertices.resize(std::min<size_t>(Vertices.size(), 2));
        else if (Tool == 41)
            Vertices.resize(std::min<size_t>(Vertices.size(), 1));
        ToolMessage = refusal;
        Prompt(refusal);
        return;
    }
    ToolMessage.clear();
    const bool circle = Tool == 41 || Tool == 42;
    // Pushed after the geometry is accepted, so a refusal leaves no empty undo step, and before
    // the map is changed.
    ActiveMap->PushUndo(ObjKindName(circle ? okCircle : okArc), false);

    auto arc = std::make_unique<TArcEnt>(circle ? okCircle : okArc);
    {
        const TPointNoIndexScope numbers(*ActiveMap);
        if (circle) {
            TVertex c = Vertices[0];
            if (Tool == 42) {
                // A computed centre has no point of its own, so it starts with PointId 0 and takes
                // the id of a map point found within the 1e-4 tolerance.
                c = TVertex{centre.X, centre.Y, 0, 0, false};
                if (const TMapPoint* p = ActiveMap->NearestPoint(centre, 1e-4, 0)) c.PointId = p->Id;
            }
            arc->Pts = {VertexPointId(c, layer)};
            arc->Radius = radius;
        } else {
            arc->Pts = {VertexPointId(Vertices[0], layer), VertexPointId(Vertices[1], layer)};
            arc->Bulge = bulge;
        }
    }
    arc->Layer = layer;
    ActiveMap->ApplyLayerDefaults(arc.get());
    // The move empties arc, so the returned pointer is what ArcLength needs below.
    auto* made = static_cast<TArcEnt*>(AddCreatedObject(std::move(arc)));
    Vertices.clear();
    ArcRadiusSet = false;
    // Becomes the value offered the next time a radius is asked for.
    LastRadius = radius;
    if (circle)
        Prompt(fmt::format("Kör kész: R = {} m. Következő kör: kattintson a középpontra.",
                           FormatDecimal(radius)));
    else
        Prompt(fmt::format("Ív kész: R = {} m, ívhossz: {} m. Következő ív: kattintson a kezdőpontra.",
                           FormatDecimal(radius), FormatDecimal(ActiveMap->ArcLength(made))));
    NotifyDocChanged();
    NotifySelectionChanged();
}

// Returns true only with a usable ArcRadius set. Cancelling drops the end point; a radius that is
// too small keeps both ends, so it can be asked for again.
bool TEditTools::AskArcRadius() {
    ArcRadiusSet = false;
    if (Vertices.size() < 2) return false;
    const double chord = PtDist(VertexPt(Vertices[0]), VertexPt(Vertices[1]));
    const double half = chord / 2;
    // The offered value must be able to span the chord. With a chord of 30 and LastRadius 10, less
    // than half of 15, it offers 30; a LastRadius of 20 is offered as it is.
    double r = LastRadius < half ? chord : LastRadius;
    if (!AskPositive("Ív sugara", fmt::format("Sugár (m), legalább a húr fele ({} m):", FormatDecimal(half)),
                     r)) {
        Vertices.pop_back();
        Prompt("Ív: adja meg újra a végpontot (Esc: mégse).");
        return false;
    }
    // The small margin lets a half circle through when rounding puts r a hair under half the
    // chord.
    if (r < half - 1e-9) {
        ToolMessage =
            fmt::format("A sugár ({} m) kisebb a húr felénél ({} m) – Enter: új sugár, Backspace: új "
                        "végpont.",
                        FormatDecimal(r), FormatDecimal(half));
        Prompt(ToolMessage);
        return false;
    }
    ToolMessage.clear();
    ArcRadius = r;
    ArcRadiusSet = true;
    CircleArcPrompt();
    return true;
}

void TEditTools::CircleArcPrompt() {
    const size_t n = Vertices.size();
    std::string text;
    switch (Tool) {
    case 41:
        text = "Kör: kattintson a körvonal egy pontjára, vagy Enter: a sugár megadása";
        break;
    case 42:
        text =
            n == 1 ? "Kör (3 pont): adja meg a második pontot" : "Kör (3 pont): adja meg a harmadik pontot";
        break;
    case 43:
        text = n == 1 ? "Ív: adja meg a végpontot"
               : ArcRadiusSet
                   ? "Ív: kattintson arra az oldalra, amerre az ív domborodik (a húrtól a sugárnál "
                     "távolabb: a nagyobbik ív)"
                   : "Ív: Enter: a sugár megadása";
        break;
    case 44:
        text = n == 1 ? "Ív (3 pont): adja meg a végpontot"
                      : "Ív (3 pont): adja meg az ív egy közbenső pontját (segédpont)";
        break;
    default:
        return;
    }
    TPt centre;
    double radius = 0, bulge = 0;
    std::string refusal;
    // The radius is added only when the cursor already gives a valid figure; a refusal text is
    // ignored here, as nothing has been clicked yet.
    if (CircleArcGeometry(CursorPoint(), 0, centre, radius, bulge, refusal))
        text += " – R = " + FormatDecimal(radius) + " m";
    if (!ToolMessage.empty()) text = ToolMessage + " " + text;
    Prompt(text + PromptTail);
}

void TEditTools::PaintCircleArcPreview(QPainter& canvas) {
    if (Vertices.empty()) return;
    const TPt cursor = CursorPoint();
    const QPoint c = ScreenOf(*Viewport, cursor);
    const size_t n = Vertices.size();
    // Tool 43 without a radius shows its chord instead of a line to the cursor, because the next
    // step is the radius and not a point.
    if (Tool == 41 || n == 1)
        RubberLine(canvas, ScreenOf(*Viewport, VertexPt(Vertices[0])), c);
    else if (Tool == 43 && n == 2 && !ArcRadiusSet)
        RubberLine(canvas, ScreenOf(*Viewport, VertexPt(Vertices[1])),
                   ScreenOf(*Viewport, VertexPt(Vertices[0])));

    TPt centre;
    double radius = 0, bulge = 0;
    std::string refusal;
    if (!CircleArcGeometry(cursor, 0, centre, radius, bulge, refusal)) return;
    // The full turn serves circles; for arcs BulgeToArc overwrites both values.
    double start = 0, sweep = 2 * std::numbers::pi;
    if (Tool == 43 || Tool == 44) {
        TPt arcCentre;
        double r = 0;
        if (!BulgeToArc(VertexPt(Vertices[0]), VertexPt(Vertices[1]), bulge, arcCentre, r, start, sweep))
            return;
    }
    // A quarter pixel of chord error: the polyline cannot be told from the figure.
    const double tol = 0.25 / std::max(Viewport->Zoom, TViewport::MinZoom);
    FigureOutline(canvas, *Viewport, ArcToPolyline(centre, radius, start, sweep, tol));
    const QPoint m = ScreenOf(*Viewport, centre);
    DrawClippedLine(canvas, m.x() - 5, m.y(), m.x() + 6, m.y());
    DrawClippedLine(canvas, m.x(), m.y() - 5, m.x(), m.y() + 6);
}

// ---- rectangles

void TEditTools::RectangleClick() {
    if (!ActiveMap) return;
    if (Vertices.empty() && CheckActiveLayer(RectGeoms, RectKindWord) < 0) return;
    const size_t before = Vertices.size();
    AddVertex();
    if (Vertices.size() == before) return;
    ToolMessage.clear();
    // A successful CreateRectangle empties Vertices, which keeps the prompt below from covering
    // its completion text.
    if ((Tool == 61 && Vertices.size() == 2) || (Tool == 62 && Vertices.size() == 3)) CreateRectangle();
    if (!Vertices.empty()) RectanglePrompt();
}

// Corners come in ring order. For tool 61 the clicks are corners 0 and 2, with the sides turned to
// ActiveBearing; for tool 62 they are corners 0 and 1.
bool TEditTools::RectangleCorners(TPt trial, TPtArray& corners) const {
    const size_t n = Vertices.size();
    auto nth = [&](size_t i) { return i < n ? VertexPt(Vertices[i]) : trial; };
    if (Tool == 61 && n >= 1) return UcsRectFromCorners(nth(0), nth(1), ActiveBearing(), corners);
    if (Tool == 62 && n >= 2) return RectFromThreePoints(nth(0), nth(1), nth(2), corners);
    return false;
}

// Needs the full set of clicks in Vertices, as each refusal removes the last one.
void TEditTools::CreateRectangle() {
    const int32_t layer = CheckActiveLayer(RectGeoms, RectKindWord);
    if (layer < 0) {
        Vertices.pop_back();
        return;
    }
    TPtArray corners;
    if (!RectangleCorners(CursorPoint(), corners)) {
        Vertices.pop_back();
        ToolMessage = Tool == 61 ? "A téglalap valamelyik oldala 0 – adja meg újra az átló végpontját."
                                 : "A harmadik pont az oldal egyenesére esik – adja meg újra a magasságot.";
        Prompt(ToolMessage);
        return;
    }
    ToolMessage.clear();
    const TLayerDef* def = ActiveMap->Template->LayerByNo(layer);
    const TObjKind kind = def && def->geometry == lgPolygon ? okPolygon : okPolyline;

    std::vector<TVertex> corner(4);
    for (size_t i = 0; i < 4; ++i) corner[i] = TVertex{corners[i].X, corners[i].Y, 0, 0, false};
    // Clicked vertices replace their computed copies so that their PointId survives. The third
    // click of tool 62 sets only the height, so it is not put back as a corner.
    corner[0] = Vertices[0];
    corner[Tool == 61 ? 2 : 1] = Vertices[1];
    // Corners still without an id take that of an existing map point at the same place, so
    // neighbouring figures share it.
    for (TVertex& c : corner)
        if (c.PointId == 0)
            if (const TMapPoint* p = ActiveMap->NearestPoint(VertexPt(c), 1e-4, 0)) c.PointId = p->Id;

    ActiveMap->PushUndo(ObjKindName(kind), false);
    TIdArray ids;
    {
        const TPointNoIndexScope numbers(*ActiveMap);
        for (const TVertex& c : corner) ids.push_back(VertexPointId(c, layer));
    }
    auto poly = std::make_unique<TPolyEnt>(kind);
    poly->Layer = layer;
    // Polygon rings are stored clockwise. The ids are reversed and not corners, which the side
    // lengths below still read in the first order.
    if (kind == okPolygon && !IsClockwise(corners)) std::reverse(ids.begin(), ids.end());
    poly->Rings.push_back(std::move(ids));
    if (kind == okPolyline) poly->SetClosed(true);
    ActiveMap->ApplyLayerDefaults(poly.get());
    AddCreatedObject(std::move(poly));
    Vertices.clear();
    Prompt(fmt::format("Téglalap kész: {} × {} m. Következő téglalap: kattintson az első pontra.",
                       FormatDecimal(PtDist(corners[0], corners[1])),
                       FormatDecimal(PtDist(corners[1], corners[2]))));
    NotifyDocChanged();
    NotifySelectionChanged();
}

void TEditTools::RectanglePrompt() {
    std::string text;
    if (Tool == 61)
        text = "Téglalap: kattintson az átló másik végpontjára";
    else if (Tool == 62)
        text = Vertices.size() == 1 ? "Téglalap (3 pont): adja meg az oldal másik végpontját"
                                    : "Téglalap (3 pont): adja meg a magasságot egy ponttal (a vetülete az "
                                      "oldalra merőlegesen)";
    else
        return;
    TPtArray corners;
    // The sides are corners 0 to 1 and 1 to 2. Tool 62 with one point has no corners yet, so no
    // size is shown.
    if (RectangleCorners(CursorPoint(), corners))
        text += " – " + FormatDecimal(PtDist(corners[0], corners[1])) + " × " +
                FormatDecimal(PtDist(corners[1], corners[2])) + " m";
    if (!ToolMessage.empty()) text = ToolMessage + " " + text;
    Prompt(text + PromptTail);
}

void TEditTools::PaintRectanglePreview(QPainter& canvas) {
    if (Vertices.empty()) return;
    const TPt cursor = CursorPoint();
    RubberLine(canvas, ScreenOf(*Viewport, VertexPt(Vertices.back())), ScreenOf(*Viewport, cursor));
    TPtArray corners;
    if (!RectangleCorners(cursor, corners)) return;
    // The outline is an open polyline, so the first corner is repeated to draw the fourth side.
    corners.push_back(corners.front());
    FigureOutline(canvas, *Viewport, corners);
}

// Rebuilds the prompt for the figure in progress; with no points there is nothing to continue.
void TEditTools::FigurePrompt() {
    if (Vertices.empty()) return;
    if (IsCircleArcTool())
        CircleArcPrompt();
    else if (IsRectangleTool())
        RectanglePrompt();
}

void TEditTools::AskCircleRadius() {
    double r = LastRadius;
    if (!AskPositive("Kör sugara", "Sugár (m):", r)) return;
    // Zero must not go on, because CreateCircleArc would read it as no radius given and measure to
    // the cursor instead.
    if (!(r > 0)) {
        Prompt("A sugárnak pozitívnak kell lennie.");
        return;
    }
    CreateCircleArc(r);
}
