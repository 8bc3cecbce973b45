/*
 * Replays the kept fuzzing inputs as ordinary tests. InputsOf lists the files of one target,
 * Contents reads a file as raw bytes, and the test passes them to the target function, which must
 * return 0. The driver test also builds a fresh game for each input.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/modes/GameApp.h"
#include "board/save/MonstersVM.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "fuzz/FuzzTargets.h"

namespace {

/// Every seed of a target and every input that once broke it (fuzz/crashes), in name order.
std::vector<std::filesystem::path> InputsOf(const std::string& target) {
    std::vector<std::filesystem::path> files;
    for (const char* kind : {"corpus", "crashes"}) {
        const std::filesystem::path folder =
            std::filesystem::path(MERGELINGS_FUZZ_DIR) / kind / target;
        // With an error code, a folder that cannot be opened gives an empty range instead of an
        // exception, so a target may have no crashes folder.
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
            if (entry.is_regular_file()) {
                files.push_back(entry.path());
            }
        }
    }
    // Directory order is unspecified; sorting makes runs repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

std::string Contents(const std::filesystem::path& file) {
    // Binary mode keeps line endings and zero bytes as they are. A file that cannot be opened
    // reads as empty.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The pointer is valid only while the string lives unchanged, so never pass a temporary.
const std::uint8_t* Bytes(const std::string& text) {
    return reinterpret_cast<const std::uint8_t*>(text.data());
}

class FuzzInputsTest : public ::testing::Test {
  protected:
    FuzzInputsTest() { engine::Log::SetEcho(false); }
};

// A broken promise aborts the test process, so a passing run means every kept input holds.
TEST_F(FuzzInputsTest, SaveFileInputsKeepEveryRecord) {
    const std::vector<std::filesystem::path> inputs = InputsOf("save_file");
    // Without this check a wrong folder would give no inputs, and the loop would pass having
    // tested nothing.
    ASSERT_FALSE(inputs.empty());
    for (const auto& file : inputs) {
        const std::string text = Contents(file);
        EXPECT_EQ(fuzz::SaveFile(Bytes(text), text.size()), 0) << file;
    }
}

TEST_F(FuzzInputsTest, SettingsFileInputsKeepEveryValue) {
    const std::vector<std::filesystem::path> inputs = InputsOf("settings_file");
    ASSERT_FALSE(inputs.empty());
    for (const auto& file : inputs) {
        const std::string text = Contents(file);
        EXPECT_EQ(fuzz::SettingsFile(Bytes(text), text.size()), 0) << file;
    }
}

TEST_F(FuzzInputsTest, DriverInputsAreAnsweredLineByLine) {
    const std::vector<std::filesystem::path> inputs = InputsOf("driver_lines");
    ASSERT_FALSE(inputs.empty());
    for (const auto& file : inputs) {
        const std::filesystem::path folder =
            engine::DataFolder::MakeTemporary("mergelings-fuzz-test");
        // This state lives outside the game object, so it is reset before and after each input to
        // keep them independent.
        MonstersVM::ResetForTests();
        {
            // The inner block destroys the game before the state is reset and its data folder is
            // deleted.
            app::CommandLine options;
            options.headless = options.script = options.dev = true;
            options.seed = 1;
            options.dataDir = folder.string();
            app::GameApp game(options);
            const std::string text = Contents(file);
            EXPECT_EQ(fuzz::DriverLines(game, Bytes(text), text.size()), 0) << file;
        }
        MonstersVM::ResetForTests();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
}

}  // namespace
