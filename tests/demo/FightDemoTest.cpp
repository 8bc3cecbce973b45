/*
 * Covers the fight demo from its command line to its picture. The first test parses argument lists
 * and checks the options they set. The second builds such options by hand, lets the driver step
 * the demo to the middle of a fight, saves a screenshot and counts pixels by colour to prove that
 * armies, shots and damage numbers were drawn.
 */
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/driver/AutomationDriver.h"
#include "app/modes/CommandLine.h"
#include "app/modes/GameApp.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/PixelImage.h"

namespace {

using engine::Json;
using engine::render::PixelImage;

TEST(FightDemoCommandLineTest, DemoTakesAnOptionalSceneName) {
    struct Case {
        std::vector<std::string> arguments;
        bool demo;
        std::string scene;
        bool fps;
    };
    // The scene name after --demo is optional, so the third case makes sure that a following
    // option is not swallowed as a name.
    const std::vector<Case> cases = {
        {{"--demo"}, true, "", false},
        {{"--demo", "fight"}, true, "fight", false},
        {{"--demo", "--fps"}, true, "", true},
        {{"--fps"}, false, "", true},
    };
    for (const Case& test : cases) {
        std::string error;
        const auto options = app::CommandLine::Parse(test.arguments, error);
        ASSERT_TRUE(options.has_value()) << error;
        EXPECT_EQ(options->demo, test.demo);
        EXPECT_EQ(options->demoScene, test.scene);
        EXPECT_EQ(options->fps, test.fps);
    }
    std::string error;
    EXPECT_FALSE(app::CommandLine::Parse({"--demo", "nothing"}, error).has_value());
}

/// The fight demo mid-fight, through the driver as a script sees it.
TEST(FightDemoTest, AScreenshotMidFightShowsBothArmiesShotsAndDamageNumbers) {
    const std::filesystem::path folder = engine::DataFolder::MakeTemporary("mergelings-fight");
    engine::Log::SetEcho(false);
    app::CommandLine options;
    options.headless = true;
    options.script = true;
    options.demo = true;
    options.demoScene = app::CommandLine::kFightDemo;
    options.seed = 5;
    options.dataDir = folder.string();
    {
        // The inner block ends the driver and then the game before the folder they work in is
        // removed.
        app::GameApp game(options);
        app::AutomationDriver driver(game);
        bool quit = false;
        // The pixel counts below belong to this moment of a seeded fight. A change to the fight's
        // timing or its use of random numbers can move the shots and numbers out of it.
        driver.Handle(Json{{"cmd", "step"}, {"frames", 202}}.dump(), quit);
        const std::filesystem::path file = folder / "fight.png";
        const Json answer =
            driver.Handle(Json{{"cmd", "screenshot"}, {"file", file.string()}}.dump(), quit);
        ASSERT_EQ(answer["ok"], true) << answer.dump();
        const std::optional<PixelImage> image = PixelImage::Load(file);
        ASSERT_TRUE(image.has_value());

        int blueMarks = 0;
        int redMarks = 0;
        int shots = 0;
        int text = 0;
        for (int y = 0; y < image->height; ++y) {
            for (int x = 0; x < image->width; ++x) {
                const engine::Vec4 p = image->At(x, y);
                // Channels run from 0 to 1, and the whole condition picks 1 or 0. A pixel of (0.2,
                // 0.5, 0.9) counts as blue. Green keeps red marks and shots apart: below 0.35 is a
                // mark, above 0.7 a shot, so (1.0, 0.8, 0.2) is a shot.
                blueMarks += p.z > 0.8f && p.x < 0.35f && p.y > 0.4f && p.y < 0.7f ? 1 : 0;
                redMarks += p.x > 0.8f && p.y < 0.35f && p.z < 0.35f ? 1 : 0;
                shots += p.x > 0.9f && p.y > 0.7f && p.z < 0.35f ? 1 : 0;
                text += p.x > 0.95f && p.y > 0.95f && p.z > 0.95f ? 1 : 0;
            }
        }
        EXPECT_GT(blueMarks, 5000) << "the first army stands on its colour";
        EXPECT_GT(redMarks, 3000) << "the second army stands on its colour";
        EXPECT_GT(shots, 150) << "projectiles in flight";
        EXPECT_GT(text, 300) << "damage numbers";
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
