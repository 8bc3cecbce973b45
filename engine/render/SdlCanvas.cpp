#include "engine/render/SdlCanvas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/render/SdlRectanglePairs.h"
#include "engine/render/SpanFill.h"
#include "engine/render/SpriteArt.h"
#include "engine/render/SpriteArtCache.h"

namespace engine::render {
namespace {

/// Triangles covering at least this share of the image are counted as covers.
constexpr float kLeastCoverShare = 1.0f / 256.0f;
/// Sprites are kept stretched up to this size a side; larger copies are left to SDL.
constexpr int kMaxStretchedSide = 1024;
/// Text images not drawn for this many frames are freed.
constexpr std::uint64_t kTextKeepFrames = 120;
/// Fonts not used for this many frames are closed: longer than text images, since they cost
/// more to open again.
constexpr std::uint64_t kFontKeepFrames = 600;
/// Widths measured are kept up to this many, then measured afresh.
constexpr std::size_t kMaxCachedWidths = 8192;
/// Longest piece of text drawn as one image, in bytes; longer text is cut.
constexpr std::size_t kMaxTextBytes = 2000;
/// With a GPU's renderer, SDL's programs are linked after this many frames (LinkSdlPrograms):
/// late enough not to hold the first frame back.
constexpr std::uint64_t kFramesBeforeLinking = 3;
/// How often the atlas's entries are looked over for images since replaced.
constexpr std::uint64_t kAtlasSweepFrames = 600;

Uint8 Byte(float channel) {
    if (!(channel > 0.0f)) {
        return 0;  // also not a number
    }
    // Rounds half away from zero as std::lround does (the same byte for every float in 0..1),
    // without a library call: it runs for every corner of every triangle.
    const float scaled = std::min(channel, 1.0f) * 255.0f;
    return static_cast<Uint8>(static_cast<double>(scaled) + 0.5);
}

SDL_Color ToSdlColor(const Vec4& color) {
    return SDL_Color{Byte(color.x), Byte(color.y), Byte(color.z), Byte(color.w)};
}

SDL_Vertex ToSdl(const DrawVertex& vertex) {
    return SDL_Vertex{SDL_FPoint{vertex.position.x, vertex.position.y}, ToSdlColor(vertex.color),
                      SDL_FPoint{vertex.uv.x, vertex.uv.y}};
}

/// The 32-bit layout with red and blue trading places; unknown for others.
Uint32 RedBlueSwapped(Uint32 format) {
    switch (format) {
        case SDL_PIXELFORMAT_ARGB8888:
            return SDL_PIXELFORMAT_ABGR8888;
        case SDL_PIXELFORMAT_ABGR8888:
            return SDL_PIXELFORMAT_ARGB8888;
        case SDL_PIXELFORMAT_RGBA8888:
            return SDL_PIXELFORMAT_BGRA8888;
        case SDL_PIXELFORMAT_BGRA8888:
            return SDL_PIXELFORMAT_RGBA8888;
        default:
            return SDL_PIXELFORMAT_UNKNOWN;
    }
}

std::uint32_t Packed(const SDL_Color& color) {
    return static_cast<std::uint32_t>(color.r) | static_cast<std::uint32_t>(color.g) << 8 |
           static_cast<std::uint32_t>(color.b) << 16 | static_cast<std::uint32_t>(color.a) << 24;
}

std::string SpriteKey(const DrawTexture& texture) {
    return std::to_string(texture.pixelSize) + ":" + texture.name;
}

/// A text image's key among the kept pixels, apart from every sprite's (those begin with a
/// digit).
constexpr const char* kTextKeyStart = "text ";
std::string TextKey(const std::pair<int, std::string>& text) {
    return kTextKeyStart + std::to_string(text.first) + ":" + text.second;
}

std::array<SDL_Vertex, 3> ToSdl(const DrawTriangle& triangle) {
    const auto& corners = triangle.corners;
    // Most triangles are of one colour (shapes' faces, quads): it is turned into bytes once.
    // This runs for every triangle of the frame.
    if (corners[1].color == corners[0].color && corners[2].color == corners[0].color) {
        const SDL_Color color = ToSdlColor(corners[0].color);
        auto vertex = [&](const DrawVertex& corner) {
            return SDL_Vertex{SDL_FPoint{corner.position.x, corner.position.y}, color,
                              SDL_FPoint{corner.uv.x, corner.uv.y}};
        };
        return {vertex(corners[0]), vertex(corners[1]), vertex(corners[2])};
    }
    return {ToSdl(corners[0]), ToSdl(corners[1]), ToSdl(corners[2])};
}

/// A colour as a pixel of a surface's layout, as SDL_MapRGBA makes it for layouts without a
/// palette (the canvas draws only into 32-bit ones), without the call into SDL for every
/// triangle.
Uint32 MapRgba(const SDL_PixelFormat& format, const SDL_Color& color) {
    return static_cast<Uint32>(color.r >> format.Rloss) << format.Rshift |
           static_cast<Uint32>(color.g >> format.Gloss) << format.Gshift |
           static_cast<Uint32>(color.b >> format.Bloss) << format.Bshift |
           (static_cast<Uint32>(color.a >> format.Aloss) << format.Ashift & format.Amask);
}

#ifdef __EMSCRIPTEN__
// The page draws through WebGL and never into a surface; its captures (tests, tools) draw
// quads upright but for rounding as SDL does, as two triangles, which keeps their pixels those
// the page's tests were measured with.
constexpr bool kSnapsToRectangles = false;
#else
constexpr bool kSnapsToRectangles = true;
#endif

#ifdef __EMSCRIPTEN__
// The page draws through WebGL, where blending an opaque triangle costs what writing it does:
// opaque triangles stay in the blended batch around them, so a frame is a few hundred draw
// calls fewer, each a call out of the wasm into the browser's WebGL.
constexpr bool kOpaqueDrawnApart = false;
#else
constexpr bool kOpaqueDrawnApart = true;
#endif

/// Untextured and opaque at every corner: SDL may write it without blending.
bool IsOpaquePlain(const DrawTriangle& triangle, const std::array<SDL_Vertex, 3>& corners) {
    return kOpaqueDrawnApart && triangle.texture < 0 && corners[0].color.a == 255 &&
           corners[1].color.a == 255 && corners[2].color.a == 255;
}

bool OfOneColour(const std::array<SDL_Vertex, 3>& corners) {
    return Packed(corners[0].color) == Packed(corners[1].color) &&
           Packed(corners[0].color) == Packed(corners[2].color);
}

/// Whether a triangle has an edge along a row and one along a column: it may be half of an
/// upright rectangle, which SDL fills as a rectangle when it pairs with its other half.
bool MayHalveARectangle(const std::array<SDL_Vertex, 3>& corners) {
    bool level = false;
    bool upright = false;
    for (int i = 0; i < 3; ++i) {
        const SDL_FPoint& from = corners[i].position;
        const SDL_FPoint& to = corners[(i + 1) % 3].position;
        level = level || from.y == to.y;
        upright = upright || from.x == to.x;
    }
    return level && upright;
}

std::array<Vec2, 3> Positions(const std::array<SDL_Vertex, 3>& corners) {
    return {Vec2(corners[0].position.x, corners[0].position.y),
            Vec2(corners[1].position.x, corners[1].position.y),
            Vec2(corners[2].position.x, corners[2].position.y)};
}

/// Twice a triangle's area in pixels.
float TwiceArea(const DrawTriangle& triangle) {
    const Vec2 a = triangle.corners[1].position - triangle.corners[0].position;
    const Vec2 b = triangle.corners[2].position - triangle.corners[0].position;
    return std::abs(a.x * b.y - a.y * b.x);
}

/// At most the pixels of the surface that a triangle covers: its area, or less where its bounds
/// reach past the surface (the ground's triangles reach far past it).
float SeenArea(const DrawTriangle& triangle, Vec2 surface) {
    const auto& [a, b, c] = triangle.corners;
    const Vec2 low = glm::max(glm::min(glm::min(a.position, b.position), c.position), Vec2(0.0f));
    const Vec2 high = glm::min(glm::max(glm::max(a.position, b.position), c.position), surface);
    const Vec2 bounds = glm::max(high - low, Vec2(0.0f));
    return std::min(0.5f * TwiceArea(triangle), bounds.x * bounds.y);
}

int ClampFont(int pixelSize) {
    return std::clamp(pixelSize, TextMetrics::kMinPixelSize, TextMetrics::kMaxPixelSize);
}

std::string Cut(const std::string& text) {
    if (text.size() <= kMaxTextBytes) {
        return text;
    }
    std::size_t end = kMaxTextBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;  // do not split a UTF-8 character
    }
    return text.substr(0, end);
}

/// The font file's bytes, read once for the whole run: a font of any size is opened from them
/// without touching the disk again (a heavy frame may need a size that was closed).
const std::vector<char>& FontBytes() {
    static const std::vector<char> bytes = [] {
        std::ifstream file(MERGELINGS_FONT_PATH, std::ios::binary);
        return std::vector<char>(std::istreambuf_iterator<char>(file),
                                 std::istreambuf_iterator<char>());
    }();
    return bytes;
}

}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, SDL_Surface* surface)
    : renderer_(renderer),
      stretched_(renderer),
      surface_(surface),
      spriteFormat_(SDL_PIXELFORMAT_RGBA32),
      textFormat_(SDL_PIXELFORMAT_UNKNOWN) {
    ttf_ = TTF_Init() == 0;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (surface_ != nullptr && (surface_->format->BytesPerPixel != 4 || SDL_MUSTLOCK(surface_))) {
        surface_ = nullptr;  // rows are written as whole 32-bit pixels into unlocked memory
    }
    if (surface_ != nullptr) {
        // Sprites in the image's own layout and text in the one with red and blue swapped, as
        // when images were RGBA32 (whatever the image's layout, SDL then blends with the same
        // arithmetic: it rounds differently for pairs of one layout and for swapped pairs).
        spriteFormat_ = surface_->format->format;
        textFormat_ = RedBlueSwapped(spriteFormat_);
        // The own blend knows only this layout, for both the sprites and the image.
        blendsSprites_ = spriteFormat_ == SDL_PIXELFORMAT_ARGB8888 && surface_->pitch % 4 == 0;
    }
    SDL_RendererInfo info;
    const bool gpu =
        SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
    if (surface_ == nullptr && gpu) {
        atlas_ = std::make_unique<SdlTextureAtlas>(renderer_);
        if (!atlas_->Valid()) {
            atlas_.reset();
        } else {
            gpuShapes_ = GpuShapes::Make(renderer_);
        }
    }
}

