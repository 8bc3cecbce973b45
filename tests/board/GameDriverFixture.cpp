/*
 * Runs the game in-process on a temporary folder and passes it JSON command lines, whose JSON
 * answers the tests read. Step and ScreenOf build their commands as JSON and go through Send as
 * well. The monster model is shared by the whole process, so it is reset before the game is built
 * and after it is gone.
 */
#include "tests/board/GameDriverFixture.h"

#include "board/save/MonstersVM.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"

namespace board_testing {

GameDriverFixture::GameDriverFixture(bool dev)
    : folder_(engine::DataFolder::MakeTemporary("mergelings-game-driver")) {
    engine::Log::SetEcho(false);
    MonstersVM::ResetForTests();
    app::CommandLine options;
    options.headless = true;
    options.script = true;
    options.seed = 5;
    options.dev = dev;
    options.dataDir = folder_.string();
    game_ = std::make_unique<app::GameApp>(options);
    driver_ = std::make_unique<app::AutomationDriver>(*game_);
    Step(5);
}

GameDriverFixture::~GameDriverFixture() {
    // The driver was built on the game, so it goes first; the model is reset last, when no board
    // is subscribed to it.
    driver_.reset();
    game_.reset();
    MonstersVM::ResetForTests();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

engine::Json GameDriverFixture::Send(const std::string& line) {
    bool quit = false;
    return driver_->Handle(line, quit);
}

void GameDriverFixture::Step(int frames) {
    SendJson(engine::Json{{"cmd", "step"}, {"frames", frames}});
}

engine::Vec2 GameDriverFixture::ScreenOf(const std::string& name) {
    const engine::Json found = SendJson(engine::Json{{"cmd", "find"}, {"name", name}});
    EXPECT_TRUE(found["screen"].is_array()) << name << ": " << found.dump();
    if (!found["screen"].is_array()) {
        return engine::Vec2(0);
    }
    return engine::Vec2(found["screen"][0].get<float>(), found["screen"][1].get<float>());
}

}  // namespace board_testing
