#include "engine/render/SpriteBlend.h"

#include <algorithm>

#if defined(__SSE2__) && defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace engine::render {
namespace {

std::uint32_t Channel(std::uint32_t pixel, int shift) {
    return (pixel >> shift) & 0xFF;
}

/// One pixel, step for step as SDL computes it.
std::uint32_t Blend(std::uint32_t source, std::uint32_t target,
                    const std::array<std::uint32_t, 4>& tint) {
    std::uint32_t red = Channel(source, 16) * tint[0] / 255;
    std::uint32_t green = Channel(source, 8) * tint[1] / 255;
    std::uint32_t blue = Channel(source, 0) * tint[2] / 255;
    const std::uint32_t alpha = Channel(source, 24) * tint[3] / 255;
    if (alpha < 255) {
        red = red * alpha / 255;
        green = green * alpha / 255;
        blue = blue * alpha / 255;
    }
    const std::uint32_t rest = 255 - alpha;
    return (alpha + rest * Channel(target, 24) / 255) << 24 |
           (red + rest * Channel(target, 16) / 255) << 16 |
           (green + rest * Channel(target, 8) / 255) << 8 |
           (blue + rest * Channel(target, 0) / 255);
}

/// One pixel of an untinted copy, step for step as SDL computes it.
std::uint32_t UntintedPixel(std::uint32_t source, std::uint32_t target) {
    const std::uint32_t alpha = source >> 24;
    if (alpha == 0) {
        return target;
    }
    if (alpha == 255) {
        return source;
    }
    const auto channel = [&](int shift) {
        const auto colour = static_cast<int>(Channel(source, shift));
        const auto below = static_cast<int>(Channel(target, shift));
        return static_cast<std::uint32_t>(below + ((colour - below) * static_cast<int>(alpha) >> 8))
               << shift;
    };
    return (alpha + (Channel(target, 24) * (255 - alpha) >> 8)) << 24 | channel(16) | channel(8) |
           channel(0);
}

#if defined(__SSE2__) && defined(__x86_64__)
/// x / 255 in every 16-bit lane, exact for every lane value: (x * 0x8081) >> 23.
__m128i DivideBy255(__m128i x) {
    return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
}

/// Calls blend with each two source pixels, not both fully transparent, and the two target
/// pixels they go over.
template <class BlendPair>
void ForEachShownPair(const std::uint32_t* source, std::uint32_t* target, int count,
                      BlendPair blend) {
    for (int x = 0; x + 2 <= count; x += 2) {
        const __m128i pair = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(source + x));
        if ((_mm_cvtsi128_si64(pair) & 0xFF000000FF000000) == 0) {
            continue;  // both fully transparent
        }
        blend(pair, reinterpret_cast<__m128i*>(target + x));
    }
}

/// Two pixels at a time, in 16-bit lanes (blue, green, red, alpha of each): the same steps as
/// Blend, every product within 16 bits. Premultiplying by an alpha of 255 and scaling the alpha
/// lane by 255 change nothing, so those steps need no test.
void BlendPairs(const std::uint32_t* source, std::uint32_t* target, int count,
                const std::array<std::uint32_t, 4>& tint) {
    const __m128i zero = _mm_setzero_si128();
    const auto lane = [](std::uint32_t value) { return static_cast<short>(value); };
    const __m128i tints = _mm_set_epi16(lane(tint[3]), lane(tint[0]), lane(tint[1]), lane(tint[2]),
                                        lane(tint[3]), lane(tint[0]), lane(tint[1]), lane(tint[2]));
    const __m128i full = _mm_set1_epi16(255);
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    ForEachShownPair(source, target, count, [&](__m128i pair, __m128i* at) {
        const __m128i tinted = DivideBy255(_mm_mullo_epi16(_mm_unpacklo_epi8(pair, zero), tints));
        const __m128i alpha =
            _mm_shufflehi_epi16(_mm_shufflelo_epi16(tinted, 0xFF), 0xFF);  // each pixel's alpha
        const __m128i scale =
            _mm_or_si128(_mm_andnot_si128(alphaLanes, alpha), _mm_and_si128(alphaLanes, full));
        const __m128i premultiplied = DivideBy255(_mm_mullo_epi16(tinted, scale));
        const __m128i below = _mm_unpacklo_epi8(_mm_loadl_epi64(at), zero);
        const __m128i kept = DivideBy255(_mm_mullo_epi16(below, _mm_sub_epi16(full, alpha)));
        _mm_storel_epi64(at, _mm_packus_epi16(_mm_add_epi16(premultiplied, kept), zero));
    });
}

