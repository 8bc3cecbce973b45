#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace content {

/// The frame's tuning numbers, read from the frame*.json files of the content folder. A file
/// that is missing or malformed, and any member of the wrong type, keep the values below.
struct FrameData {
    struct Sound {
        std::string clip;
        float volume = 1.0f;  ///< [0 .. 1]
    };
    struct Sounds {
        /// The catalogue; positions 0 to 12 belong to the play operations, in their order.
        std::vector<Sound> catalogue;
        /// Volumes looked up by name (the music's among them).
        std::vector<Sound> namedVolumes;
        std::string music = "music";
    };
    struct Levels {
        /// One level template per entry, with its base coin reward.
        std::vector<std::int32_t> moneyToEarn;
    };
    struct Ui {
        engine::Vec2 referenceResolution{1080.0f, 1920.0f};
        float overlayOpacity = 1.0f;  ///< The start overlay's opacity while it shows. [0 .. 1]
        std::string overlayCaption = "Tap to play";
        float blinkFadeValue = 0.25f;    ///< [0 .. 1]
        float blinkFadeDuration = 0.6f;  ///< [s]
        std::string musicSaveKey = "MusicIsOn";
        std::string sfxSaveKey = "SoundsIsOn";
        std::string vibrationSaveKey = "VibrationIsOn";
        float captionFontSize = 64.0f;
        float labelFontSize = 44.0f;
    };
    struct Reward {
        float delayInSeconds = 0.1f;
        float durationInSeconds = 0.6f;
        bool isFade = true;
        float durationFadeInSeconds = 0.25f;
        std::int32_t delayBeforeFadeInMilliseconds = 400;
        int imageCount = 5;             ///< Coin images of one flight. [1 .. 50]
        std::int32_t rewardValue = 10;  ///< The amount of a raise that names none.
        float imageSize = 64.0f;        ///< [canvas units]
    };
    struct MainCamera {
        engine::Vec3 position{0.0f, 14.0f, -11.0f};
        engine::Vec3 eulerAngles{50.0f, 0.0f, 0.0f};  ///< [degrees]
        float fieldOfView = 60.0f;                    ///< [degrees]
    };

    Sounds sounds;
    Levels levels;
    Ui ui;
    Reward reward;
    MainCamera camera;

    /// The values used when no file says otherwise: the full catalogue and one level.
    static FrameData Defaults();
    /// Defaults overridden by the files frame_sounds.json, frame_levels.json, frame_ui.json and
    /// frame_reward.json of the folder.
    static FrameData Load(const std::filesystem::path& folder);
    /// The folder the game's content files sit in.
    static std::filesystem::path ContentFolder();
};

}  // namespace content
