/*
 * Keeps two screen rows free by hiding labels that reach into them and by insetting the off-screen
 * markers. Labels ask on demand through IsClear or ShownAlpha, while markers are pushed new insets
 * whenever the rows or the bottom row's state change.
 */
#include "units/LabelClearance.h"

#include <algorithm>

#include "engine/platform/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/OffScreenIndicator.h"
#include "engine/ui/RectTransform.h"

namespace FightSystem::Monsters {

void LabelClearance::SetRows(float top, float bottom) {
    _top = std::clamp(top, 0.0f, 0.5f);
    _bottom = std::clamp(bottom, 0.0f, 0.5f);
    ApplyToEveryMarker();
}

void LabelClearance::SetBottomTaken(bool taken) {
    _bottomTaken = taken;
    ApplyToEveryMarker();
}

bool LabelClearance::IsClear(float bottomY, float topY) const {
    const float height = engine::Camera::ScreenSize().y;
    // On a screen 1000 pixels high with a top row of 0.25, a label reaching 750 is clear and one
    // reaching 751 is not.
    if (topY > height * (1.0f - _top)) {
        return false;
    }
    return !_bottomTaken || bottomY >= height * _bottom;
}

float LabelClearance::ShownAlpha(const engine::ui::CanvasGroup& group, float fadeAlpha) const {
    const auto* rect = group.gameObject().GetComponent<engine::ui::RectTransform>();
    if (rect == nullptr || fadeAlpha <= 0.0f) {
        return fadeAlpha;
    }
    const engine::ui::Rect screen = rect->ScreenRect();
    // An empty rectangle covers no row and keeps its fade.
    return screen.IsEmpty() || IsClear(screen.min.y, screen.max.y) ? fadeAlpha : 0.0f;
}

void LabelClearance::Apply(engine::ui::OffScreenIndicator& indicator) const {
    // A bottom row that is not taken gives its space back to the markers.
    indicator.SetScreenInsets(_top, _bottomTaken ? _bottom : 0.0f);
}

void LabelClearance::ApplyToEveryMarker() const {
    // Switched-off ones too, so that a marker switched on later keeps to the rows as they are.
    for (engine::ui::OffScreenIndicator* indicator :
         _scene.FindObjectsOfType<engine::ui::OffScreenIndicator>(true)) {
        Apply(*indicator);
    }
}

}  // namespace FightSystem::Monsters