void SdlCanvas::LinkSdlPrograms() {
    // SDL's GPU renderer links the program for a kind of drawing on its first use: an image
    // drawn with a texture of its own (one the atlas has no room for) first met in a fight
    // would cost that frame milliseconds on a phone. An unseen triangle of each kind, after
    // the first frames, links them beforehand.
    const SDL_Vertex unseen[3] = {{{0, 0}, {0, 0, 0, 0}, {0, 0}},
                                  {{1, 0}, {0, 0, 0, 0}, {1, 0}},
                                  {{0, 1}, {0, 0, 0, 0}, {0, 1}}};
    SDL_RenderGeometry(renderer_, nullptr, unseen, 3, nullptr, 0);
    std::vector<SDL_Texture*> made;
    for (const std::uint32_t format : {spriteFormat_, std::uint32_t{SDL_PIXELFORMAT_ARGB8888}}) {
        if (SDL_Texture* texture =
                SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STATIC, 1, 1)) {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_RenderGeometry(renderer_, texture, unseen, 3, nullptr, 0);
            made.push_back(texture);
        }
    }
    SDL_RenderFlush(renderer_);
    for (SDL_Texture* texture : made) {
        SDL_DestroyTexture(texture);
    }
}

SdlCanvas::~SdlCanvas() {
    for (auto& [key, text] : texts_) {
        SDL_DestroyTexture(text.texture);
    }
    for (auto& [key, texture] : sprites_) {
        SDL_DestroyTexture(texture);
    }
    for (auto& [size, font] : fonts_) {
        TTF_CloseFont(font.font);
    }
    if (ttf_) {
        TTF_Quit();
    }
}

