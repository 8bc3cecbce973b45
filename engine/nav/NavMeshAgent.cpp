/*
 * Stores an agent's settings and passes its requests to the scene's NavMesh, which owns the crowd.
 * The two are linked by state_, which NavMesh sets when OnEnable registers the agent and clears
 * when OnDisable takes it out; without it, requests fail and queries fall back to false, zero or
 * the object's own position. The numeric setters only clamp and store, and NavMesh reads the
 * values as it updates its agents.
 */
#include "engine/nav/NavMeshAgent.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"

namespace engine {

void NavMeshAgent::SetSpeed(float speed) {
    speed_ = std::max(speed, 0.0f);
}

void NavMeshAgent::SetAngularSpeed(float degreesPerSecond) {
    angularSpeed_ = std::max(degreesPerSecond, 0.0f);
}

void NavMeshAgent::SetAcceleration(float acceleration) {
    acceleration_ = std::max(acceleration, 0.0f);
}

void NavMeshAgent::SetStoppingDistance(float distance) {
    stoppingDistance_ = std::max(distance, 0.0f);
}

void NavMeshAgent::SetRadius(float radius) {
    // The crowd caps the radius again: 3 is stored as 3 but kept apart as 2.
    radius_ = std::max(radius, 0.01f);
}

void NavMeshAgent::SetHeight(float height) {
    height_ = std::max(height, 0.01f);
}

bool NavMeshAgent::SetDestination(const Vec3& target) {
    return state_ && scene().Service<NavMesh>().RequestDestination(*this, target);
}

Vec3 NavMeshAgent::Destination() const {
    const NavMesh* mesh = scene().FindService<NavMesh>();
    const std::optional<Vec3> target = mesh ? mesh->AgentDestination(*this) : std::nullopt;
    return target.value_or(transform().Position());
}

void NavMeshAgent::ResetPath() {
    if (state_) {
        scene().Service<NavMesh>().CancelDestination(*this);
    }
}

void NavMeshAgent::SetIsStopped(bool stopped) {
    // Must be stored before ApplyStop, which reads it back through IsStopped.
    stopped_ = stopped;
    if (state_) {
        scene().Service<NavMesh>().ApplyStop(*this);
    }
}

bool NavMeshAgent::HasPath() const {
    return state_ && scene().Service<NavMesh>().AgentHasPath(*this);
}

bool NavMeshAgent::PathPending() const {
    return state_ && scene().Service<NavMesh>().AgentPathPending(*this);
}

float NavMeshAgent::RemainingDistance() const {
    // Also 0 while the path is pending, so 0 alone does not mean arrival.
    return state_ ? scene().Service<NavMesh>().AgentRemainingDistance(*this) : 0.0f;
}

Vec3 NavMeshAgent::Velocity() const {
    return state_ ? scene().Service<NavMesh>().AgentVelocity(*this) : Vec3(0);
}

bool NavMeshAgent::IsOnNavMesh() const {
    return state_ && scene().Service<NavMesh>().AgentOnMesh(*this);
}

bool NavMeshAgent::Warp(const Vec3& position) {
    return state_ && scene().Service<NavMesh>().WarpAgent(*this, position);
}

void NavMeshAgent::OnEnable() {
    scene().Service<NavMesh>().Register(*this);
}

void NavMeshAgent::OnDisable() {
    // The NavMesh may already be gone; its destructor has then cleared state_.
    if (NavMesh* mesh = scene().FindService<NavMesh>()) {
        mesh->Unregister(*this);
    }
}

}  // namespace engine
