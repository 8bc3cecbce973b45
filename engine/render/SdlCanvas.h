#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/GpuShapes.h"
#include "engine/render/OpaqueCover.h"
#include "engine/render/SdlRectanglePairs.h"
#include "engine/render/SdlStretchedSprites.h"
#include "engine/render/SdlTextureAtlas.h"
#include "engine/render/TextMetrics.h"
#include "engine/render/TriangleSpans.h"

struct SDL_Color;
struct SDL_FRect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Vertex;
struct SDL_Texture;
struct _TTF_Font;

namespace engine::render {

/// Draws frames' draw lists with an SDL renderer (a window's, or the software renderer of an
/// image) and measures text for their layout. Sprites are painted into textures on first use
/// and kept; text is rendered with the DejaVu font into white images that the triangles' colours
/// tint, kept while they are in use. Fonts (one per pixel size, opened from the font's bytes
/// read once) are closed a while after their last use and at most kMaxOpenFonts stay open,
/// while their line measures stay known, and the text images not drawn in a frame are
/// freed, oldest first, once they hold more than kMaxTextImageBytes: texts that grow and shrink
/// on the screen (numbers over characters as the camera moves) pass through many pixel sizes,
/// and a window that kept a font and an image for each grew by megabytes a level.
///
/// With a GPU's renderer (a browser's WebGL) the sprites and text images are kept in one atlas
/// texture that plain triangles sample too, so a frame is one draw call rather than one for each
/// change of image: each call costs the page a round of WebGL calls on its main thread.
class SdlCanvas : public TextMetrics {
  public:
    /// Draws with a renderer it does not own; it must outlive the canvas. When the renderer is
    /// SDL's software one drawing into a surface in memory, that surface may be given: the
    /// clear, the plain triangles and upright rectangles of one colour (opaque or blended) and
    /// the whole sprites are then written straight into it a row at a time, the same pixels
    /// SDL gives without testing every pixel of the triangles' bounding boxes, and nothing is
    /// written where a large opaque triangle later in the frame writes over it.
    static constexpr std::size_t kMaxOpenFonts = 32;
    static constexpr std::size_t kMaxTextImageBytes = 8u << 20;

    explicit SdlCanvas(SDL_Renderer* renderer, SDL_Surface* surface = nullptr);
    ~SdlCanvas() override;
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    /// Clears to a colour and draws every triangle of the list in order.
    void Draw(const DrawList& list, const Vec4& clearColor);
    /// Whether the lists drawn may hand it shapes (DrawList::AddShape): its renderer's GPU
    /// draws them.
    bool DrawsShapes() const { return gpuShapes_ != nullptr; }
    /// How many frames Draw drew.
    std::uint64_t FramesDrawn() const { return frame_; }
    float Width(const std::string& text, int pixelSize) override;
    float Height(int pixelSize) override;
    float LineHeight(int pixelSize) override;
    /// Fonts open now, and the bytes of the text images kept (for tests of the bounds).
    std::size_t OpenFontCount() const { return fonts_.size(); }
    std::size_t TextImageBytes() const { return textBytes_; }

  private:
    /// Where a texture's triangles sample: the texture, and its texture coordinates mapped
    /// into it (the atlas's region, or the whole of a texture of its own).
    struct AtlasPlace {
        SDL_Texture* texture = nullptr;
        Vec2 uvOffset{0, 0};
        Vec2 uvScale{1, 1};
    };
    struct CachedText {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUsed = 0;
        std::size_t bytes = 0;
    };
    struct CachedFont {
        _TTF_Font* font = nullptr;
        std::uint64_t lastUsed = 0;
    };
    /// A font size's line measures, kept once known: layout asks for them every frame.
    struct SizeMetrics {
        bool known = false;
        float height = 0.0f;
        float lineHeight = 0.0f;
    };