void SdlCanvas::Draw(const DrawList& list, const Vec4& clearColor) {
    ++frame_;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    FindCovers(list);
    Clear(clearColor);
    if (atlas_ != nullptr) {
        DrawThroughAtlas(list);
        if (frame_ == kFramesBeforeLinking) {
            LinkSdlPrograms();
        }
        return;
    }
    textures_.clear();
    spriteKeys_.clear();
    for (const DrawTexture& texture : list.Textures()) {
        textures_.push_back(TextureFor(texture));
        spriteKeys_.push_back(PixelsKey(texture));
    }
    // Each triangle is drawn once the next one is known, for FillsByRows.
    const DrawTriangle* held = nullptr;
    list.ForEach([&](const DrawTriangle& triangle) {
        if (held != nullptr) {
            DrawOne(*held, &triangle);
        }
        held = &triangle;
    });
    if (held != nullptr) {
        DrawOne(*held, nullptr);
    }
    FlushBatch();
    ForgetUnusedText();
    stretched_.ForgetUnused(frame_);
}

void SdlCanvas::FindCovers(const DrawList& list) {
    place_ = 0;
    if (surface_ == nullptr) {
        return;
    }
    cover_.Reset(Vec2Int(surface_->w, surface_->h));
    const float least =
        2.0f * kLeastCoverShare * static_cast<float>(surface_->w) * static_cast<float>(surface_->h);
    // Each triangle is counted once the next one is known: SDL may pair it with either.
    std::size_t place = 0;
    const DrawTriangle* previous = nullptr;
    const DrawTriangle* held = nullptr;
    list.ForEach([&](const DrawTriangle& triangle) {
        if (held != nullptr) {
            CountCover(*held, place - 1, previous, &triangle, least);
        }
        previous = held;
        held = &triangle;
        ++place;
    });
    if (held != nullptr) {
        CountCover(*held, place - 1, previous, nullptr, least);
    }
    cover_.Build();
}

void SdlCanvas::CountCover(const DrawTriangle& triangle, std::size_t place,
                           const DrawTriangle* previous, const DrawTriangle* next, float least) {
    if (triangle.texture >= 0 || TwiceArea(triangle) < least) {
        return;
    }
    // Opaque plain triangles of one colour are written whole, by rows or by SDL; a half of an
    // upright rectangle that SDL may draw as that rectangle with a triangle beside it in the
    // list is certain of all of it but its edges.
    const std::array<SDL_Vertex, 3> corners = ToSdl(triangle);
    if (!IsOpaquePlain(triangle, corners) || !OfOneColour(corners)) {
        return;
    }
    SdlRectangle rectangle;
    const bool mayPair = MayHalveARectangle(corners) &&
                         ((previous != nullptr && previous->texture < 0 &&
                           SdlPairsAsRectangle(ToSdl(*previous), corners, false, rectangle)) ||
                          (next != nullptr && next->texture < 0 &&
                           SdlPairsAsRectangle(corners, ToSdl(*next), false, rectangle)));
    cover_.Add(place, Positions(corners), mayPair);
}

void SdlCanvas::DrawThroughAtlas(const DrawList& list) {
    places_.clear();
    for (const DrawTexture& texture : list.Textures()) {
        PlaceInAtlas(texture);
    }
    plainPlace_ = AtlasPlace{atlas_->Texture(), atlas_->WhiteUv(), Vec2(0.0f)};
    if (atlasVertices_.size() < list.Count() * 3) {
        atlasVertices_.resize(list.Count() * 3);
    }
    atlasVertexStart_ = 0;
    atlasVertexCount_ = 0;
    if (gpuShapes_ != nullptr && GatherEveryLayer(list)) {
        // The whole frame but the clear in one pass of the shapes' GPU drawing: each call
        // through SDL's queue costs the page's main thread a round of WebGL calls.
        gpuShapes_->Draw(list.Shapes(), gpuLayers_, atlas_->Texture(), list.GetShapeView());
    } else {
        DrawLayersThroughSdl(list);
    }
    FlushAtlasBatch();
    ForgetUnusedText();
    if (frame_ % kAtlasSweepFrames == 0) {
        ForgetReplacedAtlasEntries();
    }
}

void SdlCanvas::PlaceInAtlas(const DrawTexture& texture) {
    const bool sprite = texture.kind == DrawTexture::Kind::Sprite;
    const std::optional<AtlasRegion> region = sprite ? AtlasSprite(texture) : AtlasText(texture);
    if (region) {
        places_.push_back(
            AtlasPlace{atlas_->Texture(), region->uvMin, region->uvMax - region->uvMin});
    } else {
        places_.push_back(AtlasPlace{TextureFor(texture), Vec2(0.0f), Vec2(1.0f)});
    }
}

std::optional<AtlasRegion> SdlCanvas::AtlasSprite(const DrawTexture& texture) {
    if (const auto found = atlasEntries_.find(texture);
        found != atlasEntries_.end() && atlas_->Keep(found->second, frame_)) {
        return found->second;
    }
    const std::string key = SpriteKey(texture);
    if (sprites_.contains(key)) {
        return std::nullopt;  // did not fit before: drawn apart
    }
    if (!SpriteArt::Knows(texture.name) && reportedSprites_.insert(texture.name).second) {
        Log::Warning("No sprite is named \"" + texture.name + "\"; a white square is drawn");
    }
    const std::shared_ptr<const PixelImage> image =
        SpriteArtCache::Get(texture.name, texture.pixelSize);
    std::optional<AtlasRegion> region =
        atlas_->Add(image->rgba.data(), image->width * 4, SDL_PIXELFORMAT_RGBA32,
                    Vec2Int(image->width, image->height), frame_);
    if (region) {
        atlasEntries_[texture] = *region;
    }
    return region;
}

