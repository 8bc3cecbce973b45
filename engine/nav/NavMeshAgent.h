#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct NavAgentState;

/// Walks its object over the scene's nav mesh (DetourCrowd), turning it toward where it walks.
/// It takes part while it is enabled in an active object: enabling puts it on the mesh where
/// its object stands, disabling takes it off and forgets its destination. When the game sets
/// the object's position directly, the agent moves there with it (on the nearest point of the
/// mesh). Settings come from the authoring data; the defaults are those of a walking person.
class NavMeshAgent : public Component {
  public:
    static constexpr bool kOnePerObject = true;
    /// Top speed along the path. [world units/s, >= 0]
    float Speed() const { return speed_; }
    void SetSpeed(float speed);
    /// Top turning rate toward the walking direction. [degrees/s, >= 0]
    float AngularSpeed() const { return angularSpeed_; }
    void SetAngularSpeed(float degreesPerSecond);
    /// Top change of velocity. [world units/s², >= 0]
    float Acceleration() const { return acceleration_; }
    void SetAcceleration(float acceleration);
    /// The agent halts once its remaining distance is at most this. [world units, >= 0]
    float StoppingDistance() const { return stoppingDistance_; }
    void SetStoppingDistance(float distance);
    /// Size used to keep agents apart and off walls. [world units, > 0]
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    float Height() const { return height_; }
    void SetHeight(float height);
    /// Whether the agent turns its object toward where it walks.
    bool UpdateRotation() const { return updateRotation_; }
    void SetUpdateRotation(bool update) { updateRotation_ = update; }

    /// Asks for a path to the nearest mesh point around target; false when the agent is not on
    /// a mesh or no mesh point is near the target. The path is computed over the next frames
    /// (PathPending).
    bool SetDestination(const Vec3& target);
    /// The point the agent walks to (on the mesh); its own position when it has none.
    Vec3 Destination() const;
    /// Drops the destination and the path.
    void ResetPath();

    /// A stopped agent stands still and keeps its path; going again walks on along it.
    bool IsStopped() const { return stopped_; }
    void SetIsStopped(bool stopped);

    /// A path to the destination exists (also while stopped and after arriving).
    bool HasPath() const;
    /// A path was asked for and is still being computed.
    bool PathPending() const;
    /// Along the path to its end; 0 without a path. [world units]
    float RemainingDistance() const;
    /// Current walking velocity. [world units/s]
    Vec3 Velocity() const;
    /// The agent stands on a mesh (false without a mesh or when too far from it).
    bool IsOnNavMesh() const;
    /// Puts the agent (and its object) on the mesh point nearest to a position, keeping its
    /// destination; false when no mesh point is near.
    bool Warp(const Vec3& position);

    void OnEnable() final;
    void OnDisable() final;

  private:
    friend class NavMesh;

    float speed_ = 3.5f;
    float angularSpeed_ = 120.0f;
    float acceleration_ = 8.0f;
    float stoppingDistance_ = 0.0f;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    bool updateRotation_ = true;
    bool stopped_ = false;
    NavAgentState* state_ = nullptr;  ///< Owned by the scene's NavMesh while registered.
};

}  // namespace engine
