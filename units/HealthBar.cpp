/*
 * Shows and updates a monster's health bar once per frame, late in the frame. LateUpdate first
 * decides from the monster's opponent, its death and the time since its fight whether the bar is
 * wanted, and switches both parts through Show only when that changes. While wanted, it works out
 * the filled fraction, copies the main camera's rotation and lets DrawFill size the two meshes.
 */
#include "units/HealthBar.h"

#include <algorithm>

#include "engine/core/FrameClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "units/ArmyLeader.h"
#include "units/Monster.h"

namespace FightSystem::Monsters {
namespace {

constexpr float kDepth = 0.02f;  ///< The bar's thickness. [world units]
constexpr float kInset = 0.02f;  ///< The ground's rim around the fill. [world units]

}  // namespace

void HealthBar::Configure(const Authoring& authoring) {
    ExpectAuthoringBeforeAwake();
    _monster = authoring.monster;
    _back = authoring.back;
    _fill = authoring.fill;
    _width = authoring.width;
    _height = authoring.height;
    _hideDelay = authoring.hideDelay;
}

bool HealthBar::InFight(const Monster& monster) const {
    const ArmyLeader* opponent = monster.AttackedCharacter();
    return !monster.IsDeath() && opponent != nullptr && !opponent->ActiveArmyMonsters().empty();
}

void HealthBar::LateUpdate() {
    const Monster* monster = _monster.Get();
    if (monster == nullptr) {
        Show(false);
        return;
    }
    // Restarts from zero on each frame of fighting, so a gap shorter than the hide delay does not
    // blink the bar. A dead monster hides it without that delay.
    _sinceFight = InFight(*monster) ? 0.0f : _sinceFight + Time().DeltaTime();
    const bool wanted =
        monster->AttackedCharacter() != nullptr && !monster->IsDeath() && _sinceFight <= _hideDelay;
    Show(wanted);
    if (!wanted) {
        return;
    }
    // The highest health seen while shown counts as full. With 100 seen, 30 left fills 0.3;
    // healing to 120 makes 120 the new full and the fraction 1.
    _fullHealth = std::max(_fullHealth, monster->Health());
    _fraction =
        _fullHealth > 0
            ? std::clamp(static_cast<float>(monster->Health()) / static_cast<float>(_fullHealth),
                         0.0f, 1.0f)
            : 0.0f;
    if (const engine::Camera* camera = engine::Camera::Main(scene())) {
        transform().SetRotation(camera->Rotation());
    }
    DrawFill();
}

void HealthBar::Show(bool shown) {
    if (shown == _shown) {
        return;
    }
    _shown = shown;
    for (engine::render::MeshRenderer* part : {_back.Get(), _fill.Get()}) {
        if (part != nullptr) {
            part->SetEnabled(shown);
        }
    }
}

void HealthBar::DrawFill() {
    if (engine::render::MeshRenderer* back = _back.Get()) {
        back->SetScale({_width, _height, kDepth});
    }
    engine::render::MeshRenderer* fill = _fill.Get();
    if (fill == nullptr) {
        return;
    }
    const float inner = std::max(_width - 2.0f * kInset, 0.0f);
    const float filled = inner * _fraction;
    // Left-aligned, a little in front of the ground (toward the camera, local -z).
    fill->SetScale({std::max(filled, 1e-4f), std::max(_height - 2.0f * kInset, 1e-4f), kDepth});
    // Shrinking happens around the centre, so the fill moves left by half of what it lost. At
    // width 1 and fraction 0.5, inner is 0.96, filled 0.48 and the offset -0.24, which keeps the
    // left edge at -0.48.
    fill->SetOffset({(filled - inner) * 0.5f, 0.0f, -kDepth});
}

}  // namespace FightSystem::Monsters
