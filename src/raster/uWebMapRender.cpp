/*
 * Draws a web-map layer over a 32-bit picture, from XYZ or WMTS tiles or from one WMS image.
 * Render sets the source, picks the level and, if nothing changed, copies the kept picture;
 * otherwise a Compose method projects a coarse grid of screen nodes, requests what it covers and
 * blends what has arrived. DrawGrid interpolates 16.16 source positions between the nodes and
 * hands out runs of pixels. These go through plain per-pixel code or through SSE2 and AVX2 steps
 * that repeat its rounding, so a change to the arithmetic has to be made in all of them.
 */
#include "raster/uWebMapRender.h"

#include "model/uThreads.h"
#include "model/uViewport.h"
#include "raster/uPixelLerp.h"
#include "raster/uTileCache.h"
#include "raster/uWmsImage.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <type_traits>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#ifdef __x86_64__
#include <immintrin.h>
#endif

namespace {

// Screen nodes every 32 pixels, in the source's coordinates.
struct TGrid {
    // Nc columns by Nr rows of nodes, stored row by row; the box around them tells which tiles or
    // which image the view needs.
    int32_t Nc = 0, Nr = 0;
    std::vector<TPt> Nodes;
    double MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
    const TPt& At(int32_t i, int32_t j) const { return Nodes[size_t(j) * size_t(Nc) + size_t(i)]; }
};

// The nodes are projected on up to four threads (the conversions are pure functions), joined here.
template <class F>
bool ProjectGrid(const TViewport& vp, int32_t width, int32_t height, double dx, double dy, F toSource,
                 TGrid& g) {
    // Fills g with the source positions of the nodes; dx and dy are taken off first, so a shifted
    // layer is looked up where its source has the point. False when a node has no finite position,
    // and the callers then draw nothing.
    WebMapGridSize(width, height, g.Nc, g.Nr);
    g.Nodes.resize(size_t(g.Nc) * size_t(g.Nr));
    // One thread for each eight node rows, at most four: a picture 1080 pixels high has 35 rows
    // and may use four.
    const size_t parts = std::clamp<size_t>(std::min<size_t>(UsableCores(), size_t(g.Nr / 8)), 1, 4);
    RunParts(parts, [&](size_t part) {
        // The parts meet without gap or overlap (35 rows on four threads split at 8, 17 and 26)
        // and write to separate nodes, so no lock is needed.
        for (int32_t j = int32_t(g.Nr * part / parts); j < int32_t(g.Nr * (part + 1) / parts); ++j)
            for (int32_t i = 0; i < g.Nc; ++i) {
                // The half pixel puts a node on the centre of its screen pixel, where the picture
                // is sampled.
                TPt m = vp.ScreenToMap(32.0 * i + 0.5, 32.0 * j + 0.5);
                m.X -= dx;
                m.Y -= dy;
                g.Nodes[size_t(j) * size_t(g.Nc) + size_t(i)] = toSource(m);
            }
    });
    g.MinX = g.MinY = HUGE_VAL;
    g.MaxX = g.MaxY = -HUGE_VAL;
    for (const TPt& s : g.Nodes) {
        if (!std::isfinite(s.X) || !std::isfinite(s.Y)) return false;
        g.MinX = std::min(g.MinX, s.X);
        g.MaxX = std::max(g.MaxX, s.X);
        g.MinY = std::min(g.MinY, s.Y);
        g.MaxY = std::max(g.MaxY, s.Y);
    }
    return true;
}

// std::llround, inline: the truncation and its exact remainder decide the half away from zero.
inline int64_t RoundToInt64(double x) {
    // Written as a negation so that NaN takes this way as well; converting it, or a value beyond
    // 64 bits, with a cast would be undefined.
    if (!(std::fabs(x) < 9.0e18)) return std::llround(x);
    // For -2.5 the cast gives -2 and the rest is -0.5, so the result is -3; 2.5 becomes 3 in the
    // same way.
    const int64_t t = int64_t(x);
    const double rest = x - double(t);
    // Without branches: the remainders are noise, which no predictor guesses.
    return t + int64_t(rest >= 0.5) - int64_t(rest <= -0.5);
}

// Walks every screen row in runs of at most 32 pixels, one per grid cell, with the interpolated
// position (16.16) of the run's first pixel and its step, from node positions that toPixel turned
// into the sampled picture's pixels; cellOk may skip a cell. Pixel k of a run lies at l + s * k.
template <class P, class C, class D>
void DrawGrid(const TGrid& g, int32_t width, int32_t height, P toPixel, C cellOk, D drawRun, bool threads) {
    // The nodes are converted once here, not again in each of the rows that use them.
    std::vector<TPt> px(g.Nodes.size());
    for (size_t k = 0; k < px.size(); ++k) px[k] = toPixel(g.Nodes[k]);
    const auto at = [&](int32_t i, int32_t j) { return px[size_t(j) * size_t(g.Nc) + size_t(i)]; };
    // Row by row: the destination is written in order and the source is read along lines that the
    // next row reads again (cell by cell, a turned view's pixels waited on memory twice as long).
    // Each pixel is computed on its own, so neither the order nor the split of the bands over
    // threads changes anything drawn. The threads only read the tiles, and are joined here.
    const int32_t bands = (height + 31) / 32;
    const size_t parts =
        threads ? std::clamp<size_t>(std::min<size_t>(UsableCores(), size_t(bands / 4)), 1, 4) : 1;
    // Node columns less one, but no more than the width needs: 1920 pixels give 61 columns and 60
    // cells.
    const int32_t cells = std::min(g.Nc - 1, (width + 31) / 32);
    struct TRun {
        int64_t Lx = 0, Ly = 0, Sx = 0, Sy = 0;
        bool Ok = false;
    };
    // The last cell is cut at the right edge: at a width of 100 the cell i = 3 starts at 96 and
    // gets 4 pixels.
    const auto draw = [&](int32_t i, int32_t y, const TRun& run) {
        if (run.Ok)
            drawRun(y, 32 * i, std::min(32 * i + 31, width - 1) - 32 * i + 1, run.Lx, run.Ly, run.Sx, run.Sy);
    };
    RunParts(parts, [&](size_t part) {
        // Each thread has its own buffers, reused from row to row, so that no memory is allocated
        // for a row.
        std::vector<TRun> row(size_t(std::max(cells, 0)));
        std::vector<TPt> col(size_t(std::max(cells, 0)) + 1);
        std::vector<int64_t> colX(col.size()), colY(col.size());
        // The runs of row yy of band r, from its node columns, each worked out once: the run of a
        // cell starts at its left column and steps a 32nd of the way to its right one. Whether the
        // cells continue one another exactly (as at 1:1 north-up): then the row is one run, the same
        // positions with the tiles looked up per tile instead of per cell.
        const auto whole = [&](int32_t r, int32_t yy) {
            // Row 0 of a band lies on its upper nodes, row 31 at 31/32 of the way to the lower
            // ones; the next band then starts on those.
            const double f = yy / 32.0;
            for (int32_t i = 0; i <= cells; ++i) {
                const TPt a0 = at(i, r), a1 = at(i, r + 1);
                col[size_t(i)] = {a0.X + (a1.X - a0.X) * f, a0.Y + (a1.Y - a0.Y) * f};
                colX[size_t(i)] = RoundToInt64(col[size_t(i)].X * 65536);
                colY[size_t(i)] = RoundToInt64(col[size_t(i)].Y * 65536);
            }
            bool one = cells > 0;
            for (int32_t i = 0; i < cells; ++i) {
                TRun& b = row[size_t(i)];
                b.Ok = cellOk(col[size_t(i)], col[size_t(i) + 1]);
                // The positions of a skipped cell stay as an earlier row left them, so only Ok may
                // be trusted. If cell 0 is skipped, one is already false and the stale first run
                // cannot make the row count as whole.
                if (!b.Ok) {
                    one = false;
                    continue;
                }
                b.Lx = colX[size_t(i)];
                b.Ly = colY[size_t(i)];
                // The division drops a remainder below 32, so by the last pixel of a cell the
                // position is off by less than 31/65536 of a source pixel. The next cell starts
                // from its own node column, so the error does not add up across the row.
                b.Sx = (colX[size_t(i) + 1] - b.Lx) / 32;
                b.Sy = (colY[size_t(i) + 1] - b.Ly) / 32;
                const TRun& a = row[0];
                // Cell i must start exactly 32 x i steps after the first one. At 1:1 the step is
                // 65536, so cell 2 has to begin 64 source pixels further on.
                one = one && b.Ok && b.Sx == a.Sx && b.Sy == a.Sy && b.Lx == a.Lx + 32 * i * a.Sx &&
                      b.Ly == a.Ly + 32 * i * a.Sy;
            }
            return one;
        };
        // Bands are shared out whole, so two threads do not write to the same screen row.
        for (int32_t r = int32_t(bands * part / parts); r < int32_t(bands * (part + 1) / parts); ++r) {
            // The last band may be shorter: at a height of 1080 it starts at 1056 and has 24 rows.
            const int32_t rows = std::min(32, height - 32 * r);
            for (int32_t yy = 0; yy < rows; ++yy) {
                // Here a run may be as long as the picture is wide, so run drawers must not count
                // on 32 pixels.
                if (whole(r, yy))
                    drawRun(32 * r + yy, 0, width, row[0].Lx, row[0].Ly, row[0].Sx, row[0].Sy);
                else
                    for (int32_t i = 0; i < cells; ++i) draw(i, 32 * r + yy, row[size_t(i)]);
            }
        }
    });
}

// A run drawer calling drawPixel (x, y, fx, fy) for each pixel: the plain road.
template <class D> auto EachPixel(D drawPixel) {
    // Positions are computed as l + s * k from the start of the run, not summed up, just as the
    // span code does; both therefore sample the same points.
    return [drawPixel](int32_t y, int32_t x0, int32_t n, int64_t lx, int64_t ly, int64_t sx, int64_t sy) {
        for (int32_t k = 0; k < n; ++k) drawPixel(x0 + k, y, lx + sx * k, ly + sy * k);
    };
}

// The first step from k on (at most n) at which l + s * step leaves [lo, hi); step k lies inside.
[[gnu::noinline]] int32_t RunLeaves(int64_t l, int64_t s, int32_t k, int32_t n, int64_t lo, int64_t hi) {
    // Going up, this is the distance to hi divided by the step, rounded up: l = 0, s = 3, hi = 10
    // gives 4, as 12 is the first value outside. Going down it is the first step below lo: l = 10,
    // s = -3, lo = 0 gives 4 as well, at -2. A zero step does not leave.
    int64_t e;
    if (s > 0)
        e = (hi - l + s - 1) / s;
    else if (s < 0)
        e = (l - lo) / -s + 1;
    else
        return n;
    // At least k + 1, so that the loops which cut a run at tile borders move forward with each
    // piece.
    return int32_t(std::clamp<int64_t>(e, k + 1, n));
}

// Mostly the run ends inside: then no division is needed.
[[gnu::always_inline]] inline int32_t RunEnd(int64_t l, int64_t s, int32_t k, int32_t n, int64_t lo,
                                             int64_t hi) {
    // The position moves in one direction, so when step k and the last step lie inside, those
    // between them do too.
    const int64_t last = l + s * (n - 1);
    return last >= lo && last < hi ? n : RunLeaves(l, s, k, n, lo, hi);
}

// The reference for the faster samplers: they fall back to it at the borders and must give the
// same pixels elsewhere. Positions outside the picture take its edge pixels.
uint32_t Sample(const TPixelArray& p, int32_t w, int32_t h, int64_t fx, int64_t fy, bool smooth) {
    if (!smooth) {
        const int64_t x = std::clamp<int64_t>(fx >> 16, 0, w - 1),
                      y = std::clamp<int64_t>(fy >> 16, 0, h - 1);
        return p[size_t(y) * size_t(w) + size_t(x)];
    }
    const auto axis = [](int64_t f, int32_t n, int32_t& i0, int32_t& wt) {
        // Pixel centres lie at one half, so the half is taken off first. Position 10.75 becomes
        // 10.25: pixel 10 with weight 64 for its right neighbour, a quarter of 256.
        f -= 0x8000;
        if (f < 0 || n < 2) {
            i0 = 0;
            wt = 0;
        } else if ((f >> 16) >= n - 1) {
            // From the last centre on, the pair stays inside the picture and the full weight of
            // 256 gives exactly the last pixel.
            i0 = n - 2;
            wt = 256;
        } else {
            i0 = int32_t(f >> 16);
            wt = int32_t((f >> 8) & 255);
        }
    };
    int32_t x0, wx, y0, wy;
    axis(fx, w, x0, wx);
    axis(fy, h, y0, wy);
    // Needed for a picture one pixel wide or high, where the second neighbour would lie outside.
    const int32_t x1 = std::min(x0 + 1, w - 1), y1 = std::min(y0 + 1, h - 1);
    const uint32_t p00 = p[size_t(y0) * w + x0], p01 = p[size_t(y0) * w + x1];
    const uint32_t p10 = p[size_t(y1) * w + x0], p11 = p[size_t(y1) * w + x1];
    uint32_t out = 0;
    // Each channel is blended across, then down, and cut to whole numbers after both steps. The
    // wide versions cut at the same points; rounding once at the end would give other pixels.
    for (int sh = 0; sh < 32; sh += 8) {
        const int32_t top = (int32_t((p00 >> sh) & 255) * (256 - wx) + int32_t((p01 >> sh) & 255) * wx) >> 8;
        const int32_t bot = (int32_t((p10 >> sh) & 255) * (256 - wx) + int32_t((p11 >> sh) & 255) * wx) >> 8;
        out |= uint32_t(((top * (256 - wy) + bot * wy) >> 8) & 255) << sh;
    }
    return out;
}

// The span road's sampling and blending: the arithmetic of Sample and BlendWebMapPixel on all
// channels of a pixel at once (each sum stays below 2^16, so no lane carries into the next), which
// gives the same pixels at a few multiplies each.
template <bool Smooth>
[[gnu::always_inline]] inline uint32_t SampleFast(const TPixelArray& p, const uint32_t* data, int32_t w,
                                                  int32_t h, int64_t fx, int64_t fy) {
#ifdef __SSE2__
    if constexpr (Smooth) {
        const int64_t ax = fx - 0x8000, ay = fy - 0x8000;
        // The four neighbours must exist: in a picture 256 pixels wide the left one may be at most
        // pixel 254. Other positions need the edge rules of Sample.
        if (ax >= 0 && ay >= 0 && (ax >> 16) < w - 1 && (ay >> 16) < h - 1) {
            const uint32_t wx = uint32_t(ax >> 8) & 255, wy = uint32_t(ay >> 8) & 255;
            const uint32_t* q = data + size_t(ay >> 16) * size_t(w) + size_t(ax >> 16);
            const TLerpWeights& lw = LerpWeights;
            return BilinearPair(q, q + w, lw[wx], lw[wy]);
        }
    }
#endif
    return Sample(p, w, h, fx, fy, Smooth); // the borders and every nearest sample
}

// The blend weight alpha x a div 255 of every alpha byte.
struct TBlendTable {
    // With a = 127 an alpha of 255 gives 127 and one of 128 gives 63. The table serves the
    // single-pixel code; A is kept for the wide steps, which compute the same weight.
    uint8_t S[256];
    int32_t A;
    // a has to be within 0 to 255, as OpacityAlpha returns it, or the weights would not fit into a
    // byte.
    explicit TBlendTable(int32_t a) : A(a) {
        for (int32_t i = 0; i < 256; ++i) S[i] = uint8_t(i * a / 255);
    }
};

// BlendWebMapPixel on a packed pixel. With weight 0 the destination stays untouched, and with 255
// it is replaced.
template <bool Grey>
[[gnu::always_inline]] inline void BlendFast(uint32_t& dest, uint32_t sample, const TBlendTable& t) {
    const uint32_t s = t.S[sample >> 24];
    if (s == 0) return;
    uint32_t c = sample & 0xFFFFFFu;
    // The three weights add up to 256, so white stays 255; the product copies the grey value into
    // the three colour bytes.
    if constexpr (Grey)
        c = ((77 * ((c >> 16) & 255) + 150 * ((c >> 8) & 255) + 29 * (c & 255)) >> 8) * 0x010101u;
    // Weight 255 skips the mixing, which would leave 1/256 of the old colour in an opaque pixel.
    if (s < 255) {
        // Red and blue share one multiplication: a channel's sum is at most 255 x 256 = 65280, so
        // blue cannot carry into red. The masks also leave the top byte of the result zero.
        const uint32_t rb = (((dest & 0xFF00FFu) * (256 - s) + (c & 0xFF00FFu) * s) >> 8) & 0xFF00FFu;
        const uint32_t g = (((dest & 0xFF00u) * (256 - s) + (c & 0xFF00u) * s) >> 8) & 0xFF00u;
        c = rb | g;
    }
    dest = c;
}

// Where the samples of a run land on whole source pixels one after the next (a 1:1 view, north-up),
// both samplers give the source's own pixels: the first of them, or nullptr when the run is not
// such or leaves the source. For the smooth sampler the pixel centres must meet the source's.
template <bool Smooth>
const uint32_t* WholePixelRow(const uint32_t* data, int32_t w, int32_t h, int64_t fx, int64_t fy, int64_t sx,
                              int64_t sy, int32_t n) {
    // The step must be exactly one source pixel to the right. Any other scale or a slight turn
    // goes to the samplers.
    if (sx != 65536 || sy != 0) return nullptr;
    if constexpr (Smooth) {
        fx -= 0x8000;
        fy -= 0x8000;
        // With a fraction left in either axis the smooth sampler would mix neighbours. Without one
        // its weights are 0, or 256 at the last pixel, and each gives a source pixel unchanged.
        if (((fx | fy) & 0xFFFF) != 0 || w < 2 || h < 2) return nullptr;
    }
    // The whole run must lie inside, because the caller reads n pixels from the returned pointer
    // without further tests.
    if (fx < 0 || fy < 0 || (fx >> 16) + n > w || (fy >> 16) >= h) return nullptr;
    return data + size_t(fy >> 16) * size_t(w) + size_t(fx >> 16);
}

#ifdef __SSE2__
// Four samples of a run, each at l + s * k: the nearest pixels or the bilinear blends of their
// neighbours, as Sample gives them; false (nothing read) when one of them needs the border rule.
template <bool Smooth>
[[gnu::always_inline]] inline bool Sample4(const uint32_t* data, int32_t w, int32_t h, __m128i x, __m128i y,
                                           __m128i& out) {
    alignas(16) int32_t off[4];
    if constexpr (Smooth) {
        const __m128i half = _mm_set1_epi32(0x8000);
        const __m128i ax = _mm_sub_epi32(x, half), ay = _mm_sub_epi32(y, half);
        // ax >= 0 and ax >> 16 < w - 1, the same for ay: the four neighbours lie inside.
        const __m128i out1 = _mm_or_si128(_mm_cmplt_epi32(ax, _mm_setzero_si128()),
                                          _mm_cmpgt_epi32(ax, _mm_set1_epi32(((w - 1) << 16) - 1)));
        const __m128i out2 = _mm_or_si128(_mm_cmplt_epi32(ay, _mm_setzero_si128()),
                                          _mm_cmpgt_epi32(ay, _mm_set1_epi32(((h - 1) << 16) - 1)));
        // Tested before the first read, so a position at the border cannot lead to a load outside
        // the picture.
        if (_mm_movemask_epi8(_mm_or_si128(out1, out2)) != 0) return false;
        // The row index times the width in a 16-bit multiply-add (both below 2^15).
        _mm_store_si128(
            reinterpret_cast<__m128i*>(off),
            _mm_add_epi32(_mm_madd_epi16(_mm_srli_epi32(ay, 16), _mm_set1_epi32(w)), _mm_srli_epi32(ax, 16)));
        // A pixel and its right neighbour are adjacent in memory, so one 64-bit load fetches both.
        // The shuffles then part the four pairs: 0x88 takes the first of each pair, 0xDD the
        // second.
        const auto pairs = [&](const uint32_t* q, __m128i& left, __m128i& right) {
            const __m128 a = _mm_castsi128_ps(
                _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(q + off[0])),
                                   _mm_loadl_epi64(reinterpret_cast<const __m128i*>(q + off[1]))));
            const __m128 b = _mm_castsi128_ps(
                _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(q + off[2])),
                                   _mm_loadl_epi64(reinterpret_cast<const __m128i*>(q + off[3]))));
            left = _mm_castps_si128(_mm_shuffle_ps(a, b, 0x88));
            right = _mm_castps_si128(_mm_shuffle_ps(a, b, 0xDD));
        };
        __m128i p00, p01, p10, p11;
        pairs(data, p00, p01);
        // The same offsets one row further down give the lower neighbours.
        pairs(data + w, p10, p11);
        // Each weight in both 16-bit halves of its pixel's lane, beside 256 minus it.
        const __m128i byte = _mm_set1_epi32(255), full = _mm_set1_epi32(0x01000100);
        // The top eight bits of the fraction, the same weight that Sample takes.
        __m128i wx = _mm_and_si128(_mm_srli_epi32(ax, 8), byte),
                wy = _mm_and_si128(_mm_srli_epi32(ay, 8), byte);
        wx = _mm_or_si128(wx, _mm_slli_epi32(wx, 16));
        wy = _mm_or_si128(wy, _mm_slli_epi32(wy, 16));
        const __m128i vx = _mm_sub_epi16(full, wx), vy = _mm_sub_epi16(full, wy);
        const __m128i lo = _mm_set1_epi32(0x00FF00FF);
        // Blue and red, then green and alpha, each channel in a 16-bit lane.
        const auto lerp = [](__m128i a, __m128i b, __m128i va, __m128i wb) {
            return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a, va), _mm_mullo_epi16(b, wb)), 8);
        };
        const __m128i rb = lerp(lerp(_mm_and_si128(p00, lo), _mm_and_si128(p01, lo), vx, wx),
                                lerp(_mm_and_si128(p10, lo), _mm_and_si128(p11, lo), vx, wx), vy, wy);
        const __m128i ag = lerp(lerp(_mm_srli_epi16(p00, 8), _mm_srli_epi16(p01, 8), vx, wx),
                                lerp(_mm_srli_epi16(p10, 8), _mm_srli_epi16(p11, 8), vx, wx), vy, wy);
        // The green and alpha results lie in the low byte of their 16-bit lanes and move up beside
        // blue and red.
        out = _mm_or_si128(rb, _mm_slli_epi16(ag, 8));
        return true;
    } else {
        // An arithmetic shift keeps negative positions negative, so that the test below catches
        // them.
        const __m128i ix = _mm_srai_epi32(x, 16), iy = _mm_srai_epi32(y, 16);
        const __m128i bad = _mm_or_si128(_mm_or_si128(_mm_cmplt_epi32(ix, _mm_setzero_si128()),
                                                      _mm_cmpgt_epi32(ix, _mm_set1_epi32(w - 1))),
                                         _mm_or_si128(_mm_cmplt_epi32(iy, _mm_setzero_si128()),
                                                      _mm_cmpgt_epi32(iy, _mm_set1_epi32(h - 1))));
        if (_mm_movemask_epi8(bad) != 0) return false;
        // The 16-bit multiply-add serves as a 32-bit product: row index and width are below 2^15
        // here, so their upper halves are zero. BlendSpan refuses larger pictures for this reason.
        _mm_store_si128(reinterpret_cast<__m128i*>(off),
                        _mm_add_epi32(_mm_madd_epi16(iy, _mm_set1_epi32(w)), ix));
        // SSE2 has no indexed load, so the four pixels are fetched one by one and packed in run
        // order.
        out = _mm_unpacklo_epi64(_mm_unpacklo_epi32(_mm_cvtsi32_si128(int32_t(data[off[0]])),
                                                    _mm_cvtsi32_si128(int32_t(data[off[1]]))),
                                 _mm_unpacklo_epi32(_mm_cvtsi32_si128(int32_t(data[off[2]])),
                                                    _mm_cvtsi32_si128(int32_t(data[off[3]]))));
        return true;
    }
}

