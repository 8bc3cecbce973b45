#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/ComponentCast.h"
#include "engine/core/FrameClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/KeptSearches.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Template.h"

namespace engine {

/// Everything a frame does, in order (Scene::kFrameOrder); the physics-step entries repeat once
/// per physics step. The engine itself runs the component hooks, the routine resumes and the
/// deferred destroys; every other step is a slot where engine and game systems hook in
/// (AddFrameHook), and systems of one slot run in the order they registered.
enum class FrameStep {
    FirstFrameHooks,      ///< Start of components enabled since the last frame.
    PhysicsStepHooks,     ///< FixedUpdate.
    PhysicsWorld,         ///< Slot, each physics step: sync, simulate.
    TriggerReports,       ///< Slot, each physics step: trigger enter and stay calls.
    PhysicsStepRoutines,  ///< Routines waiting for the next physics step.
    Input,                ///< Slot: device input of the frame is read.
    UserInterface,        ///< Slot: presses are routed to the user interface or the world.
    FrameHooks,           ///< Update.
    FrameRoutines,        ///< Routines waiting for the next frame, seconds or a condition.
    Navigation,           ///< Slot: the crowd of navigation agents moves.
    Tweens,               ///< Slot: tweens and delayed calls advance.
    LateFrameHooks,       ///< LateUpdate, where camera follow runs.
    AudioListener,        ///< Slot: the listener takes the main camera's place.
    Render,               ///< Slot.
    EndOfFrameRoutines,
    DeferredDestroys,
    /// Slot: stored files changed this frame are persisted, after the deferred destroys.
    PersistSaves,
    /// Slot: the frame's changes to the board and the settings reach the disk through one
    /// commit, so a kill or a failed write leaves the state before or after, never a mix.
    PersistSettings,
};
inline constexpr std::size_t kFrameStepCount =
    static_cast<std::size_t>(FrameStep::PersistSettings) + 1;

/// Whether systems hook into the step (AddFrameHook), rather than the engine running it alone.
constexpr bool IsSystemSlot(FrameStep step) {
    switch (step) {
        case FrameStep::FirstFrameHooks:
        case FrameStep::PhysicsStepHooks:
        case FrameStep::PhysicsStepRoutines:
        case FrameStep::FrameHooks:
        case FrameStep::FrameRoutines:
        case FrameStep::LateFrameHooks:
        case FrameStep::EndOfFrameRoutines:
        case FrameStep::DeferredDestroys:
            return false;
        default:
            return true;
    }
}

/// What a scene and its systems hold, by name ("objects", "tweens", ...): a long session must
/// not see these grow from one level to the next.
using SceneCensus = std::map<std::string, std::size_t>;

/// A per-scene engine system created on first use (physics world, tween runner, ...).
class SceneService {
  public:
    virtual ~SceneService() = default;
    /// Adds the entries the system holds to the census.
    virtual void CountHeld(SceneCensus& /*census*/) const {}
};

/// Owns every object, runs the lifecycle and the frame loop.
class Scene {
  public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// A new empty object, at the root or under parent (keeping identity local values).
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);

