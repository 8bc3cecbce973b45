#include "engine/render/FrameBuilder.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <gtest/gtest.h>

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

    DrawList Build() {
        DrawList list;
        engine::render::FrameBuilder(scene(), Vec2(engine::Camera::ScreenSize()), metrics_)
            .Build(list);
        return list;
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
        ASSERT_EQ(list.Textures().size(), 1u);
        const DrawTexture& image = list.Textures()[0];
        EXPECT_EQ(image.kind, DrawTexture::Kind::Text);
        sizes.insert(image.pixelSize);
        const Vec2 left(ScreenOf({-0.5f, 0, distance}));
        const Vec2 right(ScreenOf({0.5f, 0, distance}));
        float drawnLeft = 1e9f;
        float drawnRight = -1e9f;
        list.ForEach([&](const engine::render::DrawTriangle& triangle) {
            for (const auto& corner : triangle.corners) {
                drawnLeft = std::min(drawnLeft, corner.position.x);
                drawnRight = std::max(drawnRight, corner.position.x);
            }
        });
        const float boxWidth = std::abs(right.x - left.x);
        EXPECT_LE(drawnRight - drawnLeft, boxWidth + 0.5f) << "at " << distance;
        EXPECT_GE(drawnRight - drawnLeft, boxWidth * 0.95f) << "shrunk no further than needed";
    }
    // The distances span three times the size: about eight steps, where shrinking to whole
    // pixel sizes drew seventeen.
    EXPECT_LE(sizes.size(), 10u);
}

}  // namespace