// BlendFast on four pixels: the weight alpha x a div 255 as (n + 1 + n div 256) div 256 with
// n = alpha x a, which is exact for every alpha and a up to 255.
template <bool Grey> [[gnu::always_inline]] inline void Blend4(uint32_t* dest, __m128i v, int32_t a) {
    const __m128i zero = _mm_setzero_si128();
    __m128i s = _mm_srli_epi32(v, 24);
    // With a = 255 the weight is the alpha itself, so the multiplication is skipped.
    if (a != 255) {
        const __m128i n = _mm_mullo_epi16(s, _mm_set1_epi32(a));
        // For alpha 255 and a = 127, n is 32385 and n div 256 is 126; 32385 + 1 + 126 = 32512, and
        // a 256th of that is 127, the same as the table entry.
        s = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(n, _mm_set1_epi32(1)), _mm_srli_epi16(n, 8)), 8);
    }
    const __m128i none = _mm_cmpeq_epi32(s, zero);
    const int skip = _mm_movemask_epi8(none);
    // Four pixels of weight 0 end here without touching the destination.
    if (skip == 0xFFFF) return;
    const __m128i lo = _mm_set1_epi32(0x00FF00FF);
    __m128i c;
    if constexpr (Grey) {
        // One multiply-add sums 77 x red and 29 x blue, which share a lane; the other adds 150 x
        // green. The sum divided by 256 is at most 255.
        const __m128i y = _mm_srli_epi32(
            _mm_add_epi32(_mm_madd_epi16(_mm_and_si128(v, lo), _mm_set1_epi32(77 << 16 | 29)),
                          _mm_madd_epi16(_mm_and_si128(_mm_srli_epi16(v, 8), _mm_set1_epi32(0xFF)),
                                         _mm_set1_epi32(150))),
            8);
        c = _mm_or_si128(_mm_or_si128(y, _mm_slli_epi32(y, 8)), _mm_slli_epi32(y, 16));
    } else {
        c = _mm_and_si128(v, _mm_set1_epi32(0x00FFFFFF));
    }
    const __m128i whole = _mm_cmpeq_epi32(s, _mm_set1_epi32(255));
    // Four opaque samples are stored without reading the destination at all.
    if (_mm_movemask_epi8(whole) == 0xFFFF) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dest), c);
        return;
    }
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dest));
    __m128i r = c;
    {
        // The weight is copied into both 16-bit halves of the lane, as each half holds a channel
        // of its own.
        const __m128i s2 = _mm_or_si128(s, _mm_slli_epi32(s, 16));
        const __m128i t2 = _mm_sub_epi16(_mm_set1_epi32(0x01000100), s2);
        const __m128i rb = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_and_si128(d, lo), t2),
                                                        _mm_mullo_epi16(_mm_and_si128(c, lo), s2)),
                                          8);
        const __m128i g = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_srli_epi16(d, 8), t2),
                                                       _mm_mullo_epi16(_mm_srli_epi16(c, 8), s2)),
                                         8);
        // The upper half of g holds the mixed top bytes, which the mask removes, so drawn pixels
        // get a zero top byte just as in BlendFast.
        const __m128i mixed = _mm_or_si128(rb, _mm_and_si128(_mm_slli_epi32(g, 8), _mm_set1_epi32(0xFF00)));
        // Lanes of weight 255 take the sample itself; the mixing formula would let a trace of the
        // old colour through.
        r = _mm_or_si128(_mm_and_si128(whole, c), _mm_andnot_si128(whole, mixed));
    }
    // Lanes of weight 0 get back exactly what was there, including the top byte.
    if (skip != 0) r = _mm_or_si128(_mm_and_si128(none, d), _mm_andnot_si128(none, r));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dest), r);
}
#endif

