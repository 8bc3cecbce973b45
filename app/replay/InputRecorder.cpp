/*
 * Writes a run's inputs to a file line by line while the game plays. Open writes the header, the
 * queue callbacks stamp each input with the number of steps begun so far, and BeforeStep raises
 * that number and flushes, so it has to run once ahead of every step. Each line goes through
 * Write, which falls silent once Finish has written the closing line.
 */
#include "app/replay/InputRecorder.h"

#include "app/driver/OwnFileGuard.h"
#include "app/modes/GameApp.h"
#include "app/replay/Recording.h"
#include "board/save/MonstersData.h"
#include "board/save/SaveFolder.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/SettingsStore.h"

namespace app {
namespace {

// A file that cannot be read counts the same as a missing one: both become null in the header.
std::optional<std::string> StoredText(const std::filesystem::path& file) {
    engine::FileRead read = engine::FileSystem::ReadRegular(file);
    return read.status == engine::FileRead::Status::Read
               ? std::optional<std::string>(std::move(read.text))
               : std::nullopt;
}

}  // namespace

std::unique_ptr<InputRecorder> InputRecorder::Open(const std::filesystem::path& file,
                                                   const CommandLine& options,
                                                   const std::filesystem::path& dataFolder,
                                                   std::string& error) {
    // This check has to come before the stream is opened, because trunc empties the file at once.
    if (const std::optional<std::string> refusal = OwnFileRefusal(file, dataFolder)) {
        error = "cannot write the recording " + file.string() + ": the path " + *refusal;
        return nullptr;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot write the recording " + file.string();
        return nullptr;
    }
    std::optional<std::string> settings;
    std::optional<std::string> board;
    if (!dataFolder.empty()) {
        settings = StoredText(dataFolder / engine::SettingsStore::kFileName);
        board = StoredText(dataFolder / SaveFolder::kFolderName /
                           (std::string(MonstersData::SAVE_FILE_NAME) + ".txt"));
    }
    // The constructor is private, so make_unique could not reach it.
    std::unique_ptr<InputRecorder> recorder(
        new InputRecorder(std::move(out), glm::ivec2(options.width, options.height)));
    recorder->Write(Recording::Header(options, settings, board));
    recorder->out_.flush();
    return recorder;
}

InputRecorder::InputRecorder(std::ofstream out, glm::ivec2 screenSize)
    : out_(std::move(out)), screenSize_(screenSize) {}

InputRecorder::~InputRecorder() {
    Finish();
}

void InputRecorder::Write(const engine::Json& line) {
    if (!finished_) {
        out_ << engine::json::Dump(line) << '\n';
    }
}

void InputRecorder::BeforeStep(float frameTime, glm::ivec2 screenSize) {
    if (screenSize != screenSize_) {
        screenSize_ = screenSize;
        Write(Recording::ScreenSizeLine(frames_, screenSize));
    }
    // Written before the count rises: a first step of 0.25 seconds is noted at frame 0, and a step
    // of exactly the fixed time leaves no line.
    if (frameTime != GameApp::kFixedFrameTime) {
        Write(Recording::FrameTimeLine(frames_, frameTime));
    }
    ++frames_;
    out_.flush();
}

// A second call, such as the destructor's after an earlier Finish, adds no second end line,
// because finished_ already stops Write.
void InputRecorder::Finish() {
    Write(Recording::EndLine(frames_));
    finished_ = true;
    out_.flush();
}

void InputRecorder::PointerQueued(engine::Input::PointerAction action,
                                  const engine::Vec2& position) {
    Write(Recording::PointerLine(frames_, action, position));
}

void InputRecorder::KeyQueued(const std::string& key) {
    Write(Recording::KeyLine(frames_, key));
}

void InputRecorder::KeyChangeQueued(const std::string& key, bool down) {
    Write(Recording::KeyChangeLine(frames_, key, down));
}

}  // namespace app
