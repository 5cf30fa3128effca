// TEditTools: the distance and area tool (33) and the orthogonal dimensions (34). Nothing of either
// is stored in the map: the points live here and are painted by the overlay.
#include "edit/uEditTools.h"

#include "edit/uEditPaint.h"
#include "model/uMapDoc.h"
#include "model/uViewport.h"
#include "platform/uAppSettings.h"
#include "render/uPixelOps.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace {
// PaintMeasure sets this font first; the label methods take their text widths and heights from the
// canvas's font and so depend on it.
QFont MeasureFont() {
    QFont font("Arial");
    font.setPointSize(9);
    font.setBold(true);
    return font;
}

// The polyline length of the points, closed when asked and there are more than two.
double Length(const TPtArray& pts, bool closed) {
    // Closing two points would count their one segment twice: 10 m there and 10 m back.
    return PolylineLength(pts, closed && pts.size() > 2);
}
} // namespace

void TEditTools::OverlayPixel(TPt p, int32_t& x, int32_t& y) const {
    const TScreenPt s = Viewport->MapToScreen(p);
    x = CanvasPx(s.X);
    y = CanvasPx(s.Y);
}

// ---- the points

void TEditTools::EmptyMeasurePoints() {
    // The three lists run in parallel, one entry per clicked point, so they have to be emptied,
    // extended and shortened together.
    MeasurePoints.clear();
    MeasureOnPoint.clear();
    MeasurePointNames.clear();
}

void TEditTools::MeasureClick() {
    // A closed measurement stays on show until the next click, which begins a new one.
    if (MeasureClosed) {
        EmptyMeasurePoints();
        MeasureClosed = false;
    }
    const TPt p = CursorPoint();
    // A click on the same place again, such as the second half of a double click, would add a
    // segment of zero length.
    if (!MeasurePoints.empty() && PtDist(MeasurePoints.back(), p) < 1e-9) return;
    MeasurePoints.push_back(p);
    const bool onPoint = Snapped && SnapObject && SnapKind == 0;
    MeasureOnPoint.push_back(onPoint);
    const auto* point = onPoint ? dynamic_cast<const TMapPoint*>(SnapObject) : nullptr;
    // A place that is not a map point gets an empty name, which keeps the indexes of the three
    // lists equal.
    MeasurePointNames.push_back(point ? point->No : std::string());
    MeasureChanged();
}

TPtArray TEditTools::MeasureLine() const {
    TPtArray line = MeasurePoints;
    // While the measurement is open the cursor counts as its last point, so the read-out and the
    // painting follow the mouse. For tool 34 and for a closed measurement the clicked points come
    // back unchanged.
    if (Tool == 33 && !MeasureClosed && !line.empty()) line.push_back(CursorPoint());
    return line;
}

void TEditTools::MeasureChanged() {
    MeasurePrompt();
    if (OnOrthoDimsChanged) OnOrthoDimsChanged(*this);
    NotifyStateChanged();
}

bool TEditTools::DropMeasurePoint() {
    // False tells the caller that there was no point to take away.
    if (MeasurePoints.empty()) return false;
    MeasurePoints.pop_back();
    MeasureOnPoint.pop_back();
    MeasurePointNames.pop_back();
    if (MeasurePoints.empty()) MeasureClosed = false;
    MeasureChanged();
    return true;
}

// Keeps the orthogonal tool's baseline, unlike RestartOrthoDims, which asks for a new one.
void TEditTools::ClearMeasure() {
    EmptyMeasurePoints();
    MeasureClosed = false;
    MeasureChanged();
}

void TEditTools::RestartOrthoDims() {
    EmptyMeasurePoints();
    MeasureClosed = false;
    OrthoDimActive = false;
    OrthoDimBaseline = {};
    ClearInput();
    std::string text;
    BaselinePrompt(text);
    Prompt(text);
    if (OnOrthoDimsChanged) OnOrthoDimsChanged(*this);
    NotifyStateChanged();
}

// ---- the read-out

