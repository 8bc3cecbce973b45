#include "engine/render/FrameBuilder.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "engine/fx/Material.h"
#include "engine/fx/TextMesh.h"
#include "engine/render/RenderView.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using engine::render::DrawList;
using engine::render::DrawTexture;
using render_testing::RenderFixture;

/// Glyphs of a fixed share of the font size, so a text's width follows its size exactly.
class EvenMetrics : public engine::render::TextMetrics {
  public:
    float Width(const std::string& text, int pixelSize) override {
        return static_cast<float>(text.size()) * 0.6f * static_cast<float>(pixelSize);
    }
    float Height(int pixelSize) override { return 1.2f * static_cast<float>(pixelSize); }
    float LineHeight(int pixelSize) override { return 1.2f * static_cast<float>(pixelSize); }
};

class FrameBuilderTest : public RenderFixture {
  protected:
    /// A panel in the world with a long figure in a box too narrow for it, shrinking to fit.
    engine::GameObject& FigurePanel() {
        engine::GameObject& panel = scene().CreateObject("Panel");
        panel.AddComponent<engine::ui::Canvas>().SetRenderMode(engine::ui::RenderMode::WorldSpace);
        panel.transform().SetLocalScale(Vec3(0.01f));
        engine::ui::RectTransform::Ensure(panel).SetSizeDelta({100, 40});
        auto& text = panel.AddComponent<engine::ui::Text>();
        text.SetText("435336");
        text.SetFontSize(30);
        text.SetShrinksToFit(true);
        return panel;
    }

    DrawList Build(bool handsShapes = false) {
        DrawList list;
        engine::render::FrameBuilder(scene(), Vec2(engine::Camera::ScreenSize()), metrics_,
                                     handsShapes)
            .Build(list);
        return list;
    }

    /// A number standing in the world, a line of one unit at scale 1.
    engine::TextMesh& Number() {
        auto& text = scene().CreateObject("Number").AddComponent<engine::TextMesh>();
        text.SetText("42");
        text.SetSize(1.0f);
        return text;
    }

    /// The width and height of what the list draws, in pixels.
    static Vec2 DrawnSize(const DrawList& list) {
        Vec2 low(1e9f);
        Vec2 high(-1e9f);
        list.ForEach([&](const engine::render::DrawTriangle& triangle) {
            for (const auto& corner : triangle.corners) {
                low = glm::min(low, corner.position);
                high = glm::max(high, corner.position);
            }
        });
        return high - low;
    }

    static std::size_t CountIn(const DrawList& list, DrawList::Layer layer) {
        std::size_t count = 0;
        list.ForEachIn(layer, [&](const engine::render::DrawTriangle&) { ++count; });
        return count;
    }

    EvenMetrics metrics_;
};

// A shrinking figure on a panel the camera nears step by step fits its box at every distance,
// and is drawn from a few images of stepped sizes, not a new size at each distance.
TEST_F(FrameBuilderTest, AShrinkingFigureInTheWorldFitsFromAFewImageSizes) {
    engine::GameObject& panel = FigurePanel();
    std::set<int> sizes;
    for (float distance = 6.0f; distance > 2.0f; distance -= 0.05f) {
        panel.transform().SetPosition({0, 0, distance});
        const DrawList list = Build();
        ASSERT_FALSE(list.Textures().empty());
        for (const DrawTexture& image : list.Textures()) {  // the figure's digits
            EXPECT_EQ(image.kind, DrawTexture::Kind::Text);
            EXPECT_EQ(image.pixelSize, list.Textures()[0].pixelSize);
        }
        sizes.insert(list.Textures()[0].pixelSize);
        const Vec2 left(ScreenOf({-0.5f, 0, distance}));
        const Vec2 right(ScreenOf({0.5f, 0, distance}));
        const float drawnWidth = DrawnSize(list).x;
        const float boxWidth = std::abs(right.x - left.x);
        EXPECT_LE(drawnWidth, boxWidth + 0.5f) << "at " << distance;
        EXPECT_GE(drawnWidth, boxWidth * 0.95f) << "shrunk no further than needed";
    }
    // The distances span three times the size: about eight steps, where shrinking to whole
    // pixel sizes drew seventeen.
    EXPECT_LE(sizes.size(), 10u);
}

// A number popping up by its own scale, made to be drawn from its full size's images, asks for
// one image size all the way up while its drawing grows with the scale; one that is not made so
// asks for a size at each step it passes through.
TEST_F(FrameBuilderTest, ANumberGrowingByItsOwnScaleIsDrawnFromItsFullSizesImages) {
    engine::TextMesh& text = Number();
    text.transform().SetPosition({0, 0, 6});
    const auto drawnAt = [&](float scale, std::set<int>& sizes) {
        text.transform().SetLocalScale(Vec3(scale));
        const DrawList list = Build();
        for (const DrawTexture& image : list.Textures()) {
            sizes.insert(image.pixelSize);
        }
        return list.Textures().empty() ? 0.0f : DrawnSize(list).y;
    };
    std::set<int> fullSizes;
    std::set<int> shownSizes;
    const float fullHeight = drawnAt(1.0f, fullSizes);
    ASSERT_GT(fullHeight, 20.0f);
    text.SetImagesAtFullScale(true);
    for (float scale = 0.1f; scale <= 1.0f; scale += 0.05f) {
        const float height = drawnAt(scale, fullSizes);
        if (height > 0.0f) {
            EXPECT_NEAR(height, fullHeight * scale, 1.0f) << "at scale " << scale;
        }
    }
    EXPECT_EQ(fullSizes.size(), 1u);
    text.SetImagesAtFullScale(false);
    for (float scale = 0.1f; scale <= 1.0f; scale += 0.05f) {
        drawnAt(scale, shownSizes);
    }
    EXPECT_GT(shownSizes.size(), 8u);
}

