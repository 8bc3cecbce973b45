#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/Trackable.h"

namespace engine {

class Collider;
class ComponentClass;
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

    /// True once the creation hook (Awake) ran.
    bool HasAwoken() const { return awoken_; }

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

  protected:
    /// For Configure(const Authoring&): authoring must arrive before the creation hook (pass it
    /// to AddComponent, or configure inside a template build); later is a broken contract.
    void ExpectAuthoringBeforeAwake() const;

  private:
    friend class Scene;
    friend class GameObject;
    friend class KeptSearches;
    template <class T>
    friend T* ComponentCast(Component* component);

    /// The per-frame hooks, each with its own list in the scene.
    enum FrameHook : std::uint8_t { kFixedUpdate, kUpdate, kLateUpdate, kFrameHookCount };
    using FrameHookSet = std::uint8_t;
    static constexpr FrameHookSet kAllFrameHooks = (1u << kFrameHookCount) - 1;

    /// The per-frame hooks T overrides: naming a hook through T gives Component's own member
    /// only when no class on the way down declares it (an inaccessible override counts too).
    template <class T>
    static constexpr FrameHookSet FrameHooksOf() {
        using Plain = void (Component::*)();
        FrameHookSet hooks = 0;
        if constexpr (!requires {
                          { &T::FixedUpdate } -> std::same_as<Plain>;
                      }) {
            hooks |= 1u << kFixedUpdate;
        }
        if constexpr (!requires {
                          { &T::Update } -> std::same_as<Plain>;
                      }) {
            hooks |= 1u << kUpdate;
        }
        if constexpr (!requires {
                          { &T::LateUpdate } -> std::same_as<Plain>;
                      }) {
            hooks |= 1u << kLateUpdate;
        }
        return hooks;
    }

    GameObject* owner_ = nullptr;
    /// The scene's record of this component's exact class, set when it is attached.
    ComponentClass* class_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;  ///< OnEnable ran and OnDisable has not since.
    bool started_ = false;
    bool startQueued_ = false;
    bool pendingDestroy_ = false;
    bool destroyed_ = false;
    FrameHookSet frameHooks_ = kAllFrameHooks;  ///< Set from the class by AddComponent.
    /// Slot in each of the scene's per-hook lists while live.
    std::array<std::size_t, kFrameHookCount> hookSlots_{};
};

}  // namespace engine