void TEditTools::MeasurePrompt() {
    if (Tool == 34) {
        if (!OrthoDimActive) {
            std::string text;
            BaselinePrompt(text);
            Prompt(text);
            return;
        }
        double abscissa = 0, ordinate = 0;
        // The abscissa is counted along the baseline from A, the ordinate across it.
        PointToOrtho(OrthoDimBaseline.A, OrthoDimBaseline.B, CursorPoint(), abscissa, ordinate);
        Prompt("Ortogonális méretek: kattintson a mérendő pontokra (" + std::to_string(MeasurePoints.size()) +
               " megjelölve; illesztés pontra). Az egér: abszcissza " + FormatDecimal(abscissa) +
               " m, ordináta " + FormatDecimal(ordinate) +
               " m. Backspace: az utolsó törlése; jobb gomb: új alapvonal.");
        return;
    }
    if (MeasurePoints.empty()) {
        Prompt("Távolság + Terület: kattintson a pontokra (illesztés meglévő pontra); Backspace: az utolsó "
               "pont törlése; Enter / jobb gomb / dupla kattintás: lezárás.");
        return;
    }
    // Line includes the cursor, MeasurePoints does not. With clicks at (0, 0) and (3, 0) and the
    // cursor at (3, 4), the total is 3 m, the length to the cursor 7 m, the last segment 4 m, the
    // area 6 m² and the perimeter 12 m.
    const TPtArray line = MeasureLine();
    // The same condition as in Length, so the words about the closing side appear just when that
    // side is in the sum.
    const bool withClosing = MeasureClosed && MeasurePoints.size() > 2;
    std::string text = "Távolság + Terület";
    if (MeasureClosed) text += " (lezárva)";
    text += ": összesen " + FormatDecimal(Length(MeasurePoints, MeasureClosed));
    text += withClosing ? " m (a záró oldallal)" : " m";
    if (!MeasureClosed)
        text += "; az egérig " + FormatDecimal(Length(line, false)) +
                " m (utolsó szakasz: " + FormatDecimal(PtDist(MeasurePoints.back(), CursorPoint())) + " m)";
    if (line.size() > 2)
        text += "; terület " + FormatAreaValue(std::abs(PolygonArea(line))) + " m², kerület " +
                FormatDecimal(Length(line, true)) + " m";
    text += MeasureClosed ? ". Kattintás: új mérés; jobb gomb: törlés."
                          : ". Backspace: az utolsó pont törlése; Enter / jobb gomb: lezárás.";
    Prompt(text);
}

// ---- painting

void TEditTools::DrawHaloText(QPainter& canvas, int32_t x, int32_t y, const std::string& text) {
    const QString s = QString::fromStdString(text);
    // Callers give the top of the text, while drawText wants its baseline, which lies one ascent
    // lower.
    const int baseline = y + QFontMetrics(canvas.font()).ascent();
    canvas.setBackgroundMode(Qt::TransparentMode);
    SetPen(canvas, FromBgr(BackColor), 1);
    // Eight copies in the background colour, each shifted by a pixel, form the halo. The text
    // itself has to be drawn last or they would cover it.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (dx != 0 || dy != 0) canvas.drawText(x + dx, baseline + dy, s);
    SetPen(canvas, FromBgr(OverlayColor), 1);
    canvas.drawText(x, baseline, s);
}

void TEditTools::DrawSegmentLabel(QPainter& canvas, double px, double py, double qx, double qy,
                                  const std::string& text, bool below) {
    const double dx = qx - px, dy = qy - py;
    // Such a short segment has no room for a label, and at zero length it would have no direction.
    if (std::hypot(dx, dy) < 4) return;
    // Screen y runs downwards: the angle is counted counter-clockwise as the user sees it, and
    // turned into (-90, +90] so the text reads upright.
    double angle = std::atan2(-dy, dx);
    const double half = std::numbers::pi / 2;
    // A segment going up to the left at 135 degrees is labelled at -45. Straight down is -90 and
    // becomes +90, the same as straight up; the small tolerance keeps +90 itself from being turned
    // over.
    if (angle > half + 1e-9) angle -= std::numbers::pi;
    if (angle <= -half + 1e-9) angle += std::numbers::pi;
    const QFontMetrics fm(canvas.font());
    const QString s = QString::fromStdString(text);
    const int w = fm.horizontalAdvance(s), h = fm.height();
    canvas.save();
    // With the origin at the segment's middle, the text can be placed by its own width and height
    // alone.
    canvas.translate((px + qx) / 2, (py + qy) / 2);
    // Whole tenths of a degree, as a font orientation would take them.
    canvas.rotate(-std::round(angle * 1800 / std::numbers::pi) / 10);
    // The line runs through y = 0 here. A label above ends 3 pixels over it and one below starts 3
    // pixels under it, so both fit on one segment.
    DrawHaloText(canvas, -w / 2, below ? 3 : -(h + 3), text);
    canvas.restore();
}

