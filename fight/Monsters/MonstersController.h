#pragma once

#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "fight/Characters/MonstersArmy.h"

namespace FightSystem::Characters {
class Character;
}
namespace FightSystem::Effects {
class Lightning;
}
namespace FightSystem::General {
class VisionArea;
}

namespace FightSystem::Monsters {

class Monster;

/// A character's army, on the character's root object. It makes the character's own hidden copies
/// of a list of monsters (siblings of the character), keeps the list of the living ones, sets
/// them out around the character when a fight starts (a lightning flies to each monster's place
/// before the monster shows up there), sets them on the other army, makes the survivors follow
/// the character after a win, shares heals among them, sums their health and strength, and
/// reports the death of the last one.
class MonstersController : public engine::Component {
  public:
    using MonsterList = std::vector<engine::Ref<Monster>>;

    struct Authoring {
        /// The character's vision area: its position and radius give the deployment disc.
        /// Required.
        engine::Ref<General::VisionArea> visionArea;
        /// A Lightning, copied once per deployed monster.
        engine::TemplatePtr lightningTemplate;
        /// Monster templates of an army that no code hands over; made into one at the first frame.
        std::vector<engine::TemplatePtr> monsters;
    };

    void Configure(const Authoring& authoring);

    /// The living members, in the order they joined: the live list itself.
    const MonsterList& ActiveMonsters() const { return _activeMonsters; }
    /// Every member made by SetArmy, the dead ones included.
    const MonsterList& Monsters() const { return _monsters; }
    /// Every lightning made by this army, destroyed ones read empty.
    const std::vector<engine::Ref<Effects::Lightning>>& Lightnings() const { return _lightnings; }
    const Character::MonstersArmy& Army() const { return _army; }
    /// Sum of the living members' catalogue damage, truncated after summing.
    int Strenth() const;
    /// Sum of the living members' health.
    int Health() const;

    /// Makes the army of hidden copies of the given live monsters (or templates).
    void SetArmy(const std::vector<Monster*>& monsters);
    void SetArmy(const std::vector<engine::TemplatePtr>& monsters);
    /// Sets the living members out around the character for a fight against otherCharacter. An
    /// army with no living member raises OnArmyDeath here, so its fight ends.
    void PreparingMonsters(Characters::Character* otherCharacter);
    /// Each living member chooses a target in the other army and attacks.
    void SetTargets();
    /// Each living member follows the character for a while, then withdraws.
    void FollowCharacter(Characters::Character* character);
    /// Shares value among the living members, integer shares, the remainder lost.
    void HealArmy(int value);
    /// Forgets the army: no living member and no death counted any more. The copies stay.
    void ResetMonsters();

    void Start() override;

    /// Raised when the last living member has died (or an empty army is set out).
    engine::CallbackList<> OnArmyDeath;

  private:
    /// Draws per deployment point before the centre of the disc is taken instead.
    static constexpr int kDeploymentDraws = 8;

    void AddMember(engine::GameObject* copy);
    engine::Vec3 GetPointInFightArea() const;
    engine::Vec3 DrawPointInFightArea(const engine::Vec3& centre, float radius) const;
    void InitMonster(Characters::Character* otherCharacter, Monster& monster,
                     const engine::Vec3& point);
    void ShowMonster(Monster* monster, const engine::Vec3& point);
    void DiactivateActiveMonsters(bool instantly);
    void RemoveMonster(Monster& monster);

    engine::Ref<General::VisionArea> _visionArea;
    engine::TemplatePtr _lightningTemplate;
    std::vector<engine::TemplatePtr> _authoredMonsters;
    MonsterList _monsters;
    MonsterList _activeMonsters;
    std::vector<engine::Ref<Effects::Lightning>> _lightnings;
    Character::MonstersArmy _army;
    bool _armyExist = false;
};

}  // namespace FightSystem::Monsters
