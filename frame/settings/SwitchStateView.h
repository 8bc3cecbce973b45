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
    struct Authoring {
        engine::Ref<engine::Animator> animator;       ///< Required.
        std::string flag = "IsOn";                    ///< The animation flag shown. Not empty.
        engine::Ref<engine::ui::Image> track;         ///< Required.
        engine::Ref<engine::ui::RectTransform> knob;  ///< Required.
        /// The knob's anchored x at the on end (the off end is its negation). [canvas units, >= 0]
        float knobTravel = 0.0f;
        engine::Vec4 onColor{1.0f};   ///< The track's colour when on. [RGBA, 0 .. 1]
        engine::Vec4 offColor{1.0f};  ///< The track's colour when off. [RGBA, 0 .. 1]
    };
    void Configure(const Authoring& authoring);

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
