#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Camera;
}
namespace engine::ui {
class CanvasGroup;
class Text;
}  // namespace engine::ui
namespace FightSystem::Characters {
class Character;
}

namespace FightSystem {

/// A panel floating above a character that shows its army's health for a moment after a heal;
/// a heal while it shows keeps it up, counted from the last heal.
class HealthPanel : public engine::Component {
  public:
    struct Authoring {
        engine::Ref<engine::ui::CanvasGroup> canvasGroup;
        engine::Ref<Characters::Character> character;
        float fadeTime = 0.2f;  ///< [s, >= 0]
        float showTime = 2.0f;  ///< Before the fade-out. [s of real time, >= 0]
        engine::Ref<engine::ui::Text> text;
    };
    void Configure(const Authoring& authoring);

    void Show();

    void Start() override;
    void Update() override;
    void OnDisable() override;

  private:
    void Hide();

    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    engine::Ref<Characters::Character> _character;
    float _fadeTime = 0.2f;
    float _showTime = 2.0f;
    engine::Ref<engine::ui::Text> _text;
    engine::Tween _fadeTween;
    engine::Tween _waitTween;
    engine::Ref<engine::Camera> _camera;
};

}  // namespace FightSystem
