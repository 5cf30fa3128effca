/*
 * Checks the pixel routines against slow, simple references and against each other. The image blit
 * is compared with a per-pixel model in doubles, with itself on a transposed source, and with its
 * plain variant on random cases; the shaded triangle has a per-pixel model too. Buffers are 32-bit
 * pixels with a stride, and the tests keep a copy from before the call, because blending depends
 * on the old pixel and skipped pixels must stay as they were. Lines, polylines and ellipses are
 * drawn on a recording paint device, so the exact coordinates handed over can be compared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>
#include <vector>

#include <QLine>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>

#include "model/uText.h"
#include "render/uPixelOps.h"

namespace {

// Stride counts pixels, not bytes, and may exceed W; the columns from W on are padding. At does no
// range check, so callers must clamp first.
struct TBuf {
    int32_t W = 0, H = 0, Stride = 0;
    std::vector<uint32_t> Px;
    uint32_t& At(int32_t x, int32_t y) { return Px[size_t(y) * Stride + x]; }
    uint32_t At(int32_t x, int32_t y) const { return Px[size_t(y) * Stride + x]; }
};

struct TRgb {
    double R = 0, G = 0, B = 0;
};

// The byte at shift 24 is alpha, 16 is red, 8 is green and 0 is blue. The result is signed, so
// channels can be subtracted without wrapping round.
int32_t Ch(uint32_t p, int shift) {
    return int32_t((p >> shift) & 0xFF);
}
TRgb RgbOf(uint32_t p) {
    return {double(Ch(p, 16)), double(Ch(p, 8)), double(Ch(p, 0))};
}

// Opaque pictures are compared by colour; the alpha byte is checked on its own.
void ExpectNear(uint32_t got, TRgb want, double tol, const std::string& where) {
    EXPECT_NEAR(Ch(got, 16), want.R, tol) << where;
    EXPECT_NEAR(Ch(got, 8), want.G, tol) << where;
    EXPECT_NEAR(Ch(got, 0), want.B, tol) << where;
}

// The seed decides the picture, so tests can ask for the same one again. Padding keeps a colour of
// its own, which would show up in the result if a blit read past the row's width. Two of the five
// alpha choices are 255, so opaque and translucent pixels occur side by side.
TBuf Noise(int32_t w, int32_t h, int32_t stride, uint32_t seed, bool randomAlpha) {
    std::mt19937 rng(seed);
    TBuf b{w, h, stride, std::vector<uint32_t>(size_t(stride) * h, 0x00FF00FFu)}; // padding is poison
    const uint32_t alphas[] = {0, 128, 255, 255, 37};
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            b.At(x, y) = (randomAlpha ? alphas[rng() % 5] << 24 : 0xFF000000u) | (rng() & 0xFFFFFF);
    return b;
}

TBuf Filled(int32_t w, int32_t h, uint32_t v) {
    return TBuf{w, h, w, std::vector<uint32_t>(size_t(w) * h, v)};
}

// Clamped sampling around pixel centres, in plain doubles; integer pixel arithmetic rounds down.
TRgb RefSample(const TBuf& s, double u, double v, bool smooth, double& alpha) {
    if (!smooth) {
        // Clamping matters at the far edge: a position of exactly W still counts as inside the
        // source and takes the last column.
        const int32_t x = std::clamp(int32_t(std::floor(u)), 0, s.W - 1);
        const int32_t y = std::clamp(int32_t(std::floor(v)), 0, s.H - 1);
        alpha = s.At(x, y) >> 24;
        return RgbOf(s.At(x, y));
    }
    auto axis = [](double c, int32_t size, int32_t& i0, int32_t& i1, double& w) {
        // After taking off half a pixel, whole numbers are pixel centres. A position of 1.25
        // becomes 0.75 and mixes pixels 0 and 1 with weight 0.75 on the second. Outside the first
        // and last centres a single pixel is used, which also keeps i1 from running past the edge.
        c -= 0.5;
        if (c <= 0 || c >= size - 1) {
            i0 = i1 = c <= 0 ? 0 : size - 1;
            w = 0;
        } else {
            i0 = int32_t(std::floor(c));
            i1 = i0 + 1;
            w = c - i0;
        }
    };
    int32_t x0, x1, y0, y1;
    double wx, wy;
    axis(u, s.W, x0, x1, wx);
    axis(v, s.H, y0, y1, wy);
    auto mix = [&](int shift) {
        const double top = Ch(s.At(x0, y0), shift) * (1 - wx) + Ch(s.At(x1, y0), shift) * wx;
        const double bottom = Ch(s.At(x0, y1), shift) * (1 - wx) + Ch(s.At(x1, y1), shift) * wx;
        // Rounded down once, after both directions are mixed. A blit that rounds after each
        // direction can end one unit lower, which the tolerances allow for.
        return std::floor(top * (1 - wy) + bottom * wy);
    };
    alpha = mix(24);
    return {mix(16), mix(8), mix(0)};
}

// The expected destination pixel, or nothing where the blit must leave it.
std::optional<TRgb> RefBlitPixel(const TBuf& src, const TBlitAffine& m, const TBlitOptions& o, int32_t x,
                                 int32_t y, uint32_t dst, int32_t dstW) {
    // The map is applied to the pixel's index as it is, with no half pixel added, so any such
    // shift has to be part of C and F.
    const double u = m.A * x + m.B * y + m.C, v = m.D * x + m.E * y + m.F;
    if (u < 0 || u > src.W || v < 0 || v > src.H) return std::nullopt;
    if (o.Mask && o.Mask[y * dstW + x] == 0) return std::nullopt;
    double a;
    TRgb s = RefSample(src, u, v, o.Smooth, a);
    // A set top bit means that no colour is transparent. Otherwise a pixel is skipped when all
    // three channels lie within the tolerance, its limit included. The comparison comes before the
    // grey conversion, so it sees the source's real colours.
    if (!(o.TransparentColor & 0x80000000u)) {
        const TRgb key = RgbOf(o.TransparentColor);
        if (std::abs(s.R - key.R) <= o.Tolerance && std::abs(s.G - key.G) <= o.Tolerance &&
            std::abs(s.B - key.B) <= o.Tolerance)
            return std::nullopt;
    }
    if (o.Grey) {
        // The weights add up to 256, so white stays 255 and a grey pixel keeps its value.
        const double g = std::floor((s.R * 77 + s.G * 151 + s.B * 28) / 256);
        s = {g, g, g};
    }
    // Opacity and the source's alpha multiply: 200 with 128 gives 100 after rounding down. If
    // nothing is left the pixel counts as untouched, not as drawn with weight zero.
    a = std::floor(std::min(o.Opacity, 255) * a / 255);
    if (a <= 0) return std::nullopt;
    const TRgb d = RgbOf(dst);
    const double f = std::min(a, 255.0) / 255;
    return TRgb{d.R + (s.R - d.R) * f, d.G + (s.G - d.G) * f, d.B + (s.B - d.B) * f};
}

// A turned and scaled map with coefficients exact in 16.16, placed so that no pixel lies on a
// source edge or a source pixel border: the reference and the blit then agree on every pixel.
constexpr TBlitAffine Turned{0.5, -0.375, 9.0625, 0.375, 0.5, -7.6875};

struct TBlitCase {
    const char* Name;
    bool Smooth, RandomAlpha;
    int32_t Opacity, Grey;
    uint32_t Transparent;
    int32_t Tolerance;
    bool Masked;
    double Tol;
};

} // namespace

TEST(PixelOps, BlitMatchesAPerPixelReference) {
    // The last number is the allowance per channel. A plain copy of opaque pixels must be exact,
    // one blend or one interpolation may be a unit off, and the faded bilinear case, which does
    // both, gets 1.5.
    const TBlitCase cases[] = {
        {"nearest opaque", false, false, 255, 0, BlitNoTransparentColor, 0, false, 0},
        {"nearest translucent source", false, true, 255, 0, BlitNoTransparentColor, 0, false, 1},
        {"nearest general path", false, true, 200, 1, 0x00808080, 60, true, 1},
        {"bilinear opaque", true, false, 255, 0, BlitNoTransparentColor, 0, false, 1},
        {"bilinear faded", true, false, 90, 0, BlitNoTransparentColor, 0, false, 1.5},
    };
    const int32_t dw = 48, dh = 40;
    std::vector<uint8_t> mask(size_t(dw) * dh);
    // Three pixels off, then three on. The width of 48 is a multiple of six, so the pattern forms
    // upright stripes.
    for (size_t i = 0; i < mask.size(); ++i) mask[i] = (i / 3) % 2;
    for (const TBlitCase& c : cases) {
        const TBuf src = Noise(20, 14, 23, 7, c.RandomAlpha);
        TBuf dst = Noise(dw, dh, dw, 11, false);
        const TBuf before = dst;
        TBlitOptions o;
        o.Smooth = c.Smooth;
        o.Opacity = c.Opacity;
        o.Grey = c.Grey;
        o.TransparentColor = c.Transparent;
        o.Tolerance = c.Tolerance;
        o.Mask = c.Masked ? mask.data() : nullptr;
        BlitAffine(dst.Px.data(), dw, dh, src.Px.data(), src.W, src.H, src.Stride, Turned, o);
        int32_t drawn = 0;
        for (int32_t y = 0; y < dh; ++y)
            for (int32_t x = 0; x < dw; ++x) {
                const std::string where =
                    std::string(c.Name) + " at " + std::to_string(x) + "," + std::to_string(y);
                // With this map u moves in steps of 1/8 from 9.0625, so it is always an odd number
                // of sixteenths and never whole; v behaves the same way from -7.6875. No pixel
                // therefore depends on how a tie is settled.
                const auto want = RefBlitPixel(src, Turned, o, x, y, before.At(x, y), dw);
                if (!want) {
                    EXPECT_EQ(dst.At(x, y), before.At(x, y)) << where;
                    continue;
                }
                ++drawn;
                ExpectNear(dst.At(x, y), *want, c.Tol, where);
                // The destination stays opaque even where the source is translucent.
                EXPECT_EQ(dst.At(x, y) >> 24, 0xFFu) << where;
            }
        // Without a minimum, a reference and a blit that both skipped everything would pass.
        EXPECT_GT(drawn, 100) << c.Name;
    }
}

// Swapping the source's axes and the map's rows must not change a nearest pixel. An unturned map then
// meets an unturned one's row walk on one side and a general walk on the other.
TEST(PixelOps, BlitOfATransposedSourceGivesTheSamePixels) {
    const TBlitAffine maps[] = {
        {1, 0, -3, 0, 1, 2},                   // one to one
        {0.731, 0, -3.3, 0, 1.37, 2.1},        // unturned, scaled
        {-1.9, 0, 30.2, 0, 0.42, -1.7},        // mirrored
        {0.61, -0.23, 4.4, 0.27, 0.58, -6.05}, // turned
    };
    const int32_t dw = 41, dh = 37;
    const std::vector<uint8_t> everywhere(size_t(dw) * dh, 1);
    const TBuf before = Noise(dw, dh, dw, 9, false);
    for (const TBlitAffine& m : maps)
        for (const bool smooth : {false, true}) {
            // Bilinear alpha that rounds the other way may decide whether a pixel is drawn at all.
            const TBuf src = Noise(23, 17, 25, 3, !smooth);
            // Width and height change places, and the stride again exceeds the width so that the
            // padding stays in play.
            TBuf flipped{src.H, src.W, src.H + 2,
                         std::vector<uint32_t>(size_t(src.H + 2) * src.W, 0x00FF00FFu)};
            for (int32_t y = 0; y < src.H; ++y)
                for (int32_t x = 0; x < src.W; ++x) flipped.At(y, x) = src.At(x, y);
            std::vector<uint32_t> unmasked;
            for (const bool masked : {false, true}) {
                TBlitOptions o;
                o.Smooth = smooth;
                o.Mask = masked ? everywhere.data() : nullptr; // a mask takes the general writer
                TBuf direct = before, swapped = before;
                BlitAffine(direct.Px.data(), dw, dh, src.Px.data(), src.W, src.H, src.Stride, m, o);
                // Exchanging the two rows makes the map deliver v where it gave u, which matches
                // the flipped source. Both blits then address the same source pixel.
                const TBlitAffine t{m.D, m.E, m.F, m.A, m.B, m.C};
                BlitAffine(swapped.Px.data(), dw, dh, flipped.Px.data(), flipped.W, flipped.H, flipped.Stride,
                           t, o);
                const std::string where =
                    FormatFixedInv(m.A, 6) + (smooth ? " smooth" : " nearest") + (masked ? " masked" : "");
                if (!smooth) {
                    EXPECT_EQ(direct.Px, swapped.Px) << where;
                } else { // the two lerps swap their order, and each rounds down
                    for (size_t i = 0; i < direct.Px.size(); ++i)
                        ExpectNear(direct.Px[i], RgbOf(swapped.Px[i]), 1, where + " at " + std::to_string(i));
                }
                EXPECT_NE(direct.Px, before.Px) << where;
                // The unmasked pass comes first and leaves its picture for this one. A mask that
                // lets everything through must not change a single pixel, even though it leads
                // through a different writer.
                if (masked) {
                    EXPECT_EQ(direct.Px, unmasked) << where;
                } else {
                    unmasked = direct.Px;
                }
            }
        }
}

// The four-channel road against the one-channel road on random blits: every pixel the same,
// padding and all. Smooth sources of random alpha also take the blend of the fast writer.
TEST(PixelOps, BlitEqualsThePlainRoadOnRandomCases) {
    // The seed is fixed, so the case number in a failure can be found again with the same build.
    // The loop stops at the first case that differs and reports one pixel of it.
    std::mt19937 rng(2026);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    auto pick = [&](int32_t n) { return int32_t(rng() % uint32_t(n)); };
    const double quarter = std::acos(0.0);
    int32_t differing = 0;
    for (int32_t i = 0; i < 4000 && differing == 0; ++i) {
        const int32_t sw = 1 + pick(19), sh = 1 + pick(19);
        TBuf src = Noise(sw, sh, sw + pick(3), rng(), pick(3) == 0);
        if (pick(4) == 0) // large flat areas meet the transparent colour's tolerance often
            for (uint32_t& p : src.Px) p = (p & 0xFF000000u) | (pick(2) ? 0x405060u : 0x807060u);
        const int32_t dw = 1 + pick(30), dh = 1 + pick(30);
        const TBuf before = Noise(dw, dh, dw, rng(), false);

        // Whole and random turns, mirrored on either axis, at scales from a fifth to four.
        const double angle = pick(2) ? quarter * pick(4) : uniform(-4, 4);
        const double su = uniform(0.2, 4) * (pick(2) ? -1 : 1), sv = pick(3) ? su : uniform(0.2, 4);
        const double c = std::cos(angle), s = std::sin(angle);
        // The sign of D is flipped in about one case of five, which skews the map instead of only
        // turning and scaling it.
        TBlitAffine m{su * c, -su * s,         uniform(-10, 30), sv * s * (pick(5) ? 1 : -1),
                      sv * c, uniform(-10, 30)};
        // Quarter turns computed with cos and sin can leave coefficients near 1e-16 instead of
        // zero. Exact zeros are set here so that truly unturned maps come up often.
        if (pick(3) == 0) m = {su, 0, uniform(-10, 30), 0, sv, uniform(-10, 30)}; // exactly unturned

        TBlitOptions o;
        o.Smooth = pick(4) != 0;
        o.Opacity = pick(2) ? 255 : 1 + pick(254);
        o.Grey = pick(5) == 0;
        if (pick(3) == 0) {
            // The key is taken from the source itself, since a colour picked at random would
            // hardly ever match. Masking to 24 bits clears the top bit, which would switch the key
            // off.
            o.TransparentColor = src.Px[size_t(pick(int32_t(src.Px.size())))] & 0xFFFFFFu;
            o.Tolerance = pick(3) ? pick(40) : 0;
        }
        std::vector<uint8_t> mask(size_t(dw) * dh);
        for (uint8_t& b : mask) b = uint8_t(pick(4) != 0);
        if (pick(4) == 0) o.Mask = mask.data();

        TBuf plain = before, fast = before;
        BlitAffinePlain(plain.Px.data(), dw, dh, src.Px.data(), src.W, src.H, src.Stride, m, o);
        BlitAffine(fast.Px.data(), dw, dh, src.Px.data(), src.W, src.H, src.Stride, m, o);
        // Whole pixels are compared, alpha included and with no tolerance.
        for (size_t k = 0; k < plain.Px.size(); ++k)
            if (plain.Px[k] != fast.Px[k]) {
                ++differing;
                ADD_FAILURE() << "case " << i << " pixel " << k << ": " << std::hex << fast.Px[k] << " not "
                              << plain.Px[k] << std::dec << (o.Smooth ? " smooth" : " nearest") << " opacity "
                              << o.Opacity << " map " << m.A << " " << m.B << " " << m.D << " " << m.E;
                break;
            }
    }
    EXPECT_EQ(differing, 0);
}

TEST(PixelOps, BlitSpotCases) {
    const TBlitAffine identity;
    TBlitOptions plain;
    { // opacity 0 draws nothing, even opaque pixels
        TBuf dst = Filled(4, 4, 0xFF123456);
        const TBuf src = Filled(4, 4, 0xFFFF0000);
        TBlitOptions o;
        o.Opacity = 0;
        BlitAffine(dst.Px.data(), 4, 4, src.Px.data(), 4, 4, 4, identity, o);
        EXPECT_EQ(dst.Px, Filled(4, 4, 0xFF123456).Px);
    }
    { // half-transparent source over white
        TBuf dst = Filled(1, 1, 0xFFFFFFFF);
        const TBuf src = Filled(1, 1, 0x80204060);
        BlitAffine(dst.Px.data(), 1, 1, src.Px.data(), 1, 1, 1, identity, plain);
        // For red this is (32 * 128 + 255 * 127) / 255 = 143, with the fraction dropped.
        const uint32_t r = (0x20 * 128 + 255 * 127) / 255, g = (0x40 * 128 + 255 * 127) / 255,
                       b = (0x60 * 128 + 255 * 127) / 255;
        EXPECT_EQ(dst.Px[0] & 0xFFFFFF, (r << 16) | (g << 8) | b);
    }
    { // transparent white with tolerance 10
        TBuf dst = Filled(2, 1, 0xFF000000);
        // FA is 5 below FF in all three channels, so the first pixel is transparent. In the
        // second, red F0 is 15 below, and one channel outside the tolerance is enough for it to be
        // drawn.
        TBuf src{2, 1, 2, {0xFFFAFAFA, 0xFFF0FAFA}};
        TBlitOptions o;
        o.TransparentColor = 0xFFFFFF;
        o.Tolerance = 10;
        BlitAffine(dst.Px.data(), 2, 1, src.Px.data(), 2, 1, 2, identity, o);
        EXPECT_EQ(dst.Px[0] & 0xFFFFFF, 0u);
        EXPECT_EQ(dst.Px[1] & 0xFFFFFF, 0xF0FAFAu);
    }
    { // a source placed wholly outside touches nothing
        TBuf dst = Filled(8, 8, 0xFF123456);
        const TBuf src = Filled(4, 4, 0xFFFF0000);
        // Here u is x - 20 and stays negative for all eight columns. In the next call v reaches at
        // most 0.2 * 7 + 0.4 * 7 - 10 = -5.8, so the turned map misses the source too.
        BlitAffine(dst.Px.data(), 8, 8, src.Px.data(), 4, 4, 4, TBlitAffine{1, 0, -20, 0, 1, 0}, plain);
        BlitAffine(dst.Px.data(), 8, 8, src.Px.data(), 4, 4, 4, TBlitAffine{0.3, 0.1, 0, 0.2, 0.4, -10},
                   plain);
        EXPECT_EQ(dst.Px, Filled(8, 8, 0xFF123456).Px);
    }
    { // bilinear sampling of a single pixel gives that pixel wherever it lands
        // Zero marks pixels that were not drawn. With one source pixel both neighbours are the
        // same, so interpolation has nothing to mix and must return the colour unchanged.
        TBuf dst = Filled(16, 16, 0);
        const TBuf src = Filled(1, 1, 0xFF3C5A78);
        TBlitOptions o;
        o.Smooth = true;
        BlitAffine(dst.Px.data(), 16, 16, src.Px.data(), 1, 1, 1,
                   TBlitAffine{0.05, 0.02, 0.1, -0.03, 0.06, 0.5}, o);
        int32_t drawn = 0;
        for (uint32_t p : dst.Px) {
            if (p == 0) continue;
            ++drawn;
            EXPECT_EQ(p & 0xFFFFFF, 0x3C5A78u);
        }
        EXPECT_GT(drawn, 50);
    }
    { // maps that are not numbers, or sources narrower than their stride claims, draw nothing
        TBuf dst = Filled(4, 4, 7);
        const TBuf src = Filled(4, 4, 0xFFFF0000);
        BlitAffine(dst.Px.data(), 4, 4, src.Px.data(), 4, 4, 4, TBlitAffine{NAN, 0, 0, 0, 1, 0}, plain);
        // A stride of 3 cannot hold rows of 4 pixels, so the call is refused as a whole and the
        // sevens remain.
        BlitAffine(dst.Px.data(), 4, 4, src.Px.data(), 4, 4, 3, identity, plain);
        EXPECT_EQ(dst.Px, Filled(4, 4, 7).Px);
    }
}

namespace {

struct TTri {
    double X[3], Y[3];
    uint32_t C[3];
};

// Pixel centres tested against the three edges, colours from the plane through the corners.
std::optional<TRgb> RefTriangle(const TTri& t, int32_t x, int32_t y) {
    const double px = x + 0.5, py = y + 0.5;
    double side[3];
    // Each value tells on which side of an edge the pixel centre lies. All positive or all
    // negative means inside, so either winding works. A centre exactly on an edge counts as
    // outside, which is why the test triangles avoid that.
    for (int e = 0; e < 3; ++e) {
        const int f = (e + 1) % 3;
        side[e] = (t.X[f] - t.X[e]) * (py - t.Y[e]) - (t.Y[f] - t.Y[e]) * (px - t.X[e]);
    }
    const bool in =
        (side[0] > 0 && side[1] > 0 && side[2] > 0) || (side[0] < 0 && side[1] < 0 && side[2] < 0);
    if (!in) return std::nullopt;
    const double area = side[0] + side[1] + side[2];
    // Each corner is weighted by the part of the triangle opposite to it: side[1] belongs to the
    // edge from corner 1 to corner 2 and so weighs corner 0. The sum of the three is the divisor,
    // so the weights add up to 1 and the sign cancels.
    const double w0 = side[1] / area, w1 = side[2] / area, w2 = side[0] / area;
    auto mix = [&](int shift) {
        const double v = w0 * Ch(t.C[0], shift) + w1 * Ch(t.C[1], shift) + w2 * Ch(t.C[2], shift);
        return std::clamp(std::round(v), 0.0, 255.0);
    };
    return TRgb{mix(16), mix(8), mix(0)};
}

} // namespace

TEST(PixelOps, GouraudTriangleMatchesAPerPixelReference) {
    // Corners off the half-pixel grid keep every pixel centre clear of the edges.
    const TTri tris[] = {
        {{3.3, 27.9, 11.2}, {2.7, 9.1, 30.6}, {0xFF0000, 0x00FF00, 0x0000FF}},
        {{-10.3, 40.7, 20.1}, {5.1, -8.2, 45.9}, {0x102030, 0xF0E0D0, 0x80FF10}}, // clipped by the buffer
        {{30.1, 1.3, 29.7}, {1.1, 15.4, 31.2}, {0x000000, 0xFFFFFF, 0x7F7F7F}},   // other winding
        {{2.2, 30.9, 3.1}, {14.6, 15.3, 15.7}, {0x00FF00, 0xFF00FF, 0x00FFFF}},   // long and thin
    };
    const int32_t w = 32, h = 32;
    for (int32_t alpha : {255, 100}) {
        for (const TTri& t : tris) {
            TBuf dst = Noise(w, h, w, 3, false);
            const TBuf before = dst;
            FillGouraudTriangle(dst.Px.data(), w, h, t.X[0], t.Y[0], t.X[1], t.Y[1], t.X[2], t.Y[2], t.C[0],
                                t.C[1], t.C[2], alpha);
            int32_t drawn = 0;
            for (int32_t y = 0; y < h; ++y)
                for (int32_t x = 0; x < w; ++x) {
                    const std::string where = "alpha " + std::to_string(alpha) + " tri " +
                                              std::to_string(&t - tris) + " at " + std::to_string(x) + "," +
                                              std::to_string(y);
                    auto want = RefTriangle(t, x, y);
                    if (!want) {
                        EXPECT_EQ(dst.At(x, y), before.At(x, y)) << where;
                        continue;
                    }
                    ++drawn;
                    // The blend weighs in 1/256 steps, 255 counting as a whole; its truncation adds
                    // up to one unit to the colour's own.
                    const TRgb d = RgbOf(before.At(x, y));
                    // 255 gives 256 / 256 = 1, a full replacement, while 100 gives 100 / 256 =
                    // 0.39.
                    const double f = (alpha + (alpha >> 7)) / 256.0;
                    *want = {d.R + (want->R - d.R) * f, d.G + (want->G - d.G) * f, d.B + (want->B - d.B) * f};
                    ExpectNear(dst.At(x, y), *want, alpha == 255 ? 1.0 : 1.0 + f, where);
                    EXPECT_EQ(dst.At(x, y) >> 24, 0xFFu) << where;
                }
            EXPECT_GT(drawn, 10);
        }
    }
}

TEST(PixelOps, GouraudTrianglesFillEveryCoveredPixelOnce) {
    // Blending grey over black twice would darken less than once: one value proves one write.
    const int32_t w = 20, h = 12;
    // True when the whole buffer holds one value other than zero. A missed pixel would still be 0,
    // and one blended twice would differ from its neighbours.
    auto once = [](const TBuf& b) {
        const uint32_t first = b.Px[0];
        return std::all_of(b.Px.begin(), b.Px.end(), [&](uint32_t p) { return p == first && p != 0; });
    };
    TBuf big = Filled(w, h, 0);
    // The long side runs along x + y = 95, far beyond the buffer's last corner at 20 + 12 = 32, so
    // the triangle covers everything.
    FillGouraudTriangle(big.Px.data(), w, h, -5, -5, 100, -5, -5, 100, 0x808080, 0x808080, 0x808080, 128);
    EXPECT_TRUE(once(big));

    TBuf split = Filled(w, h, 0); // two triangles sharing the diagonal of the buffer
    // The shared diagonal passes exactly through some pixel centres, such as (2.5, 1.5), since 1.5
    // / 2.5 = 12 / 20. Exactly one of the two triangles has to take such a pixel.
    FillGouraudTriangle(split.Px.data(), w, h, 0, 0, w, 0, w, h, 0x808080, 0x808080, 0x808080, 128);
    FillGouraudTriangle(split.Px.data(), w, h, 0, 0, w, h, 0, h, 0x808080, 0x808080, 0x808080, 128);
    EXPECT_TRUE(once(split));
    EXPECT_EQ(split.Px[0], big.Px[0]);

    TBuf none = Filled(w, h, 0);
    // No area, zero alpha and a corner that is not a number each have to leave the buffer black.
    FillGouraudTriangle(none.Px.data(), w, h, 0, 0, 5, 5, 10, 10, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
                        255); // collinear
    FillGouraudTriangle(none.Px.data(), w, h, 0, 0, w, 0, 0, h, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0);
    FillGouraudTriangle(none.Px.data(), w, h, 0, 0, NAN, 0, 0, h, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 255);
    EXPECT_EQ(none.Px, Filled(w, h, 0).Px);
}

namespace {

// A paint device that records the lines, polylines and ellipses its painter hands over.
class TRecordingEngine : public QPaintEngine {
public:
    // Claiming all features keeps QPainter from emulating what an engine lacks, so the calls
    // arrive here in the form in which they were made.
    TRecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    std::vector<QLine> Lines;
    std::vector<QPolygon> Polylines;
    std::vector<QRect> Ellipses;

    // The painter becomes active only if this returns true.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    Type type() const override { return QPaintEngine::User; }
    void drawLines(const QLine* lines, int count) override {
        Lines.insert(Lines.end(), lines, lines + count);
    }
    void drawLines(const QLineF* lines, int count) override {
        // Lines with fractional ends are rounded to whole pixels, so both overloads fill the same
        // list and tests need not care which one Qt picks.
        for (int i = 0; i < count; ++i) Lines.push_back(lines[i].toLine());
    }
    void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override {
        // Closed polygons arrive through the same call and are left out; only open polylines are
        // recorded.
        if (mode == PolylineMode) Polylines.emplace_back(QList<QPoint>(points, points + count));
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        QPolygon p;
        for (int i = 0; i < count; ++i) p << points[i].toPoint();
        if (mode == PolylineMode) Polylines.push_back(p);
    }
    void drawEllipse(const QRect& r) override { Ellipses.push_back(r); }
    void drawEllipse(const QRectF& r) override { Ellipses.push_back(r.toRect()); }
};

class TRecordingDevice : public QPaintDevice {
public:
    // Mutable because paintEngine is const in Qt but has to return a pointer through which the
    // engine can be changed.
    mutable TRecordingEngine Engine;
    QPaintEngine* paintEngine() const override { return &Engine; }

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth:
        case PdmHeight:
            // The nominal size is far smaller than the coordinates the tests expect. Recorded
            // lines reaching 16000 show that the limit is set by the drawing functions and not by
            // this device.
            return 1000;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return 1;
        }
    }
};

} // namespace

TEST(PixelOps, ClippedLinesStayInsideTheDrawableSquare) {
    // An empty Want means that nothing may reach the device. The square runs from -16000 to 16000
    // both ways, and a cut line keeps its slope: from (15999, 3) to (16003, 11) y rises by 2 per
    // column, so it ends at (16000, 5).
    struct Case {
        double X1, Y1, X2, Y2;
        std::optional<QLine> Want;
    } cases[] = {
        {-100000, 5, 100, 5, QLine(-16000, 5, 100, 5)},
        {1.5, 2.5, 10.5, -3.5, QLine(2, 2, 10, -4)}, // halves round to even
        {-20000, -20000, 20000, 20000, QLine(-16000, -16000, 16000, 16000)},
        {5, -1e9, 5, 1e9, QLine(5, -16000, 5, 16000)},
        {15999, 3, 16003, 11, QLine(15999, 3, 16000, 5)},
        {30000, 100, 20000, -100, std::nullopt}, // wholly right of the square
        {20000, -5e5, 20000, 5e5, std::nullopt}, // parallel to the edge, outside
        {0, 0, NAN, 4, std::nullopt},
        {0, 0, INFINITY, 4, std::nullopt},
    };
    for (const Case& c : cases) {
        TRecordingDevice dev;
        {
            QPainter p(&dev);
            DrawClippedLine(p, c.X1, c.Y1, c.X2, c.Y2);
        }
        const auto& lines = dev.Engine.Lines;
        if (!c.Want) {
            EXPECT_TRUE(lines.empty()) << c.X1 << "," << c.Y1 << " " << c.X2 << "," << c.Y2;
            continue;
        }
        ASSERT_EQ(lines.size(), 1u) << c.X1 << "," << c.Y1;
        EXPECT_EQ(lines[0], *c.Want) << c.X1 << "," << c.Y1 << " " << c.X2 << "," << c.Y2;
    }
}

TEST(PixelOps, PolylinesFarOutsideAreDrawnSegmentBySegment) {
    TRecordingDevice inside;
    // Points exactly on the limit still count as inside, so this goes through as one polyline,
    // unchanged.
    const QPolygon near{QPoint(0, 0), QPoint(16000, 100), QPoint(-16000, -16000)};
    {
        QPainter p(&inside);
        DrawClippedPolyline(p, near);
    }
    ASSERT_EQ(inside.Engine.Polylines.size(), 1u);
    EXPECT_EQ(inside.Engine.Polylines[0], near);
    EXPECT_TRUE(inside.Engine.Lines.empty());

    TRecordingDevice outside;
    {
        QPainter p(&outside);
        DrawClippedPolyline(p, QPolygon{QPoint(0, 0), QPoint(20000, 100), QPoint(0, 200)});
    }
    EXPECT_TRUE(outside.Engine.Polylines.empty());
    // Leaving for x = 20000, the first segment crosses 16000 at y = 100 * 0.8 = 80; coming back,
    // the second crosses it at 120. The two cut ends no longer meet, so they are drawn as separate
    // lines.
    const std::vector<QLine> want{QLine(0, 0, 16000, 80), QLine(16000, 120, 0, 200)};
    EXPECT_EQ(outside.Engine.Lines, want);
}

TEST(PixelOps, CanvasEllipseHandsTheBoundsToThePaintDevice) {
    TRecordingDevice dev;
    {
        QPainter p(&dev);
        CanvasEllipse(p, 10, 20, 30, 60);
        CanvasEllipse(p, 30, 60, 10, 20);
    }
    // The right and bottom bounds are not part of the shape: 30 - 10 - 1 = 19 wide and 60 - 20 - 1
    // = 39 high. Corners given in reverse order are sorted first, so both calls record the same
    // rectangle.
    const std::vector<QRect> want{QRect(10, 20, 19, 39), QRect(10, 20, 19, 39)};
    EXPECT_EQ(dev.Engine.Ellipses, want);
}