// What lies wholly off the screen is left out of the frame, and a text there makes no image;
// what reaches into the screen, however little, stays whole.
TEST_F(FrameBuilderTest, WhatLiesOffTheScreenIsLeftOutAndItsTextMakesNoImage) {
    engine::TextMesh& text = Number();
    const float halfHeight =
        6.0f * std::tan(glm::radians(0.5f * engine::Camera::Main(scene())->FieldOfView()));
    const struct {
        Vec3 at;
        bool shown;
    } cases[] = {
        {{0, 0, 6}, true},                    // in the middle
        {{0, halfHeight * 3.0f, 6}, false},   // far above
        {{-halfHeight * 5.0f, 0, 6}, false},  // far to the left
        {{0, 0, -6}, false},                  // behind the camera
    };
    for (const auto& [at, shown] : cases) {
        text.transform().SetPosition(at);
        const DrawList list = Build();
        EXPECT_EQ(list.Textures().size(), shown ? 2u : 0u) << "at " << at.x << ", " << at.y;
        EXPECT_EQ(list.Count(), shown ? 4u : 0u) << "at " << at.x << ", " << at.y;
    }
    DrawList list;
    list.SetBounds(Vec2(100, 50));
    list.AddQuad(DrawList::Layer::Screen,
                 {Vec2(-30, -30), Vec2(-1, -30), Vec2(-1, -1), Vec2(-30, -1)}, engine::Vec4(1), -1,
                 0.0f);
    EXPECT_EQ(list.Count(), 0u);
    // A quad reaching in by a pixel, and one spanning the whole surface from beyond it, stay.
    list.AddQuad(DrawList::Layer::Screen, {Vec2(-30, 10), Vec2(1, 10), Vec2(1, 20), Vec2(-30, 20)},
                 engine::Vec4(1), -1, 0.0f);
    list.AddQuad(DrawList::Layer::Ground,
                 {Vec2(-500, -500), Vec2(600, -500), Vec2(600, 600), Vec2(-500, 600)},
                 engine::Vec4(1), -1, 0.0f);
    EXPECT_EQ(list.Count(), 4u);
}

// A surface whose GPU draws shapes is handed the opaque standing ones whole, placed and coloured
// as the CPU would draw them; ground and translucent shapes keep their triangles (and their
// order among the ground and the effects), and hidden ones are neither.
TEST_F(FrameBuilderTest, ASurfaceThatDrawsShapesIsHandedTheOpaqueStandingOnes) {
    using engine::render::MeshShape;
    auto& box = Shape(MeshShape::Box, {0, 0, 6}, Vec3(1), {1, 0, 0, 1}, "Box");
    auto& mirrored = Shape(MeshShape::Sphere, {1, 0, 6}, Vec3(-1, 1, 1), {0, 0, 1, 1}, "Mirrored");
    auto glow = std::make_shared<engine::Material>("Glow");
    glow->EnableKeyword(engine::render::MeshRenderer::kEmissionKeyword);
    mirrored.SetMaterial(glow);
    Shape(MeshShape::Sphere, {-1, 0, 6}, Vec3(1), {0, 1, 0, 0.5f}, "Translucent");
    Shape(MeshShape::Disc, {0, -1, 6}, Vec3(3), {0.5f, 0.5f, 0.5f, 1}, "Ground");
    Shape(MeshShape::Box, {0, 1, 6}, Vec3(1), {1, 1, 0, 1}, "Hidden").gameObject().SetActive(false);

    const DrawList handed = Build(true);
    ASSERT_EQ(handed.Shapes().size(), 2u);
    for (const auto& shape : handed.Shapes()) {
        const bool isBox = shape.shape == MeshShape::Box;
        const engine::render::MeshRenderer& from = isBox ? box : mirrored;
        EXPECT_EQ(shape.localToWorld, from.LocalToWorld());
        EXPECT_EQ(shape.color, from.DrawnColor());
        EXPECT_EQ(shape.glow, !isBox);
    }
    const engine::render::RenderView view =
        engine::render::RenderView::FromCamera(camera(), Vec2(engine::Camera::ScreenSize()));
    EXPECT_EQ(handed.GetShapeView().viewProjection, view.viewProjection);
    EXPECT_EQ(handed.GetShapeView().eye, view.eye);

    const DrawList projected = Build(false);
    EXPECT_TRUE(projected.Shapes().empty());
    EXPECT_EQ(CountIn(handed, DrawList::Layer::Ground),
              CountIn(projected, DrawList::Layer::Ground));
    EXPECT_GT(CountIn(handed, DrawList::Layer::Ground), 0u);
    // Only the translucent sphere's faces are left in the world layer.
    EXPECT_GT(CountIn(handed, DrawList::Layer::World), 0u);
    handed.ForEachIn(DrawList::Layer::World, [](const engine::render::DrawTriangle& triangle) {
        EXPECT_FLOAT_EQ(triangle.corners[0].color.w, 0.5f);
    });
    EXPECT_GT(CountIn(projected, DrawList::Layer::World), CountIn(handed, DrawList::Layer::World));
}

}  // namespace
