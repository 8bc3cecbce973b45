#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "units/ArmyLeader.h"

namespace FightSystem {
class FightEvent;
class Skin;
}  // namespace FightSystem
namespace FightSystem::Monsters {
class Monster;
class MonstersController;
}  // namespace FightSystem::Monsters

namespace FightSystem::Characters {

/// A fighter of the arena that leads an army of monsters; the player's character and every
/// enemy derive from it. When two characters meet, both enter a fight: each turns to face the
/// other, has its army set out around it and, a moment later, set on the other army. The
/// character whose army dies first loses; the other wins and its survivors follow it and
/// withdraw. The army itself is the MonstersController on the same object.
///
/// Derived classes override the first-frame and disable steps, StartFight, LoseFight and
/// WinFight, and call the base version first.
class Character : public Monsters::ArmyLeader {
  public:
    struct Authoring {
        std::shared_ptr<FightEvent> fightEvent;  ///< The shared fight counter. Required.
        engine::Ref<Skin> skin;                  ///< Current look; enemies get theirs later.
        engine::Ref<engine::ParticleSystem> cryParticle;  ///< Played when it loses.
        float rotateToPointTime = 0.5f;    ///< The turn toward the opponent. [s, >= 0]
        float fightPpreparingTime = 1.0f;  ///< From the end of the turn to targeting. [s, >= 0]
    };

    ~Character() override = default;

    void Configure(const Authoring& authoring);

    bool IsAlife() const { return _isAlife; }
    bool IsFight() const { return _isFight; }
    /// The portrait of the current look; empty without a look.
    std::string Avatar() const;
    /// The army controller; empty until it is taken from the same object.
    Monsters::MonstersController* MonstersController() const;
    /// The opponent of the current or the last fight.
    Character* OtherCharacter() const { return _otherCharacter.Get(); }
    /// The living members of the army controller taken so far; empty before it is taken.
    std::span<const engine::Ref<Monsters::Monster>> ActiveArmyMonsters() const override;
    /// False here; the player's character says true.
    bool IsPlayerCharacter() const override { return false; }

    /// Hands the character its army: hidden copies of the given monsters (live monsters, e.g.
    /// the board's, or monster templates, e.g. an enemy's list), siblings of the character.
    void SetupMonsters(const std::vector<Monsters::Monster*>& monsters);
    void SetupMonsters(const std::vector<engine::TemplatePtr>& monsters);
    void SetSkin(Skin* skin);

    /// Enters a fight with otherCharacter; nothing happens in the base when already fighting.
    virtual void StartFight(Character* otherCharacter);
    /// Heals the army by value in all, shared among its living monsters, then raises OnHeal.
    void Heal(int value);
    /// Wins the running fight because the opponent left it without losing its army (the zone
    /// removed it); nothing when not fighting.
    void WinOpponentGone();

    void Start() override;
    void OnDisable() override;

    engine::CallbackList<> OnDeath;       ///< Raised when the character has lost.
    engine::CallbackList<> OnEndFight;    ///< Raised whenever it leaves a fight.
    engine::CallbackList<> OnWinFight;    ///< Raised when it has won a fight.
    engine::CallbackList<> OnStartFight;  ///< Raised when it has entered a fight.
    /// Raised right after OnStartFight when the fight involves the player's character.
    engine::CallbackList<> OnStartFightWithPlayer;
    engine::CallbackList<> OnHeal;  ///< Raised after the army has been healed.

  protected:
    Character() = default;

    /// The fight ends lost: the character is dead, its cry effect plays, OnDeath is raised.
    virtual void LoseFight();
    /// The fight ends won: the survivors follow the character and withdraw, OnWinFight.
    virtual void WinFight();

    bool _isFight = false;
    bool _isAlife = true;

  private:
    static bool IsPlayer(const Character* character);

    Monsters::MonstersController* TakeMonstersController();
    void RotateToPoint(const engine::Vec3& point);
    void OnTurnComplete();
    void EndFight();
    /// Listener of a busy opponent's OnEndFight: see StartFight.
    void BusyOpponentLeftFight();
    void DeathMonster(Monsters::Monster& monster);
    void UnsubscribeDeathMonster();

    // Authored.
    std::shared_ptr<FightEvent> _fightEvent;
    engine::Ref<Skin> _skin;
    engine::Ref<engine::ParticleSystem> _cryParticle;
    // Set by the code.
    engine::Ref<Monsters::MonstersController> _monstersController;
    engine::Ref<Character> _otherCharacter;
    engine::Tween _rotateTween;
    /// The pending targeting of the army after the turn; killed when the fight ends first.
    engine::Tween _targetingCall;
    float _rotateToPointTime = 0.5f;
    float _fightPpreparingTime = 1.0f;
};

}  // namespace FightSystem::Characters
