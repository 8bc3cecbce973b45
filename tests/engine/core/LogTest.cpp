#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

using engine::Log;

// A long session writes lines without end: only the newest stay in memory, and a reader of new
// lines neither sees a line twice nor stumbles over the dropped ones.
TEST(LogTest, KeepsTheNewestLinesAndHandsEachNewOneOutOnce) {
    Log::SetEcho(false);
    Log::Clear();
    Log::Info("first");
    EXPECT_EQ(Log::TakeNew(), std::vector<std::string>{"first"});
    const std::size_t total = Log::kKeptLines + 10;
    for (std::size_t i = 1; i < total; ++i) {
        Log::Info("line " + std::to_string(i));
    }
    EXPECT_EQ(Log::WrittenCount(), total);
    const std::vector<std::string> kept = Log::Lines();
    ASSERT_EQ(kept.size(), Log::kKeptLines);
    EXPECT_EQ(kept.front(), "line 10");
    EXPECT_EQ(kept.back(), "line " + std::to_string(total - 1));
    EXPECT_FALSE(Log::Contains("first"));

    const std::vector<std::string> fresh = Log::TakeNew();  // "line 1" to "line 9" are gone
    EXPECT_EQ(fresh, kept);
    Log::Warning("after");
    EXPECT_EQ(Log::TakeNew(), std::vector<std::string>{"after"});
    EXPECT_TRUE(Log::TakeNew().empty());
    Log::Clear();
    EXPECT_EQ(Log::WrittenCount(), 0u);
}

}  // namespace
