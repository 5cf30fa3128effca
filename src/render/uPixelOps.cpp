/*
 * Resamples 32-bit pixel buffers through an affine map, fills colour-graded triangles, and draws
 * lines, polylines and ellipses through QPainter with their coordinates kept within bounds. A blit
 * works row by row: the row is cut to the columns that land in the source, then split into edge
 * pixels, sampled with clamping, and an inner span, sampled without bounds checks. That inner loop
 * relies wholly on the limits worked out beforehand in 16.16 fixed point. Each sample then goes
 * through one of two writers, a short one for plain options or a full one for mask, key, grey and
 * opacity. Both public blits share one template and differ only in whether the inner span may use
 * SSE2.
 */
#include "render/uPixelOps.h"

#include <algorithm>
#include <cmath>

#include <QImage>
#include <QPainter>

#include "model/uText.h"
#include "raster/uPixelLerp.h"

namespace {

constexpr uint32_t OpaqueAlpha = 0xFF000000u;
constexpr int64_t One = 65536; // 1.0 in 16.16 fixed point
// Steps beyond this mean a source pixel far below a millionth of a destination pixel, and
// their fixed-point form would no longer fit.
constexpr double MaxStep = 1e12;
// Half the side of the square around the origin to which lines are cut; a coordinate exactly on
// the limit still counts as inside.
constexpr double CanvasLimit = 16000.0;

// Integer division in C++ truncates toward zero, which would be one too high for negative values:
// -7 / 2 gives -3, while this gives -((7 + 1) / 2) = -4.
int64_t FloorDiv(int64_t a, int64_t b) // b > 0
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// Uses ceil(a / b) = -floor(-a / b): 7 and 2 give 4, -7 and 2 give -3.
int64_t CeilDiv(int64_t a, int64_t b) // b > 0
{
    return -FloorDiv(-a, b);
}

// Cuts [lo, hi] to the columns whose coordinate step * x + base lies in [0, size].
bool CutToSource(double step, double base, int32_t size, int64_t& lo, int64_t& hi) {
    // With no step along the row the coordinate is the same in each column, so the row is kept or
    // dropped whole, and lo and hi stay as they are. Dividing by such a step would be meaningless.
    if (std::abs(step) < 1e-12) return base >= 0 && base < size;
    double a = -base / step;
    double b = (size - base) / step;
    // A negative step (a mirrored view) meets the far side of the source first, so the crossings
    // swap.
    if (a > b) std::swap(a, b);
    // Clamped before the conversion: the crossings may lie anywhere.
    const double lim = double(hi) + 2;
    // Rounds inward, so that only columns inside the source stay. With step 0.5, base -2, size 10
    // and columns 0 to 19, the crossings are 4 and 24, and the result is 4 to 19.
    lo = std::max(lo, int64_t(std::clamp(std::ceil(a), -1.0, lim)));
    hi = std::min(hi, int64_t(std::clamp(std::floor(b), -1.0, lim)));
    return lo <= hi;
}

// Cuts [kLo, kHi] to the steps k at which v0 + k * d stays within [lim0, lim1].
void CutToLimits(int64_t v0, int64_t d, int64_t lim0, int64_t lim1, int64_t& kLo, int64_t& kHi) {
    // A constant value satisfies the limits at every step or at none; none is expressed as an
    // empty range, kHi below kLo.
    if (d == 0) {
        if (v0 < lim0 || v0 > lim1) kHi = kLo - 1;
    } else if (d > 0) {
        // The lower limit rounds up and the upper one down, so both end steps still obey the
        // limits. From v0 = -10 with d = 4 and limits 0 to 9, steps 3 and 4 remain, with values 2
        // and 6; step 5 would give 10.
        kLo = std::max(kLo, CeilDiv(lim0 - v0, d));
        kHi = std::min(kHi, FloorDiv(lim1 - v0, d));
    } else {
        // A falling value passes the upper limit first, so that limit now decides the first step
        // and the lower limit the last.
        kLo = std::max(kLo, CeilDiv(v0 - lim1, -d));
        kHi = std::min(kHi, FloorDiv(v0 - lim0, -d));
    }
}

// a + (b - a) * w / 256 on all four channels, two at a time.
inline uint32_t Lerp256(uint32_t a, uint32_t b, uint32_t w) {
    // Two channels share one word with eight free bits above each. The weights add up to 256, so a
    // sum is at most 255 * 256 = 65280 and never carries into the neighbour. From 100 to 200 with
    // w = 64 the result is (19200 + 12800) / 256 = 125.
    const uint32_t rb = (((a & 0xFF00FFu) * (256 - w) + (b & 0xFF00FFu) * w) >> 8) & 0xFF00FFu;
    const uint32_t ag = ((((a >> 8) & 0xFF00FFu) * (256 - w) + ((b >> 8) & 0xFF00FFu) * w) >> 8) & 0xFF00FFu;
    return rb | (ag << 8);
}

// (s * a + d * (255 - a)) / 255 per colour channel.
inline uint32_t Blend255(uint32_t d, uint32_t s, uint32_t a) {
    // The result is opaque whatever alpha d had. The division truncates: s = 200 over d = 100 with
    // a = 128 gives 38300 / 255 = 150.
    uint32_t out = OpaqueAlpha;
    for (int shift = 0; shift <= 16; shift += 8) {
        const uint32_t sc = (s >> shift) & 0xFF;
        const uint32_t dc = (d >> shift) & 0xFF;
        out |= ((sc * a + dc * (255 - a)) / 255) << shift;
    }
    return out;
}

// A borrowed view of the source pixels. Stride counts pixels, not bytes, because it is added to a
// uint32_t pointer.
struct TSource {
    const uint32_t* Pixels;
    int32_t Width, Height, Stride;
};

// Reads without a bounds check, so u and v must already lie inside the source. The shift floors;
// BlitAffineBy has added the half pixel that makes this the nearest one.
inline uint32_t SampleNearest(const TSource& s, int64_t u, int64_t v) {
    return s.Pixels[(v >> 16) * s.Stride + (u >> 16)];
}

// For the ends of a row, where rounding to fixed point can put a coordinate just outside the
// source; each axis is pulled back to its nearest valid pixel.
inline uint32_t SampleNearestClamped(const TSource& s, int64_t u, int64_t v) {
    const int64_t x = std::clamp<int64_t>(u >> 16, 0, s.Width - 1);
    const int64_t y = std::clamp<int64_t>(v >> 16, 0, s.Height - 1);
    return s.Pixels[y * s.Stride + x];
}

inline uint32_t Bilinear(const TSource& s, int64_t x0, int64_t x1, uint32_t wx, int64_t y0, int64_t y1,
                         uint32_t wy) {
    const uint32_t* r0 = s.Pixels + y0 * s.Stride;
    const uint32_t* r1 = s.Pixels + y1 * s.Stride;
    return Lerp256(Lerp256(r0[x0], r0[x1], wx), Lerp256(r1[x0], r1[x1], wx), wy);
}

// Also reads the pixel to the right and the row below, so x + 1 and y + 1 must exist. The top
// eight fraction bits become the weight: u = 163840 (2.5) gives x = 2 and weight 128.
inline uint32_t SampleSmooth(const TSource& s, int64_t u, int64_t v) {
    const int64_t x = u >> 16;
    const int64_t y = v >> 16;
    return Bilinear(s, x, x + 1, uint32_t(u >> 8) & 255, y, y + 1, uint32_t(v >> 8) & 255);
}

// At or beyond the first or last pixel the axis takes that pixel alone, with no neighbour.
inline void ClampAxis(int64_t c, int32_t size, int64_t& i0, int64_t& i1, uint32_t& w) {
    if (c <= 0) {
        i0 = i1 = 0;
        w = 0;
    } else if (c >= int64_t(size - 1) * One) {
        i0 = i1 = size - 1;
        w = 0;
    } else {
        // Here c is strictly below the last pixel, so i1 is at most size - 1. A source one pixel
        // wide never gets here: one of the two branches above takes every value.
        i0 = c >> 16;
        i1 = i0 + 1;
        w = uint32_t(c >> 8) & 255;
    }
}

inline uint32_t SampleSmoothClamped(const TSource& s, int64_t u, int64_t v) {
    int64_t x0, x1, y0, y1;
    uint32_t wx, wy;
    ClampAxis(u, s.Width, x0, x1, wx);
    ClampAxis(v, s.Height, y0, y1, wy);
    return Bilinear(s, x0, x1, wx, y0, y1, wy);
}

// The plain case: no mask, key, grey or fading; the source alpha alone decides.
inline void WriteFast(uint32_t& d, uint32_t s) {
    // Blending runs only for alpha 1 to 254; opaque samples are stored as they are, and fully
    // transparent ones leave the destination alone.
    const uint32_t a = s >> 24;
    if (a == 255)
        d = s;
    else if (a != 0)
        d = Blend255(d, s, a);
}

// The full writer. The order matters: the mask and the key can reject a sample first, the key sees
// the colour before greying, and opacity is applied last.
struct TWriter {
    int32_t Opacity;
    const uint8_t* MaskRow;
    bool Keyed;
    int32_t KeyR, KeyG, KeyB, Tolerance;
    bool Grey;