#ifdef __x86_64__
// The same four-pixel steps eight pixels wide, for processors with AVX2 (chosen at run time: the
// build itself asks for no more than SSE2). No lambdas here: they would not take the target.
#define VELM_AVX2 gnu::target("avx2")

// Two pixels from place i and two from place j, four in all, put next to each other. The loads
// need no alignment.
[[gnu::always_inline, VELM_AVX2]] inline __m128i LoadPairs(const uint32_t* q, int32_t i, int32_t j) {
    return _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(q + i)),
                              _mm_loadl_epi64(reinterpret_cast<const __m128i*>(q + j)));
}

// The left and the right neighbours of eight pixels in pixel order: pixels 0, 1, 4, 5 and 2, 3, 6,
// 7 loaded as pairs, so that one in-lane shuffle parts them.
[[gnu::always_inline, VELM_AVX2]] inline void Neighbours8(const uint32_t* q, const int32_t* off,
                                                          __m256i& left, __m256i& right) {
    const __m256 a =
        _mm256_castsi256_ps(_mm256_set_m128i(LoadPairs(q, off[4], off[5]), LoadPairs(q, off[0], off[1])));
    const __m256 b =
        _mm256_castsi256_ps(_mm256_set_m128i(LoadPairs(q, off[6], off[7]), LoadPairs(q, off[2], off[3])));
    left = _mm256_castps_si256(_mm256_shuffle_ps(a, b, 0x88));
    right = _mm256_castps_si256(_mm256_shuffle_ps(a, b, 0xDD));
}

// The two weights of a lane must add up to 256: with 8-bit channels the sum then stays within
// 65280 and does not overflow its 16 bits.
[[gnu::always_inline, VELM_AVX2]] inline __m256i Lerp8(__m256i a, __m256i b, __m256i va, __m256i wb) {
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(a, va), _mm256_mullo_epi16(b, wb)), 8);
}

[[gnu::always_inline, VELM_AVX2]] inline __m128i Gather4(const uint32_t* data, const int32_t* off) {
    return _mm_unpacklo_epi64(_mm_unpacklo_epi32(_mm_cvtsi32_si128(int32_t(data[off[0]])),
                                                 _mm_cvtsi32_si128(int32_t(data[off[1]]))),
                              _mm_unpacklo_epi32(_mm_cvtsi32_si128(int32_t(data[off[2]])),
                                                 _mm_cvtsi32_si128(int32_t(data[off[3]]))));
}

