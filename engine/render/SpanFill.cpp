/*
 * Blends one colour over a run of pixels in two roundings. Each constructor works out once what
 * the colour adds to every channel, and Over then only scales the pixels below and adds that sum.
 * With SSE2 on x86-64 it takes four pixels at a time, and a plain loop with the same arithmetic
 * finishes the run, so a pixel's result does not depend on its position in it.
 */
#include "engine/render/SpanFill.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__) && defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace engine::render {
namespace {

#if defined(__SSE2__) && defined(__x86_64__)
/// x / 255 rounded down in every 16-bit lane, exact for every lane value: (x * 0x8081) >> 23.
__m128i DivideBy255(__m128i x) {
    // The high-half multiply already shifts by 16, so 7 more make 23. The largest product a blend
    // gives, 255 * 255 = 65025, comes out as 255.
    return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
}
#endif

}  // namespace

SpanFill::TriangleBlend::TriangleBlend(std::uint32_t colour, int alphaShift)
    : alpha_((colour >> alphaShift) & 0xFF), added_(0), opaque_(colour) {
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t channel = shift == alphaShift ? 255 : (colour >> shift) & 0xFF;
        added_ |= (channel * alpha_ >> 8) << shift;
    }
}

void SpanFill::TriangleBlend::Over(std::uint32_t* pixels, int count) const {
    // Both ends need their own path: the shift by 8 would turn a 255 below into 254 at alpha 0,
    // and a colour channel of 255 into 254 at alpha 255.
    if (alpha_ == 0) {
        return;
    }
    if (alpha_ == 255) {
        Write(pixels, count, opaque_);
        return;
    }
    const std::uint32_t kept = 255 - alpha_;
    int x = 0;
#if defined(__SSE2__) && defined(__x86_64__)
    // Four pixels at a time in 16-bit lanes: below * kept stays within 16 bits.
    const __m128i zero = _mm_setzero_si128();
    const __m128i keptLanes = _mm_set1_epi16(static_cast<short>(kept));
    const __m128i added = _mm_set1_epi32(static_cast<int>(added_));
    for (; x + 4 <= count; x += 4) {
        auto* at = reinterpret_cast<__m128i*>(pixels + x);
        const __m128i below = _mm_loadu_si128(at);
        const __m128i low =
            _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(below, zero), keptLanes), 8);
        const __m128i high =
            _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(below, zero), keptLanes), 8);
        // Each byte's sum stays within 255, so bytes add without carrying into the next.
        _mm_storeu_si128(at, _mm_add_epi8(_mm_packus_epi16(low, high), added));
    }
#endif
    for (; x < count; ++x) {
        const std::uint32_t below = pixels[x];
        std::uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            // With alpha 128, a colour channel of 200 over 100 gives 100 + (100 * 127 >> 8) = 100
            // + 49 = 149.
            out |= (((below >> shift) & 0xFF) * kept >> 8) << shift;
        }
        pixels[x] = out + added_;
    }
}

SpanFill::RectangleBlend::RectangleBlend(std::uint32_t colour, int alphaShift) : added_(0) {
    const std::uint32_t alpha = (colour >> alphaShift) & 0xFF;
    kept_ = 255 - alpha;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t channel = (colour >> shift) & 0xFF;
        added_ |= (shift == alphaShift ? alpha : channel * alpha / 255) << shift;
    }
}

// No early exits are needed here: dividing by 255 is exact at both ends, so alpha 0 keeps each
// pixel and alpha 255 replaces it.
void SpanFill::RectangleBlend::Over(std::uint32_t* pixels, int count) const {
    int x = 0;
#if defined(__SSE2__) && defined(__x86_64__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i keptLanes = _mm_set1_epi16(static_cast<short>(kept_));
    const __m128i added = _mm_set1_epi32(static_cast<int>(added_));
    for (; x + 4 <= count; x += 4) {
        auto* at = reinterpret_cast<__m128i*>(pixels + x);
        const __m128i below = _mm_loadu_si128(at);
        const __m128i low = DivideBy255(_mm_mullo_epi16(_mm_unpacklo_epi8(below, zero), keptLanes));
        const __m128i high =
            DivideBy255(_mm_mullo_epi16(_mm_unpackhi_epi8(below, zero), keptLanes));
        _mm_storeu_si128(at, _mm_add_epi8(_mm_packus_epi16(low, high), added));
    }
#endif
    for (; x < count; ++x) {
        const std::uint32_t below = pixels[x];
        std::uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            out |= (((below >> shift) & 0xFF) * kept_ / 255) << shift;
        }
        // The two rounded-down parts sum to at most 255, so no channel carries into the next.
        pixels[x] = out + added_;
    }
}

}  // namespace engine::render
