#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}
namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui

namespace GameFrame {

/// Draws a switch as its animation flag says: the knob slides to the on or the off end and
/// the track takes the matching colour.
class SwitchStateView : public engine::Component {
  public:
    void SetAnimator(engine::Animator* animator);
    void SetFlag(std::string flag) { _flag = std::move(flag); }
    void SetTrack(engine::ui::Image* track);
    void SetKnob(engine::ui::RectTransform* knob);
    /// The knob's anchored x at the on end (the off end is its negation). [canvas units]
    void SetKnobTravel(float travel) { _knobTravel = travel; }
    void SetColors(const engine::Vec4& on, const engine::Vec4& off) {
        _onColor = on;
        _offColor = off;
    }

    void LateUpdate() override;

  private:
    engine::Ref<engine::Animator> _animator;
    std::string _flag = "IsOn";
    engine::Ref<engine::ui::Image> _track;
    engine::Ref<engine::ui::RectTransform> _knob;
    float _knobTravel = 0.0f;
    engine::Vec4 _onColor{1.0f};
    engine::Vec4 _offColor{1.0f};
};

}  // namespace GameFrame
