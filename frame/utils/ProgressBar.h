#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Image;
}

namespace GameFrame {

/// A bar filled to the moving object's depth over the finish point's depth, with smoothing.
class ProgressBar : public engine::Component {
  public:
    void SetFillImage(engine::ui::Image* image);
    void SetPlayerTransform(engine::GameObject* player) { _playerTransform.Reset(player); }
    void SetFinishTransform(engine::GameObject* finish) { _finishTransform.Reset(finish); }
    /// The share of the way to the target taken each frame. [Limit: 0 .. 1]
    void SetFillSpeed(float speed) { _fillSpeed = speed; }

    void SetActive(bool isActive) { _isActive = isActive; }
    /// The fraction shown.
    float CurrentValue() const { return _currentValue; }

    void Update() override;

  private:
    engine::Ref<engine::ui::Image> _fillImage;
    engine::Ref<engine::GameObject> _playerTransform;
    engine::Ref<engine::GameObject> _finishTransform;
    float _fillSpeed = 0.0f;
    float _currentValue = 0.0f;
    bool _isActive = true;
};

}  // namespace GameFrame
