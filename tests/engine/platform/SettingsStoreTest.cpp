#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Json.h"
#include "tests/support/SceneFixture.h"

namespace {

class SettingsStoreTest : public testing_support::SceneFixture {
protected:
    std::filesystem::path StoreFile() const { return dataFolder() / engine::SettingsStore::kFileName; }
};

TEST_F(SettingsStoreTest, ValuesSurviveARestart) {
    engine::SettingsStore& store = services().Settings();
    EXPECT_FALSE(store.HasKey("Score"));
    EXPECT_EQ(store.GetInt("Score", 7), 7);
    store.SetInt("Score", 120);
    store.SetInt("Level", -3);
    store.Flush();
    Restart();
    EXPECT_EQ(services().Settings().GetInt("Score"), 120);
    EXPECT_EQ(services().Settings().GetInt("Level"), -3);
}

TEST_F(SettingsStoreTest, WritesOfAFrameArePersistedAtItsEnd) {
    services().Settings().SetInt("Score", 5);
    EXPECT_FALSE(std::filesystem::exists(StoreFile()));
    StepFrames(1);
    EXPECT_TRUE(std::filesystem::exists(StoreFile()));
    EXPECT_EQ(services().Settings().FlushCount(), 0);
    const int writes = services().Settings().WriteCount();
    StepFrames(3);  // nothing changed: nothing written
    EXPECT_EQ(services().Settings().WriteCount(), writes);
}

TEST_F(SettingsStoreTest, UnparsableFileIsKeptAsideAndTheStoreStartsEmpty) {
    const std::string garbage = "{\"Score\": 12, oops";
    ASSERT_FALSE(engine::FileSystem::Replace(StoreFile(), garbage));
    Restart();
    EXPECT_FALSE(services().Settings().HasKey("Score"));
    const auto aside = dataFolder() / "settings.broken.json";
    ASSERT_TRUE(std::filesystem::exists(aside));
    EXPECT_EQ(engine::FileSystem::ReadRegular(aside).text, garbage);
    EXPECT_TRUE(engine::Log::Contains("cannot be read"));

    // A second broken file does not overwrite the first one kept aside.
    ASSERT_FALSE(engine::FileSystem::Replace(StoreFile(), "[1, 2"));
    Restart();
    EXPECT_TRUE(std::filesystem::exists(dataFolder() / "settings.broken-2.json"));
    EXPECT_EQ(engine::FileSystem::ReadRegular(aside).text, garbage);
}

TEST_F(SettingsStoreTest, MembersThatAreNot32BitIntegersAreDropped) {
    ASSERT_FALSE(engine::FileSystem::Replace(
        StoreFile(), R"({"Score": 4, "Big": 9999999999, "Text": "x", "Half": 1.5})"));
    Restart();
    EXPECT_EQ(services().Settings().GetInt("Score"), 4);
    EXPECT_FALSE(services().Settings().HasKey("Big"));
    EXPECT_FALSE(services().Settings().HasKey("Text"));
    EXPECT_FALSE(services().Settings().HasKey("Half"));
}

TEST(JsonTest, ParsingUntrustedTextNeverThrows) {
    EXPECT_FALSE(engine::json::Parse("not json"));
    EXPECT_FALSE(engine::json::Parse(std::string(200, '[') + std::string(200, ']')));
    EXPECT_TRUE(engine::json::Parse(std::string(10, '[') + std::string(10, ']')));
    const engine::Json value = *engine::json::Parse(R"({"n": 3000000000, "s": "a", "i": -2})");
    EXPECT_FALSE(engine::json::GetInt(value, "n"));
    EXPECT_FALSE(engine::json::GetInt(value, "s"));
    EXPECT_EQ(engine::json::GetInt(value, "i"), -2);
    EXPECT_EQ(engine::json::Dump(engine::Json("\xff" "ok")), "\"\xEF\xBF\xBDok\"");
}

}  // namespace
