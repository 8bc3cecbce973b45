#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Math.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::render {

/// Sprites stretched to the sizes they are drawn at, kept from frame to frame. SDL's software
/// renderer stretches a sprite copied at another size than its own into a scratch image at
/// every copy (with SDL_SoftStretchLinear) and then blends that image; a texture stretched here
/// the same way once and copied at its own size blends the very same pixels, without the
/// stretch and the scratch image each time.
class SdlStretchedSprites {
  public:
    /// Makes textures with a renderer it does not own; it must outlive this.
    explicit SdlStretchedSprites(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlStretchedSprites();
    SdlStretchedSprites(const SdlStretchedSprites&) = delete;
    SdlStretchedSprites& operator=(const SdlStretchedSprites&) = delete;

    /// Keeps a sprite's pixels, in an SDL 32-bit layout, to stretch later.
    void Keep(const std::string& sprite, Vec2Int size, std::uint32_t format,
              std::vector<std::uint8_t> pixels);
    /// The sprite stretched to a size (made on first use); null for a sprite not kept or when
    /// SDL cannot make it.
    SDL_Texture* Stretched(const std::string& sprite, Vec2Int size, std::uint64_t frame);
    /// Frees the textures not used for a while.
    void ForgetUnused(std::uint64_t frame);

  private:
    struct Source {
        Vec2Int size{0, 0};
        std::uint32_t format = 0;
        std::vector<std::uint8_t> pixels;
    };
    struct Made {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUsed = 0;
    };
    SDL_Texture* Stretch(const Source& source, Vec2Int size) const;

    SDL_Renderer* renderer_;
    std::map<std::string, Source> sources_;
    std::map<std::tuple<std::string, int, int>, Made> made_;
};

}  // namespace engine::render
