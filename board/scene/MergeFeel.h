#pragma once

#include "board/save/MonsterSave.h"
#include "board/save/MonstersVM.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class TextMesh;
}
namespace MergeSystem::Cells {
class Point;
class PointsContainer;
}  // namespace MergeSystem::Cells

namespace MergeSystem {

class MonsterPoolScrObj;

/// The moment of a merge, as the player sees it: a burst on the floor of the cell, a brief
/// swell of the cell with its new monster, a short shake of the camera (none while the
/// vibration switch is off), and over the cell a rising "Level N" with the health and strength
/// the monster gained over the level it came from. Sound and haptics stay with their own
/// components. Sits on the board's object, beside its cells.
class MergeFeel : public engine::Component {
  public:
    struct Authoring {
        const MonsterPoolScrObj* monsterPool = nullptr;  ///< Required.
        /// A flat object that grows and vanishes on the cell; none: no burst.
        engine::GameObject* burst = nullptr;
        /// Texts that rise over the cell; any may be missing.
        engine::TextMesh* levelPop = nullptr;
        engine::TextMesh* healthPop = nullptr;
        engine::TextMesh* strengthPop = nullptr;
        float burstSize = 3.0f;       ///< Burst's last diameter. [world units, Limit: >= 0]
        float burstTime = 0.35f;      ///< [s, Limit: > 0]
        float punchScale = 1.25f;     ///< The cell's size at the top of its swell. [Limit: >= 1]
        float punchTime = 0.3f;       ///< Swell and back. [s, Limit: > 0]
        float shakeAmplitude = 0.1f;  ///< [world units, Limit: 0 to 1]
        float shakeTime = 0.25f;      ///< [s, Limit: > 0]
        float popHeight = 2.4f;       ///< Where the texts start over the cell. [world units]
        float popRise = 1.0f;         ///< How far they rise. [world units]
        float popTime = 1.0f;         ///< How long they show. [s, Limit: > 0]
    };
    void Configure(const Authoring& authoring);

    /// The merge handler.
    void PlayMerge(MonsterSave merged);
    /// Whether the camera is shaking now.
    bool IsShaking() const { return _shakeLeft > 0.0f; }

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void Burst(const engine::Vec3& at);
    void Punch(Cells::Point& cell);
    void Pop(const MonsterSave& merged, const engine::Vec3& at);
    /// Rises over at, below the level line by below. [world units]
    void PopText(engine::TextMesh* text, const std::string& line, const engine::Vec3& at,
                 float below);
    /// Takes the last frame's shake offset off the camera, so it ends where it would have been.
    void Unshake();

    Authoring _authoring;
    engine::Ref<Cells::PointsContainer> _points;
    engine::Ref<engine::GameObject> _burst;
    engine::Ref<engine::TextMesh> _levelPop;
    engine::Ref<engine::TextMesh> _healthPop;
    engine::Ref<engine::TextMesh> _strengthPop;
    engine::Tween _punch;
    float _shakeLeft = 0.0f;          ///< [s]
    engine::Vec3 _shakeOffset{0.0f};  ///< Added to the camera last frame. [world units]
    /// The model lives as long as the process (MonstersVM), so the reference cannot dangle.
    MonstersModel& _monsterModel = MonstersVM::Instance().MonsterModel();
};

}  // namespace MergeSystem
