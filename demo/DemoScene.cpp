/*
 * Fills a scene with a fixed showcase: coloured shapes in the world, effects, a health bar on a
 * world-space canvas, and a screen canvas of widgets. BuildDemoScene runs four builders one after
 * another; they share nothing but the scene, so placements that must agree between them, such as
 * an effect above a shape, are repeated as literal numbers. Small helpers create or lay out one
 * object and return a reference, which the builders use to add further parts and to link widgets
 * to their graphics. After the build, control comes back into this code through the button's click
 * callback, which updates the counter and its label.
 */
#include "demo/DemoScene.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/fx/LineRenderer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TextMesh.h"
#include "engine/platform/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleStyle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/OffScreenIndicator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace app {
namespace {

using engine::GameObject;
using engine::Scene;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using engine::render::MeshRenderer;
using engine::render::MeshShape;
namespace ui = engine::ui;
namespace sprites = engine::ui::sprites;

const Vec4 kWhite{1, 1, 1, 1};

/// Counts the clicks of the demo button and shows the count.
class DemoClickCounter : public engine::Component {
  public:
    // Needs an existing label, so BuildButton creates the text before it adds this component.
    explicit DemoClickCounter(ui::Text& label) : label_(label) {}

    // Counts before it reports, so the first click replaces "Play" on the label with "Clicked 1".
    void OnClicked() {
        ++clicks_;
        // When the reference yields no label, the text update alone is skipped; the count and the
        // log line carry on.
        if (ui::Text* label = label_.Get()) {
            label->SetText("Clicked " + std::to_string(clicks_));
        }
        engine::Log::Info("Demo button clicked " + std::to_string(clicks_));
    }

