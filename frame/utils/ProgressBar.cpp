/*
 * Eases a fill image towards the player's share of the finish depth, starting each update from the
 * fill the image shows.
 */
#include "frame/utils/ProgressBar.h"

#include "engine/core/Math.h"
#include "engine/ui/Image.h"

namespace GameFrame {

void ProgressBar::SetFillImage(engine::ui::Image* image) {
    _fillImage.Reset(image);
}

void ProgressBar::Update() {
    engine::ui::Image* image = _fillImage.Get();
    if (!_isActive || image == nullptr || !_playerTransform || !_finishTransform) {
        return;
    }
    const float finishDepth = _finishTransform->transform().Position().z;
    if (finishDepth == 0.0f) {
        // No way to measure against: the bar keeps what it shows.
        return;
    }
    // Depth counts from world z = 0: a player at 25 with the finish at 100 gives 0.25.
    const float target = _playerTransform->transform().Position().z / finishDepth;
    _currentValue =
        engine::math::Lerp(image->FillAmount(), target, engine::math::Clamp01(_fillSpeed));
    image->SetFillAmount(_currentValue);
}

}  // namespace GameFrame
