#include "engine/platform/Input.h"

namespace engine {

void Input::QueuePointer(PointerAction action, const Vec2& screenPosition) {
    if (observer_) {
        observer_->PointerQueued(action, screenPosition);
    }
    queue_.push_back(Event{action, screenPosition});
}

void Input::QueueKey(const std::string& key) {
    if (observer_) {
        observer_->KeyQueued(key);
    }
    keyQueue_.push_back(key);
}

void Input::QueueKeyChange(const std::string& key, bool down) {
    if (observer_) {
        observer_->KeyChangeQueued(key, down);
    }
    keyChanges_.emplace_back(key, down);
}

void Input::BeginFrame() {
    // A press released in the last frame gave up its owner with it.
    if (!pointerHeld_) {
        takenByUi_ = false;
    }
    pointerDown_ = false;
    pointerUp_ = false;
    keysDown_.clear();
    for (const std::string& key : keyQueue_) {
        keysDown_.insert(key);
    }
    keyQueue_.clear();
    for (const auto& [key, down] : keyChanges_) {
        if (down) {
            keysDown_.insert(key);
            keysHeld_.insert(key);
        } else {
            keysHeld_.erase(key);
        }
    }
    keyChanges_.clear();
    // Moves are applied until the next press or release, which ends this frame's events.
    std::size_t used = 0;
    for (; used < queue_.size(); ++used) {
        const Event& event = queue_[used];
        if (event.action == PointerAction::Move) {
            pointerPosition_ = event.position;
            continue;
        }
        if (event.action == PointerAction::Down && !pointerHeld_) {
            pointerPosition_ = event.position;
            pointerDown_ = true;
            pointerHeld_ = true;
        } else if (event.action == PointerAction::Up && pointerHeld_) {
            pointerPosition_ = event.position;
            pointerUp_ = true;
            pointerHeld_ = false;
        } else {
            continue;  // a press while held or a release while up changes nothing
        }
        ++used;
        break;
    }
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(used));
}

}  // namespace engine