// Sample4 for eight pixels: one position that needs the border rule makes it return false before
// anything is read, and the caller then samples these pixels singly. Width and height must be
// below 32768.
template <bool Smooth>
[[gnu::always_inline, VELM_AVX2]] inline bool Sample8(const uint32_t* data, int32_t w, int32_t h, __m256i x,
                                                      __m256i y, __m256i& out) {
    alignas(32) int32_t off[8];
    const __m256i zero = _mm256_setzero_si256();
    if constexpr (Smooth) {
        const __m256i half = _mm256_set1_epi32(0x8000);
        const __m256i ax = _mm256_sub_epi32(x, half), ay = _mm256_sub_epi32(y, half);
        const __m256i bad =
            _mm256_or_si256(_mm256_or_si256(_mm256_cmpgt_epi32(zero, ax),
                                            _mm256_cmpgt_epi32(ax, _mm256_set1_epi32(((w - 1) << 16) - 1))),
                            _mm256_or_si256(_mm256_cmpgt_epi32(zero, ay),
                                            _mm256_cmpgt_epi32(ay, _mm256_set1_epi32(((h - 1) << 16) - 1))));
        // The test gives nonzero when no bit of the mask is set, that is, when all eight positions
        // are inside.
        if (!_mm256_testz_si256(bad, bad)) return false;
        _mm256_store_si256(
            reinterpret_cast<__m256i*>(off),
            _mm256_add_epi32(_mm256_madd_epi16(_mm256_srli_epi32(ay, 16), _mm256_set1_epi32(w)),
                             _mm256_srli_epi32(ax, 16)));
        __m256i p00, p01, p10, p11;
        Neighbours8(data, off, p00, p01);
        Neighbours8(data + w, off, p10, p11);
        const __m256i byte = _mm256_set1_epi32(255), full = _mm256_set1_epi32(0x01000100);
        __m256i wx = _mm256_and_si256(_mm256_srli_epi32(ax, 8), byte),
                wy = _mm256_and_si256(_mm256_srli_epi32(ay, 8), byte);
        wx = _mm256_or_si256(wx, _mm256_slli_epi32(wx, 16));
        wy = _mm256_or_si256(wy, _mm256_slli_epi32(wy, 16));
        const __m256i vx = _mm256_sub_epi16(full, wx), vy = _mm256_sub_epi16(full, wy);
        const __m256i lo = _mm256_set1_epi32(0x00FF00FF);
        const __m256i rb = Lerp8(Lerp8(_mm256_and_si256(p00, lo), _mm256_and_si256(p01, lo), vx, wx),
                                 Lerp8(_mm256_and_si256(p10, lo), _mm256_and_si256(p11, lo), vx, wx), vy, wy);
        const __m256i ag = Lerp8(Lerp8(_mm256_srli_epi16(p00, 8), _mm256_srli_epi16(p01, 8), vx, wx),
                                 Lerp8(_mm256_srli_epi16(p10, 8), _mm256_srli_epi16(p11, 8), vx, wx), vy, wy);
        out = _mm256_or_si256(rb, _mm256_slli_epi16(ag, 8));
        return true;
    } else {
        const __m256i ix = _mm256_srai_epi32(x, 16), iy = _mm256_srai_epi32(y, 16);
        const __m256i bad = _mm256_or_si256(
            _mm256_or_si256(_mm256_cmpgt_epi32(zero, ix), _mm256_cmpgt_epi32(ix, _mm256_set1_epi32(w - 1))),
            _mm256_or_si256(_mm256_cmpgt_epi32(zero, iy), _mm256_cmpgt_epi32(iy, _mm256_set1_epi32(h - 1))));
        if (!_mm256_testz_si256(bad, bad)) return false;
        _mm256_store_si256(reinterpret_cast<__m256i*>(off),
                           _mm256_add_epi32(_mm256_madd_epi16(iy, _mm256_set1_epi32(w)), ix));
        // Two loads of four pixels, the upper half from the last four offsets, keep the pixels in
        // run order.
        out = _mm256_set_m128i(Gather4(data, off + 4), Gather4(data, off));
        return true;
    }
}

// Blend4 for eight pixels. It takes the same early exits and has to be changed together with it
// and with BlendFast, or the picture would depend on the processor.
template <bool Grey>
[[gnu::always_inline, VELM_AVX2]] inline void Blend8(uint32_t* dest, __m256i v, int32_t a) {
    const __m256i zero = _mm256_setzero_si256();
    __m256i s = _mm256_srli_epi32(v, 24);
    if (a != 255) {
        const __m256i n = _mm256_mullo_epi16(s, _mm256_set1_epi32(a));
        s = _mm256_srli_epi16(
            _mm256_add_epi16(_mm256_add_epi16(n, _mm256_set1_epi32(1)), _mm256_srli_epi16(n, 8)), 8);
    }
    const __m256i none = _mm256_cmpeq_epi32(s, zero);
    const int skip = _mm256_movemask_epi8(none);
    // The mask has 32 bits, one for each byte, so -1 means that all eight weights are zero.
    if (skip == -1) return;
    const __m256i lo = _mm256_set1_epi32(0x00FF00FF);
    __m256i c;
    if constexpr (Grey) {
        const __m256i y = _mm256_srli_epi32(
            _mm256_add_epi32(
                _mm256_madd_epi16(_mm256_and_si256(v, lo), _mm256_set1_epi32(77 << 16 | 29)),
                _mm256_madd_epi16(_mm256_and_si256(_mm256_srli_epi16(v, 8), _mm256_set1_epi32(0xFF)),
                                  _mm256_set1_epi32(150))),
            8);
        c = _mm256_or_si256(_mm256_or_si256(y, _mm256_slli_epi32(y, 8)), _mm256_slli_epi32(y, 16));
    } else {
        c = _mm256_and_si256(v, _mm256_set1_epi32(0x00FFFFFF));
    }
    const __m256i whole = _mm256_cmpeq_epi32(s, _mm256_set1_epi32(255));
    // Eight opaque samples replace what is there without reading it (the destination is rarely
    // in the cache).
    if (_mm256_movemask_epi8(whole) == -1) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dest), c);
        return;
    }
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dest));
    __m256i r = c;
    {
        const __m256i s2 = _mm256_or_si256(s, _mm256_slli_epi32(s, 16));
        const __m256i t2 = _mm256_sub_epi16(_mm256_set1_epi32(0x01000100), s2);
        const __m256i rb = Lerp8(_mm256_and_si256(d, lo), _mm256_and_si256(c, lo), t2, s2);
        const __m256i g = Lerp8(_mm256_srli_epi16(d, 8), _mm256_srli_epi16(c, 8), t2, s2);
        const __m256i mixed =
            _mm256_or_si256(rb, _mm256_and_si256(_mm256_slli_epi32(g, 8), _mm256_set1_epi32(0xFF00)));
        // The byte blend takes its second operand where the mask is set: opaque lanes get the
        // sample, the others the mixture.
        r = _mm256_blendv_epi8(mixed, c, whole);
    }
    if (skip != 0) r = _mm256_blendv_epi8(r, d, none);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dest), r);
}

// BlendSpan eight pixels a step; the last step's lanes past the run repeat its last sample, and
// are drawn on a copy.
template <bool Smooth, bool Grey>
[[VELM_AVX2]] void BlendSpan8(uint32_t* dest, const TPixelArray& p, const uint32_t* data, int32_t w,
                              int32_t h, int64_t lx, int64_t ly, int64_t sx, int64_t sy, int32_t n,
                              const TBlendTable& t) {
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    // The casts keep the low 32 bits of the 64-bit values. BlendSpan has checked both ends of the
    // run, so the positions inside it come out right even if a partial product wraps.
    const __m256i sx32 = _mm256_set1_epi32(int32_t(uint32_t(sx))),
                  sy32 = _mm256_set1_epi32(int32_t(uint32_t(sy)));
    __m256i x = _mm256_add_epi32(_mm256_set1_epi32(int32_t(uint32_t(lx))), _mm256_mullo_epi32(sx32, lane));
    __m256i y = _mm256_add_epi32(_mm256_set1_epi32(int32_t(uint32_t(ly))), _mm256_mullo_epi32(sy32, lane));
    const __m256i dx = _mm256_slli_epi32(sx32, 3), dy = _mm256_slli_epi32(sy32, 3);
    int32_t k = 0;
    for (; k + 8 <= n; k += 8) {
        __m256i v;
        // One lane at the border sends the whole step to the single-pixel code, which applies the
        // edge rules and gives the same result for the other lanes.
        if (Sample8<Smooth>(data, w, h, x, y, v))
            Blend8<Grey>(dest + k, v, t.A);
        else
            for (int32_t i = k; i < k + 8; ++i)
                BlendFast<Grey>(dest[i], SampleFast<Smooth>(p, data, w, h, lx + sx * i, ly + sy * i), t);
        x = _mm256_add_epi32(x, dx);
        y = _mm256_add_epi32(y, dy);
    }
    if (k == n) return;
    // With 5 pixels left the lane numbers become 0, 1, 2, 3, 4, 4, 4, 4. No lane then samples
    // beyond the run, where the position could lie outside the picture and spoil the whole step.
    const __m256i last = _mm256_min_epi32(lane, _mm256_set1_epi32(n - k - 1));
    x = _mm256_add_epi32(_mm256_set1_epi32(int32_t(uint32_t(lx + sx * k))), _mm256_mullo_epi32(sx32, last));
    y = _mm256_add_epi32(_mm256_set1_epi32(int32_t(uint32_t(ly + sy * k))), _mm256_mullo_epi32(sy32, last));
    __m256i v;
    if (Sample8<Smooth>(data, w, h, x, y, v)) {
        // Blend8 writes eight pixels, and those past the run may belong to the next tile or screen
        // row. So it works on a copy, of which only the n - k real pixels go back.
        alignas(32) uint32_t copy[8] = {};
        std::copy(dest + k, dest + n, copy);
        Blend8<Grey>(copy, v, t.A);
        std::copy(copy, copy + (n - k), dest + k);
        return;
    }
    for (; k < n; ++k)
        BlendFast<Grey>(dest[k], SampleFast<Smooth>(p, data, w, h, lx + sx * k, ly + sy * k), t);
}
// BlendRow eight pixels a step; the number of pixels drawn, a multiple of eight.
template <bool Grey>
[[VELM_AVX2]] int32_t BlendRow8(uint32_t* dest, const uint32_t* src, int32_t n, const TBlendTable& t) {
    // The caller draws the remaining pixels, fewer than eight, starting from the returned count.
    int32_t k = 0;
    for (; k + 8 <= n; k += 8)
        Blend8<Grey>(dest + k, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + k)), t.A);
    return k;
}
#undef VELM_AVX2

// Tested once, during static initialisation, which is why the processor data is set up explicitly
// first. The AVX2 functions must not be called when this is false.
const bool HasAvx2 = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}();
#else
const bool HasAvx2 = false;
#endif