std::optional<AtlasRegion> SdlCanvas::AtlasText(const DrawTexture& texture) {
    const int pixelSize = ClampFont(texture.pixelSize);
    if (pixelSize != texture.pixelSize) {
        return AtlasText(DrawTexture{DrawTexture::Kind::Text, texture.name, pixelSize});
    }
    if (const auto found = atlasEntries_.find(texture);
        found != atlasEntries_.end() && atlas_->Keep(found->second, frame_)) {
        return found->second;
    }
    const auto key = std::make_pair(pixelSize, texture.name);
    if (texts_.contains(key)) {
        return std::nullopt;  // drawn apart while it is in use: its image is kept there
    }
    SDL_Surface* surface = RenderText(key.first, key.second);
    if (surface == nullptr) {
        return std::nullopt;
    }
    std::optional<AtlasRegion> region =
        atlas_->Add(surface->pixels, surface->pitch, surface->format->format,
                    Vec2Int(surface->w, surface->h), frame_);
    SDL_FreeSurface(surface);
    if (region) {
        atlasEntries_[texture] = *region;
    }
    return region;
}

void SdlCanvas::AddThroughAtlas(const DrawTriangle& triangle) {
    const AtlasPlace& place = triangle.texture >= 0 ? places_[triangle.texture] : plainPlace_;
    if (place.texture == nullptr) {
        return;  // text without a font
    }
    if (place.texture != atlasBatchTexture_) {
        FlushAtlasBatch();
        atlasBatchTexture_ = place.texture;
    }
    // The vertices go straight into room made once for the whole list: this runs for every
    // triangle of the frame.
    WriteAtlasCorners(triangle, place, atlasVertices_.data() + atlasVertexCount_);
    atlasVertexCount_ += 3;
}

void SdlCanvas::WriteAtlasCorners(const DrawTriangle& triangle, const AtlasPlace& place,
                                  SDL_Vertex* out) {
    const auto& corners = triangle.corners;
    // Most triangles are of one colour (shapes' faces, quads): it is turned into bytes once.
    const SDL_Color first = ToSdlColor(corners[0].color);
    const bool oneColour =
        corners[0].color == corners[1].color && corners[0].color == corners[2].color;
    for (int i = 0; i < 3; ++i) {
        const DrawVertex& corner = corners[i];
        const Vec2 uv = place.uvOffset + place.uvScale * corner.uv;
        out[i].position = SDL_FPoint{corner.position.x, corner.position.y};
        out[i].color = oneColour || i == 0 ? first : ToSdlColor(corner.color);
        out[i].tex_coord = SDL_FPoint{uv.x, uv.y};
    }
}

void SdlCanvas::DrawLayersThroughSdl(const DrawList& list) {
    AddLayerThroughAtlas(list, DrawList::Layer::Ground);
    if (gpuShapes_ != nullptr && !list.Shapes().empty()) {
        FlushAtlasBatch();
        // The world's effects were sorted with the shapes' faces on the CPU: drawn with the
        // GPU's shapes, they are hidden behind nearer ones by its depth test.
        GpuShapes::Corner* out = StartGpuLayers(list.CountIn(DrawList::Layer::World));
        const bool effectsInAtlas = WriteGpuCorners(list, DrawList::Layer::World, out);
        gpuLayers_.KeepLargePlainRuns(gpuSurface_.x * gpuSurface_.y);
        if (!effectsInAtlas) {
            gpuLayers_.corners.clear();
            gpuLayers_.plainRuns.clear();
        }
        gpuLayers_.worldBegin = 0;
        gpuLayers_.worldEnd = gpuLayers_.corners.size();
        gpuShapes_->Draw(list.Shapes(), gpuLayers_, atlas_->Texture(), list.GetShapeView());
        if (!effectsInAtlas) {
            AddLayerThroughAtlas(list, DrawList::Layer::World);
        }
    } else {
        AddLayerThroughAtlas(list, DrawList::Layer::World);
    }
    for (const auto layer : {DrawList::Layer::Panels, DrawList::Layer::Screen}) {
        AddLayerThroughAtlas(list, layer);
    }
}

bool SdlCanvas::GatherEveryLayer(const DrawList& list) {
    GpuShapes::Corner* out = StartGpuLayers(list.Count());
    const GpuShapes::Corner* start = out;
    bool allInAtlas = WriteGpuCorners(list, DrawList::Layer::Ground, out);
    gpuLayers_.worldBegin = static_cast<std::size_t>(out - start);
    allInAtlas = allInAtlas && WriteGpuCorners(list, DrawList::Layer::World, out);
    gpuLayers_.worldEnd = static_cast<std::size_t>(out - start);
    for (const auto layer : {DrawList::Layer::Panels, DrawList::Layer::Screen}) {
        allInAtlas = allInAtlas && WriteGpuCorners(list, layer, out);
    }
    gpuLayers_.corners.resize(static_cast<std::size_t>(out - start));
    gpuLayers_.KeepLargePlainRuns(gpuSurface_.x * gpuSurface_.y);
    return allInAtlas;
}

bool SdlCanvas::WriteGpuCorners(const DrawList& list, DrawList::Layer layer,
                                GpuShapes::Corner*& out) {
    bool allInAtlas = true;
    list.ForEachIn(layer, [&](const DrawTriangle& triangle) {
        const AtlasPlace& place = triangle.texture >= 0 ? places_[triangle.texture] : plainPlace_;
        allInAtlas = allInAtlas && place.texture == atlas_->Texture();
        if (triangle.texture < 0) {
            gpuLayers_.AddPlainTriangle(static_cast<std::size_t>(out - gpuLayers_.corners.data()),
                                        SeenArea(triangle, gpuSurface_));
        }
        std::array<SDL_Vertex, 3> corners;
        WriteAtlasCorners(triangle, place, corners.data());
        for (const SDL_Vertex& corner : corners) {
            *out++ = GpuShapes::Corner{corner.position.x,  corner.position.y,  corner.color.r,
                                       corner.color.g,     corner.color.b,     corner.color.a,
                                       corner.tex_coord.x, corner.tex_coord.y, triangle.depth};
        }
    });
    return allInAtlas;
}

