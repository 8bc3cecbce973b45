#pragma once

#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Scene;
}

namespace FightSystem {

namespace Monsters {
class MonstersController;
}

/// Marks every monster of its character's army with a coloured ring on the ground, so the two
/// armies of a fight are told apart at a glance. It runs at the character's first frame, once
/// the army has been handed over.
class ArmyColor : public engine::Component {
  public:
    struct Authoring {
        engine::Vec4 color{1, 1, 1, 1};
        float ringSize = 1.6f;  ///< Diameter of the ring. [world units, >= 0]
    };
    void Configure(const Authoring& authoring) {
        ExpectAuthoringBeforeAwake();
        ENGINE_ASSERT(authoring.ringSize >= 0.0f, "ArmyColor: negative ring size");
        authoring_ = authoring;
    }

    /// Puts a disc of the colour under the feet of every member of the army.
    static void MarkArmy(engine::Scene& scene, const Monsters::MonstersController& army,
                         const engine::Vec4& color, float size);

    void Start() override;

  private:
    Authoring authoring_;
};

}  // namespace FightSystem