void TEditTools::DrawMeasureMark(QPainter& canvas, int32_t x, int32_t y, bool onPoint) {
    SetPen(canvas, FromBgr(OverlayColor), 2);
    canvas.setBrush(Qt::NoBrush);
    // A circle shows a place snapped to a map point, a cross shows a free place.
    if (onPoint) {
        CanvasEllipse(canvas, x - 5, y - 5, x + 6, y + 6);
    } else {
        DrawClippedLine(canvas, x - 5, y - 5, x + 5, y + 5);
        DrawClippedLine(canvas, x - 5, y + 5, x + 5, y - 5);
    }
}

void TEditTools::DrawMeasureSegment(QPainter& canvas, int32_t ax, int32_t ay, int32_t bx, int32_t by,
                                    bool toCursor) {
    SetPen(canvas, FromBgr(OverlayColor), toCursor ? 1 : 2, toCursor ? Qt::DashLine : Qt::SolidLine);
    DrawClippedLine(canvas, ax, ay, bx, by);
}

// Paints tool 33 in the first part and returns, then tool 34. Both append the cursor to the
// clicked points, so an index at or past the number of clicks means the cursor.
void TEditTools::PaintMeasure(QPainter& canvas) {
    const QColor overlay = FromBgr(OverlayColor);
    canvas.setFont(MeasureFont());
    canvas.setBrush(Qt::NoBrush);
    auto pixel = [this](TPt p) {
        int32_t x = 0, y = 0;
        OverlayPixel(p, x, y);
        return std::pair<int32_t, int32_t>(x, y);
    };
    auto mark = [&](size_t i) {
        const auto [x, y] = pixel(MeasurePoints[i]);
        DrawMeasureMark(canvas, x, y, MeasureOnPoint[i]);
    };

    if (Tool == 33) {
        if (MeasurePoints.empty()) return;
        const TPtArray line = MeasureLine();
        std::vector<std::pair<int32_t, int32_t>> s;
        for (TPt p : line) s.push_back(pixel(p));
        const size_t clicked = MeasurePoints.size();
        // The segment that ends at the cursor is dashed. With three clicks and the cursor there
        // are four places, and k = 2 ends at index 3, which is not below 3. A closed line has no
        // cursor entry, so its segments are solid.
        for (size_t k = 0; k + 1 < s.size(); ++k)
            DrawMeasureSegment(canvas, s[k].first, s[k].second, s[k + 1].first, s[k + 1].second,
                               k + 1 >= clicked);
        if (s.size() >= 3) {
            if (MeasureClosed) {
                DrawMeasureSegment(canvas, s.back().first, s.back().second, s[0].first, s[0].second, false);
            } else {
                // The side that closing would add is shown dotted until the user closes the line.
                SetPen(canvas, overlay, 1, Qt::DotLine);
                DrawClippedLine(canvas, s.back().first, s.back().second, s[0].first, s[0].second);
            }
        }
        for (size_t i = 0; i < clicked; ++i) mark(i);

        double running = 0;
        for (size_t k = 0; k + 1 < line.size(); ++k) {
            const double d = PtDist(line[k], line[k + 1]);
            running += d;
            DrawSegmentLabel(canvas, s[k].first, s[k].second, s[k + 1].first, s[k + 1].second,
                             FormatDecimal(d), false);
            // The running total goes below the line from the second clicked segment on, since on
            // the first it would repeat the segment's length. Segments of 10 and 5 m get 10, then
            // 5 above and 15 below.
            if (k >= 1 && k + 1 < clicked)
                DrawSegmentLabel(canvas, s[k].first, s[k].second, s[k + 1].first, s[k + 1].second,
                                 FormatDecimal(running), true);
        }
        if (MeasureClosed && line.size() > 2) {
            const double d = PtDist(line.back(), line[0]);
            DrawSegmentLabel(canvas, s.back().first, s.back().second, s[0].first, s[0].second,
                             FormatDecimal(d), false);
            // The last total includes the closing side, so it equals the perimeter: 10 + 5 with a
            // closing side of 12 gives 27.
            DrawSegmentLabel(canvas, s.back().first, s.back().second, s[0].first, s[0].second,
                             FormatDecimal(running + d), true);
        }
        if (line.size() >= 3) {
            const auto [cx, cy] = pixel(PolygonLabelPoint(line));
            const QFontMetrics fm(canvas.font());
            const std::string area = "T = " + FormatAreaValue(std::abs(PolygonArea(line))) + " m²";
            const std::string perimeter = "K = " + FormatDecimal(Length(line, true)) + " m";
            const int h = fm.height();
            // The area ends at the label point's height and the perimeter starts there, so the two
            // lines stand one above the other.
            DrawHaloText(canvas, cx - fm.horizontalAdvance(QString::fromStdString(area)) / 2, cy - h, area);
            DrawHaloText(canvas, cx - fm.horizontalAdvance(QString::fromStdString(perimeter)) / 2, cy,
                         perimeter);
        }
        return;
    }

    if (Tool != 34 || !OrthoDimActive) return;
    const TPt a = OrthoDimBaseline.A, b = OrthoDimBaseline.B;
    TPtArray pts = MeasurePoints;
    pts.push_back(CursorPoint());
    // The axis covers at least the baseline and grows to the outermost foot. With a 20 m baseline
    // and abscissas of -3 and 25 it is drawn from -3 to 25.
    double lo = 0, hi = PtDist(a, b);
    std::vector<double> abscissas, ordinates;
    for (TPt p : pts) {
        double x = 0, y = 0;
        PointToOrtho(a, b, p, x, y);
        abscissas.push_back(x);
        ordinates.push_back(y);
        lo = std::min(lo, x);
        hi = std::max(hi, x);
    }
    {
        const auto [x1, y1] = pixel(OrthoToPoint(a, b, lo, 0, 1));
        const auto [x2, y2] = pixel(OrthoToPoint(a, b, hi, 0, 1));
        SetPen(canvas, overlay, 1);
        DrawClippedLine(canvas, x1, y1, x2, y2);
    }
    const auto [ax, ay] = pixel(a);
    const auto [bx, by] = pixel(b);
    SetPen(canvas, overlay, 2);
    DrawClippedLine(canvas, ax, ay, bx, by);
    const double dx = bx - ax, dy = by - ay, len = std::hypot(dx, dy);
    if (len > 1) {
        const double ux = dx / len, uy = dy / len;
        // An arrowhead at the middle shows the direction from A to B. For a baseline from (0, 0)
        // to (100, 0) in pixels the tip is (50, 0) and the wings end at (40, 6) and (40, -6).
        const double tx = (ax + bx) / 2.0, ty = (ay + by) / 2.0;
        const double cx = tx - ux * 10, cy = ty - uy * 10;
        DrawClippedLine(canvas, tx, ty, cx - uy * 6, cy + ux * 6);
        DrawClippedLine(canvas, tx, ty, cx + uy * 6, cy - ux * 6);
    }
    for (size_t i = 0; i < pts.size(); ++i) {
        const bool marked = i < MeasurePoints.size();
        // An ordinate of 0 gives the foot of the point on the baseline; the line from there to the
        // point is the ordinate.
        const auto [fx, fy] = pixel(OrthoToPoint(a, b, abscissas[i], 0, 1));
        const auto [px, py] = pixel(pts[i]);
        SetPen(canvas, overlay, 1, marked ? Qt::DashLine : Qt::DotLine);
        DrawClippedLine(canvas, fx, fy, px, py);
        SetPen(canvas, overlay, 1);
        canvas.drawRect(QRect(fx - 2, fy - 2, 4, 4));
        // The cursor gets its foot and a dotted line, but no mark and no number.
        if (!marked) continue;
        mark(i);
        DrawHaloText(canvas, px + 8, py - 18, std::to_string(i + 1));
    }
}
