/*
 * Keeps a character's health and strength label current, faded and turned to the camera. Start
 * hooks it to the character's events, whose handlers change two flags, the texts and the target of
 * the fade. The fade writes only _fadeAlpha; LateUpdate turns that into the group's alpha, so the
 * clearance check can hide the label without disturbing a running fade. Update does the placing
 * and the per-frame refresh, and only while _isActive is set.
 */
#include "fight/Panels/StatsPanel.h"

#include "engine/core/Scene.h"
#include "engine/platform/Camera.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "fight/Characters/Character.h"
#include "fight/Monsters/MonstersController.h"
#include "units/LabelClearance.h"

namespace FightSystem {
namespace {

constexpr float kFacingHeading = 180.0f;  ///< [degrees]
constexpr float kBackOffStartAngle = -60.0f;
constexpr float kBackOffAngleSpan = -30.0f;

}  // namespace

void StatsPanel::Configure(const Authoring& authoring) {
    ExpectAuthoringBeforeAwake();
    _canvasGroup = authoring.canvasGroup;
    _character = authoring.character;
    _fadeTime = authoring.fadeTime;
    _healthText = authoring.healthText;
    _strongText = authoring.strongText;
    _lookZOffset = authoring.lookZOffset;
}

void StatsPanel::Start() {
    if (Characters::Character* character = _character.Get()) {
        character->OnHeal.Add(this, &StatsPanel::UpdateStats);
        character->OnStartFight.Add(this, &StatsPanel::AutoUpdateStats);
        character->OnStartFightWithPlayer.Add(this, &StatsPanel::Hide);
        character->OnWinFight.Add(this, &StatsPanel::Show);
        character->OnDeath.Add(this, &StatsPanel::Hide);
    }
    _camera.Reset(engine::Camera::Main(scene()));
    // Seeds the fade with the group's present alpha before Show starts from it, so the label
    // doesn't jump when it first fades in.
    if (const engine::ui::CanvasGroup* group = _canvasGroup.Get()) {
        _fadeAlpha = group->Alpha();
    }
    Show();
}

void StatsPanel::OnDisable() {
    if (Characters::Character* character = _character.Get()) {
        character->OnHeal.Remove(this, &StatsPanel::UpdateStats);
        character->OnStartFight.Remove(this, &StatsPanel::AutoUpdateStats);
        character->OnStartFightWithPlayer.Remove(this, &StatsPanel::Hide);
        character->OnWinFight.Remove(this, &StatsPanel::Show);
        character->OnDeath.Remove(this, &StatsPanel::Hide);
    }
    _fadeTween.Kill();
}

void StatsPanel::Show() {
    _fadeTween.Kill();
    _isActive = true;
    _updateStats = false;
    _fadeTween = FadeTo(1.0f);
    UpdateStats();
}

void StatsPanel::Hide() {
    _fadeTween.Kill();
    _updateStats = false;
    // _isActive drops only when the fade-out ends, so the panel keeps facing the camera while it
    // can still be seen.
    _fadeTween = FadeTo(0.0f).OnComplete([this] { _isActive = false; });
}

// Starts from the current _fadeAlpha, so a Show during a fade-out climbs from where that stood.
// Callers kill the previous fade first, or two tweens would write the same alpha.
engine::Tween StatsPanel::FadeTo(float alpha) {
    return engine::TweenRunner::Of(scene())
        .To([this] { return _fadeAlpha; }, [this](const float& value) { _fadeAlpha = value; },
            alpha, _fadeTime)
        .SetEase(engine::Ease::Linear)
        .SetTarget(gameObject());
}

void StatsPanel::LateUpdate() {
    engine::ui::CanvasGroup* group = _canvasGroup.Get();
    if (group == nullptr) {
        return;
    }
    // Drawn at its fade's alpha, except while it would reach into the top bar or the versus
    // panel's row.
    const auto* clearance = scene().FindService<Monsters::LabelClearance>();
    group->SetAlpha(clearance != nullptr ? clearance->ShownAlpha(*group, _fadeAlpha) : _fadeAlpha);
}

void StatsPanel::UpdateStats() {
    const Characters::Character* character = _character.Get();
    const Monsters::MonstersController* army =
        character ? character->MonstersController() : nullptr;
    if (army == nullptr) {
        return;
    }
    if (engine::ui::Text* text = _healthText.Get()) {
        text->SetText(std::to_string(army->Health()));
    }
    if (engine::ui::Text* text = _strongText.Get()) {
        text->SetText(std::to_string(army->Strenth()));
    }
}

void StatsPanel::Update() {
    if (!_isActive) {
        return;
    }
    // SetPosForCamera reads the tilt that FaceCamera has just set, so the order matters.
    FaceCamera();
    SetPosForCamera();
    if (_updateStats) {
        UpdateStats();
    }
}

void StatsPanel::FaceCamera() {
    if (const engine::Camera* camera = _camera.Get()) {
        transform().LookAt(camera->Position());
        const engine::Vec3 angles = transform().EulerAngles();
        // Keeps the tilt from LookAt but pins the heading, so the panel doesn't swing sideways
        // toward the camera.
        transform().SetEulerAngles({angles.x, kFacingHeading, angles.z});
    }
}

void StatsPanel::SetPosForCamera() {
    float x = transform().LocalEulerAngles().x;
    if (x > 180.0f) {
        x -= 360.0f;
    }
    // A tilt of 285 was folded to -75 above, which gives t = (-75 + 60) / -30 = 0.5 and, with an
    // offset of 0.75, a local z of -0.375. A tilt of -60 or higher gives 0, and -90 gives 1.
    const float t = engine::math::Clamp01((x - kBackOffStartAngle) / kBackOffAngleSpan);
    engine::Vec3 local = transform().LocalPosition();
    local.z = -_lookZOffset * t;
    transform().SetLocalPosition(local);
}

}  // namespace FightSystem
