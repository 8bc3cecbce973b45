/*
 * Writes a character's portrait and its army's numbers into the widgets of one billet. Each setter
 * does nothing when its widget reference is empty, so a billet may be wired only in part.
 */
#include "fight/StartFightAnimation/CharacterPanel.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace FightSystem::StartFightAnimation {

void CharacterPanel::SetAvatar(const std::string& image) const {
    if (engine::ui::Image* portrait = avatar.Get()) {
        portrait->SetSprite(image);
    }
}

void CharacterPanel::SetStrong(int strong) const {
    if (engine::ui::Text* text = strongText.Get()) {
        text->SetText(std::to_string(strong));
    }
}

void CharacterPanel::SetHealth(int health) const {
    if (engine::ui::Text* text = healthText.Get()) {
        text->SetText(std::to_string(health));
    }
}

}  // namespace FightSystem::StartFightAnimation
