#include "engine/render/SpriteArtCache.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>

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

/// What the whole run shares: the painted sprites, those being painted, and the thread.
class Store {
  public:
    ~Store() { Join(); }

    std::shared_ptr<const PixelImage> Get(const Entry& key) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return !painting_.contains(key); });
        if (const auto found = painted_.find(key); found != painted_.end()) {
            return found->second;
        }
        painting_.insert(key);
        lock.unlock();
        auto image = std::make_shared<const PixelImage>(SpriteArt::Paint(key.first, key.second));
        lock.lock();
        painting_.erase(key);
        painted_.emplace(key, image);
        changed_.notify_all();
        return image;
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
            worker_.join();
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<Entry, std::shared_ptr<const PixelImage>> painted_;
    std::set<Entry> painting_;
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
