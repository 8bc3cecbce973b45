/*
 * Fills a FightUnitsData from fight_units.json. Load starts with the struct's defaults and hands
 * each section that is present to its reader, which overwrites single fields, so a missing file or
 * section leaves the defaults standing. Numbers are read together with their permitted range.
 * Lists work differently: one that is present replaces the default list as a whole.
 */
#include "content/fight/FightUnitsData.h"

#include <optional>
#include <string>

#include "content/DataReader.h"

namespace content {
namespace {

using engine::Json;
using reader::List;
using reader::Read;
using reader::Section;

// Shared bounds for the numbers in the file. kMaxSize also limits speeds, heights and gravity, and
// fields that may be negative use it with both signs.
constexpr float kMaxTime = 60.0f;
constexpr float kMaxSize = 100.0f;
constexpr std::size_t kMaxArmy = 32;
constexpr std::size_t kMaxObstacles = 32;

// Without the section the effect keeps the values it came with, so callers need no check of their
// own.
void ReadEffect(const Json& parent, const char* key, FightUnitsData::Effect& effect) {
    const Json* section = Section(parent, key);
    if (!section) {
        return;
    }
    Read(*section, "duration", effect.duration, 0.0f, kMaxTime);
    Read(*section, "looping", effect.looping);
    Read(*section, "color", effect.color);
    Read(*section, "count", effect.count, 0, 256);
    Read(*section, "speed", effect.speed, 0.0f, kMaxSize);
    Read(*section, "size", effect.size, 0.0f, kMaxSize);
    Read(*section, "gravity", effect.gravity, -kMaxSize, kMaxSize);
}

void ReadCharacter(const Json& section, FightUnitsData::Character& out) {
    Read(section, "rotateToPointTime", out.rotateToPointTime, 0.0f, kMaxTime);
    Read(section, "fightPpreparingTime", out.fightPpreparingTime, 0.0f, kMaxTime);
    Read(section, "visionRadius", out.visionRadius, 0.1f, kMaxSize);
    Read(section, "armyMarkSize", out.armyMarkSize, 0.0f, kMaxSize);
    ReadEffect(section, "cry", out.cry);
}

void ReadLightning(const Json& section, FightUnitsData::Lightning& out) {
    Read(section, "moveToPointTime", out.moveToPointTime, 0.0f, kMaxTime);
    Read(section, "lifeTime", out.lifeTime, 0.0f, kMaxTime);
    Read(section, "height", out.height, -kMaxSize, kMaxSize);
    ReadEffect(section, "trail", out.trail);
    ReadEffect(section, "explosion", out.explosion);
    Read(section, "boltColor", out.boltColor);
    Read(section, "boltWidth", out.boltWidth, 0.0f, kMaxSize);
    Read(section, "boltSegments", out.boltSegments, 1, 32);
    Read(section, "boltJitter", out.boltJitter, 0.0f, kMaxSize);
}

void ReadSoldiers(const Json& list, std::vector<FightUnitsData::Soldier>& army) {
    // The list replaces the default army instead of adding to it, so an empty list gives an empty
    // army. With no list at all ReadFighter does not call this, and the default army stays.
    army.clear();
    for (const Json& entry : list) {
        // The limit counts soldiers already accepted, so skipped entries do not use up any of the
        // 32 places.
        if (army.size() >= kMaxArmy || !entry.is_object()) {
            continue;
        }
        FightUnitsData::Soldier soldier;
        std::string kind;
        Read(entry, "kind", kind);
        // An entry with no kind, or with any word other than these two, is dropped. "Melee"
        // assigns nothing and relies on the kind a new Soldier starts with, so that default has to
        // stay Melee.
        if (kind == "Ranged") {
            soldier.kind = MergeSystem::MonsterAttackType::Ranged;
        } else if (kind != "Melee") {
            continue;
        }
        Read(entry, "level", soldier.level, 0, 9);
        army.push_back(soldier);
    }
}

void ReadFighter(const Json& parent, const char* key, FightUnitsData::Fighter& out) {
    const Json* section = Section(parent, key);
    if (!section) {
        return;
    }
    Read(*section, "position", out.position);
    Read(*section, "heading", out.heading, -360.0f, 360.0f);
    Read(*section, "color", out.color);
    if (const Json* army = List(*section, "army")) {
        ReadSoldiers(*army, out.army);
    }
}

void ReadTestScene(const Json& section, FightUnitsData::TestScene& out) {
    Read(section, "cameraPosition", out.cameraPosition);
    Read(section, "cameraAngles", out.cameraAngles);
    Read(section, "fieldOfView", out.fieldOfView, 1.0f, 170.0f);
    Read(section, "floorSize", out.floorSize);
    Read(section, "floorColor", out.floorColor);
    Read(section, "obstacleHeight", out.obstacleHeight, 0.0f, kMaxSize);
    Read(section, "obstacleColor", out.obstacleColor);
    if (const Json* obstacles = List(section, "obstacles")) {
        out.obstacles.clear();
        for (const Json& entry : *obstacles) {
            // Starts at zero for every entry, so a box that cannot be read fails the size test
            // below instead of repeating the previous one.
            engine::Vec4 box(0);
            // Read looks a value up by key, but list entries have none, so each is wrapped in a
            // small object under "box".
            const Json holder = Json{{"box", entry}};
            Read(holder, "box", box);
            // z and w must both be positive: 1, 2, 3, 4 is kept, while 1, 2, 0, 4 is dropped. Only
            // kept boxes count towards the limit.
            if (out.obstacles.size() < kMaxObstacles && box.z > 0 && box.w > 0) {
                out.obstacles.push_back(box);
            }
        }
    }
    ReadFighter(section, "first", out.first);
    ReadFighter(section, "second", out.second);
}

}  // namespace

FightUnitsData FightUnitsData::Load(const std::filesystem::path& folder) {
    FightUnitsData data;
    const std::optional<Json> document = reader::ReadFile(folder / "fight_units.json");
    // A file that yields no document is not an error here; the caller gets the defaults and is not
    // told.
    if (!document) {
        return data;
    }
    if (const Json* section = Section(*document, "character")) {
        ReadCharacter(*section, data.character);
    }
    if (const Json* section = Section(*document, "lightning")) {
        ReadLightning(*section, data.lightning);
    }
    if (const Json* section = Section(*document, "projectile")) {
        Read(*section, "size", data.projectile.size, 0.0f, kMaxSize);
        Read(*section, "color", data.projectile.color);
        Read(*section, "height", data.projectile.height, -kMaxSize, kMaxSize);
        ReadEffect(*section, "trail", data.projectile.trail);
    }
    if (const Json* section = Section(*document, "strike")) {
        Read(*section, "height", data.strike.height, -kMaxSize, kMaxSize);
        Read(*section, "reach", data.strike.reach, 0.0f, kMaxSize);
        ReadEffect(*section, "burst", data.strike.burst);
    }
    if (const Json* section = Section(*document, "testScene")) {
        ReadTestScene(*section, data.testScene);
    }
    return data;
}

}  // namespace content
