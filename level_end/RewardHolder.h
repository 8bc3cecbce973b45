#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

/// The model of the reward shown beside the progress bar: shown and hidden, and lit for a win.
class RewardHolder : public engine::Component {
  public:
    struct Authoring {
        /// The root of the model, whose renderers are lit or unlit.
        engine::GameObject* bodyTransform = nullptr;
        /// The part shown and hidden.
        engine::GameObject* rewardBody = nullptr;
        /// Optional: the part that lifts as the reward opens.
        engine::GameObject* lid = nullptr;
        /// Optional: the light shown behind an opened reward.
        engine::GameObject* glow = nullptr;
    };
    void Configure(const Authoring& authoring);
    void Awake() override;

    static constexpr float kLidLift =
        60.0f;  ///< How far the lid rises when opening. [canvas units]

    void ShowReward();
    /// Hides the model, and closes it again for the next reward.
    void HideReward();
    /// Shows the model lit and opening over this time: its glow grows behind it and its lid
    /// lifts. [s]
    void ShowOpening(float seconds);
    bool IsOpened() const { return _isOpened; }
    /// Lights the model's renderers for a win and unlights them otherwise; optionally
    /// remembers their main textures first.
    void SetUpForPreview(bool isWin, bool rememberTexture);

    const std::vector<std::string>& TextureRewardList() const { return _textureRewardList; }
    engine::GameObject* RewardBody() const { return _rewardBody.Get(); }

  private:
    engine::Ref<engine::GameObject> _bodyTransform;
    engine::Ref<engine::GameObject> _rewardBody;
    std::vector<std::string> _textureRewardList;
    engine::Ref<engine::GameObject> _lid;
    engine::Ref<engine::GameObject> _glow;
    /// The lid's place while closed.
    engine::Vec2 _lidRest{0.0f};
    bool _isOpened = false;
    engine::Tween _lidTween;
    engine::Tween _glowTween;
};