    /// Has SDL's GPU renderer link now the programs a later frame may need.
    void LinkSdlPrograms();
    /// Counts the large opaque triangles of the list whose pixels need nothing drawn under
    /// them, when the canvas draws into its surface.
    void FindCovers(const DrawList& list);
    /// Counts a triangle as a cover if it is one, knowing those beside it in the list.
    void CountCover(const DrawTriangle& triangle, std::size_t place, const DrawTriangle* previous,
                    const DrawTriangle* next, float least);
    /// Sends the gathered triangles of one texture and one blending to SDL.
    void FlushBatch();
    /// Draws the list through the atlas: every triangle in one batch but those whose image did
    /// not fit in it.
    void DrawThroughAtlas(const DrawList& list);
    /// Where a texture's image is for this frame: in the atlas, or else a texture of its own.
    void PlaceInAtlas(const DrawTexture& texture);
    std::optional<AtlasRegion> AtlasSprite(const DrawTexture& texture);
    std::optional<AtlasRegion> AtlasText(const DrawTexture& texture);
    /// Adds a triangle to the atlas path's batch, sending the batch first when its texture
    /// differs.
    void AddThroughAtlas(const DrawTriangle& triangle);
    void AddLayerThroughAtlas(const DrawList& list, DrawList::Layer layer);
    /// A triangle's corners as the atlas path sends them, sampling where the place says.
    static void WriteAtlasCorners(const DrawTriangle& triangle, const AtlasPlace& place,
                                  SDL_Vertex* out);
    /// Every layer's corners for the GPU's drawing of the whole frame (gpuLayers_); false (to
    /// draw through SDL) when one samples an image that is not in the atlas.
    bool GatherEveryLayer(const DrawList& list);
    /// Writes a layer's corners for the GPU's drawing at out, moving it on; false when one
    /// samples an image that is not in the atlas.
    bool WriteGpuCorners(const DrawList& list, DrawList::Layer layer, GpuShapes::Corner*& out);
    /// Room for that many triangles' corners in gpuLayers_, its plain runs emptied; answers
    /// where the first corner goes.
    GpuShapes::Corner* StartGpuLayers(std::size_t triangles);
    Vec2 SurfaceSize() const;
    /// Draws the layers through SDL's queue, the shapes (and the world's effects, if all are
    /// in the atlas) with the GPU where it draws them.
    void DrawLayersThroughSdl(const DrawList& list);
    void FlushAtlasBatch();
    /// Drops the atlas's entries whose images were since replaced.
    void ForgetReplacedAtlasEntries();
    /// A text rendered white at a clamped pixel size; null without a font.
    SDL_Surface* RenderText(int pixelSize, const std::string& text);
    /// Draws a triangle, knowing the one drawn after it (null for none).
    void DrawOne(const DrawTriangle& triangle, const DrawTriangle* after);
    /// Whether SDL draws a triangle added now to the batch as one rectangle with the batch's
    /// last one, and that rectangle's corners.
    bool PairsWithLast(const std::array<SDL_Vertex, 3>& corners, SdlRectangle& rectangle) const;
    /// Drawing into the surface, whether a textured triangle and the batch's last one make an
    /// upright rectangle but for rounding: both are then moved onto it (see SnapToRectangle).
    bool SnapsToLast(std::array<SDL_Vertex, 3>& corners, SdlRectangle& rectangle);
    /// Draws the rectangle of the batch's last triangle and a new one, when SDL would copy a
    /// whole sprite onto it tinted or at another size than its own, or a text:
    /// with the sprite's pixels blended here as SDL blends them, or its texture stretched
    /// beforehand. Answers false (and draws nothing) when SDL is left to draw it.
    bool CopySprite(int texture, const std::array<SDL_Vertex, 3>& corners,
                    const SdlRectangle& rectangle);
    /// Fills the rectangle of the batch's last triangle and a new plain one of the same colour
    /// into the surface, with SDL's rectangle rules. Answers false (and fills nothing) when SDL
    /// is left to fill it.
    bool FillRectangle(const std::array<SDL_Vertex, 3>& corners, const SdlRectangle& rectangle,
                       bool opaque);
    /// Blends a sprite's pixels onto the target rectangle as SDL's copy does.
    void BlendCopy(const SpritePixels& pixels, const SDL_FRect& target, const SDL_Color& tint);
    /// Whether a triangle is drawn by rows: plain, of one colour, and not a half of a rectangle
    /// SDL would draw whole (those pixels are not a triangle's, nor blended alike).
    bool FillsByRows(const DrawTriangle& triangle, const std::array<SDL_Vertex, 3>& corners,
                     bool opaque, const DrawTriangle* after) const;
    /// Writes a triangle's rows into the surface, or blends them over it.
    void FillRows(const std::array<SDL_Vertex, 3>& corners, bool opaque);
    void Clear(const Vec4& color);
    /// The surface's row y.
    std::uint32_t* Row(int y) const;
    SDL_Texture* TextureFor(const DrawTexture& texture);
    /// A texture's key among the pixels blended here; empty for a text where none are kept.
    std::string PixelsKey(const DrawTexture& texture) const;
    /// Keeps a text image's pixels (in the layout of the sprites') to blend its tinted copies
    /// here as SDL blends them.
    void KeepTextPixels(const std::pair<int, std::string>& key, const SDL_Surface& image);
    /// Frees a text image and its pixels.
    void ForgetText(std::map<std::pair<int, std::string>, CachedText>::iterator text);
    SDL_Texture* SpriteTexture(const DrawTexture& texture);
    SDL_Texture* TextTexture(const DrawTexture& texture);
    _TTF_Font* Font(int pixelSize);
    const SizeMetrics& MetricsOf(int pixelSize);
    /// Frees the text images and fonts not used for a while.
    void ForgetUnusedText();
    /// Frees the oldest text images not drawn in this frame until they fit the byte bound.
    void FitTextImages();
    void CloseLeastRecentFont();

