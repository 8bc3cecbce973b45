/*
 * Redraws a jagged line from the starting place to the current position on each LateUpdate while
 * the trail plays, and empties the line otherwise. The kinks are drawn anew each time, so the bolt
 * flickers.
 */
#include "fight/Effects/LightningBolt.h"

#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Transform.h"

namespace FightSystem::Effects {

void LightningBolt::Configure(const Authoring& authoring) {
    ExpectAuthoringBeforeAwake();
    ENGINE_ASSERT(authoring.segments >= 1 && authoring.jitter >= 0.0f,
                  "LightningBolt: fewer than one segment or negative jitter");
    _line = authoring.line;
    _trail = authoring.trail;
    // At least one piece is kept, because LateUpdate divides by this number.
    _segments = authoring.segments > 0 ? authoring.segments : 1;
    _jitter = authoring.jitter > 0 ? authoring.jitter : 0;
    _height = authoring.height;
}

void LightningBolt::Start() {
    // Taken once, so the object must stand at its launch place by its first frame.
    _origin = transform().Position();
}

float LightningBolt::NextKink() {
    _kinkState = _kinkState * 1664525u + 1013904223u;
    // The top 24 bits give a value in [0, 1), stretched below to [-1, 1). With a jitter of 0.3, a
    // unit of 0.75 becomes a kink of 0.15.
    const float unit = static_cast<float>(_kinkState >> 8) / static_cast<float>(1u << 24);
    return (unit * 2.0f - 1.0f) * _jitter;
}

void LightningBolt::LateUpdate() {
    engine::LineRenderer* line = _line.Get();
    if (!line) {
        return;
    }
    const bool flying = _trail && _trail->IsPlaying();
    if (!flying) {
        line->SetPositionCount(0);
        return;
    }
    const engine::Vec3 lift(0, _height, 0);
    const engine::Vec3 from = _origin + lift;
    const engine::Vec3 to = transform().Position() + lift;
    std::vector<engine::Vec3> points;
    points.reserve(static_cast<std::size_t>(_segments) + 1);
    for (int i = 0; i <= _segments; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(_segments);
        engine::Vec3 point = from + (to - from) * t;
        // The two ends stay exact. Seven segments make eight points, six of them kinked; a single
        // segment stays straight.
        if (i > 0 && i < _segments) {
            point += engine::Vec3(NextKink(), NextKink() * 0.5f, NextKink());
        }
        points.push_back(point);
    }
    line->SetPositions(std::move(points));
}

}  // namespace FightSystem::Effects
