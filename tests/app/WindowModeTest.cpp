#include "app/WindowMode.h"

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/DataFolder.h"

namespace {

TEST(WindowModeTest, WithoutADisplayTheGameSaysSoAndExitsWithAFailure) {
    const std::filesystem::path folder = engine::DataFolder::MakeTemporary("mergelings-window");
    // No X11 or Wayland display, and no driver asked for by name.
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
                                std::string(MERGELINGS_BINARY) + " --demo --data-dir " +
                                folder.string() + " 2>&1 >/dev/null";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    for (int c = std::fgetc(pipe); c != EOF; c = std::fgetc(pipe)) {
        output.push_back(static_cast<char>(c));
    }
    const int status = ::pclose(pipe);
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 0);
    EXPECT_NE(output.find("No display is available"), std::string::npos) << output;
    EXPECT_NE(output.find("--headless --script"), std::string::npos) << output;
}

}  // namespace
