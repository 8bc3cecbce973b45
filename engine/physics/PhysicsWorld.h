#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/RaycastQuery.h"
#include "engine/platform/Camera.h"

namespace engine {

class Collider;
class Rigidbody;

/// The scene's physics (scene.Service<PhysicsWorld>()), on Bullet. Colliders and rigid bodies
/// join it while they are live. Each physics step of the frame loop, after the physics-step
/// hooks of the components: it places every collider where its object is, moves the rigid
/// bodies, and then delivers the trigger reports. Ray casts bring the colliders up to date only
/// when a transform or a collider changed since they last did, so many rays in one frame cost
/// one placement of the colliders.
class PhysicsWorld : public SceneService {
  public:
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The closest collider on the layers of layerMask that the ray from origin along
    /// direction meets within maxDistance; none when nothing is hit or the direction is zero.
    /// Colliders are where their objects are at the moment of the call.
    std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction,
                                      float maxDistance = kUnlimited,
                                      std::uint32_t layerMask = Layers::kEverything,
                                      QueryTriggers triggers = QueryTriggers::Collide);
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kUnlimited,
                                      std::uint32_t layerMask = Layers::kEverything,
                                      QueryTriggers triggers = QueryTriggers::Collide);
    std::optional<RaycastHit> Raycast(const RaycastQuery& query);
    /// Casts every ray of the batch, in order, against the colliders as they stand at the call:
    /// hits gets one answer per query, each what Raycast gives for it.
    void RaycastBatch(std::span<const RaycastQuery> queries,
                      std::vector<std::optional<RaycastHit>>& hits);
    /// A ray cast along the main camera's ray through a screen point (pixels, origin bottom
    /// left); none when the scene has no live camera.
    std::optional<RaycastHit> RaycastFromScreen(const Vec2& screenPoint,
                                                float maxDistance = kUnlimited,
                                                std::uint32_t layerMask = Layers::kEverything,
                                                QueryTriggers triggers = QueryTriggers::Collide);

    /// Colliders on these two layers (the same layer twice is allowed) neither push each other
    /// nor report trigger overlaps; ray casts are not affected. Every pair meets at first.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    /// One physics step of the given length, trigger reports included; benchmarks call it
    /// directly. The frame loop runs its two halves in their own frame phases.
    void Step(float deltaTime);

    /// Colliders taking part now.
    std::size_t ColliderCount() const;
    /// "physicsBodies" (taking part or waiting to be let go of) and "rigidBodies".
    void CountHeld(SceneCensus& census) const override;

  private:
    friend class Collider;
    friend class Rigidbody;
    struct Impl;

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    /// A collider's volume or kind changed: queries and the next step read it afresh.
    void SettingsChanged();

    /// Places the colliders and moves the bodies, without reporting triggers.
    void Simulate(float deltaTime);

    Scene& scene_;
    int hookId_ = 0;
    int reportHookId_ = 0;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
