#include "fight/StartFightAnimation/FightPanel.h"

#include "fight/Characters/Character.h"
#include "fight/Player/PlayerController.h"

namespace FightSystem::StartFightAnimation {

void FightPanel::ShowFightPanel(Characters::Character* firstCharacter,
                                Characters::Character* secondCharacter) {
    const bool withPlayer = dynamic_cast<Player::PlayerController*>(firstCharacter) ||
                            dynamic_cast<Player::PlayerController*>(secondCharacter);
    if (withPlayer && !_isActive) {
        _isActive = true;
    }
}

void FightPanel::HideFightPanel() {
    _isActive = false;
}

}  // namespace FightSystem::StartFightAnimation