    void operator()(uint32_t* row, int64_t x, uint32_t s) const {
        uint32_t& d = row[x];
        // The mask is a yes or no: zero keeps the destination pixel, and any other value lets the
        // sample through at full strength.
        if (MaskRow && MaskRow[x] == 0) return;
        const int32_t r = int32_t((s >> 16) & 0xFF), g = int32_t((s >> 8) & 0xFF), b = int32_t(s & 0xFF);
        // Each channel must be within the tolerance, the bound included: a key channel of 250 with
        // tolerance 5 matches 245 to 255. With smoothing on, the colour tested is the interpolated
        // one, not a source pixel.
        if (Keyed && std::abs(r - KeyR) <= Tolerance && std::abs(g - KeyG) <= Tolerance &&
            std::abs(b - KeyB) <= Tolerance)
            return;
        if (Grey) {
            // The weights add up to 256, so the shift is an exact scale and white stays 255.
            const uint32_t y = uint32_t(r * 77 + g * 151 + b * 28) >> 8;
            s = (s & OpaqueAlpha) | (y << 16) | (y << 8) | y;
        }
        // Opacity scales the sample's own alpha: 128 of 128 gives 16384 / 255 = 64. Only 255 by
        // 255 reaches the direct store below.
        const uint32_t a = uint32_t(Opacity) * (s >> 24) / 255;
        if (a > 254)
            d = (s & 0xFFFFFFu) | OpaqueAlpha;
        else if (a > 0)
            d = Blend255(d, s, a);
    }
};

// Chosen at compile time, so the pixel loop carries no test. The fast writer ignores the options
// in write, hence Fast may be set only when they all are neutral.
template <bool Fast> inline void Put(const TWriter& write, uint32_t* row, int64_t x, uint32_t s) {
    if constexpr (Fast)
        WriteFast(row[x], s);
    else
        write(row, x, s);
}

// The four-channel road exists only where SSE2 does; elsewhere both roads are the plain one.
#ifdef __SSE2__
constexpr bool HaveSimd = true;
#else
constexpr bool HaveSimd = false;
#endif

// The inner span, where every sample lies wholly inside the source. A view that is not
// turned keeps v for the whole row: the source row(s) are found once.
template <bool Smooth, bool Fast, bool Simd>
void BlitInner(const TSource& s, uint32_t* out, int64_t count, int64_t u, int64_t v, int64_t du, int64_t dv,
               const TWriter& write) {
#ifdef __SSE2__
    if constexpr (Smooth && Simd) {
        const TLerpWeights& lw = LerpWeights;
        if (dv == 0) {
            const uint32_t* r0 = s.Pixels + (v >> 16) * s.Stride;
            // The row below always exists here, because the inner span keeps v short of the last
            // source row.
            const uint32_t* r1 = r0 + s.Stride;
            const uint32_t wyi = uint32_t(v >> 8) & 255;
            // Two pixels at a time share the vertical lerp: their row values side by side.
            const __m128i wyTop = _mm_set1_epi16(int16_t(256 - wyi)), wyBottom = _mm_set1_epi16(int16_t(wyi));
            const __m128i zero = _mm_setzero_si128();
            // Loads two neighbouring pixels from each of the two rows, widens the channels to 16
            // bits and blends horizontally. The result holds the upper row's value in the low half
            // and the lower row's in the high half.
            const auto rows = [&](int64_t uk) {
                const int64_t x = uk >> 16;
                const __m128i wx = lw[uint32_t(uk >> 8) & 255];
                const __m128i a =
                    _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(r0 + x)), zero);
                const __m128i b =
                    _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(r1 + x)), zero);
                const __m128i ma = _mm_mullo_epi16(a, wx), mb = _mm_mullo_epi16(b, wx);
                return _mm_srli_epi16(_mm_add_epi16(_mm_unpacklo_epi64(ma, mb), _mm_unpackhi_epi64(ma, mb)),
                                      8);
            };
            int64_t k = 0;
            // Takes pixels in pairs and stops while one may remain; with count 5 the pairs are 0-1
            // and 2-3, and pixel 4 is done after the loop.
            for (; k + 1 < count; k += 2, u += 2 * du) {
                const __m128i p = rows(u), q = rows(u + du);
                // Regroups the halves so that both upper-row values share one register and both
                // lower-row values the other; one multiplication each then blends two pixels
                // vertically. Products stay within 65280, so unsigned 16-bit lanes suffice.
                const __m128i o =
                    _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi64(p, q), wyTop),
                                                 _mm_mullo_epi16(_mm_unpackhi_epi64(p, q), wyBottom)),
                                   8);
                alignas(8) uint32_t two[2];
                _mm_storel_epi64(reinterpret_cast<__m128i*>(two), _mm_packus_epi16(o, o));
                Put<Fast>(write, out, k, two[0]);
                Put<Fast>(write, out, k + 1, two[1]);
            }
            if (k < count) {
                const int64_t x = u >> 16;
                Put<Fast>(write, out, k, BilinearPair(r0 + x, r1 + x, lw[uint32_t(u >> 8) & 255], lw[wyi]));
            }
            return;
        }
        // In a turned view the source row can change at each pixel, so the address is worked out
        // anew every time.
        for (int64_t k = 0; k < count; ++k, u += du, v += dv) {
            const uint32_t* q = s.Pixels + (v >> 16) * s.Stride + (u >> 16);
            Put<Fast>(write, out, k,
                      BilinearPair(q, q + s.Stride, lw[uint32_t(u >> 8) & 255], lw[uint32_t(v >> 8) & 255]));
        }
        return;
    }
