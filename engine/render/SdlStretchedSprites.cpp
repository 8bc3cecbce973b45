#include "engine/render/SdlStretchedSprites.h"

#include <SDL.h>

namespace engine::render {
namespace {

/// Stretched textures not drawn for this many frames are freed.
constexpr std::uint64_t kKeepFrames = 120;
/// At most this many are kept; a frame that needs more frees them all and starts again.
constexpr std::size_t kMaxKept = 2048;

}  // namespace

SdlStretchedSprites::~SdlStretchedSprites() {
    for (auto& [key, made] : made_) {
        SDL_DestroyTexture(made.texture);
    }
}

void SdlStretchedSprites::Keep(const std::string& sprite, Vec2Int size, std::uint32_t format,
                               std::vector<std::uint8_t> pixels) {
    sources_[sprite] = Source{size, format, std::move(pixels)};
}

SDL_Texture* SdlStretchedSprites::Stretched(const std::string& sprite, Vec2Int size,
                                            std::uint64_t frame) {
    const auto source = sources_.find(sprite);
    if (source == sources_.end()) {
        return nullptr;
    }
    const auto key = std::make_tuple(sprite, size.x, size.y);
    auto found = made_.find(key);
    if (found == made_.end()) {
        if (made_.size() >= kMaxKept) {
            ForgetUnused(frame + kKeepFrames + 1);
        }
        found = made_.emplace(key, Made{Stretch(source->second, size), frame}).first;
    }
    found->second.lastUsed = frame;
    return found->second.texture;
}

SDL_Texture* SdlStretchedSprites::Stretch(const Source& source, Vec2Int size) const {
    // The source as the texture SDL holds it, stretched over the whole of a new image as SDL
    // stretches it into its scratch image.
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(source.pixels.data()), source.size.x, source.size.y, 32,
        source.size.x * 4, source.format);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, source.format);
    SDL_Texture* made = nullptr;
    SDL_Rect whole{0, 0, source.size.x, source.size.y};
    if (from != nullptr && to != nullptr && SDL_SoftStretchLinear(from, &whole, to, nullptr) == 0) {
        made =
            SDL_CreateTexture(renderer_, source.format, SDL_TEXTUREACCESS_STATIC, size.x, size.y);
    }
    if (made != nullptr) {
        SDL_UpdateTexture(made, nullptr, to->pixels, to->pitch);
        SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    }
    SDL_FreeSurface(to);
    SDL_FreeSurface(from);
    return made;
}

void SdlStretchedSprites::ForgetUnused(std::uint64_t frame) {
    for (auto it = made_.begin(); it != made_.end();) {
        if (frame - it->second.lastUsed > kKeepFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = made_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::render
