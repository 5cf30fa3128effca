#include "render/uRaster.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
constexpr double Pi = 3.14159265358979323846;

inline int32_t Rnd(double v) {
    return static_cast<int32_t>(RoundHalfEven(v));
}

// (a x color + (256 - a) x old) / 256 per channel, red and blue in one multiply; a is 0 .. 256.
inline uint32_t Blend256(uint32_t color, uint32_t old, uint32_t a) {
    const uint32_t rb = (((color & 0xFF00FFu) * a + (old & 0xFF00FFu) * (256 - a)) >> 8) & 0xFF00FFu;
    const uint32_t g = (((color & 0xFF00u) * a + (old & 0xFF00u) * (256 - a)) >> 8) & 0xFF00u;
    return 0xFF000000u | rb | g;
}

inline bool Finite(const TScreenPt& p) {
    return std::isfinite(p.X) && std::isfinite(p.Y);
}

// edge(p, q) for every edge of rings[0 .. last] that have at least minPoints points, each ring
// closed (from its last point to its first); stops at the first edge that answers false.
template <class F> bool ForEachEdge(const TScreenRings& rings, int32_t last, size_t minPoints, F&& edge) {
    const int32_t ringEnd = std::min<int32_t>(last, static_cast<int32_t>(rings.size()) - 1);
    for (int32_t r = 0; r <= ringEnd; ++r) {
        const TScreenPtArray& ring = rings[size_t(r)];
        const size_t n = ring.size();
        if (n < minPoints) continue;
        for (size_t i = 0; i < n; ++i)
            if (!edge(ring[(i + n - 1) % n], ring[i])) return false;
    }
    return true;
}

template <class T> void InsertionSort(std::vector<T>& v, size_t n) {
    for (size_t i = 1; i < n; ++i) {
        T x = v[i];
        size_t j = i;
        for (; j > 0 && x < v[j - 1]; --j) v[j] = v[j - 1];
        v[j] = x;
    }
}
} // namespace