GpuShapes::Corner* SdlCanvas::StartGpuLayers(std::size_t triangles) {
    // Written into room made once: this runs for every corner of the frame.
    gpuLayers_.corners.resize(triangles * 3);
    gpuLayers_.plainRuns.clear();
    gpuSurface_ = SurfaceSize();
    return gpuLayers_.corners.data();
}

Vec2 SdlCanvas::SurfaceSize() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    return Vec2(static_cast<float>(width), static_cast<float>(height));
}

void SdlCanvas::AddLayerThroughAtlas(const DrawList& list, DrawList::Layer layer) {
    list.ForEachIn(layer, [&](const DrawTriangle& triangle) { AddThroughAtlas(triangle); });
}

void SdlCanvas::FlushAtlasBatch() {
    if (atlasVertexCount_ > atlasVertexStart_) {
        SDL_RenderGeometry(renderer_, atlasBatchTexture_, atlasVertices_.data() + atlasVertexStart_,
                           static_cast<int>(atlasVertexCount_ - atlasVertexStart_), nullptr, 0);
    }
    atlasVertexStart_ = atlasVertexCount_;
}

void SdlCanvas::ForgetReplacedAtlasEntries() {
    std::erase_if(atlasEntries_, [&](const auto& entry) { return !atlas_->Holds(entry.second); });
}

void SdlCanvas::FlushBatch() {
    if (batch_.empty()) {
        return;
    }
    SDL_Texture* texture = batchTexture_ >= 0 ? textures_[batchTexture_] : nullptr;
    // Opaque plain triangles are written straight over what is below: blending them would give
    // the same pixels, but the software renderer blends each triangle through a scratch image.
    SDL_SetRenderDrawBlendMode(renderer_, batchOpaque_ ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, texture, batch_.data(), static_cast<int>(batch_.size()), nullptr,
                       0);
    if (surface_ != nullptr) {
        SDL_RenderFlush(renderer_);  // rows written next go over what SDL drew
    }
    batch_.clear();
    batchOpen_ = false;
}

void SdlCanvas::DrawOne(const DrawTriangle& triangle, const DrawTriangle* after) {
    cover_.Reach(place_++);
    if (triangle.texture >= 0 && textures_[triangle.texture] == nullptr) {
        return;  // text without a font
    }
    const std::array<SDL_Vertex, 3> corners = ToSdl(triangle);
    const bool opaque = IsOpaquePlain(triangle, corners);
    if (FillsByRows(triangle, corners, opaque, after)) {
        FlushBatch();
        FillRows(corners, opaque);
        return;
    }
    // Consecutive triangles of one texture and one blending go to SDL in one call.
    if (triangle.texture != batchTexture_ || opaque != batchOpaque_) {
        FlushBatch();
        batchTexture_ = triangle.texture;
        batchOpaque_ = opaque;
    }
    SdlRectangle rectangle;
    std::array<SDL_Vertex, 3> placed = corners;
    const bool paired = PairsWithLast(placed, rectangle) ||
                        (triangle.texture >= 0 && SnapsToLast(placed, rectangle));
    if (paired && triangle.texture >= 0 && CopySprite(triangle.texture, placed, rectangle)) {
        return;
    }
    if (paired && triangle.texture < 0 && FillRectangle(placed, rectangle, opaque)) {
        return;
    }
    batchOpen_ = !paired;
    batch_.insert(batch_.end(), placed.begin(), placed.end());
}

bool SdlCanvas::SnapsToLast(std::array<SDL_Vertex, 3>& corners, SdlRectangle& rectangle) {
    if (!kSnapsToRectangles || surface_ == nullptr || !batchOpen_ || batch_.size() < 3) {
        return false;
    }
    std::array<SDL_Vertex, 3> last;
    std::copy(batch_.end() - 3, batch_.end(), last.begin());
    if (!SnapToRectangle(last, corners, batchTexture_ >= 0, rectangle)) {
        return false;
    }
    std::copy(last.begin(), last.end(), batch_.end() - 3);
    return true;
}

bool SdlCanvas::PairsWithLast(const std::array<SDL_Vertex, 3>& corners,
                              SdlRectangle& rectangle) const {
    if (!batchOpen_ || batch_.size() < 3) {
        return false;
    }
    std::array<SDL_Vertex, 3> last;
    std::copy(batch_.end() - 3, batch_.end(), last.begin());
    return SdlPairsAsRectangle(last, corners, batchTexture_ >= 0, rectangle);
}

bool SdlCanvas::FillRectangle(const std::array<SDL_Vertex, 3>& corners,
                              const SdlRectangle& rectangle, bool opaque) {
    if (surface_ == nullptr) {
        return false;
    }
    auto corner = [&](int i) -> const SDL_Vertex& {
        return i < 3 ? batch_[batch_.size() - 3 + i] : corners[i - 3];
    };
    const SDL_FPoint& topLeft = corner(rectangle.topLeft).position;
    const SDL_FPoint& bottomRight = corner(rectangle.bottomRight).position;
    // The rectangle SDL fills: its corner cut to whole pixels, its sides too but at least one
    // pixel, clipped to the image.
    const int left = static_cast<int>(topLeft.x);
    const int top = static_cast<int>(topLeft.y);
    const int right =
        std::min(left + std::max(static_cast<int>(bottomRight.x - topLeft.x), 1), surface_->w);
    const int bottom =
        std::min(top + std::max(static_cast<int>(bottomRight.y - topLeft.y), 1), surface_->h);
    batch_.resize(batch_.size() - 3);  // the pair's first triangle
    FlushBatch();
    const SDL_Color& color = corners[0].color;
    const Uint32 pixel = SDL_MapRGBA(surface_->format, color.r, color.g, color.b, color.a);
    const SpanFill::RectangleBlend blend(pixel, surface_->format->Ashift);
    const int first = std::max(left, 0);
    for (int y = std::max(top, 0); y < bottom && first < right; ++y) {
        Uint32* row = Row(y);
        cover_.Visible(y, first, right - first, [&](int x, int width) {
            if (opaque) {
                SpanFill::Write(row + x, width, pixel);
            } else {
                blend.Over(row + x, width);
            }
        });
    }
    return true;
}

