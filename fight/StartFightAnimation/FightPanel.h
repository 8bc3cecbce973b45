#pragma once

#include "engine/core/Component.h"

namespace FightSystem::Characters {
class Character;
}

namespace FightSystem::StartFightAnimation {

/// The versus panel of the player's fights: one per scene, on the screen overlay. Characters
/// call it at the start and the end of each of their fights; it shows only for a fight of the
/// player's character. The panel's looks and animation come with the arena; until then it only
/// keeps whether it shows.
class FightPanel : public engine::Component {
  public:
    void ShowFightPanel(Characters::Character* firstCharacter,
                        Characters::Character* secondCharacter);
    void HideFightPanel();

    bool IsShowing() const { return _isActive; }

  private:
    bool _isActive = false;
};

}  // namespace FightSystem::StartFightAnimation
