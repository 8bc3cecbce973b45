#include "engine/platform/IdleWork.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace engine {
namespace {

#ifdef __EMSCRIPTEN__
constexpr bool kRunsSteps = true;
#else
constexpr bool kRunsSteps = false;
#endif

/// A 60 Hz display's frame, less what the browser itself does in it (compositing, input).
constexpr double kFrameBudgetMilliseconds = 1000.0 / 60.0;
constexpr double kBrowsersShareMilliseconds = 4.0;

/// The work being done, while there is some.
std::unique_ptr<IdleWork::Step>& WaitingStep() {
    static std::unique_ptr<IdleWork::Step> step;
    return step;
}

}  // namespace

bool IdleWork::Available() {
    return kRunsSteps;
}

void IdleWork::Start(Step step) {
    if (kRunsSteps) {
        WaitingStep() = std::make_unique<Step>(std::move(step));
    }
}

void IdleWork::AfterFrame(double frameMilliseconds) {
    std::unique_ptr<Step>& step = WaitingStep();
    if (step == nullptr) {
        return;
    }
    const double left =
        std::max(0.0, kFrameBudgetMilliseconds - kBrowsersShareMilliseconds - frameMilliseconds);
    if (!(*step)(left)) {
        step.reset();
    }
}

}  // namespace engine
