#include "engine/ui/CanvasGroup.h"

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine::ui {

void CanvasGroup::SetAlpha(float alpha) {
    alpha_ = math::Clamp01(alpha);
}

GroupState CanvasGroup::Apply(const GameObject& object, GroupState above) {
    GroupState state = above;
    // Asked for every element drawn, every frame: the object's components are read in place
    // rather than gathered into a new list.
    for (const auto& component : object.Components()) {
        const CanvasGroup* group = ComponentCast<CanvasGroup>(component.get());
        if (group == nullptr || !component->IsAlive() || !group->IsActiveAndEnabled()) {
            continue;
        }
        if (group->ignoreParentGroups_) {
            state = GroupState{};
        }
        state.alpha *= group->alpha_;
        state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts_;
        state.interactable = state.interactable && group->interactable_;
    }
    return state;
}

GroupState CanvasGroup::StateOf(const GameObject& object) {
    // The groups apply from the root down; asked for every element drawn, so the chain of
    // ancestors is followed on the stack rather than gathered into a new list.
    const GameObject* parent = object.Parent();
    return Apply(object, parent ? StateOf(*parent) : GroupState{});
}

}  // namespace engine::ui