    SDL_Renderer* renderer_;
    bool ttf_ = false;
    bool fontMissing_ = false;
    std::map<int, CachedFont> fonts_;
    std::array<SizeMetrics, TextMetrics::kMaxPixelSize + 1> sizeMetrics_{};
    std::map<std::string, SDL_Texture*> sprites_;
    SdlStretchedSprites stretched_;
    std::map<std::pair<int, std::string>, CachedText> texts_;
    std::size_t textBytes_ = 0;  ///< Of every image in texts_.
    /// Measured widths by font size and text: layout asks for several a text every frame.
    struct SizedTextHash {
        std::size_t operator()(const std::pair<int, std::string>& key) const {
            return std::hash<std::string>()(key.second) * 31u + static_cast<std::size_t>(key.first);
        }
    };
    std::unordered_map<std::pair<int, std::string>, float, SizedTextHash> widths_;
    std::set<std::string> reportedSprites_;
    std::uint64_t frame_ = 0;
    // Kept between frames so that drawing allocates nothing once warm.
    std::vector<SDL_Texture*> textures_;   ///< The list's textures, by index.
    std::vector<std::string> spriteKeys_;  ///< Their keys among the pixels kept (PixelsKey).
    std::vector<SDL_Vertex> batch_;
    int batchTexture_ = -1;
    bool batchOpaque_ = false;
    /// Whether SDL would still pair the batch's last triangle with the next one: it pairs
    /// triangles from the start of a call, each at most once.
    bool batchOpen_ = false;
    SDL_Surface* surface_ = nullptr;  ///< Not owned; see the constructor.
    std::uint32_t spriteFormat_;      ///< SDL pixel layout of sprite textures.
    std::uint32_t textFormat_;        ///< SDL pixel layout of text textures; unknown for SDL's.
    bool blendsSprites_ = false;      ///< Whether tinted sprite copies are blended here.
    OpaqueCover cover_;
    std::size_t place_ = 0;  ///< The next triangle's place in the frame's order.
    // The atlas path (a GPU's renderer only).
    std::unique_ptr<SdlTextureAtlas> atlas_;
    std::unique_ptr<GpuShapes> gpuShapes_;  ///< Null where shapes are projected on the CPU.
    GpuShapes::Layers gpuLayers_;
    Vec2 gpuSurface_{0.0f};  ///< The drawing's size in pixels, for the plain runs' share of it.
    /// Sprites and texts in the atlas by what they show (texts at their clamped size): looked
    /// up for each of the frame's textures, so found without building a key.
    std::unordered_map<DrawTexture, AtlasRegion, DrawTextureHash> atlasEntries_;
    std::vector<AtlasPlace> places_;  ///< The list's textures, by index.
    AtlasPlace plainPlace_;           ///< The white block, for plain colours.
    SDL_Texture* atlasBatchTexture_ = nullptr;
    /// The frame's vertices through the atlas; those from atlasVertexStart_ on are not sent yet.
    std::vector<SDL_Vertex> atlasVertices_;
    std::size_t atlasVertexStart_ = 0;
    std::size_t atlasVertexCount_ = 0;
};

}  // namespace engine::render
