#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace FightSystem {
class Skin;
}
namespace FightSystem::Characters {
class Character;
}

namespace FightSystem::Eneny {

/// Dresses an enemy in one of its looks, drawn at random at its first frame.
class EnemySkinManager : public engine::Component {
  public:
    struct Authoring {
        engine::Ref<Characters::Character> character;  ///< The one dressed. Required.
        std::vector<engine::Ref<Skin>> skins;          ///< Each on its own, hidden object.
    };
    void Configure(const Authoring& authoring);

    void Start() override;

  private:
    engine::Ref<Characters::Character> _character;
    std::vector<engine::Ref<Skin>> _skins;
};

}  // namespace FightSystem::Eneny
