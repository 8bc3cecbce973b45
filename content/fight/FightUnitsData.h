#pragma once

#include <filesystem>
#include <vector>

#include "catalogue/MonsterAttackType.h"
#include "engine/core/Math.h"

namespace content {

/// The looks and timings of what fights on the arena, read from fight_units.json of the content
/// folder: the characters' fight timings, vision and cry, the lightning of a deployment, the
/// strike and projectile of the attacks, and the fight test scene. A file that is missing or
/// malformed, and any member of the wrong type, keep the values below.
struct FightUnitsData {
    /// One particle burst.
    struct Effect {
        float duration = 0.5f;  ///< [s]
        bool looping = false;
        engine::Vec4 color{1, 1, 1, 1};
        int count = 16;        ///< [0 .. 256]
        float speed = 3.0f;    ///< [world units/s]
        float size = 0.3f;     ///< [world units]
        float gravity = 4.0f;  ///< [world units/s²]
    };
    struct Character {
        float rotateToPointTime = 0.5f;    ///< [s]
        float fightPpreparingTime = 1.0f;  ///< [s]
        float visionRadius = 5.0f;         ///< Sight, and the disc its army is set out on.
        float armyMarkSize = 1.6f;  ///< Disc of the side's colour under each member. [world units]
        Effect cry;
    };
    struct Lightning {
        float moveToPointTime = 0.5f;  ///< [s]
        float lifeTime = 1.0f;         ///< From arrival to destruction, real time. [s]
        float height = 1.0f;           ///< Height of the glow above the flight's path.
        Effect trail;
        Effect explosion;
        engine::Vec4 boltColor{0.8f, 0.9f, 1.0f, 1.0f};
        float boltWidth = 0.12f;  ///< [world units]
        int boltSegments = 7;     ///< [1 .. 32]
        float boltJitter = 0.3f;  ///< Sideways kink of the bolt. [world units]
    };
    struct Projectile {
        float size = 0.4f;  ///< Diameter of the ball. [world units]
        engine::Vec4 color{1, 0.9f, 0.4f, 1};
        float height = 1.2f;  ///< Above the monster's feet. [world units]
        Effect trail;
    };
    struct Strike {
        float height = 1.0f;  ///< Above the monster's feet. [world units]
        float reach = 0.9f;   ///< In front of the monster. [world units]
        Effect burst;
    };
    /// One monster of a test army: kind and catalogue level.
    struct Soldier {
        MergeSystem::MonsterAttackType kind = MergeSystem::MonsterAttackType::Melee;
        int level = 0;  ///< [0 .. 9]
    };
    struct Fighter {
        engine::Vec3 position{0, 0, 0};
        float heading = 0;  ///< [degrees]
        engine::Vec4 color{0.9f, 0.9f, 0.9f, 1};
        std::vector<Soldier> army;
    };
    struct TestScene {
        engine::Vec3 cameraPosition{0, 20, -17};
        engine::Vec3 cameraAngles{48, 0, 0};
        float fieldOfView = 60.0f;  ///< Vertical. [degrees]
        engine::Vec3 floorSize{30, 1, 30};
        engine::Vec4 floorColor{0.3f, 0.55f, 0.3f, 1};
        /// Obstacle boxes: centre x, centre z, width, depth.
        std::vector<engine::Vec4> obstacles;
        float obstacleHeight = 1.5f;
        engine::Vec4 obstacleColor{0.5f, 0.45f, 0.4f, 1};
        Fighter first;
        Fighter second;
    };

    Character character;
    Lightning lightning;
    Projectile projectile;
    Strike strike;
    TestScene testScene;

    /// The data of the content folder's fight_units.json.
    static FightUnitsData Load(const std::filesystem::path& folder);
};

}  // namespace content
