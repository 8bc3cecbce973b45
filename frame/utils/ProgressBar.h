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
    struct Authoring {
        engine::Ref<engine::ui::Image> fillImage;         ///< Required.
        engine::Ref<engine::GameObject> playerTransform;  ///< The moving object. Required.
        engine::Ref<engine::GameObject> finishTransform;  ///< Required.
        float fillSpeed = 0.0f;  ///< The share of the way to the target taken each frame. [0 .. 1]
    };
    void Configure(const Authoring& authoring);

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
