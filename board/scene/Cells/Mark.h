#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/fx/ParticleSystem.h"

namespace MergeSystem::Cells {

/// The marker under every cell; it carries the cell's two effects.
class Mark : public engine::Component {
  public:
    struct Authoring {
        engine::Ref<engine::ParticleSystem> margeMonster;  ///< Played when a merge lands.
        engine::Ref<engine::ParticleSystem> newMonster;    ///< Played when a monster is bought.
    };

    void Configure(const Authoring& authoring) {
        ExpectAuthoringBeforeAwake();
        _margeMonster = authoring.margeMonster;
        _newMonster = authoring.newMonster;
    }

    const engine::Ref<engine::ParticleSystem>& MargeMonster() const { return _margeMonster; }
    const engine::Ref<engine::ParticleSystem>& NewMonster() const { return _newMonster; }

  private:
    engine::Ref<engine::ParticleSystem> _margeMonster;
    engine::Ref<engine::ParticleSystem> _newMonster;
};

}  // namespace MergeSystem::Cells
