#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "app/driver/AutomationDriver.h"
#include "app/modes/GameApp.h"
#include "board/save/MonstersVM.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/fx/TextMesh.h"
#include "engine/platform/Camera.h"
#include "engine/platform/DataFolder.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/OffScreenIndicator.h"
#include "engine/ui/RectTransform.h"
#include "fight/CameraControl/FightFraming.h"
#include "fight/Panels/HealthPanel.h"
#include "fight/Panels/StatsPanel.h"
#include "fight/StartFightAnimation/FightPanel.h"
#include "units/DamageText.h"

namespace {

using engine::Json;

/// The tenth level in-process at a phone size, from a data folder whose board holds a strong
/// army, the player hunting the nearest living enemy until the end page opens.
class FightFramingTest : public ::testing::TestWithParam<std::tuple<int, int>> {
  protected:
    static constexpr int kTenthLevelIndex = 9;
    /// The longest the level is played, in frames: four minutes of game.
    static constexpr int kLongestLevel = 60 * 240;

    FightFramingTest() : folder_(engine::DataFolder::MakeTemporary("mergelings-fight-framing")) {
        engine::Log::SetEcho(false);
        std::filesystem::create_directories(folder_ / "Saves");
        std::ofstream(folder_ / "settings.json") << R"({"Level":)" << kTenthLevelIndex << "}\n";
        std::ofstream board(folder_ / "Saves" / "Monsters.txt");
        board << R"({"_save":[)";
        for (int cell = 0; cell < 12; ++cell) {
            board << (cell ? "," : "") << R"({"_monsterType":)" << cell % 2
                  << R"(,"_level":8,"_pointPos":{"x":)" << cell / 4 << R"(,"y":)" << cell % 4
                  << "}}";
        }
        board << "]}\n";
        board.close();
        MonstersVM::ResetForTests();
        app::CommandLine options;
        options.headless = options.script = true;
        options.seed = 5;
        options.width = std::get<0>(GetParam());
        options.height = std::get<1>(GetParam());
        options.dataDir = folder_.string();
        game_ = std::make_unique<app::GameApp>(options);
        driver_ = std::make_unique<app::AutomationDriver>(*game_);
    }
    ~FightFramingTest() override {
        driver_.reset();
        game_.reset();
        MonstersVM::ResetForTests();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    Json Send(const Json& command) {
        bool quit = false;
        return driver_->Handle(command.dump(), quit);
    }
    Json State() { return Send(Json{{"cmd", "state"}}); }
    engine::ui::Rect ScreenRectOf(const std::string& name) {
        engine::GameObject* object = game_->Scene().FindObject(name);
        auto* rect = object ? object->GetComponent<engine::ui::RectTransform>() : nullptr;
        return rect ? rect->ScreenRect() : engine::ui::Rect{};
    }
    /// Taps the start button and waits in the arena; false when it does not open.
    bool EnterTheArena() {
        Send(Json{{"cmd", "step"}, {"frames", 5}});
        Send(Json{{"cmd", "tap"}, {"name", "StartButton"}});
        Send(Json{{"cmd", "step"}, {"seconds", 1}});
        return State()["phase"] == "fight";
    }
    /// The lowest edge of the top bar and the top edge of the versus panel's billets, in pixels
    /// from the bottom.
    std::pair<float, float> TopBarAndBillets() {
        return {std::min(ScreenRectOf("LevelText").min.y, ScreenRectOf("SettingsButton").min.y),
                ScreenRectOf("PlayerBillet").max.y};
    }
    /// The joystick toward the nearest living enemy; released while the player fights.
    void Steer(const Json& fight) {
        const Json& player = fight["player"];
        std::optional<std::pair<float, float>> way;
        float nearest = 1e9f;
        for (const Json& enemy : fight["enemies"]) {
            const float dx = enemy["position"][0].get<float>() - player["position"][0].get<float>();
            const float dz = enemy["position"][2].get<float>() - player["position"][2].get<float>();
            const float distance = std::hypot(dx, dz);
            if (enemy["alive"] == true && distance < nearest && distance > 1e-3f) {
                nearest = distance;
                way = {dx / distance, dz / distance};
            }
        }
        if (player["inFight"] == true || !way) {
            Send(Json{{"cmd", "joystick"}, {"release", true}});
        } else {
            Send(Json{{"cmd", "joystick"}, {"x", way->first}, {"y", way->second}});
        }
    }

    std::filesystem::path folder_;
    std::unique_ptr<app::GameApp> game_;
    std::unique_ptr<app::AutomationDriver> driver_;
};

TEST_P(FightFramingTest, BothCharactersOfEveryPlayersFightStayBetweenTheTopBarAndTheVersusPanel) {
    const auto [width, height] = GetParam();
    ASSERT_TRUE(EnterTheArena());
    // The safe area: under the top bar, over the versus panel's row of billets (where they stand
    // once slid in), inside the screen's sides.
    const auto [top, billetsTop] = TopBarAndBillets();
    ASSERT_GT(top, billetsTop);

    const auto* framing =
        game_->Scene().FindObjectOfType<FightSystem::CameraControl::FightFraming>();
    ASSERT_NE(framing, nullptr);
    int fightFrames = 0;
    int fights = 0;
    int framesSinceFight = 0;
    float furthest = 0.0f;
    bool wasFighting = false;
    for (int frame = 0; frame < kLongestLevel; ++frame) {
        const Json state = State();
        if (state["endPage"]["open"] == true || !state["fight"].is_object()) {
            break;
        }
        const Json& fight = state["fight"];
        const bool fighting = fight["player"]["inFight"] == true;
        fights += fighting && !wasFighting ? 1 : 0;
        wasFighting = fighting;
        furthest = std::max(furthest, framing->PullBack());
        framesSinceFight = fighting ? 0 : framesSinceFight + 1;
        // Two seconds after a fight the camera is back where the follow keeps it.
        if (fights > 0 && framesSinceFight == 120) {
            EXPECT_LT(framing->PullBack(), 0.05f) << "after fight " << fights;
        }
        if (fighting) {
            ++fightFrames;
            const Json& opponent = fight["player"]["opponent"];
            ASSERT_TRUE(opponent.is_number()) << fight["player"].dump();
            for (const Json& fighter :
                 {fight["player"], fight["enemies"][opponent.get<std::size_t>()]}) {
                const Json& screen = fighter["screen"];
                ASSERT_TRUE(screen.is_array()) << "frame " << frame;
                const float x = screen[0].get<float>();
                const float y = screen[1].get<float>();
                EXPECT_TRUE(x >= 0 && x <= width && y >= billetsTop && y <= top)
                    << "fight " << fights << " frame " << frame << ": a fighter at (" << x << ", "
                    << y << "), safe from y " << billetsTop << " to " << top;
            }
        }
        if (frame % 6 == 0 || fighting) {
            Steer(fight);
        }
        Send(Json{{"cmd", "step"}, {"frames", 1}});
        if (HasFailure()) {
            return;  // the first frame out tells it; the rest would repeat it
        }
    }
    EXPECT_GE(fights, 3);
    EXPECT_GT(furthest, 1.0f);  // some fight needed the pull-back
    EXPECT_GT(fightFrames, 300);
}

TEST_P(FightFramingTest, NoLabelOrOffScreenMarkerIsDrawnOverTheTopBarOrTheVersusPanel) {
    ASSERT_TRUE(EnterTheArena());
    // Plain names, not a structured binding: the lambda below captures them, which the web
    // build's clang does not allow for bindings.
    const std::pair<float, float> bars = TopBarAndBillets();
    const float top = bars.first;
    const float billetsTop = bars.second;
    engine::Scene& scene = game_->Scene();
    const auto* versus = scene.FindObjectOfType<FightSystem::StartFightAnimation::FightPanel>();
    ASSERT_NE(versus, nullptr);
    const engine::Camera* camera = engine::Camera::Main(scene);
    auto over = [&](float low, float high) {
        return high > top || (versus->IsShowing() && low < billetsTop);
    };
    int panelsSeen = 0;
    int healPanelsSeen = 0;
    int numbersSeen = 0;
    int markersSeen = 0;
    int markersUp = 0;
    // The player first backs away from the enemies ahead, so that their markers stand at the top.
    constexpr int kBackingAway = 60;
    // Whether a floating panel under this object is drawn over a band; false when not drawn.
    auto panelOver = [&](const engine::Component& panel, int& seen) {
        const engine::GameObject* canvas = panel.transform().Find("Canvas");
        const auto* group = canvas ? canvas->GetComponent<engine::ui::CanvasGroup>() : nullptr;
        if (group == nullptr || group->Alpha() <= 0.01f) {
            return false;
        }
        const engine::ui::Rect rect =
            canvas->GetComponent<engine::ui::RectTransform>()->ScreenRect();
        if (rect.IsEmpty()) {
            return false;  // not in front of the camera
        }
        ++seen;
        return over(rect.min.y, rect.max.y);
    };
    for (int frame = 0; frame < kLongestLevel; ++frame) {
        const Json state = State();
        if (state["endPage"]["open"] == true || !state["fight"].is_object()) {
            break;
        }
        for (const FightSystem::StatsPanel* panel :
             scene.FindObjectsOfType<FightSystem::StatsPanel>()) {
            EXPECT_FALSE(panelOver(*panel, panelsSeen)) << "frame " << frame << ": a stats panel";
        }
        for (const FightSystem::HealthPanel* panel :
             scene.FindObjectsOfType<FightSystem::HealthPanel>()) {
            EXPECT_FALSE(panelOver(*panel, healPanelsSeen))
                << "frame " << frame << ": a heal panel";
        }
        // A marker's centre placed flush with the edge of what is clear: the drawn one sits
        // further in by more than half its size, so it is clear when this is.
        for (const engine::ui::OffScreenIndicator* marker :
             scene.FindObjectsOfType<engine::ui::OffScreenIndicator>()) {
            if (!marker->IsActiveAndEnabled() || !marker->ShowArrow()) {
                continue;
            }
            const auto placement = marker->Locate(*camera, 0.0f);
            if (placement.onScreen) {
                continue;
            }
            ++markersSeen;
            markersUp += placement.angle > 45.0f && placement.angle < 135.0f ? 1 : 0;
            EXPECT_FALSE(over(placement.screen.y - 0.5f, placement.screen.y + 0.5f))
                << "frame " << frame << ": an off-screen marker at y " << placement.screen.y;
        }
        for (const FightSystem::Monsters::DamageText* number :
             scene.FindObjectsOfType<FightSystem::Monsters::DamageText>()) {
            const auto* text = number->gameObject().GetComponent<engine::TextMesh>();
            const float scale = number->transform().LocalScale().y;
            if (text == nullptr || text->Color().w <= 0.01f || scale <= 0.01f) {
                continue;
            }
            ++numbersSeen;
            const engine::Vec3 at = number->transform().Position();
            const float half = text->Size() * scale * 0.5f;
            const engine::Vec3 low = camera->WorldToScreenPoint(at - engine::Vec3(0, half, 0));
            const engine::Vec3 high = camera->WorldToScreenPoint(at + engine::Vec3(0, half, 0));
            EXPECT_FALSE(low.z > 0 && over(std::min(low.y, high.y), std::max(low.y, high.y)))
                << "frame " << frame << ": a damage number at y " << low.y;
        }
        if (HasFailure()) {
            return;
        }
        if (frame < kBackingAway) {
            Send(Json{{"cmd", "joystick"}, {"x", 0}, {"y", -1}});
        } else if (frame % 6 == 0 || state["fight"]["player"]["inFight"] == true) {
            Steer(state["fight"]);
        }
        Send(Json{{"cmd", "step"}, {"frames", 1}});
    }
    EXPECT_GT(markersUp, 10);
    EXPECT_GT(panelsSeen, 100);
    EXPECT_GT(numbersSeen, 100);
    EXPECT_GT(healPanelsSeen, 100);
    EXPECT_GT(markersSeen, 100);
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, FightFramingTest,
                         ::testing::Values(std::make_tuple(540, 960), std::make_tuple(390, 844)),
                         [](const auto& info) {
                             return std::to_string(std::get<0>(info.param)) + "x" +
                                    std::to_string(std::get<1>(info.param));
                         });

}  // namespace
