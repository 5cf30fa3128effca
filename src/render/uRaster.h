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

// The coverage that TFillRaster::FillPolygons gives some rings at full alpha, kept to be blended
// again at whole-pixel offsets: the selection draws thousands of equal vertex handles.
struct TCoverageStamp {
    struct TPixel {
        int32_t X, Y;
        uint32_t Weight; // 1 .. 256, 256 opaque
    };
    std::vector<TPixel> Pixels;
    TBBox Reach; // the rings' extent in the filler's pixel frame (input shifted by half a pixel)
};
enum TStampResult : int { srTaken, srInexact, srAtEdge };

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
    // A stamp of FillPolygons(rings, last, colour, 255, nonzero) is taken only where every step of
    // the filler is exact for the rings (edges vertical, horizontal or at 45 degrees, coordinates on
    // a grid of 2^-30 pixel, sub-row ends clear of single-precision rounding): then the same rings
    // shifted by whole pixels get exactly the shifted coverage, wherever they keep clear of the
    // raster's edges. srInexact holds for the rings' shape at every place; srAtEdge only here.
    TStampResult TakeStamp(const TScreenRings& rings, int32_t last, bool nonzero, TCoverageStamp& stamp);
    // The stamp shifted by (dx, dy) keeps clear of the edges.
    bool StampFits(const TCoverageStamp& stamp, int32_t dx, int32_t dy) const;
    // The colour blended through the stamp shifted by (dx, dy): the pixels FillPolygons writes.
    void BlendStamp(const TCoverageStamp& stamp, int32_t dx, int32_t dy, TColor color);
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
    // Where an edge crosses a sub-row; ordered by X, then by Dir.
    struct TAaCross {
        double X;
        int32_t Dir;
        bool operator<(const TAaCross& o) const { return X < o.X || (X == o.X && Dir < o.Dir); }
    };
    template <class TPut>
    void ScanPolygons(const TScreenRings& rings, int32_t last, int32_t alpha, bool nonzero, TPut&& put);
    // Work arrays: grown, never shrunk, so that repeated fills allocate nothing.
    std::vector<TAliasedEdge> AlEdges;
    std::vector<int32_t> AlActive;
    std::vector<double> AlCross;
    std::vector<TAaEdge> AaEdges;
    std::vector<int32_t> AaActive;
    std::vector<TAaCross> AaCross;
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
