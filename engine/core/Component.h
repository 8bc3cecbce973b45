#pragma once

#include <cstddef>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/Trackable.h"

namespace engine {

class Collider;
class FrameClock;
class GameObject;
class Scene;
class Transform;

/// A pointer press delivered to pointer handlers.
struct PointerEvent {
    Vec2 screenPosition{0, 0};  ///< Pixels, origin bottom left, y up.
};

/// A behaviour attached to an object. The engine calls its hooks:
/// - Awake once, the first time its object is active in the hierarchy;
/// - OnEnable each time it becomes active and enabled, OnDisable when it stops being so;
/// - Start once before its first Update;
/// - Update and LateUpdate every frame, FixedUpdate every physics step, while enabled;
/// - OnDestroy when destroyed, only if Awake ran;
/// - trigger contacts and pointer presses on its object.
class Component : public Trackable {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;
    const FrameClock& Time() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return live_; }
    bool HasStarted() const { return started_; }

    /// The class name, as reported by the automation driver.
    std::string TypeName() const;

    /// Starts a routine owned by this component; it stops when the object is hidden or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;
    /// Starts fire-and-forget work (asynchronous waits): it survives hiding and stops only when
    /// this component is destroyed, so nothing resumes into a destroyed object.
    RoutineHandle RunAsync(Routine routine);

    // Lifecycle hooks, called by the engine.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnPointerDown(const PointerEvent& /*event*/) {}
    virtual void OnPointerUp(const PointerEvent& /*event*/) {}

private:
    friend class Scene;
    friend class GameObject;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;  ///< OnEnable ran and OnDisable has not since.
    bool started_ = false;
    bool startQueued_ = false;
    bool pendingDestroy_ = false;
    bool destroyed_ = false;
    std::size_t liveIndex_ = 0;  ///< Slot in the scene's list of live components.
};

}  // namespace engine