bool SdlCanvas::CopySprite(int texture, const std::array<SDL_Vertex, 3>& corners,
                           const SdlRectangle& rectangle) {
    if (surface_ == nullptr || spriteKeys_[texture].empty()) {
        return false;
    }
    auto corner = [&](int i) -> const SDL_Vertex& {
        return i < 3 ? batch_[batch_.size() - 3 + i] : corners[i - 3];
    };
    const SDL_Vertex& topLeft = corner(rectangle.topLeft);
    const SDL_Vertex& bottomRight = corner(rectangle.bottomRight);
    // The copy SDL would make: the part of the texture between the corners' coordinates, onto
    // the rectangle between their positions, cut to whole pixels.
    Vec2Int whole;
    SDL_QueryTexture(textures_[texture], nullptr, nullptr, &whole.x, &whole.y);
    const int left = static_cast<int>(topLeft.tex_coord.x * static_cast<float>(whole.x));
    const int top = static_cast<int>(topLeft.tex_coord.y * static_cast<float>(whole.y));
    const Vec2Int part(static_cast<int>(bottomRight.tex_coord.x * static_cast<float>(whole.x) -
                                        static_cast<float>(left)),
                       static_cast<int>(bottomRight.tex_coord.y * static_cast<float>(whole.y) -
                                        static_cast<float>(top)));
    const SDL_FRect target{topLeft.position.x, topLeft.position.y,
                           bottomRight.position.x - topLeft.position.x,
                           bottomRight.position.y - topLeft.position.y};
    const Vec2Int size(static_cast<int>(target.w), static_cast<int>(target.h));
    if (left != 0 || top != 0 || part != whole || size.x <= 0 || size.y <= 0 ||
        size.x > kMaxStretchedSide || size.y > kMaxStretchedSide) {
        return false;  // only whole sprites, as sprites are drawn
    }
    const SDL_Color& tint = corners[0].color;
    const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
    // A text's image has red and blue swapped from the image drawn into: SDL blends such a
    // pair untinted with another rounding than a pair of one layout, which a stretched copy
    // would be.
    const bool text = spriteKeys_[texture].rfind(kTextKeyStart, 0) == 0;
    // An untinted text is blended here with that other rounding (stretched first, as SDL
    // stretches it into a scratch image of that layout before blending that).
    const bool untintedText = !tinted && text && blendsSprites_;
    if (!tinted && !untintedText && (size == whole || text)) {
        return false;  // SDL copies it as it is
    }
    const SpritePixels* pixels = (tinted || untintedText) && blendsSprites_
                                     ? stretched_.Pixels(spriteKeys_[texture], size, frame_)
                                     : nullptr;
    SDL_Texture* stretched = pixels == nullptr && size != whole
                                 ? stretched_.Texture(spriteKeys_[texture], size, frame_)
                                 : nullptr;
    if (pixels == nullptr && stretched == nullptr) {
        return false;
    }
    batch_.resize(batch_.size() - 3);  // the pair's first triangle
    FlushBatch();
    // Tinted as SDL tints the copy; the sprite's own texture keeps the tint, as SDL leaves it.
    SDL_SetTextureAlphaMod(textures_[texture], tint.a);
    SDL_SetTextureColorMod(textures_[texture], tint.r, tint.g, tint.b);
    if (pixels != nullptr) {
        BlendCopy(*pixels, target, tint);
        return true;
    }
    SDL_SetTextureAlphaMod(stretched, tint.a);
    SDL_SetTextureColorMod(stretched, tint.r, tint.g, tint.b);
    SDL_RenderCopyF(renderer_, stretched, nullptr, &target);
    SDL_RenderFlush(renderer_);
    return true;
}

void SdlCanvas::BlendCopy(const SpritePixels& pixels, const SDL_FRect& target,
                          const SDL_Color& tint) {
    // SDL skips a copy that misses the image, then cuts the target to whole pixels and clips
    // it to the image, moving into the sprite as much as it moves the target's corner.
    const SDL_FRect image{0.0f, 0.0f, static_cast<float>(surface_->w),
                          static_cast<float>(surface_->h)};
    if (!SDL_HasIntersectionF(&target, &image)) {
        return;
    }
    Vec2Int at(static_cast<int>(target.x), static_cast<int>(target.y));
    Vec2Int from(0, 0);
    Vec2Int size = pixels.size;
    for (int axis = 0; axis < 2; ++axis) {
        const int outside = -at[axis];
        if (outside > 0) {
            size[axis] -= outside;
            at[axis] += outside;
            from[axis] += outside;
        }
        const int beyond = at[axis] + size[axis] - (axis == 0 ? surface_->w : surface_->h);
        if (beyond > 0) {
            size[axis] -= beyond;
        }
    }
    if (size.x <= 0 || size.y <= 0) {
        return;
    }
    auto* imagePixels = static_cast<std::uint32_t*>(surface_->pixels);
    const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
    if (tinted) {
        BlendTinted(pixels, from, imagePixels, surface_->pitch / 4, at, size,
                    {tint.r, tint.g, tint.b, tint.a});
    } else {
        BlendUntinted(pixels, from, imagePixels, surface_->pitch / 4, at, size);
    }
}

