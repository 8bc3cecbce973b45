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
/// a heal while it shows keeps it up, counted from the last heal. It is not drawn while it would
/// reach into the top bar or the versus panel's row.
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
    void LateUpdate() override;
    void OnDisable() override;

  private:
    void Hide();
    /// Fades the panel's own alpha; the group shows it where the label is clear.
    engine::Tween FadeTo(float alpha);

    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    engine::Ref<Characters::Character> _character;
    float _fadeTime = 0.2f;
    float _showTime = 2.0f;
    engine::Ref<engine::ui::Text> _text;
    engine::Tween _fadeTween;
    engine::Tween _waitTween;
    float _fadeAlpha = 0.0f;
    engine::Ref<engine::Camera> _camera;
};

}  // namespace FightSystem
