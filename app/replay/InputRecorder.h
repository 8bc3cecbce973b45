#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/modes/CommandLine.h"
#include "engine/platform/Input.h"
#include "engine/platform/Json.h"

namespace app {

/// Writes every input of a run to a recording (app/Recording.h) as it is queued, with the frame
/// it comes before, and every frame time that is not the fixed one, so --replay takes the same
/// steps. Lines reach the file at every frame, so a run that dies still leaves its inputs.
class InputRecorder : public engine::Input::Observer {
  public:
    /// Opens the file and writes the header with the stored files of the data folder as they
    /// are before the game reads them. Null, with the reason, when the file cannot be written.
    static std::unique_ptr<InputRecorder> Open(const std::filesystem::path& file,
                                               const CommandLine& options,
                                               const std::filesystem::path& dataFolder,
                                               std::string& error);
    ~InputRecorder() override;

    /// Called before each step of the game with its frame time and the screen size it runs at.
    void BeforeStep(float frameTime, glm::ivec2 screenSize);
    /// Writes the end of the run; later inputs are not recorded.
    void Finish();

    void PointerQueued(engine::Input::PointerAction action, const engine::Vec2& position) override;
    void KeyQueued(const std::string& key) override;
    void KeyChangeQueued(const std::string& key, bool down) override;

  private:
    InputRecorder(std::ofstream out, glm::ivec2 screenSize);
    void Write(const engine::Json& line);

    std::ofstream out_;
    glm::ivec2 screenSize_;
    std::int64_t frames_ = 0;
    bool finished_ = false;
};

}  // namespace app
