/*
 * Shrinks the heart and passes its value to the Character on the object that touched it; without
 * one the heart is still used up.
 */
#include "fight/Pickups/Heart.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "fight/Characters/Character.h"
#include "frame/sound/AudioDataManager.h"

namespace FightSystem {

void Heart::Take(engine::Collider& player) {
    ShrinkVisual();
    if (auto* character = player.gameObject().GetComponent<Characters::Character>()) {
        character->Heal(Value());
    }
    if (GameFrame::AudioDataManager* audio = AudioData()) {
        audio->PlayHeart();
    }
}

}  // namespace FightSystem
