#pragma once

#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>

#include "engine/core/Component.h"

namespace engine {

/// Whether a Component pointer can be turned into a T pointer with static_cast (T derives from
/// Component, not virtually).
template <class T>
concept StaticallyFromComponent = std::is_base_of_v<Component, T> && requires(Component* c) {
    static_cast<T*>(c);
};

/// The same as dynamic_cast<T*>(component) for a component that is not null, remembered per
/// exact class of component. Component searches ask this of every component they pass, and a
/// failing dynamic_cast walks the class's whole base list comparing type names; whether one
/// exact class is a T never changes, so it is asked once per class and kept (per thread).
template <class T>
T* ComponentCast(Component* component) {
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
