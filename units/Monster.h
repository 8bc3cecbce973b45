#pragma once

#include "board/MonsterAttackType.h"
#include "board/MonsterDataScrObj.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"

namespace FightSystem::Monsters {

/// A monster: it stands on the board and, as a copy, fights in the arena.
class Monster : public engine::Component {
  public:
    struct Authoring {
        const MergeSystem::MonsterDataScrObj* monsterData = nullptr;
    };

    void Configure(const Authoring& authoring);

    /// This monster's own catalogue entry: max health, damage, attack kind.
    const MergeSystem::MonsterDataScrObj* MonsterData() const { return _monsterData; }
    MergeSystem::MonsterAttackType MonsterType() const { return _monsterType; }
    int Level() const { return _level; }
    bool IsDeath() const { return _isDeath; }
    /// The current health truncated toward zero; when that gives 0, the catalogue's max health
    /// truncated instead.
    int Health() const;

    /// Sets level and kind; nothing else.
    void Initialize(int level, MergeSystem::MonsterAttackType kind);
    /// Adds to the health, with no upper limit, unless the health is 0 (also before the first
    /// frame, when the health is not set yet).
    void Heal(int value);
    void GetHit(float damage);

    void Start() override;

    /// Raised on death, after OnDeathEvent.
    engine::CallbackList<> OnDeath;
    /// Raised on death first, with the dying monster.
    engine::CallbackList<Monster&> OnDeathEvent;

  private:
    float MaxHealth() const;
    void Death();

    const MergeSystem::MonsterDataScrObj* _monsterData = nullptr;
    MergeSystem::MonsterAttackType _monsterType = MergeSystem::MonsterAttackType::Ranged;
    float _health = 0;
    int _level = 0;
    bool _isDeath = false;
};

}  // namespace FightSystem::Monsters
