/*
 * Keeps sprites' source pixels and makes copies of them at requested sizes, so that a sprite drawn
 * again at the same size is not stretched again. Both lookups go through Stretched, which makes a
 * missing copy and stamps it with the frame, while a copy's SDL texture is created only once
 * Texture asks for it. Sources must be handed to Keep first, as an unknown sprite gives null.
 * Copies leave by Forget, by age in ForgetUnused, or all together when the table is full.
 */
#include "engine/render/SdlStretchedSprites.h"

#include <SDL.h>

#include <cstring>
#include <limits>

namespace engine::render {
namespace {

/// Stretched sprites not drawn for this many frames are freed.
constexpr std::uint64_t kKeepFrames = 120;
/// At most this many are kept; a frame that needs more frees them all and starts again.
constexpr std::size_t kMaxKept = 2048;

}  // namespace

// Must run while the renderer still exists, since the textures belong to it. Copies used only for
// their pixels hold a null texture, for which SDL frees nothing.
SdlStretchedSprites::~SdlStretchedSprites() {
    for (auto& [key, made] : made_) {
        SDL_DestroyTexture(made.texture);
    }
}

// Replaces the source alone: copies already stretched under this name stay, so Forget comes first
// when a sprite's pixels change.
void SdlStretchedSprites::Keep(const std::string& sprite, std::uint32_t format,
                               SpritePixels pixels) {
    pixels.FindCovered();
    sources_[sprite] = Source{format, std::move(pixels)};
}

const SpritePixels* SdlStretchedSprites::Pixels(const std::string& sprite, Vec2Int size,
                                                std::uint64_t frame) {
    const auto source = sources_.find(sprite);
    // At the sprite's own size the source itself serves, with no copy made or stamped.
    if (source != sources_.end() && source->second.pixels.size == size) {
        return &source->second.pixels;
    }
    Made* made = Stretched(sprite, size, frame);
    return made != nullptr ? &made->pixels : nullptr;
}

SDL_Texture* SdlStretchedSprites::Texture(const std::string& sprite, Vec2Int size,
                                          std::uint64_t frame) {
    Made* made = Stretched(sprite, size, frame);
    if (made == nullptr) {
        return nullptr;
    }
    // A failed creation leaves this null, so the next call tries again from the kept pixels.
    if (made->texture == nullptr) {
        made->texture = SDL_CreateTexture(renderer_, sources_[sprite].format,
                                          SDL_TEXTUREACCESS_STATIC, size.x, size.y);
        if (made->texture != nullptr) {
            SDL_UpdateTexture(made->texture, nullptr, made->pixels.pixels.data(), size.x * 4);
            SDL_SetTextureBlendMode(made->texture, SDL_BLENDMODE_BLEND);
        }
    }
    return made->texture;
}

SdlStretchedSprites::Made* SdlStretchedSprites::Stretched(const std::string& sprite, Vec2Int size,
                                                          std::uint64_t frame) {
    const auto source = sources_.find(sprite);
    if (source == sources_.end()) {
        return nullptr;
    }
    const auto key = std::make_tuple(sprite, size.x, size.y);
    auto found = made_.find(key);
    if (found == made_.end()) {
        SpritePixels stretched;
        if (!Stretch(source->second, size, stretched)) {
            return nullptr;
        }
        if (made_.size() >= kMaxKept) {
            // Passing a later frame makes even copies used now look too old: at frame 500 it
            // passes 621, and 621 - 500 = 121 exceeds 120. Pointers and textures handed out
            // earlier are therefore gone after this; the new copy is added afterwards and
            // survives.
            ForgetUnused(frame + kKeepFrames + 1);
        }
        found = made_.emplace(key, Made{std::move(stretched), nullptr, frame}).first;
    }
    found->second.lastUsed = frame;
    return &found->second;
}

bool SdlStretchedSprites::Stretch(const Source& source, Vec2Int size, SpritePixels& stretched) {
    // The source as the texture SDL holds it, stretched over the whole of a new image as SDL
    // stretches it into its scratch image.
    const Vec2Int from = source.pixels.size;
    // Wraps the source's pixels without copying them, so freeing this surface leaves them alone;
    // the stretch only reads them.
    SDL_Surface* original =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(source.pixels.pixels.data()),
                                           from.x, from.y, 32, from.x * 4, source.format);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, source.format);
    SDL_Rect whole{0, 0, from.x, from.y};
    const bool made = original != nullptr && to != nullptr &&
                      SDL_SoftStretchLinear(original, &whole, to, nullptr) == 0;
    if (made) {
        stretched.size = size;
        stretched.pixels.resize(static_cast<std::size_t>(size.x) *
                                static_cast<std::size_t>(size.y));
        for (int y = 0; y < size.y; ++y) {
            // Rows are packed in the result, but lie pitch bytes apart in SDL's surface.
            std::memcpy(&stretched.pixels[static_cast<std::size_t>(y * size.x)],
                        static_cast<const std::uint8_t*>(to->pixels) + y * to->pitch,
                        static_cast<std::size_t>(size.x) * 4);
        }
        stretched.FindCovered();
    }
    SDL_FreeSurface(to);
    SDL_FreeSurface(original);
    return made;
}

void SdlStretchedSprites::Forget(const std::string& sprite) {
    sources_.erase(sprite);
    // Keys sort by sprite first, so the smallest possible sizes find the start of its run of
    // copies.
    auto it = made_.lower_bound(
        std::make_tuple(sprite, std::numeric_limits<int>::min(), std::numeric_limits<int>::min()));
    while (it != made_.end() && std::get<0>(it->first) == sprite) {
        SDL_DestroyTexture(it->second.texture);
        it = made_.erase(it);
    }
}

void SdlStretchedSprites::ForgetUnused(std::uint64_t frame) {
    for (auto it = made_.begin(); it != made_.end();) {
        // Unsigned, so frame must not be behind lastUsed. A copy last used at frame 100 stays at
        // 220 and goes at 221.
        if (frame - it->second.lastUsed > kKeepFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = made_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::render
