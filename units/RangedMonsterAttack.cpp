#include "units/RangedMonsterAttack.h"

#include "engine/fx/ParticleSystem.h"
#include "fight/Characters/Character.h"
#include "units/MonsterAnimatorController.h"

namespace FightSystem::Monsters {

void RangedMonsterAttack::SetCharacter(Characters::Character* character) {
    _attackedCharacter = character;
}

void RangedMonsterAttack::SetParticle(engine::ParticleSystem* particle) {
    _attackParticle = particle;
}

void RangedMonsterAttack::SetAnimatorController(MonsterAnimatorController* controller) {
    _animatorController = controller;
}

void RangedMonsterAttack::SetAudioDataManager(GameFrame::AudioDataManager* manager) {
    _audioDataManager = manager;
}

void RangedMonsterAttack::Death() {
    StopAllRoutines();
    _isDeath = true;
}

}  // namespace FightSystem::Monsters
