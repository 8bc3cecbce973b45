/*
 * Checks the C entry point that passes a command line to whichever handler is set, and its fixed
 * JSON error when there is none.
 */
#include "engine/platform/ScriptBridge.h"

#include <string>

#include <gtest/gtest.h>

namespace {

using engine::ScriptBridge;

TEST(ScriptBridgeTest, TheEntryPointAnswersWithTheHandlerAndSaysSoWithoutOne) {
    ScriptBridge::SetHandler(nullptr);
    EXPECT_EQ(std::string(mergelings_command("{\"cmd\":\"state\"}")),
              R"({"ok":false,"error":"The game is not running."})");

    std::string seen;
    ScriptBridge::SetHandler([&seen](const std::string& line) {
        seen = line;
        return std::string("answer to ") + line;
    });
    EXPECT_EQ(std::string(mergelings_command("one")), "answer to one");
    EXPECT_EQ(std::string(mergelings_command(nullptr)), "answer to ");
    EXPECT_EQ(seen, "");
    // The handler refers to a local of this test, so it must be gone before the test returns.
    ScriptBridge::SetHandler(nullptr);
}

}  // namespace