  private:
    engine::Ref<ui::Text> label_;
    int clicks_ = 0;
};

// Creates an object without a parent, so the position is a place in the scene. The returned
// reference lets a caller go on from there, as the box does for its turn and the far box for its
// indicator.
GameObject& Shape(Scene& scene, const std::string& name, MeshShape shape, const Vec3& position,
                  const Vec3& scale, const Vec4& color) {
    GameObject& object = scene.CreateObject(name);
    object.transform().SetPosition(position);
    object.transform().SetLocalScale(scale);
    object.AddComponent<MeshRenderer>(shape, color);
    return object;
}

// The solids stand on the floor at y = 0 because their centre height is half their vertical scale:
// 0.75 for the box of 1.5, 0.9 for the sphere of 1.8. Change both numbers together when resizing
// one.
void BuildWorld(Scene& scene) {
    GameObject& camera = scene.CreateObject("DemoCamera");
    camera.transform().SetPosition({0, 9, -11});
    // Looking down by 38 degrees from a height of 9 meets the floor about 9 / tan(38) = 11.5 units
    // ahead, near z = 0.5, in the middle of the shapes. The damage text and the health bar repeat
    // the 38 to face this camera, so a new pitch has to be copied there.
    camera.transform().SetEulerAngles({38, 0, 0});
    camera.AddComponent<engine::Camera>().SetMain(true);

    Shape(scene, "DemoFloor", MeshShape::Plane, {0, 0, 2}, {14, 1, 14}, {0.36f, 0.68f, 0.36f, 1});
    // Lifted by 0.01 because a disc at exactly the floor's height would flicker against it.
    Shape(scene, "DemoRing", MeshShape::Disc, {0, 0.01f, -2.5f}, {2.5f, 1, 2.5f},
          {0.95f, 0.95f, 0.85f, 1});
    Shape(scene, "DemoBox", MeshShape::Box, {-3, 0.75f, 0}, {1.5f, 1.5f, 1.5f},
          {0.90f, 0.25f, 0.22f, 1})
        .transform()
        .SetEulerAngles({0, 30, 0});
    Shape(scene, "DemoSphere", MeshShape::Sphere, {0, 0.9f, 1}, {1.8f, 1.8f, 1.8f},
          {0.25f, 0.50f, 0.95f, 1});
    Shape(scene, "DemoCylinder", MeshShape::Cylinder, {3, 0.75f, 0}, {1.2f, 1.5f, 1.2f},
          {0.98f, 0.80f, 0.20f, 1});
    Shape(scene, "DemoCone", MeshShape::Cone, {-1.6f, 0.6f, -2.6f}, {1.1f, 1.2f, 1.1f},
          {0.65f, 0.35f, 0.85f, 1});
    Shape(scene, "DemoCapsule", MeshShape::Capsule, {1.6f, 1.0f, -2.6f}, {1.6f, 2.0f, 1.6f},
          {0.98f, 0.55f, 0.20f, 1});

    // Far to the right, out of view: the indicator points at it from the screen's edge.
    GameObject& far =
        Shape(scene, "DemoFarBox", MeshShape::Box, {30, 0.5f, 2}, Vec3(1), {0.9f, 0.2f, 0.2f, 1});
    far.AddComponent<ui::OffScreenIndicator>().SetColor({1.0f, 0.85f, 0.2f, 1});
}

// Creates a child pinned to a single point of its parent. Both anchors are the same, so the size
// is the element's full size and does not follow the parent's; the position is the offset from
// that point, with y pointing up.
GameObject& Element(Scene& scene, const std::string& name, GameObject& parent, Vec2 anchor,
                    Vec2 position, Vec2 size) {
    GameObject& object = scene.CreateObject(name, &parent);
    ui::RectTransform& rect = ui::RectTransform::Ensure(object);
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return object;
}

// Returns the image so that callers can go on to make it a fill, a toggle mark or a button
// background. The default white leaves a sprite's own colours as they are.
ui::Image& AddImage(GameObject& object, const std::string& sprite, const Vec4& color = kWhite) {
    ui::Image& image = object.AddComponent<ui::Image>();
    image.SetSprite(sprite);
    image.SetColor(color);
    return image;
}

ui::Text& AddText(GameObject& object, const std::string& text, float size,
                  const Vec4& color = kWhite) {
    ui::Text& label = object.AddComponent<ui::Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    return label;
}

// Makes the object cover its parent: the anchors sit on opposite corners, and with no extra size
// or offset the rect equals the parent's and follows it when that changes.
void Stretch(GameObject& object) {
    ui::RectTransform& rect = ui::RectTransform::Ensure(object);
    rect.SetAnchors(Vec2(0), Vec2(1));
    rect.SetSizeDelta(Vec2(0));
    rect.SetAnchoredPosition(Vec2(0));
}

void BuildEffects(Scene& scene) {
    constexpr int kRingPoints = 48;
    GameObject& ring = scene.CreateObject("DemoLineRing");
    auto& line = ring.AddComponent<engine::LineRenderer>();
    std::vector<Vec3> points;
    for (int i = 0; i < kRingPoints; ++i) {
        // Splits the turn into 48 steps of 7.5 degrees around the centre of DemoRing. For i = 12
        // the angle is a quarter turn, which gives the point (0, 0.05, -0.9). The height of 0.05
        // keeps the line above the disc at 0.01.
        const float angle = 2.0f * engine::math::kPi * static_cast<float>(i) / kRingPoints;
        points.emplace_back(1.6f * std::cos(angle), 0.05f, -2.5f + 1.6f * std::sin(angle));
    }
    line.SetPositions(std::move(points));
    // The last point, i = 47, lies one step short of the first; the loop draws that missing piece.
    line.SetLoop(true);
    line.SetWidth(0.12f);
    line.SetColor({1.0f, 0.3f, 0.2f, 1});

    GameObject& sparks = scene.CreateObject("DemoSparks");
    // The cylinder's top is at 0.75 + 1.5 / 2 = 1.5, so the sparks start just above it.
    sparks.transform().SetPosition({3, 1.6f, 0});
    auto& effect = sparks.AddComponent<engine::ParticleSystem>();
    effect.SetLooping(true);
    effect.SetDuration(1.2f);
    auto& style = sparks.AddComponent<engine::render::ParticleStyle>();
    style.SetColor({1.0f, 0.85f, 0.3f, 1});
    style.SetCount(24);
    // Comes last, so the effect starts with its duration, looping and style already in place.
    effect.Play();

    GameObject& damage = scene.CreateObject("DemoDamageText");
    // Shares x and z with DemoBox, whose top is at 1.5, so the number floats above the box.
    damage.transform().SetPosition({-3, 2.2f, 0});
    damage.transform().SetEulerAngles({38, 0, 0});
    auto& text = damage.AddComponent<engine::TextMesh>();
    text.SetText("-25");
    text.SetSize(0.7f);
    text.SetColor({1.0f, 0.95f, 0.3f, 1});
}

void BuildHealthBar(Scene& scene) {
    // Laid out in canvas units and scaled down into the scene, as world panels usually are.
    constexpr float kUnitsPerMetre = 100.0f;
    GameObject& canvasObject = scene.CreateObject("DemoHealthBar");
    ui::Canvas& canvas = canvasObject.AddComponent<ui::Canvas>();
    canvas.SetRenderMode(ui::RenderMode::WorldSpace);
    // Placed after the mode: a new canvas starts as a screen canvas and moves to the screen.
    canvasObject.transform().SetPosition({0, 2.3f, 1});
    canvasObject.transform().SetEulerAngles({38, 0, 0});
    // At a hundredth of its size, the panel of 240 by 36 units measures 2.4 by 0.36 in the world.
    canvasObject.transform().SetLocalScale(Vec3(1.0f / kUnitsPerMetre));
    ui::RectTransform::Ensure(canvasObject).SetSizeDelta({240, 36});
    GameObject& back = Element(scene, "Back", canvasObject, Vec2(0.5f), Vec2(0), {240, 36});
    AddImage(back, "", {0.1f, 0.1f, 0.1f, 0.8f});
    // Smaller than the back by 10 in both directions, which leaves a dark border of 5 units around
    // the fill.
    GameObject& fill = Element(scene, "Fill", back, Vec2(0.5f), Vec2(0), {230, 26});
    ui::Image& bar = AddImage(fill, "", {0.3f, 0.9f, 0.3f, 1});
    bar.SetImageType(ui::Image::Type::Filled);
    bar.SetFillAmount(0.7f);
    // Centred 44 above the bar's middle and 50 high, the label begins at 19, just clear of the
    // bar's upper edge at 18.
    GameObject& level = Element(scene, "Level", canvasObject, Vec2(0.5f), {0, 44}, {240, 50});
    AddText(level, "Lv 3", 36);
}

void BuildIconRow(Scene& scene, GameObject& canvas) {
    const char* icons[] = {sprites::kHeart,          sprites::kFinger, sprites::kPortraitPlayer,
                           sprites::kPortraitEnemyA, sprites::kVersus, sprites::kArrowDown,
                           sprites::kJoystickBase};
    // Seven icons at a step of 150 run from -450 to -450 + 6 * 150 = 450, which centres the row.
    // Adding or removing an icon means moving the start by 75 to keep it centred.
    float x = -450.0f;
    for (const char* icon : icons) {
        GameObject& object = Element(scene, std::string("Icon_") + icon, canvas, {0.5f, 1.0f},
                                     {x, -330}, {120, 120});
        AddImage(object, icon);
        x += 150.0f;
    }
    GameObject& ring = Element(scene, "RadialFill", canvas, {0.5f, 1.0f}, {-300, -500}, {150, 150});
    ui::Image& radial = AddImage(ring, sprites::kCoin);
    radial.SetImageType(ui::Image::Type::Filled);
    radial.SetFillMethod(ui::Image::FillMethod::Radial360);
    radial.SetFillAmount(0.7f);
    // Spans x from -100 to 400, while the coin beside it ends at -225, so the two share one line
    // without touching.
    GameObject& bar = Element(scene, "HealthFill", canvas, {0.5f, 1.0f}, {150, -500}, {500, 50});
    AddImage(bar, "", {0.15f, 0.15f, 0.15f, 0.7f});
    GameObject& inner = Element(scene, "Fill", bar, Vec2(0.5f), Vec2(0), {490, 40});
    ui::Image& fill = AddImage(inner, "", {0.9f, 0.25f, 0.25f, 1});
    fill.SetImageType(ui::Image::Type::Filled);
    fill.SetFillAmount(0.45f);
}

void BuildSlider(Scene& scene, GameObject& canvas) {
    GameObject& object = Element(scene, "DemoSlider", canvas, {0.5f, 0.0f}, {0, 470}, {700, 44});
    AddImage(object, "", {0.12f, 0.12f, 0.16f, 0.85f});
    // The area covers the track and the fill covers the area, so the fill begins at the full size
    // of the track. The handle hangs from the track itself, outside the area.
    GameObject& area = scene.CreateObject("Fill Area", &object);
    Stretch(area);
    GameObject& fill = scene.CreateObject("Fill", &area);
    Stretch(fill);
    AddImage(fill, "", {0.35f, 0.85f, 0.45f, 1});
    GameObject& handle = Element(scene, "Handle", object, Vec2(0.5f), Vec2(0), {80, 80});
    AddImage(handle, sprites::kJoystickHandle);
    // Added after the fill and the handle, since it is given pointers to their rects. The value is
    // set once both are linked, so the slider already knows the parts it has to move.
    ui::Slider& slider = object.AddComponent<ui::Slider>();
    slider.SetFillRect(&ui::RectTransform::Ensure(fill));
    slider.SetHandleRect(&ui::RectTransform::Ensure(handle));
    slider.SetValue(0.6f);
}

void BuildToggle(Scene& scene, GameObject& canvas) {
    GameObject& object = Element(scene, "DemoToggle", canvas, {0.5f, 0.0f}, {-250, 620}, {90, 90});
    AddImage(object, sprites::kWhiteSquare);
    GameObject& mark = Element(scene, "Mark", object, Vec2(0.5f), Vec2(0), {60, 60});
    ui::Image& markImage = AddImage(mark, "", {0.2f, 0.7f, 0.3f, 1});
    ui::Toggle& toggle = object.AddComponent<ui::Toggle>();
    // Linked before the toggle is switched on, so the toggle knows its mark when the state is set.
    toggle.SetMarkGraphic(&markImage);
    toggle.SetIsOn(true);
    // A child of the canvas, not of the toggle, so it is placed on its own: it starts at 60 - 230
    // = -170, which leaves 35 units after the toggle's right edge at -205. Moving the toggle does
    // not move it.
    GameObject& label = Element(scene, "Label", canvas, {0.5f, 0.0f}, {60, 620}, {460, 90});
    AddText(label, "Music", 56).SetAlignment(ui::TextAlignment::Left);
}

void BuildButton(Scene& scene, GameObject& canvas) {
    GameObject& object = Element(scene, "DemoButton", canvas, {0.5f, 0.0f}, {0, 250}, {480, 150});
    ui::Image& background = AddImage(object, "", {0.18f, 0.55f, 0.95f, 1});
    GameObject& label = scene.CreateObject("ClickText", &object);
    Stretch(label);
    ui::Text& text = AddText(label, "Play", 64);
    ui::Button& button = object.AddComponent<ui::Button>();
    button.SetTargetGraphic(&background);
    // Sits on the same object as the button that calls it, and holds the text that the button
    // shows.
    auto& counter = object.AddComponent<DemoClickCounter>(text);
    button.OnClick.Add(&counter, &DemoClickCounter::OnClicked);
}

// The title, coins and icons hang from the top edge with negative offsets, while the slider,
// toggle and button stand on the bottom edge with positive ones. A taller canvas therefore widens
// the gap between the two groups and leaves the spacing inside them alone.
void BuildInterface(Scene& scene) {
    GameObject& canvas = scene.CreateObject("DemoCanvas");
    canvas.AddComponent<ui::Canvas>();
    GameObject& title = Element(scene, "Title", canvas, {0.5f, 1.0f}, {0, -90}, {1000, 120});
    AddText(title, "Mergelings", 80, {1, 1, 1, 1});
    GameObject& coins = Element(scene, "CoinText", canvas, {0.5f, 1.0f}, {0, -200}, {900, 100});
    AddText(coins, "Coins: 250 <sprite=0>", 64, {1.0f, 0.95f, 0.7f, 1});
    BuildIconRow(scene, canvas);
    BuildSlider(scene, canvas);
    BuildToggle(scene, canvas);
    BuildButton(scene, canvas);
}

}  // namespace

void BuildDemoScene(Scene& scene) {
    BuildWorld(scene);
    BuildEffects(scene);
    BuildHealthBar(scene);
    BuildInterface(scene);
}

}  // namespace app
