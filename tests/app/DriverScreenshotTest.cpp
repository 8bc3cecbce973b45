/*
 * Takes screenshots through the automation driver and checks both the pictures and the paths the
 * driver refuses. The fixture runs the demo scene headless with a temporary data folder, and the
 * tests put their files in that same folder, next to the game's settings and saves. Commands are
 * built as JSON objects and sent as text; the results are then read back from disk, either as a
 * decoded image or as file contents that must not have changed.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "app/driver/AutomationDriver.h"
#include "app/modes/CommandLine.h"
#include "app/modes/GameApp.h"
#include "engine/core/Log.h"
#include "engine/platform/Camera.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/PixelImage.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/Pipe.h"

namespace {

using engine::Json;
using engine::render::PixelImage;

class DriverScreenshotTest : public ::testing::Test {
  protected:
    DriverScreenshotTest() : folder_(engine::DataFolder::MakeTemporary("mergelings-shot")) {
        engine::Log::SetEcho(false);
        app::CommandLine options;
        options.headless = true;
        options.script = true;
        // The demo scene supplies DemoBox, CoinText, DemoButton and ClickText, which the first
        // test looks up by name.
        options.demo = true;
        options.dataDir = folder_.string();
        game_ = std::make_unique<app::GameApp>(options);
        driver_ = std::make_unique<app::AutomationDriver>(*game_);
    }
    ~DriverScreenshotTest() override {
        driver_.reset();
        game_.reset();
        std::filesystem::remove_all(folder_);
    }

    Json Send(const Json& command) {
        bool quit = false;
        // Dumping the object escapes whatever a path holds, such as backslashes or a NUL, so paths
        // need no quoting by hand.
        return driver_->Handle(command.dump(), quit);
    }

    std::filesystem::path folder_;
    std::unique_ptr<app::GameApp> game_;
    std::unique_ptr<app::AutomationDriver> driver_;
};

TEST_F(DriverScreenshotTest, AHeadlessScreenshotShowsTheDemoScene) {
    Send({{"cmd", "step"}, {"frames", 2}});
    const std::filesystem::path file = folder_ / "demo.png";
    const Json answer = Send({{"cmd", "screenshot"}, {"file", file.string()}});
    ASSERT_EQ(answer["ok"], true) << answer.dump();
    const std::optional<PixelImage> image = PixelImage::Load(file);
    ASSERT_TRUE(image.has_value());
    // The options set no width or height, so this is the default screen size.
    EXPECT_EQ(image->width, 540);
    EXPECT_EQ(image->height, 960);

    // The red box stands where the camera shows it.
    engine::Scene& scene = game_->Scene();
    const engine::Camera* camera = engine::Camera::Main(scene);
    ASSERT_NE(camera, nullptr);
    const engine::Vec3 box = scene.FindObject("DemoBox")->transform().Position();
    // The sample point is computed from the box's own position through the main camera, so the
    // check follows the box if it or the camera is moved in the scene.
    const engine::Vec4 red = image->AtScreen(engine::Vec2(camera->WorldToScreenPoint(box)));
    EXPECT_GT(red.x, 0.5f);
    EXPECT_LT(red.y, 0.3f);

    // The coin counter's line shows a gold coin after its text.
    const engine::ui::Rect line =
        scene.FindObject("CoinText")->GetComponent<engine::ui::RectTransform>()->ScreenRect();
    int gold = 0;
    // The coin comes after the text, so the scan starts at the middle of the line and covers its
    // right half. A pixel counts as gold with strong red, fair green and little blue: (0.9, 0.7,
    // 0.1) counts, while white fails on its blue.
    for (float x = line.Center().x; x < line.max.x; x += 1) {
        for (float y = line.min.y; y < line.max.y; y += 1) {
            const engine::Vec4 pixel = image->AtScreen({x, y});
            gold += pixel.x > 0.75f && pixel.y > 0.5f && pixel.z < 0.3f ? 1 : 0;
        }
    }
    EXPECT_GT(gold, 200);

    // The button's label follows a tap, and the next screenshot shows the change.
    Send({{"cmd", "tap"}, {"name", "DemoButton"}});
    const Json found = Send({{"cmd", "find"}, {"name", "ClickText"}});
    EXPECT_EQ(found["text"], "Clicked 1");
    const std::filesystem::path after = folder_ / "after.png";
    ASSERT_EQ(Send({{"cmd", "screenshot"}, {"file", after.string()}})["ok"], true);
    // The first image was loaded before the tap, so the two sets of pixels come from before and
    // after the label changed.
    EXPECT_NE(PixelImage::Load(after)->rgba, image->rgba);
}

TEST_F(DriverScreenshotTest, BadPathsAreRefusedWithASentenceAndTheRunGoesOn) {
    // In turn: no file, a number, an empty name, a folder that does not exist, and a name with a
    // NUL inside. The NUL is added as a one-character std::string because a literal would be cut
    // there.
    const Json cases[] = {
        {{"cmd", "screenshot"}},
        {{"cmd", "screenshot"}, {"file", 5}},
        {{"cmd", "screenshot"}, {"file", ""}},
        {{"cmd", "screenshot"}, {"file", (folder_ / "missing" / "x.png").string()}},
        {{"cmd", "screenshot"}, {"file", (folder_ / "a").string() + std::string(1, '\0') + "b"}},
    };
    for (const Json& command : cases) {
        const Json answer = Send(command);
        EXPECT_EQ(answer["ok"], false) << command.dump();
        EXPECT_TRUE(answer["error"].is_string() && !answer["error"].get<std::string>().empty());
    }
    EXPECT_FALSE(std::filesystem::exists(folder_ / "missing")) << "no folder is made";
    EXPECT_FALSE(std::filesystem::exists(folder_ / "a")) << "nothing is written cut at the NUL";
    // A refused command must leave the driver able to take the next one.
    EXPECT_EQ(Send({{"cmd", "step"}, {"frames", 1}})["ok"], true);
}

TEST_F(DriverScreenshotTest, TheGamesOwnFilesAndAnythingButAPlainFileAreNeverWrittenOver) {
    Send({{"cmd", "step"}, {"frames", 1}});
    const std::filesystem::path settings = folder_ / "settings.json";
    const std::filesystem::path save = folder_ / "Saves" / "Monsters.txt";
    std::filesystem::create_directories(save.parent_path());
    for (const auto& path : {settings, save}) {
        // Replace gives back an error that tests false on success, hence the ASSERT_FALSE around a
        // write that has to work.
        ASSERT_FALSE(engine::FileSystem::Replace(path, "{}\n"));
    }
    const std::filesystem::path pipe = folder_ / "pipe.png";
    // Skipping ends the whole test here, so the refusals and the plain-file replacement below are
    // not checked on such a platform.
    if (!testing_support::MakePipe(pipe)) {
        GTEST_SKIP() << "this platform has no pipes";
    }
    // Through this link alias/Monsters.txt is the real save under another spelling, so comparing
    // path text alone would not be enough to refuse it.
    std::filesystem::create_directory_symlink(folder_ / "Saves", folder_ / "alias");

    // The link's target does not exist. Writing through the link would create elsewhere.png, which
    // is what the check further down looks for.
    std::filesystem::create_symlink(folder_ / "elsewhere.png", folder_ / "link.png");
    // Every copy the game keeps: last good, kept aside, dropped records, a kept-aside save
    // folder, the journal and its copies.
    for (const std::filesystem::path& target :
         {settings, save, folder_ / "Saves" / "Monsters.last-good.txt",
          folder_ / "Saves" / "Monsters.broken-3.txt", folder_ / "Saves" / "Monsters.dropped.txt",
          folder_ / "Saves.broken" / "Monsters.txt", folder_ / "Saves.broken-2",
          folder_ / "settings.broken.json", folder_ / "settings.last-good.json",
          folder_ / "journal.json", folder_ / "journal.broken.json",
          folder_ / "alias" / "Monsters.txt", folder_ / "link.png", pipe, folder_ / "Saves",
          folder_}) {
        // Names are refused even with no file behind them: nothing in this test creates
        // Monsters.broken-3.txt, for example, yet it must not become a picture.
        const Json answer = Send({{"cmd", "screenshot"}, {"file", target.string()}});
        EXPECT_EQ(answer["ok"], false) << target;
        EXPECT_TRUE(answer["error"].is_string());
    }
    EXPECT_EQ(engine::FileSystem::ReadRegular(settings).text, "{}\n");
    EXPECT_EQ(engine::FileSystem::ReadRegular(save).text, "{}\n");
    // The pipe must still be a pipe; a write that swaps in a new file would have turned it into a
    // regular one.
    EXPECT_EQ(engine::FileSystem::KindOf(pipe), engine::PathKind::Other);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "elsewhere.png")) << "no link is followed";

    // A plain file of the player's is replaced whole, in one step.
    const std::filesystem::path shot = folder_ / "shot.png";
    // The old content is no image, so a successful load afterwards shows that the screenshot took
    // its place.
    ASSERT_FALSE(engine::FileSystem::Replace(shot, "old"));
    ASSERT_EQ(Send({{"cmd", "screenshot"}, {"file", shot.string()}})["ok"], true);
    EXPECT_TRUE(PixelImage::Load(shot).has_value());
}

}  // namespace
