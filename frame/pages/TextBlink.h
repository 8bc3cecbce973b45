#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}

namespace GameFrame {

/// Blinks a text: its opacity goes to a value and back, without end.
class TextBlink : public engine::Component {
  public:
    struct Authoring {
        engine::Ref<engine::ui::Text> text;  ///< Required.
        float fadeValue = 0.0f;              ///< The opacity the text moves to. [0 .. 1]
        float fadeDuration = 0.0f;           ///< One way of the blink. [s, >= 0]
    };
    void Configure(const Authoring& authoring);

    void Start() override;

  private:
    engine::Ref<engine::ui::Text> _text;
    float _fadeValue = 0.0f;
    float _fadeDuration = 0.0f;
};

}  // namespace GameFrame
