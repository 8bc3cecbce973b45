/*
 * Makes the basic interface elements that the frame's pages are put together from. Each helper
 * builds on a simpler one: Rect makes the object and places it, Image and Text add a graphic to
 * that, and Button joins an Image with a Text. Placement says where the element goes in its
 * parent.
 */
#include "content/frame/FrameWidgets.h"

#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace content {
namespace {

const engine::Vec4 kButtonColor{0.18f, 0.55f, 0.95f, 1.0f};
const engine::Vec4 kLabelColor{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

// The anchors lie on the parent's opposite corners and the size is added to the span between them,
// so a size of zero fills the parent exactly.
Placement Placement::Stretch() {
    return Placement{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}};
}

// The anchor is the pivot too, so position is the gap between matching points of element and
// parent: anchor {1, 1} with position {-40, -40} puts the top right corner 40 units in from the
// parent's.
Placement Placement::At(const engine::Vec2& anchor, const engine::Vec2& position,
                        const engine::Vec2& size) {
    return Placement{anchor, anchor, anchor, position, size};
}

namespace widgets {

engine::GameObject& Rect(engine::Scene& scene, const std::string& name, engine::GameObject& parent,
                         const Placement& placement) {
    engine::GameObject& object = scene.CreateObject(name, &parent);
    engine::ui::RectTransform& rect = object.AddComponent<engine::ui::RectTransform>();
    rect.SetAnchors(placement.anchorMin, placement.anchorMax);
    rect.SetPivot(placement.pivot);
    rect.SetSizeDelta(placement.size);
    rect.SetAnchoredPosition(placement.position);
    return object;
}

engine::ui::Image& Image(engine::Scene& scene, const std::string& name, engine::GameObject& parent,
                         const Placement& placement, const engine::Vec4& color,
                         const std::string& sprite) {
    engine::ui::Image& image =
        Rect(scene, name, parent, placement).AddComponent<engine::ui::Image>();
    image.SetColor(color);
    image.SetSprite(sprite);
    return image;
}

engine::ui::Text& Text(engine::Scene& scene, const std::string& name, engine::GameObject& parent,
                       const Placement& placement, const std::string& text, float fontSize) {
    engine::ui::Text& label = Rect(scene, name, parent, placement).AddComponent<engine::ui::Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetColor(kLabelColor);
    return label;
}

engine::ui::Button& Button(engine::Scene& scene, const std::string& name,
                           engine::GameObject& parent, const Placement& placement,
                           const std::string& label, float fontSize) {
    engine::ui::Image& background = Image(scene, name, parent, placement, kButtonColor);
    engine::ui::Button& button = background.gameObject().AddComponent<engine::ui::Button>();
    // The background is the button's graphic.
    button.SetTargetGraphic(&background);
    // The label is a child stretched over the background, so it follows the button's size.
    Text(scene, "Label", background.gameObject(), Placement::Stretch(), label, fontSize);
    return button;
}

}  // namespace widgets
}  // namespace content
