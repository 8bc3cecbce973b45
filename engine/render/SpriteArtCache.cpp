#include "engine/render/SpriteArtCache.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#if defined(__linux__)
#include <pthread.h>
#include <sched.h>
#endif

#include "engine/platform/IdleWork.h"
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

/// Painting after the frames: a band of a sprite's rows that is not expected to fit in what a
/// frame left of its interval waits for a shorter frame, but for at most this many frames.
constexpr int kMostFramesWaited = 10;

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
        waiting_.clear();
        painting_.reset();
        std::lock_guard lock(mutex_);
        painted_.clear();
    }

    /// Where there is no thread: the sprites are painted after the frames, a band of rows at a
    /// time, as many bands as a frame left time for as far as the bands painted before tell.
    void PaintAheadAfterFrames(std::vector<Entry> entries) {
        waiting_.assign(entries.begin(), entries.end());
        framesWaited_ = 0;
        IdleWork::Start("sprites", [this](double millisecondsLeft) {
            return PaintAfterFrame(millisecondsLeft);
        });
    }

    bool IsPainted(const Entry& entry) {
        std::lock_guard lock(mutex_);
        return painted_.contains(entry);
    }

  private:
    /// A sprite painted after the frames: its rows above nextRow are painted.
    struct Painting {
        Entry entry;
        PixelImage image;
        int nextRow = 0;
    };

    /// Answers whether sprites are still waiting. Bands are painted while the next is expected
    /// to fit in what the frame left; when none fits, the sprite waits, but a band is painted
    /// after at most kMostFramesWaited frames, so a frame is never held up by more than a band.
    bool PaintAfterFrame(double millisecondsLeft) {
        if (!StartNextPainting()) {
            return false;
        }
        const auto start = std::chrono::steady_clock::now();
        auto spent = [&start] {
            return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                             start)
                .count();
        };
        const int side = SpriteArt::PaintedSide(painting_->entry.first, painting_->entry.second);
        const double bandPixels = static_cast<double>(side) * SpriteArt::kRowBand;
        if (ExpectedMilliseconds(painting_->entry.first, bandPixels) >= millisecondsLeft &&
            ++framesWaited_ < kMostFramesWaited) {
            return true;
        }
        framesWaited_ = 0;
        int bands = 0;
        do {
            PaintBand(side);
            ++bands;
        } while (painting_->nextRow < side && spent() / bands * (bands + 1) < millisecondsLeft);
        // Each sprite's art costs its own per pixel (the sizes of one follow one another).
        const double rate = spent() / (bandPixels * bands);
        rates_[painting_->entry.first] = rate;
        slowestRate_ = std::max(slowestRate_, rate);
        if (painting_->nextRow >= side) {
            std::lock_guard lock(mutex_);
            painted_.emplace(painting_->entry,
                             std::make_shared<const PixelImage>(std::move(painting_->image)));
            waiting_.pop_front();
            painting_.reset();
        }
        return painting_ || !waiting_.empty();
    }

    void PaintBand(int side) {
        const int top = painting_->nextRow;
        painting_->nextRow = std::min(side, top + SpriteArt::kRowBand);
        SpriteArt::PaintRows(painting_->entry.first, painting_->entry.second, top,
                             painting_->nextRow, painting_->image);
    }

    /// Makes the first waiting sprite not painted yet the one painted after the frames; false
    /// when none waits.
    bool StartNextPainting() {
        while (!waiting_.empty() && IsPainted(waiting_.front())) {
            waiting_.pop_front();  // a frame needed it first
            painting_.reset();
        }
        if (waiting_.empty()) {
            return false;
        }
        if (!painting_) {
            painting_ = Painting{waiting_.front(), PixelImage{}, 0};
        }
        return true;
    }

    double ExpectedMilliseconds(const std::string& name, double pixels) const {
        const auto known = rates_.find(name);
        return pixels * (known != rates_.end() ? known->second : slowestRate_);
    }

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
    // Painting after the frames (the main thread's only).
    std::deque<Entry> waiting_;
    std::optional<Painting> painting_;  ///< The first waiting sprite's rows painted so far.
    int framesWaited_ = 0;
    std::map<std::string, double> rates_;  ///< Milliseconds a pixel, by sprite name.
    double slowestRate_ = 0.0;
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
    } else if (IdleWork::Available()) {
        TheStore().PaintAheadAfterFrames(std::move(entries));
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

bool SpriteArtCache::IsPainted(const std::string& name, int size) {
    return TheStore().IsPainted({name, size});
}

void SpriteArtCache::Forget() {
    TheStore().Forget();
}

}  // namespace engine::render
