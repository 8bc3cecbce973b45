#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "engine/core/Math.h"
#include "engine/render/SpriteBlend.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::render {

/// Sprites' pixels, and the sprites stretched to the sizes they are drawn at, kept from frame
/// to frame. SDL's software renderer stretches a sprite copied at another size than its own
/// into a scratch image at every copy (with SDL_SoftStretchLinear) and then blends that image;
/// a sprite stretched here the same way once and copied at its own size blends the very same
/// pixels, without the stretch and the scratch image each time.
class SdlStretchedSprites {
  public:
    /// Makes textures with a renderer it does not own; it must outlive this.
    explicit SdlStretchedSprites(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlStretchedSprites();
    SdlStretchedSprites(const SdlStretchedSprites&) = delete;
    SdlStretchedSprites& operator=(const SdlStretchedSprites&) = delete;

    /// Keeps a sprite's pixels, its texture's in SDL's 32-bit layout format.
    void Keep(const std::string& sprite, std::uint32_t format, SpritePixels pixels);
    /// The sprite's pixels at a size: its own, or stretched (made on first use); null for a
    /// sprite not kept or when SDL cannot stretch it.
    const SpritePixels* Pixels(const std::string& sprite, Vec2Int size, std::uint64_t frame);
    /// The sprite stretched to another size than its own, as a texture; null as for Pixels.
    SDL_Texture* Texture(const std::string& sprite, Vec2Int size, std::uint64_t frame);
    /// Frees a sprite's pixels and its stretched copies.
    void Forget(const std::string& sprite);
    /// Frees what was not used for a while.
    void ForgetUnused(std::uint64_t frame);

  private:
    struct Source {
        std::uint32_t format = 0;
        SpritePixels pixels;
    };
    struct Made {
        SpritePixels pixels;
        SDL_Texture* texture = nullptr;  ///< Made on first use.
        std::uint64_t lastUsed = 0;
    };
    Made* Stretched(const std::string& sprite, Vec2Int size, std::uint64_t frame);
    static bool Stretch(const Source& source, Vec2Int size, SpritePixels& stretched);

    SDL_Renderer* renderer_;
    std::map<std::string, Source> sources_;
    std::map<std::tuple<std::string, int, int>, Made> made_;
};

}  // namespace engine::render
