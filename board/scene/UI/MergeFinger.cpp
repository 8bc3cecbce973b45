/*
 * Slides a screen element from one monster's cell to the cell of an equal monster, again and
 * again, as a hint for the merging drag. LateUpdate advances the time, and Place looks up the
 * pair, projects both cells through the main camera and sets a position between them. Pair and
 * projection are worked out anew each frame, so the path follows changes in the records and the
 * view. If either end cannot be found, the element keeps its last position.
 */
#include "board/scene/UI/MergeFinger.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "board/save/MonstersVM.h"
#include "board/scene/Cells/Point.h"
#include "board/scene/Cells/PointsContainer.h"
#include "engine/core/Assert.h"
#include "engine/core/FrameClock.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Camera.h"
#include "engine/ui/RectTransform.h"

namespace MergeSystem::UI {
namespace {

// PathFraction divides by the move time and takes the remainder by a cycle built from it; this
// floor keeps both above zero even when the hold time is 0.
constexpr float kMinMoveTime = 0.01f;  ///< [s]

/// A cell's centre as the main camera shows it; empty off the grid or behind the camera.
std::optional<engine::Vec2> ScreenOfCell(const engine::Scene& scene,
                                         const Cells::PointsContainer& cells, engine::Vec2Int pos) {
    Cells::Point* cell = nullptr;
    const engine::Camera* camera = engine::Camera::Main(scene);
    if (!camera || !cells.TryGetPoint(pos, cell)) {
        return std::nullopt;
    }
    const engine::Vec3 screen = camera->WorldToScreenPoint(cell->transform().Position());
    return screen.z > 0.0f ? std::optional<engine::Vec2>(engine::Vec2(screen)) : std::nullopt;
}

}  // namespace

void MergeFinger::Configure(const Authoring& authoring) {
    ExpectAuthoringBeforeAwake();
    ENGINE_ASSERT(authoring.pointsContainer, "MergeFinger: the pointsContainer is required.");
    ENGINE_ASSERT(authoring.holdTime >= 0.0f, "MergeFinger: holdTime must be >= 0 s.");
    ENGINE_ASSERT(authoring.moveTime > 0.0f, "MergeFinger: moveTime must be > 0 s.");
    _pointsContainer.Reset(authoring.pointsContainer);
    _holdTime = authoring.holdTime;
    _moveTime = std::max(kMinMoveTime, authoring.moveTime);
}

// Pairs the latest record that has an equal in kind and level with the earliest such equal. With
// records A, B, A, B, all of one level, the path runs from the fourth to the second. When it
// returns false, from and to are left as they were.
bool MergeFinger::TryGetPath(engine::Vec2Int& from, engine::Vec2Int& to) {
    const std::optional<std::vector<MonsterSave>>& records = MonstersVM::Instance().Monsters();
    if (!records) {
        return false;
    }
    // Newest first: after the tutorial's purchase that is the monster just bought.
    for (std::size_t i = records->size(); i-- > 0;) {
        const MonsterSave& newest = (*records)[i];
        for (std::size_t j = 0; j < i; ++j) {
            const MonsterSave& other = (*records)[j];
            if (other.MonsterType() == newest.MonsterType() && other.Level() == newest.Level()) {
                from = newest.PointPos();
                to = other.PointPos();
                return true;
            }
        }
    }
    return false;
}

void MergeFinger::OnEnable() {
    // Each showing begins a fresh cycle, with the hold on the starting cell.
    _time = 0.0f;
    Place(0.0f);  // at once, so the finger never shows a frame where it was authored
}

float MergeFinger::PathFraction(float time) const {
    const float cycle = 2.0f * _holdTime + _moveTime;
    // One cycle is a hold at the start, the move and a hold at the end, after which the finger
    // jumps back. With a hold of 0.5 s and a move of 1 s the cycle lasts 2 s: at 0.3 s the clamp
    // gives 0, at 1.25 s the value is 0.75, which the easing turns into about 0.84, and from 1.5 s
    // it stays 1.
    const float moved = std::clamp((std::fmod(time, cycle) - _holdTime) / _moveTime, 0.0f, 1.0f);
    return moved * moved * (3.0f - 2.0f * moved);  // eases in and out
}

void MergeFinger::LateUpdate() {
    _time += Time().UnscaledDeltaTime();
    Place(_time);
}

void MergeFinger::Place(float time) {
    engine::Vec2Int from;
    engine::Vec2Int to;
    const Cells::PointsContainer* cells = _pointsContainer.Get();
    auto* rect = gameObject().GetComponent<engine::ui::RectTransform>();
    if (!cells || !rect || !TryGetPath(from, to)) {
        return;
    }
    const std::optional<engine::Vec2> start = ScreenOfCell(scene(), *cells, from);
    const std::optional<engine::Vec2> end = ScreenOfCell(scene(), *cells, to);
    if (start && end) {
        // The interpolation is done between screen points, so the finger travels a straight line
        // on the screen whatever the camera's perspective.
        rect->SetScreenPosition(*start + (*end - *start) * PathFraction(time));
    }
}

}  // namespace MergeSystem::UI
