#include "units/MeleeMonsterAttack.h"

#include "engine/fx/ParticleSystem.h"
#include "fight/Characters/Character.h"
#include "units/MonsterAnimatorController.h"

namespace FightSystem::Monsters {

void MeleeMonsterAttack::SetCharacter(Characters::Character* character) {
    _attackedCharacter = character;
}

void MeleeMonsterAttack::SetParticle(engine::ParticleSystem* particle) {
    _attackParticle = particle;
}

void MeleeMonsterAttack::SetAnimatorController(MonsterAnimatorController* controller) {
    _animatorController = controller;
}

void MeleeMonsterAttack::SetAudioDataManager(GameFrame::AudioDataManager* manager) {
    _audioDataManager = manager;
}

void MeleeMonsterAttack::Death() {
    StopAllRoutines();
    _isDeath = true;
}

}  // namespace FightSystem::Monsters
