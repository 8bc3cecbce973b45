/*
 * Gives each army member that still exists a flat coloured disc as a child object, so the mark
 * moves with its monster without a per-frame update. Start takes the army controller from its own
 * object and passes the authored colour and size to MarkArmy, which is static and so also serves
 * callers without this component.
 */
#include "fight/ArmyColor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "fight/Monsters/MonstersController.h"
#include "units/Monster.h"

namespace FightSystem {
namespace {

constexpr float kRingHeight = 0.03f;  ///< Just over the floor. [world units]

}  // namespace

void ArmyColor::Start() {
    // Without an army controller on the object nothing is marked.
    if (const auto* army = gameObject().GetComponent<Monsters::MonstersController>()) {
        MarkArmy(scene(), *army, authoring_.color, authoring_.ringSize);
    }
}

void ArmyColor::MarkArmy(engine::Scene& scene, const Monsters::MonstersController& army,
                         const engine::Vec4& color, float size) {
    for (const engine::Ref<Monsters::Monster>& member : army.Monsters()) {
        if (Monsters::Monster* monster = member.Get()) {
            engine::GameObject& ring = scene.CreateObject("ArmyMark", &monster->gameObject());
            ring.transform().SetLocalPosition({0.0f, kRingHeight, 0.0f});
            auto& shape = ring.AddComponent<engine::render::MeshRenderer>(
                engine::render::MeshShape::Disc, color);
            shape.SetScale({size, 1.0f, size});
        }
    }
}

}  // namespace FightSystem
