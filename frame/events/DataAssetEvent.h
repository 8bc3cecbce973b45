#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/Ref.h"
#include "frame/events/IEvent.h"

namespace GameFrame {

/// The base of channels whose listeners are objects. A raise walks the listeners from the last
/// registered to the first, so a listener may unregister itself while it is called without any
/// other listener being skipped. Listeners are engine objects or components (or other
/// Trackables); one that has been destroyed is skipped rather than called.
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
        _listeners.emplace_back(listener);
    }
    /// Removes the first registration of the listener, if there is one.
    void UnregisterListener(IEventListener<T>* listener) override {
        const auto found =
            std::find_if(_listeners.begin(), _listeners.end(),
                         [listener](const Listener& each) { return each.Raw() == listener; });
        if (found != _listeners.end()) {
            _listeners.erase(found);
        }
    }

    std::size_t ListenerCount() const { return _listeners.size(); }

  private:
    using Listener = engine::Ref<IEventListener<T>>;

    template <class Call>
    void ForEachListenerBackwards(Call call) {
        for (std::size_t index = _listeners.size(); index-- > 0;) {
            // A listener may have unregistered others during this raise: never read past the end.
            if (index >= _listeners.size()) {
                continue;
            }
            const Listener listener = _listeners[index];
            if (IEventListener<T>* live = listener.Get()) {
                call(*live);
            }
        }
    }

    std::vector<Listener> _listeners;
};

}  // namespace GameFrame