    /// Copies a template under parent (or at the root), keeping the template's local placement.
    /// The template must be set: copying none is a broken contract.
    GameObject& Instantiate(const TemplatePtr& source, GameObject* parent = nullptr);
    /// Copies a template at a world position and rotation, optionally under parent.
    GameObject& Instantiate(const TemplatePtr& source, const Vec3& position, const Quat& rotation,
                            GameObject* parent = nullptr);
    /// Copies a live object from the template it was built from; null when it has none.
    GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
    GameObject* Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                            GameObject* parent = nullptr);

    /// Destroys at the end of the current frame.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    /// Destroys now: disable and destroy hooks run, handles read empty at once.
    void DestroyImmediate(GameObject& object);
    void DestroyImmediate(Component& component);

    const std::vector<GameObject*>& Roots() const { return roots_; }
    /// The first active object of that name, depth first from the roots.
    GameObject* FindObject(const std::string& name) const;
    /// An object by a path of names from a root, e.g. "Canvas/Panel/Button"; any activation.
    GameObject* FindPath(const std::string& path) const;
    /// The path of names from the root to an object.
    static std::string PathOf(const GameObject& object);

    /// The first component of type T, depth first from the roots; only in active objects
    /// unless includeInactive.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (void* each : EveryOfType<T>()) {
            T* found = static_cast<T*>(each);
            if (includeInactive || found->gameObject().ActiveInHierarchy()) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (void* each : EveryOfType<T>()) {
            T* component = static_cast<T*>(each);
            if (includeInactive || component->gameObject().ActiveInHierarchy()) {
                found.push_back(component);
            }
        }
        return found;
    }

    /// The steps of one frame, written once: RunFrame follows this list, and kPhysicsStepOrder
    /// (the part of it run once per physics step, zero or more times).
    static constexpr std::array kFrameOrder{
        FrameStep::FirstFrameHooks,
        FrameStep::PhysicsStepHooks,
        FrameStep::PhysicsWorld,
        FrameStep::TriggerReports,
        FrameStep::PhysicsStepRoutines,
        FrameStep::Input,
        FrameStep::UserInterface,
        FrameStep::FrameHooks,
        FrameStep::FrameRoutines,
        FrameStep::Navigation,
        FrameStep::Tweens,
        FrameStep::LateFrameHooks,
        FrameStep::AudioListener,
        FrameStep::Render,
        FrameStep::EndOfFrameRoutines,
        FrameStep::DeferredDestroys,
        FrameStep::PersistSaves,
        FrameStep::PersistSettings,
    };
    static constexpr std::array kPhysicsStepOrder{
        FrameStep::PhysicsStepHooks, FrameStep::PhysicsWorld, FrameStep::TriggerReports,
        FrameStep::PhysicsStepRoutines};

    /// Runs one frame of the given real duration, in the order of kFrameOrder.
    void RunFrame(float realDeltaTime);

    FrameClock& Clock() { return clock_; }
    const FrameClock& Clock() const { return clock_; }
    RoutineScheduler& Routines() { return routines_; }

    /// Registers a system callback for a slot (IsSystemSlot); callbacks of a slot run in
    /// registration order. A callback added while its slot runs is first called in the next
    /// frame; one removed while its slot runs is not called again.
    int AddFrameHook(FrameStep slot, std::function<void()> hook);
    void RemoveFrameHook(int id);

    /// The scene's instance of a system, created with (Scene&) on first use.
    template <class T>
    T& Service() {
        const std::type_index key(typeid(T));
        auto found = serviceIndex_.find(key);
        if (found != serviceIndex_.end()) {
            return static_cast<T&>(*services_[found->second]);
        }
        auto created = std::make_unique<T>(*this);
        T& ref = *created;
        serviceIndex_.emplace(key, services_.size());
        services_.push_back(std::move(created));
        return ref;
    }
    template <class T>
    T* FindService() const {
        auto found = serviceIndex_.find(std::type_index(typeid(T)));
        return found == serviceIndex_.end() ? nullptr
                                            : static_cast<T*>(services_[found->second].get());
    }

    /// Components that are live (enabled in an active object), in the order they were enabled.
    std::size_t LiveComponentCount() const;

    /// Grows whenever an object gets a parent (also a new object), or a component is added or
    /// destroyed: what a search up or down the hierarchy finds can only have changed then, so
    /// a system may keep what it found while the epoch stays (a collider's rigid body, whether
    /// a canvas is a root one). Activation and enabling do not move it.
    std::uint64_t StructureEpoch() const { return structureEpoch_; }

    /// What the scene holds now (objects, components, frame hooks, routines, objects waiting to
    /// be freed) and what its systems hold.
    SceneCensus Census() const;

  private:
    friend class GameObject;
    friend class Component;

    /// Every component of type T in the scene, active or not, depth first from the roots (as
    /// T*). A search walks the whole hierarchy, and the automation driver and some systems
    /// search every frame, so the answer is kept until a change could alter it: a T added or
    /// destroyed, or moved in the hierarchy. A fight changes the hierarchy every frame, but a
    /// damage number appearing leaves the search for cameras as it was.
    template <class T>
    const std::vector<void*>& EveryOfType() const {
        return searches_.Every<T>();
    }

    void Attach(GameObject& object, std::unique_ptr<Component> component);
    void SetActive(GameObject& object, bool active);
    void SetParent(GameObject& object, GameObject* parent, bool keepWorld);
    void SetEnabled(Component& component, bool enabled);
    void Refresh(GameObject& object);
    void Propagate(GameObject& object, bool parentActive);
    void UpdateComponentState(Component& component);
    void Unlink(GameObject& object);
    void Link(GameObject& object, GameObject* parent);
    void AddLive(Component& component);
    void RemoveLive(Component& component);
    void QueueStart(Component& component);
    void RunStarts();
    template <class Hook>
    void CallLive(Component::FrameHook which, Hook hook);
    void CompactHookLists();
    void RunHooks(FrameStep slot);
    void RunStep(FrameStep step);
    void RunPhysicsStep();
    void CompactHooks();
    void ProcessPendingDestroys();
    void ReleaseDestroyed();
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();
    bool Building() const { return buildDepth_ > 0; }
    GameObject& Place(GameObject& root, const TemplatePtr& source, GameObject* parent);

    FrameClock clock_;
    RoutineScheduler routines_{clock_};
    /// Before the objects, so its records of component classes outlive every component.
    mutable KeptSearches searches_{roots_};
    std::unordered_map<const GameObject*, std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    /// Live components that override a per-frame hook, one list per hook, in the order they
    /// became live; components without the hook are never called for it.
    std::array<std::vector<Component*>, Component::kFrameHookCount> hookLists_;
    std::size_t liveCount_ = 0;
    std::vector<Component*> startQueue_;
    std::vector<Component*> startBatch_;
    std::vector<GameObject*> pendingObjectDestroys_;
    std::vector<GameObject*> objectDestroyBatch_;
    std::vector<Component*> pendingComponentDestroys_;
    std::vector<Component*> componentDestroyBatch_;
    std::vector<std::unique_ptr<GameObject>> deadObjects_;
    std::vector<std::unique_ptr<Component>> deadComponents_;
    std::vector<GameObject*> builtObjects_;
    int buildDepth_ = 0;
    std::uint64_t structureEpoch_ = 1;
    struct FrameHook {
        int id;
        std::function<void()> call;
        bool removed = false;
    };
    // Boxed, so a hook that adds another while it runs is not moved from under its own call.
    std::array<std::vector<std::unique_ptr<FrameHook>>, kFrameStepCount> hooks_;
    int nextHookId_ = 1;
    int runningHooks_ = 0;
    bool hooksRemoved_ = false;
    std::vector<std::unique_ptr<SceneService>> services_;
    std::unordered_map<std::type_index, std::size_t> serviceIndex_;
};

}  // namespace engine
