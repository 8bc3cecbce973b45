#include "units/Monster.h"

namespace FightSystem::Monsters {

void Monster::Configure(const Authoring& authoring) {
    _monsterData = authoring.monsterData;
}

int Monster::Health() const {
    const int current = static_cast<int>(_health);
    return current != 0 ? current : static_cast<int>(MaxHealth());
}

void Monster::Initialize(int level, MergeSystem::MonsterAttackType kind) {
    _level = level;
    _monsterType = kind;
}

void Monster::Heal(int value) {
    if (_health != 0) {
        _health += static_cast<float>(value);
    }
}

void Monster::GetHit(float damage) {
    _health -= damage;
    if (_health <= 0) {
        Death();
    }
}

void Monster::Start() {
    _health = MaxHealth();
}

float Monster::MaxHealth() const {
    const MergeSystem::MonsterData* data = _monsterData ? _monsterData->MonsterData() : nullptr;
    return data ? data->MaxHealth() : 0.0f;
}

void Monster::Death() {
    OnDeathEvent.Raise(*this);
    OnDeath.Raise();
    _isDeath = true;
}

}  // namespace FightSystem::Monsters