// SampleFast and BlendFast along a run whose samples lie at l + s * k in one picture of w x h
// pixels (16.16 in its pixels), eight or four pixels at a time where all of them sample inside it.
template <bool Smooth, bool Grey>
[[gnu::always_inline]] inline void BlendSpan(uint32_t* dest, const TPixelArray& p, const uint32_t* data,
                                             int32_t w, int32_t h, int64_t lx, int64_t ly, int64_t sx,
                                             int64_t sy, int32_t n, const TBlendTable& t, bool wide) {
    (void)wide;
    int32_t k = 0;
#ifdef __SSE2__
    // The lanes step in 32 bits, which wrap into the right positions while every position of the
    // run fits in them.
    constexpr int64_t Fits = int64_t(1) << 30;
    // 2^30 in 16.16 is 16384 pixels. The position is linear along the run, so testing its first
    // and last pixel covers those between.
    const auto fits = [&](int64_t v) { return v > -Fits && v < Fits; };
    // A single pixel is left to the loop at the end, which costs less than setting up the lanes.
    // Pictures of 32768 pixels or more in a direction would break the 16-bit row product of the
    // samplers.
    if (n >= 2 && w < 32768 && h < 32768 && fits(lx) && fits(ly) && fits(lx + sx * (n - 1)) &&
        fits(ly + sy * (n - 1))) {
#ifdef __x86_64__
        if (wide) {
            BlendSpan8<Smooth, Grey>(dest, p, data, w, h, lx, ly, sx, sy, n, t);
            return;
        }
#endif
        // The intrinsic takes its arguments from the highest lane down, so the first pixel of the
        // run comes last.
        const auto lanes = [](int64_t l, int64_t s) {
            return _mm_set_epi32(int32_t(uint32_t(l + 3 * s)), int32_t(uint32_t(l + 2 * s)),
                                 int32_t(uint32_t(l + s)), int32_t(uint32_t(l)));
        };
        __m128i x = lanes(lx, sx), y = lanes(ly, sy);
        // Each step moves the four lanes on by four pixels.
        const __m128i dx = _mm_set1_epi32(int32_t(uint32_t(4 * sx))),
                      dy = _mm_set1_epi32(int32_t(uint32_t(4 * sy)));
        for (; k + 4 <= n; k += 4) {
            __m128i v;
            if (Sample4<Smooth>(data, w, h, x, y, v))
                Blend4<Grey>(dest + k, v, t.A);
            else
                for (int32_t i = k; i < k + 4; ++i)
                    BlendFast<Grey>(dest[i], SampleFast<Smooth>(p, data, w, h, lx + sx * i, ly + sy * i), t);
            x = _mm_add_epi32(x, dx);
            y = _mm_add_epi32(y, dy);
        }
    }
#endif
    // Draws the last one to three pixels, or the whole run when it did not qualify for the lanes.
    // A run of length 0 does nothing.
    for (; k < n; ++k)
        BlendFast<Grey>(dest[k], SampleFast<Smooth>(p, data, w, h, lx + sx * k, ly + sy * k), t);
}

// BlendFast along a row of source pixels, eight or four pixels a step.
template <bool Grey>
void BlendRow(uint32_t* dest, const uint32_t* src, int32_t n, const TBlendTable& t, bool wide) {
    int32_t k = 0;
#ifdef __x86_64__
    // Covers the multiples of eight; of the up to seven pixels left, the four-pixel step takes
    // what it can and the last loop the rest.
    if (wide) k = BlendRow8<Grey>(dest, src, n, t);
#endif
    (void)wide; // AVX2 is an x86-64 matter
#ifdef __SSE2__
    for (; k + 4 <= n; k += 4)
        Blend4<Grey>(dest + k, _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + k)), t.A);
#endif
    for (; k < n; ++k) BlendFast<Grey>(dest[k], src[k], t);
}

// Calls f with the smoothing and the grey switch as compile-time constants.
template <class F> void WithKernel(bool smooth, bool grey, F f) {
    using T = std::true_type;
    using N = std::false_type;
    // The switches become types, so f is compiled four times and the pixel loops need not test
    // them.
    if (smooth)
        grey ? f(T(), T()) : f(T(), N());
    else
        grey ? f(N(), T()) : f(N(), N());
}

// Draws by the plain road (drawPixel for each pixel, on this thread) or by the span road: run gets
// the smoothing and grey switches as compile-time constants, then a run as DrawGrid gives it.
template <class P, class C, class D, class R>
void DrawRoads(bool fast, bool smooth, bool grey, const TGrid& g, int32_t width, int32_t height, P toPixel,
               C cellOk, D drawPixel, R run) {
    // The plain way runs on one thread and shows what the span code must reproduce pixel for
    // pixel.
    if (!fast) {
        DrawGrid(g, width, height, toPixel, cellOk, EachPixel(drawPixel), false);
        return;
    }
    WithKernel(smooth, grey, [&](auto s, auto gr) {
        DrawGrid(
            g, width, height, toPixel, cellOk,
            [&](int32_t y, int32_t x0, int32_t n, int64_t lx, int64_t ly, int64_t sx, int64_t sy) {
                run(s, gr, y, x0, n, lx, ly, sx, sy);
            },
            true);
    });
}

// Percent to 0 to 255, rounded down: 50 gives 127 and 100 gives 255. Values outside 0 to 100 are
// clamped first, which keeps the blend table in range.
int32_t OpacityAlpha(int32_t opacity) {
    return std::clamp(opacity, 0, 100) * 255 / 100;
}

// Tiles ordered nearest to the centre's tile position first; equal distances keep their order.
std::vector<std::pair<int32_t, int32_t>> OrderTiles(int32_t c0, int32_t c1, int32_t r0, int32_t r1, double cx,
                                                    double cy) {
    std::vector<std::pair<int32_t, int32_t>> tiles;
    for (int32_t r = r0; r <= r1; ++r)
        for (int32_t c = c0; c <= c1; ++c) tiles.emplace_back(c, r);
    const auto d = [&](const std::pair<int32_t, int32_t>& t) {
        // cx and cy count in tiles, and the centre of tile c lies at c + 0.5. For cx = 10.2 tile
        // 10 is 0.3 away and tile 9 is 0.7, so 10 comes first. The cache serves equal stamps in
        // the order of the requests, so the middle of the view loads first.
        const double ex = t.first - (cx - 0.5), ey = t.second - (cy - 0.5);
        return ex * ex + ey * ey;
    };
    std::stable_sort(tiles.begin(), tiles.end(), [&](const auto& a, const auto& b) { return d(a) < d(b); });
    return tiles;
}

TPt ToCrs(const TWebMapDef& def, const TPt& m) {
    // Map coordinates pass unchanged for this code; any other code is treated as Web Mercator,
    // reached through latitude and longitude.
    if (def.Crs == 23700) return m;
    const TLatLon ll = EovToWgs84(m);
    return Wgs84ToWebMercator(ll.Lat, ll.Lon);
}

} // namespace

void WebMapGridSize(int32_t width, int32_t height, int32_t& columns, int32_t& rows) {
    // One node at the start of each cell and one past the last pixel, so that the last cell has
    // both its ends: 32 pixels need 2 nodes, 33 need 3. Height works the same way.
    columns = (width - 1) / 32 + 2;
    rows = (height - 1) / 32 + 2;
}

int32_t XyzTileLimit(int32_t width, int32_t height, int32_t tileLimit) {
    // Six times the 256-pixel tiles that a straight view of this size could touch: 1920 x 1080
    // gives 6 x 9 x 6 = 324, unless tileLimit is lower.
    return std::min(tileLimit, 6 * (width / 256 + 2) * (height / 256 + 2));
}

// The exact arithmetic that BlendFast, Blend4 and Blend8 repeat. Colour channels are not
// premultiplied by alpha; the weight is alpha x a div 255.
void BlendWebMapPixel(uint32_t& dest, uint32_t sample, int32_t a, bool grey) {
    const int32_t s = int32_t(sample >> 24) * a / 255;
    if (s == 0) return;
    int32_t r = (sample >> 16) & 255, g = (sample >> 8) & 255, b = sample & 255;
    if (grey) r = g = b = (77 * r + 150 * g + 29 * b) / 256;
    if (s < 255) {
        r = (int32_t((dest >> 16) & 255) * (256 - s) + r * s) / 256;
        g = (int32_t((dest >> 8) & 255) * (256 - s) + g * s) / 256;
        b = (int32_t(dest & 255) * (256 - s) + b * s) / 256;
    }
    dest = uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
}

int32_t XyzTileSizeCode(int32_t width, int32_t height) {
    // The code is how many times 256 is doubled, so shifting a position left by it turns pixels of
    // a 256-pixel tile into those of this tile. -1 marks a size that cannot be drawn.
    if (width != height) return -1;
    return width == 256 ? 0 : width == 512 ? 1 : width == 1024 ? 2 : -1;
}

bool WmtsTileUsable(const TTile* tile, const TWmtsLevel& level) {
    // The size is compared again because the level passed in decides how positions are cut into
    // tiles; a null tile is allowed and not usable.
    return tile && tile->State == 0 && tile->Width == level.TileWidth && tile->Height == level.TileHeight;
}

int32_t XyzZoomForView(const TViewport& viewport, const TWebMapDef& def, double oversampling) {
    const double lat = EovToWgs84(viewport.Center).Lat;
    // One screen pixel covers 1 / Zoom map units. Asking for 1.4 times that accepts a slightly
    // coarser level in place of one with many more tiles; oversampling below 1 counts as 1.
    return XyzZoomForResolution(1.4 * std::max(1.0, oversampling) / viewport.Zoom, lat, def.ZMin, def.ZMax);
}

int32_t WmtsLevelForView(const TViewport& viewport, const TWebMapDef& def, double oversampling) {
    if (viewport.Zoom <= 0) return -1;
    double r = std::max(1.0, oversampling) / viewport.Zoom;
    if (def.Crs != 23700) {
        const double lat = EovToWgs84(viewport.Center).Lat;
        // Web Mercator stretches lengths by 1 / cos(latitude), at 60 degrees by 2, so the ground
        // resolution is converted to the level's units. Close to the poles the factor grows
        // without bound and is left out.
        if (std::isfinite(lat) && std::fabs(lat) < 89) r /= std::cos(lat * M_PI / 180);
    }
    return WmtsLevelForResolution(def, 1.4 * r);
}

