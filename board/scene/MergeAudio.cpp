/*
 * Subscribes to the model's merge event in Start and plays the merge sound on each event until
 * OnDisable unsubscribes; without an audio manager it stays silent.
 */
#include "board/scene/MergeAudio.h"

#include "board/save/MonstersVM.h"
#include "frame/sound/AudioDataManager.h"

namespace MergeSystem {

void MergeAudio::PlayMerge(MonsterSave /*monsterSave*/) {
    if (_audioDataManager) {
        _audioDataManager->PlayMerge();
    }
}

void MergeAudio::Start() {
    _monsterModel.OnMonsterMerged.Add(this, &MergeAudio::PlayMerge);
}

void MergeAudio::OnDisable() {
    _monsterModel.OnMonsterMerged.Remove(this, &MergeAudio::PlayMerge);
}

}  // namespace MergeSystem
