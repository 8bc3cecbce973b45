#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace engine::render {

/// A corner of a drawn triangle: pixels with the origin at the top left and y down (the
/// drawing surface's own orientation), a colour in 0..1 and a texture coordinate.
struct DrawVertex {
    Vec2 position{0, 0};
    Vec4 color{1, 1, 1, 1};
    Vec2 uv{0, 0};
};

/// What a triangle samples: nothing (its plain colour), a named sprite, or a piece of text
/// rendered at a pixel size.
struct DrawTexture {
    enum class Kind { Sprite, Text };
    Kind kind = Kind::Sprite;
    std::string name;   ///< Sprite name, or the characters of the text.
    int pixelSize = 0;  ///< Font size in pixels for text.

    bool operator==(const DrawTexture&) const = default;
};

/// Hashes a texture by what it shows, so that finding one built before allocates nothing.
struct DrawTextureHash {
    std::size_t operator()(const DrawTexture& texture) const {
        const std::size_t name = std::hash<std::string>{}(texture.name);
        const std::size_t size = static_cast<std::size_t>(texture.pixelSize) * 2 +
                                 (texture.kind == DrawTexture::Kind::Text ? 1 : 0);
        return name ^ (size + 0x9e3779b9u + (name << 6) + (name >> 2));
    }
};

/// One triangle of a frame. depth orders the world's triangles (farther first); the screen's
/// user interface keeps the order it was added in.
struct DrawTriangle {
    std::array<DrawVertex, 3> corners;
    int texture = -1;  ///< Index into DrawList::Textures(), or -1 for a plain colour.
    float depth = 0.0f;
};

/// A shape handed whole to a surface whose GPU places, shades and depth-tests faces itself
/// (see GpuShapes): opaque and standing (not ground), drawn after the ground and before
/// everything else.
struct DrawShape {
    MeshShape shape = MeshShape::Box;
    Mat4 localToWorld{1.0f};
    Vec4 color{1, 1, 1, 1};
    bool glow = false;  ///< Drawn bright and unshaded.
};

/// The camera the frame's handed shapes are seen from, and how a depth along its view (a
/// triangle's DrawTriangle::depth) maps to the depth its projection gives: depthScale +
/// depthOffset / depth, as the shapes' depth test has it.
struct ShapeView {
    Mat4 viewProjection{1.0f};
    Vec3 eye{0, 0, 0};
    float depthScale = 1.0f;
    float depthOffset = 0.0f;
};

/// Everything one frame draws, built without touching the drawing surface, in layers drawn one
/// over the other: the ground, the world's shapes and effects, the panels and texts that float
/// in the world (each of these three sorted farther first), and the screen's user interface in
/// the order it was added.
class DrawList {
  public:
    enum class Layer { Ground, World, Panels, Screen };

    /// Index of a texture, added on first use.
    int Texture(const DrawTexture& texture);
    const std::vector<DrawTexture>& Textures() const { return textures_; }

    /// From now on, triangles lying wholly outside [0, size] (the surface, in pixels) are left
    /// out: they cost their sorting and drawing, and a text among them its image. A zero size
    /// (the default) keeps every triangle.
    void SetBounds(Vec2 size) { bounds_ = size; }
    /// Whether a triangle or quad with these corners reaches into the bounds. Drawers ask before
    /// they make a texture for it.
    template <std::size_t N>
    bool Shows(const std::array<Vec2, N>& corners) const {
        if (!(bounds_.x > 0.0f)) {
            return true;
        }
        Vec2 low = corners[0];
        Vec2 high = corners[0];
        for (const Vec2& corner : corners) {
            low = glm::min(low, corner);
            high = glm::max(high, corner);
        }
        return high.x >= 0.0f && high.y >= 0.0f && low.x <= bounds_.x && low.y <= bounds_.y;
    }

    void Add(Layer layer, const DrawTriangle& triangle) {
        const auto& [a, b, c] = triangle.corners;
        if (!Shows(std::array<Vec2, 3>{a.position, b.position, c.position})) {
            return;
        }
        LayerOf(layer).push_back(triangle);
        sorted_ = false;
    }
    /// A quad from four corners in drawing order (top left, top right, bottom right, bottom
    /// left), textured over the uv rectangle [uvMin, uvMax].
    void AddQuad(Layer layer, const std::array<Vec2, 4>& corners, const Vec4& color, int texture,
                 float depth, Vec2 uvMin = Vec2(0), Vec2 uvMax = Vec2(1));

    /// A shape for the surface's GPU, seen from the frame's shape view.
    void AddShape(const DrawShape& shape) { shapes_.push_back(shape); }
    const std::vector<DrawShape>& Shapes() const { return shapes_; }
    void SetShapeView(const ShapeView& view) { shapeView_ = view; }
    const ShapeView& GetShapeView() const { return shapeView_; }

    /// Puts the ground, world and panel triangles in drawing order: farther first, ties in the
    /// order added.
    void SortWorld();
    /// Every triangle in drawing order, once SortWorld ran after the last one was added.
    template <class Visit>
    void ForEach(Visit visit) const {
        for (const Layer layer : {Layer::Ground, Layer::World, Layer::Panels, Layer::Screen}) {
            ForEachIn(layer, visit);
        }
    }
    /// Every triangle of one layer in drawing order.
    template <class Visit>
    void ForEachIn(Layer layer, Visit visit) const {
        const std::vector<DrawTriangle>& triangles = LayerOf(layer);
        if (sorted_ && layer != Layer::Screen) {
            for (const Sorted& entry : LayerOrder(triangles)) {
                visit(triangles[entry.Index()]);
            }
        } else {
            for (const DrawTriangle& triangle : triangles) {
                visit(triangle);
            }
        }
    }
    std::size_t Count() const {
        return ground_.size() + world_.size() + panels_.size() + screen_.size();
    }
    std::size_t CountIn(Layer layer) const { return LayerOf(layer).size(); }
    void Clear();

  private:
    /// A triangle's place in a sorted layer: its depth's bits, ordered so that farther comes
    /// first, above its index, so that one plain sort of numbers puts ties in the order added.
    struct Sorted {
        std::uint64_t key;
        std::uint32_t Index() const { return static_cast<std::uint32_t>(key); }
    };

    std::vector<DrawTriangle>& LayerOf(Layer layer);
    const std::vector<DrawTriangle>& LayerOf(Layer layer) const {
        return const_cast<DrawList*>(this)->LayerOf(layer);
    }
    const std::vector<Sorted>& LayerOrder(const std::vector<DrawTriangle>& layer) const;
    void Sort(const std::vector<DrawTriangle>& layer, std::vector<Sorted>& order);

    std::vector<DrawTexture> textures_;
    std::unordered_map<DrawTexture, int, DrawTextureHash> textureIndex_;
    std::vector<DrawTriangle> ground_;
    std::vector<DrawTriangle> world_;
    std::vector<DrawTriangle> panels_;
    std::vector<DrawTriangle> screen_;
    std::vector<DrawShape> shapes_;
    ShapeView shapeView_;
    Vec2 bounds_{0.0f};
    bool sorted_ = false;
    std::vector<Sorted> groundOrder_;
    std::vector<Sorted> worldOrder_;
    std::vector<Sorted> panelsOrder_;
    std::vector<Sorted> scratch_;  ///< Kept for the sort's passes.
};

}  // namespace engine::render
