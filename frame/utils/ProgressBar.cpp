/*
 * Moves an image's fill part of the way, on each update, toward one object's z divided by
 * another's. Configure must supply the references first; while the bar is inactive or one of them
 * is gone, Update leaves the image untouched.
 */
#include "frame/utils/ProgressBar.h"

#include "engine/core/Assert.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"

namespace GameFrame {

void ProgressBar::Configure(const Authoring& authoring) {
    ExpectAuthoringBeforeAwake();
    ENGINE_ASSERT(authoring.fillImage && authoring.playerTransform && authoring.finishTransform,
                  "the progress bar misses its image, its moving object or its finish");
    ENGINE_ASSERT(authoring.fillSpeed >= 0.0f && authoring.fillSpeed <= 1.0f,
                  "the progress bar's fill speed is outside [0, 1]");
    _fillImage = authoring.fillImage;
    _playerTransform = authoring.playerTransform;
    _finishTransform = authoring.finishTransform;
    _fillSpeed = authoring.fillSpeed;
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
    const float target = _playerTransform->transform().Position().z / finishDepth;
    // The step starts from the fill the image has now, not from _currentValue. Fill 0.2, target
    // 0.6 and speed 0.5 give 0.4, then 0.5; speed 0 holds the bar still.
    _currentValue =
        engine::math::Lerp(image->FillAmount(), target, engine::math::Clamp01(_fillSpeed));
    image->SetFillAmount(_currentValue);
}

}  // namespace GameFrame