#endif
    if (dv == 0) {
        const uint32_t* r0 = s.Pixels + (v >> 16) * s.Stride;
        if constexpr (Smooth) {
            const uint32_t* r1 = r0 + s.Stride;
            const uint32_t wy = uint32_t(v >> 8) & 255;
            for (int64_t k = 0; k < count; ++k, u += du) {
                const int64_t x = u >> 16;
                const uint32_t wx = uint32_t(u >> 8) & 255;
                Put<Fast>(write, out, k,
                          Lerp256(Lerp256(r0[x], r0[x + 1], wx), Lerp256(r1[x], r1[x + 1], wx), wy));
            }
        } else {
            for (int64_t k = 0; k < count; ++k, u += du) Put<Fast>(write, out, k, r0[u >> 16]);
        }
        return;
    }
    // Neither sampler clamps; this relies on BlitRow passing only the span in which every
    // coordinate is within limits.
    const auto sample = Smooth ? SampleSmooth : SampleNearest;
    for (int64_t k = 0; k < count; ++k, u += du, v += dv) Put<Fast>(write, out, k, sample(s, u, v));
}

// Draws one row in three runs: clamped edge pixels, the unchecked inner span, clamped edge pixels
// again. With count 10 and an inner span of 2 to 7, the runs are 0-1, 2-7 and 8-9. Coordinates u
// and v belong to pixel lo and are carried through all three.
template <bool Smooth, bool Fast, bool Simd>
void BlitRow(const TSource& s, uint32_t* row, int64_t lo, int64_t count, int64_t innerLo, int64_t innerHi,
             int64_t u, int64_t v, int64_t du, int64_t dv, TWriter write) {
    const auto edge = Smooth ? SampleSmoothClamped : SampleNearestClamped;
    int64_t k = 0;
    for (; k < innerLo; ++k, u += du, v += dv) Put<Fast>(write, row, lo + k, edge(s, u, v));
    if (innerHi >= innerLo) {
        const int64_t n = innerHi - innerLo + 1;
        // The writer indexes from the span's start, and so does the mask.
        TWriter shifted = write;
        if (shifted.MaskRow) shifted.MaskRow += lo + k;
        BlitInner<Smooth, Fast, Simd>(s, row + lo + k, n, u, v, du, dv, shifted);
        k += n;
        // BlitInner advanced its own copies, so the coordinates are moved past the span here. In
        // integers this equals n single steps exactly.
        u += du * n;
        v += dv * n;
    }
    for (; k < count; ++k, u += du, v += dv) Put<Fast>(write, row, lo + k, edge(s, u, v));
}

