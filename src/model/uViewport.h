#pragma once
// The transform between map coordinates (easting, northing in metres) and surface pixels
// (x right, y down), and how many pixels a millimetre of paper covers at the current scale.
// The owner sets ClientWidth, ClientHeight, Dpi, Scale and DerivedScale directly; the rotation
// goes through SetRotation so that its sine and cosine stay in step.
#include <cstdint>
#include <vector>

#include "model/uGeometry.h"

struct TScreenPt {
    double X = 0;
    double Y = 0;
    bool operator==(const TScreenPt&) const = default;
};
using TScreenPtArray = std::vector<TScreenPt>;

class TViewport {
public:
    double Rotation = 0; // degrees; positive turns the map clockwise on screen
    double RotSin = 0;
    double RotCos = 1.0;
    TPt Center;        // map point at the middle of the client area
    double Zoom = 4.0; // pixels per map unit
    int32_t ClientWidth = 800;
    int32_t ClientHeight = 600;
    double Scale = 1000.0;     // stored scale denominator
    bool DerivedScale = false; // derive the scale from Zoom and Dpi instead of Scale
    double Dpi = 96.0;

    // The zoom limits of ZoomAt and of the fits.
    static constexpr double MinZoom = 0.0001;
    static constexpr double MaxZoom = 100000.0;

    void SetRotation(double deg);
    TScreenPt MapToScreen(TPt p) const;
    TPt ScreenToMap(double x, double y) const;
    double ScaleFromZoom() const;
    double GetScale() const;
    // Paper millimetres at the map scale to pixels.
    double MmToPixels(double mm) const;
    TBBox VisibleRect() const;
    void ZoomAt(double factor, double sx, double sy);
    void Pan(double dx, double dy);
    void ZoomToRect(const TBBox& box, int32_t margin);
    void ZoomToPoints(const TPtArray& points, int32_t margin);
    // Sets the zoom that shows the map at 1:scale on this surface; Scale itself is untouched.
    void SetScale(double scale);
};
