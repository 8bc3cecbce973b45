#pragma once

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/platform/Services.h"

namespace testing_support {

/// A scene with a fixed frame time, a seeded random generator, a fresh temporary data folder,
/// recording audio and haptics, a captured log and scripted input.
class SceneFixture : public ::testing::Test {
  protected:
    static constexpr float kFrameTime = 1.0f / 60.0f;

    SceneFixture();
    ~SceneFixture() override;
    /// Tears the scene down while the test's own members still exist, so destroy hooks may use
    /// them.
    void TearDown() override;

    engine::Scene& scene() { return *scene_; }
    engine::Services& services() { return *services_; }
    engine::RecordingAudio& audio();
    engine::RecordingHaptics& haptics();
    const std::filesystem::path& dataFolder() const { return dataFolder_; }

    void StepFrames(int frames = 1);
    /// Steps whole frames until at least this much game-clock time would pass at scale 1.
    void StepSeconds(float seconds);
    /// Throws the scene and services away and makes new ones on the same data folder, as a
    /// restart of the game does.
    void Restart();

  private:
    void Create();

    std::filesystem::path dataFolder_;
    std::unique_ptr<engine::Services> services_;
    std::unique_ptr<engine::Scene> scene_;
};

}  // namespace testing_support
