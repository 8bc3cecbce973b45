/*
 * Animates a damage number through chained tweens. Start makes it grow from nothing while it rises
 * to a fixed world height, and the end of the rise, not of the growth, triggers the shrink. When
 * that is done the object is deactivated rather than destroyed, so it remains in the scene.
 */
#include "units/DamageText.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenRunner.h"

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

void DamageText::Start() {
    transform().SetLocalScale(engine::Vec3(0));
    FaceMainCamera();
    engine::TweenScale(transform(), 1.0f, _scaleTime);
    engine::Transform& moved = transform();
    // Each step reads the position again and replaces only y, so a change made to x or z during
    // the rise is kept.
    engine::TweenRunner::Of(scene())
        .To([&moved] { return moved.Position().y; },
            [&moved](const float& y) {
                engine::Vec3 position = moved.Position();
                position.y = y;
                moved.SetPosition(position);
            },
            _endYPosition, _moveTime)
        .SetEase(engine::Ease::Linear)
        .SetTarget(gameObject())
        .OnComplete([this] { ShrinkAway(); });
}

void DamageText::FaceMainCamera() {
    if (const engine::Camera* camera = engine::Camera::Main(scene())) {
        transform().LookAt(camera->Position());
    }
    // Looking at the camera leaves the text lying flat and mirrored: stand it up, turn it round.
    transform().SetEulerAngles(transform().EulerAngles() + engine::Vec3(90, 180, 0));
}

void DamageText::ShrinkAway() {
    // Shrinking takes half the grow time: 0.1 s for the default of 0.2 s.
    engine::TweenScale(transform(), 0.0f, _scaleTime / 2)
        .SetEase(engine::Ease::Linear)
        .OnComplete([this] { gameObject().SetActive(false); });
}

}  // namespace FightSystem::Monsters
