/*
 * Loads the fight settings from fight.json over a complete set of built-in defaults, so a missing
 * file or section still leaves usable data. Each section has its own reader, which passes the
 * permitted range along with most numbers. The shared sections are read first and copied into
 * every level as its stage, and then a level's own sections override that copy. The level list is
 * never left empty, which LevelAt depends on.
 */
#include "content/fight/FightData.h"

#include <algorithm>
#include <optional>

#include "content/DataReader.h"
#include "engine/ui/Sprites.h"

namespace content {
namespace {

using engine::Json;
using MergeSystem::MonsterAttackType;
using reader::List;
using reader::Read;
using reader::ReadFile;
using reader::Section;

// Upper limits passed to the readers below, so that lengths, times, list sizes and monster levels
// from the file stay bounded.
constexpr float kMaxLength = 1000.0f;  ///< [world units]
constexpr float kMaxTime = 600.0f;     ///< [s]
constexpr std::size_t kMaxListed = 64;
constexpr int kMaxMonsterLevel = 9;

// Compares the name with those of the two attack types. A name that matches neither leaves the
// kind as the caller set it.
void ReadKind(const Json& object, MonsterAttackType& kind) {
    std::string name;
    Read(object, "kind", name);
    for (MonsterAttackType each : {MonsterAttackType::Ranged, MonsterAttackType::Melee}) {
        if (name == MergeSystem::MonsterAttackTypeName(each)) {
            kind = each;
        }
    }
}

/// Each object entry of a list, at most kMaxListed of them, read by readOne.
template <class T, class ReadOne>
std::optional<std::vector<T>> ReadList(const Json& object, const char* key, ReadOne readOne) {
    const Json* list = List(object, key);
    if (!list) {
        return std::nullopt;
    }
    std::vector<T> read;
    for (const Json& entry : *list) {
        // Entries that are plain numbers or strings are skipped and do not count towards the
        // limit. Arrays do pass, so the callbacks have to check for an object themselves.
        if (read.size() < kMaxListed && (entry.is_object() || entry.is_array())) {
            T made{};
            readOne(entry, made);
            read.push_back(std::move(made));
        }
    }
    return read;
}

void ReadArena(const Json& json, FightData::Arena& arena) {
    Read(json, "floorSize", arena.floorSize);
    Read(json, "floorColor", arena.floorColor);
    Read(json, "obstacleColor", arena.obstacleColor);
    if (auto obstacles = ReadList<FightData::Obstacle>(
            json, "obstacles", [](const Json& entry, FightData::Obstacle& obstacle) {
                if (entry.is_object()) {
                    Read(entry, "position", obstacle.position);
                    Read(entry, "size", obstacle.size);
                    Read(entry, "heading", obstacle.heading, -360.0f, 360.0f);
                }
            })) {
        // The file's list replaces the earlier obstacles as a whole; nothing is merged. An empty
        // list in a level therefore clears the shared obstacles for that level.
        arena.obstacles = std::move(*obstacles);
    }
}

// Ranges are passed for the numbers but not for the colours. No check ties minRadius to
// startRadius, since each value is read by itself.
void ReadZone(const Json& json, FightData::Zone& zone) {
    Read(json, "startRadius", zone.startRadius, 0.0f, kMaxLength);
    Read(json, "speed", zone.speed, 0.0f, kMaxLength);
    Read(json, "minRadius", zone.minRadius, 0.0f, kMaxLength);
    Read(json, "areaColor", zone.areaColor);
    Read(json, "rimColor", zone.rimColor);
    Read(json, "rimWidth", zone.rimWidth, 0.0f, 10.0f);
    Read(json, "rimHeight", zone.rimHeight, -10.0f, 10.0f);
    Read(json, "rimSteps", zone.rimSteps, 3, 1024);
}

void ReadPickup(const Json& json, FightData::Pickup& pickup) {
    Read(json, "value", pickup.value, 0, 1000000);
    Read(json, "scaleTime", pickup.scaleTime, 0.0f, kMaxTime);
    Read(json, "radius", pickup.radius, 0.01f, 10.0f);
    Read(json, "size", pickup.size, 0.01f, 10.0f);
    Read(json, "color", pickup.color);
}

// Also used as the callback for the enemy's skin list, where an entry may be an array; such an
// entry stays in the list as a default skin.
void ReadSkin(const Json& json, FightData::Skin& skin) {
    if (json.is_object()) {
        Read(json, "avatar", skin.avatar);
        Read(json, "color", skin.color);
        Read(json, "accentColor", skin.accentColor);
        Read(json, "hat", skin.hat);
    }
}

void ReadCharacters(const Json& document, FightData& data) {
    if (const Json* json = Section(document, "character")) {
        FightData::Character& character = data.character;
        Read(*json, "visionRadius", character.visionRadius, 0.1f, 50.0f);
        Read(*json, "bodySize", character.bodySize);
        Read(*json, "panelHeight", character.panelHeight, 0.0f, 50.0f);
    }
    if (const Json* json = Section(document, "player")) {
        Read(*json, "position", data.player.position);
        Read(*json, "speed", data.player.speed, 0.0f, 100.0f);
        Read(*json, "rotationSpeed", data.player.rotationSpeed, 0.0f, 1000.0f);
        Read(*json, "sideColor", data.player.sideColor);
        if (const Json* skin = Section(*json, "skin")) {
            ReadSkin(*skin, data.player.skin);
        }
    }
    if (const Json* json = Section(document, "enemy")) {
        FightData::Enemy& enemy = data.enemy;
        Read(*json, "agentSpeed", enemy.agentSpeed, 0.0f, 100.0f);
        Read(*json, "scaleTime", enemy.scaleTime, 0.0f, kMaxTime);
        Read(*json, "cryTime", enemy.cryTime, 0.0f, kMaxTime);
        Read(*json, "maxOutOfRangeTime", enemy.maxOutOfRangeTime, 0.0f, kMaxTime);
        Read(*json, "indicatorColor", enemy.indicatorColor);
        Read(*json, "sideColor", enemy.sideColor);
        // An empty list is ignored, so the enemy keeps at least the one skin that Defaults gives
        // it.
        if (auto skins = ReadList<FightData::Skin>(*json, "skins", ReadSkin);
            skins && !skins->empty()) {
            enemy.skins = std::move(*skins);
        }
    }
}

void ReadCamera(const Json& json, FightData::Camera& camera) {
    Read(json, "position", camera.position);
    Read(json, "eulerAngles", camera.eulerAngles);
    // Kept below 180 degrees, where a perspective view stops being defined, and above 0.
    Read(json, "fieldOfView", camera.fieldOfView, 1.0f, 179.0f);
    Read(json, "followSpeed", camera.followSpeed, 0.0f, 1000.0f);
    Read(json, "startOffsetValue", camera.startOffsetValue, 0.0f, 1.0f);
    Read(json, "moveOffsetTime", camera.moveOffsetTime, 0.0f, kMaxTime);
    // Two opposite margins read here add up to at most 0.9, so they cannot meet or cross.
    Read(json, "safeTop", camera.safeTop, 0.0f, 0.45f);
    Read(json, "safeBottom", camera.safeBottom, 0.0f, 0.45f);
    Read(json, "safeSide", camera.safeSide, 0.0f, 0.45f);
    Read(json, "maxPullBack", camera.maxPullBack, 0.0f, 100.0f);
    Read(json, "returnSpeed", camera.returnSpeed, 0.0f, 100.0f);
}

void ReadPanels(const Json& json, FightData::Panels& panels) {
    Read(json, "moveTime", panels.moveTime, 0.0f, kMaxTime);
    Read(json, "fadeTime", panels.fadeTime, 0.0f, kMaxTime);
    Read(json, "billetSize", panels.billetSize);
    Read(json, "billetAnchorY", panels.billetAnchorY, 0.0f, 1.0f);
    Read(json, "billetY", panels.billetY, -5000.0f, 5000.0f);
    Read(json, "playerBilletColor", panels.playerBilletColor);
    Read(json, "enemyBilletColor", panels.enemyBilletColor);
    Read(json, "statsFadeTime", panels.statsFadeTime, 0.0f, kMaxTime);
    Read(json, "healthFadeTime", panels.healthFadeTime, 0.0f, kMaxTime);
    Read(json, "healthShowTime", panels.healthShowTime, 0.0f, kMaxTime);
    Read(json, "lookZOffset", panels.lookZOffset, -50.0f, 50.0f);
    Read(json, "fontSize", panels.fontSize, 1.0f, 400.0f);
    Read(json, "joystickSize", panels.joystickSize);
    Read(json, "joystickPosition", panels.joystickPosition);
}

void ReadArmy(const Json& json, std::vector<FightData::ArmyMonster>& army) {
    if (!json.is_array()) {
        return;
    }
    for (const Json& entry : json) {
        // Skipped entries do not count, so the limit applies to the monsters actually added. An
        // entry without a usable kind or level still adds a monster, with the defaults of
        // ArmyMonster.
        if (army.size() < kMaxListed && entry.is_object()) {
            FightData::ArmyMonster monster;
            ReadKind(entry, monster.kind);
            Read(entry, "level", monster.level, 0, kMaxMonsterLevel);
            army.push_back(monster);
        }
    }
}

/// Up to kMaxListed [x, y, z] points of a list; an entry of the wrong type reads (0, 0, 0).
std::vector<engine::Vec3> ReadPoints(const Json& places) {
    std::vector<engine::Vec3> points;
    for (std::size_t i = 0; i < places.size() && i < kMaxListed; ++i) {
        // Made anew for each entry, so one that cannot be read does not repeat the point before
        // it.
        engine::Vec3 place{0.0f};
        // Read looks values up by key, so the bare list element is wrapped in an object with one
        // key.
        const Json holder{{"at", places[i]}};
        Read(holder, "at", place);
        points.push_back(place);
    }
    return points;
}

// Overrides just the sections a level has; the rest of the stage stays as the caller filled it.
// Coins and hearts are replaced as whole lists, so an empty list removes the shared ones. Here the
// coins are a plain list, whereas the shared ones sit under "positions" in the "coin" section.
void ReadStage(const Json& json, FightData::Stage& stage) {
    if (const Json* arena = Section(json, "arena")) {
        ReadArena(*arena, stage.arena);
    }
    if (const Json* zone = Section(json, "zone")) {
        ReadZone(*zone, stage.zone);
    }
    if (const Json* coins = List(json, "coins")) {
        stage.coins = ReadPoints(*coins);
    }
    if (const Json* hearts = List(json, "hearts")) {
        stage.hearts = ReadPoints(*hearts);
    }
    if (const Json* camera = Section(json, "camera")) {
        ReadCamera(*camera, stage.camera);
    }
}

void ReadLevel(const Json& json, FightData::Level& level) {
    if (!json.is_object()) {
        return;
    }
    ReadStage(json, level.stage);
    if (const Json* enemies = List(json, "enemies")) {
        for (const Json& army : *enemies) {
            // An entry that is not an array is skipped, but an empty array still adds an army
            // without monsters. The new army is read in place through the reference that
            // emplace_back returns.
            if (level.enemies.size() < kMaxListed && army.is_array()) {
                ReadArmy(army, level.enemies.emplace_back());
            }
        }
    }
    Read(json, "isStartLevel", level.isStartLevel);
    Read(json, "startPosition", level.startPosition);
    Read(json, "startRotation", level.startRotation);
}

// Order matters: the shared sections must be read before the stage is taken from them, and the
// stage must be ready before the levels are read.
void ReadFightFile(const Json& document, FightData& data) {
    if (const Json* json = Section(document, "arena")) {
        ReadArena(*json, data.arena);
    }
    if (const Json* json = Section(document, "zone")) {
        ReadZone(*json, data.zone);
    }
    if (const Json* json = Section(document, "coin")) {
        ReadPickup(*json, data.coin);
        if (const Json* places = List(*json, "positions")) {
            data.coins = ReadPoints(*places);
        }
    }
    // This section describes the pickup itself; unlike the coin section, it reads no positions
    // here.
    if (const Json* json = Section(document, "heart")) {
        ReadPickup(*json, data.heart);
    }
    ReadCharacters(document, data);
    if (const Json* json = Section(document, "camera")) {
        ReadCamera(*json, data.camera);
    }
    if (const Json* json = Section(document, "driver")) {
        Read(*json, "winDelay", data.driver.winDelay, 0.0f, kMaxTime);
        Read(*json, "minEnemyOffset", data.driver.minEnemyOffset, 0.0f, kMaxLength);
    }
    if (const Json* json = Section(document, "panels")) {
        ReadPanels(*json, data.panels);
    }
    // A level's stage starts from the shared sections read above.
    const FightData::Stage shared = data.SharedStage();
    // The default level got its stage in Defaults, before the file was read. Refreshing it matters
    // when the file lists no levels and that default level stays in use.
    for (FightData::Level& level : data.levels) {
        level.stage = shared;
    }
    auto readLevel = [&shared](const Json& json, FightData::Level& level) {
        // ReadList hands over a freshly made level, so the shared stage has to go in before the
        // level's own sections are read on top.
        level.stage = shared;
        ReadLevel(json, level);
    };
    if (auto levels = ReadList<FightData::Level>(document, "levels", readLevel);
        levels && !levels->empty()) {
        // The default level is dropped as soon as the file gives at least one entry; the two lists
        // are not joined.
        data.levels = std::move(*levels);
    }
}

}  // namespace

// Indexes outside the list take the nearest end: with three levels, 7 gives the last one and -1
// the first. The list must not be empty, which Defaults and ReadFightFile both ensure.
const FightData::Level& FightData::LevelAt(int index) const {
    const auto last = static_cast<int>(levels.size()) - 1;
    return levels[static_cast<std::size_t>(std::clamp(index, 0, last))];
}

// Builds a complete set without any file: a player skin, one enemy skin and one start level,
// facing back along z from 10 units out.
FightData FightData::Defaults() {
    FightData data;
    data.player.skin = {engine::ui::sprites::kPortraitPlayer,
                        {0.2f, 0.45f, 0.95f, 1.0f},
                        {1.0f, 0.85f, 0.2f, 1.0f},
                        "crown"};
    data.enemy.skins = {
        {engine::ui::sprites::kPortraitEnemyA, {0.85f, 0.2f, 0.2f, 1}, {0, 0, 0, 1}}};
    FightData::Level level;
    // One enemy army with two members, a ranged and a melee monster, both of level 0.
    level.enemies = {{{MonsterAttackType::Ranged, 0}, {MonsterAttackType::Melee, 0}}};
    level.isStartLevel = true;
    level.startPosition = {0.0f, 0.0f, 10.0f};
    level.startRotation = {0.0f, 180.0f, 0.0f};
    data.heart.value = 30;
    // Taken from the shared sections as they stand by default, so the level has an arena and zone
    // even without a file.
    level.stage = data.SharedStage();
    data.levels = {level};
    return data;
}

// Starts from the defaults and lets the file change what it mentions. When ReadFile gives no
// document, the defaults are returned as they are and the caller gets no sign of it.
FightData FightData::Load(const std::filesystem::path& folder) {
    FightData data = Defaults();
    if (const std::optional<Json> document = ReadFile(folder / "fight.json")) {
        ReadFightFile(*document, data);
    }
    return data;
}

}  // namespace content
