/*
 * Builds the board phase's settings by starting from built-in values and laying two JSON documents
 * over them. Load takes Defaults, then passes monsters.json to ReadMonstersFile and board.json to
 * ReadBoardFile, which hand each section to a small reader that writes into the matching part of
 * BoardData. Single values are overridden one by one, so a key that is absent keeps what was
 * there. Lists of levels, parts and shop items are instead replaced as a whole, and their entries
 * start from the struct's own initial values rather than from Defaults. The two documents fill
 * separate parts of the data, but both need Defaults to have run first.
 */
#include "content/board/BoardData.h"

#include <cmath>
#include <limits>
#include <optional>

#include "content/DataReader.h"

namespace content {
namespace {

using engine::Json;
using MergeSystem::MonsterAttackType;
using reader::List;
using reader::Read;
using reader::ReadFile;
using reader::Section;

// Levels are indexed 0 to 9. The header's toLevel default and its documented ranges spell out the
// 9, so they have to follow if this changes.
constexpr int kLevelsPerKind = 10;
constexpr std::size_t kMaxShopItems = 16;
constexpr std::size_t kMaxParts = 64;
// Upper bound given for a level's health and damage.
constexpr float kMaxNumber = 1e9f;

// Overload for the kind's name, chosen by the type of the last argument; the inner call takes a
// string and so goes to the reader's own Read. The match is exact, and any other text, or none,
// leaves kind as the caller set it.
void Read(const Json& object, const char* key, MonsterAttackType& kind) {
    std::string name;
    Read(object, key, name);
    if (name == "Ranged") {
        kind = MonsterAttackType::Ranged;
    } else if (name == "Melee") {
        kind = MonsterAttackType::Melee;
    }
}

BoardData::MonsterKind DefaultKind(MonsterAttackType kind, const char* prefix, float health,
                                   float damage) {
    BoardData::MonsterKind made;
    made.kind = kind;
    for (int level = 0; level < kLevelsPerKind; ++level) {
        // Each level is 2.2 times the one before, computed from the base so that rounding does not
        // add up. With health 20 the levels begin 20, 44, 97 (96.8 rounded); with damage 6 they
        // begin 6, 13, 29.
        const float growth = std::pow(2.2f, static_cast<float>(level));
        BoardData::MonsterLevel entry;
        // Names count from 1, so level 0 of the first kind is "Archer 1".
        entry.name = std::string(prefix) + " " + std::to_string(level + 1);
        entry.health = std::round(health * growth);
        entry.damage = std::round(damage * growth);
        made.levels.push_back(entry);
    }
    return made;
}

// Turns a text into an enum value through a table whose length is deduced from the array.
// Comparison is case-sensitive, and a text that is not in the table leaves value unchanged, so a
// part with an unknown shape stays a sphere.
template <class Value, std::size_t N>
void ReadName(const Json& object, const char* key, const std::pair<const char*, Value> (&names)[N],
              Value& value) {
    std::string name;
    Read(object, key, name);
    for (const auto& [each, named] : names) {
        if (name == each) {
            value = named;
        }
    }
}

// Keeps "not given" apart from a real colour. The -1 start value survives when nothing is read,
// and a negative red then leaves the optional as it was, so the level later falls back to its
// kind's colour.
void ReadColor(const Json& object, const char* key, std::optional<engine::Vec4>& color) {
    engine::Vec4 read(-1.0f);
    Read(object, key, read);
    if (read.x >= 0.0f) {
        color = read;
    }
}

std::vector<BoardData::MonsterPart> ReadParts(const Json& list) {
    using engine::render::MeshShape;
    using Paint = BoardData::Paint;
    // Shape names are capitalised while paint names below are lower case; authoring files have to
    // match that spelling.
    static constexpr std::pair<const char*, MeshShape> kShapes[] = {
        {"Box", MeshShape::Box},           {"Sphere", MeshShape::Sphere},
        {"Cylinder", MeshShape::Cylinder}, {"Cone", MeshShape::Cone},
        {"Capsule", MeshShape::Capsule},   {"Disc", MeshShape::Disc}};
    static constexpr std::pair<const char*, Paint> kPaints[] = {
        {"body", Paint::Body}, {"accent", Paint::Accent}, {"trim", Paint::Trim},
        {"glow", Paint::Glow}, {"eye", Paint::Eye},       {"pupil", Paint::Pupil}};
    std::vector<BoardData::MonsterPart> parts;
    for (const Json& entry : list) {
        // Entries that are not objects are passed over without using up the limit, and once 64
        // parts are kept the rest are ignored.
        if (parts.size() >= kMaxParts || !entry.is_object()) {
            continue;
        }
        BoardData::MonsterPart part;
        Read(entry, "part", part.name);
        ReadName(entry, "shape", kShapes, part.shape);
        ReadName(entry, "paint", kPaints, part.paint);
        Read(entry, "offset", part.offset);
        Read(entry, "scale", part.scale);
        Read(entry, "rotation", part.eulerAngles);
        // Both ends are inclusive and default to 0 and 9, so a part that names neither is on every
        // level. From 3 to 5 puts it on levels 3, 4 and 5, which the badge shows as 4, 5 and 6.
        Read(entry, "fromLevel", part.fromLevel, 0, kLevelsPerKind - 1);
        Read(entry, "toLevel", part.toLevel, 0, kLevelsPerKind - 1);
        Read(entry, "mirrored", part.mirrored);
        parts.push_back(part);
    }
    return parts;
}

// Overrides one kind in place. Colours change singly, while a list of parts or levels takes the
// place of the old one.
void ReadKind(const Json& entry, BoardData::MonsterKind& kind) {
    Read(entry, "color", kind.color);
    Read(entry, "accentColor", kind.accentColor);
    Read(entry, "trimColor", kind.trimColor);
    if (const Json* parts = List(entry, "parts")) {
        // Assigned even when the result is empty; an empty list makes the monster templates use
        // their plain model.
        kind.parts = ReadParts(*parts);
    }
    const Json* levels = List(entry, "levels");
    if (!levels) {
        return;
    }
    // Collected aside so that a list without a usable entry leaves the existing levels standing.
    std::vector<BoardData::MonsterLevel> read;
    for (const Json& level : *levels) {
        // The position among the kept entries is the level, so a skipped entry moves the following
        // ones down by one: object, number, object gives levels 0 and 1.
        if (read.size() >= static_cast<std::size_t>(kLevelsPerKind) || !level.is_object()) {
            continue;
        }
        // Starts from MonsterLevel's initial values, not from the default level of the same index:
        // an entry without health gets 10, whatever DefaultKind computed.
        BoardData::MonsterLevel made;
        Read(level, "name", made.name);
        Read(level, "health", made.health, 1.0f, kMaxNumber);
        Read(level, "damage", made.damage, 0.0f, kMaxNumber);
        Read(level, "size", made.size, 0.01f, 100.0f);
        ReadColor(level, "color", made.color);
        ReadColor(level, "accentColor", made.accentColor);
        ReadColor(level, "trimColor", made.trimColor);
        read.push_back(std::move(made));
    }
    // The new list may be shorter than ten; a file with three levels leaves the kind with three.
    if (!read.empty()) {
        kind.levels = std::move(read);
    }
}

void ReadMonstersFile(const Json& document, BoardData::Monsters& monsters) {
    if (const Json* kinds = List(document, "kinds")) {
        for (const Json& entry : *kinds) {
            if (!entry.is_object()) {
                continue;
            }
            // An entry without a recognised kind counts as Ranged.
            MonsterAttackType kind = MonsterAttackType::Ranged;
            Read(entry, "kind", kind);
            // Entries edit kinds that are already in the list and add none, which is why the
            // defaults must be in place. When two entries name the same kind, they are applied in
            // file order and the later one wins where both give a value.
            for (BoardData::MonsterKind& known : monsters.kinds) {
                if (known.kind == kind) {
                    ReadKind(entry, known);
                }
            }
        }
    }
    if (const Json* look = Section(document, "look")) {
        Read(*look, "baseScale", monsters.baseScale, 0.01f, 100.0f);
        Read(*look, "scalePerLevel", monsters.scalePerLevel, 0.0f, 10.0f);
        Read(*look, "appearanceTime", monsters.appearanceTime, 0.0f, 60.0f);
        Read(*look, "colliderSize", monsters.colliderSize);
        Read(*look, "colliderCenter", monsters.colliderCenter);
        Read(*look, "attackTime", monsters.attackTime, 0.01f, 60.0f);
        Read(*look, "attackMoment", monsters.attackMoment, 0.0f, 60.0f);
        Read(*look, "eyeColor", monsters.eyeColor);
        Read(*look, "pupilColor", monsters.pupilColor);
        Read(*look, "badgeOffset", monsters.badgeOffset);
        Read(*look, "badgeSize", monsters.badgeSize, 0.01f, 10.0f);
        Read(*look, "badgeColor", monsters.badgeColor);
        Read(*look, "badgeTextColor", monsters.badgeTextColor);
    }
    if (const Json* agent = Section(document, "agent")) {
        Read(*agent, "speed", monsters.agentSpeed, 0.0f, 100.0f);
        Read(*agent, "radius", monsters.agentRadius, 0.01f, 10.0f);
    }
    if (const Json* text = Section(document, "damageText")) {
        Read(*text, "size", monsters.damageTextSize, 0.01f, 10.0f);
        Read(*text, "scaleTime", monsters.damageTextScaleTime, 0.0f, 60.0f);
        Read(*text, "moveTime", monsters.damageTextMoveTime, 0.0f, 60.0f);
        Read(*text, "endYPosition", monsters.damageTextEndY, -100.0f, 100.0f);
    }
}

void ReadGrid(const Json& grid, BoardData::Grid& out) {
    // A lower bound of 1 keeps at least one cell in each direction, and the upper one limits the
    // board to 10 by 10.
    Read(grid, "xCount", out.xCount, 1, 10);
    Read(grid, "zCount", out.zCount, 1, 10);
    Read(grid, "pointsOffset", out.pointsOffset);
    Read(grid, "addHalf", out.addHalf);
    Read(grid, "position", out.position);
    Read(grid, "markOffset", out.markOffset);
    Read(grid, "markSize", out.markSize, 0.01f, 100.0f);
    Read(grid, "markColor", out.markColor);
    Read(grid, "mergeEffectDuration", out.mergeEffectDuration, 0.0f, 60.0f);
    Read(grid, "newMonsterEffectDuration", out.newMonsterEffectDuration, 0.0f, 60.0f);
    Read(grid, "floorSize", out.floorSize);
    Read(grid, "floorColor", out.floorColor);
}

void ReadShop(const Json& list, std::vector<BoardData::ShopItem>& shop) {
    std::vector<BoardData::ShopItem> read;
    for (const Json& entry : list) {
        // The limit counts kept items, so nameless or malformed entries do not use it up.
        if (read.size() >= kMaxShopItems || !entry.is_object()) {
            continue;
        }
        BoardData::ShopItem item;
        Read(entry, "name", item.name);
        Read(entry, "label", item.label);
        Read(entry, "kind", item.kind);
        Read(entry, "level", item.level, 0, kLevelsPerKind - 1);
        Read(entry, "price", item.price, 0, std::numeric_limits<int>::max());
        Read(entry, "anchor", item.anchor);
        Read(entry, "position", item.position);
        // The name is required; an item without one is dropped.
        if (!item.name.empty()) {
            read.push_back(std::move(item));
        }
    }
    // One valid item is enough to replace both default buttons; with none, they stay.
    if (!read.empty()) {
        shop = std::move(read);
    }
}

void ReadUi(const Json& ui, BoardData::Ui& out) {
    Read(ui, "shopButtonSize", out.shopButtonSize);
    Read(ui, "shopButtonColor", out.shopButtonColor);
    Read(ui, "priceFormat", out.priceFormat);
    Read(ui, "freeCaption", out.freeCaption);
    Read(ui, "startButtonPosition", out.startButtonPosition);
    Read(ui, "startButtonSize", out.startButtonSize);
    Read(ui, "startCaption", out.startCaption);
    Read(ui, "startButtonColor", out.startButtonColor);
    Read(ui, "panelSize", out.panelSize);
    Read(ui, "panelShade", out.panelShade);
    Read(ui, "panelColor", out.panelColor);
    Read(ui, "panelTitle", out.panelTitle);
    Read(ui, "healthCaption", out.healthCaption);
    Read(ui, "strengthCaption", out.strengthCaption);
    Read(ui, "closeHint", out.closeHint);
    Read(ui, "fingerSize", out.fingerSize);
    Read(ui, "shopFingerOffset", out.shopFingerOffset);
    Read(ui, "mergeFingerPosition", out.mergeFingerPosition);
    Read(ui, "startFingerOffset", out.startFingerOffset);
    Read(ui, "mergeFingerHoldTime", out.mergeFingerHoldTime, 0.0f, 60.0f);
    // The lower bound is above zero here, unlike the hold time, which may be 0.
    Read(ui, "mergeFingerMoveTime", out.mergeFingerMoveTime, 0.01f, 60.0f);
    Read(ui, "captionFontSize", out.captionFontSize, 1.0f, 400.0f);
    Read(ui, "armyPowerPosition", out.armyPowerPosition);
    Read(ui, "armyPowerSize", out.armyPowerSize);
    Read(ui, "armyPowerColor", out.armyPowerColor);
    Read(ui, "armyPowerCountTime", out.armyPowerCountTime, 0.01f, 60.0f);
    Read(ui, "labelFontSize", out.labelFontSize, 1.0f, 400.0f);
}

void ReadShowcase(const Json& showcase, BoardData::Showcase& out) {
    Read(showcase, "stagePosition", out.stagePosition);
    Read(showcase, "cameraOffset", out.cameraOffset);
    Read(showcase, "targetHeight", out.targetHeight, -100.0f, 100.0f);
    // Kept strictly between 0 and 180 degrees, where a perspective projection is defined.
    Read(showcase, "fieldOfView", out.fieldOfView, 1.0f, 179.0f);
    Read(showcase, "turnSpeed", out.turnSpeed, -3600.0f, 3600.0f);
    Read(showcase, "viewSize", out.viewSize);
}

void ReadFeel(const Json& feel, BoardData::Feel& out) {
    Read(feel, "liftHeight", out.liftHeight, 0.0f, 5.0f);
    // From 1 upwards, so a held monster is not drawn smaller than on its cell.
    Read(feel, "liftScale", out.liftScale, 1.0f, 2.0f);
    Read(feel, "landingTime", out.landingTime, 0.0f, 1.0f);
    Read(feel, "mergeColor", out.mergeColor);
    Read(feel, "moveColor", out.moveColor);
    Read(feel, "backColor", out.backColor);
    Read(feel, "shadowColor", out.shadowColor);
    Read(feel, "shadowSize", out.shadowSize, 0.0f, 10.0f);
    Read(feel, "burstColor", out.burstColor);
    Read(feel, "levelPopColor", out.levelPopColor);
    Read(feel, "gainPopColor", out.gainPopColor);
    Read(feel, "levelPopSize", out.levelPopSize, 0.01f, 10.0f);
    Read(feel, "gainPopSize", out.gainPopSize, 0.01f, 10.0f);
    Read(feel, "punchScale", out.punchScale, 1.0f, 3.0f);
    Read(feel, "shakeAmplitude", out.shakeAmplitude, 0.0f, 1.0f);
}

void ReadBoardFile(const Json& document, BoardData& data) {
    if (const Json* grid = Section(document, "grid")) {
        ReadGrid(*grid, data.grid);
    }
    if (const Json* shop = List(document, "shop")) {
        ReadShop(*shop, data.shop);
    }
    if (const Json* army = Section(document, "startArmy")) {
        // An index from 0, so 0 means the first level.
        Read(*army, "level", data.startLevel, 0, kLevelsPerKind - 1);
        Read(*army, "coins", data.startCoins, 0, std::numeric_limits<int>::max());
    }
    if (const Json* ui = Section(document, "ui")) {
        ReadUi(*ui, data.ui);
    }
    if (const Json* showcase = Section(document, "showcase")) {
        ReadShowcase(*showcase, data.showcase);
    }
    if (const Json* feel = Section(document, "feel")) {
        ReadFeel(*feel, data.feel);
    }
}

}  // namespace

BoardData BoardData::Defaults() {
    BoardData data;
    data.monsters.kinds = {DefaultKind(MonsterAttackType::Ranged, "Archer", 20.0f, 6.0f),
                           DefaultKind(MonsterAttackType::Melee, "Brute", 40.0f, 4.0f)};
    // The indices follow the order of the list above: 0 is Ranged, 1 is Melee.
    data.monsters.kinds[0].color = {0.3f, 0.6f, 1.0f, 1.0f};
    data.monsters.kinds[1].color = {1.0f, 0.45f, 0.3f, 1.0f};
    BoardData::ShopItem ranged;
    ranged.name = "RangedShopButton";
    ranged.label = "Ranged";
    ranged.kind = MonsterAttackType::Ranged;
    ranged.anchor = {0.0f, 0.0f};
    ranged.position = {40.0f, 60.0f};
    // Copied from the ranged item, so both share level 0 and the price of 10. The anchor and the
    // sign of x are mirrored: 40 units inwards from x anchor 0, and 40 inwards from x anchor 1.
    BoardData::ShopItem melee = ranged;
    melee.name = "MeleeShopButton";
    melee.label = "Melee";
    melee.kind = MonsterAttackType::Melee;
    melee.anchor = {1.0f, 0.0f};
    melee.position = {-40.0f, 60.0f};
    data.shop = {ranged, melee};
    return data;
}

BoardData BoardData::Load(const std::filesystem::path& folder) {
    BoardData data = Defaults();
    // A file that yields no document skips its step and leaves that part at its defaults; the
    // other file is still read.
    if (const std::optional<Json> monsters = ReadFile(folder / "monsters.json")) {
        ReadMonstersFile(*monsters, data.monsters);
    }
    if (const std::optional<Json> board = ReadFile(folder / "board.json")) {
        ReadBoardFile(*board, data);
    }
    return data;
}

}  // namespace content