// Finds which tiles of the level the box covers and sets up an empty table for them. False when
// the level has no valid range or size, or when the box misses it.
bool BuildWmtsLvl(const TWmtsLevel& level, double minX, double minY, double maxX, double maxY,
                  TWmtsLvl& out) {
    int32_t c0, c1, r0, r1;
    if (!WmtsLevelTileRange(level, c0, c1, r0, r1)) return false;
    const double spanX = level.TileWidth * level.Res, spanY = level.TileHeight * level.Res;
    if (spanX <= 0 || spanY <= 0) return false;
    // Kept as doubles until they are clamped to the level's range, since a far-off box could give
    // numbers that do not fit into 32 bits.
    const double fc0 = std::floor((minX - level.Left) / spanX), fc1 = std::floor((maxX - level.Left) / spanX);
    // Rows count downwards from Top, so the upper edge maxY gives the first row and minY the last.
    const double fr0 = std::floor((level.Top - maxY) / spanY), fr1 = std::floor((level.Top - minY) / spanY);
    if (fc1 < c0 || fc0 > c1 || fr1 < r0 || fr0 > r1) return false;
    out.TileWidth = level.TileWidth;
    out.TileHeight = level.TileHeight;
    out.FirstCol = int32_t(std::max<double>(fc0, c0));
    out.FirstRow = int32_t(std::max<double>(fr0, r0));
    // Both ends are included. With Left 0 and tiles 2560 units wide, a box from 3000 to 9000
    // covers columns 1 to 3, so Cols is 3.
    out.Cols = int32_t(std::min<double>(fc1, c1)) - out.FirstCol + 1;
    out.Rows = int32_t(std::min<double>(fr1, r1)) - out.FirstRow + 1;
    out.Tiles.assign(size_t(out.Cols) * size_t(out.Rows), nullptr);
    return true;
}

bool SampleWmtsLevel(const TWmtsLvl& lvl, int64_t x, int64_t y, bool smooth, uint32_t& sample) {
    // Refused before the division below, which rounds towards zero and would put positions just
    // left of or above the origin into tile 0.
    if (x < 0 || y < 0) return false;
    const int64_t px = x >> 16, py = y >> 16;
    const int64_t c = px / lvl.TileWidth - lvl.FirstCol, r = py / lvl.TileHeight - lvl.FirstRow;
    if (c < 0 || r < 0 || c >= lvl.Cols || r >= lvl.Rows) return false;
    const TTile* t = lvl.Tiles[size_t(r) * size_t(lvl.Cols) + size_t(c)];
    // False here tells the caller to try a coarser level. An arrived tile gives true even where
    // its pixel is transparent.
    if (!t || t->State != 0) return false;
    // The tile's corner in 16.16 pixels of the level; taking it off gives the position inside the
    // tile.
    const int64_t ox = (int64_t(lvl.FirstCol) + c) * lvl.TileWidth << 16;
    const int64_t oy = (int64_t(lvl.FirstRow) + r) * lvl.TileHeight << 16;
    sample = Sample(t->Pixels, t->Width, t->Height, x - ox, y - oy, smooth);
    return true;
}

// ---------------------------------------------------------------------------------------------

TWebMapLayer::TWebMapLayer(TTileCache* tileCache, TWmsLoader* wmsLoader)
    : TileCache(tileCache), WmsLoader(wmsLoader) {
    ResetWebMapDef(Def);
}

// Copies the settings of the layer but not the loaders, which stay those of this object. The kept
// picture is dropped, so the next Render composes afresh.
void TWebMapLayer::Assign(const TWebMapLayer& other) {
    Def = other.Def;
    Opacity = other.Opacity;
    Grey = other.Grey;
    Smooth = other.Smooth;
    ShiftDx = other.ShiftDx;
    ShiftDy = other.ShiftDy;
    PictureValid = false;
    Picture.clear();
}

// Blends over what dest already holds. The background is not painted here but enters the key of
// the kept picture, so dest should hold that colour when the picture may be reused. A null dest
// requests the data without drawing.
void TWebMapLayer::Render(uint32_t* dest, int32_t width, int32_t height, const TViewport& viewport,
                          uint32_t background) {
    Drawn = false;
    const bool wms = Def.Kind == wmkWms;
    if (width <= 0 || height <= 0 || Def.Url.empty() || (wms ? !WmsLoader : !TileCache) ||
        viewport.Zoom <= 0 || std::max(width, height) / viewport.Zoom > 2000000) {
        // Nothing can be loaded for such a view, so it counts as complete; otherwise Prefetch
        // would wait for data that nobody requested.
        Complete = true;
        return;
    }
    int32_t data, zoom;
    if (wms) {
        // When the layer changes kind, work still queued for the other loader is no longer wanted.
        if (TileCache) TileCache->CancelQueued();
        WmsLoader->SetSource(Def);
        WmsLoader->TakePicture();
        data = WmsLoader->ChangeCounter();
        zoom = -1;
    } else {
        if (WmsLoader) WmsLoader->CancelRequest();
        TileCache->SetSource(Def);
        // Read after SetSource, which may clear the cache and raise the counter, and before
        // composing: a tile that arrives meanwhile makes the key outdated, and the next Render
        // draws it.
        data = TileCache->ChangeCounter();
        zoom = Def.Kind == wmkWmts ? WmtsLevelForView(viewport, Def, Oversampling)
                                   : XyzZoomForView(viewport, Def, Oversampling);
    }
    // Whatever changes the pixels has to be in this key. A setting missing from it would leave the
    // old picture on screen after it was changed.
    const TKey key{width,
                   height,
                   data,
                   Opacity,
                   zoom,
                   viewport.Center.X,
                   viewport.Center.Y,
                   viewport.Zoom,
                   viewport.Rotation,
                   ShiftDx,
                   ShiftDy,
                   background,
                   WebMapSourceKey(Def),
                   Grey,
                   Smooth,
                   UseEovCorrectionGrid.load()};
    if (!PrefetchMode && dest && PictureValid && key == PictureKey &&
        Picture.size() == size_t(width) * height) {
        // Complete and TileFailed keep their values from the drawing that made this picture. A
        // prefetch drops the picture, so its values cannot end up here.
        std::copy(Picture.begin(), Picture.end(), dest);
        Drawn = true;
        return;
    }
    Zoom = zoom;
    TileFailed = false;
    uint32_t* target = PrefetchMode ? nullptr : dest;
    if (wms) {
        ComposeWms(target, width, height, viewport);
    } else {
        // Comes before the first request: it frees retired tiles, so tile pointers obtained
        // earlier must not be used after it. Those collected while composing stay valid until the
        // next pass.
        TileCache->BeginPass();
        if (Def.Kind == wmkWmts)
            ComposeWmts(target, width, height, viewport);
        else
            ComposeXyz(target, width, height, viewport);
    }
    Drawn = !PrefetchMode && dest;
    // After a prefetch the target was not drawn, and without reuse the memory is given back.
    if (PrefetchMode || !Reuse || !dest) {
        PictureValid = false;
        Picture.clear();
    } else {
        Picture.assign(dest, dest + size_t(width) * height);
        PictureKey = key;
        PictureValid = true;
    }
}

