#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "frame/sound/AudioDataManager.h"

namespace engine {
class Camera;
}
namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui

namespace GameFrame {

/// One flying coin image: flies from where the coins were earned to the coin counter and
/// plays the coin sound as it arrives.
class RewardFlyingController : public engine::Component {
  public:
    struct Authoring {
        /// Plays the coin sound as the image arrives.
        std::shared_ptr<AudioDataManager> audioDataManager{};
        engine::ui::Image* rewardFlyImage = nullptr;
        /// Added to the start of flights from a world position. [screen pixels]
        engine::Vec3 additionalOffsetForWorldPosition{0.0f, 50.0f, 0.0f};
    };
    void Configure(const Authoring& authoring);

    void Initialize(engine::ui::RectTransform* destination, engine::Camera* camera, float duration,
                    bool isFade, float durationFade, std::int32_t delayBeforeFade);
    /// Shows the image at the start point and flies it to the destination.
    void DoFly(const engine::Vec3& position, bool isWorldPosition);

  private:
    engine::Vec3 StartPoint(const engine::Vec3& position, bool isWorldPosition) const;
    void Arrive();
    engine::Routine FadeAfterDelay();

    std::shared_ptr<AudioDataManager> _audioDataManager;
    engine::Ref<engine::ui::Image> _rewardFlyImage;
    engine::Vec3 _additionalOffsetForWorldPosition{0.0f, 50.0f, 0.0f};
    engine::Ref<engine::ui::RectTransform> _destination;
    engine::Ref<engine::Camera> _camera;
    float _flyDuration = 0.0f;
    bool _isFade = false;
    float _durationFadeInSeconds = 0.0f;
    std::int32_t _delayBeforeFade = 0;
    engine::Tween _moveTween;
};

}  // namespace GameFrame
