#include "engine/ui/CanvasGroup.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine::ui {

void CanvasGroup::SetAlpha(float alpha) {
    alpha_ = math::Clamp01(alpha);
}

GroupState CanvasGroup::Apply(const GameObject& object, GroupState above) {
    GroupState state = above;
    for (const CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
        if (!group->IsActiveAndEnabled()) {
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
