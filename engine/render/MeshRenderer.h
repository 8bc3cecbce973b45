#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace engine {
class Material;
}

namespace engine::render {

/// Gives its object a visible shape: one of the simple meshes in a flat colour, placed by the
/// object's transform and, on top of it, by an offset, a rotation and a scale of its own (so a
/// monster's body can sit above its feet without moving the object).
///
/// Flat shapes (disc, plane) are drawn as ground by default: before everything that stands on
/// them, whatever their distance from the camera, and one over another by height (a ring
/// slightly above the floor is drawn over the floor).
class MeshRenderer : public Component {
  public:
    static constexpr Vec4 kDefaultColor{0.8f, 0.8f, 0.8f, 1.0f};
    static constexpr const char* kEmissionKeyword = "_EMISSION";

    MeshRenderer() = default;
    explicit MeshRenderer(MeshShape shape, const Vec4& color = kDefaultColor) {
        SetShape(shape);
        SetColor(color);
    }

    MeshShape Shape() const { return shape_; }
    /// Also makes flat shapes ground and the others not, unless SetGround follows.
    void SetShape(MeshShape shape);
    /// Red, green, blue and alpha in 0..1; alpha below 1 blends with what is behind.
    const Vec4& Color() const { return color_; }
    void SetColor(const Vec4& color) { color_ = color; }

    /// A shared material, or null: its colour multiplies the renderer's, and its "_EMISSION"
    /// keyword makes the shape glow (drawn bright, without shading).
    const std::shared_ptr<Material>& GetMaterial() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }
    /// The colour drawn: the renderer's times the material's.
    Vec4 DrawnColor() const;
    /// Whether the material makes the shape glow.
    bool Glows() const;

    /// Placement of the shape in its object's local space.
    const Vec3& Offset() const { return offset_; }
    void SetOffset(const Vec3& offset) { offset_ = offset; }
    const Quat& Rotation() const { return rotation_; }
    void SetRotation(const Quat& rotation) { rotation_ = glm::normalize(rotation); }
    const Vec3& Scale() const { return scale_; }
    void SetScale(const Vec3& scale) { scale_ = scale; }

    /// Drawn before the depth-sorted shapes (floors, cells, rings on the ground), lower ones
    /// first.
    bool IsGround() const { return ground_; }
    void SetGround(bool ground) { ground_ = ground; }

    /// Shape space to world space: the object's transform, then offset, rotation and scale.
    Mat4 LocalToWorld() const;

  private:
    MeshShape shape_ = MeshShape::Box;
    Vec4 color_ = kDefaultColor;
    std::shared_ptr<Material> material_;
    Vec3 offset_{0, 0, 0};
    Quat rotation_{1, 0, 0, 0};
    Vec3 scale_{1, 1, 1};
    bool ground_ = false;
};

}  // namespace engine::render
