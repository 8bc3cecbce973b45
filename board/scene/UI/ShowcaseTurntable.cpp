/*
 * Advances a heading each frame by unscaled time and writes it as the object's whole local
 * rotation, restarting when the last child changes.
 */
#include "board/scene/UI/ShowcaseTurntable.h"

#include <cmath>

#include "engine/core/Assert.h"
#include "engine/core/FrameClock.h"
#include "engine/core/Transform.h"

namespace MergeSystem::UI {

void ShowcaseTurntable::Configure(const Authoring& authoring) {
    ExpectAuthoringBeforeAwake();
    ENGINE_ASSERT(std::abs(authoring.turnSpeed) <= 720.0f,
                  "ShowcaseTurntable: turnSpeed must lie within -720 to 720 degrees a second.");
    _turnSpeed = authoring.turnSpeed;
}

void ShowcaseTurntable::Awake() {
    _startHeading = transform().LocalEulerAngles().y;
    _heading = _startHeading;
}

void ShowcaseTurntable::Update() {
    // Only the last child counts, so a newly appended monster is noticed even while an older one
    // is still attached.
    const auto& standing = transform().Children();
    engine::GameObject* shown = standing.empty() ? nullptr : standing.back();
    if (shown != _shown.Get()) {
        _shown.Reset(shown);
        _heading = _startHeading;
    }
    // Kept apart from the transform, so no round trip through Euler angles drifts.
    _heading = std::fmod(_heading + _turnSpeed * Time().UnscaledDeltaTime(), 360.0f);
    transform().SetLocalEulerAngles(engine::Vec3(0, _heading, 0));
}

}  // namespace MergeSystem::UI
