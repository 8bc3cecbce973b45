/*
 * Describes a running fight as JSON: the zone, the player, the enemies and the pickups.
 * FightReport first builds an entry for each fighter, its army included, then goes over the
 * entries again to add where the main camera shows the fighter and whom it fights. An enemy is
 * identified by its index, so one list of enemies has to serve both passes. Without an active
 * fight the whole report is null.
 */
#include "app/driver/FightReport.h"

#include "catalogue/MonsterAttackType.h"
#include "content/fight/FightAssets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Camera.h"
#include "fight/Characters/Character.h"
#include "fight/Eneny/Enemy.h"
#include "fight/FightSystem.h"
#include "fight/Monsters/MonstersController.h"
#include "fight/Pickups/Coin.h"
#include "fight/Pickups/Heart.h"
#include "fight/Zone/BattleRoyale.h"
#include "units/Monster.h"

namespace app {
namespace {

using engine::Json;

const FightSystem::FightSystem* ActiveDriver(const engine::Scene& scene) {
    const auto* driver = scene.FindObjectOfType<FightSystem::FightSystem>();
    // A fight system whose object is switched off, itself or through a parent, counts as no fight.
    return driver != nullptr && driver->gameObject().ActiveInHierarchy() ? driver : nullptr;
}

/// Every member the army was made with, the dead ones included, as its copy reads itself.
Json Members(const FightSystem::Monsters::MonstersController& army) {
    Json members = Json::array();
    for (const engine::Ref<FightSystem::Monsters::Monster>& member : army.Monsters()) {
        // A member whose object is gone is skipped, so places in this array need not match places
        // in the army.
        if (const FightSystem::Monsters::Monster* monster = member.Get()) {
            members.push_back(
                Json{{"kind", MergeSystem::MonsterAttackTypeName(monster->MonsterType())},
                     {"level", monster->Level()},
                     {"alive", !monster->IsDeath()}});
        }
    }
    return members;
}

Json Army(const FightSystem::Characters::Character& character) {
    const FightSystem::Monsters::MonstersController* army = character.MonstersController();
    if (army == nullptr) {
        // A character without an army gets the same members, zeroed, so a reader needs no special
        // case.
        return Json{{"alive", 0}, {"health", 0}, {"strength", 0}, {"monsters", Json::array()}};
    }
    // The count covers the active monsters only, while the array below lists fallen ones too and
    // can be longer.
    return Json{{"alive", army->ActiveMonsters().size()},
                {"health", army->Health()},
                {"strength", army->Strenth()},
                {"monsters", Members(*army)}};
}

Json Fighter(const FightSystem::Characters::Character& character) {
    const engine::Vec3 at = character.transform().Position();
    return Json{{"position", Json::array({at.x, at.y, at.z})},
                {"alive", character.IsAlife()},
                {"inFight", character.IsFight()},
                {"army", Army(character)}};
}

/// The coins and hearts still there to take: shown, with their trigger on (taking one switches
/// it off while its visual shrinks away).
Json Pickups(const engine::Scene& scene) {
    Json pickups = Json::array();
    for (const FightSystem::Pickup* pickup : scene.FindObjectsOfType<FightSystem::Pickup>()) {
        const engine::Collider* trigger = pickup->gameObject().GetComponent<engine::Collider>();
        if (trigger == nullptr || !trigger->Enabled()) {
            continue;
        }
        // Whatever is not a Heart is reported as a coin, so a further kind of pickup would need
        // its own test here.
        const char* kind = dynamic_cast<const FightSystem::Heart*>(pickup) ? "heart" : "coin";
        const engine::Vec3 at = pickup->transform().Position();
        pickups.push_back(Json{{"kind", kind}, {"position", Json::array({at.x, at.y, at.z})}});
    }
    return pickups;
}

/// Where the main camera shows the character's feet (pixels, origin bottom left), null when it
/// is behind the camera; and whom it fights while it fights: "player" or the enemy's index.
void AddSightAndOpponent(Json& fighter, const FightSystem::Characters::Character& character,
                         const engine::Camera* camera,
                         const std::vector<FightSystem::Eneny::Enemy*>& enemies) {
    // Both members start as null, so they are present on every path out of this function.
    fighter["screen"] = nullptr;
    if (camera != nullptr) {
        const engine::Vec3 screen = camera->WorldToScreenPoint(character.transform().Position());
        if (screen.z > 0.0f) {
            fighter["screen"] = Json::array({screen.x, screen.y});
        }
    }
    fighter["opponent"] = nullptr;
    const FightSystem::Characters::Character* other = character.OtherCharacter();
    if (!character.IsFight() || other == nullptr) {
        return;
    }
    if (other->IsPlayerCharacter()) {
        fighter["opponent"] = "player";
        return;
    }
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        if (enemies[i] == other) {
            // The index matches the place in the report's "enemies", since both come from the same
            // list. An opponent that is not in the list leaves null.
            fighter["opponent"] = i;
        }
    }
}

}  // namespace

// Uses the same test as FightReport, so it is true exactly when that report is not null.
bool FightPhaseRuns(const engine::Scene& scene) {
    return ActiveDriver(scene) != nullptr;
}

Json FightReport(const engine::Scene& scene) {
    const FightSystem::FightSystem* driver = ActiveDriver(scene);
    if (driver == nullptr) {
        return nullptr;
    }
    const FightSystem::BattleRoyale* zone = driver->Zone();
    auto* assets = scene.FindService<content::FightAssets>();
    // Taken once and used for the entries, the indices and the opponent search. Fetching it again
    // in between could shift the indices.
    const std::vector<FightSystem::Eneny::Enemy*> list = driver->Enemies();
    Json enemies = Json::array();
    int alive = 0;
    for (const FightSystem::Eneny::Enemy* enemy : list) {
        enemies.push_back(Fighter(*enemy));
        alive += enemy->IsAlife() ? 1 : 0;
    }
    const FightSystem::Characters::Character* player = driver->PlayerCharacter();
    Json report{{"zoneRadius", zone ? Json(zone->CurrentRadius()) : Json(nullptr)},
                {"activeFights", assets ? Json(assets->FightCounter()->ActiveFights()) : Json(0)},
                {"enemiesAlive", alive},
                {"player", player ? Fighter(*player) : Json(nullptr)},
                {"enemies", enemies},
                {"pickups", Pickups(scene)}};
    const engine::Camera* camera = engine::Camera::Main(scene);
    // The check also keeps a missing player null: writing a member into a null JSON value would
    // turn it into an object.
    if (player != nullptr) {
        AddSightAndOpponent(report["player"], *player, camera, list);
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        AddSightAndOpponent(report["enemies"][i], *list[i], camera, list);
    }
    return report;
}

}  // namespace app