// A 16.16 colour channel as a byte: negative values give 0, values beyond 255 give 255.
inline uint32_t ChannelOfFixed(int64_t f) {
    return f < 0 ? 0 : uint32_t(std::min<int64_t>(255, f >> 16));
}

bool AllFinite(std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// Maps destination pixel (x, y) to the source point (A * x + B * y + C, D * x + E * y + F).
// Unusable input returns quietly with the destination untouched. Destination and mask rows follow
// each other without padding; only the source has a stride.
template <bool Simd>
void BlitAffineBy(uint32_t* dst, int32_t dstWidth, int32_t dstHeight, const uint32_t* src, int32_t srcWidth,
                  int32_t srcHeight, int32_t srcStride, const TBlitAffine& map, const TBlitOptions& options) {
    if (options.Opacity < 1 || !dst || !src || dstWidth <= 0 || dstHeight <= 0 || srcWidth <= 0 ||
        srcHeight <= 0 || srcStride < srcWidth)
        return;
    // Only A and D need a size limit, since they become fixed-point steps: 1e12 * 65536 still fits
    // in 64 bits. The other terms are converted only after the row has been cut to the source.
    if (!AllFinite({map.A, map.B, map.C, map.D, map.E, map.F}) || std::abs(map.A) > MaxStep ||
        std::abs(map.D) > MaxStep)
        return;
    // A set top bit turns the colour key off; otherwise the low 24 bits are the key, so 0x00FF00FF
    // drops magenta.
    const bool keyed = (options.TransparentColor & 0x80000000u) == 0;
    TWriter write{};
    const bool fast = options.Opacity >= 255 && !keyed && options.Grey == 0 && !options.Mask;
    write.Opacity = std::min(options.Opacity, 255);
    write.Keyed = keyed;
    write.KeyR = int32_t((options.TransparentColor >> 16) & 0xFF);
    write.KeyG = int32_t((options.TransparentColor >> 8) & 0xFF);
    write.KeyB = int32_t(options.TransparentColor & 0xFF);
    write.Tolerance = options.Tolerance;
    write.Grey = options.Grey != 0;

    const TSource source{src, srcWidth, srcHeight, srcStride};
    const bool smooth = options.Smooth;
    const int64_t du = RoundHalfEven(map.A * One);
    const int64_t dv = RoundHalfEven(map.D * One);
    // The last coordinate the unchecked samplers may take. For width 4, smoothing stops at 3 *
    // 65536 - 1, so x is at most 2 and x + 1 is 3; nearest goes up to x = 3. A width of 1 leaves
    // smoothing no inner span at all.
    const int64_t uMax = (smooth ? int64_t(srcWidth - 1) * One : int64_t(srcWidth) * One) - 1;
    const int64_t vMax = (smooth ? int64_t(srcHeight - 1) * One : int64_t(srcHeight) * One) - 1;
    // The starting coordinates are measured from pixel centres, as the bilinear weights need.
    // Nearest sampling adds the half pixel back, so that the shift floors to the pixel containing
    // the point.
    const int64_t nearestShift = smooth ? 0 : One / 2;

    for (int32_t y = 0; y < dstHeight; ++y) {
        const double uBase = map.B * y + map.C;
        const double vBase = map.E * y + map.F;
        int64_t lo = 0, hi = dstWidth - 1;
        // Both cuts narrow the same column range, so what remains is inside the source on both
        // axes; a row with nothing left is skipped.
        if (!CutToSource(map.A, uBase, srcWidth, lo, hi) || !CutToSource(map.D, vBase, srcHeight, lo, hi))
            continue;
        // Computed afresh for each row, so step rounding does not build up down the picture. With
        // A = 0.5 and uBase = 0.25, column 0 starts at -16384, an edge pixel; column 1 is at
        // 16384, a quarter of the way from pixel 0 to pixel 1.
        const int64_t u0 = RoundHalfEven((uBase + map.A * lo - 0.5) * One) + nearestShift;
        const int64_t v0 = RoundHalfEven((vBase + map.D * lo - 0.5) * One) + nearestShift;
        const int64_t count = hi - lo + 1;
        int64_t innerLo = 0, innerHi = count - 1;
        CutToLimits(u0, du, 0, uMax, innerLo, innerHi);
        CutToLimits(v0, dv, 0, vMax, innerLo, innerHi);
        if (innerLo > innerHi) { // every pixel of the row is an edge pixel
            // These values make BlitRow's first loop cover the whole count and leave its other two
            // runs empty.
            innerLo = count;
            innerHi = count - 1;
        }
        uint32_t* row = dst + int64_t(y) * dstWidth;
        write.MaskRow = options.Mask ? options.Mask + int64_t(y) * dstWidth : nullptr;
        const auto blitRow = smooth ? (fast ? BlitRow<true, true, Simd> : BlitRow<true, false, Simd>)
                                    : (fast ? BlitRow<false, true, Simd> : BlitRow<false, false, Simd>);
        blitRow(source, row, lo, count, innerLo, innerHi, u0, v0, du, dv, write);
    }
}

} // namespace

