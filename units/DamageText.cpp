/*
 * Shows a damage number that pops up, climbs and removes itself from view. Start picks a place
 * beside the numbers already rising nearby and begins two tweens, one for growth and one for the
 * climb; the climb's end starts the shrink, whose end deactivates the object. Meanwhile LateUpdate
 * sets the opacity from the number's age and the scene's LabelClearance service. The numbers
 * affect each other through the rising flag, which a newcomer reads to find its slot.
 */
#include "units/DamageText.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenRunner.h"
#include "units/LabelClearance.h"

namespace FightSystem::Monsters {

void DamageText::Configure(const Authoring& authoring) {
    ExpectAuthoringBeforeAwake();
    _damageText = authoring.damageText;
    _scaleTime = authoring.scaleTime;
    _moveTime = authoring.moveTime;
    _endYPosition = authoring.endYPosition;
}

void DamageText::SetValue(int value) {
    if (_damageText) {
        _damageText->SetText(std::to_string(value));
    }
}

void DamageText::Awake() {
    // Made during a frame, the number would otherwise be drawn once at full size before it
    // starts to grow.
    transform().SetLocalScale(engine::Vec3(0));
}

void DamageText::Start() {
    transform().SetLocalScale(engine::Vec3(0));
    // Has to precede FanOut, which spreads along the right axis that this turn sets.
    FaceMainCamera();
    FanOut();
    _rising = true;
    _age = 0.0f;
    if (_damageText) {
        // Kept so that each frame fades from the original colour and not from an already faded
        // one.
        _color = _damageText->Color();
    }
    engine::TweenScale(transform(), 1.0f, _scaleTime);
    engine::Transform& moved = transform();
    engine::TweenRunner::Of(scene())
        .To([&moved] { return moved.Position().y; },
            [&moved](const float& y) {
                // Reads the position afresh and changes y alone, which keeps the sideways slot.
                engine::Vec3 position = moved.Position();
                position.y = y;
                moved.SetPosition(position);
            },
            _endYPosition, _moveTime)
        .SetEase(engine::Ease::Linear)
        .SetTarget(gameObject())
        .OnComplete([this] {
            _rising = false;
            ShrinkAway();
        });
}

void DamageText::FanOut() {
    // The numbers still rising near this one take the slots before it: centre, right, left,
    // further right, further left.
    const engine::Vec3 here = transform().Position();
    int taken = 0;
    for (const DamageText* other : scene().FindObjectsOfType<DamageText>()) {
        if (other != this && other->IsRising()) {
            const engine::Vec3 offset = other->transform().Position() - here;
            // Height is left out, so a number that has already climbed still holds its slot.
            taken += std::hypot(offset.x, offset.z) < kFanReach ? 1 : 0;
        }
    }
    const int slot = taken % kFanSlots;
    // Slots 0, 1, 2, 3, 4 give 0, +1, -1, +2, -2 steps.
    const float side = static_cast<float>((slot + 1) / 2) * (slot % 2 == 1 ? 1.0f : -1.0f);
    engine::Vec3 right = transform().Right();
    right.y = 0.0f;
    transform().SetPosition(here + right * (side * kFanStep));
}

void DamageText::LateUpdate() {
    if (!_damageText) {
        return;
    }
    _age += Time().DeltaTime();
    // A move time of zero counts as finished and avoids the division.
    const float progress = _moveTime > 0.0f ? _age / _moveTime : 1.0f;
    // Full opacity for the first half of the climb, then an even fade: 0.5 at three quarters, 0 at
    // the end.
    const float fade = engine::math::Clamp01(2.0f * (1.0f - progress));
    engine::Vec4 color = _color;
    color.w *= IsClearOnScreen() ? fade : 0.0f;
    _damageText->SetColor(color);
}

bool DamageText::IsClearOnScreen() const {
    const auto* clearance = scene().FindService<LabelClearance>();
    const engine::Camera* camera = engine::Camera::Main(scene());
    if (clearance == nullptr || camera == nullptr) {
        return true;
    }
    const float half = _damageText->Size() * transform().LocalScale().y * 0.5f;
    const engine::Vec3 at = transform().Position();
    const engine::Vec3 low = camera->WorldToScreenPoint(at - engine::Vec3(0, half, 0));
    const engine::Vec3 high = camera->WorldToScreenPoint(at + engine::Vec3(0, half, 0));
    // The two ends are sorted because either may have the smaller screen y.
    return low.z <= 0.0f || clearance->IsClear(std::min(low.y, high.y), std::max(low.y, high.y));
}

void DamageText::FaceMainCamera() {
    if (const engine::Camera* camera = engine::Camera::Main(scene())) {
        transform().LookAt(camera->Position());
    }
    // Looking at the camera leaves the text lying flat and mirrored: stand it up, turn it round.
    transform().SetEulerAngles(transform().EulerAngles() + engine::Vec3(90, 180, 0));
}

void DamageText::ShrinkAway() {
    engine::TweenScale(transform(), 0.0f, _scaleTime / 2)
        .SetEase(engine::Ease::Linear)
        .OnComplete([this] { gameObject().SetActive(false); });
}

}  // namespace FightSystem::Monsters
