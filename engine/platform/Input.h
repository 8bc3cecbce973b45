#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// Pointer (mouse button or first touch) and keyboard input as the game reads it in a frame.
/// Backends (the window, the automation driver, tests) queue events; BeginFrame, called by the
/// frame loop before the per-frame hooks, applies them, so a press is seen for exactly one frame.
///
/// The user interface takes the pointer first: a press that starts on one of its elements
/// belongs to it until it is released (the UI event system calls TakeForUi in the press's
/// frame, before the per-frame hooks). The world (board drag, ray picks into the scene) reads
/// the World queries, which see only presses that started on no element.
class Input {
  public:
    enum class PointerAction { Down, Move, Up };

    /// Sees every event as it is queued, before the frame applies it (a recording of a run).
    class Observer {
      public:
        virtual ~Observer() = default;
        virtual void PointerQueued(PointerAction action, const Vec2& screenPosition) = 0;
        virtual void KeyQueued(const std::string& key) = 0;
        virtual void KeyChangeQueued(const std::string& key, bool down) = 0;
    };

    /// The pointer went down this frame.
    bool PointerDown() const { return pointerDown_; }
    /// The pointer is held (also in the frame it went down).
    bool PointerHeld() const { return pointerHeld_; }
    /// The pointer went up this frame.
    bool PointerUp() const { return pointerUp_; }
    /// The present press started on a user-interface element; true from its first frame to the
    /// frame it is released in.
    bool TakenByUi() const { return takenByUi_; }
    /// Gives the present press to the user interface; called in the frame it went down.
    void TakeForUi() { takenByUi_ = true; }
    /// The pointer queries as the world sees them: false for a press the user interface took.
    bool WorldPointerDown() const { return pointerDown_ && !takenByUi_; }
    bool WorldPointerHeld() const { return pointerHeld_ && !takenByUi_; }
    bool WorldPointerUp() const { return pointerUp_ && !takenByUi_; }
    /// Pixels, origin bottom left, y up.
    const Vec2& PointerPosition() const { return pointerPosition_; }
    /// A key (lower-case name: "space", "a", "escape", ...) went down this frame.
    bool KeyDown(const std::string& key) const { return keysDown_.contains(key); }
    /// A key is held: from the frame a held press went down to the frame of its release.
    bool KeyHeld(const std::string& key) const { return keysHeld_.contains(key); }

    void QueuePointer(PointerAction action, const Vec2& screenPosition);
    /// A key press seen for one frame (the automation driver's "key").
    void QueueKey(const std::string& key);
    /// A key of the keyboard goes down (held from then on) or comes back up, as a window
    /// reports it; going down is also a press for one frame.
    void QueueKeyChange(const std::string& key, bool down);
    /// Applies queued events: at most one pointer change per frame, so down and up in one
    /// queue reach the game in two frames.
    void BeginFrame();
    bool HasQueuedEvents() const {
        return !queue_.empty() || !keyQueue_.empty() || !keyChanges_.empty();
    }
    /// The one observer, or null for none; it must outlive its registration.
    void SetObserver(Observer* observer) { observer_ = observer; }

  private:
    struct Event {
        PointerAction action;
        Vec2 position;
    };
    std::vector<Event> queue_;
    std::vector<std::string> keyQueue_;
    std::set<std::string> keysDown_;
    std::vector<std::pair<std::string, bool>> keyChanges_;
    std::set<std::string> keysHeld_;
    Observer* observer_ = nullptr;
    Vec2 pointerPosition_{0, 0};
    bool pointerDown_ = false;
    bool pointerHeld_ = false;
    bool pointerUp_ = false;
    bool takenByUi_ = false;
};

}  // namespace engine
