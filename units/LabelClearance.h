#pragma once

#include "engine/core/Scene.h"

namespace engine::ui {
class CanvasGroup;
class OffScreenIndicator;
}  // namespace engine::ui

namespace FightSystem::Monsters {

/// The screen rows that floating labels (stats panels, heal panels, damage numbers) and the
/// off-screen markers keep out of: the top bar's row always, and the versus panel's row while it
/// shows. A scene service: the fight's content sets the rows, the versus panel says when its row
/// is taken, a label that would reach into a row is not drawn until it is clear again, and the
/// markers keep to the screen's edge between the rows.
class LabelClearance : public engine::SceneService {
  public:
    explicit LabelClearance(engine::Scene& scene) : _scene(scene) {}

    /// The rows as fractions of the screen's height from the top and from the bottom. [0 .. 0.5]
    void SetRows(float top, float bottom);
    /// Whether the bottom row is taken now (the versus panel shows).
    void SetBottomTaken(bool taken);

    /// Whether a label spanning these screen heights (pixels, origin at the bottom) stays out of
    /// the rows.
    bool IsClear(float bottomY, float topY) const;
    /// The alpha a floating panel drawn through this group shows at: its fade's alpha, or 0 while
    /// the group's rectangle reaches into a row.
    float ShownAlpha(const engine::ui::CanvasGroup& group, float fadeAlpha) const;

    /// Keeps a marker out of the rows as they stand now; later changes reach every marker in the
    /// scene.
    void Apply(engine::ui::OffScreenIndicator& indicator) const;

  private:
    void ApplyToEveryMarker() const;

    engine::Scene& _scene;
    float _top = 0.0f;
    float _bottom = 0.0f;
    bool _bottomTaken = false;
};

}  // namespace FightSystem::Monsters
