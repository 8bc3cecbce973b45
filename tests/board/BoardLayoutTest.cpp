/*
 * Plays the game's first run on several screen sizes and checks in pixels that buttons stay apart
 * and on the safe screen, and that the tutorial's hand hides no text. Each case starts a headless
 * game of the given size, steps it until the layout stands, and measures it at two moments: at the
 * start, and after a purchase and the first merge. Safe-area insets and MonstersVM are shared by
 * the whole process, so they are set before the game is built and put back after it.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/driver/AutomationDriver.h"
#include "app/modes/GameApp.h"
#include "board/save/MonstersVM.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/SafeArea.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace {

using engine::SafeArea;
using engine::Vec2;
using engine::ui::Rect;

// One test case. The name becomes the end of the test's name, so it must be unique and hold only
// letters, digits or underscores.
struct Screen {
    const char* name;
    int width;
    int height;
    SafeArea::Insets insets;
};

/// Overlap beyond this is an overlap; touching edges are not. [pixels]
constexpr float kTolerance = 0.5f;

// Two rectangles overlap only if they do so on both axes by more than the tolerance. With a ending
// at x = 100, a b starting at 99.6 gives 100.1 < 100, no overlap; one starting at 99 gives 99.5 <
// 100 and counts.
bool Overlap(const Rect& a, const Rect& b) {
    return a.min.x + kTolerance < b.max.x && b.min.x + kTolerance < a.max.x &&
           a.min.y + kTolerance < b.max.y && b.min.y + kTolerance < a.max.y;
}

// Each side may stick out by up to the tolerance: against an outer left edge of 0, an inner edge
// at -0.5 passes and one at -0.6 fails.
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.min.x + kTolerance >= outer.min.x && inner.min.y + kTolerance >= outer.min.y &&
           inner.max.x <= outer.max.x + kTolerance && inner.max.y <= outer.max.y + kTolerance;
}

std::string Describe(const Rect& rect) {
    return "[" + std::to_string(rect.min.x) + ", " + std::to_string(rect.min.y) + " .. " +
           std::to_string(rect.max.x) + ", " + std::to_string(rect.max.y) + "]";
}

/// The real game at a phone or tablet size, with a notch's safe area or none, on its first run.
class BoardLayoutTest : public ::testing::TestWithParam<Screen> {
  protected:
    void SetUp() override {
        folder_ = engine::DataFolder::MakeTemporary("mergelings-layout");
        engine::Log::SetEcho(false);
        // Set before the game is built, so that its first layout already uses these insets.
        SafeArea::SetInsets(GetParam().insets);
        // Without this, records left by an earlier case would stop this from being a first run,
        // and the tutorial would not start at the shop.
        MonstersVM::ResetForTests();
        app::CommandLine options;
        options.headless = true;
        options.script = true;
        options.seed = 3;
        options.dataDir = folder_.string();
        options.width = GetParam().width;
        options.height = GetParam().height;
        game_ = std::make_unique<app::GameApp>(options);
        driver_ = std::make_unique<app::AutomationDriver>(*game_);
        // Gives the scene a few frames to start and lay itself out before anything is measured.
        Send(R"({"cmd":"step","frames":5})");
    }
    void TearDown() override {
        // The driver refers to the game, so it is dropped first; the folder is removed only when
        // both are gone.
        driver_.reset();
        game_.reset();
        MonstersVM::ResetForTests();
        // The insets are static and would otherwise carry over into later tests of the same
        // process.
        SafeArea::SetInsets({});
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    engine::Json Send(const std::string& line) {
        bool quit = false;
        return driver_->Handle(line, quit);
    }

    // The part of this case's screen that the insets leave free. RectOf gives a corner and a size,
    // turned here into the two corners that Inside and Overlap compare.
    Rect SafeScreen() const {
        Vec2 min;
        Vec2 size;
        SafeArea::RectOf(Vec2(GetParam().width, GetParam().height), min, size);
        return Rect{min, min + size};
    }

    /// Every element a press can reach now: shown, enabled, on a screen-space canvas.
    std::vector<engine::ui::Selectable*> Interactive() {
        std::vector<engine::ui::Selectable*> shown;
        for (engine::ui::Selectable* element :
             game_->Scene().FindObjectsOfType<engine::ui::Selectable>()) {
            // Elements without a rectangle or a canvas, and those on a canvas in the world, are
            // left out. RectOf uses the RectTransform without a check, so callers rely on this
            // filter.
            const auto* rect = element->gameObject().GetComponent<engine::ui::RectTransform>();
            if (element->IsActiveAndEnabled() && rect && rect->RootCanvas() &&
                rect->RootCanvas()->Mode() == engine::ui::RenderMode::ScreenSpace) {
                shown.push_back(element);
            }
        }
        return shown;
    }

    /// Where a shown text's line of letters lies: its rectangle's width, a font size high about
    /// its middle (texts here are one centred line).
    static Rect InkOf(const engine::ui::Text& text) {
        const Rect box = text.rectTransform().ScreenRect();
        // The scale from canvas units to pixels is the box's pixel height over its height in
        // units. A box 120 pixels and 60 units high gives 2, so a font size of 20 makes a band 40
        // pixels high, 20 each way from the centre. The lower limit of 1 avoids a division by zero
        // for a flat box.
        const float pixelsPerUnit = box.Height() / std::max(1.0f, text.rectTransform().Size().y);
        const float half = text.FontSize() * pixelsPerUnit / 2;
        return Rect{Vec2(box.min.x, box.Center().y - half), Vec2(box.max.x, box.Center().y + half)};
    }

    // The object must have a RectTransform.
    static Rect RectOf(engine::GameObject& object) {
        return object.GetComponent<engine::ui::RectTransform>()->ScreenRect();
    }

    void ExpectNoOverlapAndInsideTheSafeScreen(const char* moment) {
        const std::vector<engine::ui::Selectable*> elements = Interactive();
        // With no elements the loops below would pass without checking anything. A failed ASSERT
        // leaves only this helper; the test that called it goes on.
        ASSERT_FALSE(elements.empty());
        for (std::size_t i = 0; i < elements.size(); ++i) {
            const Rect a = RectOf(elements[i]->gameObject());
            EXPECT_TRUE(Inside(a, SafeScreen()))
                << moment << ": " << elements[i]->gameObject().Name() << " " << Describe(a)
                << " leaves the safe screen " << Describe(SafeScreen());
            // Starting at i + 1 compares each pair once and never an element with itself.
            for (std::size_t j = i + 1; j < elements.size(); ++j) {
                const Rect b = RectOf(elements[j]->gameObject());
                EXPECT_FALSE(Overlap(a, b))
                    << moment << ": " << elements[i]->gameObject().Name() << " " << Describe(a)
                    << " overlaps " << elements[j]->gameObject().Name() << " " << Describe(b);
            }
        }
    }

    /// The shown finger's hand stays on the safe screen and off every shown text.
    void ExpectHandCoversNoText(const std::string& finger) {
        engine::GameObject* object = game_->Scene().FindObject(finger);
        ASSERT_NE(object, nullptr) << finger;
        // A hidden finger would make the checks below meaningless, since its hand is not on the
        // screen.
        ASSERT_TRUE(object->ActiveInHierarchy()) << finger;
        engine::GameObject* hand = object->transform().Find("Hand");
        ASSERT_NE(hand, nullptr);
        const Rect drawn = RectOf(*hand);
        EXPECT_TRUE(Inside(drawn, SafeScreen())) << finger << " " << Describe(drawn);
        for (engine::ui::Text* text : game_->Scene().FindObjectsOfType<engine::ui::Text>()) {
            const auto* rect = &text->rectTransform();
            // An empty text still has a box and a font size, so InkOf would give it a band
            // although it draws nothing.
            if (!text->IsActiveAndEnabled() || text->GetText().empty() || !rect->RootCanvas() ||
                rect->RootCanvas()->Mode() != engine::ui::RenderMode::ScreenSpace) {
                continue;
            }
            EXPECT_FALSE(Overlap(drawn, InkOf(*text)))
                << finger << "'s hand " << Describe(drawn) << " covers the text \""
                << text->GetText() << "\" of " << text->gameObject().Parent()->Name() << " "
                << Describe(InkOf(*text));
        }
    }

    std::filesystem::path folder_;
    std::unique_ptr<app::GameApp> game_;
    std::unique_ptr<app::AutomationDriver> driver_;
};

TEST_P(BoardLayoutTest, NoButtonsOverlapOrLeaveTheSafeScreenAndTheHandCoversNoText) {
    // Confirms the tutorial's step first, so that a failure below is about layout and not about a
    // finger that was never due.
    ASSERT_EQ(Send(R"({"cmd":"state"})")["tutorial"]["finger"], "shop");
    ExpectNoOverlapAndInsideTheSafeScreen("first run");
    ExpectHandCoversNoText("ShopFinger");

    // The purchase puts a second ranged monster on the board, and dragging one onto the other
    // makes the first merge, which moves the tutorial on from the shop to the start button.
    Send(R"({"cmd":"tap","target":{"name":"RangedShopButton"}})");
    Send(R"({"cmd":"drag","from":{"cell":[0,1]},"to":{"cell":[0,0]}})");
    Send(R"({"cmd":"step","frames":40})");  // the start button and the other shop grow in
    ASSERT_EQ(Send(R"({"cmd":"state"})")["tutorial"]["finger"], "start");
    ExpectNoOverlapAndInsideTheSafeScreen("after the first merge");
    ExpectHandCoversNoText("StartFinger");

    // find gives the same rectangle: [left, bottom, width, height], origin bottom left.
    const engine::Json found = Send(R"({"cmd":"find","name":"StartButton"})");
    // No frame is stepped between the find and this measurement, so both see the same layout and
    // the figures can be compared almost exactly.
    const Rect start = RectOf(*game_->Scene().FindObject("StartButton"));
    // The reply is printed on failure; going on without an array would make the reads below fail
    // less clearly.
    ASSERT_TRUE(found["rect"].is_array()) << found.dump();
    EXPECT_FLOAT_EQ(found["rect"][0].get<float>(), start.min.x);
    EXPECT_FLOAT_EQ(found["rect"][1].get<float>(), start.min.y);
    EXPECT_FLOAT_EQ(found["rect"][2].get<float>(), start.Width());
    EXPECT_FLOAT_EQ(found["rect"][3].get<float>(), start.Height());
    EXPECT_TRUE(Send(R"({"cmd":"find","cell":[0,0]})")["rect"].is_null()) << "not an element";
}

// Portrait phones from 9:16 to 9:21 and a 3:4 tablet; two with a notch and a home bar.
INSTANTIATE_TEST_SUITE_P(Screens, BoardLayoutTest,
                         ::testing::Values(Screen{"Phone360x640", 360, 640, {}},
                                           Screen{"Phone390x844", 390, 844, {}},
                                           Screen{"Phone390x844Notch", 390, 844, {0, 47, 0, 34}},
                                           Screen{"Phone412x915", 412, 915, {}},
                                           Screen{"Phone430x932", 430, 932, {}},
                                           Screen{"Phone430x932Notch", 430, 932, {0, 59, 0, 34}},
                                           Screen{"Tablet768x1024", 768, 1024, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
