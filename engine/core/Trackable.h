#pragma once

#include <memory>

namespace engine {

class Scene;

/// Base of everything a handle can point at (objects, components). Its life token expires when
/// the engine destroys it, so handles read empty from then on instead of dangling.
class Trackable {
  public:
    Trackable() = default;
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;
    virtual ~Trackable() = default;

    /// A weak view of the life token; expired once the target is destroyed.
    std::weak_ptr<const void> LifeToken() const { return life_; }
    bool IsAlive() const { return life_ != nullptr; }

  protected:
    friend class Scene;
    /// Ends the life of this target for every handle; called by the scene on destroy.
    void ExpireLife() { life_.reset(); }

  private:
    std::shared_ptr<const void> life_ = std::make_shared<char>(0);
};

}  // namespace engine
