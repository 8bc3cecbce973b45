#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}
namespace MergeSystem {
class MonstersContainer;
}

namespace MergeSystem::UI {

/// The army's strength on the board's main page: the total health and strength of the monsters
/// on the cells, the figures the fight's panel shows for the player's army when its first fight
/// begins. A change (a purchase, a merge) counts up or down to the new figures over a moment, so
/// the player sees what it paid.
class ArmyPower : public engine::Component {
  public:
    struct Authoring {
        /// The board's contents, whose monsters are the army; required.
        MonstersContainer* monstersContainer = nullptr;
        engine::ui::Text* healthText = nullptr;    ///< Shows "Health N"; may be missing.
        engine::ui::Text* strengthText = nullptr;  ///< Shows "Strength N"; may be missing.
        float countTime = 0.6f;                    ///< From one figure to the next. [s, > 0]
    };
    void Configure(const Authoring& authoring);

    /// The army's totals now, as the fight's panel will show them.
    int Health() const { return _health; }
    int Strength() const { return _strength; }
    /// The figures on the page, on their way to the totals.
    int ShownHealth() const;
    int ShownStrength() const;

    void Start() override;
    void Update() override;

  private:
    /// One counted figure: where the count started, where it goes, how far it came.
    struct Count {
        double from = 0.0;
        double to = 0.0;
        float elapsed = 0.0f;  ///< [s]
    };
    void Total();
    void Retarget(Count& count, int total);
    int Shown(const Count& count) const;
    void Show();

    engine::Ref<MonstersContainer> _monsters;
    engine::Ref<engine::ui::Text> _healthText;
    engine::Ref<engine::ui::Text> _strengthText;
    float _countTime = 0.6f;
    int _health = 0;
    int _strength = 0;
    Count _shownHealth;
    Count _shownStrength;
};

}  // namespace MergeSystem::UI
