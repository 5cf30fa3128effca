#pragma once
// Pixel-level drawing for the painter's 32-bit buffers (QImage::Format_ARGB32 words 0xAARRGGBB,
// rows top-down, stride = width): the affine raster blit, the Gouraud-shaded triangle, and
// canvas lines kept within +-16,000 pixels. Degenerate input draws nothing; nothing throws.
// Every pixel written gets alpha 0xFF: the buffers are opaque pictures whose alpha the old
// device ignored, and a Qt image would show alpha 0 as transparent.
#include <cstdint>

#include <QPolygon>

class QImage;
class QPainter;

// Destination pixel (x, y) samples the source at u = A x + B y + C, v = D x + E y + F.
struct TBlitAffine {
    double A = 1, B = 0, C = 0;
    double D = 0, E = 1, F = 0;
};

constexpr uint32_t BlitNoTransparentColor = 0x80000000u; // any value with the top bit set

struct TBlitOptions {
    int32_t Opacity = 255;                              // 0..255; below 1 nothing is drawn
    int32_t Grey = 0;                                   // non-zero: draw the source in grey
    uint32_t TransparentColor = BlitNoTransparentColor; // 0x00RRGGBB
    int32_t Tolerance = 0;         // per-channel distance that still counts as the transparent colour
    const uint8_t* Mask = nullptr; // one byte per destination pixel; 0 keeps the pixel
    bool Smooth = false;           // bilinear instead of nearest sampling
};

void BlitAffine(uint32_t* dst, int32_t dstWidth, int32_t dstHeight, const uint32_t* src, int32_t srcWidth,
                int32_t srcHeight, int32_t srcStride, const TBlitAffine& map, const TBlitOptions& options);
// The same blit one channel at a time: the road BlitAffine must equal pixel for pixel.
void BlitAffinePlain(uint32_t* dst, int32_t dstWidth, int32_t dstHeight, const uint32_t* src,
                     int32_t srcWidth, int32_t srcHeight, int32_t srcStride, const TBlitAffine& map,
                     const TBlitOptions& options);

// Colours 0x00RRGGBB interpolated linearly from the corners, blended with alpha 0..255.
void FillGouraudTriangle(uint32_t* dst, int32_t width, int32_t height, double x0, double y0, double x1,
                         double y1, double x2, double y2, uint32_t color0, uint32_t color1, uint32_t color2,
                         int32_t alpha);

// A canvas coordinate rounded to a whole pixel (halves away from zero) and held within +-1e9: far
// beyond any device, and two of them still subtract within an int. Not a number goes to the far edge.
int CanvasPx(double v);
void DrawClippedLine(QPainter& canvas, double x1, double y1, double x2, double y2);
void DrawClippedPolyline(QPainter& canvas, const QPolygon& points);
// The ellipse inside the bounds, through the painter so that every paint device receives it.
void CanvasEllipse(QPainter& canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// The circle of radius r around (cx, cy): the box edges rounded, the far ones one past, as the
// bounds of CanvasEllipse exclude them.
void CanvasCircle(QPainter& canvas, double cx, double cy, double r);
QImage& BitmapPassThrough(QImage& bitmap);
