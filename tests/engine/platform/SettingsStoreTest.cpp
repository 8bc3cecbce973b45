/*
 * Follows stored settings from a set value through the write at a frame's end to the read after a
 * restart, and checks the JSON helpers. Most store tests put a file on disk with
 * FileSystem::Replace, call Restart so that a new store reads it, then look at the values, the
 * files kept aside and the log. The store falls back in steps: its own file, then the last good
 * copy, then empty.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Json.h"
#include "tests/support/Pipe.h"
#include "tests/support/SceneFixture.h"

namespace {

class SettingsStoreTest : public testing_support::SceneFixture {
  protected:
    std::filesystem::path StoreFile() const {
        return dataFolder() / engine::SettingsStore::kFileName;
    }
};

TEST_F(SettingsStoreTest, ValuesSurviveARestart) {
    engine::SettingsStore& store = services().Settings();
    EXPECT_FALSE(store.HasKey("Score"));
    EXPECT_EQ(store.GetInt("Score", 7), 7);
    store.SetInt("Score", 120);
    store.SetInt("Level", -3);
    store.Flush();
    // The store is fetched anew after this, since the reference above belongs to the services
    // before the restart.
    Restart();
    EXPECT_EQ(services().Settings().GetInt("Score"), 120);
    EXPECT_EQ(services().Settings().GetInt("Level"), -3);
}

TEST_F(SettingsStoreTest, WritesOfAFrameArePersistedAtItsEnd) {
    services().Settings().SetInt("Score", 5);
    EXPECT_FALSE(std::filesystem::exists(StoreFile()));
    StepFrames(1);
    EXPECT_TRUE(std::filesystem::exists(StoreFile()));
    // The write at a frame's end is not counted as a flush, so FlushCount tells explicit Flush
    // calls apart from WriteCount's writes.
    EXPECT_EQ(services().Settings().FlushCount(), 0);
    const int writes = services().Settings().WriteCount();
    StepFrames(3);  // nothing changed: nothing written
    EXPECT_EQ(services().Settings().WriteCount(), writes);
}

TEST_F(SettingsStoreTest, UnparsableFileIsKeptAsideAndTheStoreStartsEmpty) {
    const std::string garbage = "{\"Score\": 12, oops";
    // Replace answers something that tests as true on failure, so ASSERT_FALSE means the file was
    // written.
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

/// A file holding a value of the wrong type or range is broken: kept aside, the last good
/// copy read in its place, never a value turned into 0.
TEST_F(SettingsStoreTest, AValueOfTheWrongTypeOrRangeBreaksTheFileAndTheLastGoodCopyIsRead) {
    // Both limits matter to the cases below: -1 fits an int but lies under Level's range, while
    // 2147483648 is one more than a 32-bit int holds. "Other" has no range, yet its null still
    // breaks the file.
    const engine::SettingsStore::Ranges ranges{{"Score", {0, 1000000}}, {"Level", {0, 100}}};
    const char* const broken[] = {
        R"({"Score": 2147483648, "Level": 1})", R"({"Score": 1e308, "Level": 1})",
        R"({"Score": 12.7, "Level": 1})",       R"({"Score": "100", "Level": 1})",
        R"({"Score": 5, "Level": -1})",         R"({"Score": 5, "Level": 9223372036854775808})",
        R"({"Score": 5, "Other": null})",       R"({"Score": 5, "Level": [1]})",
    };
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        // Without an empty folder the second case would be kept aside as settings.broken-2.json,
        // and the check on settings.broken.json would read the first case's text.
        std::filesystem::remove_all(dataFolder());
        std::filesystem::create_directories(dataFolder());
        ASSERT_FALSE(engine::FileSystem::Replace(dataFolder() / "settings.last-good.json",
                                                 R"({"Score": 70, "Level": 3})"));
        ASSERT_FALSE(engine::FileSystem::Replace(StoreFile(), text));

        // Built directly rather than through Restart, so that it gets these ranges; the
        // constructor already reads the file and moves a broken one aside.
        const engine::SettingsStore store(dataFolder(), ranges);

        EXPECT_EQ(store.GetInt("Score"), 70);
        // The file is rejected as a whole: where only Score is wrong, its valid Level of 1 is
        // dropped too and the copy's 3 is read.
        EXPECT_EQ(store.GetInt("Level"), 3);
        EXPECT_EQ(engine::FileSystem::ReadRegular(dataFolder() / "settings.broken.json").text,
                  text);
    }
    // Without a range a key takes any 32-bit integer.
    ASSERT_FALSE(engine::FileSystem::Replace(StoreFile(), R"({"Level": -1})"));
    // The three outcomes differ: -1 comes from the file, 3 would come from the last good copy and
    // 7 from a missing key.
    EXPECT_EQ(engine::SettingsStore(dataFolder()).GetInt("Level", 7), -1);
}

// Found by the settings-file fuzzer: a key holding a NUL read the value of the key it starts
// with (here "Sfx\0On" took the value of "Sfx").
TEST_F(SettingsStoreTest, AKeyWithANulCharacterKeepsItsOwnValue) {
    ASSERT_FALSE(engine::FileSystem::Replace(StoreFile(), R"({"Sfx": 0, "Sfx\u0000On": 1})"));
    Restart();
    EXPECT_EQ(services().Settings().GetInt("Sfx", -1), 0);
    // The length of 6 is needed, as a string built from the bare literal would end at the NUL and
    // ask for "Sfx".
    EXPECT_EQ(services().Settings().GetInt(std::string("Sfx\0On", 6), -1), 1);
}

TEST_F(SettingsStoreTest, ABrokenFileGivesWayToItsLastGoodCopy) {
    engine::SettingsStore& store = services().Settings();
    store.SetInt("Score", 250);
    store.SetInt("LevelIndex", 4);
    StepFrames(1);
    store.SetInt("Music", 1);
    // This second write turns the file holding Score and LevelIndex into the copy, so the copy has
    // no Music yet.
    StepFrames(1);  // the first file is the last good copy now
    // Cut off in the middle of a value, as an interrupted write would leave it.
    ASSERT_FALSE(engine::FileSystem::Replace(StoreFile(), "{\"Score\": 25"));

    Restart();

    EXPECT_EQ(services().Settings().GetInt("Score"), 250);
    EXPECT_EQ(services().Settings().GetInt("LevelIndex"), 4);
    EXPECT_TRUE(std::filesystem::exists(dataFolder() / "settings.broken.json"));
    EXPECT_TRUE(engine::Log::Contains("last good copy"));
    // No value is set after the restart, so the restore itself must count as a change to be
    // written.
    StepFrames(1);  // the file itself is written again from what was restored
    EXPECT_EQ(engine::json::Parse(engine::FileSystem::ReadRegular(StoreFile()).text)
                  .value_or(engine::Json())["Score"],
              250);
}

TEST_F(SettingsStoreTest, WhenTheFileAndItsLastGoodCopyAreBrokenTheStoreStartsEmpty) {
    ASSERT_FALSE(engine::FileSystem::Replace(StoreFile(), "[oops"));
    ASSERT_FALSE(engine::FileSystem::Replace(dataFolder() / "settings.last-good.json", "nope"));

    Restart();

    EXPECT_FALSE(services().Settings().HasKey("Score"));
    EXPECT_TRUE(std::filesystem::exists(dataFolder() / "settings.broken.json"));
    // The broken copy is moved aside under its own name, so both files can still be inspected.
    EXPECT_TRUE(std::filesystem::exists(dataFolder() / "settings.last-good.broken.json"));
    EXPECT_TRUE(engine::Log::Contains("starts from defaults"));
}

TEST_F(SettingsStoreTest, SomethingOtherThanAFileIsKeptAsideWithoutWaitingOnIt) {
    // A pipe with no writer would block a plain open for ever.
    if (!testing_support::MakePipe(StoreFile())) {
        GTEST_SKIP() << "this platform has no pipes";
    }
    Restart();
    // The pipe itself was renamed, not read and copied: what lies aside is still no regular file.
    EXPECT_EQ(engine::FileSystem::KindOf(dataFolder() / "settings.broken.json"),
              engine::PathKind::Other);
    EXPECT_TRUE(engine::Log::Contains("cannot be read"));

    services().Settings().SetInt("Score", 3);
    StepFrames(1);
    // With the pipe out of the way, an ordinary write puts a regular file back under the store's
    // name.
    EXPECT_EQ(engine::FileSystem::KindOf(StoreFile()), engine::PathKind::RegularFile);
}

TEST_F(SettingsStoreTest, AFailedWriteIsLoggedOnceAndTriedAgainOnlyAfterAChange) {
    // Nothing can be written where the store puts its temporary file, as on a read-only disk.
    std::filesystem::create_directory(dataFolder() / "settings.json.tmp");
    engine::SettingsStore& store = services().Settings();
    store.SetInt("Score", 1);
    StepFrames(600);
    // WriteCount includes failed attempts. One change gives one attempt, however many frames
    // follow.
    EXPECT_EQ(store.WriteCount(), 1);
    for (int change = 0; change < 10; ++change) {
        // Every pass is a real change, as the values run from 1 to 0 and then up to 9. That makes
        // ten more attempts, 11 in all.
        store.SetInt("Score", change);
        StepFrames(1);
    }
    EXPECT_EQ(store.WriteCount(), 11);
    int lines = 0;
    for (const std::string& line : engine::Log::Lines()) {
        lines += line.find("Cannot write") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(lines, 1) << "one line per path and cause";

    std::filesystem::remove(dataFolder() / "settings.json.tmp");
    // Removing the obstacle is not enough: the store tries again after a new change, and that
    // success is logged as the recovery.
    store.SetInt("Score", 99);
    StepFrames(1);
    EXPECT_TRUE(engine::Log::Contains("is written again"));
    Restart();
    EXPECT_EQ(services().Settings().GetInt("Score"), 99);
}

TEST(JsonTest, ALongArrayParsesAndBracketsInStringsAreNoNesting) {
    std::string many = "[";
    for (int i = 0; i < 200000; ++i) {
        many += i == 0 ? "{}" : ",{}";
    }
    many += "]";
    const std::optional<engine::Json> parsed = engine::json::Parse(many);
    ASSERT_TRUE(parsed.has_value());
    // Length is no reason to refuse a text; the 200000 objects lie only one level deep.
    EXPECT_EQ(parsed->size(), 200000u);
    // Brackets inside strings are text, not nesting.
    EXPECT_TRUE(engine::json::Parse("{\"a\": \"" + std::string(500, '[') + "\\\"\"}"));
}

TEST(JsonTest, ParsingUntrustedTextNeverThrows) {
    EXPECT_FALSE(engine::json::Parse("not json"));
    // Well-formed but nested 200 deep, it is refused, while 10 levels pass: the parser limits
    // depth, so hostile nesting cannot exhaust the stack.
    EXPECT_FALSE(engine::json::Parse(std::string(200, '[') + std::string(200, ']')));
    EXPECT_TRUE(engine::json::Parse(std::string(10, '[') + std::string(10, ']')));
    const engine::Json value = *engine::json::Parse(R"({"n": 3000000000, "s": "a", "i": -2})");
    // 3000000000 is valid JSON but exceeds the 32-bit maximum of 2147483647, so GetInt answers
    // nothing rather than a wrapped number.
    EXPECT_FALSE(engine::json::GetInt(value, "n"));
    EXPECT_FALSE(engine::json::GetInt(value, "s"));
    EXPECT_EQ(engine::json::GetInt(value, "i"), -2);
    // The byte 0xFF cannot occur in UTF-8. Dump writes U+FFFD, the bytes EF BF BD, in its place
    // and keeps the rest of the string.
    EXPECT_EQ(engine::json::Dump(engine::Json("\xff"
                                              "ok")),
              "\"\xEF\xBF\xBDok\"");
}

}  // namespace
