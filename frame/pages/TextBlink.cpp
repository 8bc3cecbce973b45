/*
 * Configure checks and stores the blink's settings, and Start turns them into a single looping
 * fade.
 */
#include "frame/pages/TextBlink.h"

#include "engine/core/Assert.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace GameFrame {

void TextBlink::Configure(const Authoring& authoring) {
    ExpectAuthoringBeforeAwake();
    ENGINE_ASSERT(authoring.text, "the blink has no text");
    ENGINE_ASSERT(authoring.fadeValue >= 0.0f && authoring.fadeValue <= 1.0f,
                  "the blink's fade value is outside [0, 1]");
    ENGINE_ASSERT(authoring.fadeDuration >= 0.0f, "the blink's fade duration is negative");
    _text = authoring.text;
    _fadeValue = authoring.fadeValue;
    _fadeDuration = authoring.fadeDuration;
}

void TextBlink::Start() {
    engine::ui::Text* text = _text.Get();
    if (text == nullptr) {
        return;
    }
    // The loop count of -1 repeats without end, and Yoyo runs every second pass backwards. With a
    // fade value of 0.2 and a duration of 0.5, an opaque text dims to 0.2 in half a second and
    // returns in the next.
    engine::ui::TweenFade(*text, _fadeValue, _fadeDuration).SetLoops(-1, engine::LoopType::Yoyo);
}

}  // namespace GameFrame