void TWebMapLayer::ComposeXyz(uint32_t* dest, int32_t width, int32_t height, const TViewport& viewport) {
    const int32_t maxTiles = XyzTileLimit(width, height, TileLimit);
    int32_t z = Zoom;
    TGrid g;
    int32_t c0 = 0, c1 = -1, r0 = 0, r1 = -1;
    // Goes one level coarser until the view needs no more than maxTiles tiles. The grid is
    // projected again each time, as its coordinates are pixels of the level. If even ZMin needs
    // too many, nothing is requested or drawn.
    for (;;) {
        // The side of the whole world at level z in pixels, counted with 256-pixel tiles whatever
        // size the tiles really have; SizeCode makes up for that later.
        const double world = std::ldexp(256.0, z);
        if (!ProjectGrid(
                viewport, width, height, ShiftDx, ShiftDy,
                [&](const TPt& m) {
                    const TPt u = EovToWebMercatorUnit(m);
                    return TPt{u.X * world, u.Y * world};
                },
                g)) {
            Complete = true;
            return;
        }
        const int32_t last = (int32_t(1) << z) - 1;
        c0 = std::clamp(int32_t(std::floor(g.MinX / 256)), 0, last);
        c1 = std::clamp(int32_t(std::floor(g.MaxX / 256)), 0, last);
        r0 = std::clamp(int32_t(std::floor(g.MinY / 256)), 0, last);
        r1 = std::clamp(int32_t(std::floor(g.MaxY / 256)), 0, last);
        if (int64_t(c1 - c0 + 1) * (r1 - r0 + 1) <= maxTiles) break;
        if (z <= Def.ZMin) {
            Complete = true;
            return;
        }
        --z;
    }
    // The level really used, which may be coarser than the one Render picked.
    Zoom = z;
    const double world = std::ldexp(256.0, z);
    const TPt cu = EovToWebMercatorUnit({viewport.Center.X - ShiftDx, viewport.Center.Y - ShiftDy});
    const int32_t cols = c1 - c0 + 1;
    std::vector<TTileRef> refs(size_t(cols) * size_t(r1 - r0 + 1));
    Complete = true;
    for (const auto& tile : OrderTiles(c0, c1, r0, r1, cu.X * world / 256, cu.Y * world / 256)) {
        const int32_t c = tile.first, r = tile.second;
        const TTile* t = TileCache->RequestTile(z, c, r);
        // A missing or failed tile leaves the view incomplete; an empty one does not, since
        // nothing more will come for it.
        if (!t || t->State == 2) Complete = false;
        if (t && t->State == 2) TileFailed = true;
        TTileRef& ref = refs[size_t(r - r0) * size_t(cols) + size_t(c - c0)];
        // Points the cell at a tile that lies shift levels coarser, or returns false and leaves it
        // as it was when the tile holds no drawable image.
        const auto use = [&](const TTile* u, int32_t shift) {
            if (!u || u->State != 0) return false;
            const int32_t code = XyzTileSizeCode(u->Width, u->Height);
            if (code < 0) return false;
            ref.Pixels = &u->Pixels;
            ref.TileSize = u->Width;
            ref.LevelShift = shift;
            ref.SizeCode = code;
            // The corner of the tile in 16.16, in pixels of its own level and size.
            ref.OriginX = int64_t(u->Width) * (c >> shift) << 16;
            ref.OriginY = int64_t(u->Width) * (r >> shift) << 16;
            return true;
        };
        if (use(t, 0)) continue;
        for (int32_t i = 1; i <= std::min(z - Def.ZMin, 6); ++i)
            if (use(TileCache->PeekTile(z - i, c >> i, r >> i), i)) break;
    }
    // A prefetch ends here, once the tiles are requested.
    if (!dest) return;
    const int32_t a = OpacityAlpha(Opacity);
    if (a == 0) return;
    const auto toPixel = [](const TPt& p) { return p; };
    const auto cellOk = [](const TPt& l, const TPt& r) {
        return l.X >= 0 && l.Y >= 0 && r.X >= 0 && r.Y >= 0;
    };
    const auto drawPixel = [&](int32_t x, int32_t y, int64_t fx, int64_t fy) {
        if (fx < 0 || fy < 0) return;
        // 16 bits of fraction and 8 bits for the 256 pixels of a tile: shifting by 24 gives the
        // tile number.
        const int64_t c = (fx >> 24) - c0, r = (fy >> 24) - r0;
        if (c < 0 || r < 0 || c >= cols || r > r1 - r0) return;
        const TTileRef& ref = refs[size_t(r) * size_t(cols) + size_t(c)];
        if (!ref.Pixels) return;
        const int64_t tx = ((fx >> ref.LevelShift) << ref.SizeCode) - ref.OriginX;
        const int64_t ty = ((fy >> ref.LevelShift) << ref.SizeCode) - ref.OriginY;
        BlendWebMapPixel(dest[size_t(y) * width + x],
                         Sample(*ref.Pixels, ref.TileSize, ref.TileSize, tx, ty, Smooth), a, Grey);
    };
    const TBlendTable blend(a);
    const bool wide = WideSteps && HasAvx2;
    // Each run is cut where it crosses into another tile of level z, so that the tile is looked up
    // once per piece.
    DrawRoads(FastSampling, Smooth, Grey, g, width, height, toPixel, cellOk, drawPixel,
              [&](auto smooth, auto grey, int32_t y, int32_t x0, int32_t n, int64_t lx, int64_t ly,
                  int64_t sx, int64_t sy) {
                  uint32_t* row = dest + size_t(y) * size_t(width) + size_t(x0);
                  for (int32_t k = 0; k < n;) {
                      const int64_t tc = (lx + sx * k) >> 24, tr = (ly + sy * k) >> 24;
                      // The piece ends where the run leaves the tile's column or its row,
                      // whichever comes first.
                      const int32_t end = std::min(RunEnd(lx, sx, k, n, tc << 24, (tc + 1) << 24),
                                                   RunEnd(ly, sy, k, n, tr << 24, (tr + 1) << 24));
                      const int64_t c = tc - c0, r = tr - r0;
                      const TTileRef* ref = c < 0 || r < 0 || c >= cols || r > r1 - r0
                                                ? nullptr
                                                : &refs[size_t(r) * size_t(cols) + size_t(c)];
                      if (!ref || !ref->Pixels) {
                          k = end;
                          continue;
                      }
                      // Held in locals: the compiler cannot tell that the pixel stores leave them alone.
                      const TPixelArray& p = *ref->Pixels;
                      const uint32_t* data = p.data();
                      const int32_t shift = ref->LevelShift, code = ref->SizeCode, size = ref->TileSize;
                      const int64_t ox = ref->OriginX, oy = ref->OriginY;
                      if (shift == 0) {
                          // Level z itself: the tile's positions are linear along the run.
                          BlendSpan<decltype(smooth)::value, decltype(grey)::value>(
                              row + k, p, data, size, size, ((lx + sx * k) << code) - ox,
                              ((ly + sy * k) << code) - oy, sx << code, sy << code, end - k, blend, wide);
                          k = end;
                          continue;
                      }
                      // For a coarser tile the right shift drops bits at each pixel, so a start
                      // and a fixed step would not reproduce these positions; they are computed
                      // one by one, as in drawPixel.
                      for (; k < end; ++k) {
                          const int64_t tx = (((lx + sx * k) >> shift) << code) - ox;
                          const int64_t ty = (((ly + sy * k) >> shift) << code) - oy;
                          BlendFast<decltype(grey)::value>(
                              row[k], SampleFast<decltype(smooth)::value>(p, data, size, size, tx, ty),
                              blend);
                      }
                  }
              });
}

void TWebMapLayer::ComposeWmts(uint32_t* dest, int32_t width, int32_t height, const TViewport& viewport) {
    // WmtsLevelForView gives -1 when the view has no level; there is nothing to wait for then.
    if (Zoom < 0 || Zoom >= int32_t(Def.Levels.size())) {
        Complete = true;
        return;
    }
    TGrid g;
    if (!ProjectGrid(
            viewport, width, height, ShiftDx, ShiftDy, [&](const TPt& m) { return ToCrs(Def, m); }, g)) {
        Complete = true;
        return;
    }
    int32_t level = Zoom;
    TWmtsLvl lvl;
    int32_t maxTiles = 0;
    bool ok = false;
    // Lower indexes are taken as coarser levels. The grid need not be projected again, because its
    // nodes are in the coordinates of the source and not in pixels of a level.
    for (;;) {
        const TWmtsLevel& lv = Def.Levels[size_t(level)];
        maxTiles = std::min(TileLimit, 6 * (width / std::max(1, lv.TileWidth) + 2) *
                                           (height / std::max(1, lv.TileHeight) + 2));
        lvl = TWmtsLvl();
        ok = BuildWmtsLvl(lv, g.MinX, g.MinY, g.MaxX, g.MaxY, lvl);
        if (!ok || int64_t(lvl.Cols) * lvl.Rows <= maxTiles || level == 0) break;
        --level;
    }
    Zoom = level;
    Complete = true;
    // The view lies outside the level, or even level 0 needs too many tiles: nothing is requested
    // and the view counts as complete.
    if (!ok || int64_t(lvl.Cols) * lvl.Rows > maxTiles) return;
    const TWmtsLevel& lv = Def.Levels[size_t(level)];
    const TPt cc = ToCrs(Def, {viewport.Center.X - ShiftDx, viewport.Center.Y - ShiftDy});
    bool anyUnusable = false;
    for (const auto& [c, r] :
         OrderTiles(lvl.FirstCol, lvl.FirstCol + lvl.Cols - 1, lvl.FirstRow, lvl.FirstRow + lvl.Rows - 1,
                    (cc.X - lv.Left) / (lv.TileWidth * lv.Res), (lv.Top - cc.Y) / (lv.TileHeight * lv.Res))) {
        const TTile* t = TileCache->RequestTile(level, c, r);
        if (!t || t->State == 2) Complete = false;
        if (t && t->State == 2) TileFailed = true;
        const bool usable = WmtsTileUsable(t, lv);
        if (!usable) anyUnusable = true;
        // Tiles without a usable picture are stored as null, so the drawing code can rely on the
        // level's tile size for the rest.
        lvl.Tiles[size_t(r - lvl.FirstRow) * size_t(lvl.Cols) + size_t(c - lvl.FirstCol)] =
            usable ? t : nullptr;
    }
    if (!dest) return;
    const int32_t a = OpacityAlpha(Opacity);
    if (a == 0) return;
    // Built only when some tile is unusable; a fully loaded view skips the search through the
    // coarser levels.
    std::vector<TWmtsLvl> fallbacks;
    if (anyUnusable)
        for (int32_t i = 1; i <= std::min(level, 6); ++i) {
            const TWmtsLevel& cl = Def.Levels[size_t(level - i)];
            TWmtsLvl f;
            // A level that does not meet the view, has no usable resolution or would need far too
            // many look-ups is passed over, and the search goes on with the next one.
            if (!BuildWmtsLvl(cl, g.MinX, g.MinY, g.MaxX, g.MaxY, f) ||
                int64_t(f.Cols) * f.Rows > 4 * int64_t(maxTiles) + 16 || cl.Res <= 0)
                continue;
            // Turns a pixel of this level into one of the coarser level. With resolutions 10 and
            // 20 and left edges 200 and 0, pixel 100 lies at 1200, which is pixel 60 there: 100 x
            // 0.5 + 10. The offsets are already in 16.16.
            f.Scale = lv.Res / cl.Res;
            f.OffsetX = (lv.Left - cl.Left) / cl.Res * 65536;
            f.OffsetY = (cl.Top - lv.Top) / cl.Res * 65536;
            for (int32_t r = 0; r < f.Rows; ++r)
                for (int32_t c = 0; c < f.Cols; ++c) {
                    const TTile* t = TileCache->PeekTile(level - i, f.FirstCol + c, f.FirstRow + r);
                    f.Tiles[size_t(r) * size_t(f.Cols) + size_t(c)] = WmtsTileUsable(t, cl) ? t : nullptr;
                }
            fallbacks.push_back(std::move(f));
        }
    // In 16.16 this becomes 2^58, which leaves room in 64 bits for the sums along a run.
    constexpr double Limit = 4398046511104.0; // 2^42
    // Map coordinates grow upwards and pixel rows downwards, hence Top less Y.
    const auto toPixel = [&](const TPt& p) { return TPt{(p.X - lv.Left) / lv.Res, (lv.Top - p.Y) / lv.Res}; };
    const auto cellOk = [&](const TPt& l, const TPt& r) {
        return std::fabs(l.X) <= Limit && std::fabs(l.Y) <= Limit && std::fabs(r.X) <= Limit &&
               std::fabs(r.Y) <= Limit;
    };
    const auto drawPixel = [&](int32_t x, int32_t y, int64_t fx, int64_t fy) {
        uint32_t s = 0;
        bool found = SampleWmtsLevel(lvl, fx, fy, Smooth, s);
        // The coarser levels are tried from the finest on, and the first that has a tile there
        // supplies the pixel.
        for (size_t k = 0; !found && k < fallbacks.size(); ++k) {
            const TWmtsLvl& f = fallbacks[k];
            found = SampleWmtsLevel(f, std::llround(double(fx) * f.Scale + f.OffsetX),
                                    std::llround(double(fy) * f.Scale + f.OffsetY), Smooth, s);
        }
        if (found) BlendWebMapPixel(dest[size_t(y) * width + x], s, a, Grey);
    };
    const TBlendTable blend(a);
    const bool wide = WideSteps && HasAvx2;
    const int64_t tw = lvl.TileWidth, th = lvl.TileHeight;
    // Runs are cut at the tiles of the level in use; pixels outside its arrived tiles take the plain
    // road through the coarser levels.
    DrawRoads(FastSampling, Smooth, Grey, g, width, height, toPixel, cellOk, drawPixel,
              [&](auto smooth, auto grey, int32_t y, int32_t x0, int32_t n, int64_t lx, int64_t ly,
                  int64_t sx, int64_t sy) {
                  uint32_t* row = dest + size_t(y) * size_t(width) + size_t(x0);
                  for (int32_t k = 0; k < n;) {
                      const int64_t fx = lx + sx * k, fy = ly + sy * k;
                      // Dividing a negative position would round it into tile 0. Such pixels go
                      // singly to drawPixel, since a coarser level with another origin may still
                      // cover them.
                      if (fx < 0 || fy < 0) {
                          drawPixel(x0 + k, y, fx, fy);
                          ++k;
                          continue;
                      }
                      // A division and not a shift, because a WMTS level may have tiles of any
                      // width and height.
                      const int64_t tc = (fx >> 16) / tw, tr = (fy >> 16) / th;
                      const int64_t ox = tc * tw << 16, oy = tr * th << 16;
                      const int32_t end = std::min(RunEnd(lx, sx, k, n, ox, ox + (tw << 16)),
                                                   RunEnd(ly, sy, k, n, oy, oy + (th << 16)));
                      const int64_t c = tc - lvl.FirstCol, r = tr - lvl.FirstRow;
                      const TTile* t = c < 0 || r < 0 || c >= lvl.Cols || r >= lvl.Rows
                                           ? nullptr
                                           : lvl.Tiles[size_t(r) * size_t(lvl.Cols) + size_t(c)];
                      // No tile here: up to the end of the missing tile each pixel looks through
                      // the coarser levels.
                      if (!t || t->State != 0) {
                          for (; k < end; ++k) drawPixel(x0 + k, y, lx + sx * k, ly + sy * k);
                          continue;
                      }
                      const uint32_t* data = t->Pixels.data();
                      const int32_t w = t->Width, h = t->Height;
                      // At 1:1 the source pixels are blended directly, without computing sample
                      // positions.
                      if (const uint32_t* src = WholePixelRow<decltype(smooth)::value>(
                              data, w, h, lx + sx * k - ox, ly + sy * k - oy, sx, sy, end - k)) {
                          BlendRow<decltype(grey)::value>(row + k, src, end - k, blend, wide);
                          k = end;
                          continue;
                      }
                      BlendSpan<decltype(smooth)::value, decltype(grey)::value>(
                          row + k, t->Pixels, data, w, h, lx + sx * k - ox, ly + sy * k - oy, sx, sy, end - k,
                          blend, wide);
                      k = end;
                  }
              });
}

