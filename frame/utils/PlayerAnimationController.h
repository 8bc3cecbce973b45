#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

namespace GameFrame {

/// The base of the character animation flags: walking, and carrying on animation layer 1.
class PlayerAnimationController : public engine::Component {
  public:
    struct Authoring {
        engine::Ref<engine::Animator> animator;  ///< Required.
    };
    void Configure(const Authoring& authoring);

    virtual void SetIsMove(bool isMove);
    /// Weighs layer 1 in (1) or out (0) before it sets the flag.
    virtual void SetIsPickUp(bool isPickUp);

  protected:
    engine::Animator* GetAnimator() const { return _animator.Get(); }

  private:
    engine::Ref<engine::Animator> _animator;
    std::string _isMoveParam = "IsMove";
    std::string _isPickUpParam = "IsPickUp";
};

}  // namespace GameFrame
