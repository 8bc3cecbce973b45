#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Template.h"
#include "engine/core/Trackable.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

/// A component class configured by an authoring struct: it declares `struct Authoring` and
/// `void Configure(const Authoring&)`, and is added with AddComponent<T>(authoring).
template <class T>
concept Authored = requires(T& component, const typename T::Authoring& authoring) {
    component.Configure(authoring);
};

/// A component class of which an object may carry only one: it declares
/// `static constexpr bool kOnePerObject = true;`.
template <class T>
concept OnePerObject = requires {
    requires T::kOnePerObject;
};

namespace detail {
template <class T, class... Args>
constexpr bool IsAuthoringOnly() {
    if constexpr (Authored<T> && sizeof...(Args) == 1) {
        return (std::is_convertible_v<Args&&, const typename T::Authoring&> && ...);
    } else {
        return false;
    }
}
}  // namespace detail

/// One object of the scene: a name, a tag, a collision layer, an active flag, a place in the
/// hierarchy, a transform and its ordered components. The scene owns it.
class GameObject final : public Trackable {
  public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    Scene& GetScene() const { return scene_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    /// Sets the layer of this object and every descendant.
    void SetLayerRecursively(int layer);

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    GameObject* Parent() const { return transform_.Parent(); }
    /// Moves this object under parent (null: to the root); keepWorld keeps its world placement,
    /// otherwise its local values are kept.
    void SetParent(GameObject* parent, bool keepWorld = true);

    /// Destroyed at the end of the frame; IsPendingDestroy is true until then.
    bool IsPendingDestroy() const { return pendingDestroy_; }
    bool IsDestroyed() const { return destroyed_; }

    /// The template this object was copied from (null for objects made by code).
    const TemplatePtr& SourceTemplate() const { return sourceTemplate_; }

    /// Adds a component made from its constructor arguments; its creation hook runs at once
    /// when this object is active (after the whole copy when building from a template).
    template <class T, class... Args>
    requires(!detail::IsAuthoringOnly<T, Args...>()) T& AddComponent(Args&&... args) {
        return Adopt(std::make_unique<T>(std::forward<Args>(args)...));
    }
    /// Adds a component configured by its authoring before any of its hooks runs, so it never
    /// wakes half-configured.
    template <Authored T>
    T& AddComponent(const typename T::Authoring& authoring) {
        auto component = std::make_unique<T>();
        component->owner_ = this;
        component->Configure(authoring);
        return Adopt(std::move(component));
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& component : components_) {
            if (auto* match = ComponentCast<T>(component.get()); match && component->IsAlive()) {
                return match;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : components_) {
            if (auto* match = ComponentCast<T>(component.get()); match && component->IsAlive()) {
                found.push_back(match);
            }
        }
        return found;
    }
    /// Depth first from this object; inactive objects only with includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (GameObject* child : transform_.Children()) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    /// This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* object = this; object; object = object->Parent()) {
            if (T* found = object->GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  private:
    friend class Scene;
    friend class KeptSearches;

    void Attach(std::unique_ptr<Component> component);
    template <class T>
    T& Adopt(std::unique_ptr<T> component) {
        static_assert(std::is_base_of_v<Component, T>);
        if constexpr (OnePerObject<T>) {
            ENGINE_ASSERT(GetComponent<T>() == nullptr,
                          "a component that an object may carry only once was added twice");
        }
        T& ref = *component;
        ref.frameHooks_ = Component::FrameHooksOf<T>();
        Attach(std::move(component));
        return ref;
    }
    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) {
            return;
        }
        for (T* own : GetComponents<T>()) {
            found.push_back(own);
        }
        for (GameObject* child : transform_.Children()) {
            child->CollectInChildren(found, includeInactive);
        }
    }

    Scene& scene_;
    Transform transform_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool pendingDestroy_ = false;
    bool destroyed_ = false;
    TemplatePtr sourceTemplate_;
    std::vector<std::unique_ptr<Component>> components_;
    /// Which of the scene's kept searches could find a component of this object, and of this
    /// object or one below it; clean while the generation is the scene's (KeptSearches).
    std::uint64_t ownSearchMask_ = 0;
    std::uint64_t subtreeSearchMask_ = 0;
    std::uint64_t searchMaskGeneration_ = 0;
};

}  // namespace engine
