/*
 * Gives components short ways to reach their surroundings: transform and scene come from the
 * owning object, and the clock, enabling and routines from the scene. Routines are started with
 * the component as their owner, which is what lets StopAllRoutines find them.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

Transform& Component::transform() const {
    return owner_->transform();
}

Scene& Component::scene() const {
    return owner_->GetScene();
}

const FrameClock& Component::Time() const {
    return scene().Clock();
}

void Component::SetEnabled(bool enabled) {
    scene().SetEnabled(*this, enabled);
}

void Component::ExpectAuthoringBeforeAwake() const {
    ENGINE_ASSERT(!awoken_, "authoring applied after the component woke; pass it to AddComponent");
}

std::string Component::TypeName() const {
    int status = 0;
    // The demangler returns memory from malloc, so it is released with free and not delete.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : typeid(*this).name();
    // Report the class name without its namespaces.
    const std::size_t colon = name.rfind("::");
    // Skips the two colons as well: "engine::ui::Button" becomes "Button".
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!live_) {
        // Like a hidden object, a component that is not active starts nothing.
        return {};
    }
    return scene().Routines().Start(this, std::move(routine), true);
}

// Starts even on a component that is not live, where StartRoutine returns an empty handle; a
// destroyed component is refused.
RoutineHandle Component::RunAsync(Routine routine) {
    if (destroyed_) {
        return {};
    }
    return scene().Routines().Start(this, std::move(routine), false);
}

void Component::StopRoutine(RoutineHandle handle) {
    scene().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    scene().Routines().StopAll(this, false);
}

bool Component::IsRoutineRunning(RoutineHandle handle) const {
    return scene().Routines().IsRunning(handle);
}

}  // namespace engine
