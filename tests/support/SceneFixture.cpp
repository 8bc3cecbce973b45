/*
 * Gives a test its own services and scene on a temporary folder, with the log emptied and the
 * random generator set to a fixed seed. The services are made current before the scene exists and
 * outlive it on every way down, so objects being destroyed can still reach them.
 */
#include "tests/support/SceneFixture.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/DataFolder.h"

namespace testing_support {

SceneFixture::SceneFixture() : dataFolder_(engine::DataFolder::MakeTemporary("mergelings-test")) {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    engine::Random::Global().Seed(12345);
    Create();
}

void SceneFixture::TearDown() {
    scene_.reset();
    services_.reset();
}

// The resets matter for a fixture whose own TearDown does not call this one. The folder goes last,
// when no service can still use it.
SceneFixture::~SceneFixture() {
    scene_.reset();
    services_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder_, ignored);
    engine::Log::Clear();
}

void SceneFixture::Create() {
    services_ = std::make_unique<engine::Services>(dataFolder_, nullptr, nullptr);
    services_->MakeCurrent();
    scene_ = std::make_unique<engine::Scene>();
    services_->Attach(*scene_);
}

// The random generator is not seeded again and the log is kept.
void SceneFixture::Restart() {
    scene_.reset();
    services_.reset();
    Create();
}

engine::RecordingAudio& SceneFixture::audio() {
    return static_cast<engine::RecordingAudio&>(services_->Audio());
}

engine::RecordingHaptics& SceneFixture::haptics() {
    return static_cast<engine::RecordingHaptics&>(services_->Haptics());
}

void SceneFixture::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        scene_->RunFrame(kFrameTime);
    }
}

void SceneFixture::StepSeconds(float seconds) {
    // The small subtraction absorbs float error: 0.1 seconds is 6 frames, and a quotient a hair
    // above 6 would otherwise round up to 7.
    StepFrames(static_cast<int>(std::ceil(seconds / kFrameTime - 1e-4f)));
}

}  // namespace testing_support
