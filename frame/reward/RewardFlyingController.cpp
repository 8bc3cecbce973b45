/*
 * Runs the flight of one coin image. Configure stores the image and the sound, Initialize sets the
 * goal and the timing and hides the image, and DoFly then shows it and starts a move tween. An
 * optional fade routine runs beside the move, and the end of the move leads to Arrive, which hides
 * the image and plays the sound.
 */
#include "frame/reward/RewardFlyingController.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace GameFrame {

void RewardFlyingController::Configure(const Authoring& authoring) {
    ExpectAuthoringBeforeAwake();
    ENGINE_ASSERT(authoring.audioDataManager && authoring.rewardFlyImage,
                  "flying coin: its sounds and its image are required");
    _audioDataManager = authoring.audioDataManager;
    _rewardFlyImage.Reset(authoring.rewardFlyImage);
    _additionalOffsetForWorldPosition = authoring.additionalOffsetForWorldPosition;
}

void RewardFlyingController::Initialize(engine::ui::RectTransform* destination,
                                        engine::Camera* camera, float duration, bool isFade,
                                        float durationFade, std::int32_t delayBeforeFade) {
    _destination.Reset(destination);
    _camera.Reset(camera);
    _flyDuration = duration;
    _isFade = isFade;
    _durationFadeInSeconds = durationFade;
    _delayBeforeFade = delayBeforeFade;
    if (engine::ui::Image* image = _rewardFlyImage.Get()) {
        image->gameObject().SetActive(false);
    }
}

void RewardFlyingController::DoFly(const engine::Vec3& position, bool isWorldPosition) {
    // Ends the former flight first, so that two tweens never move the same image.
    _moveTween.Kill(false);
    engine::ui::Image* image = _rewardFlyImage.Get();
    if (image == nullptr) {
        return;
    }
    image->gameObject().SetActive(true);
    image->transform().SetPosition(StartPoint(position, isWorldPosition));

    // With no counter to fly to, the coin lands where it starts.
    const engine::Vec3 goal =
        _destination ? _destination->transform().Position() : image->transform().Position();
    // The tween's callback holds a Ref instead of a bare this, so an arrival after the component
    // is gone does nothing.
    const engine::Ref<RewardFlyingController> self(this);
    _moveTween = engine::TweenMove(image->transform(), goal, _flyDuration).OnComplete([self] {
        if (self) {
            self->Arrive();
        }
    });
    if (_isFade) {
        RunAsync(FadeAfterDelay());
    }
}

// Screen positions pass through unchanged; only world positions are projected and shifted. With
// the default offset, a world point projected to (300, 200) starts at (300, 250).
engine::Vec3 RewardFlyingController::StartPoint(const engine::Vec3& position,
                                                bool isWorldPosition) const {
    if (!isWorldPosition) {
        return position;
    }
    // Without a camera the position cannot be projected; it is taken as it stands.
    const engine::Vec3 screen = _camera ? _camera->WorldToScreenPoint(position) : position;
    return screen + _additionalOffsetForWorldPosition;
}

// The sound does not depend on the image, so an arrival is heard even if the image no longer
// exists.
void RewardFlyingController::Arrive() {
    if (engine::ui::Image* image = _rewardFlyImage.Get()) {
        image->gameObject().SetActive(false);
    }
    if (_audioDataManager) {
        _audioDataManager->PlayCoin();
    }
}

// The delay counts from the launch, since DoFly starts this routine together with the move. With a
// delay of 200 ms and a fade of 0.3 s, the image is transparent 0.5 s after launch.
engine::Routine RewardFlyingController::FadeAfterDelay() {
    co_await engine::WaitMilliseconds(_delayBeforeFade);
    // The group may have removed itself meanwhile; then this routine never resumes.
    engine::ui::Image* image = _rewardFlyImage.Get();
    if (image == nullptr) {
        co_return;
    }
    engine::ui::TweenFade(*image, 0.0f, _durationFadeInSeconds);
}

}  // namespace GameFrame
