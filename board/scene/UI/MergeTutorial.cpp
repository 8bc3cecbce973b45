/*
 * Runs the tutorial as a chain of one-shot listeners, so each step waits for the player's move and
 * not for a timer. ActivateTutorial hides the later controls and listens to the active shop
 * button; its signal leads to MergeAnimation, which listens to the board model, and the next merge
 * leads to StartFightAnimation. Both handlers remove their own subscription as they run, and
 * OnDisable removes whichever is left. The current step is not stored: ShownFinger reads it from
 * the scene.
 */
#include "board/scene/UI/MergeTutorial.h"

#include "board/save/MonstersVM.h"
#include "board/scene/UI/ShopButton.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"

namespace MergeSystem::UI {
namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* target = object.Get()) {
        target->SetActive(shown);
    }
}

template <class T>
void SetObjectShown(const engine::Ref<T>& component, bool shown) {
    if (T* target = component.Get()) {
        target->gameObject().SetActive(shown);
    }
}

// Counts a finger as hidden when a parent is inactive, even if its own flag is on.
bool IsVisible(const engine::Ref<engine::GameObject>& object) {
    const engine::GameObject* target = object.Get();
    return target && target->ActiveInHierarchy();
}

}  // namespace

void MergeTutorial::Configure(const Authoring& authoring) {
    ExpectAuthoringBeforeAwake();
    _activeShopButton.Reset(authoring.activeShopButton);
    _unactiveShopButton.Reset(authoring.unactiveShopButton);
    _startButton.Reset(authoring.startButton);
    _shopFinger.Reset(authoring.shopFinger);
    _mergeFinger.Reset(authoring.mergeFinger);
    _startFinger.Reset(authoring.startFinger);
}

void MergeTutorial::ActivateTutorial() {
    StartTutorial();
}

void MergeTutorial::StartTutorial() {
    SetObjectShown(_unactiveShopButton, false);
    SetObjectShown(_startButton, false);
    if (ShopButton* shop = _activeShopButton.Get()) {
        shop->OnAddMonster.Add(this, &MergeTutorial::MergeAnimation);
    }
    SetShown(_shopFinger, true);
}

void MergeTutorial::MergeAnimation() {
    SetShown(_mergeFinger, true);
    SetShown(_shopFinger, false);
    if (ShopButton* shop = _activeShopButton.Get()) {
        shop->OnAddMonster.Remove(this, &MergeTutorial::MergeAnimation);
    }
    // Added only now, so a merge made before the shop step is over does not move the tutorial on.
    _monsterModel.OnMonsterMerged.Add(this, &MergeTutorial::StartFightAnimation);
}

void MergeTutorial::StartFightAnimation(MonsterSave /*monsterSave*/) {
    _monsterModel.OnMonsterMerged.Remove(this, &MergeTutorial::StartFightAnimation);
    SetShown(_mergeFinger, false);
    SetShown(_startFinger, true);
    SetObjectShown(_unactiveShopButton, true);
    SetObjectShown(_startButton, true);
    if (ShopButton* shop = _unactiveShopButton.Get()) {
        AnimateAppearance(shop->transform());
    }
    if (engine::GameObject* finger = _startFinger.Get()) {
        AnimateAppearance(finger->transform());
    }
}

void MergeTutorial::AnimateAppearance(engine::Transform& transformObject) {
    // Set to zero before the tween starts, so the object is not seen at full size first.
    transformObject.SetLocalScale(engine::Vec3(0));
    engine::TweenScale(transformObject, 1.0f, kAppearanceTime);
}

// Either listener may be pending, depending on the step reached, so both are removed. The model
// outlives this component and must not keep a callback into it.
void MergeTutorial::OnDisable() {
    if (ShopButton* shop = _activeShopButton.Get()) {
        shop->OnAddMonster.Remove(this, &MergeTutorial::MergeAnimation);
    }
    _monsterModel.OnMonsterMerged.Remove(this, &MergeTutorial::StartFightAnimation);
    SetShown(_shopFinger, false);
    SetShown(_mergeFinger, false);
    SetShown(_startFinger, false);
}

MergeTutorial::Finger MergeTutorial::ShownFinger() const {
    if (IsVisible(_shopFinger)) {
        return Finger::Shop;
    }
    if (IsVisible(_mergeFinger)) {
        return Finger::Merge;
    }
    if (IsVisible(_startFinger)) {
        return Finger::Start;
    }
    return Finger::None;
}

}  // namespace MergeSystem::UI