bool SdlCanvas::FillsByRows(const DrawTriangle& triangle, const std::array<SDL_Vertex, 3>& corners,
                            bool opaque, const DrawTriangle* after) const {
    if (surface_ == nullptr || triangle.texture >= 0 || !OfOneColour(corners)) {
        return false;
    }
    if (!MayHalveARectangle(corners)) {
        return true;
    }
    // SDL draws such a triangle as half of a rectangle when it pairs with the one before it in
    // its call (if that one is not paired already) or with the one after it, both plain and
    // drawn with its blending.
    SdlRectangle rectangle;
    if (batchTexture_ < 0 && batchOpaque_ == opaque && PairsWithLast(corners, rectangle)) {
        return false;
    }
    if (after != nullptr && after->texture < 0) {
        const std::array<SDL_Vertex, 3> next = ToSdl(*after);
        if (IsOpaquePlain(*after, next) == opaque &&
            SdlPairsAsRectangle(corners, next, false, rectangle)) {
            return false;
        }
    }
    return true;
}

void SdlCanvas::FillRows(const std::array<SDL_Vertex, 3>& corners, bool opaque) {
    const SDL_Color& color = corners[0].color;
    const Uint32 pixel = MapRgba(*surface_->format, color);
    const Vec2Int size(surface_->w, surface_->h);
    if (opaque && !cover_.CoversAhead()) {
        // Most of a frame's triangles come after its covers: nothing to look up for them.
        TriangleSpans::ForEach(Positions(corners), size, [&](int y, int x, int width) {
            SpanFill::Write(Row(y) + x, width, pixel);
        });
        return;
    }
    if (opaque) {
        TriangleSpans::ForEach(Positions(corners), size, [&](int y, int x, int width) {
            Uint32* row = Row(y);
            cover_.Visible(y, x, width,
                           [&](int from, int count) { SpanFill::Write(row + from, count, pixel); });
        });
        return;
    }
    const SpanFill::TriangleBlend blend(pixel, surface_->format->Ashift);
    TriangleSpans::ForEach(Positions(corners), size, [&](int y, int x, int width) {
        Uint32* row = Row(y);
        cover_.Visible(y, x, width, [&](int from, int count) { blend.Over(row + from, count); });
    });
}

Uint32* SdlCanvas::Row(int y) const {
    return reinterpret_cast<Uint32*>(static_cast<std::uint8_t*>(surface_->pixels) +
                                     y * surface_->pitch);
}

void SdlCanvas::Clear(const Vec4& color) {
    const Uint8 red = Byte(color.x);
    const Uint8 green = Byte(color.y);
    const Uint8 blue = Byte(color.z);
    if (surface_ == nullptr) {
        SDL_SetRenderDrawColor(renderer_, red, green, blue, 255);
        SDL_RenderClear(renderer_);
        return;
    }
    SDL_RenderFlush(renderer_);
    const Uint32 pixel = SDL_MapRGBA(surface_->format, red, green, blue, 255);
    for (int y = 0; y < surface_->h; ++y) {
        Uint32* row = Row(y);
        cover_.Visible(y, 0, surface_->w,
                       [&](int x, int width) { SpanFill::Write(row + x, width, pixel); });
    }
}

std::string SdlCanvas::PixelsKey(const DrawTexture& texture) const {
    if (texture.kind == DrawTexture::Kind::Sprite) {
        return SpriteKey(texture);
    }
    return blendsSprites_ ? TextKey({ClampFont(texture.pixelSize), texture.name}) : "";
}

SDL_Texture* SdlCanvas::TextureFor(const DrawTexture& texture) {
    return texture.kind == DrawTexture::Kind::Sprite ? SpriteTexture(texture)
                                                     : TextTexture(texture);
}

SDL_Texture* SdlCanvas::SpriteTexture(const DrawTexture& texture) {
    const std::string key = SpriteKey(texture);
    if (const auto found = sprites_.find(key); found != sprites_.end()) {
        return found->second;
    }
    if (!SpriteArt::Knows(texture.name) && reportedSprites_.insert(texture.name).second) {
        Log::Warning("No sprite is named \"" + texture.name + "\"; a white square is drawn");
    }
    PixelImage image = *SpriteArtCache::Get(texture.name, texture.pixelSize);
    const int pitch = image.width * 4;
    if (spriteFormat_ != SDL_PIXELFORMAT_RGBA32) {
        std::vector<std::uint8_t> converted(image.rgba.size());
        SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                          pitch, spriteFormat_, converted.data(), pitch);
        image.rgba.swap(converted);
    }
    SDL_Texture* made = SDL_CreateTexture(renderer_, spriteFormat_, SDL_TEXTUREACCESS_STATIC,
                                          image.width, image.height);
    if (made != nullptr) {
        SDL_UpdateTexture(made, nullptr, image.rgba.data(), pitch);
        SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
        if (surface_ != nullptr) {
            SpritePixels kept;
            kept.size = Vec2Int(image.width, image.height);
            kept.pixels.resize(image.rgba.size() / 4);
            std::memcpy(kept.pixels.data(), image.rgba.data(), image.rgba.size());
            stretched_.Keep(key, spriteFormat_, std::move(kept));
        }
    }
    sprites_[key] = made;
    return made;
}

SDL_Texture* SdlCanvas::TextTexture(const DrawTexture& texture) {
    const auto key = std::make_pair(ClampFont(texture.pixelSize), texture.name);
    if (const auto found = texts_.find(key); found != texts_.end()) {
        found->second.lastUsed = frame_;
        return found->second.texture;
    }
    SDL_Surface* surface = RenderText(key.first, key.second);
    if (surface != nullptr && textFormat_ != SDL_PIXELFORMAT_UNKNOWN &&
        surface->format->format != textFormat_) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, textFormat_, 0);
        SDL_FreeSurface(surface);
        surface = converted;
    }
    if (surface == nullptr) {
        return nullptr;
    }
    SDL_Texture* made = SDL_CreateTextureFromSurface(renderer_, surface);
    const std::size_t bytes = static_cast<std::size_t>(surface->w) * surface->h * 4;
    if (made != nullptr && blendsSprites_) {
        KeepTextPixels(key, *surface);
    }
    SDL_FreeSurface(surface);
    if (made != nullptr) {
        SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
    }
    texts_[key] = CachedText{made, frame_, bytes};
    textBytes_ += bytes;
    return made;
}

