/*
 * Keeps a tree of objects with their components and drives their hooks frame by frame. Changes to
 * the tree go through Link and Unlink; changes of activity go through Refresh, Propagate and
 * UpdateComponentState, which decides when Awake, OnEnable and OnDisable run. RunFrame walks
 * kFrameOrder and hands the steps to RunStep, repeating the physics steps as a group. Destroyed
 * objects and components are first marked and parked, and ReleaseDestroyed frees them at the end
 * of the frame, so raw pointers in queues and running loops stay valid until then.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"

namespace engine {

Scene::Scene() = default;

Scene::~Scene() {
    // Roots go first, with their hooks, while every system still exists.
    while (!roots_.empty()) {
        DestroyImmediate(*roots_.back());
    }
    ReleaseDestroyed();
    for (auto& phase : hooks_) {
        phase.clear();
    }
    // One at a time from the back, so a service goes while those before it still exist.
    while (!services_.empty()) {
        services_.pop_back();
    }
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    auto created = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& object = *created;
    objects_.emplace(&object, std::move(created));
    Link(object, parent);
    if (Building()) {
        builtObjects_.push_back(&object);
    } else {
        Refresh(object);
    }
    return object;
}

GameObject& Scene::Place(GameObject& root, const TemplatePtr& source, GameObject* parent) {
    root.sourceTemplate_ = source;
    if (parent) {
        // keepWorld is false, so the template's local position, rotation and scale now count from
        // the new parent.
        SetParent(root, parent, false);
    }
    return root;
}

GameObject& Scene::Instantiate(const TemplatePtr& source, GameObject* parent) {
    ENGINE_ASSERT(source != nullptr, "copied a template that is not set");
    BeginBuild();
    GameObject& root = Place(source->build(*this), source, parent);
    EndBuild();
    return root;
}

GameObject& Scene::Instantiate(const TemplatePtr& source, const Vec3& position,
                               const Quat& rotation, GameObject* parent) {
    ENGINE_ASSERT(source != nullptr, "copied a template that is not set");
    BeginBuild();
    GameObject& root = Place(source->build(*this), source, parent);
    // Inside the build, so that Awake already sees the final placement.
    root.transform().SetPositionAndRotation(position, rotation);
    EndBuild();
    return root;
}

// The copy is built afresh from the template; changes made to original since then are not carried
// over.
GameObject* Scene::Instantiate(const GameObject& original, GameObject* parent) {
    if (!original.SourceTemplate()) {
        Log::Error("Cannot copy an object that was not made from a template: " + original.Name());
        return nullptr;
    }
    return &Instantiate(original.SourceTemplate(), parent);
}

GameObject* Scene::Instantiate(const GameObject& original, const Vec3& position,
                               const Quat& rotation, GameObject* parent) {
    if (!original.SourceTemplate()) {
        Log::Error("Cannot copy an object that was not made from a template: " + original.Name());
        return nullptr;
    }
    return &Instantiate(original.SourceTemplate(), position, rotation, parent);
}

void Scene::EndBuild() {
    // Builds can nest: only the outermost one, where the depth falls to 0, runs the hooks.
    if (--buildDepth_ > 0) {
        return;
    }
    // Hooks of the new tree run only now, depth first, in the order components were added.
    std::vector<GameObject*> built = std::move(builtObjects_);
    builtObjects_.clear();
    for (GameObject* object : built) {
        // An earlier hook may have destroyed it; its memory stays until ReleaseDestroyed, so the
        // flag can still be read.
        if (!object->destroyed_) {
            Refresh(*object);
        }
    }
}

void Scene::Link(GameObject& object, GameObject* parent) {
    ++structureEpoch_;
    searches_.ForgetIn(object);
    object.transform_.parent_ = parent;
    object.transform_.MarkChanged();
    if (parent) {
        parent->transform_.children_.push_back(&object);
    } else {
        roots_.push_back(&object);
    }
    searches_.ContentsChanged(parent);
}

void Scene::Unlink(GameObject& object) {
    ++structureEpoch_;
    searches_.ForgetIn(object);
    // Must come before parent_ is cleared below, as it needs the old parent.
    searches_.ContentsChanged(object.Parent());
    auto& siblings = object.Parent() ? object.Parent()->transform_.children_ : roots_;
    std::erase(siblings, &object);
    object.transform_.parent_ = nullptr;
}

void Scene::SetParent(GameObject& object, GameObject* parent, bool keepWorld) {
    if (object.destroyed_ || object.Parent() == parent) {
        return;
    }
    // Starts at parent itself, so passing the object as its own parent is caught too. A cycle
    // would send the walks up and down the tree round without end.
    for (GameObject* up = parent; up; up = up->Parent()) {
        if (up == &object) {
            Log::Error("Cannot make an object a child of itself or of its descendant: " +
                       object.Name());
            return;
        }
    }
    // World values are read now, because relinking changes what the local ones amount to.
    const Vec3 position = object.transform_.Position();
    const Quat rotation = object.transform_.Rotation();
    const Vec3 scale = object.transform_.LossyScale();
    Unlink(object);
    Link(object, parent);
    if (keepWorld) {
        object.transform_.SetPosition(position);
        object.transform_.SetRotation(rotation);
        const Vec3 parentScale = parent ? parent->transform_.LossyScale() : Vec3(1);
        // World scale 6 under a parent scale of 2 becomes local 3; on an axis where the parent is
        // 0 the world value is kept instead of dividing by zero.
        auto divide = [](float a, float b) { return b == 0.0f ? a : a / b; };
        object.transform_.SetLocalScale({divide(scale.x, parentScale.x),
                                         divide(scale.y, parentScale.y),
                                         divide(scale.z, parentScale.z)});
    }
    if (!Building()) {
        Refresh(object);
    }
}

void Scene::SetActive(GameObject& object, bool active) {
    if (object.destroyed_ || object.activeSelf_ == active) {
        return;
    }
    object.activeSelf_ = active;
    if (!Building()) {
        Refresh(object);
    } else {
        object.activeInHierarchy_ =
            active && (!object.Parent() || object.Parent()->activeInHierarchy_);
    }
}

void Scene::SetEnabled(Component& component, bool enabled) {
    if (component.destroyed_ || component.enabled_ == enabled) {
        return;
    }
    component.enabled_ = enabled;
    if (!Building()) {
        UpdateComponentState(component);
    }
}

// Takes ownership of the component. Outside a build, Awake and OnEnable may run before this
// returns, so owner_ and class_ are set first.
void Scene::Attach(GameObject& object, std::unique_ptr<Component> component) {
    Component& ref = *component;
    ref.owner_ = &object;
    ref.class_ = &searches_.ClassOf(ref);
    object.components_.push_back(std::move(component));
    ++structureEpoch_;
    searches_.Forget(ref);
    searches_.ContentsChanged(&object);
    if (!Building() && !object.destroyed_) {
        UpdateComponentState(ref);
    }
}

void Scene::Refresh(GameObject& object) {
    Propagate(object, !object.Parent() || object.Parent()->activeInHierarchy_);
}

void Scene::Propagate(GameObject& object, bool parentActive) {
    if (object.destroyed_) {
        return;
    }
    object.activeInHierarchy_ = parentActive && object.activeSelf_;
    // Index loops: hooks may add components or children while this runs.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        UpdateComponentState(*object.components_[i]);
    }
    // A copy, since hooks may reparent or destroy children while the loop runs; the check below
    // skips a child that has left this object.
    const std::vector<GameObject*> children = object.transform_.children_;
    for (GameObject* child : children) {
        if (child->Parent() == &object) {
            Propagate(*child, object.activeInHierarchy_);
        }
    }
}

// Brings one component in line with its flags; calling it again without a change does nothing.
// Awake runs once, the first time the object is active, even when the component is disabled;
// OnEnable needs the component enabled as well.
void Scene::UpdateComponentState(Component& component) {
    if (component.destroyed_) {
        return;
    }
    GameObject& object = *component.owner_;
    if (object.activeInHierarchy_ && !component.awoken_) {
        // Set before the call, so that a nested update from within Awake does not run it twice.
        component.awoken_ = true;
        component.Awake();
    }
    // Worked out after Awake, which may have disabled or destroyed the component or hidden its
    // object.
    const bool shouldBeLive = object.activeInHierarchy_ && component.enabled_ &&
                              component.awoken_ && !component.destroyed_;
    if (shouldBeLive && !component.live_) {
        component.live_ = true;
        AddLive(component);
        QueueStart(component);
        component.OnEnable();
    } else if (!shouldBeLive && component.live_) {
        component.live_ = false;
        RemoveLive(component);
        component.OnDisable();
        // Disabling just the component leaves its routines running; hiding the object stops those
        // started with stopOnDisable.
        if (!object.activeInHierarchy_) {
            routines_.StopAll(&component, false);
        }
    }
}

void Scene::AddLive(Component& component) {
    ++liveCount_;
    for (std::size_t hook = 0; hook < hookLists_.size(); ++hook) {
        // Bit n of frameHooks_ selects hookLists_[n]: a value of 5 enters lists 0 and 2.
        if (component.frameHooks_ & (1u << hook)) {
            component.hookSlots_[hook] = hookLists_[hook].size();
            hookLists_[hook].push_back(&component);
        }
    }
}

void Scene::RemoveLive(Component& component) {
    --liveCount_;
    // The slot is emptied, not erased, so a list being walked keeps its places.
    for (std::size_t hook = 0; hook < hookLists_.size(); ++hook) {
        std::vector<Component*>& list = hookLists_[hook];
        const std::size_t slot = component.hookSlots_[hook];
        // A component without this hook has no place of its own in the list, so its slot number
        // counts only if the entry there is the component.
        if (slot < list.size() && list[slot] == &component) {
            list[slot] = nullptr;
        }
    }
}

void Scene::CompactHookLists() {
    for (std::size_t hook = 0; hook < hookLists_.size(); ++hook) {
        std::vector<Component*>& list = hookLists_[hook];
        std::erase(list, nullptr);
        for (std::size_t slot = 0; slot < list.size(); ++slot) {
            // Places shift when gaps close: in [A, empty, B] B moves from 2 to 1, and RemoveLive
            // would miss it with the old number.
            list[slot]->hookSlots_[hook] = slot;
        }
    }
}

void Scene::QueueStart(Component& component) {
    // startQueued_ stops a component that is disabled and enabled again before its Start from
    // entering the queue twice.
    if (!component.started_ && !component.startQueued_) {
        component.startQueued_ = true;
        startQueue_.push_back(&component);
    }
}

std::size_t Scene::LiveComponentCount() const {
    return liveCount_;
}

SceneCensus Scene::Census() const {
    SceneCensus census;
    std::size_t components = 0;
    for (const auto& [key, object] : objects_) {
        components += object->components_.size();
    }
    std::size_t hooks = 0;
    for (const auto& phase : hooks_) {
        hooks += phase.size();
    }
    census["objects"] = objects_.size();
    census["components"] = components;
    census["liveComponents"] = liveCount_;
    census["frameHooks"] = hooks;
    census["routines"] = routines_.Count();
    census["waitingToBeFreed"] = deadObjects_.size() + deadComponents_.size() +
                                 pendingObjectDestroys_.size() + pendingComponentDestroys_.size();
    census["keptSearches"] = searches_.Count();
    for (const auto& service : services_) {
        service->CountHeld(census);
    }
    return census;
}

void Scene::RunStarts() {
    // Start hooks may enable more components: they queue for the next frame, in the other
    // buffer; both buffers keep their room from frame to frame.
    std::swap(startQueue_, startBatch_);
    for (Component* component : startBatch_) {
        component->startQueued_ = false;
        // One disabled before its turn is dropped here; enabling it later queues it again, as
        // started_ is still false.
        if (!component->destroyed_ && component->live_ && !component->started_) {
            component->started_ = true;
            component->Start();
        }
    }
    startBatch_.clear();
}

template <class Hook>
void Scene::CallLive(Component::FrameHook which, Hook hook) {
    // The list as it was when the walk began: components enabled meanwhile are appended past
    // the count, disabled ones leave an empty slot.
    const std::vector<Component*>& list = hookLists_[which];
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = list[i];
        // One enabled after this frame's RunStarts has had no Start yet and gets no frame hook
        // until it has.
        if (component && component->started_) {
            hook(*component);
        }
    }
}

int Scene::AddFrameHook(FrameStep slot, std::function<void()> hook) {
    ENGINE_ASSERT(IsSystemSlot(slot), "a frame hook was added to a step that the engine runs");
    // Held by pointer, so a hook that adds others while running is not moved when the list grows.
    hooks_[static_cast<std::size_t>(slot)].push_back(
        std::make_unique<FrameHook>(FrameHook{nextHookId_, std::move(hook)}));
    return nextHookId_++;
}

void Scene::RemoveFrameHook(int id) {
    for (auto& phase : hooks_) {
        for (auto& hook : phase) {
            if (hook->id == id) {
                hook->removed = true;
                hooksRemoved_ = true;
            }
        }
    }
    // While a phase runs, erasing would shift entries under its index; RunHooks then compacts when
    // the outermost one ends.
    if (runningHooks_ == 0) {
        CompactHooks();
    }
}

void Scene::CompactHooks() {
    if (!hooksRemoved_) {
        return;
    }
    for (auto& phase : hooks_) {
        std::erase_if(phase, [](const std::unique_ptr<FrameHook>& hook) { return hook->removed; });
    }
    hooksRemoved_ = false;
}

void Scene::RunHooks(FrameStep slot) {
    auto& hooks = hooks_[static_cast<std::size_t>(slot)];
    // Hooks added meanwhile wait for the next frame; removed ones are only marked until the
    // outermost phase ends, so the list stays valid under the running call.
    const std::size_t count = hooks.size();
    ++runningHooks_;
    for (std::size_t i = 0; i < count; ++i) {
        FrameHook& hook = *hooks[i];
        if (!hook.removed) {
            hook.call();
        }
    }
    if (--runningHooks_ == 0) {
        CompactHooks();
    }
}

namespace {

// Looks for kPhysicsStepOrder as one unbroken stretch of kFrameOrder. RunFrame relies on it: it
// runs the whole group on meeting its first step and passes over the rest.
constexpr bool PhysicsStepsAreOneRunOfTheFrame() {
    const auto& frame = Scene::kFrameOrder;
    const auto& steps = Scene::kPhysicsStepOrder;
    for (std::size_t start = 0; start + steps.size() <= frame.size(); ++start) {
        bool match = true;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            match = match && frame[start + i] == steps[i];
        }
        if (match) {
            return true;
        }
    }
    return false;
}
static_assert(PhysicsStepsAreOneRunOfTheFrame(),
              "the physics-step entries must stand together in the frame order");

bool RunsInPhysicsSteps(FrameStep step) {
    return std::find(Scene::kPhysicsStepOrder.begin(), Scene::kPhysicsStepOrder.end(), step) !=
           Scene::kPhysicsStepOrder.end();
}

}  // namespace

void Scene::RunStep(FrameStep step) {
    switch (step) {
        case FrameStep::FirstFrameHooks:
            return RunStarts();
        case FrameStep::PhysicsStepHooks:
            return CallLive(Component::kFixedUpdate, [](Component& c) { c.FixedUpdate(); });
        case FrameStep::PhysicsStepRoutines:
            return routines_.ResumePhysicsStep();
        case FrameStep::FrameHooks:
            return CallLive(Component::kUpdate, [](Component& c) { c.Update(); });
        case FrameStep::FrameRoutines:
            return routines_.ResumeFrame();
        case FrameStep::LateFrameHooks:
            return CallLive(Component::kLateUpdate, [](Component& c) { c.LateUpdate(); });
        case FrameStep::EndOfFrameRoutines:
            return routines_.ResumeEndOfFrame();
        case FrameStep::DeferredDestroys:
            return ProcessPendingDestroys();
        default:
            return RunHooks(step);
    }
}

void Scene::RunPhysicsStep() {
    clock_.BeginPhysicsStep();
    for (FrameStep step : kPhysicsStepOrder) {
        RunStep(step);
    }
    clock_.EndPhysicsStep();
}

void Scene::RunFrame(float realDeltaTime) {
    // With 0 the physics group is left out of this frame; with 2 the whole group runs twice before
    // the frame goes on.
    const int physicsSteps = clock_.BeginFrame(realDeltaTime);
    for (FrameStep step : kFrameOrder) {
        if (step == kPhysicsStepOrder.front()) {
            for (int i = 0; i < physicsSteps; ++i) {
                RunPhysicsStep();
            }
        }
        if (!RunsInPhysicsSteps(step)) {
            RunStep(step);
        }
    }
    // Cleanup waits until the steps are done, when no walk is using the lists, the routine entries
    // or the dead objects.
    CompactHookLists();
    routines_.Collect();
    ReleaseDestroyed();
}

// Only marks and queues: the object keeps working until the DeferredDestroys step, and the pending
// flag keeps it from being queued twice.
void Scene::Destroy(GameObject& object) {
    if (!object.destroyed_ && !object.pendingDestroy_) {
        object.pendingDestroy_ = true;
        pendingObjectDestroys_.push_back(&object);
    }
}

void Scene::Destroy(Component& component) {
    if (!component.destroyed_ && !component.pendingDestroy_) {
        component.pendingDestroy_ = true;
        pendingComponentDestroys_.push_back(&component);
    }
}

void Scene::ProcessPendingDestroys() {
    // Destroy hooks may destroy more; keep going until nothing is pending.
    while (!pendingComponentDestroys_.empty() || !pendingObjectDestroys_.empty()) {
        // Swapped so that destroys requested by hooks land in the other buffer and not in the one
        // being walked.
        std::swap(pendingComponentDestroys_, componentDestroyBatch_);
        for (Component* component : componentDestroyBatch_) {
            if (!component->destroyed_) {
                DestroyImmediate(*component);
            }
        }
        componentDestroyBatch_.clear();
        std::swap(pendingObjectDestroys_, objectDestroyBatch_);
        for (GameObject* object : objectDestroyBatch_) {
            if (!object->destroyed_) {
                DestroyImmediate(*object);
            }
        }
        objectDestroyBatch_.clear();
    }
}

namespace {

void CollectSubtree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (GameObject* child : object.transform().Children()) {
        CollectSubtree(*child, out);
    }
}

}  // namespace

// Ends a component at once: OnDisable if it was live, then OnDestroy if Awake ever ran.
void Scene::DestroyImmediate(Component& component) {
    if (component.destroyed_) {
        return;
    }
    GameObject& object = *component.owner_;
    if (component.live_) {
        component.live_ = false;
        RemoveLive(component);
        component.OnDisable();
    }
    // Set before OnDestroy, so destroying it again from its own hook returns at the top.
    component.destroyed_ = true;
    routines_.StopAll(&component, true);
    if (component.awoken_) {
        component.OnDestroy();
    }
    component.ExpireLife();
    ++structureEpoch_;
    searches_.Forget(component);
    auto& list = object.components_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &component) {
            // Parked rather than freed, since the caller may be a method of this very component.
            deadComponents_.push_back(std::move(*it));
            list.erase(it);
            break;
        }
    }
    searches_.ContentsChanged(&object);
}

// Works in passes over the whole subtree, parents before children: mark all, disable all, destroy
// all, then detach and park. This way a parent's OnDestroy does not run while components below it
// are still live.
void Scene::DestroyImmediate(GameObject& object) {
    if (object.destroyed_) {
        return;
    }
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    for (GameObject* each : subtree) {
        // Marked before the hooks run, so SetActive, SetParent or another destroy on these objects
        // does nothing.
        each->destroyed_ = true;
        each->activeInHierarchy_ = false;
    }
    for (GameObject* each : subtree) {
        for (std::size_t i = 0; i < each->components_.size(); ++i) {
            Component& component = *each->components_[i];
            if (component.live_) {
                component.live_ = false;
                RemoveLive(component);
                component.OnDisable();
            }
        }
    }
    for (GameObject* each : subtree) {
        for (std::size_t i = 0; i < each->components_.size(); ++i) {
            Component& component = *each->components_[i];
            if (component.destroyed_) {
                continue;
            }
            component.destroyed_ = true;
            routines_.StopAll(&component, true);
            if (component.awoken_) {
                component.OnDestroy();
            }
            component.ExpireLife();
            // Destroy hooks still to run may search: they must no longer find this one.
            searches_.Forget(component);
        }
    }
    ++structureEpoch_;
    Unlink(object);
    for (GameObject* each : subtree) {
        each->ExpireLife();
        auto found = objects_.find(each);
        if (found != objects_.end()) {
            // The object carries its components along; they are freed together in
            // ReleaseDestroyed.
            deadObjects_.push_back(std::move(found->second));
            objects_.erase(found);
        }
    }
}

void Scene::ReleaseDestroyed() {
    // The queues drop their pointers first, while destroyed_ can still be read.
    std::erase_if(startQueue_, [](Component* c) { return c->destroyed_; });
    std::erase_if(pendingComponentDestroys_, [](Component* c) { return c->destroyed_; });
    std::erase_if(pendingObjectDestroys_, [](GameObject* o) { return o->destroyed_; });
    std::erase_if(builtObjects_, [](GameObject* o) { return o->destroyed_; });
    deadComponents_.clear();
    deadObjects_.clear();
}

// Depth-first search in tree order. An inactive object is passed over with everything below it.
GameObject* Scene::FindObject(const std::string& name) const {
    // Pushed in reverse so that the first root is on top: roots A, B give the stack B, A.
    std::vector<GameObject*> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        GameObject* object = stack.back();
        stack.pop_back();
        if (!object->ActiveInHierarchy()) {
            continue;
        }
        if (object->Name() == name) {
            return object;
        }
        const auto& children = object->transform().Children();
        stack.insert(stack.end(), children.rbegin(), children.rend());
    }
    return nullptr;
}

GameObject* Scene::FindPath(const std::string& path) const {
    // For body/arm/hand the head is body, and arm/hand is looked up below it; without a slash the
    // whole path is the head.
    const std::size_t slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (GameObject* root : roots_) {
        if (root->Name() != head) {
            continue;
        }
        if (slash == std::string::npos) {
            return root;
        }
        // Several roots may share a name, so a miss goes on to the next one.
        if (GameObject* found = root->transform().Find(path.substr(slash + 1))) {
            return found;
        }
    }
    return nullptr;
}

// Built from the leaf upward: hand, then arm/hand, then body/arm/hand.
std::string Scene::PathOf(const GameObject& object) {
    std::string path = object.Name();
    for (const GameObject* up = object.Parent(); up; up = up->Parent()) {
        path = up->Name() + "/" + path;
    }
    return path;
}

}  // namespace engine
