#pragma once

#include <memory>

#include "board/save/MonsterSave.h"
#include "board/save/MonstersVM.h"
#include "engine/core/Component.h"

namespace GameFrame {
class AudioDataManager;
}

namespace MergeSystem {

/// Plays the merge sound on every merge of the board.
class MergeAudio : public engine::Component {
  public:
    struct Authoring {
        std::shared_ptr<GameFrame::AudioDataManager> audioDataManager;
    };
    void Configure(const Authoring& authoring) {
        ExpectAuthoringBeforeAwake();
        _audioDataManager = authoring.audioDataManager;
    }

    /// The merge handler: the merge sound, whatever the merged record.
    void PlayMerge(MonsterSave monsterSave);

    void Start() override;
    void OnDisable() override;

  private:
    std::shared_ptr<GameFrame::AudioDataManager> _audioDataManager;
    /// The model lives as long as the process (MonstersVM), so the reference cannot dangle.
    MonstersModel& _monsterModel = MonstersVM::Instance().MonsterModel();
};

}  // namespace MergeSystem
