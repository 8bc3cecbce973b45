#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "catalogue/MonsterAttackType.h"
#include "engine/core/Math.h"

namespace content {

/// The fight phase's tuning numbers and looks, read from fight.json of the content folder. A
/// file that is missing or malformed, and any member of the wrong type, keep the values below.
struct FightData {
    /// A solid block of the arena, also cut out of the navigation mesh.
    struct Obstacle {
        engine::Vec3 position{0.0f};  ///< Centre of its foot. [world units]
        engine::Vec3 size{1.0f};      ///< [world units]
        float heading = 0.0f;         ///< [degrees]
    };
    struct Arena {
        engine::Vec3 floorSize{60.0f, 1.0f, 60.0f};  ///< Walkable box under the zone. [world units]
        engine::Vec4 floorColor{0.55f, 0.5f, 0.38f, 1.0f};
        engine::Vec4 obstacleColor{0.45f, 0.42f, 0.4f, 1.0f};
        std::vector<Obstacle> obstacles;
    };
    struct Zone {
        float startRadius = 26.0f;                          ///< [world units]
        float speed = 0.25f;                                ///< [world units/s]
        float minRadius = 10.0f;                            ///< [world units]
        engine::Vec4 areaColor{0.35f, 0.62f, 0.35f, 1.0f};  ///< The disc inside the zone.
        engine::Vec4 rimColor{0.95f, 0.35f, 0.25f, 1.0f};   ///< The line circle.
        float rimWidth = 0.3f;                              ///< [world units]
        float rimHeight = 0.05f;                            ///< [world units]
        int rimSteps = 96;
    };
    struct Pickup {
        std::int32_t value = 10;
        float scaleTime = 0.3f;  ///< [s]
        float radius = 0.8f;     ///< Of its trigger. [world units]
        float size = 0.8f;       ///< Of its visual. [world units]
        engine::Vec4 color{1, 1, 1, 1};
    };
    struct Character {
        float visionRadius = 3.5f;                ///< [world units]
        engine::Vec3 bodySize{0.8f, 1.8f, 0.8f};  ///< Collider. [world units]
        float panelHeight = 3.0f;  ///< Stats and health panels above the feet. [world units]
    };
    struct Skin {
        std::string avatar;                    ///< A sprite name.
        engine::Vec4 color{1, 1, 1, 1};        ///< Body colour.
        engine::Vec4 accentColor{0, 0, 0, 1};  ///< The headgear.
        std::string hat = "horns";             ///< "crown" or "horns".
    };
    struct Player {
        engine::Vec3 position{0.0f};
        float speed = 6.0f;           ///< [world units/s]
        float rotationSpeed = 12.0f;  ///< [1/s]
        /// The side's band and banner: light, so it differs from the enemies' in greyscale too.
        engine::Vec4 sideColor{0.55f, 0.8f, 1.0f, 1.0f};
        Skin skin;
    };
    struct Enemy {
        float agentSpeed = 3.0f;         ///< [world units/s]
        float scaleTime = 0.5f;          ///< [s]
        float cryTime = 1.5f;            ///< [s]
        float maxOutOfRangeTime = 5.0f;  ///< [s]
        engine::Vec4 indicatorColor{1.0f, 0.3f, 0.25f, 1.0f};
        /// The enemies' band and banner: dark, so it differs from the player's in greyscale too.
        engine::Vec4 sideColor{0.4f, 0.04f, 0.06f, 1.0f};
        std::vector<Skin> skins;
    };
    struct Camera {
        engine::Vec3 position{0.0f, 15.0f, -11.0f};
        engine::Vec3 eulerAngles{52.0f, 0.0f, 0.0f};
        float fieldOfView = 60.0f;
        float followSpeed = 60.0f;  ///< [1/s]
        float startOffsetValue = 0.9f;
        float moveOffsetTime = 0.5f;  ///< [s]
        /// The screen kept free of a player's fight: top (the top bar), bottom and each side,
        /// as fractions of the screen's height or width. [0 .. 0.45]
        float safeTop = 0.14f;
        float safeBottom = 0.04f;
        float safeSide = 0.05f;
        float maxPullBack = 18.0f;  ///< How far a fight may back the camera off. [world units]
        float returnSpeed = 2.5f;   ///< Rate of the return after it. [1/s]
    };
    struct Driver {
        float winDelay = 2.0f;         ///< [s]
        float minEnemyOffset = 14.0f;  ///< [world units]
    };
    struct Panels {
        float moveTime = 0.5f;  ///< Versus billets. [s]
        float fadeTime = 0.5f;  ///< Versus image. [s]
        engine::Vec2 billetSize{420.0f, 300.0f};
        /// The screen row the versus panel hangs from: 0 the bottom, 1 the top. The fight is
        /// framed about the screen's middle, so a bottom panel leaves both characters in sight.
        float billetAnchorY = 0.0f;
        float billetY = 230.0f;  ///< The billets' centre from that row. [canvas units]
        engine::Vec4 playerBilletColor{0.2f, 0.45f, 0.9f, 0.9f};
        engine::Vec4 enemyBilletColor{0.85f, 0.25f, 0.2f, 0.9f};
        float statsFadeTime = 0.3f;   ///< [s]
        float healthFadeTime = 0.2f;  ///< [s]
        float healthShowTime = 2.0f;  ///< [s]
        float lookZOffset = 0.75f;    ///< [world units]
        float fontSize = 56.0f;
        engine::Vec2 joystickSize{360.0f, 360.0f};
        engine::Vec2 joystickPosition{0.0f, 330.0f};  ///< Bottom centre. [canvas units]
    };
    /// One monster of an enemy army.
    struct ArmyMonster {
        MergeSystem::MonsterAttackType kind = MergeSystem::MonsterAttackType::Ranged;
        int level = 0;  ///< [0 .. 9]
    };
    /// Where one level fights: its arena, zone, pickups and camera point. A level's entry in
    /// fight.json may give any of these sections; each member it leaves out keeps the shared
    /// value of the file's top level.
    struct Stage {
        Arena arena;
        Zone zone;
        std::vector<engine::Vec3> coins;   ///< Where the coins lie.
        std::vector<engine::Vec3> hearts;  ///< Where hearts lie from the start.
        Camera camera;
    };
    /// The enemies of one level, in order, the pose of a start level, and its stage.
    struct Level {
        std::vector<std::vector<ArmyMonster>> enemies;
        Stage stage;
        bool isStartLevel = false;
        engine::Vec3 startPosition{0.0f};
        engine::Vec3 startRotation{0.0f};  ///< [degrees]
    };

    Arena arena;
    Zone zone;
    Pickup coin;
    std::vector<engine::Vec3> coins;  ///< Where the arena's coins lie.
    Pickup heart;
    Character character;
    Player player;
    Enemy enemy;
    Camera camera;
    Driver driver;
    Panels panels;
    /// One per level template; a level beyond the list takes the last one.
    std::vector<Level> levels;

    /// The shared arena, zone, coins and camera: the stage of a level that changes none.
    Stage SharedStage() const { return Stage{arena, zone, coins, {}, camera}; }
    /// The level of a template index: the last listed for one beyond the list.
    const Level& LevelAt(int index) const;

    static FightData Defaults();
    /// Defaults overridden by fight.json of the folder.
    static FightData Load(const std::filesystem::path& folder);
};

}  // namespace content
