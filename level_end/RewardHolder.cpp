/*
 * Shows one reward model in two states, closed and opened. ShowReward only makes it visible;
 * ShowOpening also lights it and animates the glow and the lid; HideReward undoes the opening, so
 * the same model can serve the next reward. The lid's resting place is read once in Awake, and
 * both the lift and the reset are measured from it. The lid and the glow are optional, and each
 * step that uses them is skipped when they are absent.
 */
#include "level_end/RewardHolder.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/fx/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace {

constexpr const char* kEmissionKeyword = "_EMISSION";

}  // namespace

void RewardHolder::Configure(const Authoring& authoring) {
    ExpectAuthoringBeforeAwake();
    ENGINE_ASSERT(authoring.bodyTransform && authoring.rewardBody,
                  "reward model: its root and its shown part are required");
    _bodyTransform.Reset(authoring.bodyTransform);
    _rewardBody.Reset(authoring.rewardBody);
    _lid.Reset(authoring.lid);
    _glow.Reset(authoring.glow);
}

// The resting place has to be read before any opening moves the lid, or HideReward would return it
// to a raised position.
void RewardHolder::Awake() {
    if (engine::GameObject* lid = _lid.Get()) {
        if (const auto* rect = lid->GetComponent<engine::ui::RectTransform>()) {
            _lidRest = rect->AnchoredPosition();
        }
    }
    if (engine::GameObject* glow = _glow.Get()) {
        glow->SetActive(false);
    }
}

void RewardHolder::ShowReward() {
    if (engine::GameObject* body = _rewardBody.Get()) {
        body->SetActive(true);
    }
}

void RewardHolder::HideReward() {
    if (engine::GameObject* body = _rewardBody.Get()) {
        body->SetActive(false);
    }
    _isOpened = false;
    // Both tweens are ended before the lid is put back; one still running would go on moving it
    // away from its rest.
    _lidTween.Kill(false);
    _glowTween.Kill(false);
    if (engine::GameObject* lid = _lid.Get()) {
        if (auto* rect = lid->GetComponent<engine::ui::RectTransform>()) {
            rect->SetAnchoredPosition(_lidRest);
        }
    }
    if (engine::GameObject* glow = _glow.Get()) {
        glow->SetActive(false);
    }
}

void RewardHolder::ShowOpening(float seconds) {
    ShowReward();
    // Lights the model without touching the remembered textures.
    SetUpForPreview(true, false);
    _isOpened = true;
    if (engine::GameObject* glow = _glow.Get()) {
        glow->SetActive(true);
        // Starts each opening at half size, so the glow grows from 0.5 to 1 even if an earlier
        // opening left it at full size.
        glow->transform().SetLocalScale(engine::Vec3(0.5f));
        _glowTween.Kill(false);
        _glowTween =
            engine::TweenScale(glow->transform(), 1.0f, seconds).SetEase(engine::Ease::OutBack);
    }
    if (engine::GameObject* lid = _lid.Get()) {
        if (auto* rect = lid->GetComponent<engine::ui::RectTransform>()) {
            _lidTween.Kill(false);
            // The target is counted from the rest and not from the current place: with a rest of y
            // = 20 the lid ends at 80, however often it is opened.
            _lidTween = engine::ui::TweenAnchorPosY(*rect, _lidRest.y + kLidLift, seconds)
                            .SetEase(engine::Ease::OutBack);
        }
    }
}

void RewardHolder::SetUpForPreview(bool isWin, bool rememberTexture) {
    if (rememberTexture) {
        _textureRewardList.clear();
    }
    engine::GameObject* body = _bodyTransform.Get();
    if (body == nullptr) {
        return;
    }
    for (engine::render::MeshRenderer* renderer :
         body->GetComponentsInChildren<engine::render::MeshRenderer>()) {
        const std::shared_ptr<engine::Material>& material = renderer->GetMaterial();
        if (!material) {
            engine::Log::Info("Reward model renderer has no material: " +
                              renderer->gameObject().Name());
            continue;
        }
        if (rememberTexture) {
            // Renderers without a material were skipped above, so a position in this list need not
            // match the renderer's position in the model.
            _textureRewardList.push_back(material->MainTexture());
        }
        if (isWin) {
            material->EnableKeyword(kEmissionKeyword);
        } else {
            material->DisableKeyword(kEmissionKeyword);
        }
    }
}
