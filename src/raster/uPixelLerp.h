#pragma once
// The bilinear sample of a 32-bit pixel on all four channels at once: the horizontal lerps of both
// rows, then the vertical one, each a + (b - a) * w / 256 rounded down, exactly as the per-channel
// form. Every sum stays below 2^16, so no 16-bit lane carries into the next.
#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>

// For each weight w, four 16-bit lanes of 256 - w and four of w; built by the compiler.
struct TLerpWeights {
    alignas(16) int16_t Lanes[256][8] = {};
    constexpr TLerpWeights() {
        for (int16_t w = 0; w < 256; ++w)
            for (int i = 0; i < 4; ++i) {
                Lanes[w][i] = int16_t(256 - w);
                Lanes[w][i + 4] = w;
            }
    }
    __m128i operator[](uint32_t w) const {
        return _mm_load_si128(reinterpret_cast<const __m128i*>(Lanes[w]));
    }
};

inline constexpr TLerpWeights LerpWeights;

// q0[0..1] and q1[0..1] are the pixel pairs of the upper and lower row; wx and wy come from
// LerpWeights.
[[gnu::always_inline]] inline uint32_t BilinearPair(const uint32_t* q0, const uint32_t* q1, __m128i wx,
                                                    __m128i wy) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i r0 = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(q0)), zero);
    const __m128i r1 = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(q1)), zero);
    const __m128i m0 = _mm_mullo_epi16(r0, wx), m1 = _mm_mullo_epi16(r1, wx);
    const __m128i tb =
        _mm_srli_epi16(_mm_add_epi16(_mm_unpacklo_epi64(m0, m1), _mm_unpackhi_epi64(m0, m1)), 8);
    const __m128i m = _mm_mullo_epi16(tb, wy);
    const __m128i o = _mm_srli_epi16(_mm_add_epi16(m, _mm_srli_si128(m, 8)), 8);
    return uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(o, o)));
}
#endif
