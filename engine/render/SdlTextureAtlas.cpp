#include "engine/render/SdlTextureAtlas.h"

#include <SDL.h>

#include <algorithm>

namespace engine::render {
namespace {

/// The white block's side: filtered sampling at its centre reads only white pixels.
constexpr int kWhiteSide = 4;
/// The pixel layout of the atlas: the one the font's text images come in, so the images made
/// every frame are copied without converting (sprites, made once, are converted).
constexpr std::uint32_t kAtlasFormat = SDL_PIXELFORMAT_ARGB8888;

}  // namespace

SdlTextureAtlas::SdlTextureAtlas(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) {
        return;
    }
    const int wide = info.max_texture_width > 0 ? info.max_texture_width : kMaxSide;
    const int tall = info.max_texture_height > 0 ? info.max_texture_height : kMaxSide;
    side_ = Vec2Int(std::min(kMaxSide, wide), std::min(kMaxSide, tall));
    texture_ =
        SDL_CreateTexture(renderer, kAtlasFormat, SDL_TEXTUREACCESS_STATIC, side_.x, side_.y);
    if (texture_ == nullptr) {
        return;
    }
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
    // The white block takes the top rows; the images are packed below it.
    const std::vector<std::uint32_t> white(kWhiteSide * kWhiteSide, 0xFFFFFFFFu);
    const SDL_Rect block{0, 0, kWhiteSide, kWhiteSide};
    SDL_UpdateTexture(texture_, &block, white.data(), kWhiteSide * 4);
    whiteUv_ = Vec2(kWhiteSide * 0.5f) / Vec2(side_);
    packer_ = ShelfPacker(Vec2Int(side_.x, side_.y - kWhiteSide));
}

SdlTextureAtlas::~SdlTextureAtlas() {
    if (texture_ != nullptr) {
        SDL_DestroyTexture(texture_);
    }
}

std::optional<AtlasRegion> SdlTextureAtlas::Add(const void* pixels, int pitch, std::uint32_t format,
                                                Vec2Int size, std::uint64_t frame) {
    if (texture_ == nullptr || size.x <= 0 || size.y <= 0) {
        return std::nullopt;
    }
    const Vec2Int padded = size + Vec2Int(2);
    const std::optional<ShelfSpot> spot = packer_.Place(padded, frame);
    if (!spot || !Stage(pixels, pitch, format, size)) {
        return std::nullopt;
    }
    const Vec2Int at = spot->at + Vec2Int(0, kWhiteSide);
    const SDL_Rect target{at.x, at.y, padded.x, padded.y};
    SDL_UpdateTexture(texture_, &target, staging_.data(), padded.x * 4);
    AtlasRegion region = RegionOf(at, size, side_);
    region.spot = *spot;
    return region;
}

AtlasRegion SdlTextureAtlas::RegionOf(Vec2Int paddedAt, Vec2Int size, Vec2Int side) {
    const Vec2 inner(paddedAt + Vec2Int(1));
    return AtlasRegion{inner / Vec2(side), (inner + Vec2(size)) / Vec2(side), {}};
}

bool SdlTextureAtlas::Keep(const AtlasRegion& region, std::uint64_t frame) {
    if (!packer_.Holds(region.spot)) {
        return false;
    }
    packer_.Use(region.spot, frame);
    return true;
}

bool SdlTextureAtlas::Stage(const void* pixels, int pitch, std::uint32_t format, Vec2Int size) {
    const int wide = size.x + 2;
    staging_.resize(static_cast<std::size_t>(wide) * (size.y + 2));
    std::uint32_t* inner = staging_.data() + wide + 1;
    if (SDL_ConvertPixels(size.x, size.y, format, pixels, pitch, kAtlasFormat, inner, wide * 4) !=
        0) {
        return false;
    }
    RepeatEdges(staging_, size);
    return true;
}

void SdlTextureAtlas::RepeatEdges(std::vector<std::uint32_t>& padded, Vec2Int size) {
    const auto wide = static_cast<std::size_t>(size.x + 2);
    for (int y = 1; y <= size.y; ++y) {
        std::uint32_t* row = padded.data() + static_cast<std::size_t>(y) * wide;
        row[0] = row[1];
        row[wide - 1] = row[wide - 2];
    }
    // The rows above and below, corners included, as the first and last rows.
    std::copy_n(padded.data() + wide, wide, padded.data());
    std::copy_n(padded.data() + static_cast<std::size_t>(size.y) * wide, wide,
                padded.data() + static_cast<std::size_t>(size.y + 1) * wide);
}

}  // namespace engine::render