void BlitAffine(uint32_t* dst, int32_t dstWidth, int32_t dstHeight, const uint32_t* src, int32_t srcWidth,
                int32_t srcHeight, int32_t srcStride, const TBlitAffine& map, const TBlitOptions& options) {
    BlitAffineBy<HaveSimd>(dst, dstWidth, dstHeight, src, srcWidth, srcHeight, srcStride, map, options);
}

// Same result path as BlitAffine but with the SSE2 branch switched off; where SSE2 is not compiled
// in, the two run the same code.
void BlitAffinePlain(uint32_t* dst, int32_t dstWidth, int32_t dstHeight, const uint32_t* src,
                     int32_t srcWidth, int32_t srcHeight, int32_t srcStride, const TBlitAffine& map,
                     const TBlitOptions& options) {
    BlitAffineBy<false>(dst, dstWidth, dstHeight, src, srcWidth, srcHeight, srcStride, map, options);
}

// Fills the pixels whose centres lie in the triangle, blending the three corner colours linearly.
// The top byte of each colour is ignored; alpha applies to the whole triangle, and 0 or less draws
// nothing.
void FillGouraudTriangle(uint32_t* dst, int32_t width, int32_t height, double x0, double y0, double x1,
                         double y1, double x2, double y2, uint32_t color0, uint32_t color1, uint32_t color2,
                         int32_t alpha) {
    if (!dst || width <= 0 || height <= 0 || alpha <= 0 || !AllFinite({x0, y0, x1, y1, x2, y2})) return;
    alpha = std::min(alpha, 255);
    // Twice the signed area. Its sign cancels in the gradients, so the corners may run either way
    // round.
    const double det = (y2 - y0) * (x1 - x0) - (y1 - y0) * (x2 - x0);
    // Written as a negated comparison so that a NaN determinant is rejected along with flat
    // triangles.
    if (!(std::abs(det) >= 1e-12)) return;

    // Channels in pixel order: red, green, blue.
    double c0[3], dcdx[3], dcdy[3];
    for (int ch = 0; ch < 3; ++ch) {
        const int shift = 16 - 8 * ch;
        c0[ch] = double((color0 >> shift) & 0xFF);
        const double d1 = double((color1 >> shift) & 0xFF) - c0[ch];
        const double d2 = double((color2 >> shift) & 0xFF) - c0[ch];
        // Channel change per pixel across and down, from the plane through the three corners. For
        // (0,0), (10,0), (0,10) with channel values 0, 100, 0, det is 100, the step across is 10
        // and the step down 0.
        dcdx[ch] = ((y2 - y0) * d1 - (y1 - y0) * d2) / det;
        dcdy[ch] = ((x1 - x0) * d2 - (x2 - x0) * d1) / det;
    }

    double minY = std::min({y0, y1, y2}), maxY = std::max({y0, y1, y2});
    const double minX = std::min({x0, x1, x2}), maxX = std::max({x0, x1, x2});
    if (maxY < 0 || minY > height || maxX < 0 || minX > width) return;
    minY = std::max(minY, -1.0);
    maxY = std::min(maxY, height + 1.0);
    // A row belongs to the triangle if its centre is at or below the top and strictly above the
    // bottom: 1.5 to 3.5 gives rows 1 and 2. The columns follow the same rule, which keeps
    // adjoining shapes from both claiming a centre on their common border.
    const int64_t rowFirst = std::max<int64_t>(0, int64_t(std::ceil(minY - 0.5)));
    const int64_t rowLast = std::min<int64_t>(height - 1, int64_t(std::ceil(maxY - 0.5)) - 1);

    const double ex[3][2] = {{x0, x1}, {x1, x2}, {x2, x0}};
    const double ey[3][2] = {{y0, y1}, {y1, y2}, {y2, y0}};
    // Stretches 0 to 255 onto 0 to 256 so that blending can shift instead of divide: 127 stays
    // 127, 128 becomes 129, 255 becomes 256 and counts as opaque.
    const uint32_t a256 = uint32_t(alpha + (alpha >> 7));
    int64_t step[3];
    // Very thin triangles have enormous gradients; the clamp keeps the fixed-point step small
    // enough to add up along a row.
    for (int ch = 0; ch < 3; ++ch) step[ch] = RoundHalfEven(std::clamp(dcdx[ch], -4096.0, 4096.0) * One);

    for (int64_t y = rowFirst; y <= rowLast; ++y) {
        const double yc = double(y) + 0.5;
        double cross[2];
        int found = 0;
        for (int e = 0; e < 3 && found < 2; ++e) {
            const double ya = ey[e][0], yb = ey[e][1];
            if (ya == yb) continue;
            const double yLow = std::min(ya, yb), yHigh = std::max(ya, yb);
            // The lower end is included and the upper one not, so a corner exactly on the row
            // centre where one edge hands over to the next counts once. Horizontal edges were
            // skipped above, which also avoids a division by zero.
            if (yLow <= yc && yc < yHigh)
                cross[found++] = ex[e][0] + (ex[e][1] - ex[e][0]) * (yc - ya) / (yb - ya);
        }
        if (found < 2) continue;
        double xl = std::min(cross[0], cross[1]), xr = std::max(cross[0], cross[1]);
        if (xr < 0 || xl > width) continue;
        xl = std::max(xl, -1.0);
        xr = std::min(xr, width + 1.0);
        const int64_t xFirst = std::max<int64_t>(0, int64_t(std::ceil(xl - 0.5)));
        const int64_t xLast = std::min<int64_t>(width - 1, int64_t(std::ceil(xr - 0.5)) - 1);
        if (xFirst > xLast) continue;

        int64_t fixed[3];
        for (int ch = 0; ch < 3; ++ch) {
            // Evaluated from the plane at the centre of the first pixel in each row, so errors
            // from stepping last one row at most.
            double c = c0[ch] + (yc - y0) * dcdy[ch] + (double(xFirst) + 0.5 - x0) * dcdx[ch];
            c = c >= -1024.0 ? std::min(c, 1279.0) : -1024.0; // NaN from extreme input too
            // The added half makes the later shift round instead of truncate: 127.6 becomes 128.1
            // and yields 128.
            fixed[ch] = RoundHalfEven(c * One) + One / 2;
        }
        uint32_t* row = dst + y * width;
        int64_t r = fixed[0], g = fixed[1], b = fixed[2];
        const int64_t dr = step[0], dg = step[1], db = step[2];
        for (int64_t x = xFirst; x <= xLast; ++x, r += dr, g += dg, b += db) {
            const uint32_t color = (ChannelOfFixed(r) << 16) | (ChannelOfFixed(g) << 8) | ChannelOfFixed(b);
            if (a256 >= 256) {
                row[x] = color | OpaqueAlpha;
            } else {
                const uint32_t d = row[x];
                const uint32_t rb =
                    (((d & 0xFF00FFu) * (256 - a256) + (color & 0xFF00FFu) * a256) >> 8) & 0xFF00FFu;
                const uint32_t gg =
                    (((d & 0xFF00u) * (256 - a256) + (color & 0xFF00u) * a256) >> 8) & 0xFF00u;
                row[x] = rb | gg | OpaqueAlpha;
            }
        }
    }
}