uint32_t ColorToPixel(TColor c) {
    return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

namespace {
// A painter lives for one frame, and so does its fill raster; the picture of the last one is kept
// for the next of the same size, which then neither allocates nor faults its pages in again.
thread_local QImage SparePicture;
} // namespace

TFillRaster::TFillRaster(int32_t width, int32_t height)
    : Width(std::max(width, 1)), Height(std::max(height, 1)) {
    if (SparePicture.width() == Width && SparePicture.height() == Height &&
        SparePicture.format() == QImage::Format_ARGB32)
        Image = std::move(SparePicture);
    else
        Image = QImage(Width, Height, QImage::Format_ARGB32);
    SparePicture = QImage();
    Image.fill(0xFFFFFFFFu);
    Bits = reinterpret_cast<uint32_t*>(Image.bits());
}

TFillRaster::~TFillRaster() {
    SparePicture = std::move(Image);
}

void TFillRaster::CopyFromCanvas(QPainter& canvas) {
    const auto* src = dynamic_cast<const QImage*>(canvas.device());
    if (!src || src->isNull()) return;
    const QImage conv = src->format() == QImage::Format_ARGB32 || src->format() == QImage::Format_RGB32
                            ? QImage()
                            : src->convertToFormat(QImage::Format_ARGB32);
    const QImage& img = conv.isNull() ? *src : conv;
    const int32_t w = std::min(Width, static_cast<int32_t>(img.width()));
    const int32_t h = std::min(Height, static_cast<int32_t>(img.height()));
    for (int32_t y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const uint32_t*>(img.constScanLine(y));
        uint32_t* dst = Bits + static_cast<ptrdiff_t>(y) * Width;
        for (int32_t x = 0; x < w; ++x) dst[x] = line[x] | 0xFF000000u;
    }
}

void TFillRaster::CopyToCanvas(QPainter& canvas) {
    canvas.save();
    canvas.resetTransform();
    canvas.setClipping(false);
    canvas.setCompositionMode(QPainter::CompositionMode_Source);
    canvas.drawImage(0, 0, Image);
    canvas.restore();
}

void TFillRaster::FillPolygonsAliased(const TScreenRings& rings, int32_t last, TColor color, int32_t alpha) {
    if (!Bits || alpha <= 0) return;
    AlEdges.clear();
    ForEachEdge(rings, last, 3, [&](const TScreenPt& p, const TScreenPt& q) {
        if (!Finite(p) || !Finite(q)) return true;
        double x0 = Rnd(p.X), y0 = Rnd(p.Y), x1 = Rnd(q.X), y1 = Rnd(q.Y);
        if (y0 == y1) return true;
        if (y0 > y1) {
            std::swap(x0, x1);
            std::swap(y0, y1);
        }
        const double step = (x1 - x0) / (y1 - y0);
        const int32_t first = std::max(0, static_cast<int32_t>(std::ceil(y0 - 0.5)));
        const int32_t lastRow = std::min(Height - 1, static_cast<int32_t>(std::ceil(y1 - 0.5)) - 1);
        if (first <= lastRow) AlEdges.push_back({first, lastRow, x0 + (first + 0.5 - y0) * step, step});
        return true;
    });
    if (AlEdges.size() < 2) return;
    std::stable_sort(AlEdges.begin(), AlEdges.end(),
                     [](const TAliasedEdge& a, const TAliasedEdge& b) { return a.FirstRow < b.FirstRow; });
    const uint32_t px = ColorToPixel(color);
    // 0 .. 255 onto 0 .. 256, so that 255 is opaque in the shift-by-8 blend.
    const uint32_t a = static_cast<uint32_t>(std::min(alpha, 255) + (std::min(alpha, 255) >> 7));
    AlActive.clear();
    size_t pending = 0;
    int32_t row = AlEdges[0].FirstRow;
    while (row < Height && (pending < AlEdges.size() || !AlActive.empty())) {
        while (pending < AlEdges.size() && AlEdges[pending].FirstRow <= row)
            AlActive.push_back(int32_t(pending++));
        AlActive.erase(std::remove_if(AlActive.begin(), AlActive.end(),
                                      [&](int32_t e) { return AlEdges[size_t(e)].LastRow < row; }),
                       AlActive.end());
        if (AlActive.empty()) {
            if (pending >= AlEdges.size()) break;
            row = AlEdges[pending].FirstRow;
            continue;
        }
        AlCross.clear();
        for (int32_t e : AlActive) {
            AlCross.push_back(AlEdges[size_t(e)].X);
            AlEdges[size_t(e)].X += AlEdges[size_t(e)].Step;
        }
        InsertionSort(AlCross, AlCross.size());
        uint32_t* line = Bits + static_cast<ptrdiff_t>(row) * Width;
        for (size_t k = 0; k + 1 < AlCross.size(); k += 2) {
            const double x0 = AlCross[k], x1 = AlCross[k + 1];
            if (x1 <= 0.5 || x0 >= Width + 0.5) continue;
            const int32_t from = x0 < 0.5 ? 0 : static_cast<int32_t>(std::ceil(x0 - 0.5));
            const int32_t to = x1 >= Width + 0.5 ? Width - 1 : static_cast<int32_t>(std::ceil(x1 - 0.5)) - 1;
            if (a >= 256)
                std::fill(line + from, line + std::max(from, to + 1), px);
            else
                for (int32_t x = from; x <= to; ++x) line[x] = Blend256(px, line[x], a);
        }
        ++row;
    }
}

// A scanline filler with four sub-rows per pixel row: vertical coverage is counted in quarters,
// horizontal coverage is exact (each span adds the covered fraction of its end pixels and a whole
// sub-row to the pixels between). Sub-row k samples y = (k + 0.5) / 4. The pictures must match the
// reference filler's pixel for pixel, which is why some steps keep its single precision. put(row,
// x, e) gets every pixel of weight e in 1 .. 256 (256 opaque) for alpha 0 .. 255.
template <class TPut>
void TFillRaster::ScanPolygons(const TScreenRings& rings, int32_t last, int32_t alpha, bool nonzero,
                               TPut&& put) {
    AaEdges.clear();
    ForEachEdge(rings, last, 2, [&](const TScreenPt& p, const TScreenPt& q) {
        if (!Finite(p) || !Finite(q)) return true;
        // Shifted by half a pixel: pixel (i, j) covers [i, i + 1) x [j, j + 1), so integer input
        // coordinates are pixel centres.
        double x0 = p.X + 0.5, y0 = p.Y + 0.5, x1 = q.X + 0.5, y1 = q.Y + 0.5;
        if (y0 == y1) return true;
        int32_t dir = 1; // the winding direction, +1 downwards
        if (y0 > y1) {
            std::swap(x0, x1);
            std::swap(y0, y1);
            dir = -1;
        }
        if (y1 <= 0 || y0 >= Height) return true;
        const double slope = (x1 - x0) / (y1 - y0);
        // The first and last sub-row whose sample line the edge crosses. Computed in single
        // precision as the reference did: in double an edge ending on a sample line can gain or
        // lose that sub-row. The clamps to -1 and Height + 1 keep far-off ends inside int range.
        const int32_t first =
            std::max(0, static_cast<int32_t>(std::ceil(float(std::max(y0, -1.0) * 4 - 0.5))));
        const int32_t lastSub = std::min(
            4 * Height - 1, static_cast<int32_t>(std::ceil(float(std::min(y1, Height + 1.0) * 4 - 0.5))) - 1);
        if (first <= lastSub) AaEdges.push_back({first, lastSub, dir, y0, x0, slope});
        return true;
    });
    if (AaEdges.size() < 2) return;
    std::sort(AaEdges.begin(), AaEdges.end(),
              [](const TAaEdge& a, const TAaEdge& b) { return a.FirstSub < b.FirstSub; });
    // Per column: Partial, the covered fractions of span end pixels (single precision, as the
    // reference kept them); Cover, +1 / -1 where a run of whole sub-rows starts and ends, summed
    // along the row. Width + 2 leaves room for a change one past the last column.
    if (Partial.size() < size_t(Width) + 2) {
        Partial.assign(size_t(Width) + 2, 0.0f);
        Cover.assign(size_t(Width) + 2, 0);
    }
    const int32_t alphaC = std::min(alpha, 255);
    const int32_t A = alphaC + (alphaC >> 7); // 0 .. 256, 255 opaque

    int32_t touchLo = Width + 2, touchHi = -1;
    auto writeRow = [&](int32_t row) {
        if (touchHi < touchLo) return;
        int32_t running = 0;
        for (int32_t x = touchLo; x <= touchHi; ++x) {
            running += Cover[size_t(x)];
            const double c = (running + Partial[size_t(x)]) * 0.25; // four sub-rows: 1 is full
            Cover[size_t(x)] = 0;
            Partial[size_t(x)] = 0;
            // Up to 0.002, about half of one 8-bit step (1/256), is float residue of the partial
            // sums or a sliver no eye sees: the pixel is left as it is, as the reference left it.
            if (x >= Width || c <= 0.002) continue;
            const int32_t e = c >= 1 ? A : Rnd(A * c);
            if (e > 0) put(row, x, e);
        }
        touchLo = Width + 2;
        touchHi = -1;
    };
    auto addSpan = [&](double a, double b) {
        a = std::max(a, 0.0);
        b = std::min(b, double(Width));
        if (!(b > a)) return;
        const int32_t ia = static_cast<int32_t>(std::floor(a)), ib = static_cast<int32_t>(std::floor(b));
        if (ia == ib) {
            Partial[size_t(ia)] += float(b - a);
        } else {
            Partial[size_t(ia)] += float(ia + 1 - a);
            Cover[size_t(ia) + 1] += 1;
            Cover[size_t(ib)] -= 1;
            Partial[size_t(ib)] += float(b - ib);
        }
        touchLo = std::min(touchLo, ia);
        touchHi = std::max(touchHi, ib);
    };
    AaActive.clear();
    size_t pending = 0;
    int32_t k = AaEdges[0].FirstSub; // the sub-row; k >> 2 is its pixel row
    int32_t curRow = k >> 2;
    while (k < 4 * Height) {
        if ((k >> 2) != curRow) {
            writeRow(curRow);
            curRow = k >> 2;
        }
        while (pending < AaEdges.size() && AaEdges[pending].FirstSub <= k)
            AaActive.push_back(int32_t(pending++));
        AaActive.erase(std::remove_if(AaActive.begin(), AaActive.end(),
                                      [&](int32_t e) { return AaEdges[size_t(e)].LastSub < k; }),
                       AaActive.end());
        if (AaActive.empty()) {
            if (pending >= AaEdges.size()) break;
            k = AaEdges[pending].FirstSub;
            continue;
        }
        const double yc = (k + 0.5) * 0.25;
        AaCross.clear();
        for (int32_t ei : AaActive) {
            const TAaEdge& e = AaEdges[size_t(ei)];
            AaCross.push_back({(yc - e.Y0) * e.Slope + e.X0, e.Dir});
        }
        InsertionSort(AaCross, AaCross.size());
        if (!nonzero) {
            for (size_t i = 0; i + 1 < AaCross.size(); i += 2) addSpan(AaCross[i].X, AaCross[i + 1].X);
        } else {
            int32_t wind = 0;
            double start = 0;
            for (const TAaCross& c : AaCross) {
                const int32_t before = wind;
                wind += c.Dir;
                if (before == 0 && wind != 0)
                    start = c.X;
                else if (before != 0 && wind == 0)
                    addSpan(start, c.X);
            }
        }
        ++k;
    }
    writeRow(curRow);
}

void TFillRaster::FillPolygons(const TScreenRings& rings, int32_t last, TColor color, int32_t alpha,
                               bool nonzero) {
    if (!Bits || alpha <= 0) return;
    const uint32_t px = ColorToPixel(color);
    ScanPolygons(rings, last, alpha, nonzero, [&](int32_t row, int32_t x, int32_t e) {
        uint32_t& dst = Bits[static_cast<ptrdiff_t>(row) * Width + x];
        dst = e >= 256 ? px : Blend256(px, dst, uint32_t(e));
    });
}

namespace {
// On a grid of 2^-30 and well inside 2^20: sums and differences of two such values are exact doubles.
bool OnStampGrid(double v) {
    if (!(std::fabs(v) < 1048576.0)) return false;
    const double s = std::ldexp(v, 30);
    return s == std::floor(s);
}

// A sub-row end v (y x 4 - 0.5) that single precision rounds alike at every whole-pixel shift: an
// integer, or farther from one than the rounding reaches below 2^16.
bool ClearOfFloatRounding(double v) {
    const double d = std::fabs(v - std::nearbyint(v));
    return d == 0 || d > 1.0 / 256;
}
} // namespace

TStampResult TFillRaster::TakeStamp(const TScreenRings& rings, int32_t last, bool nonzero,
                                    TCoverageStamp& stamp) {
    stamp.Pixels.clear();
    stamp.Reach = BoxEmpty();
    if (!Bits || Width >= 16384 || Height >= 16384) return srInexact;
    // The same edges as the filler takes, in its frame.
    const bool exact = ForEachEdge(rings, last, 2, [&](const TScreenPt& p, const TScreenPt& q) {
        if (!Finite(p) || !Finite(q)) return false;
        const double x0 = p.X + 0.5, y0 = p.Y + 0.5, x1 = q.X + 0.5, y1 = q.Y + 0.5;
        if (!OnStampGrid(x0) || !OnStampGrid(y0) || !OnStampGrid(x1) || !OnStampGrid(y1)) return false;
        BoxExtendPt(stamp.Reach, {x0, y0});
        if (y0 == y1) return true;
        return (x1 == x0 || std::fabs(x1 - x0) == std::fabs(y1 - y0)) && ClearOfFloatRounding(y0 * 4 - 0.5) &&
               ClearOfFloatRounding(y1 * 4 - 0.5);
    });
    if (!exact) return srInexact;
    if (!StampFits(stamp, 0, 0)) return srAtEdge;
    ScanPolygons(rings, last, 255, nonzero, [&](int32_t row, int32_t x, int32_t e) {
        stamp.Pixels.push_back({x, row, uint32_t(e)});
    });
    return srTaken;
}

bool TFillRaster::StampFits(const TCoverageStamp& stamp, int32_t dx, int32_t dy) const {
    // A pixel of margin keeps every clamp of the filler idle.
    return Width < 16384 && Height < 16384 && stamp.Reach.MinX + dx >= 1 && stamp.Reach.MinY + dy >= 1 &&
           stamp.Reach.MaxX + dx <= Width - 1 && stamp.Reach.MaxY + dy <= Height - 1;
}

void TFillRaster::BlendStamp(const TCoverageStamp& stamp, int32_t dx, int32_t dy, TColor color) {
    if (!Bits) return;
    const uint32_t px = ColorToPixel(color);
    for (const TCoverageStamp::TPixel& p : stamp.Pixels) {
        uint32_t& dst = Bits[static_cast<ptrdiff_t>(p.Y + dy) * Width + (p.X + dx)];
        dst = p.Weight >= 256 ? px : Blend256(px, dst, p.Weight);
    }
}

void TFillRaster::BlitAffine(const uint32_t* src, int32_t srcWidth, int32_t srcHeight, int32_t srcStride,
                             const TBlitAffine& map, const TBlitOptions& options) {
    ::BlitAffine(Bits, Width, Height, src, srcWidth, srcHeight, srcStride, map, options);
}

void TFillRaster::ShadeTriangle(TScreenPt a, TScreenPt b, TScreenPt c, uint32_t colorA, uint32_t colorB,
                                uint32_t colorC, int32_t alpha) {
    FillGouraudTriangle(Bits, Width, Height, a.X, a.Y, b.X, b.Y, c.X, c.Y, colorA, colorB, colorC, alpha);
}

TScreenPtArray CirclePolygon(double cx, double cy, double rx, double ry) {
    const int32_t n = std::clamp(Rnd(std::max(rx, ry) * 2 * Pi / 1.5), 8, 128);
    TScreenPtArray ring(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        const double t = 2 * Pi * i / n;
        ring[size_t(i)] = {cx + rx * std::cos(t), cy + ry * std::sin(t)};
    }
    return ring;
}

void AddRingOriented(TScreenRings& rings, int32_t& count, const TScreenPtArray& points, int32_t last) {
    const int32_t n = std::min<int32_t>(last + 1, static_cast<int32_t>(points.size()));
    if (n <= 0) return;
    double sum = 0;
    for (int32_t i = 0; i < n; ++i) {
        const TScreenPt& p = points[size_t(i)];
        const TScreenPt& q = points[size_t((i + 1) % n)];
        sum += p.X * q.Y - q.X * p.Y;
    }
    if (size_t(count) >= rings.size()) rings.resize(size_t(count) * 2 + 8);
    TScreenPtArray& dst = rings[size_t(count++)];
    dst.assign(points.begin(), points.begin() + n);
    if (sum > 0) std::reverse(dst.begin(), dst.end());
}

void BuildStrokeRings(const TScreenPtArray& points, bool closed, double width, TScreenRings& rings,
                      int32_t& count) {
    count = 0;
    const double w = std::max<float>(float(width), 1.0f), h = w / 2;
    TScreenPtArray p;
    p.reserve(points.size());
    for (const TScreenPt& q : points)
        if (p.empty() || std::fabs(q.X - p.back().X) >= 1e-6 || std::fabs(q.Y - p.back().Y) >= 1e-6)
            p.push_back(q);
    if (closed && p.size() > 2 && std::fabs(p.back().X - p.front().X) < 1e-6 &&
        std::fabs(p.back().Y - p.front().Y) < 1e-6)
        p.pop_back();
    if (p.empty()) return;
    const bool round = w >= 3;
    if (p.size() == 1) {
        const TScreenPt c = p[0];
        const TScreenPtArray ring =
            round ? CirclePolygon(c.X, c.Y, h, h)
                  : TScreenPtArray{
                        {c.X - h, c.Y - h}, {c.X + h, c.Y - h}, {c.X + h, c.Y + h}, {c.X - h, c.Y + h}};
        AddRingOriented(rings, count, ring, static_cast<int32_t>(ring.size()) - 1);
        return;
    }
    const size_t n = p.size();
    const bool loop = closed && n > 2;
    const size_t segs = loop ? n : n - 1;
    std::vector<TScreenPt> dirs(segs);
    for (size_t s = 0; s < segs; ++s) {
        const TScreenPt a = p[s], b = p[(s + 1) % n];
        const double len = std::hypot(b.X - a.X, b.Y - a.Y);
        dirs[s] = {(b.X - a.X) / len, (b.Y - a.Y) / len};
    }
    TScreenPtArray quad(4);
    for (size_t s = 0; s < segs; ++s) {
        TScreenPt a = p[s], b = p[(s + 1) % n];
        const TScreenPt u = dirs[s];
        if (!round && !loop) {
            if (s == 0) a = {a.X - u.X * h, a.Y - u.Y * h};
            if (s == segs - 1) b = {b.X + u.X * h, b.Y + u.Y * h};
        }
        const TScreenPt nrm{-u.Y * h, u.X * h};
        quad[0] = {a.X + nrm.X, a.Y + nrm.Y};
        quad[1] = {b.X + nrm.X, b.Y + nrm.Y};
        quad[2] = {b.X - nrm.X, b.Y - nrm.Y};
        quad[3] = {a.X - nrm.X, a.Y - nrm.Y};
        AddRingOriented(rings, count, quad, 3);
    }
    if (round) {
        for (const TScreenPt& c : p) {
            const TScreenPtArray ring = CirclePolygon(c.X, c.Y, h, h);
            AddRingOriented(rings, count, ring, static_cast<int32_t>(ring.size()) - 1);
        }
        return;
    }
    TScreenPtArray tri(3);
    for (size_t i = loop ? 0 : 1; i < (loop ? n : n - 1); ++i) {
        const TScreenPt din = dirs[(i + segs - 1) % segs], dout = dirs[i % segs];
        if (std::fabs(din.X * dout.Y - din.Y * dout.X) < 1e-9) continue;
        const TScreenPt v = p[i];
        const TScreenPt nin{-din.Y * h, din.X * h}, nout{-dout.Y * h, dout.X * h};
        tri = {v, {v.X + nin.X, v.Y + nin.Y}, {v.X + nout.X, v.Y + nout.Y}};
        AddRingOriented(rings, count, tri, 2);
        tri = {v, {v.X - nin.X, v.Y - nin.Y}, {v.X - nout.X, v.Y - nout.Y}};
        AddRingOriented(rings, count, tri, 2);
    }
}

void BuildRingMask(const TScreenRings& rings, int32_t last, int32_t width, int32_t height,
                   std::vector<uint8_t>& mask) {
    mask.assign(size_t(std::max(width, 0)) * size_t(std::max(height, 0)), 0);
    if (width <= 0 || height <= 0) return;
    std::vector<std::vector<double>> rows(static_cast<size_t>(height));
    const int32_t ringEnd = std::min<int32_t>(last, static_cast<int32_t>(rings.size()) - 1);
    for (int32_t r = 0; r <= ringEnd; ++r) {
        const TScreenPtArray& ring = rings[size_t(r)];
        const size_t n = ring.size();
        if (n < 3) continue;
        for (size_t i = 0; i < n; ++i) {
            TScreenPt a = ring[i], b = ring[(i + 1) % n];
            if (a.Y == b.Y || !Finite(a) || !Finite(b)) continue;
            if (a.Y > b.Y) std::swap(a, b);
            const int32_t y0 = std::max(0, static_cast<int32_t>(std::ceil(std::max(a.Y, -1.0))));
            const int32_t y1 =
                std::min(height - 1, static_cast<int32_t>(std::ceil(std::min(b.Y, height + 1.0))) - 1);
            for (int32_t y = y0; y <= y1; ++y)
                rows[size_t(y)].push_back(a.X + (b.X - a.X) * (y - a.Y) / (b.Y - a.Y));
        }
    }
    for (int32_t y = 0; y < height; ++y) {
        std::vector<double>& xs = rows[size_t(y)];
        std::sort(xs.begin(), xs.end());
        for (size_t k = 0; k + 1 < xs.size(); k += 2) {
            const double x0 = xs[k], x1 = xs[k + 1];
            if (x1 < 0 || x0 >= width) continue;
            const int32_t c0 = static_cast<int32_t>(std::ceil(std::max(x0, 0.0)));
            const int32_t c1 = static_cast<int32_t>(std::floor(std::min(x1, width - 1.0)));
            for (int32_t x = c0; x <= c1; ++x) mask[size_t(y) * size_t(width) + size_t(x)] = 1;
        }
    }
}
