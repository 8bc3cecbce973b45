#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Trackable.h"
#include "frame/events/IEvent.h"

namespace GameFrame {

/// The base of channels whose listeners are objects. A raise walks the listeners from the last
/// registered to the first, so a listener may unregister itself while it is called without any
/// other listener being skipped. A listener that is an engine object or component and has been
/// destroyed is skipped rather than called.
template <class T>
class DataAssetEvent : public IEvent<T> {
  public:
    void Raise(T data) override {
        ForEachListenerBackwards(
            [&data](IEventListener<T>& listener) { listener.OnEventRaised(data); });
    }
    void Raise() override {
        ForEachListenerBackwards([](IEventListener<T>& listener) { listener.OnEventRaised(); });
    }
    /// Appends, also a listener that is already registered.
    void RegisterListener(IEventListener<T>* listener) override {
        if (listener == nullptr) {
            return;
        }
        Entry entry{listener, {}, false};
        if (const auto* trackable = dynamic_cast<const engine::Trackable*>(listener)) {
            entry.life = trackable->LifeToken();
            entry.tracked = true;
        }
        _listeners.push_back(std::move(entry));
    }
    /// Removes the first registration of the listener, if there is one.
    void UnregisterListener(IEventListener<T>* listener) override {
        const auto found =
            std::find_if(_listeners.begin(), _listeners.end(),
                         [listener](const Entry& e) { return e.listener == listener; });
        if (found != _listeners.end()) {
            _listeners.erase(found);
        }
    }

    std::size_t ListenerCount() const { return _listeners.size(); }

  private:
    struct Entry {
        IEventListener<T>* listener;
        std::weak_ptr<const void> life;
        bool tracked;
    };

    template <class Call>
    void ForEachListenerBackwards(Call call) {
        for (std::size_t index = _listeners.size(); index-- > 0;) {
            // A listener may have unregistered others during this raise: never read past the end.
            if (index >= _listeners.size()) {
                continue;
            }
            const Entry entry = _listeners[index];
            if (entry.tracked && entry.life.expired()) {
                continue;
            }
            call(*entry.listener);
        }
    }

    std::vector<Entry> _listeners;
};

}  // namespace GameFrame