// Limits the value before rounding so that it fits an int; NaN and either infinity all give
// 1000000000.
int CanvasPx(double v) {
    return static_cast<int>(std::lround(std::isfinite(v) ? std::clamp(v, -1e9, 1e9) : 1e9));
}

void DrawClippedLine(QPainter& canvas, double x1, double y1, double x2, double y2) {
    // Infinite ends cannot be clipped to a point either.
    if (!AllFinite({x1, y1, x2, y2})) return;
    if (std::abs(x1) > CanvasLimit || std::abs(y1) > CanvasLimit || std::abs(x2) > CanvasLimit ||
        std::abs(y2) > CanvasLimit) {
        const double dx = x2 - x1, dy = y2 - y1;
        double t0 = 0, t1 = 1;
        // One pair per side of the square: the point at fraction t of the line is inside while t *
        // p <= q. Negative p means the line enters across that side and raises t0; positive p
        // means it leaves and lowers t1. From x = -20000 to 20000 at y = 0, t runs from 0.1 to
        // 0.9, giving -16000 to 16000.
        const double tests[4][2] = {
            {-dx, x1 + CanvasLimit}, {dx, CanvasLimit - x1}, {-dy, y1 + CanvasLimit}, {dy, CanvasLimit - y1}};
        for (const auto& [p, q] : tests) {
            // The line runs parallel to this side: it is either wholly outside and dropped, or the
            // side sets no limit.
            if (std::abs(p) < 1e-12) {
                if (q < 0) return;
                continue;
            }
            const double r = q / p;
            if (p < 0) {
                if (r > t1) return;
                t0 = std::max(t0, r);
            } else {
                if (r < t0) return;
                t1 = std::min(t1, r);
            }
        }
        // The new start is held aside because the new end is still computed from the old x1 and
        // y1.
        const double ax = x1 + t0 * dx, ay = y1 + t0 * dy;
        x2 = x1 + t1 * dx;
        y2 = y1 + t1 * dy;
        x1 = ax;
        y1 = ay;
    }
    canvas.drawLine(QPoint(int(RoundHalfEven(x1)), int(RoundHalfEven(y1))),
                    QPoint(int(RoundHalfEven(x2)), int(RoundHalfEven(y2))));
}

