#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/driver/AutomationDriver.h"
#include "app/modes/GameApp.h"
#include "engine/platform/Json.h"

namespace board_testing {

/// The real game, headless, on a fresh data folder, driven in-process through the automation
/// driver; its first frames have run, so the first run's board stands.
class GameDriverFixture : public ::testing::Test {
  protected:
    /// dev: the development keys are live (space wins the level, A loses it).
    explicit GameDriverFixture(bool dev = false);
    ~GameDriverFixture() override;

    engine::Json Send(const std::string& line);
    engine::Json SendJson(const engine::Json& command) { return Send(command.dump()); }
    engine::Json State() { return Send(R"({"cmd":"state"})"); }
    void Step(int frames);
    /// The screen point (origin bottom left) of a named object, as the driver finds it.
    engine::Vec2 ScreenOf(const std::string& name);

    engine::Scene& scene() { return game_->Scene(); }

    std::filesystem::path folder_;
    std::unique_ptr<app::GameApp> game_;
    std::unique_ptr<app::AutomationDriver> driver_;
};

}  // namespace board_testing
