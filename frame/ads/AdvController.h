#pragma once

#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace GameFrame {

class RewardBreak;

/// The advertising facade. The service behind it is our own and needs no network: a rewarded
/// advertisement is a short break of the game (RewardBreak) whose answer the facade passes on;
/// interstitials and the banner complete at once without effect. A real advertising service
/// replaces the break in the authoring alone.
class AdvController : public engine::Component {
  public:
    struct Authoring {
        /// Shows the rewarded advertisements.
        RewardBreak* rewardBreak = nullptr;
    };
    void Configure(const Authoring& authoring);

    /// The facade for the whole program, assigned when the facade wakes.
    inline static engine::Ref<AdvController> Instance;

    /// Raised once per rewarded advertisement: true when the player watched it to its end.
    engine::CallbackList<bool> OnGetReward;

    void ShowInterstitial() {}
    /// Shows a rewarded advertisement; asked again while one is showing, it does nothing more.
    void ShowRewarded();
    /// Would load and show the banner asynchronously; without a service it is done at once.
    void ShowBanner() {}
    void HideBanner() {}

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void PassOnAnswer(bool isEarned);

    engine::Ref<RewardBreak> _rewardBreak;
};

}  // namespace GameFrame
