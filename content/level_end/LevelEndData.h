#pragma once

#include <array>
#include <filesystem>
#include <string>

#include "engine/core/Math.h"

namespace content {

/// The end page's tuning numbers, texts and colours, read from level_end.json of the content
/// folder. A file that is missing or malformed, and any member of the wrong type, keep the
/// values below.
struct LevelEndData {
    /// One multiplier of the arrow mini-game and the colour of its sectors.
    struct Multiplier {
        float value = 1.0f;  ///< [0 .. 1000]
        engine::Vec4 color{1, 1, 1, 1};
    };
    struct MiniGame {
        /// Conditions [0], [1] and [2]: the multipliers of the bar's ends, of the sectors next
        /// to them and of the middle sector.
        /// Held low enough that a claim on every level lets the coins at most about double
        /// from one level to the next.
        std::array<Multiplier, 3> multipliers{{{1.5f, {0.25f, 0.6f, 0.95f, 1.0f}},
                                               {2.0f, {0.62f, 0.36f, 0.92f, 1.0f}},
                                               {3.0f, {0.96f, 0.56f, 0.16f, 1.0f}}}};
        engine::Vec2 barSize{900.0f, 120.0f};  ///< Five equal sectors side by side. [canvas units]
        engine::Vec2 arrowSize{90.0f, 90.0f};
        engine::Vec4 markColor{1.0f, 1.0f, 1.0f, 1.0f};  ///< Around the sector under the arrow.
        float markOverhang =
            14.0f;                  ///< How far the mark stands out above and below. [canvas units]
        float sweepSeconds = 1.2f;  ///< From one end of the bar to the other. [s, > 0]
        float pauseSeconds = 0.0f;  ///< At each end. [s]
        float multiplierFontSize = 52.0f;
    };
    struct Page {
        std::string winTitle = "Level complete!";
        std::string loseTitle = "Level failed";
        std::string claimLabel = "CLAIM";
        /// The lose side's claim: another try for a break, in place of coins.
        std::string extraLifeLabel = "EXTRA LIFE";
        std::string extraLifeAmount = "Watch a break";
        std::string continueLabel = "Continue";
        std::string rewardCaption = "Next reward";
        std::string unlockedText = "Unlocked!";  ///< Beside the bar once the reward opened.
        engine::Vec4 shadeColor{0.04f, 0.06f, 0.1f, 1.0f};  ///< Opaque: nothing of the arena shows.
        engine::Vec4 winColor{1.0f, 0.84f, 0.25f, 1.0f};
        engine::Vec4 loseColor{0.95f, 0.35f, 0.3f, 1.0f};
        engine::Vec4 claimColor{0.2f, 0.72f, 0.35f, 1.0f};
        engine::Vec4 continueColor{0.35f, 0.4f, 0.5f, 1.0f};
        float titleFontSize = 96.0f;
        float amountFontSize = 64.0f;
    };
    struct RewardProgress {
        float openDuration = 1.0f;  ///< Of the bar's fill. [s]
        engine::Vec2 barSize{440.0f, 44.0f};
        engine::Vec4 barColor{0.15f, 0.18f, 0.26f, 1.0f};
        engine::Vec4 fillColor{1.0f, 0.78f, 0.2f, 1.0f};
    };

    /// The rewarded break our own advertising service shows.
    struct Break {
        float seconds = 5.0f;  ///< How long it runs. [s of real time, 1 .. 30]
        std::string title = "Reward break";
        std::string caption = "Your strongest monsters";
        std::string closeLabel = "Close";
        engine::Vec4 backColor{0.07f, 0.09f, 0.16f, 1.0f};   ///< Opaque: the game stays hidden.
        engine::Vec4 rangedColor{0.3f, 0.55f, 0.95f, 1.0f};  ///< A ranged monster's card.
        engine::Vec4 meleeColor{0.95f, 0.5f, 0.25f, 1.0f};   ///< A melee monster's card.
        engine::Vec4 closeColor{0.35f, 0.4f, 0.5f, 1.0f};
        float countdownFontSize = 220.0f;
    };

    MiniGame miniGame;
    Page page;
    RewardProgress reward;
    Break rewardBreak;

    /// Defaults overridden by level_end.json of the folder.
    static LevelEndData Load(const std::filesystem::path& folder);
};

}  // namespace content
