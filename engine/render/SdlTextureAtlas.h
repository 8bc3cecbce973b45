#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/ShelfPacker.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::render {

/// An image's place in the atlas: its texture coordinates, and its shelf.
struct AtlasRegion {
    Vec2 uvMin{0, 0};
    Vec2 uvMax{0, 0};
    ShelfSpot spot;
};

/// One texture of a renderer holding many small images (sprites and text) and a white block
/// that plain colours sample, so that a frame's triangles, whatever they show, go to the GPU in
/// one draw call instead of one for each change of image. Every image is put in with its edge
/// pixels repeated around it: filtered sampling near its edge sees what it would at the edge of
/// a texture of its own.
class SdlTextureAtlas {
  public:
    static constexpr int kMaxSide = 2048;

    /// Makes the texture; Valid() tells whether the renderer gave one.
    explicit SdlTextureAtlas(SDL_Renderer* renderer);
    ~SdlTextureAtlas();
    SdlTextureAtlas(const SdlTextureAtlas&) = delete;
    SdlTextureAtlas& operator=(const SdlTextureAtlas&) = delete;

    bool Valid() const { return texture_ != nullptr; }
    SDL_Texture* Texture() const { return texture_; }
    /// Copies an image of 32-bit pixels in an SDL layout into the atlas, for this frame; none
    /// when it does not fit (too large, or the atlas is full of this frame's images).
    std::optional<AtlasRegion> Add(const void* pixels, int pitch, std::uint32_t format,
                                   Vec2Int size, std::uint64_t frame);
    /// Whether an image added earlier is still there; if so it is kept for this frame.
    bool Keep(const AtlasRegion& region, std::uint64_t frame);
    bool Holds(const AtlasRegion& region) const { return packer_.Holds(region.spot); }
    /// Texture coordinates of a pixel that is white and opaque all around.
    Vec2 WhiteUv() const { return whiteUv_; }

    /// Repeats an image's edge pixels one pixel out: the image lies inside rows and columns one
    /// wider on each side, as size.x + 2 pixels a row.
    static void RepeatEdges(std::vector<std::uint32_t>& padded, Vec2Int size);
    /// The texture coordinates of the image inside a padded rectangle placed at a texel.
    static AtlasRegion RegionOf(Vec2Int paddedAt, Vec2Int size, Vec2Int side);

  private:
    /// Fills staging_ with the image and its repeated edge, in the atlas's layout.
    bool Stage(const void* pixels, int pitch, std::uint32_t format, Vec2Int size);

    SDL_Texture* texture_ = nullptr;
    Vec2Int side_{0, 0};
    ShelfPacker packer_{Vec2Int(0, 0)};
    Vec2 whiteUv_{0, 0};
    std::vector<std::uint32_t> staging_;
};

}  // namespace engine::render
