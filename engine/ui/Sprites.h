#pragma once

#include <array>
#include <string_view>

namespace engine::ui::sprites {

// Names of the images the renderer knows. Elements refer to them by name; the renderer draws
// each one (from a file or from simple shapes).
inline constexpr const char* kWhiteSquare = "white_square";
inline constexpr const char* kCoin = "coin";
inline constexpr const char* kHeart = "heart";
inline constexpr const char* kFinger = "finger";
inline constexpr const char* kBadge = "badge";
inline constexpr const char* kPortraitPlayer = "portrait_player";
inline constexpr const char* kPortraitEnemyA = "portrait_enemy_a";
inline constexpr const char* kPortraitEnemyB = "portrait_enemy_b";
inline constexpr const char* kPortraitEnemyC = "portrait_enemy_c";
inline constexpr const char* kVersus = "versus";
inline constexpr const char* kArrowDown = "arrow_down";
inline constexpr const char* kArrowIndicator = "arrow_indicator";
inline constexpr const char* kJoystickBase = "joystick_base";
inline constexpr const char* kJoystickHandle = "joystick_handle";
inline constexpr const char* kSword = "sword";

/// The sprites a text can show inline with "<sprite=N>", by index: 0 is the coin icon.
inline constexpr std::array<const char*, 2> kInline = {kCoin, kHeart};

/// The sprite of an inline index, or null for an index the table does not hold.
constexpr const char* InlineSprite(int index) {
    return index >= 0 && index < static_cast<int>(kInline.size())
               ? kInline[static_cast<std::size_t>(index)]
               : nullptr;
}

}  // namespace engine::ui::sprites
