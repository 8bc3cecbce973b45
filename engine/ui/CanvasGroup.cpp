#include "engine/ui/CanvasGroup.h"

#include <vector>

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
    std::vector<const GameObject*> chain;
    for (const GameObject* each = &object; each; each = each->Parent()) {
        chain.push_back(each);
    }
    GroupState state;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        state = Apply(**it, state);
    }
    return state;
}

}  // namespace engine::ui
