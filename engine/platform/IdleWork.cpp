#include "engine/platform/IdleWork.h"

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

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

struct OwnedWork {
    std::string owner;
    IdleWork::Step step;
};

/// The work being done, while there is some, in the order first started.
std::vector<OwnedWork>& Works() {
    static std::vector<OwnedWork> works;
    return works;
}

}  // namespace

bool IdleWork::Available() {
    return kRunsSteps;
}

void IdleWork::Start(const std::string& owner, Step step) {
    if (!kRunsSteps) {
        return;
    }
    std::vector<OwnedWork>& works = Works();
    const auto same = std::find_if(works.begin(), works.end(),
                                   [&](const OwnedWork& work) { return work.owner == owner; });
    if (same != works.end()) {
        same->step = std::move(step);
    } else {
        works.push_back(OwnedWork{owner, std::move(step)});
    }
}

bool IdleWork::Waiting(const std::string& owner) {
    const std::vector<OwnedWork>& works = Works();
    return std::any_of(works.begin(), works.end(),
                       [&](const OwnedWork& work) { return work.owner == owner; });
}

void IdleWork::AfterFrame(double frameMilliseconds) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const double budget = kFrameBudgetMilliseconds - kBrowsersShareMilliseconds - frameMilliseconds;
    // Stepped from a copy of the owners: a step may start or end other work.
    std::vector<std::string> owners;
    for (const OwnedWork& work : Works()) {
        owners.push_back(work.owner);
    }
    for (const std::string& owner : owners) {
        std::vector<OwnedWork>& works = Works();
        const auto work = std::find_if(works.begin(), works.end(),
                                       [&](const OwnedWork& each) { return each.owner == owner; });
        if (work == works.end()) {
            continue;
        }
        const double used = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        Step step = work->step;  // kept alive while it runs, whatever it starts
        if (!step(std::max(0.0, budget - used))) {
            std::erase_if(Works(), [&](const OwnedWork& each) { return each.owner == owner; });
        }
    }
}

}  // namespace engine
