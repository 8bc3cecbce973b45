/*
 * Runs one character's side of a fight, from the meeting to the win or loss. StartFight hooks this
 * side onto both armies' OnArmyDeath and begins the turn; the end of the turn prepares the army,
 * and a delayed call then gives it targets. The fight is over when one army dies or when the
 * opponent leaves with its army alive. Either way LoseFight or WinFight goes through EndFight,
 * which takes off what StartFight hooked up.
 */
#include "fight/Characters/Character.h"

#include <cmath>

#include "engine/core/Assert.h"
#include "engine/core/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenRunner.h"
#include "fight/FightEvent.h"
#include "fight/Monsters/MonstersController.h"
#include "fight/Skin.h"
#include "frame/sound/HapticFeedback.h"
#include "units/Monster.h"

namespace FightSystem::Characters {

using Monsters::Monster;

void Character::Configure(const Authoring& authoring) {
    ExpectAuthoringBeforeAwake();
    ENGINE_ASSERT(authoring.fightEvent != nullptr, "Character: no fight counter");
    ENGINE_ASSERT(authoring.rotateToPointTime >= 0.0f && authoring.fightPpreparingTime >= 0.0f,
                  "Character: negative turn or preparing time");
    _fightEvent = authoring.fightEvent;
    _skin = authoring.skin;
    _cryParticle = authoring.cryParticle;
    _rotateToPointTime = authoring.rotateToPointTime;
    _fightPpreparingTime = authoring.fightPpreparingTime;
}

std::string Character::Avatar() const {
    return _skin ? _skin->Avatar() : std::string();
}

// Does not search: the result is null until Start or TakeMonstersController has filled the cached
// reference.
Monsters::MonstersController* Character::MonstersController() const {
    return _monstersController.Get();
}

std::span<const engine::Ref<Monster>> Character::ActiveArmyMonsters() const {
    if (const Monsters::MonstersController* army = MonstersController()) {
        return army->ActiveMonsters();
    }
    return {};
}

// Looks the controller up on first use and keeps it, so an army can be handed over before Start
// has run. A failed lookup is not remembered; the next call searches again.
Monsters::MonstersController* Character::TakeMonstersController() {
    if (!_monstersController) {
        _monstersController = gameObject().GetComponent<Monsters::MonstersController>();
    }
    return _monstersController.Get();
}

bool Character::IsPlayer(const Character* character) {
    return character != nullptr && character->IsPlayerCharacter();
}

void Character::SetupMonsters(const std::vector<Monster*>& monsters) {
    if (Monsters::MonstersController* army = TakeMonstersController()) {
        army->SetArmy(monsters);
    }
}

void Character::SetupMonsters(const std::vector<engine::TemplatePtr>& monsters) {
    if (Monsters::MonstersController* army = TakeMonstersController()) {
        army->SetArmy(monsters);
    }
}

void Character::SetSkin(Skin* skin) {
    _skin = skin;
}

void Character::Start() {
    _monstersController = gameObject().GetComponent<Monsters::MonstersController>();
}

void Character::OnDisable() {
    if (Monsters::MonstersController* army = TakeMonstersController()) {
        army->ResetMonsters();
    }
}

void Character::StartFight(Character* otherCharacter) {
    // One fight at a time. A second entry would overwrite _otherCharacter, and EndFight could then
    // no longer take WinFight off the first opponent's army.
    if (_isFight || !otherCharacter) {
        return;
    }
    // Both fields are set before anything is raised, because the opponent's own StartFight reads
    // them to learn whether this side entered first.
    _isFight = true;
    _otherCharacter = otherCharacter;
    if (Monsters::MonstersController* army = TakeMonstersController()) {
        // LoseFight and WinFight are virtual, so a call through these member pointers runs the
        // derived class's override.
        army->OnArmyDeath.Add(this, &Character::LoseFight);
        // The side that entered first has already put its WinFight on this army: move it
        // behind this LoseFight, so the loser always ends its fight before the winner.
        if (otherCharacter->_isFight && otherCharacter->_otherCharacter == this) {
            army->OnArmyDeath.Remove(otherCharacter, &Character::WinFight);
            army->OnArmyDeath.Add(otherCharacter, &Character::WinFight);
        }
    }
    if (Monsters::MonstersController* otherArmy = otherCharacter->TakeMonstersController()) {
        otherArmy->OnArmyDeath.Add(this, &Character::WinFight);
    }
    // Met while it fights someone else: it never enters this fight, so when it leaves its own
    // with its army alive, nothing would end this one.
    if (otherCharacter->_isFight && otherCharacter->_otherCharacter != this) {
        otherCharacter->OnEndFight.Add(this, &Character::BusyOpponentLeftFight);
    }
    if (_fightEvent) {
        // Paired with the Raise(false) in EndFight, which is reached only while _isFight is set,
        // so one entry gives one exit.
        _fightEvent->Raise(true);
        _fightEvent->OnCharacterEntered.Raise(*this, *otherCharacter);
    }
    RotateToPoint(otherCharacter->transform().Position());
    OnStartFight.Raise();
    if (IsPlayer(this) || IsPlayer(otherCharacter)) {
        OnStartFightWithPlayer.Raise();
        // Each side listens to its own monsters only, so a death in either army gives one haptic
        // tap and not two.
        if (Monsters::MonstersController* army = TakeMonstersController()) {
            for (const engine::Ref<Monster>& monster : army->ActiveMonsters()) {
                if (monster) {
                    monster->OnDeathEvent.Add(this, &Character::DeathMonster);
                }
            }
        }
    }
}

void Character::RotateToPoint(const engine::Vec3& point) {
    // An older turn left running could also reach OnTurnComplete and prepare the army a second
    // time.
    _rotateTween.Kill();
    const engine::Vec3 offset = point - transform().Position();
    const float length = glm::length(offset);
    // The heading is measured from +Z toward +X: an offset of (3, 0, 3) gives 45 degrees and (-2,
    // 0, 0) gives -90. Two characters on the same spot get 0 instead of a division by zero.
    const float heading =
        length > 0.0f ? glm::degrees(std::atan2(offset.x / length, offset.z / length)) : 0.0f;
    _rotateTween = engine::TweenRotate(transform(), engine::Vec3(0, heading, 0), _rotateToPointTime,
                                       engine::RotateMode::Fast)
                       .SetEase(engine::Ease::Linear)
                       .OnComplete([this] { OnTurnComplete(); });
}

void Character::OnTurnComplete() {
    Monsters::MonstersController* army = TakeMonstersController();
    if (!army) {
        return;
    }
    army->PreparingMonsters(_otherCharacter.Get());
    // Deploying an empty army may already have ended the fight.
    if (!_isFight) {
        return;
    }
    // With the default times the army gets its targets 1 s after the turn ends, the turn itself
    // taking 0.5 s. The handle is kept so that EndFight can cancel the call.
    _targetingCall = engine::TweenRunner::Of(scene())
                         .DelayedCall(
                             _fightPpreparingTime,
                             [this] {
                                 if (Monsters::MonstersController* own = TakeMonstersController()) {
                                     own->SetTargets();
                                 }
                             },
                             engine::TweenTime::Real)
                         .SetTarget(*this);
}

void Character::EndFight() {
    if (_isFight) {
        // Cleared before any event is raised, so a listener that leads back to WinOpponentGone or
        // BusyOpponentLeftFight finds the fight already over.
        _isFight = false;
        // A fight may end before this side has turned or set its army on the other one.
        _rotateTween.Kill();
        _targetingCall.Kill();
        if (_fightEvent) {
            _fightEvent->Raise(false);
            _fightEvent->OnCharacterLeft.Raise(*this);
        }
    }
    // Raised even when no fight was running, as when the zone removes a roaming enemy; the fight
    // counter is left alone then. _otherCharacter is not cleared, so listeners can still ask who
    // the opponent was.
    OnEndFight.Raise();
    if (Monsters::MonstersController* army = TakeMonstersController()) {
        // The listeners belong to one fight. If they stayed, a later death of the old opponent's
        // army would make this character win again.
        army->OnArmyDeath.Remove(this, &Character::LoseFight);
    }
    if (Character* other = _otherCharacter.Get()) {
        if (Monsters::MonstersController* otherArmy = other->TakeMonstersController()) {
            otherArmy->OnArmyDeath.Remove(this, &Character::WinFight);
        }
        other->OnEndFight.Remove(this, &Character::BusyOpponentLeftFight);
    }
    UnsubscribeDeathMonster();
}

// Walks the active monsters only; those that died in the fight took themselves off in
// DeathMonster.
void Character::UnsubscribeDeathMonster() {
    if (Monsters::MonstersController* army = TakeMonstersController()) {
        for (const engine::Ref<Monster>& monster : army->ActiveMonsters()) {
            if (monster) {
                monster->OnDeathEvent.Remove(this, &Character::DeathMonster);
            }
        }
    }
}

void Character::BusyOpponentLeftFight() {
    // An opponent whose army died ends this fight through the army's death instead.
    const Character* other = _otherCharacter.Get();
    if (!_isFight || !other || other->ActiveArmyMonsters().empty()) {
        return;
    }
    // This side leaves too, with its army. Both vision areas open again, so two characters
    // still in sight of each other meet in a fight of their own at the next physics step.
    WinFight();
}

void Character::LoseFight() {
    // Listeners of OnEndFight still see IsAlife() true, while those of OnDeath see it false.
    EndFight();
    _isAlife = false;
    if (_cryParticle) {
        _cryParticle->Play();
    }
    OnDeath.Raise();
}

void Character::WinFight() {
    // Has to come before FollowCharacter: it cancels the pending targeting call, which could
    // otherwise send the withdrawing monsters at the other army again.
    EndFight();
    if (Monsters::MonstersController* army = TakeMonstersController()) {
        army->FollowCharacter(this);
    }
    OnWinFight.Raise();
}

void Character::WinOpponentGone() {
    // The win may already have come through an event raised while the opponent was leaving. A
    // second WinFight would raise OnEndFight and OnWinFight again.
    if (_isFight) {
        WinFight();
    }
}

void Character::Heal(int value) {
    if (Monsters::MonstersController* army = TakeMonstersController()) {
        army->HealArmy(value);
    }
    OnHeal.Raise();
}

void Character::DeathMonster(Monster& monster) {
    monster.OnDeathEvent.Remove(this, &Character::DeathMonster);
    scene().Service<GameFrame::HapticFeedback>().LightImpact();
}

}  // namespace FightSystem::Characters
