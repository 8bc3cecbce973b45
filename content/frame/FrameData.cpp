/*
 * Reads the frame's sounds, levels, interface and coin flight numbers from four JSON files, laid
 * over built-in values. Load starts from Defaults and hands each file that could be read to its
 * own function, which overwrites the members it finds, so a lost file costs just its own section.
 * Single numbers are read together with the range they must lie in. The sound catalogue gets an
 * extra step, because its positions have a meaning and it must not end up shorter than the default
 * one.
 */
#include "content/frame/FrameData.h"

#include <limits>
#include <optional>

#include "content/DataReader.h"
#include "engine/core/Log.h"

namespace content {
namespace {

using engine::Json;
using reader::List;
using reader::Read;
using reader::ReadFile;
using reader::Section;

// Longest list taken from a file; entries past it are skipped and the rest of the file still
// counts.
constexpr std::size_t kMaxEntries = 256;
constexpr int kMaxImages = 50;
constexpr float kMaxSeconds = 60.0f;

// nameKey is the member that holds the clip's name, as the two lists spell it differently. An
// object without it is still added, with an empty clip, so the entries after it keep their
// positions; an entry that is not an object is dropped.
std::vector<FrameData::Sound> ReadSounds(const Json& list, const char* nameKey) {
    std::vector<FrameData::Sound> sounds;
    for (const Json& entry : list) {
        if (sounds.size() >= kMaxEntries || !entry.is_object()) {
            continue;
        }
        FrameData::Sound sound;
        Read(entry, nameKey, sound.clip);
        Read(entry, "volume", sound.volume, 0.0f, 1.0f);
        sounds.push_back(std::move(sound));
    }
    return sounds;
}

// A list in the file replaces the default one whole: a namedVolumes list that leaves out the music
// also drops its default volume of 0.35.
void ReadSoundsFile(const Json& document, FrameData::Sounds& sounds) {
    if (const Json* catalogue = List(document, "catalogue")) {
        sounds.catalogue = ReadSounds(*catalogue, "clip");
    }
    if (const Json* named = List(document, "namedVolumes")) {
        sounds.namedVolumes = ReadSounds(*named, "name");
    }
    Read(document, "music", sounds.music);
}

void ReadLevelsFile(const Json& document, FrameData::Levels& levels) {
    const Json* list = List(document, "levels");
    if (!list) {
        return;
    }
    std::vector<std::int32_t> money;
    for (const Json& entry : *list) {
        if (money.size() >= kMaxEntries || !entry.is_object()) {
            continue;
        }
        // A level that names no amount earns 0, not the 100 of the default level.
        std::int32_t moneyToEarn = 0;
        Read(entry, "moneyToEarn", moneyToEarn, 0, std::numeric_limits<std::int32_t>::max());
        money.push_back(moneyToEarn);
    }
    // A list without a single object keeps the default, so there is at least one level.
    if (!money.empty()) {
        levels.moneyToEarn = std::move(money);
    }
}

void ReadUiFile(const Json& document, FrameData::Ui& ui, FrameData::MainCamera& camera) {
    Read(document, "referenceResolution", ui.referenceResolution);
    if (const Json* overlay = Section(document, "overlay")) {
        Read(*overlay, "opacity", ui.overlayOpacity, 0.0f, 1.0f);
        Read(*overlay, "caption", ui.overlayCaption);
        Read(*overlay, "blinkFadeValue", ui.blinkFadeValue, 0.0f, 1.0f);
        Read(*overlay, "blinkFadeDuration", ui.blinkFadeDuration, 0.0f, kMaxSeconds);
    }
    if (const Json* keys = Section(document, "switchSaveKeys")) {
        Read(*keys, "music", ui.musicSaveKey);
        Read(*keys, "sfx", ui.sfxSaveKey);
        Read(*keys, "vibration", ui.vibrationSaveKey);
    }
    Read(document, "captionFontSize", ui.captionFontSize, 1.0f, 400.0f);
    Read(document, "labelFontSize", ui.labelFontSize, 1.0f, 400.0f);
    if (const Json* main = Section(document, "camera")) {
        Read(*main, "position", camera.position);
        Read(*main, "eulerAngles", camera.eulerAngles);
        Read(*main, "fieldOfView", camera.fieldOfView, 1.0f, 179.0f);
    }
}

void ReadRewardFile(const Json& document, FrameData::Reward& reward) {
    Read(document, "delayInSeconds", reward.delayInSeconds, 0.0f, kMaxSeconds);
    Read(document, "durationInSeconds", reward.durationInSeconds, 0.0f, kMaxSeconds);
    Read(document, "isFade", reward.isFade);
    Read(document, "durationFadeInSeconds", reward.durationFadeInSeconds, 0.0f, kMaxSeconds);
    // The limit is kMaxSeconds again, 60 s written in milliseconds.
    Read(document, "delayBeforeFadeInMilliseconds", reward.delayBeforeFadeInMilliseconds, 0, 60000);
    Read(document, "imageCount", reward.imageCount, 1, kMaxImages);
    Read(document, "rewardValue", reward.rewardValue, 0, 1000000);
    Read(document, "imageSize", reward.imageSize, 1.0f, 1000.0f);
}

}  // namespace

// The 13 sounds stand at positions 0 to 12, one for each play operation, so reordering them would
// swap the sounds of the operations.
FrameData FrameData::Defaults() {
    FrameData data;
    data.sounds.catalogue = {
        {"win", 1.0f},         {"lose", 1.0f},      {"coin", 0.6f},         {"arrow_tick", 0.5f},
        {"shot", 0.5f},        {"attack", 0.5f},    {"battle_start", 0.8f}, {"merge", 0.8f},
        {"heart", 0.7f},       {"pick_coin", 0.7f}, {"lightning", 0.7f},    {"buy_monster", 0.8f},
        {"new_monster", 1.0f},
    };
    data.sounds.namedVolumes = {{"music", 0.35f}};
    data.levels.moneyToEarn = {100};
    return data;
}

FrameData FrameData::Load(const std::filesystem::path& folder) {
    FrameData data = Defaults();
    if (const std::optional<Json> sounds = ReadFile(folder / "frame_sounds.json")) {
        ReadSoundsFile(*sounds, data.sounds);
    }
    // A file with 10 sounds keeps them at positions 0 to 9 and gets the default lightning,
    // buy_monster and new_monster at 10 to 12. A longer catalogue stays as the file gave it.
    const std::vector<Sound> fullCatalogue = Defaults().sounds.catalogue;
    if (data.sounds.catalogue.size() < fullCatalogue.size()) {
        // Every play operation needs its entry; the missing ones keep their default sound.
        engine::Log::Warning("Sound catalogue is short, default sounds fill it");
        data.sounds.catalogue.insert(
            data.sounds.catalogue.end(),
            fullCatalogue.begin() + static_cast<std::ptrdiff_t>(data.sounds.catalogue.size()),
            fullCatalogue.end());
    }
    if (const std::optional<Json> levels = ReadFile(folder / "frame_levels.json")) {
        ReadLevelsFile(*levels, data.levels);
    }
    if (const std::optional<Json> ui = ReadFile(folder / "frame_ui.json")) {
        ReadUiFile(*ui, data.ui, data.camera);
    }
    if (const std::optional<Json> reward = ReadFile(folder / "frame_reward.json")) {
        ReadRewardFile(*reward, data.reward);
    }
    return data;
}

std::filesystem::path FrameData::ContentFolder() {
    return MERGELINGS_CONTENT_DIR;
}

}  // namespace content
