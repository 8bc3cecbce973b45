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

/// A panel floating above a character with its army's health and strength, shown while the
/// character is free; it hides when the character meets the player's character or dies, and
/// refreshes every frame during a fight between two enemies. It is not drawn while it would
/// reach into the top bar or the versus panel's row.
class StatsPanel : public engine::Component {
  public:
    struct Authoring {
        engine::Ref<engine::ui::CanvasGroup> canvasGroup;
        engine::Ref<Characters::Character> character;
        float fadeTime = 0.3f;  ///< [s, >= 0]
        engine::Ref<engine::ui::Text> healthText;
        engine::Ref<engine::ui::Text> strongText;
        /// How far the panel backs off when the camera looks down steeply. [world units]
        float lookZOffset = 0.75f;
    };
    void Configure(const Authoring& authoring);

    void Show();
    bool IsActive() const { return _isActive; }
    bool IsUpdatingStats() const { return _updateStats; }

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

  private:
    void Hide();
    /// Fades the panel's own alpha; the group shows it where the label is clear.
    engine::Tween FadeTo(float alpha);
    void AutoUpdateStats() { _updateStats = true; }
    void UpdateStats();
    void FaceCamera();
    void SetPosForCamera();

    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    engine::Ref<Characters::Character> _character;
    float _fadeTime = 0.3f;
    engine::Ref<engine::ui::Text> _healthText;
    engine::Ref<engine::ui::Text> _strongText;
    float _lookZOffset = 0.75f;
    bool _isActive = false;
    bool _updateStats = false;
    engine::Tween _fadeTween;
    float _fadeAlpha = 0.0f;
    engine::Ref<engine::Camera> _camera;
};

}  // namespace FightSystem
