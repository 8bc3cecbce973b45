/*
 * Shows a character's army health for a short time after each heal, on a panel that faces the
 * camera. OnHeal calls Show, which writes the total, fades in and schedules Hide. The tweens
 * change only _fadeAlpha; LateUpdate turns that into the alpha the group is drawn with.
 */
#include "fight/Panels/HealthPanel.h"

#include "engine/core/Scene.h"
#include "engine/platform/Camera.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "fight/Characters/Character.h"
#include "fight/Monsters/MonstersController.h"
#include "units/LabelClearance.h"

namespace FightSystem {

void HealthPanel::Configure(const Authoring& authoring) {
    ExpectAuthoringBeforeAwake();
    _canvasGroup = authoring.canvasGroup;
    _character = authoring.character;
    _fadeTime = authoring.fadeTime;
    _showTime = authoring.showTime;
    _text = authoring.text;
}

void HealthPanel::Start() {
    if (Characters::Character* character = _character.Get()) {
        character->OnHeal.Add(this, &HealthPanel::Show);
    }
    _camera.Reset(engine::Camera::Main(scene()));
    if (const engine::ui::CanvasGroup* group = _canvasGroup.Get()) {
        _fadeAlpha = group->Alpha();
    }
}

void HealthPanel::OnDisable() {
    if (Characters::Character* character = _character.Get()) {
        character->OnHeal.Remove(this, &HealthPanel::Show);
    }
    _fadeTween.Kill();
    _waitTween.Kill();
}

void HealthPanel::Update() {
    if (const engine::Camera* camera = _camera.Get()) {
        transform().LookAt(camera->Position());
    }
}

// Killing the old wait makes a new heal restart the display time: with a show time of 2 s, heals
// at 0 s and 1 s hide the panel at 3 s, not at 2 s.
void HealthPanel::Show() {
    _fadeTween.Kill();
    _waitTween.Kill();
    const Characters::Character* character = _character.Get();
    const Monsters::MonstersController* army =
        character ? character->MonstersController() : nullptr;
    if (engine::ui::Text* text = _text.Get(); text != nullptr && army != nullptr) {
        text->SetText(std::to_string(army->Health()));
    }
    _fadeTween = FadeTo(1.0f);
    _waitTween = engine::TweenRunner::Of(scene())
                     .DelayedCall(
                         _showTime, [this] { Hide(); }, engine::TweenTime::Real)
                     .SetTarget(*this);
}

void HealthPanel::Hide() {
    // Two fades running together would both write _fadeAlpha.
    _fadeTween.Kill();
    _waitTween.Kill();
    _fadeTween = FadeTo(0.0f);
}

// Starts from the current alpha, so a fade interrupted at 0.4 goes on from there without a jump.
engine::Tween HealthPanel::FadeTo(float alpha) {
    return engine::TweenRunner::Of(scene())
        .To([this] { return _fadeAlpha; }, [this](const float& value) { _fadeAlpha = value; },
            alpha, _fadeTime)
        .SetEase(engine::Ease::Linear)
        .SetTarget(gameObject());
}

// The clearance result goes to the group only, never back into _fadeAlpha, so a covered panel
// returns at the right point of its fade.
void HealthPanel::LateUpdate() {
    engine::ui::CanvasGroup* group = _canvasGroup.Get();
    if (group == nullptr) {
        return;
    }
    // Drawn at its fade's alpha, except while it would reach into the top bar or the versus
    // panel's row.
    const auto* clearance = scene().FindService<Monsters::LabelClearance>();
    group->SetAlpha(clearance != nullptr ? clearance->ShownAlpha(*group, _fadeAlpha) : _fadeAlpha);
}

}  // namespace FightSystem
