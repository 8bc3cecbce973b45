#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::render {
class MeshRenderer;
}

namespace FightSystem::Monsters {

class Monster;

/// A small bar over a monster in a fight: its fill drops with the monster's health and it faces
/// the camera. It shows from the moment the monster is set on an opponent's army and hides a
/// moment after that army has no one left (or the monster died); a monster that was never set
/// on anyone (one on the board) shows none.
class HealthBar : public engine::Component {
  public:
    struct Authoring {
        engine::Ref<Monster> monster;
        engine::Ref<engine::render::MeshRenderer> back;  ///< The bar's dark ground.
        engine::Ref<engine::render::MeshRenderer> fill;  ///< Its health part, left-aligned.
        float width = 1.0f;                              ///< The full bar. [world units, > 0]
        float height = 0.14f;                            ///< [world units, > 0]
        float hideDelay = 0.8f;  ///< After the fight, before it hides. [s, >= 0]
    };
    void Configure(const Authoring& authoring);

    bool IsShown() const { return _shown; }
    /// The part of the bar filled: the monster's health over the most it had. [0 .. 1]
    float Fraction() const { return _fraction; }

    void LateUpdate() override;

  private:
    bool InFight(const Monster& monster) const;
    void Show(bool shown);
    void DrawFill();

    engine::Ref<Monster> _monster;
    engine::Ref<engine::render::MeshRenderer> _back;
    engine::Ref<engine::render::MeshRenderer> _fill;
    float _width = 1.0f;
    float _height = 0.14f;
    float _hideDelay = 0.8f;
    float _sinceFight = 0.0f;  ///< Since the monster's fight was last seen going on. [s]
    int _fullHealth = 0;
    float _fraction = 1.0f;
    bool _shown = false;  ///< The builder makes the bar with its parts switched off.
};

}  // namespace FightSystem::Monsters
