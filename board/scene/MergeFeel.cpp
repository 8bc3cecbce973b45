/*
 * Turns each merge event of the model into short-lived effects. PlayMerge looks up the merged
 * cell, starts the burst, the swell and the rising texts as tweens that run on their own, and sets
 * _shakeLeft. LateUpdate then spends that time frame by frame, moving the camera by _shakeOffset.
 * The subscription lasts from Awake to OnDestroy, so a disabled component still receives merges
 * and PlayMerge itself has to turn them away.
 */
#include "board/scene/MergeFeel.h"

#include <cmath>
#include <string>

#include "board/scene/Cells/Point.h"
#include "board/scene/Cells/PointsContainer.h"
#include "catalogue/MonsterData.h"
#include "catalogue/MonsterPoolScrObj.h"
#include "engine/core/Assert.h"
#include "engine/core/FloatText.h"
#include "engine/core/Scene.h"
#include "engine/fx/TextMesh.h"
#include "engine/platform/Camera.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenRunner.h"
#include "frame/settings/SettingsPageUI.h"

namespace MergeSystem {
namespace {

/// Shake turns per second: fast enough to read as a jolt, not a sway.
constexpr float kShakeFrequency = 30.0f;
/// Between the lines of the rising texts. [world units]
constexpr float kPopLineGap = 0.55f;
/// The burst lies just over the cell's disc. [world units]
constexpr float kBurstLift = 0.05f;

/// Shows an object for a time, then hides it again; a newer showing replaces the older.
void HideAfter(engine::Scene& scene, engine::GameObject& object, float seconds) {
    // The callback holds a Ref and checks it, so an object destroyed before the time is up is left
    // alone.
    engine::TweenRunner::Of(scene)
        .DelayedCall(seconds,
                     [shown = engine::Ref<engine::GameObject>(object)] {
                         if (engine::GameObject* target = shown.Get()) {
                             target->SetActive(false);
                         }
                     })
        .SetTarget(object);
}

}  // namespace

void MergeFeel::Configure(const Authoring& authoring) {
    ExpectAuthoringBeforeAwake();
    ENGINE_ASSERT(authoring.monsterPool, "MergeFeel: the monsterPool is required.");
    ENGINE_ASSERT(authoring.burstSize >= 0.0f && authoring.burstTime > 0.0f,
                  "MergeFeel: burstSize must be >= 0 and burstTime > 0 s.");
    ENGINE_ASSERT(authoring.punchScale >= 1.0f && authoring.punchTime > 0.0f,
                  "MergeFeel: punchScale must be >= 1 and punchTime > 0 s.");
    // shakeTime has to be above 0 because LateUpdate divides by it to get the fade.
    ENGINE_ASSERT(authoring.shakeAmplitude >= 0.0f && authoring.shakeAmplitude <= 1.0f &&
                      authoring.shakeTime > 0.0f,
                  "MergeFeel: shakeAmplitude must lie within 0 to 1 and shakeTime be > 0 s.");
    ENGINE_ASSERT(authoring.popTime > 0.0f, "MergeFeel: popTime must be > 0 s.");
    _authoring = authoring;
    _burst.Reset(authoring.burst);
    _levelPop.Reset(authoring.levelPop);
    _healthPop.Reset(authoring.healthPop);
    _strengthPop.Reset(authoring.strengthPop);
}

void MergeFeel::Awake() {
    _points.Reset(gameObject().GetComponent<Cells::PointsContainer>());
    // The effect objects may start out visible in the scene, so they are hidden until a merge
    // needs them. Those not supplied arrive as null and are skipped.
    for (engine::GameObject* hidden : {_burst.Get(), _levelPop ? &_levelPop->gameObject() : nullptr,
                                       _healthPop ? &_healthPop->gameObject() : nullptr,
                                       _strengthPop ? &_strengthPop->gameObject() : nullptr}) {
        if (hidden) {
            hidden->SetActive(false);
        }
    }
    _monsterModel.OnMonsterMerged.Add(this, &MergeFeel::PlayMerge);
}

void MergeFeel::OnDestroy() {
    _monsterModel.OnMonsterMerged.Remove(this, &MergeFeel::PlayMerge);
}

void MergeFeel::OnDisable() {
    // LateUpdate does not run while the component is disabled, so the offset still on the camera
    // has to come off here. Clearing the time keeps the shake from resuming when the component is
    // enabled again.
    Unshake();
    _shakeLeft = 0.0f;
}

void MergeFeel::PlayMerge(MonsterSave merged) {
    Cells::Point* cell = nullptr;
    Cells::PointsContainer* points = _points.Get();
    // A record whose position is off the grid has no cell to play on, so nothing starts, not even
    // the shake.
    if (!IsActiveAndEnabled() || !points || !points->TryGetPoint(merged.PointPos(), cell)) {
        return;
    }
    const engine::Vec3 at = cell->transform().Position();
    Burst(at);
    Punch(*cell);
    Pop(merged, at);
    // The shake is a physical jolt: a player who turned vibration off gets none.
    if (GameFrame::SettingsPageUI::vibrationsEnabled) {
        _shakeLeft = _authoring.shakeTime;
    }
}

void MergeFeel::Burst(const engine::Vec3& at) {
    engine::GameObject* burst = _burst.Get();
    if (!burst) {
        return;
    }
    burst->SetActive(true);
    burst->transform().SetPosition(at + engine::Vec3(0, kBurstLift, 0));
    // Each burst starts again from a scale of 0.2, whatever size the last one reached, and is
    // hidden after the same burstTime that its growth takes.
    burst->transform().SetLocalScale(engine::Vec3(0.2f));
    engine::TweenScale(burst->transform(), _authoring.burstSize, _authoring.burstTime)
        .SetEase(engine::Ease::OutQuad);
    HideAfter(scene(), *burst, _authoring.burstTime);
}

void MergeFeel::Punch(Cells::Point& cell) {
    // From its own size to the swell and back; a merge during a swell starts from size 1.
    _punch.Kill();
    cell.transform().SetLocalScale(engine::Vec3(1.0f));
    // With the defaults the cell grows to 1.25 in 0.15 s and takes another 0.15 s to return to 1.
    const float half = _authoring.punchTime / 2;
    _punch = engine::TweenScale(cell.transform(), _authoring.punchScale, half)
                 .SetEase(engine::Ease::OutQuad)
                 .OnComplete([half, swelled = engine::Ref<Cells::Point>(cell)] {
                     // The grid can be rebuilt, and its cells destroyed, while the swell runs; the
                     // way back is then skipped.
                     if (Cells::Point* target = swelled.Get()) {
                         engine::TweenScale(target->transform(), 1.0f, half)
                             .SetEase(engine::Ease::InOutQuad);
                     }
                 });
}

void MergeFeel::Pop(const MonsterSave& merged, const engine::Vec3& at) {
    const MonsterData* now = nullptr;
    const MonsterData* before = nullptr;
    const MonsterPoolScrObj* pool = _authoring.monsterPool;
    // The record's level is one less than the level shown: a merged record of level 1 reads "Level
    // 2". This line needs no catalogue data, so it comes before the lookups that may return early.
    PopText(_levelPop.Get(), "Level " + std::to_string(merged.Level() + 1), at, 0.0f);
    if (!pool || !pool->TryGetMonsterData(merged.MonsterType(), merged.Level(), now) ||
        !pool->TryGetMonsterData(merged.MonsterType(), merged.Level() - 1, before)) {
        return;
    }
    // The gain is the difference between two catalogue entries, not the monster's current health:
    // 50 at this level against 30 at the level below gives a gain of 20.
    PopText(_healthPop.Get(),
            "+" + engine::FloatText(now->MaxHealth() - before->MaxHealth()) + " health", at,
            -kPopLineGap);
    PopText(_strengthPop.Get(),
            "+" + engine::FloatText(now->Damage() - before->Damage()) + " strength", at,
            -2 * kPopLineGap);
}

void MergeFeel::PopText(engine::TextMesh* text, const std::string& line, const engine::Vec3& at,
                        float below) {
    if (!text) {
        return;
    }
    engine::GameObject& object = text->gameObject();
    text->SetText(line);
    object.SetActive(true);
    // below is zero or negative, so the lines stack downwards. With a popHeight of 2.4 the level,
    // health and strength lines start 2.4, 1.85 and 1.3 above the cell, and all rise by the same
    // popRise, which keeps their gaps.
    object.transform().SetPosition(at + engine::Vec3(0, _authoring.popHeight + below, 0));
    engine::TweenMove(object.transform(),
                      at + engine::Vec3(0, _authoring.popHeight + below + _authoring.popRise, 0),
                      _authoring.popTime)
        .SetEase(engine::Ease::OutQuad);
    HideAfter(scene(), object, _authoring.popTime);
}

void MergeFeel::LateUpdate() {
    if (_shakeLeft <= 0.0f) {
        return;
    }
    // The previous offset comes off before a new one is added, or the offsets would pile up and
    // the camera would drift. This also runs on the last frame, so the camera is back in place
    // before the return below.
    Unshake();
    _shakeLeft = std::max(0.0f, _shakeLeft - Time().DeltaTime());
    engine::Camera* camera = engine::Camera::Main(scene());
    if (!camera || _shakeLeft <= 0.0f) {
        return;
    }
    // A fixed pattern fading out: no draw on the game's random numbers, so a merge changes
    // nothing of what follows.
    const float fade = _shakeLeft / _authoring.shakeTime;
    // The factor 6.2831853 is two pi, which turns shakes per second into radians.
    const float phase = _shakeLeft * kShakeFrequency * 6.2831853f;
    // The fade falls towards 0 with the time left: with 0.1 s of 0.25 s left it is 0.4, so an
    // amplitude of 0.1 moves the camera by at most 0.04 on each axis. The 1.3 puts y out of step
    // with x, so the path is not a plain circle.
    _shakeOffset = engine::Vec3(std::sin(phase), std::cos(phase * 1.3f), 0) *
                   (_authoring.shakeAmplitude * fade);
    camera->transform().SetPosition(camera->transform().Position() + _shakeOffset);
}

void MergeFeel::Unshake() {
    // A zero offset means the camera carries no shake, so calling this twice in a row takes
    // nothing off a second time.
    if (_shakeOffset == engine::Vec3(0.0f)) {
        return;
    }
    if (engine::Camera* camera = engine::Camera::Main(scene())) {
        camera->transform().SetPosition(camera->transform().Position() - _shakeOffset);
    }
    _shakeOffset = engine::Vec3(0.0f);
}

}  // namespace MergeSystem