void SdlCanvas::KeepTextPixels(const std::pair<int, std::string>& key, const SDL_Surface& image) {
    // The image's layout has red and blue swapped from the surface's: they trade places here.
    SpritePixels kept;
    kept.size = Vec2Int(image.w, image.h);
    kept.pixels.resize(static_cast<std::size_t>(image.w) * static_cast<std::size_t>(image.h));
    for (int y = 0; y < image.h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(image.pixels) + y * image.pitch);
        std::uint32_t* out = &kept.pixels[static_cast<std::size_t>(y * image.w)];
        for (int x = 0; x < image.w; ++x) {
            const std::uint32_t pixel = row[x];
            out[x] = (pixel & 0xFF00FF00u) | (pixel & 0xFFu) << 16 | (pixel >> 16 & 0xFFu);
        }
    }
    stretched_.Keep(TextKey(key), spriteFormat_, std::move(kept));
}

void SdlCanvas::ForgetText(std::map<std::pair<int, std::string>, CachedText>::iterator text) {
    SDL_DestroyTexture(text->second.texture);
    textBytes_ -= text->second.bytes;
    stretched_.Forget(TextKey(text->first));
    texts_.erase(text);
}

SDL_Surface* SdlCanvas::RenderText(int pixelSize, const std::string& text) {
    TTF_Font* font = Font(pixelSize);
    if (font == nullptr || text.empty()) {
        return nullptr;
    }
    return TTF_RenderUTF8_Blended(font, Cut(text).c_str(), SDL_Color{255, 255, 255, 255});
}

void SdlCanvas::ForgetUnusedText() {
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastUsed > kTextKeepFrames) {
            ForgetText(it++);
        } else {
            ++it;
        }
    }
    FitTextImages();
    for (auto it = fonts_.begin(); it != fonts_.end();) {
        if (frame_ - it->second.lastUsed > kFontKeepFrames) {
            TTF_CloseFont(it->second.font);
            it = fonts_.erase(it);
        } else {
            ++it;
        }
    }
    if (widths_.size() > kMaxCachedWidths) {
        widths_.clear();
    }
}

void SdlCanvas::FitTextImages() {
    if (textBytes_ <= kMaxTextImageBytes) {
        return;
    }
    std::vector<decltype(texts_)::iterator> older;
    for (auto it = texts_.begin(); it != texts_.end(); ++it) {
        if (it->second.lastUsed < frame_) {
            older.push_back(it);
        }
    }
    std::sort(older.begin(), older.end(),
              [](const auto& a, const auto& b) { return a->second.lastUsed < b->second.lastUsed; });
    for (const auto& it : older) {
        if (textBytes_ <= kMaxTextImageBytes) {
            break;
        }
        ForgetText(it);
    }
}

void SdlCanvas::CloseLeastRecentFont() {
    const auto oldest = std::min_element(
        fonts_.begin(), fonts_.end(),
        [](const auto& a, const auto& b) { return a.second.lastUsed < b.second.lastUsed; });
    TTF_CloseFont(oldest->second.font);
    fonts_.erase(oldest);
}

TTF_Font* SdlCanvas::Font(int pixelSize) {
    const int size = ClampFont(pixelSize);
    if (const auto found = fonts_.find(size); found != fonts_.end()) {
        found->second.lastUsed = frame_;
        return found->second.font;
    }
    if (!ttf_ || fontMissing_) {
        return nullptr;
    }
    const std::vector<char>& bytes = FontBytes();
    SDL_RWops* source =
        bytes.empty() ? nullptr : SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    TTF_Font* font = source != nullptr ? TTF_OpenFontRW(source, 1, size) : nullptr;
    if (font == nullptr) {
        fontMissing_ = true;
        Log::Warning(std::string("The font ") + MERGELINGS_FONT_PATH +
                     " cannot be opened; texts are not drawn");
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (fonts_.size() >= kMaxOpenFonts) {
        CloseLeastRecentFont();
    }
    fonts_[size] = CachedFont{font, frame_};
    return font;
}

float SdlCanvas::Width(const std::string& text, int pixelSize) {
    const auto key = std::make_pair(ClampFont(pixelSize), text);
    if (const auto found = widths_.find(key); found != widths_.end()) {
        return found->second;
    }
    TTF_Font* font = Font(pixelSize);
    int width = 0;
    if (font == nullptr || text.empty() || TTF_SizeUTF8(font, Cut(text).c_str(), &width, nullptr)) {
        width = 0;
    }
    widths_[key] = static_cast<float>(width);
    return static_cast<float>(width);
}

const SdlCanvas::SizeMetrics& SdlCanvas::MetricsOf(int pixelSize) {
    SizeMetrics& metrics = sizeMetrics_[static_cast<std::size_t>(ClampFont(pixelSize))];
    if (!metrics.known) {
        TTF_Font* font = Font(pixelSize);
        const auto fallback = static_cast<float>(pixelSize);
        metrics.height = font ? static_cast<float>(TTF_FontHeight(font)) : fallback;
        metrics.lineHeight = font ? static_cast<float>(TTF_FontLineSkip(font)) : fallback;
        // Without a font the fallback stays unknown: a font found later measures afresh.
        metrics.known = font != nullptr;
    }
    return metrics;
}

float SdlCanvas::Height(int pixelSize) {
    return MetricsOf(pixelSize).height;
}

float SdlCanvas::LineHeight(int pixelSize) {
    return MetricsOf(pixelSize).lineHeight;
}

}  // namespace engine::render
