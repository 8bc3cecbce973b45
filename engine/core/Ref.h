#pragma once

#include <memory>
#include <type_traits>

#include "engine/core/Assert.h"
#include "engine/core/Trackable.h"

namespace engine {

/// A handle to an object or component that reads empty once its target is destroyed.
/// Dereferencing (-> and *) an empty handle is a broken contract: check it, or use Get().
/// T may also be an interface (a class that is no Trackable) implemented by a component: the
/// handle then follows the life of the component behind it.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    Ref(T& target) { Reset(&target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : target_(other.Raw()), life_(other.Life()) {}

    void Reset(T* target = nullptr) {
        target_ = target;
        life_ = target ? LifeOf(target) : std::weak_ptr<const void>();
    }

    /// The target, or null once it was destroyed (or never set).
    T* Get() const { return life_.expired() ? nullptr : target_; }
    T* operator->() const { return Live(); }
    T& operator*() const { return *Live(); }
    explicit operator bool() const { return Get() != nullptr; }

    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

    /// Implementation access for conversions; never dereference without checking Get().
    T* Raw() const { return target_; }
    const std::weak_ptr<const void>& Life() const { return life_; }

  private:
    static std::weak_ptr<const void> LifeOf(T* target) {
        if constexpr (std::is_base_of_v<Trackable, std::remove_cv_t<T>>) {
            return static_cast<const Trackable*>(target)->LifeToken();
        } else {
            static_assert(std::is_polymorphic_v<T>,
                          "a handle to an interface needs a class with virtual functions");
            const auto* trackable = dynamic_cast<const Trackable*>(target);
            ENGINE_ASSERT(trackable != nullptr,
                          "a handle to an interface points at no engine object or component");
            // Without the check, a target of unknown life reads empty: it fails closed.
            return trackable ? trackable->LifeToken() : std::weak_ptr<const void>();
        }
    }

    T* Live() const {
        T* target = Get();
        ENGINE_ASSERT(target != nullptr,
                      "dereferenced a handle whose target is destroyed or unset");
        return target;
    }

    T* target_ = nullptr;
    std::weak_ptr<const void> life_;
};

}  // namespace engine