void DrawClippedPolyline(QPainter& canvas, const QPolygon& points) {
    const bool inside = std::all_of(points.begin(), points.end(), [](const QPoint& p) {
        return std::abs(p.x()) <= CanvasLimit && std::abs(p.y()) <= CanvasLimit;
    });
    if (inside) {
        canvas.drawPolyline(points);
        return;
    }
    // Each segment is cut and drawn by itself, so pen joins and dash patterns do not continue
    // across the vertices as they do in the single call above.
    for (qsizetype i = 1; i < points.size(); ++i)
        DrawClippedLine(canvas, points[i - 1].x(), points[i - 1].y(), points[i].x(), points[i].y());
}

void CanvasEllipse(QPainter& canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    // The bounds exclude the right and bottom edge; a QRect outline covers width + 1 pixels.
    const int32_t l = std::min(x1, x2), t = std::min(y1, y2), r = std::max(x1, x2), b = std::max(y1, y2);
    // Corners may come in any order. Bounds 10 to 20 give a width of 9, whose outline covers
    // pixels 10 to 19.
    canvas.drawEllipse(QRect(l, t, r - l - 1, b - t - 1));
}

void CanvasCircle(QPainter& canvas, double cx, double cy, double r) {
    // Far beyond any device, yet inside int32 after the +1.
    auto rnd = [](double v) { return int32_t(std::clamp<int64_t>(RoundHalfEven(v), -(1 << 30), 1 << 30)); };
    // The +1 makes up for the excluded right and bottom edges. Centre 50 and radius 10 give bounds
    // 40 to 61, so the outline covers 40 to 60, symmetric about the centre.
    CanvasEllipse(canvas, rnd(cx - r), rnd(cy - r), rnd(cx + r) + 1, rnd(cy + r) + 1);
}

// Returns the very object it was given, without a copy, so the reference is valid only as long as
// the caller's image.
QImage& BitmapPassThrough(QImage& bitmap) {
    return bitmap;
}
