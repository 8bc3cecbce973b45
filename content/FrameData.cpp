/*
 * Loads the settings from four JSON files on top of built-in defaults. Load starts from Defaults,
 * then passes each file that could be read to its own section reader, which overwrites just the
 * values it finds in usable form. A missing file, a missing member or a member of the wrong type
 * therefore leaves the default standing, and loading carries on. Numbers read through ReadFloat
 * and ReadInt are clamped to a range chosen at the call, while lists are limited in length.
 */
#include "content/FrameData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Json.h"

namespace content {
namespace {

using engine::Json;

// Upper limits on what a content file can ask for: the first caps the sound and level lists, the
// second the reward's image count, and the third the durations given in seconds.
constexpr std::size_t kMaxEntries = 256;
constexpr int kMaxImages = 50;
constexpr float kMaxSeconds = 60.0f;

// Both failures give a warning and an empty result, which makes Load skip the section reader for
// that file. A document whose top level is an array or a number counts as a failure, since the
// readers look members up by key.
std::optional<Json> ReadFile(const std::filesystem::path& path) {
    const std::optional<std::string> text = engine::AtomicFile::Read(path);
    if (!text) {
        engine::Log::Warning("Content file is missing, defaults are used: " + path.string());
        return std::nullopt;
    }
    std::optional<Json> document = engine::json::Parse(*text);
    if (!document || !document->is_object()) {
        engine::Log::Warning("Content file is not a JSON object, defaults are used: " +
                             path.string());
        return std::nullopt;
    }
    return document;
}

void ReadFloat(const Json& object, const char* key, float& value, float low, float high) {
    const std::optional<double> number = engine::json::GetNumber(object, key);
    // Finiteness is tested before clamping because std::clamp returns a NaN unchanged: its
    // comparisons with the bounds are both false. A finite number outside the range is moved to
    // the nearer bound, so a volume of 1.5 becomes 1.
    if (number && std::isfinite(*number)) {
        value = std::clamp(static_cast<float>(*number), low, high);
    }
}

void ReadInt(const Json& object, const char* key, std::int32_t& value, std::int32_t low,
             std::int32_t high) {
    if (const std::optional<int> number = engine::json::GetInt(object, key)) {
        value = std::clamp(*number, low, high);
    }
}

void ReadString(const Json& object, const char* key, std::string& value) {
    if (std::optional<std::string> text = engine::json::GetString(object, key)) {
        value = std::move(*text);
    }
}

void ReadBool(const Json& object, const char* key, bool& value) {
    if (const std::optional<bool> flag = engine::json::GetBool(object, key)) {
        value = *flag;
    }
}

template <class Vector>
void ReadVector(const Json& object, const char* key, Vector& value) {
    // The length has to match exactly: a three-part vector ignores an array of two or four
    // numbers. Testing for the key first matters because operator[] on a const JSON object
    // requires the key to exist.
    if (!object.contains(key) || !object[key].is_array() ||
        object[key].size() != static_cast<std::size_t>(Vector::length())) {
        return;
    }
    // Parts are collected in a copy, so a bad third part cannot leave the target with two new
    // components and one old one.
    Vector read = value;
    for (int i = 0; i < Vector::length(); ++i) {
        const Json& part = object[key][static_cast<std::size_t>(i)];
        if (!part.is_number() || !std::isfinite(part.get<double>())) {
            return;
        }
        read[i] = static_cast<float>(part.get<double>());
    }
    value = read;
}

/// Members of an object member, or nothing when it is absent or of another type.
const Json* Section(const Json& document, const char* key) {
    // The pointer refers into the document, so it is valid only while the caller keeps that
    // document alive and unchanged.
    return document.contains(key) && document[key].is_object() ? &document[key] : nullptr;
}

std::vector<FrameData::Sound> ReadSounds(const Json& list, const char* nameKey) {
    std::vector<FrameData::Sound> sounds;
    for (const Json& entry : list) {
        // Skipped entries leave no gap: an object, the number 7 and another object give two sounds
        // at positions 0 and 1. The limit counts accepted sounds, not array elements.
        if (sounds.size() >= kMaxEntries || !entry.is_object()) {
            continue;
        }
        FrameData::Sound sound;
        ReadString(entry, nameKey, sound.clip);
        ReadFloat(entry, "volume", sound.volume, 0.0f, 1.0f);
        sounds.push_back(std::move(sound));
    }
    return sounds;
}

void ReadSoundsFile(const Json& document, FrameData::Sounds& sounds) {
    if (document.contains("catalogue") && document["catalogue"].is_array()) {
        sounds.catalogue = ReadSounds(document["catalogue"], "clip");
    }
    // The two lists share one reader but name the clip under different keys. A list that is
    // present replaces the defaults as a whole, so an empty array here removes the default music
    // volume.
    if (document.contains("namedVolumes") && document["namedVolumes"].is_array()) {
        sounds.namedVolumes = ReadSounds(document["namedVolumes"], "name");
    }
    ReadString(document, "music", sounds.music);
}

void ReadLevelsFile(const Json& document, FrameData::Levels& levels) {
    if (!document.contains("levels") || !document["levels"].is_array()) {
        return;
    }
    std::vector<std::int32_t> money;
    for (const Json& entry : document["levels"]) {
        if (money.size() >= kMaxEntries || !entry.is_object()) {
            continue;
        }
        // An object without a usable amount still counts as a level, with 0 to earn; a negative
        // amount is also raised to 0. Dropping it instead would shift the levels after it.
        std::int32_t moneyToEarn = 0;
        ReadInt(entry, "moneyToEarn", moneyToEarn, 0, std::numeric_limits<std::int32_t>::max());
        money.push_back(moneyToEarn);
    }
    // An empty or wholly unusable list keeps the default, so there is at least one level to build.
    if (!money.empty()) {
        levels.moneyToEarn = std::move(money);
    }
}

void ReadUiFile(const Json& document, FrameData::Ui& ui, FrameData::MainCamera& camera) {
    ReadVector(document, "referenceResolution", ui.referenceResolution);
    if (const Json* overlay = Section(document, "overlay")) {
        ReadFloat(*overlay, "opacity", ui.overlayOpacity, 0.0f, 1.0f);
        ReadString(*overlay, "caption", ui.overlayCaption);
        ReadFloat(*overlay, "blinkFadeValue", ui.blinkFadeValue, 0.0f, 1.0f);
        ReadFloat(*overlay, "blinkFadeDuration", ui.blinkFadeDuration, 0.0f, kMaxSeconds);
    }
    if (const Json* keys = Section(document, "switchSaveKeys")) {
        ReadString(*keys, "music", ui.musicSaveKey);
        ReadString(*keys, "sfx", ui.sfxSaveKey);
        ReadString(*keys, "vibration", ui.vibrationSaveKey);
    }
    ReadFloat(document, "captionFontSize", ui.captionFontSize, 1.0f, 400.0f);
    ReadFloat(document, "labelFontSize", ui.labelFontSize, 1.0f, 400.0f);
    if (const Json* main = Section(document, "camera")) {
        ReadVector(*main, "position", camera.position);
        ReadVector(*main, "eulerAngles", camera.eulerAngles);
        // A perspective view needs an angle strictly between 0 and 180 degrees, so both ends are
        // kept out.
        ReadFloat(*main, "fieldOfView", camera.fieldOfView, 1.0f, 179.0f);
    }
}

void ReadRewardFile(const Json& document, FrameData::Reward& reward) {
    ReadFloat(document, "delayInSeconds", reward.delayInSeconds, 0.0f, kMaxSeconds);
    ReadFloat(document, "durationInSeconds", reward.durationInSeconds, 0.0f, kMaxSeconds);
    ReadBool(document, "isFade", reward.isFade);
    ReadFloat(document, "durationFadeInSeconds", reward.durationFadeInSeconds, 0.0f, kMaxSeconds);
    // This delay is in milliseconds, unlike its neighbours; 60000 is the same one-minute limit as
    // kMaxSeconds.
    ReadInt(document, "delayBeforeFadeInMilliseconds", reward.delayBeforeFadeInMilliseconds, 0,
            60000);
    ReadInt(document, "imageCount", reward.imageCount, 1, kMaxImages);
    ReadInt(document, "rewardValue", reward.rewardValue, 0, 1000000);
    ReadFloat(document, "imageSize", reward.imageSize, 1.0f, 1000.0f);
}

}  // namespace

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
    // The defaults are built again because reading the file may already have replaced the list in
    // data. Filling goes by position: a file with 10 sounds keeps its own at 0 to 9 and gains
    // default entries 10 to 12, lightning, buy_monster and new_monster. An empty list thus ends up
    // with the full default set.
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

// The folder is fixed when the program is built, through a macro that the build has to define.
std::filesystem::path FrameData::ContentFolder() {
    return MERGELINGS_CONTENT_DIR;
}

}  // namespace content
