#pragma once

#include <string>

#include "catalogue/MonsterAttackType.h"
#include "engine/core/Template.h"

namespace MergeSystem {

/// One catalogue entry: the numbers and the template of the monster of one kind and level.
class MonsterData {
  public:
    MonsterData() = default;
    MonsterData(float maxHealth, float damage, engine::TemplatePtr monster,
                MonsterAttackType attackType, std::string name)
        : _maxHealth(maxHealth),
          _damage(damage),
          _monster(std::move(monster)),
          _attackType(attackType),
          _name(std::move(name)) {}

    /// Health of a fresh monster of this entry.
    float MaxHealth() const { return _maxHealth; }
    /// Damage of one hit; also this entry's share of an army's strength.
    float Damage() const { return _damage; }
    /// The template copied to make a monster of this entry.
    const engine::TemplatePtr& Monster() const { return _monster; }
    /// Decides which attack behaviour the monster gets in a fight.
    MonsterAttackType AttackType() const { return _attackType; }
    /// Display name, shown by the new-monster panel.
    const std::string& Name() const { return _name; }

    /// The highest level of a kind: 9 for every kind, as the merge rule allows.
    static int GetMaxLevelOfType(MonsterAttackType kind);

  private:
    float _maxHealth = 0;
    float _damage = 0;
    engine::TemplatePtr _monster;
    MonsterAttackType _attackType = MonsterAttackType::Ranged;
    std::string _name;
};

}  // namespace MergeSystem
