#pragma once

#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace GameFrame {

/// The advertising facade. No advertising service is connected: every show and hide completes
/// at once without effect and no reward is ever reported; the interface stays so that the end
/// page and the shop can be wired to it.
class AdvController : public engine::Component {
  public:
    /// The facade for the whole program. Nothing assigns it, so it stays empty.
    inline static engine::Ref<AdvController> Instance;

    /// Raised with true when the player watched a rewarded advertisement to its end. Nothing
    /// raises it while no service is connected.
    engine::CallbackList<bool> OnGetReward;

    void ShowInterstitial() {}
    void ShowRewarded() {}
    /// Would load and show the banner asynchronously; without a service it is done at once.
    void ShowBanner() {}
    void HideBanner() {}
};

}  // namespace GameFrame
