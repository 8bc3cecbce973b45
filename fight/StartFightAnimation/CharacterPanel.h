#pragma once

#include <string>

#include "engine/core/Ref.h"

namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace FightSystem::StartFightAnimation {

/// One billet of the versus panel: the character's portrait and its army's strength and health.
struct CharacterPanel {
    engine::Ref<engine::ui::RectTransform> rectTransform;  ///< Slid in and out horizontally.
    engine::Ref<engine::ui::Image> avatar;
    engine::Ref<engine::ui::Text> strongText;
    engine::Ref<engine::ui::Text> healthText;

    /// Shows a portrait sprite.
    void SetAvatar(const std::string& image) const;
    /// Writes the number in decimal digits.
    void SetStrong(int strong) const;
    void SetHealth(int health) const;
};

}  // namespace FightSystem::StartFightAnimation