/// Two pixels at a time of an untinted copy, in 16-bit lanes: the same steps as
/// UntintedPixel. The colour's difference from the image times alpha needs 17 bits with its
/// sign, so it is shifted in 32-bit lanes.
void BlendUntintedPairs(const std::uint32_t* source, std::uint32_t* target, int count) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    ForEachShownPair(source, target, count, [&](__m128i pair, __m128i* at) {
        const __m128i colour = _mm_unpacklo_epi8(pair, zero);
        const __m128i below = _mm_unpacklo_epi8(_mm_loadl_epi64(at), zero);
        const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(colour, 0xFF), 0xFF);
        const __m128i difference = _mm_sub_epi16(colour, below);
        const __m128i low = _mm_mullo_epi16(difference, alpha);
        const __m128i high = _mm_mulhi_epi16(difference, alpha);
        const __m128i moved = _mm_packs_epi32(_mm_srai_epi32(_mm_unpacklo_epi16(low, high), 8),
                                              _mm_srai_epi32(_mm_unpackhi_epi16(low, high), 8));
        const __m128i blended = _mm_add_epi16(below, moved);
        const __m128i coverage = _mm_add_epi16(
            alpha, _mm_srli_epi16(_mm_mullo_epi16(below, _mm_sub_epi16(full, alpha)), 8));
        __m128i out = _mm_or_si128(_mm_and_si128(alphaLanes, coverage),
                                   _mm_andnot_si128(alphaLanes, blended));
        // Opaque pixels are copied, transparent ones leave the image as it is.
        const __m128i opaque = _mm_cmpeq_epi16(alpha, full);
        const __m128i clear = _mm_cmpeq_epi16(alpha, zero);
        out = _mm_or_si128(_mm_and_si128(opaque, colour), _mm_andnot_si128(opaque, out));
        out = _mm_or_si128(_mm_and_si128(clear, below), _mm_andnot_si128(clear, out));
        _mm_storel_epi64(at, _mm_packus_epi16(out, zero));
    });
}
#endif

/// A row's pixels of an untinted copy: pairs at a time where the processor allows.
void BlendUntintedRow(const std::uint32_t* source, std::uint32_t* target, int count) {
    int x = 0;
#if defined(__SSE2__) && defined(__x86_64__)
    BlendUntintedPairs(source, target, count);
    x = count - count % 2;
#endif
    for (; x < count; ++x) {
        target[x] = UntintedPixel(source[x], target[x]);
    }
}

/// A row's pixels: pairs at a time where the processor allows, the rest one by one.
void BlendRow(const std::uint32_t* source, std::uint32_t* target, int count,
              const std::array<std::uint32_t, 4>& tint) {
    int x = 0;
#if defined(__SSE2__) && defined(__x86_64__)
    BlendPairs(source, target, count, tint);
    // Pairs cover the even part of the row: of 7 pixels, 6 are done and the loop below takes the
    // last.
    x = count - count % 2;
#endif
    for (; x < count; ++x) {
        if ((source[x] >> 24) != 0) {
            target[x] = Blend(source[x], target[x], tint);
        }
    }
}

/// Calls blend(source, target, count) for the part of each row of the sprite's part that is
/// not fully transparent, with the pixels where it goes.
template <typename Blend>
void ForEachCoveredRow(const SpritePixels& sprite, Vec2Int from, std::uint32_t* image,
                       int imageStride, Vec2Int at, Vec2Int size, Blend&& blend) {
    for (int y = 0; y < size.y; ++y) {
        const auto& covered = sprite.covered[static_cast<std::size_t>(from.y + y)];
        const int first = std::max(covered[0] - from.x, 0);
        const int end = std::min(covered[1] - from.x, size.x);
        const std::uint32_t* source =
            &sprite.pixels[static_cast<std::size_t>((from.y + y) * sprite.size.x + from.x)];
        std::uint32_t* target = image + static_cast<std::ptrdiff_t>(at.y + y) * imageStride + at.x;
        if (first < end) {
            blend(source + first, target + first, end - first);
        }
    }
}

}  // namespace

// Looks at alpha alone and keeps gaps inside the span: alphas 0, 0, 9, 0, 9, 0 give {2, 5}. A
// wholly transparent row gets an empty span, both ends at size.x.
void SpritePixels::FindCovered() {
    covered.assign(static_cast<std::size_t>(size.y), {0, 0});
    for (int y = 0; y < size.y; ++y) {
        const std::uint32_t* row = &pixels[static_cast<std::size_t>(y * size.x)];
        int first = 0;
        while (first < size.x && (row[first] >> 24) == 0) {
            ++first;
        }
        int end = size.x;
        while (end > first && (row[end - 1] >> 24) == 0) {
            --end;
        }
        covered[static_cast<std::size_t>(y)] = {first, end};
    }
}

void BlendTinted(const SpritePixels& sprite, Vec2Int from, std::uint32_t* image, int imageStride,
                 Vec2Int at, Vec2Int size, const std::array<std::uint32_t, 4>& tint) {
    ForEachCoveredRow(sprite, from, image, imageStride, at, size,
                      [&](const std::uint32_t* source, std::uint32_t* target, int count) {
                          BlendRow(source, target, count, tint);
                      });
}

void BlendUntinted(const SpritePixels& sprite, Vec2Int from, std::uint32_t* image, int imageStride,
                   Vec2Int at, Vec2Int size) {
    ForEachCoveredRow(sprite, from, image, imageStride, at, size, BlendUntintedRow);
}

}  // namespace engine::render
