/*
 * Converts between map coordinates and surface pixels, and moves, zooms and fits the view. Both
 * directions use the same state: Center, Zoom, client size and the sine and cosine that
 * SetRotation stores, so changing Rotation alone leaves them out of step. Zooming and fitting work
 * by choosing a new Zoom and then solving for the Center that puts the wanted map point where it
 * belongs.
 */
#include "model/uViewport.h"

#include <algorithm>
#include <cmath>
#include <numbers>

void TViewport::SetRotation(double deg) {
    Rotation = deg;
    if (deg == 0) {
        // Exact values keep the unrotated view free of rounding noise.
        RotSin = 0;
        RotCos = 1.0;
    } else {
        const double r = deg * std::numbers::pi / 180.0;
        RotSin = std::sin(r);
        RotCos = std::cos(r);
    }
}

// Pixel y grows downward, hence the minus. With the default 800 by 600 view and Zoom 4, a point 10
// east and 5 north of Center lands at (440, 280).
TScreenPt TViewport::MapToScreen(TPt p) const {
    const double dx = p.X - Center.X;
    const double dy = p.Y - Center.Y;
    if (Rotation == 0) return {dx * Zoom + ClientWidth * 0.5, ClientHeight * 0.5 - dy * Zoom};
    return {(dx * RotCos + dy * RotSin) * Zoom + ClientWidth * 0.5,
            ClientHeight * 0.5 - (dy * RotCos - dx * RotSin) * Zoom};
}

TPt TViewport::ScreenToMap(double x, double y) const {
    const double a = (x - ClientWidth * 0.5) / Zoom;
    const double b = -(y - ClientHeight * 0.5) / Zoom;
    return {a * RotCos - b * RotSin + Center.X, b * RotCos + a * RotSin + Center.Y};
}

double TViewport::ScaleFromZoom() const {
    return 1000.0 / (Zoom * 25.4 / Dpi);
}

double TViewport::GetScale() const {
    return DerivedScale ? ScaleFromZoom() : Scale;
}

// With DerivedScale the zoom cancels out and a millimetre covers Dpi / 25.4 pixels, about 3.78 at
// 96.
double TViewport::MmToPixels(double mm) const {
    return GetScale() * mm / 1000.0 * Zoom;
}

TBBox TViewport::VisibleRect() const {
    TBBox box;
    if (Rotation == 0) {
        // The bottom left pixel corner holds the smallest map coordinates, as y is flipped.
        const TPt lo = ScreenToMap(0, ClientHeight);
        const TPt hi = ScreenToMap(ClientWidth, 0);
        box.MinX = lo.X;
        box.MinY = lo.Y;
        box.MaxX = hi.X;
        box.MaxY = hi.Y;
        return box;
    }
    // A turned view is a slanted rectangle on the map, so the result is the box around its corners
    // and covers more than is seen.
    const double w = ClientWidth;
    const double h = ClientHeight;
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, {w, 0.0}, {w, h}, {0.0, h}})
        BoxExtendPt(box, ScreenToMap(x, y));
    return box;
}

void TViewport::ZoomAt(double factor, double sx, double sy) {
    // A non-finite factor would leave a viewport that maps everything to NaN.
    if (!std::isfinite(factor)) return;
    // Taken before Zoom changes: this is the map point that must stay under (sx, sy).
    const TPt p0 = ScreenToMap(sx, sy);
    Zoom = std::clamp(Zoom * factor, MinZoom, MaxZoom);
    if (Rotation == 0) {
        Center.X = p0.X - (sx - ClientWidth * 0.5) / Zoom;
        Center.Y = (sy - ClientHeight * 0.5) / Zoom + p0.Y;
    } else {
        const TPt p1 = ScreenToMap(sx, sy);
        Center = Center + (p0 - p1);
    }
}

// Moves the picture by (dx, dy) pixels, so Center goes the other way: Pan(40, 0) at Zoom 4 shifts
// it 10 units west in an unrotated view.
void TViewport::Pan(double dx, double dy) {
    Center.X -= (dy * RotSin + dx * RotCos) / Zoom;
    Center.Y -= (dx * RotSin - dy * RotCos) / Zoom;
}

void TViewport::ZoomToRect(const TBBox& box, int32_t margin) {
    if (box.MinX > box.MaxX) return;
    ZoomToPoints({{box.MinX, box.MinY}, {box.MaxX, box.MinY}, {box.MaxX, box.MaxY}, {box.MinX, box.MaxY}},
                 margin);
}

void TViewport::ZoomToPoints(const TPtArray& points, int32_t margin) {
    if (points.empty()) return;
    double minU = MaxDouble, maxU = -MaxDouble, minV = MaxDouble, maxV = -MaxDouble;
    for (const TPt& p : points) {
        // Extents are measured along the screen's axes, since a turned view must fit the turned
        // shape.
        const double u = p.X * RotCos + p.Y * RotSin;
        const double v = p.Y * RotCos - p.X * RotSin;
        minU = std::min(minU, u);
        maxU = std::max(maxU, u);
        minV = std::min(minV, v);
        maxV = std::max(maxV, v);
    }
    // Single precision as the fitted zoom has always been computed; it decides the exact zoom.
    const float uSpan = std::max(static_cast<float>(maxU - minU), 1.0f);
    const float vSpan = std::max(static_cast<float>(maxV - minV), 1.0f);
    const float zv = static_cast<float>(double(ClientHeight) - 2.0 * margin) / vSpan;
    const float zu = static_cast<float>(double(ClientWidth) - 2.0 * margin) / uSpan;
    Zoom = std::min(zv, zu);
    // A margin that eats up the whole client area gives a zero or negative zoom.
    if (Zoom <= 0) Zoom = 1.0;
    // Within the wheel's limits: an object far off the map fits no view the wheel could not reach.
    Zoom = std::clamp(Zoom, MinZoom, MaxZoom);
    // The middle was found along the screen's axes and is turned back into map axes here.
    const double uc = (minU + maxU) * 0.5;
    const double vc = (minV + maxV) * 0.5;
    Center = {uc * RotCos - vc * RotSin, vc * RotCos + uc * RotSin};
}

void TViewport::SetScale(double scale) {
    if (scale > 0) Zoom = 1000.0 / scale * Dpi / 25.4;
}
