#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/MonsterAttackType.h"
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace content {

/// The board phase's tuning numbers and texts, read from board.json and monsters.json of the
/// content folder. A file that is missing or malformed, and any member of the wrong type, keep
/// the values below.
struct BoardData {
    /// One catalogue entry and how its monsters look.
    struct MonsterLevel {
        std::string name;
        float health = 10.0f;  ///< [> 0]
        float damage = 1.0f;   ///< [>= 0]
        /// Scale of the whole model; negative until read, then the kind's growth by level.
        float size = -1.0f;
        /// The three paints of the model's parts; the kind's colours unless read.
        std::optional<engine::Vec4> color;
        std::optional<engine::Vec4> accentColor;
        std::optional<engine::Vec4> trimColor;
    };
    /// Which colour a part of a model is painted in.
    /// Which colour a part of a model is painted in; a glowing part is lit in the accent colour.
    enum class Paint { Body, Accent, Trim, Glow, Eye, Pupil };
    /// One shape of a monster's model, in the model's space: feet on the origin, facing +z.
    struct MonsterPart {
        std::string name;  ///< Of the part's object, for finding it.
        engine::render::MeshShape shape = engine::render::MeshShape::Sphere;
        engine::Vec3 offset{0, 0, 0};
        engine::Vec3 scale{1, 1, 1};
        engine::Vec3 eulerAngles{0, 0, 0};  ///< [degrees]
        Paint paint = Paint::Body;
        int fromLevel = 0;      ///< The first level that has it. [0 .. 9]
        int toLevel = 9;        ///< The last level that has it. [0 .. 9]
        bool mirrored = false;  ///< Also stands on the other side (x negated).
    };
    /// The entries of one kind, level 0 first, and how its monsters look.
    struct MonsterKind {
        MergeSystem::MonsterAttackType kind = MergeSystem::MonsterAttackType::Ranged;
        std::vector<MonsterLevel> levels;
        engine::Vec4 color{1, 1, 1, 1};
        engine::Vec4 accentColor{1, 1, 1, 1};
        engine::Vec4 trimColor{0.3f, 0.3f, 0.3f, 1};
        /// The model's shapes, each on the levels it names; empty for the plain default body.
        std::vector<MonsterPart> parts;
    };
    struct Monsters {
        std::vector<MonsterKind> kinds;
        float baseScale = 0.7f;       ///< Body scale at level 0.
        float scalePerLevel = 0.05f;  ///< Added per level.
        float appearanceTime = 0.5f;  ///< [s]
        engine::Vec3 colliderSize{1.2f, 1.8f, 1.2f};
        engine::Vec3 colliderCenter{0.0f, 0.9f, 0.0f};
        float agentSpeed = 3.5f;
        float agentRadius = 0.5f;
        float damageTextSize = 0.8f;
        float damageTextScaleTime = 0.2f;  ///< [s]
        float damageTextMoveTime = 0.8f;   ///< [s]
        float damageTextEndY = 3.5f;       ///< [world units]
        float attackTime = 1.0f;           ///< Length of the attack animation. [s]
        float attackMoment = 0.4f;         ///< When the strike or shot is seen in it. [s]
        engine::Vec4 eyeColor{1, 1, 1, 1};
        engine::Vec4 pupilColor{0.1f, 0.1f, 0.15f, 1};
        /// The level badge of every monster: where its centre stands from the monster's feet
        /// (in the monster's own axes, +z its front) and its height. [world units]
        engine::Vec3 badgeOffset{-0.6f, 0.25f, 0.6f};
        float badgeSize = 0.5f;
        engine::Vec4 badgeColor{0.1f, 0.1f, 0.15f, 0.85f};
        engine::Vec4 badgeTextColor{1, 1, 1, 1};
    };
    struct Grid {
        int xCount = 3;
        int zCount = 4;
        engine::Vec3 pointsOffset{2.2f, 0.0f, 2.2f};
        bool addHalf = true;
        engine::Vec3 position{0.0f, 0.0f, 1.5f};  ///< Where the board's centre stands.
        engine::Vec3 markOffset{0.0f, 0.02f, 0.0f};
        float markSize = 1.9f;
        engine::Vec4 markColor{0.35f, 0.45f, 0.6f, 1.0f};
        float mergeEffectDuration = 0.6f;       ///< [s]
        float newMonsterEffectDuration = 0.5f;  ///< [s]
        engine::Vec3 floorSize{16.0f, 1.0f, 18.0f};
        engine::Vec4 floorColor{0.25f, 0.55f, 0.3f, 1.0f};
    };
    struct ShopItem {
        std::string name;
        std::string label;
        MergeSystem::MonsterAttackType kind = MergeSystem::MonsterAttackType::Ranged;
        int level = 0;                ///< [0 .. 9]
        std::int32_t price = 10;      ///< [>= 0]
        engine::Vec2 anchor{0, 0};    ///< Where it hangs on the level's canvas.
        engine::Vec2 position{0, 0};  ///< [canvas units]
    };
    /// Where the new-monster panel's showcase stands and how its own camera sees it. The stage
    /// stands away from the board and the arena; only the panel shows it.
    struct Showcase {
        engine::Vec3 stagePosition{0.0f, -200.0f, -300.0f};  ///< [world units]
        engine::Vec3 cameraOffset{0.0f, 1.9f, -4.4f};  ///< From the stage, looking at its target.
        float targetHeight = 1.15f;                    ///< What the camera looks at. [world units]
        float fieldOfView = 35.0f;                     ///< [degrees]
        float turnSpeed = 45.0f;                       ///< [degrees per second]
        engine::Vec2 viewSize{600.0f, 340.0f};         ///< On the panel. [canvas units]
    };
    /// How the board answers the finger: the held monster, the drop's target cell, the merge.
    struct Feel {
        float liftHeight = 0.8f;    ///< Held monster over the floor. [world units, 0 to 5]
        float liftScale = 1.15f;    ///< Held monster's size against its size on a cell. [1 to 2]
        float landingTime = 0.18f;  ///< Flight of a dropped monster onto its cell. [s, 0 to 1]
        engine::Vec4 mergeColor{0.30f, 0.85f, 0.35f, 1.0f};  ///< Target cell: a drop merges.
        engine::Vec4 moveColor{0.95f, 0.95f, 0.95f, 1.0f};   ///< Target cell: a drop moves.
        engine::Vec4 backColor{0.90f, 0.45f, 0.25f, 1.0f};   ///< Target cell: it goes back.
        engine::Vec4 shadowColor{0.08f, 0.20f, 0.10f, 1.0f};
        float shadowSize = 1.3f;  ///< Diameter of the held monster's shadow. [world units]
        engine::Vec4 burstColor{1.0f, 0.85f, 0.35f, 1.0f};  ///< The merge's burst on the floor.
        engine::Vec4 levelPopColor{1.0f, 0.9f, 0.3f, 1.0f};
        engine::Vec4 gainPopColor{0.55f, 1.0f, 0.55f, 1.0f};  ///< The "+" numbers.
        float levelPopSize = 0.7f;                            ///< [world units]
        float gainPopSize = 0.45f;                            ///< [world units]
        float punchScale = 1.25f;                             ///< The merged cell's swell. [1 to 3]
        float shakeAmplitude = 0.1f;  ///< Camera shake of a merge. [world units, 0 to 1]
    };
    struct Ui {
        engine::Vec2 shopButtonSize{320.0f, 240.0f};
        engine::Vec4 shopButtonColor{0.95f, 0.65f, 0.2f, 1.0f};
        std::string priceFormat = "<sprite=0> {price}";
        std::string freeCaption = "Free";
        engine::Vec2 startButtonPosition{0.0f, 90.0f};  ///< Bottom centre. [canvas units]
        engine::Vec2 startButtonSize{340.0f, 170.0f};
        std::string startCaption = "Fight!";
        engine::Vec4 startButtonColor{0.85f, 0.25f, 0.25f, 1.0f};
        engine::Vec2 panelSize{840.0f, 1100.0f};
        engine::Vec4 panelShade{0.0f, 0.0f, 0.0f, 0.6f};
        engine::Vec4 panelColor{0.2f, 0.24f, 0.36f, 1.0f};
        std::string panelTitle = "New monster!";
        std::string healthCaption = "Health";
        std::string strengthCaption = "Strength";
        std::string closeHint = "Tap to continue";
        engine::Vec2 fingerSize{150.0f, 150.0f};
        /// Fingertips: on the middle of the active shop button's top edge and of the start
        /// button's, shifted by these, the hand above the button pointing down at it so it covers
        /// none of the button's text; the merge finger starts at its position from the screen
        /// centre and moves along the drag to make.
        engine::Vec2 shopFingerOffset{0.0f, 0.0f};
        engine::Vec2 mergeFingerPosition{0.0f, 0.0f};
        engine::Vec2 startFingerOffset{0.0f, 0.0f};
        float mergeFingerHoldTime = 0.4f;  ///< Still on each end of the drag. [s]
        float mergeFingerMoveTime = 1.0f;  ///< Along the drag. [s]
        float captionFontSize = 64.0f;
        float labelFontSize = 44.0f;
        /// The army's totals under the top bar: the health's top centre from the screen's top
        /// centre; the strength's mirrored in x. [canvas units]
        engine::Vec2 armyPowerPosition{-250.0f, -165.0f};
        engine::Vec2 armyPowerSize{460.0f, 80.0f};  ///< [canvas units]
        engine::Vec4 armyPowerColor{1.0f, 0.95f, 0.8f, 1.0f};
        float armyPowerCountTime = 0.6f;  ///< [s, > 0]
    };

    Monsters monsters;
    Grid grid;
    std::vector<ShopItem> shop;
    int startLevel = 0;
    std::int32_t startCoins = 100;
    Ui ui;
    Showcase showcase;
    Feel feel;

    /// The values used when no file says otherwise: ten levels of each kind, two shop buttons.
    static BoardData Defaults();
    /// Defaults overridden by board.json and monsters.json of the folder.
    static BoardData Load(const std::filesystem::path& folder);
};

}  // namespace content
