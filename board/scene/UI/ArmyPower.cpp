/*
 * Sums the health and damage of the monsters on the board every frame and shows both totals as
 * figures that run to a new value instead of jumping. Total passes each sum to Retarget, which
 * restarts a count when its goal has changed. Update then advances both counts, and Show writes
 * the figures interpolated by Shown.
 */
#include "board/scene/UI/ArmyPower.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/scene/MonstersContainer.h"
#include "engine/core/Assert.h"
#include "engine/core/FrameClock.h"
#include "engine/ui/Text.h"
#include "units/Monster.h"

namespace MergeSystem::UI {
namespace {

/// Truncated toward zero within the range of int, as the fight's army sums its members.
int Truncated(double sum) {
    // Converting a double outside the range of int is undefined, so the sum is clamped before the
    // cast, and NaN, which a clamp does not remove, is caught first. 12.9 gives 12, and 3e9 gives
    // 2147483647.
    return std::isnan(sum) ? 0 : static_cast<int>(std::clamp(sum, -2147483648.0, 2147483647.0));
}

}  // namespace

void ArmyPower::Configure(const Authoring& authoring) {
    ExpectAuthoringBeforeAwake();
    ENGINE_ASSERT(authoring.monstersContainer, "ArmyPower: the monstersContainer is required.");
    ENGINE_ASSERT(authoring.countTime > 0.0f, "ArmyPower: countTime must be > 0 s.");
    _monsters.Reset(authoring.monstersContainer);
    _healthText.Reset(authoring.healthText);
    _strengthText.Reset(authoring.strengthText);
    _countTime = authoring.countTime;
}

void ArmyPower::Start() {
    // The board a player comes back to shows its figures at once; only changes count.
    Total();
    // Replaces the count from zero that Total has just begun: with equal ends and the time already
    // used up, the first Show prints the total itself.
    _shownHealth = Count{static_cast<double>(_health), static_cast<double>(_health), _countTime};
    _shownStrength =
        Count{static_cast<double>(_strength), static_cast<double>(_strength), _countTime};
    Show();
}

void ArmyPower::Update() {
    Total();
    const float step = Time().UnscaledDeltaTime();
    // Total comes before this, so a count restarted in this frame already gets the frame's step.
    _shownHealth.elapsed += step;
    _shownStrength.elapsed += step;
    Show();
}

void ArmyPower::Total() {
    // Summed as the fight's army sums them: health in double, strength in float.
    double health = 0.0;
    float strength = 0.0f;
    if (const MonstersContainer* monsters = _monsters.Get()) {
        for (const MonstersContainer::MonsterMapEntry& entry : monsters->MonsterMap()) {
            // An entry whose reference yields null adds nothing to either sum.
            if (const FightSystem::Monsters::Monster* monster = entry.monster.Get()) {
                health += monster->Health();
                strength += monster->Damage();
            }
        }
    }
    _health = Truncated(health);
    _strength = Truncated(strength);
    Retarget(_shownHealth, _health);
    Retarget(_shownStrength, _strength);
}

void ArmyPower::Retarget(Count& count, int total) {
    // An unchanged total must leave the count alone; restarting it every frame would keep it from
    // finishing within _countTime.
    if (count.to == static_cast<double>(total)) {
        return;
    }
    // Starts from the figure now on the page, so it has to be read before the goal and the time
    // are overwritten. A count from 100 to 200 that is halfway shows 150; if the total becomes
    // 300, it runs from 150 to 300 with the full time again.
    count.from = static_cast<double>(Shown(count));
    count.to = static_cast<double>(total);
    count.elapsed = 0.0f;
}

int ArmyPower::Shown(const Count& count) const {
    // The elapsed time keeps growing after a count ends; the upper clamp then holds the figure at
    // its goal.
    const double t = std::clamp(static_cast<double>(count.elapsed / _countTime), 0.0, 1.0);
    return static_cast<int>(std::lround(count.from + (count.to - count.from) * t));
}

int ArmyPower::ShownHealth() const {
    return Shown(_shownHealth);
}

int ArmyPower::ShownStrength() const {
    return Shown(_shownStrength);
}

void ArmyPower::Show() {
    if (engine::ui::Text* text = _healthText.Get()) {
        text->SetText("Health " + std::to_string(ShownHealth()));
    }
    if (engine::ui::Text* text = _strengthText.Get()) {
        text->SetText("Strength " + std::to_string(ShownStrength()));
    }
}

}  // namespace MergeSystem::UI
