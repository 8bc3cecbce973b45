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
    const auto* army = gameObject().GetComponent<Monsters::MonstersController>();
    if (army == nullptr) {
        return;
    }
    for (const engine::Ref<Monsters::Monster>& member : army->Monsters()) {
        if (Monsters::Monster* monster = member.Get()) {
            engine::GameObject& ring = scene().CreateObject("ArmyRing", &monster->gameObject());
            ring.transform().SetLocalPosition({0.0f, kRingHeight, 0.0f});
            auto& shape = ring.AddComponent<engine::render::MeshRenderer>(
                engine::render::MeshShape::Disc, authoring_.color);
            shape.SetScale({authoring_.ringSize, 1.0f, authoring_.ringSize});
        }
    }
}

}  // namespace FightSystem