// Compares the view with the image at hand, requests a new one if needed, and draws what there is
// at the place its own bounds give, even if it was made for another view.
void TWebMapLayer::ComposeWms(uint32_t* dest, int32_t width, int32_t height, const TViewport& viewport) {
    Complete = true;
    TGrid g;
    if (!ProjectGrid(
            viewport, width, height, ShiftDx, ShiftDy, [&](const TPt& m) { return ToCrs(Def, m); }, g))
        return;
    const auto len = [&](int32_t i0, int32_t j0, int32_t i1, int32_t j1) {
        const TPt a = g.At(i0, j0), b = g.At(i1, j1);
        return std::hypot(b.X - a.X, b.Y - a.Y);
    };
    // The mean size of a screen pixel in source units, measured along the top and the left edge of
    // the grid. There are at least two nodes each way, so neither divisor is zero.
    double res =
        (len(0, 0, g.Nc - 1, 0) / ((g.Nc - 1) * 32.0) + len(0, 0, 0, g.Nr - 1) / ((g.Nr - 1) * 32.0)) / 2;
    const double bw = g.MaxX - g.MinX, bh = g.MaxY - g.MinY;
    // Written as negations so that NaN is turned away too.
    if (!(res > 0) || !(bw > 0) || !(bh > 0)) return;
    // With a margin of 0.2 on both sides the image is 1.4 times the box and may have at most 4096
    // pixels a side: for 40960 units the resolution is at least 14, and 57344 / 14 = 4096.
    res = std::max(res, (2 * 0.2 + 1) * std::max(bw, bh) / 4096);
    // Code 1 leaves the view incomplete without a new request, code 3 sends one, and any other
    // code leaves it complete.
    switch (WmsLoader->CheckImage({g.MinX, g.MinY, g.MaxX, g.MaxY}, res)) {
    case 1:
        Complete = false;
        break;
    case 3: {
        // The margin lets the view move a little before the image no longer covers it.
        const double x0 = g.MinX - 0.2 * bw, x1 = g.MaxX + 0.2 * bw, y0 = g.MinY - 0.2 * bh,
                     y1 = g.MaxY + 0.2 * bh;
        // At least 2 pixels, since the drawing below refuses a narrower or lower picture.
        const auto px = [&](double side) { return int32_t(std::clamp(std::ceil(side / res), 2.0, 4096.0)); };
        WmsLoader->Request(x0, y0, x1, y1, px(x1 - x0), px(y1 - y0));
        Complete = false;
        break;
    }
    default:
        break;
    }
    if (!dest) return;
    const TWmsPicture* pic = WmsLoader->TakePicture();
    if (!pic || pic->Width < 2 || pic->Height < 2 || !(pic->MaxX > pic->MinX) || !(pic->MaxY > pic->MinY))
        return;
    const int32_t a = OpacityAlpha(Opacity);
    if (a == 0) return;
    const double sx = pic->Width / (pic->MaxX - pic->MinX), sy = pic->Height / (pic->MaxY - pic->MinY);
    const int64_t w16 = int64_t(pic->Width) << 16, h16 = int64_t(pic->Height) << 16;
    const auto toPixel = [&](const TPt& p) { return TPt{(p.X - pic->MinX) * sx, (pic->MaxY - p.Y) * sy}; };
    // A cell is skipped when both its ends lie beyond the same side of the picture. One that
    // merely crosses an edge is kept and cut below.
    const auto cellOk = [&](const TPt& l, const TPt& r) {
        return !((l.X < 0 && r.X < 0) || (l.Y < 0 && r.Y < 0) || (l.X > pic->Width && r.X > pic->Width) ||
                 (l.Y > pic->Height && r.Y > pic->Height));
    };
    const auto drawPixel = [&](int32_t x, int32_t y, int64_t fx, int64_t fy) {
        if (fx < 0 || fy < 0 || fx >= w16 || fy >= h16) return;
        BlendWebMapPixel(dest[size_t(y) * width + x],
                         Sample(pic->Pixels, pic->Width, pic->Height, fx, fy, Smooth), a, Grey);
    };
    const TBlendTable blend(a);
    const bool wide = WideSteps && HasAvx2;
    DrawRoads(FastSampling, Smooth, Grey, g, width, height, toPixel, cellOk, drawPixel,
              [&](auto smooth, auto grey, int32_t y, int32_t x0, int32_t n, int64_t lx, int64_t ly,
                  int64_t sx, int64_t sy) {
                  uint32_t* row = dest + size_t(y) * size_t(width) + size_t(x0);
                  const uint32_t* data = pic->Pixels.data();
                  const int32_t w = pic->Width, h = pic->Height;
                  // The samples inside the picture are one stretch of the run (a line meets a box
                  // in one piece).
                  const auto inside = [&](int32_t k) {
                      const int64_t fx = lx + sx * k, fy = ly + sy * k;
                      return fx >= 0 && fy >= 0 && fx < w16 && fy < h16;
                  };
                  // Pixels outside are cut off at both ends, because the samplers would repeat the
                  // edge pixels there. If nothing is left, both ends meet and BlendSpan gets a
                  // length of 0.
                  int32_t k0 = 0, k1 = n;
                  while (k0 < n && !inside(k0)) ++k0;
                  while (k1 > k0 && !inside(k1 - 1)) --k1;
                  BlendSpan<decltype(smooth)::value, decltype(grey)::value>(row + k0, pic->Pixels, data, w, h,
                                                                            lx + sx * k0, ly + sy * k0, sx,
                                                                            sy, k1 - k0, blend, wide);
              });
}

bool TWebMapLayer::WaitIdle(int32_t timeoutMs) {
    // A loader that was not given counts as idle.
    if (Def.Kind == wmkWms) return !WmsLoader || WmsLoader->WaitIdle(timeoutMs);
    return !TileCache || TileCache->WaitIdle(timeoutMs);
}

std::string TWebMapLayer::GetErrorText() const {
    if (Def.Kind == wmkWms) return WmsLoader ? WmsLoader->ErrorText() : std::string();
    // Tile errors are reported only while they concern the view, that is, when the last composing
    // met a failed tile or access is paused.
    if (!TileCache || !(TileFailed || TileCache->IsAuthPaused())) return {};
    const std::string e = TileCache->ErrorText();
    // Another good tile may have cleared the error since, although a failed one is still in view;
    // the notice keeps its text.
    return e.empty() ? TileCache->NoticeText() : e;
}

void TWebMapLayer::Cancel() {
    if (TileCache) TileCache->CancelQueued();
    if (WmsLoader) WmsLoader->CancelRequest();
}

// Loads what the view needs without drawing. True when the view became complete in time; a view
// for which nothing can be loaded counts as complete.
bool TWebMapLayer::Prefetch(int32_t width, int32_t height, const TViewport& viewport, int32_t timeoutMs) {
    PrefetchMode = true;
    // One deadline for all rounds, so repeated waits do not add up beyond timeoutMs. A negative
    // time counts as zero.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(0, timeoutMs));
    bool result = false, decided = false;
    // More than one round may be needed, because a Render after the wait can find further things
    // to request. It ends early when the view is complete or the time is up.
    for (int round = 0; round < 3 && !decided; ++round) {
        Render(nullptr, width, height, viewport, 0xFFFFFF);
        if (Complete) {
            result = decided = true;
            break;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !WaitIdle(int32_t(left.count()))) decided = true;
    }
    // Reached when the third wait ended in time: one more Render tells whether its data completed
    // the view.
    if (!decided) {
        Render(nullptr, width, height, viewport, 0xFFFFFF);
        result = Complete;
    }
    PrefetchMode = false;
    // No picture was drawn, whatever an earlier Render had reported.
    Drawn = false;
    return result;
}
