#pragma once

#include <memory>

#include "board/MonsterSave.h"
#include "engine/core/Component.h"

namespace GameFrame {
class AudioDataManager;
}
class MonstersModel;

namespace MergeSystem {

/// Plays the merge sound on every merge of the board.
class MergeAudio : public engine::Component {
  public:
    struct Authoring {
        std::shared_ptr<GameFrame::AudioDataManager> audioDataManager;
    };
    void Configure(const Authoring& authoring) { _audioDataManager = authoring.audioDataManager; }

    /// The merge handler: the merge sound, whatever the merged record.
    void PlayMerge(MonsterSave monsterSave);

    void Start() override;
    void OnDisable() override;

  private:
    std::shared_ptr<GameFrame::AudioDataManager> _audioDataManager;
    MonstersModel* _monsterModel = nullptr;
};

}  // namespace MergeSystem
