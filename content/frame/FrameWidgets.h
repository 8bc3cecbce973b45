#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace content {

/// Where an element hangs in its parent: anchors and pivot as fractions, its offset and size in
/// canvas units.
struct Placement {
    engine::Vec2 anchorMin{0.5f, 0.5f};
    engine::Vec2 anchorMax{0.5f, 0.5f};
    engine::Vec2 pivot{0.5f, 0.5f};
    engine::Vec2 position{0.0f, 0.0f};
    engine::Vec2 size{100.0f, 100.0f};

    /// Filling the parent.
    static Placement Stretch();
    /// At one anchor point of the parent (pivot on the same point), offset and sized.
    static Placement At(const engine::Vec2& anchor, const engine::Vec2& position,
                        const engine::Vec2& size);
};

/// Small builders for the frame's user-interface elements.
namespace widgets {

engine::GameObject& Rect(engine::Scene& scene, const std::string& name, engine::GameObject& parent,
                         const Placement& placement);
engine::ui::Image& Image(engine::Scene& scene, const std::string& name, engine::GameObject& parent,
                         const Placement& placement, const engine::Vec4& color,
                         const std::string& sprite = {});
engine::ui::Text& Text(engine::Scene& scene, const std::string& name, engine::GameObject& parent,
                       const Placement& placement, const std::string& text, float fontSize);
/// A button with a coloured background and a label child named "Label".
engine::ui::Button& Button(engine::Scene& scene, const std::string& name,
                           engine::GameObject& parent, const Placement& placement,
                           const std::string& label, float fontSize);

}  // namespace widgets
}  // namespace content
