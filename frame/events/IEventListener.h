#pragma once

namespace GameFrame {

/// An object that hears a generic channel (DataAssetEvent).
template <class T>
class IEventListener {
  public:
    virtual ~IEventListener() = default;
    virtual void OnEventRaised(T eventData) = 0;
    virtual void OnEventRaised() = 0;
};

}  // namespace GameFrame
