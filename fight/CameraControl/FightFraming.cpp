/*
 * Backs the camera off so that the fighters and their armies stay inside margins of the screen.
 * LateUpdate gets the largest need from NeededPullBack, which measures points with ExtraDepthFor,
 * and Apply stores the result and turns it into a local offset. The stored value feeds the next
 * frame's measure, so _pullBack and the offset must change together, through Apply.
 */
#include "fight/CameraControl/FightFraming.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/FrameClock.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Camera.h"
#include "fight/Characters/Character.h"
#include "units/Monster.h"

namespace FightSystem::CameraControl {

void FightFraming::Configure(const Authoring& authoring) {
    ExpectAuthoringBeforeAwake();
    _camera = authoring.camera;
    _playerCharacter = authoring.playerCharacter;
    _safeTop = authoring.safeTop;
    _safeBottom = authoring.safeBottom;
    _safeSide = authoring.safeSide;
    _maxPullBack = authoring.maxPullBack;
    _returnSpeed = authoring.returnSpeed;
}

void FightFraming::LateUpdate() {
    const Characters::Character* player = _playerCharacter.Get();
    const bool framing = player != nullptr && player->IsFight() && _camera;
    const float wanted = framing ? std::min(NeededPullBack(), _maxPullBack) : 0.0f;
    if (wanted >= _pullBack) {
        Apply(wanted);  // a fighter about to leave the safe area is kept in this very frame
        return;
    }
    // Clamped so that a long frame lands on the goal and does not overshoot. A rate of 2.5 and a
    // frame of 0.02 s give a step of 0.05: a pull-back of 10 heading for 0 becomes 9.5.
    const float step = engine::math::Clamp01(_returnSpeed * Time().DeltaTime());
    Apply(_pullBack + (wanted - _pullBack) * step);
}

float FightFraming::NeededPullBack() const {
    // LateUpdate calls this only with a player and a camera present, which the code below relies
    // on.
    const Characters::Character* player = _playerCharacter.Get();
    float extra = -std::numeric_limits<float>::infinity();
    const Characters::Character* opponent = player->OtherCharacter();
    for (const Characters::Character* fighter : {player, opponent}) {
        if (fighter == nullptr) {
            continue;
        }
        const engine::Vec3 feet = fighter->transform().Position();
        extra = std::max({extra, ExtraDepthFor(feet),
                          ExtraDepthFor(feet + engine::Vec3(0, kCharacterHeight, 0))});
        for (const auto& monster : fighter->ActiveArmyMonsters()) {
            if (monster) {
                const engine::Vec3 at = monster->transform().Position();
                extra = std::max({extra, ExtraDepthFor(at),
                                  ExtraDepthFor(at + engine::Vec3(0, kMonsterHeight, 0))});
            }
        }
    }
    // Points are measured from the camera as already backed off, so the extra adds to the present
    // value: 6 with an extra of -2 gives 4.
    return std::max(0.0f, _pullBack + extra);
}

float FightFraming::ExtraDepthFor(const engine::Vec3& world) const {
    const engine::Camera& camera = *_camera;
    const engine::Vec4 view = camera.ViewMatrix() * engine::Vec4(world, 1.0f);
    const float tanHalf = std::tan(glm::radians(camera.FieldOfView()) * 0.5f);
    // The depth at which the point sits on the safe area's edge, per screen direction; the
    // limits are in normalized device units (-1 .. 1).
    const float sideLimit = 1.0f - 2.0f * _safeSide;
    // With tanHalf 0.5, an aspect of 2 and a limit of 0.9, a point 9 to the side needs a depth of
    // 10; if it is 8 deep now, the result is 2. Margins of at most 0.45 keep the limits at 0.1 or
    // more, away from a division by zero.
    float depth = std::abs(view.x) / (tanHalf * engine::Camera::Aspect() * sideLimit);
    if (view.y > 0.0f) {
        depth = std::max(depth, view.y / (tanHalf * (1.0f - 2.0f * _safeTop)));
    } else {
        depth = std::max(depth, -view.y / (tanHalf * (1.0f - 2.0f * _safeBottom)));
    }
    return depth - view.z;
}

void FightFraming::Apply(float pullBack) {
    _pullBack = pullBack;
    const engine::Vec3 back = _camera ? -_camera->transform().Forward() : engine::Vec3(0, 0, -1);
    transform().SetLocalPosition(back * pullBack);
}

}  // namespace FightSystem::CameraControl
