/*
 * Runs the complete game headless inside the test process and checks the switch from board to
 * arena, the fight with its panels and bars, the zone, and a won and a lost level. Each test sends
 * JSON lines to the automation driver: it plays the first board, taps the start button, and from
 * there works with joystick commands and simulated time. Results come back in three ways: as the
 * state command's JSON, as scene objects read directly, and as outcomes that the finish event
 * pushes into a list of the fixture.
 */
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/driver/AutomationDriver.h"
#include "app/modes/GameApp.h"
#include "board/save/MonstersVM.h"
#include "content/frame/FrameAssets.h"
#include "engine/core/Log.h"
#include "engine/fx/LineRenderer.h"
#include "engine/platform/Camera.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "fight/Characters/Character.h"
#include "fight/Eneny/Enemy.h"
#include "fight/FightSystem.h"
#include "fight/Monsters/MonstersController.h"
#include "fight/Zone/BattleRoyale.h"
#include "frame/events/GameIsFinishedEvent.h"
#include "units/HealthBar.h"
#include "units/Monster.h"

namespace {

using engine::Json;

/// The real game in-process, driven through the automation driver from a fresh data folder.
class ArenaDriverTest : public ::testing::Test {
  protected:
    // The static monster state is reset before the game is built, because it belongs to the
    // process and not to the game object; a test run earlier could otherwise leave its board
    // behind.
    ArenaDriverTest() : folder_(engine::DataFolder::MakeTemporary("mergelings-arena-driver")) {
        engine::Log::SetEcho(false);
        MonstersVM::ResetForTests();
        app::CommandLine options;
        options.headless = true;
        options.script = true;
        options.seed = 7;
        options.dataDir = folder_.string();
        game_ = std::make_unique<app::GameApp>(options);
        driver_ = std::make_unique<app::AutomationDriver>(*game_);
        // The listener captures the fixture. The outcomes list is declared before game_, so it
        // outlives the game that may still call in.
        content::FrameAssets::Of(scene()).gameIsFinishedEvent->OnGameFinished.Add(
            static_cast<const void*>(this), "outcome",
            [this](bool isWin) { outcomes.push_back(isWin); });
    }
    ~ArenaDriverTest() override {
        // The driver was built on a reference to the game, so it goes first; the folder goes last,
        // once no game is left that could write into it.
        driver_.reset();
        game_.reset();
        MonstersVM::ResetForTests();
        // This overload reports a failure through the code instead of throwing, and an exception
        // leaving a destructor would end the process.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    engine::Scene& scene() { return game_->Scene(); }
    // The check is an EXPECT because ASSERT needs a function returning void; a refused command
    // therefore marks the test as failed, and the test goes on with the answer it got.
    Json Send(const std::string& line) {
        bool quit = false;
        Json answer = driver_->Handle(line, quit);
        EXPECT_EQ(answer["ok"], true) << line << " " << answer.dump();
        return answer;
    }
    Json State() { return Send(R"({"cmd":"state"})"); }
    // The number goes into the line as text with six decimals: Step(0.1f) sends 0.100000.
    void Step(float seconds) {
        Send(R"({"cmd":"step","seconds":)" + std::to_string(seconds) + "}");
    }

    /// A first run: buy, merge and close the new-monster panel, as the tutorial leads.
    void PlayFirstBoard() {
        Send(R"({"cmd":"step","frames":5})");
        Send(R"({"cmd":"tap","name":"RangedShopButton"})");
        // The cells are fixed, so this relies on the bought monster standing on [0,1] and its
        // partner on [0,0].
        Send(R"({"cmd":"drag","from":{"cell":[0,1]},"to":{"cell":[0,0]}})");
        Step(1.1f);
        Send(R"({"cmd":"tap","name":"NewMonsterPanel"})");
    }
    /// Holds the joystick toward the first living enemy until a fight starts (at most 10 s);
    /// the finger then comes off the screen unless it is to stay down.
    bool SteerIntoAnEnemy(bool keepHolding = false) {
        // Every round reads the state anew and corrects the direction, since both sides may have
        // moved during the last 0.1 s.
        for (int i = 0; i < 100; ++i) {
            const Json fight = State()["fight"];
            // One pair of fighters reads as 2 here, not as 1. The comparison is for equality, so a
            // higher count would not end the search.
            if (fight["activeFights"] == 2) {
                if (!keepHolding) {
                    // With keepHolding the joystick stays held after the return, and the caller
                    // has to release it.
                    Send(R"({"cmd":"pointer","action":"up","screen":[0,0]})");
                }
                return true;
            }
            // Takes the first living enemy in the list's order, not the nearest one, and leaves
            // the loop after a single joystick command.
            for (const Json& enemy : fight["enemies"]) {
                if (enemy["alive"] == true) {
                    const float dx = enemy["position"][0].get<float>() -
                                     fight["player"]["position"][0].get<float>();
                    const float dz = enemy["position"][2].get<float>() -
                                     fight["player"]["position"][2].get<float>();
                    // Scales the direction to length 1: an offset of 3 in x and 4 in z becomes 0.6
                    // and 0.8. The lower bound keeps the division valid when both stand on the
                    // same spot.
                    const float length = std::max(std::hypot(dx, dz), 1e-3f);
                    Send(R"({"cmd":"joystick","x":)" + std::to_string(dx / length) + R"(,"y":)" +
                         std::to_string(dz / length) + "}");
                    break;
                }
            }
            Step(0.1f);
        }
        return false;
    }
    // Looks before it steps, so a page that is already open costs no game time. The limit counts
    // simulated seconds: 30 s are 120 rounds of 0.25 s.
    bool StepUntilPage(const std::string& page, float seconds) {
        for (float waited = 0; waited < seconds; waited += 0.25f) {
            if (State()["page"] == page) {
                return true;
            }
            Step(0.25f);
        }
        // One more look, because the page may have opened during the last step of the loop.
        return State()["page"] == page;
    }

    /// The screen rectangle of the first active element of that name (on any canvas).
    engine::ui::Rect ScreenRectOf(const std::string& name, engine::GameObject* under = nullptr) {
        // With a parent given, the name may be a path below it, such as "MainPageView/LevelText";
        // otherwise the whole scene is searched.
        engine::GameObject* object =
            under != nullptr ? under->transform().Find(name) : scene().FindObject(name);
        // A missing object fails the test here but still returns an empty rectangle, which callers
        // must rule out before they compare it.
        EXPECT_NE(object, nullptr) << name;
        auto* rect = object ? object->GetComponent<engine::ui::RectTransform>() : nullptr;
        return rect ? rect->ScreenRect() : engine::ui::Rect{};
    }

    // One entry for each finish event, true for a win. Comparing the whole list with a single
    // value also proves that the event came exactly once.
    std::vector<bool> outcomes;

  private:
    std::filesystem::path folder_;
    std::unique_ptr<app::GameApp> game_;
    std::unique_ptr<app::AutomationDriver> driver_;
};

// Takes the state before and after the tap and compares them: the board's records must come
// through unchanged, and the living army must be as large as the number of those records.
TEST_F(ArenaDriverTest, TheStartButtonSwitchesToTheFightOnceWithTheBoardsMonstersAsTheArmy) {
    PlayFirstBoard();
    const Json before = State();
    ASSERT_EQ(before["phase"], "board");
    ASSERT_EQ(before["fight"], nullptr);
    // Keeps the button's screen point while the button is shown; the second tap aims at that place
    // rather than at the name.
    const Json start = Send(R"({"cmd":"find","name":"StartButton"})");
    ASSERT_EQ(start["found"], true);
    Send(R"({"cmd":"tap","name":"StartButton"})");
    Step(0.5f);

    const Json after = State();
    EXPECT_EQ(after["phase"], "fight");
    EXPECT_EQ(after["board"], before["board"]);
    EXPECT_EQ(after["fight"]["player"]["army"]["alive"], before["board"].size());
    EXPECT_EQ(after["fight"]["enemies"].size(), 1u);
    EXPECT_EQ(after["fight"]["activeFights"], 0);
    EXPECT_EQ(after["shop"][0]["visible"], false);

    // Where the start button was, a second tap starts nothing.
    Send(R"({"cmd":"tap","screen":)" + start["screen"].dump() + "}");
    Step(0.5f);
    // A second start would show as another enemy, a different army or changed coins, so all three
    // are compared with the state after the first.
    const Json again = State();
    EXPECT_EQ(again["fight"]["enemies"].size(), 1u);
    EXPECT_EQ(again["fight"]["player"]["army"], after["fight"]["player"]["army"]);
    EXPECT_EQ(again["coins"], after["coins"]);
}

TEST_F(ArenaDriverTest, TheJoystickWalksThePlayerAndEveryEnemyBeatenWinsTheLevelWithItsCoins) {
    PlayFirstBoard();
    Send(R"({"cmd":"tap","name":"StartButton"})");
    Step(0.5f);
    Send(R"({"cmd":"joystick","x":1,"y":0})");
    Step(0.5f);
    Send(R"({"cmd":"joystick","release":true})");
    const Json moved = State();
    // This checks the absolute x and not the distance walked, so it relies on the player starting
    // left of x = 1.
    EXPECT_GT(moved["fight"]["player"]["position"][0].get<float>(), 1.0f);
    // Taken before the fight, so that what the kills pay can be told from what the player had
    // already.
    const int coins = moved["coins"].get<int>();

    // The enemies' members are counted while they still live, as the end state can no longer tell
    // how many there were. Three of them make the expected payment 30 coins.
    int killed = 0;
    for (const Json& enemy : moved["fight"]["enemies"]) {
        killed += enemy["army"]["alive"].get<int>();
    }
    ASSERT_TRUE(SteerIntoAnEnemy());
    EXPECT_EQ(State()["fight"]["activeFights"], 2);
    ASSERT_TRUE(StepUntilPage("EndGamePageUI", 30.0f));
    EXPECT_EQ(outcomes, std::vector<bool>{true});
    const Json end = State();
    EXPECT_EQ(end["fight"]["enemiesAlive"], 0);
    // Every level-0 enemy monster killed in the player's fight pays 10; no arena coin lay on
    // the way.
    EXPECT_EQ(end["coins"].get<int>(), coins + 10 * killed);

    EXPECT_EQ(end["endPage"]["open"], true);
    EXPECT_EQ(end["endPage"]["win"], true);

    // The end page's continue loads the next level: its board is seen through the board's
    // camera again.
    for (int i = 0; i < 40 && State()["endPage"]["continueShown"] != true; ++i) {
        // The button appears some time after the page opens; 40 rounds of 0.25 s give it up to 10
        // s.
        Step(0.25f);
    }
    Send(R"({"cmd":"tap","name":"ContinueButton"})");
    Step(0.5f);
    EXPECT_EQ(State()["phase"], "board");
    // The index counts from 0, so 1 is the second level.
    EXPECT_EQ(State()["levelIndex"], 1);
    // The merge left a monster on [0,0]; hitting it again shows both that the board was kept and
    // that the cell's screen point fits the current view.
    const Json tap = Send(R"({"cmd":"tap","cell":[0,0]})");
    ASSERT_TRUE(tap["hit"].is_object()) << tap.dump();
    EXPECT_NE(tap["hit"]["name"].get<std::string>().find("Ranged"), std::string::npos);
}

// The joystick is still held when the fight begins and is released only after the end page has
// opened. The tap on the continue button then shows that the late release really ended the hold.
TEST_F(ArenaDriverTest, AJoystickReleaseAfterAFightHidItLetsTheNextTapContinue) {
    PlayFirstBoard();
    Send(R"({"cmd":"tap","name":"StartButton"})");
    Step(0.5f);
    ASSERT_TRUE(SteerIntoAnEnemy(true));
    // The summary tells who fights whom and where the screen shows them.
    const Json fight = State()["fight"];
    // An opponent is told as an index into the enemies for the player and as the text "player" for
    // an enemy; it is null outside a fight.
    EXPECT_EQ(fight["player"]["opponent"], 0);
    EXPECT_EQ(fight["enemies"][0]["opponent"], "player");
    for (const Json& fighter : {fight["player"], fight["enemies"][0]}) {
        ASSERT_TRUE(fighter["screen"].is_array()) << fighter.dump();
        EXPECT_GT(fighter["screen"][0].get<float>(), 0.0f);
        EXPECT_LT(fighter["screen"][0].get<float>(), 540.0f);
        EXPECT_GT(fighter["screen"][1].get<float>(), 0.0f);
        EXPECT_LT(fighter["screen"][1].get<float>(), 960.0f);
    }
    ASSERT_TRUE(StepUntilPage("EndGamePageUI", 30.0f));
    EXPECT_EQ(State()["fight"]["player"]["opponent"], nullptr);
    // The fight hid the joystick under the finger; the release still lifts it.
    const Json release = Send(R"({"cmd":"joystick","release":true})");
    EXPECT_EQ(release["held"], false);
    for (int i = 0; i < 40 && State()["endPage"]["continueShown"] != true; ++i) {
        Step(0.25f);
    }
    Send(R"({"cmd":"tap","name":"ContinueButton"})");
    Step(0.5f);
    EXPECT_EQ(State()["phase"], "board");
    EXPECT_EQ(State()["levelIndex"], 1);
}

TEST_F(ArenaDriverTest, TheFightsPanelsLeaveBothCharactersAndTheLevelTextInSight) {
    PlayFirstBoard();
    Send(R"({"cmd":"tap","name":"StartButton"})");
    Step(0.5f);
    auto* driver = scene().FindObjectOfType<FightSystem::FightSystem>();
    ASSERT_NE(driver, nullptr);
    ASSERT_EQ(driver->Enemies().size(), 1u);
    engine::GameObject& enemy = driver->Enemies()[0]->gameObject();
    // Two rectangles are apart if they are separated along one axis. Touching counts as apart:
    // with a.max.x and b.min.x both 100 the first test holds.
    auto apart = [](const engine::ui::Rect& a, const engine::ui::Rect& b) {
        return a.max.x <= b.min.x || b.max.x <= a.min.x || a.max.y <= b.min.y || b.max.y <= a.min.y;
    };
    // The start level's enemy stands far up the screen, its stats panel under the top bar.
    const engine::ui::Rect levelText =
        ScreenRectOf("MainPageView/LevelText", scene().FindObject("MainPage"));
    const engine::ui::Rect enemyStats = ScreenRectOf("StatsPanel/Canvas", &enemy);
    // An empty rectangle at the origin would count as apart from nearly anything, so both must
    // have an area before the comparison means something.
    ASSERT_FALSE(levelText.IsEmpty());
    ASSERT_FALSE(enemyStats.IsEmpty());
    EXPECT_TRUE(apart(levelText, enemyStats));

    ASSERT_TRUE(SteerIntoAnEnemy());
    Step(1.5f);  // the billets are in and the versus image shown
    // Looked up after the fight has begun, so that the points are projected through the camera
    // that shows the fight.
    const engine::Camera* camera = engine::Camera::Main(scene());
    ASSERT_NE(camera, nullptr);
    // Both characters from the feet to over the head, and every member of both armies.
    std::vector<std::pair<std::string, engine::Vec3>> sights;
    // The cast gives both entries of the braced list the same pointer type, without which the loop
    // does not compile.
    for (FightSystem::Characters::Character* character :
         {driver->PlayerCharacter(),
          static_cast<FightSystem::Characters::Character*>(driver->Enemies()[0])}) {
        const engine::Vec3 feet = character->transform().Position();
        for (float height : {0.0f, 1.0f, 2.8f}) {
            sights.emplace_back(character->gameObject().Name(), feet + engine::Vec3(0, height, 0));
        }
        for (const auto& monster : character->MonstersController()->ActiveMonsters()) {
            sights.emplace_back(monster->gameObject().Name(),
                                monster->transform().Position() + engine::Vec3(0, 1.0f, 0));
        }
    }
    // The two characters give three points each, six together; more than six proves that army
    // members are among the sights as well.
    ASSERT_GT(sights.size(), 6u);
    for (const char* panel : {"Versus", "PlayerBillet", "EnemyBillet"}) {
        const engine::ui::Rect cover = ScreenRectOf(panel);
        ASSERT_FALSE(cover.IsEmpty()) << panel;
        for (const auto& [name, world] : sights) {
            const engine::Vec3 point = camera->WorldToScreenPoint(world);
            EXPECT_FALSE(cover.Contains({point.x, point.y})) << panel << " covers " << name;
        }
    }
}

// Counts the shown bars across the scene on the board and after the fight, where none may be left,
// and looks at the single monsters of both sides in between.
TEST_F(ArenaDriverTest, EveryMonsterInTheFightShowsAHealthBarThatDropsAndHidesAfterIt) {
    using FightSystem::Monsters::HealthBar;
    auto shownBars = [this] {
        int shown = 0;
        for (const HealthBar* bar : scene().FindObjectsOfType<HealthBar>()) {
            shown += bar->IsShown() ? 1 : 0;
        }
        return shown;
    };
    PlayFirstBoard();
    Step(0.2f);
    EXPECT_EQ(shownBars(), 0);  // not on the board
    Send(R"({"cmd":"tap","name":"StartButton"})");
    Step(0.5f);
    ASSERT_TRUE(SteerIntoAnEnemy());
    auto* driver = scene().FindObjectOfType<FightSystem::FightSystem>();
    ASSERT_NE(driver, nullptr);
    bool dropped = false;
    // Runs for at most 4 s and ends with the first bar below full; one damaged monster on either
    // side is enough.
    for (int i = 0; i < 40 && !dropped; ++i) {
        Step(0.1f);
        for (FightSystem::Characters::Character* side :
             {driver->PlayerCharacter(),
              static_cast<FightSystem::Characters::Character*>(driver->Enemies()[0])}) {
            for (const auto& monster : side->MonstersController()->ActiveMonsters()) {
                const HealthBar* bar =
                    monster->transform().Find("HealthBar")->GetComponent<HealthBar>();
                ASSERT_NE(bar, nullptr);
                // Set on the other army and shown (deployed by its lightning).
                if (monster->AttackedCharacter() != nullptr &&
                    monster->gameObject().ActiveInHierarchy()) {
                    EXPECT_TRUE(bar->IsShown()) << monster->gameObject().Name();
                    dropped = dropped || bar->Fraction() < 1.0f;
                }
            }
        }
    }
    EXPECT_TRUE(dropped);
    // Waits up to 10 s for the end of the fight. The assertion after the loop tells a finished
    // fight from a wait that ran out.
    for (int i = 0; i < 100 && driver->PlayerCharacter()->IsFight(); ++i) {
        Step(0.1f);
    }
    ASSERT_FALSE(driver->PlayerCharacter()->IsFight());
    Step(1.0f);
    EXPECT_EQ(shownBars(), 0);
}

TEST_F(ArenaDriverTest, EveryFigureWearsItsSidesBandOnlyLeadersABannerAndTheSidesDifferInGrey) {
    PlayFirstBoard();
    Send(R"({"cmd":"tap","name":"StartButton"})");
    Step(0.5f);
    ASSERT_TRUE(SteerIntoAnEnemy());
    Step(1.5f);
    auto* driver = scene().FindObjectOfType<FightSystem::FightSystem>();
    ASSERT_NE(driver, nullptr);
    // A figure without a band, or with a band that has no renderer, gives an empty optional, so a
    // missing band cannot be mistaken for some colour.
    auto bandOf = [](const engine::GameObject& figure) -> std::optional<engine::Vec4> {
        const engine::GameObject* band = figure.transform().Find("SideBand");
        const auto* shape = band ? band->GetComponent<engine::render::MeshRenderer>() : nullptr;
        return shape ? std::optional<engine::Vec4>(shape->Color()) : std::nullopt;
    };
    // Weighs the channels by how bright the eye sees them. The weights add up to 1, so white gives
    // 1, pure green 0.587 and pure blue 0.114.
    auto lightness = [](const engine::Vec4& c) {
        return 0.299f * c.x + 0.587f * c.y + 0.114f * c.z;
    };
    std::vector<float> sides;
    for (FightSystem::Characters::Character* leader :
         {driver->PlayerCharacter(),
          static_cast<FightSystem::Characters::Character*>(driver->Enemies()[0])}) {
        const std::optional<engine::Vec4> own = bandOf(leader->gameObject());
        ASSERT_TRUE(own.has_value());
        EXPECT_NE(leader->transform().Find("Banner"), nullptr);
        // Without a member the loop below would check nothing and still pass.
        ASSERT_FALSE(leader->MonstersController()->ActiveMonsters().empty());
        for (const auto& monster : leader->MonstersController()->ActiveMonsters()) {
            // Compares optionals, so a monster lacking a band fails just like one in another
            // colour; its leader's band is known to exist by now.
            EXPECT_EQ(bandOf(monster->gameObject()), own) << monster->gameObject().Name();
            EXPECT_EQ(monster->transform().Find("Banner"), nullptr);
        }
        sides.push_back(lightness(*own));
    }
    // Told apart without hue: a light side against a dark one.
    EXPECT_GT(std::abs(sides[0] - sides[1]), 0.35f);
}

TEST_F(ArenaDriverTest, TheZonesOutsideIsDarkerItsRimPulsesAndAWarningShowsNearIt) {
    PlayFirstBoard();
    EXPECT_EQ(scene().FindObject("ZoneWarning"), nullptr);  // no zone on the board
    Send(R"({"cmd":"tap","name":"StartButton"})");
    Step(0.5f);
    auto* driver = scene().FindObjectOfType<FightSystem::FightSystem>();
    ASSERT_NE(driver, nullptr);
    const auto* floor =
        scene().FindObject("ArenaFloor")->GetComponent<engine::render::MeshRenderer>();
    const auto* inside =
        scene().FindObject("ZoneArea")->GetComponent<engine::render::MeshRenderer>();
    auto lightness = [](const engine::Vec4& c) {
        return 0.299f * c.x + 0.587f * c.y + 0.114f * c.z;
    };
    EXPECT_LT(lightness(floor->Color()), lightness(inside->Color()) - 0.15f);
    const auto* rim = scene().FindObject("ZoneArea")->GetComponent<engine::LineRenderer>();
    // Both start values lie beyond any plausible width, so the first sample replaces them.
    float thinnest = 1e9f;
    float widest = 0.0f;
    // Single frames sample the pulse finely; a longer step could jump over its widest and thinnest
    // moments.
    for (int i = 0; i < 90; ++i) {
        Send(R"({"cmd":"step","frames":1})");
        thinnest = std::min(thinnest, rim->Width());
        widest = std::max(widest, rim->Width());
    }
    // A ratio keeps the check free of the rim's base width: from 0.10 at the thinnest it has to
    // grow beyond 0.13.
    EXPECT_GT(widest, thinnest * 1.3f);
    EXPECT_EQ(scene().FindObject("ZoneWarning"), nullptr);  // far from the rim
    // Walk sideways to the rim: the warning shows before the player reaches it.
    bool warned = false;
    for (int i = 0; i < 120 && !warned; ++i) {
        Send(R"({"cmd":"joystick","x":-1,"y":0})");
        Step(0.1f);
        warned = scene().FindObject("ZoneWarning") != nullptr;
    }
    ASSERT_TRUE(warned);
    const engine::Vec3 at = driver->PlayerCharacter()->transform().Position();
    // The distance left to the rim, with the zone's centre taken as the world's origin. At radius
    // 20 and the player at x = -17 it is 3, within the allowed 0 to 4; a negative value would mean
    // the player was already outside.
    const float left = driver->Zone()->CurrentRadius() - std::hypot(at.x, at.z);
    EXPECT_GT(left, 0.0f);
    EXPECT_LT(left, 4.0f);
    Send(R"({"cmd":"joystick","release":true})");
}

TEST_F(ArenaDriverTest, LettingThePlayersArmyDieLosesTheLevel) {
    PlayFirstBoard();
    Send(R"({"cmd":"tap","name":"StartButton"})");
    Step(0.5f);
    ASSERT_TRUE(SteerIntoAnEnemy());
    auto* driver = scene().FindObjectOfType<FightSystem::FightSystem>();
    ASSERT_NE(driver, nullptr);
    // Keeps its own list of the members, because a monster that dies in the loop may leave the
    // active ones while they are being walked through.
    const auto members = driver->PlayerCharacter()->MonstersController()->ActiveMonsters();
    for (const auto& monster : members) {
        // Far more damage than the health expected here, so one hit each is enough and the fight
        // need not run its course.
        monster->GetHit(1e6f);
    }
    ASSERT_TRUE(StepUntilPage("EndGamePageUI", 5.0f));
    EXPECT_EQ(outcomes, std::vector<bool>{false});
    EXPECT_EQ(State()["fight"]["player"]["alive"], false);
}

}  // namespace
