#include "engine/render/SpriteArtCache.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>

#if defined(__linux__)
#include <pthread.h>
#include <sched.h>
#endif

#include "engine/render/SpriteArt.h"

namespace engine::render {
namespace {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kHasThreads = false;
#else
constexpr bool kHasThreads = true;
#endif

/// Sizes of the sprites a 960-pixel screen draws, which taller screens draw larger.
constexpr int kReferenceHeight = 960;
constexpr int kReferenceSizes[] = {32, 64, 128};

using Entry = SpriteArtCache::Entry;

/// Puts the calling thread in the scheduler's idle class where there is one: it then runs only
/// on a processor no other thread wants, so painting ahead never slows the frames (on a phone's
/// busy core, or one core shared with the game's own thread).
void YieldToEveryOtherThread() {
#if defined(__linux__) && defined(SCHED_IDLE)
    sched_param parameters{};
    pthread_setschedparam(pthread_self(), SCHED_IDLE, &parameters);
#endif
}

/// Gives a thread the ordinary share of the processor again: one that is waited for must not
/// wait behind every other thread of the machine.
void StopYielding([[maybe_unused]] std::thread& thread) {
#if defined(__linux__) && defined(SCHED_IDLE)
    sched_param parameters{};
    pthread_setschedparam(thread.native_handle(), SCHED_OTHER, &parameters);
#endif
}

/// What the whole run shares: the painted sprites and the thread painting ahead.
class Store {
  public:
    ~Store() { Join(); }

    /// A sprite being painted by the thread is painted here too rather than waited for: the
    /// thread runs only when the processor has nothing else to do, so waiting for it could
    /// take as long as the machine is busy. The first painting kept is the one every caller
    /// gets (both are the same pixels).
    std::shared_ptr<const PixelImage> Get(const Entry& key) {
        {
            std::lock_guard lock(mutex_);
            if (const auto found = painted_.find(key); found != painted_.end()) {
                return found->second;
            }
        }
        auto image = std::make_shared<const PixelImage>(SpriteArt::Paint(key.first, key.second));
        std::lock_guard lock(mutex_);
        return painted_.emplace(key, std::move(image)).first->second;
    }

    void PaintAhead(std::vector<Entry> entries) {
        std::lock_guard guard(threadMutex_);
        if (worker_.joinable()) {
            if (!done_) {
                return;
            }
            worker_.join();
        }
        done_ = false;
        stop_ = false;
        try {
            worker_ = std::thread([this, entries = std::move(entries)] {
                YieldToEveryOtherThread();
                for (const Entry& entry : entries) {
                    if (stop_) {
                        break;
                    }
                    Get(entry);
                }
                done_ = true;
            });
        } catch (const std::system_error&) {
            done_ = true;  // no thread: sprites are painted on first use
        }
    }

    void Forget() {
        Join();
        std::lock_guard lock(mutex_);
        painted_.clear();
    }

  private:
    void Join() {
        std::lock_guard guard(threadMutex_);
        stop_ = true;
        if (worker_.joinable()) {
            StopYielding(worker_);
            worker_.join();
        }
    }

    std::mutex mutex_;
    std::map<Entry, std::shared_ptr<const PixelImage>> painted_;
    std::mutex threadMutex_;
    std::thread worker_;
    std::atomic<bool> stop_ = false;
    std::atomic<bool> done_ = true;
};

Store& TheStore() {
    static Store store;
    return store;
}

}  // namespace

std::shared_ptr<const PixelImage> SpriteArtCache::Get(const std::string& name, int size) {
    return TheStore().Get({name, size});
}

void SpriteArtCache::PaintAhead(std::vector<Entry> entries) {
    if (kHasThreads) {
        TheStore().PaintAhead(std::move(entries));
    }
}

std::vector<SpriteArtCache::Entry> SpriteArtCache::ForScreen(int screenHeight,
                                                             const std::vector<Entry>& first) {
    const float scale = static_cast<float>(screenHeight) / kReferenceHeight;
    auto scaled = [scale](const Entry& entry) {
        return Entry{entry.first, SpriteArt::SizeFor(static_cast<float>(entry.second) * scale)};
    };
    std::vector<Entry> entries;
    for (const Entry& entry : first) {
        entries.push_back(scaled(entry));
    }
    for (const std::string& name : SpriteArt::KnownNames()) {
        for (int size : kReferenceSizes) {
            const Entry entry = scaled({name, size});
            if (std::find(entries.begin(), entries.end(), entry) == entries.end()) {
                entries.push_back(entry);
            }
        }
    }
    return entries;
}

void SpriteArtCache::Forget() {
    TheStore().Forget();
}

}  // namespace engine::render
