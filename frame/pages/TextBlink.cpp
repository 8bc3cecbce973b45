/*
 * Starts one endless fade tween on the text; the text, fade value and duration must be set before
 * Start reads them.
 */
#include "frame/pages/TextBlink.h"

#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace GameFrame {

void TextBlink::SetText(engine::ui::Text* text) {
    _text.Reset(text);
}

void TextBlink::Start() {
    engine::ui::Text* text = _text.Get();
    if (text == nullptr) {
        return;
    }
    engine::ui::TweenFade(*text, _fadeValue, _fadeDuration).SetLoops(-1, engine::LoopType::Yoyo);
}

}  // namespace GameFrame
