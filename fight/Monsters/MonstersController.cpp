/*
 * Builds a character's army from copies of monsters and takes it through its fights. SetArmy fills
 * two lists through AddMember: _monsters keeps each copy, while _activeMonsters loses a member
 * when RemoveMonster hears of its death. PreparingMonsters picks a point for each living member
 * and shows it there, directly or when its lightning calls back. The last death, or setting out an
 * empty army, raises OnArmyDeath.
 */
#include "fight/Monsters/MonstersController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Collider.h"
#include "fight/Characters/Character.h"
#include "fight/Effects/Lightning.h"
#include "fight/General/VisionArea.h"
#include "units/Monster.h"

namespace FightSystem::Monsters {
namespace {

/// Truncated toward zero, held within the range of int.
int TruncateSum(double sum) {
    // NaN passes through clamp unchanged, and converting it or an out-of-range value to int is
    // undefined. So 12.9 gives 12, -3.7 gives -3 and 3e9 gives 2147483647.
    if (std::isnan(sum)) {
        return 0;
    }
    return static_cast<int>(std::clamp(sum, -2147483648.0, 2147483647.0));
}

// Height is ignored: (3, 10, 4) and (0, 0, 0) are 5 apart.
float HorizontalDistance(const engine::Vec3& a, const engine::Vec3& b) {
    return glm::length(engine::Vec2(a.x - b.x, a.z - b.z));
}

}  // namespace

void MonstersController::Configure(const Authoring& authoring) {
    ExpectAuthoringBeforeAwake();
    ENGINE_ASSERT(authoring.visionArea, "MonstersController: no vision area");
    _visionArea = authoring.visionArea;
    _lightningTemplate = authoring.lightningTemplate;
    _authoredMonsters = authoring.monsters;
}

int MonstersController::Strenth() const {
    float sum = 0;
    for (const engine::Ref<Monster>& monster : _activeMonsters) {
        if (monster) {
            sum += monster->Damage();
        }
    }
    return TruncateSum(sum);
}

int MonstersController::Health() const {
    // Fractions are kept until the end: two members at 1.5 give 3, where truncating each first
    // would give 2.
    double sum = 0;
    for (const engine::Ref<Monster>& monster : _activeMonsters) {
        if (monster) {
            sum += monster->Health();
        }
    }
    return TruncateSum(sum);
}

void MonstersController::Start() {
    // An army handed over before the first frame takes precedence over the authored one.
    if (!_armyExist) {
        SetArmy(_authoredMonsters);
    }
    _army = {};
    _army.SetMonsters(_monsters);
}

// The given monsters serve only as models; null entries are skipped. Even an empty list sets
// _armyExist, so Start then leaves the authored army out.
void MonstersController::SetArmy(const std::vector<Monster*>& monsters) {
    _monsters.clear();
    for (Monster* monster : monsters) {
        if (monster) {
            AddMember(scene().Instantiate(monster->gameObject(), gameObject().Parent()));
        }
    }
    _armyExist = true;
}

void MonstersController::SetArmy(const std::vector<engine::TemplatePtr>& monsters) {
    _monsters.clear();
    for (const engine::TemplatePtr& monster : monsters) {
        if (monster) {
            AddMember(&scene().Instantiate(monster, gameObject().Parent()));
        }
    }
    _armyExist = true;
}

void MonstersController::AddMember(engine::GameObject* copy) {
    if (!copy) {
        return;
    }
    Monster* monster = copy->GetComponent<Monster>();
    // A copy that cannot fight is destroyed, so that no stray object stays beside the character.
    if (!monster) {
        scene().Destroy(*copy);
        return;
    }
    copy->SetActive(false);
    // Army members follow their character closely: their bodies must never push it.
    for (engine::Collider* collider : copy->GetComponentsInChildren<engine::Collider>(true)) {
        collider->SetIsTrigger(true);
    }
    // Each subscription made here is dropped by RemoveMonster or ResetMonsters.
    monster->OnDeathEvent.Add(this, &MonstersController::RemoveMonster);
    _monsters.emplace_back(monster);
    _activeMonsters.emplace_back(monster);
}

void MonstersController::PreparingMonsters(Characters::Character* otherCharacter) {
    DiactivateActiveMonsters(true);
    if (_activeMonsters.empty()) {
        // Without this, a character with an empty army would stay in its fight for ever.
        OnArmyDeath.Raise();
        return;
    }
    // Works on a copy: a member that died during the loop would be erased from _activeMonsters by
    // RemoveMonster, which would invalidate the iteration.
    const MonsterList members = _activeMonsters;
    for (const engine::Ref<Monster>& member : members) {
        Monster* monster = member.Get();
        if (!monster) {
            continue;
        }
        const engine::Vec3 point = GetPointInFightArea();
        InitMonster(otherCharacter, *monster, point);
        if (!_lightningTemplate) {
            ShowMonster(monster, point);
            continue;
        }
        // Made under the level, so a level unload destroys a lightning still in flight.
        engine::GameObject& copy =
            scene().Instantiate(_lightningTemplate, transform().Position(),
                                engine::Quat(1, 0, 0, 0), gameObject().Parent());
        auto* lightning = copy.GetComponent<Effects::Lightning>();
        _lightnings.emplace_back(lightning);
        if (!lightning) {
            ShowMonster(monster, point);
            continue;
        }
        // The callback runs later, when the army or the monster may be gone. It therefore holds
        // references that read empty after destruction instead of raw pointers.
        engine::Ref<MonstersController> self(this);
        lightning->ShowParticle(point, [self, member, point] {
            if (MonstersController* army = self.Get()) {
                army->ShowMonster(member.Get(), point);
            }
        });
    }
}

// Without a mesh, the plain draw is used. Otherwise the nearest walkable point counts only if it
// lies inside the disc: with radius 5, a hit 6 away from the centre is dropped and a new point is
// drawn. After eight failed draws the centre itself is returned. The height is the centre's, not
// the mesh's.
engine::Vec3 MonstersController::GetPointInFightArea() const {
    const engine::Vec3 centre =
        _visionArea ? _visionArea->transform().Position() : transform().Position();
    const float radius = _visionArea ? _visionArea->AreaRange() : 0.0f;
    const engine::NavMesh* nav = scene().FindService<engine::NavMesh>();
    if (!nav || !nav->HasMesh()) {
        return DrawPointInFightArea(centre, radius);
    }
    // A monster set out off the walkable surface could never reach its target: take the nearest
    // walkable point of the disc.
    for (int draw = 0; draw < kDeploymentDraws; ++draw) {
        const engine::Vec3 candidate = DrawPointInFightArea(centre, radius);
        const auto hit = nav->SamplePosition(candidate, radius);
        if (hit && HorizontalDistance(hit->position, centre) <= radius) {
            return engine::Vec3(hit->position.x, centre.y, hit->position.z);
        }
    }
    return centre;
}

// The drawn pair is laid on x and z: radius 4 and a draw of (0.5, -0.25) shift the centre by (2,
// 0, -1).
engine::Vec3 MonstersController::DrawPointInFightArea(const engine::Vec3& centre,
                                                      float radius) const {
    const engine::Vec2 disc = engine::Random::Global().InsideUnitCircle();
    return centre + engine::Vec3(disc.x * radius, 0.0f, disc.y * radius);
}

void MonstersController::InitMonster(Characters::Character* otherCharacter, Monster& monster,
                                     const engine::Vec3& point) {
    monster.transform().SetPosition(point);
    monster.SetTargetCharacter(otherCharacter);
}

// Called back by the lightning, so the monster may have died or been destroyed in the meantime and
// must then stay hidden. It is placed before it is activated, so it appears at its point.
void MonstersController::ShowMonster(Monster* monster, const engine::Vec3& point) {
    if (!monster || monster->IsDeath()) {
        return;
    }
    monster->transform().SetPosition(point);
    monster->gameObject().SetActive(true);
    monster->AnimateAppearance();
}

void MonstersController::SetTargets() {
    const MonsterList members = _activeMonsters;
    for (const engine::Ref<Monster>& monster : members) {
        if (monster) {
            monster->SetTarget();
        }
    }
}

void MonstersController::FollowCharacter(Characters::Character* character) {
    const MonsterList members = _activeMonsters;
    for (const engine::Ref<Monster>& monster : members) {
        if (monster) {
            monster->FollowCharacter(character);
        }
    }
}

// Healing 10 among three members gives 3 each. The early return also guards the division against
// an empty army.
void MonstersController::HealArmy(int value) {
    const int count = static_cast<int>(_activeMonsters.size());
    if (count == 0) {
        return;
    }
    const int share = value / count;
    for (const engine::Ref<Monster>& monster : _activeMonsters) {
        if (monster) {
            monster->Heal(share);
        }
    }
}

// Unsubscribing keeps later deaths of the old copies from reaching RemoveMonster and raising
// OnArmyDeath. _monsters keeps its entries.
void MonstersController::ResetMonsters() {
    for (const engine::Ref<Monster>& monster : _activeMonsters) {
        if (monster) {
            monster->OnDeathEvent.Remove(this, &MonstersController::RemoveMonster);
        }
    }
    _activeMonsters.clear();
    _army = {};
    _armyExist = false;
}

void MonstersController::DiactivateActiveMonsters(bool instantly) {
    for (const engine::Ref<Monster>& monster : _activeMonsters) {
        if (monster) {
            monster->Diactivate(instantly);
        }
    }
}

void MonstersController::RemoveMonster(Monster& monster) {
    monster.OnDeathEvent.Remove(this, &MonstersController::RemoveMonster);
    const auto found = std::find_if(
        _activeMonsters.begin(), _activeMonsters.end(),
        [&monster](const engine::Ref<Monster>& member) { return member.Raw() == &monster; });
    // A monster no longer listed must not raise OnArmyDeath a second time.
    if (found == _activeMonsters.end()) {
        return;
    }
    _activeMonsters.erase(found);
    // Updated before the event is raised, so that listeners of OnArmyDeath already see the army
    // without its dead.
    _army.SetMonsters(_activeMonsters);
    if (_activeMonsters.empty()) {
        OnArmyDeath.Raise();
    }
}

}  // namespace FightSystem::Monsters
