#pragma once
// The fill raster: an off-screen 32-bit picture (QImage::Format_ARGB32, 0xAARRGGBB, rows
// top-down) into which the painter copies its canvas, fills rings aliased or anti-aliased,
// strokes lines as filled rings, blits rasters and shades triangles, and which it copies back.
// Every pixel written is opaque (alpha 0xFF). Rings are screen pixels; integer coordinates are
// pixel centres. Degenerate input draws nothing; nothing here raises.
#include "model/uText.h"
#include "model/uViewport.h"
#include "render/uPixelOps.h"

#include <QImage>
#include <cstdint>
#include <vector>

class QPainter;

using TScreenRings = std::vector<TScreenPtArray>;

class TFillRaster {
public:
    TFillRaster(int32_t width, int32_t height);
    ~TFillRaster();
    TFillRaster(const TFillRaster&) = delete;
    TFillRaster& operator=(const TFillRaster&) = delete;

    int32_t Width = 1;
    int32_t Height = 1;
    QImage Image;
    uint32_t* Bits = nullptr;

    // The canvas must paint on a QImage; other devices leave the raster as it is.
    void CopyFromCanvas(QPainter& canvas);
    void CopyToCanvas(QPainter& canvas);
    // Even-odd, without anti-aliasing; alpha 0..255 over what the raster holds.
    void FillPolygonsAliased(const TScreenRings& rings, int32_t last, TColor color, int32_t alpha);
    // Four sub-scanlines per row with exact horizontal coverage; even-odd or nonzero.
    void FillPolygons(const TScreenRings& rings, int32_t last, TColor color, int32_t alpha, bool nonzero);
    void BlitAffine(const uint32_t* src, int32_t srcWidth, int32_t srcHeight, int32_t srcStride,
                    const TBlitAffine& map, const TBlitOptions& options);
    void ShadeTriangle(TScreenPt a, TScreenPt b, TScreenPt c, uint32_t colorA, uint32_t colorB,
                       uint32_t colorC, int32_t alpha);

private:
    struct TAliasedEdge {
        int32_t FirstRow, LastRow;
        double X, Step;
    };
    struct TAaEdge {
        int32_t FirstSub, LastSub, Dir;
        double Y0, X0, Slope;
    };
    // Work arrays: grown, never shrunk, so that repeated fills allocate nothing.
    std::vector<TAliasedEdge> AlEdges;
    std::vector<int32_t> AlActive;
    std::vector<double> AlCross;
    std::vector<TAaEdge> AaEdges;
    std::vector<int32_t> AaActive;
    std::vector<std::pair<double, int32_t>> AaCross;
    std::vector<float> Partial;
    std::vector<int32_t> Cover;
};

// 0xFFRRGGBB of a TColor.
uint32_t ColorToPixel(TColor color);
// The rings whose nonzero union is the stroked polyline: quads per segment, round joins and caps
// from 3 pixels on, bevel joins and square caps below. rings[0 .. count - 1] are the result; the
// storage is reused.
void BuildStrokeRings(const TScreenPtArray& points, bool closed, double width, TScreenRings& rings,
                      int32_t& count);
TScreenPtArray CirclePolygon(double cx, double cy, double rx, double ry);
// Appends a copy of points[0 .. last] with a negative shoelace sum (reversed when positive).
void AddRingOriented(TScreenRings& rings, int32_t& count, const TScreenPtArray& points, int32_t last);
// One byte per pixel: 1 inside the rings (even-odd, sampled at integer coordinates), else 0.
void BuildRingMask(const TScreenRings& rings, int32_t last, int32_t width, int32_t height,
                   std::vector<uint8_t>& mask);
