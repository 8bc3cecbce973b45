#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

/// Marks its object as part of the level's walkable floor or as an obstacle, as a box in the
/// object's local space (turned and scaled with it). The nav mesh is built over the top of
/// the walkable boxes; no walkable place is left inside an obstacle's footprint, from its
/// bottom to its top. Sources count at a build whether their object is shown or hidden (a level
/// is built with its arena still hidden); a disabled source does not count.
class NavMeshSource : public Component {
  public:
    enum class Kind { Walkable, Obstacle };

    NavMeshSource() = default;
    explicit NavMeshSource(Kind kind, const Vec3& size = Vec3(1), const Vec3& center = Vec3(0))
        : kind_(kind), size_(size), center_(center) {}

    Kind SourceKind() const { return kind_; }
    void SetKind(Kind kind) { kind_ = kind; }
    /// Edge lengths of the box in the object's local space. [Limit: >= 0]
    const Vec3& Size() const { return size_; }
    void SetSize(const Vec3& size) { size_ = size; }
    /// Centre of the box in the object's local space.
    const Vec3& Center() const { return center_; }
    void SetCenter(const Vec3& center) { center_ = center; }

    /// The box's eight corners in world space.
    std::array<Vec3, 8> WorldCorners() const;

  private:
    Kind kind_ = Kind::Walkable;
    Vec3 size_{1, 1, 1};
    Vec3 center_{0, 0, 0};
};

}  // namespace engine
