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
    void SetText(engine::ui::Text* text);
    /// The opacity the text moves to. [Limit: 0 .. 1]
    void SetFadeValue(float value) { _fadeValue = value; }
    /// Seconds for one way of the blink. [Limit: >= 0]
    void SetFadeDuration(float seconds) { _fadeDuration = seconds; }

    void Start() override;

  private:
    engine::Ref<engine::ui::Text> _text;
    float _fadeValue = 0.0f;
    float _fadeDuration = 0.0f;
};

}  // namespace GameFrame
