#pragma once

#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/ComponentClass.h"

namespace engine {

/// Whether a Component pointer can be turned into a T pointer with static_cast (T derives from
/// Component, not virtually).
template <class T>
concept StaticallyFromComponent = std::is_base_of_v<Component, T> && requires(Component* c) {
    static_cast<T*>(c);
};

namespace detail {
/// What dynamic_cast says of a component and T: the one slow way to learn it.
template <class T>
bool IsOfType(Component& component) {
    return dynamic_cast<T*>(&component) != nullptr;
}
}  // namespace detail

/// The same as dynamic_cast<T*>(component) for a component that is not null. Component
/// searches ask this of every component they pass, and a failing dynamic_cast walks the class's
/// whole base list comparing type names; whether one exact class is a T never changes, so it is
/// asked once per class and kept: in the scene's record of the class for an attached component
/// (an indexed bit, no hashing), else per thread.
template <class T>
T* ComponentCast(Component* component) {
    if (ComponentClass* kind = component->class_) {
        if (!kind->Is(AskedTypeNumber<T>(), &detail::IsOfType<T>, *component)) {
            return nullptr;
        }
        if constexpr (StaticallyFromComponent<T>) {
            return static_cast<T*>(component);
        } else {
            return dynamic_cast<T*>(component);
        }
    }
    if constexpr (StaticallyFromComponent<T>) {
        thread_local std::unordered_map<const std::type_info*, bool> isA;
        const std::type_info* type = &typeid(*component);
        auto found = isA.find(type);
        if (found == isA.end()) {
            found = isA.emplace(type, dynamic_cast<T*>(component) != nullptr).first;
        }
        return found->second ? static_cast<T*>(component) : nullptr;
    } else {
        return dynamic_cast<T*>(component);
    }
}

}  // namespace engine
