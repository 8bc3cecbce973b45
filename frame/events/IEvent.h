#pragma once

#include "frame/events/IEventListener.h"

namespace GameFrame {

/// A channel whose listeners are objects rather than callbacks.
template <class T>
class IEvent {
  public:
    virtual ~IEvent() = default;
    virtual void Raise(T data) = 0;
    virtual void Raise() = 0;
    virtual void RegisterListener(IEventListener<T>* listener) = 0;
    virtual void UnregisterListener(IEventListener<T>* listener) = 0;
};

}  // namespace GameFrame
