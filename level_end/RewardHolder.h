#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

/// The model of the reward shown beside the progress bar: shown and hidden, and lit for a win.
class RewardHolder : public engine::Component {
  public:
    struct Authoring {
        /// The root of the model, whose renderers are lit or unlit.
        engine::GameObject* bodyTransform = nullptr;
        /// The part shown and hidden.
        engine::GameObject* rewardBody = nullptr;
    };
    void Configure(const Authoring& authoring);

    void ShowReward();
    void HideReward();
    /// Lights the model's renderers for a win and unlights them otherwise; optionally
    /// remembers their main textures first.
    void SetUpForPreview(bool isWin, bool rememberTexture);

    const std::vector<std::string>& TextureRewardList() const { return _textureRewardList; }
    engine::GameObject* RewardBody() const { return _rewardBody.Get(); }

  private:
    engine::Ref<engine::GameObject> _bodyTransform;
    engine::Ref<engine::GameObject> _rewardBody;
    std::vector<std::string> _textureRewardList;
};
