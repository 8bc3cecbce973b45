#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::render {

/// How the particle effect on the same object looks while it plays: a burst of soft dots
/// thrown out from the object, falling, shrinking and fading over the effect's duration (each
/// run again for a looping effect). An effect without a style gets the defaults.
class ParticleStyle : public Component {
  public:
    static constexpr int kMaxCount = 256;

    /// Colour at the start of the burst; the dots fade out from it.
    const Vec4& Color() const { return color_; }
    void SetColor(const Vec4& color) { color_ = color; }
    /// Dots in one burst. [0 .. kMaxCount]
    int Count() const { return count_; }
    void SetCount(int count);
    /// Speed the dots are thrown at. [world units per second, >= 0]
    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed > 0.0f ? speed : 0.0f; }
    /// Diameter of a dot at the start. [world units, >= 0]
    float Size() const { return size_; }
    void SetSize(float size) { size_ = size > 0.0f ? size : 0.0f; }
    /// Downward pull on the dots. [world units per second squared]
    float Gravity() const { return gravity_; }
    void SetGravity(float gravity) { gravity_ = gravity; }

  private:
    Vec4 color_{1.0f, 0.92f, 0.55f, 1.0f};
    int count_ = 16;
    float speed_ = 3.0f;
    float size_ = 0.3f;
    float gravity_ = 4.0f;
};

}  // namespace engine::render
