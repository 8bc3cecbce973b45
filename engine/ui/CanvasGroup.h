#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

/// What the groups above an element allow it: the opacity they multiply in, whether it takes
/// pointer presses and whether it can be used.
struct GroupState {
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool interactable = true;
};

/// One opacity and two switches (pointer hits, interactable) for every element below it. Groups
/// nest: opacities multiply and a switch that is off anywhere above is off, unless a group
/// ignores the groups above it. Only live groups count.
class CanvasGroup : public Component {
  public:
    /// [Limit: 0..1]
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha);
    /// Whether elements below take pointer presses (and so also stop presses to what is under
    /// them).
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    bool IgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool ignore) { ignoreParentGroups_ = ignore; }

    /// The state below the groups of one object, given the state above it.
    static GroupState Apply(const GameObject& object, GroupState above);
    /// The state of an object from all groups on it and its ancestors.
    static GroupState StateOf(const GameObject& object);

  private:
    float alpha_ = 1.0f;
    bool blocksRaycasts_ = true;
    bool interactable_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine::ui
