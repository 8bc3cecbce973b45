/*
 * Checks how MonstersData turns a list of MonsterSave records into the JSON text of the save file
 * and back, on real files below the fixture's data folder. Writes go through SetMonsterSaves and
 * are looked for on the disk only after StepFrames, because they are due at the end of a frame.
 * Reads go through MonsterSaves, whose optional result keeps a first run (no value) apart from an
 * empty board (an empty array). Unreadable texts, odd things at the path and bad records run as
 * tables of cases, which also check the log and what is kept aside.
 */
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/save/MonstersData.h"
#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Json.h"
#include "engine/platform/SettingsStore.h"
#include "tests/board/BoardFixture.h"

namespace {

using board_testing::BoardFixture;
using MergeSystem::MonsterAttackType;

class MonstersDataTest : public BoardFixture {};

// Constructing the object is enough to create the folder, yet it must not create the file. Finding
// no file is the normal first run, so nothing may be logged about it.
TEST_F(MonstersDataTest, CreatesTheSaveFolderAndReadsNoArrayWithoutAFile) {
    MonstersData data;
    EXPECT_TRUE(std::filesystem::is_directory(dataFolder() / "Saves"));
    EXPECT_EQ(data.FilePath(), (dataFolder() / "Saves" / "Monsters.txt").string());
    // No value, not an empty array: callers tell a first run from a cleared board by this
    // difference.
    EXPECT_FALSE(data.MonsterSaves().has_value());
    EXPECT_FALSE(ReadSaveFile().has_value());
    EXPECT_TRUE(engine::Log::Lines().empty());
}

TEST_F(MonstersDataTest, WritesTheLayoutWithFourSpacesAndMembersInOrder) {
    MonstersData data;
    ASSERT_TRUE(data.SetMonsterSaves({MonsterSave(MonsterAttackType::Ranged, 2, {1, 0})}));
    EXPECT_FALSE(ReadSaveFile().has_value()) << "written at the end of the frame";
    StepFrames(1);
    // The text is compared as a whole, so indentation, member order and the final line break all
    // count. Ranged is stored as the number 0, and x and y differ so that swapping them would
    // show.
    const std::string expected =
        "{\n"
        "    \"_save\": [\n"
        "        {\n"
        "            \"_monsterType\": 0,\n"
        "            \"_level\": 2,\n"
        "            \"_pointPos\": {\n"
        "                \"x\": 1,\n"
        "                \"y\": 0\n"
        "            }\n"
        "        }\n"
        "    ]\n"
        "}\n";
    EXPECT_EQ(ReadSaveFile(), expected);
}

TEST_F(MonstersDataTest, AnEmptyBoardIsWrittenAsAnEmptyArrayAndReadBackAsOne) {
    MonstersData data;
    ASSERT_TRUE(data.SetMonsterSaves({}));
    StepFrames(1);
    EXPECT_EQ(ReadSaveFile(), "{\n    \"_save\": []\n}\n");
    // A new object reads the file, so the result does not depend on anything the writing object
    // holds.
    const auto saves = MonstersData().MonsterSaves();
    ASSERT_TRUE(saves.has_value());
    EXPECT_TRUE(saves->empty());
}

// The first write holds two records and the second only one, so a record left over from the first
// would show in the size.
TEST_F(MonstersDataTest, EachWriteReplacesTheWholeFileAndKeepsThePreviousOneAsLastGoodCopy) {
    MonstersData data;
    data.SetMonsterSaves({MonsterSave(MonsterAttackType::Ranged, 0, {0, 0}),
                          MonsterSave(MonsterAttackType::Melee, 4, {2, 3})});
    StepFrames(1);
    // Taken between the two writes, because this text is what the last good copy must hold after
    // the second.
    const std::optional<std::string> first = ReadSaveFile();
    // Level 9 is the highest level a record may have, and the negative x shows that a sign
    // survives the way to the file and back.
    data.SetMonsterSaves({MonsterSave(MonsterAttackType::Melee, 9, {-1, 7})});
    StepFrames(1);

    const auto saves = data.MonsterSaves();
    ASSERT_TRUE(saves.has_value());
    ASSERT_EQ(saves->size(), 1u);
    EXPECT_EQ((*saves)[0].MonsterType(), MonsterAttackType::Melee);
    EXPECT_EQ((*saves)[0].Level(), 9);
    EXPECT_EQ((*saves)[0].PointPos(), engine::Vec2Int(-1, 7));
    // No temporary file is left beside the save file and its last good copy.
    int files = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator(dataFolder() / "Saves")) {
        ++files;
    }
    // The two entries are Monsters.txt and Monsters.last-good.txt; a third one would be a leftover
    // of the writing.
    EXPECT_EQ(files, 2);
    EXPECT_EQ(
        engine::FileSystem::ReadRegular(dataFolder() / "Saves" / "Monsters.last-good.txt").text,
        first.value_or(""));
    EXPECT_EQ(data.WriteCount(), 2);
}

TEST_F(MonstersDataTest, TheBoardAndTheCoinsOfAFrameReachTheDiskInOneCommit) {
    MonstersData data;
    // As a purchase does: the coins go down and the monster comes in the same frame.
    services().Settings().SetInt("Score", 40);
    data.SetMonsterSaves({MonsterSave(MonsterAttackType::Ranged, 0, {0, 0})});
    // Starts as false, so a hook that never runs fails the test as well.
    bool nothingBeforeTheEnd = false;
    // The hook looks at the disk from inside the frame, at the step that persists the saves, and
    // both files must still be absent. If it runs again in the later frame, the files exist and
    // the flag turns false, so the flag is checked before that frame.
    scene().AddFrameHook(engine::FrameStep::PersistSaves, [&] {
        nothingBeforeTheEnd =
            !ReadSaveFile().has_value() &&
            !std::filesystem::exists(dataFolder() / engine::SettingsStore::kFileName);
    });

    StepFrames(1);

    EXPECT_TRUE(nothingBeforeTheEnd);
    EXPECT_TRUE(ReadSaveFile().has_value());
    EXPECT_TRUE(std::filesystem::exists(dataFolder() / engine::SettingsStore::kFileName));
    EXPECT_FALSE(std::filesystem::exists(dataFolder() / engine::StoredFileJournal::kFileName))
        << "the journal is gone once both files are written";

    // A flush in the middle of a frame waits for its end: what else the action changes comes
    // along (a merge raises the flush while the dragged monster is still in the hand).
    services().Settings().SetInt("Score", 30);
    services().Settings().Flush();
    data.SetMonsterSaves({});
    // The file must still hold the monster from the first frame, although a flush was asked for
    // and the board has been emptied since.
    EXPECT_NE(ReadSaveFile(), "{\n    \"_save\": []\n}\n");
    StepFrames(1);
    EXPECT_EQ(ReadSaveFile(), "{\n    \"_save\": []\n}\n");
    // A text that does not parse becomes a default Json value, so the comparison with 30 fails
    // instead of an empty optional being read.
    EXPECT_EQ(
        engine::json::Parse(
            engine::FileSystem::ReadRegular(dataFolder() / engine::SettingsStore::kFileName).text)
            .value_or(engine::Json())["Score"],
        30);
}

// One unreadable save file: the text is the whole content, and the label becomes part of the
// test's name, so it must be unique in the table and hold only letters, digits or underscores.
struct BrokenFileCase {
    const char* label;
    const char* text;
};

class MonstersDataBrokenFileTest : public BoardFixture,
                                   public ::testing::WithParamInterface<BrokenFileCase> {};

// Covers both halves of the recovery: the unreadable text moves to a file of its own, and a
// readable empty board stands at the old path. Without the second half the next start would find
// no file and count as a first run.
TEST_P(MonstersDataBrokenFileTest, IsKeptAsideAndReadsAsAnEmptyBoard) {
    WriteSaveFile(GetParam().text);
    const auto saves = MonstersData().MonsterSaves();

    ASSERT_TRUE(saves.has_value()) << "a broken file is not a first run";
    EXPECT_TRUE(saves->empty());
    // No frame is stepped before this check, so the replacement has to be written during the read
    // itself, unlike a normal write that waits for the end of the frame.
    EXPECT_EQ(ReadSaveFile(), std::optional<std::string>("{\n    \"_save\": []\n}\n"))
        << "an empty board takes the broken file's place";
    const std::filesystem::path aside = dataFolder() / "Saves" / "Monsters.broken.txt";
    ASSERT_TRUE(std::filesystem::exists(aside));
    EXPECT_TRUE(engine::Log::Contains("cannot be read"));
    // The log has to name the full path of the file kept aside, so that it can be found again.
    EXPECT_TRUE(engine::Log::Contains(aside.string()));
}

// The readable form is an object whose _save member is an array. The cases leave it by an empty or
// cut text, another type at the top, another member name, another type of _save, and dozens of
// arrays opened inside one another.
INSTANTIATE_TEST_SUITE_P(
    Shapes, MonstersDataBrokenFileTest,
    ::testing::Values(BrokenFileCase{"Empty", ""}, BrokenFileCase{"NotJson", "{\"_save\": [1,"},
                      BrokenFileCase{"TopLevelArray", "[]"},
                      BrokenFileCase{"NoSaveMember", "{\"save\": []}"},
                      BrokenFileCase{"SaveNotAnArray", "{\"_save\": {}}"},
                      BrokenFileCase{"SaveNull", "{\"_save\": null}"},
                      BrokenFileCase{"TooDeep",
                                     "{\"_save\": [[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
                                     "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]"}),
    [](const auto& info) { return std::string(info.param.label); });

// Puts something other than a regular file where the save file belongs. The lambdas in the table
// capture nothing, which is what lets them convert to this plain function pointer.
struct OddPlaceCase {
    const char* label;
    void (*make)(const std::filesystem::path& saveFile);
};

class MonstersDataOddPlaceTest : public BoardFixture,
                                 public ::testing::WithParamInterface<OddPlaceCase> {};

// Each of these once hung the start, read without bound or counted as a first run.
TEST_P(MonstersDataOddPlaceTest, SomethingOtherThanAFileIsBrokenNotMissing) {
    // Runs before any MonstersData exists, because its constructor creates the Saves folder and
    // the last case needs that name for a file.
    GetParam().make(SaveFile());

    const auto saves = MonstersData().MonsterSaves();

    ASSERT_TRUE(saves.has_value()) << "not a first run: the coins must not be reset";
    EXPECT_TRUE(saves->empty());
    EXPECT_TRUE(engine::Log::Contains("kept aside"));
    // The kind is asked for, not mere existence, since the pipe, link or folder placed there would
    // exist too.
    EXPECT_EQ(engine::FileSystem::KindOf(SaveFile()), engine::PathKind::RegularFile)
        << "an empty board takes its place";
}

INSTANTIATE_TEST_SUITE_P(
    Places, MonstersDataOddPlaceTest,
    ::testing::Values(OddPlaceCase{"Pipe",
                                   [](const std::filesystem::path& p) {
                                       // mkfifo does not create parent folders, so they come
                                       // first. Opening a pipe for reading normally blocks until
                                       // someone opens it for writing, and here nobody does.
                                       std::filesystem::create_directories(p.parent_path());
                                       ::mkfifo(p.c_str(), 0644);
                                   }},
                      OddPlaceCase{"LinkToDevZero",
                                   [](const std::filesystem::path& p) {
                                       std::filesystem::create_directories(p.parent_path());
                                       // Reading this device never reaches an end, so the link has
                                       // to be recognised before its content is read.
                                       std::filesystem::create_symlink("/dev/zero", p);
                                   }},
                      OddPlaceCase{"Folder",
                                   [](const std::filesystem::path& p) {
                                       // Creates the Saves folder and, inside it, a folder that
                                       // bears the save file's own name.
                                       std::filesystem::create_directories(p);
                                   }},
                      OddPlaceCase{"SaveFolderIsAFile",
                                   [](const std::filesystem::path& p) {
                                       // A regular file takes the name of the Saves folder, so the
                                       // folder cannot be created beside it. The temporary stream
                                       // closes at the end of the statement, which puts the text
                                       // on the disk before the read.
                                       std::ofstream(p.parent_path()) << "not a folder";
                                   }}),
    [](const auto& info) { return std::string(info.param.label); });

// Two writes are needed, since the copy is the file that a write replaces. After the first frame
// the file holds one record; after the second it holds two and the copy holds one, so reading past
// the broken text gives one record.
TEST_F(MonstersDataTest, ABrokenFileGivesWayToItsLastGoodCopy) {
    {
        // The inner scope ends this object before the file is spoilt, so that the read below
        // starts from the disk like a new run.
        MonstersData data;
        data.SetMonsterSaves({MonsterSave(MonsterAttackType::Melee, 6, {2, 1})});
        StepFrames(1);
        data.SetMonsterSaves({MonsterSave(MonsterAttackType::Melee, 6, {2, 1}),
                              MonsterSave(MonsterAttackType::Ranged, 0, {0, 0})});
        StepFrames(1);
    }
    WriteSaveFile("{\"_save\": [tru");

    MonstersData data;
    const auto saves = data.MonsterSaves();

    ASSERT_TRUE(saves.has_value());
    ASSERT_EQ(saves->size(), 1u) << "the copy is the board before the last write";
    EXPECT_EQ((*saves)[0].Level(), 6);
    EXPECT_TRUE(std::filesystem::exists(dataFolder() / "Saves" / "Monsters.broken.txt"));
    EXPECT_TRUE(engine::Log::Contains("last good copy"));
    StepFrames(1);
    // Read through another new object, so the single record must come from the disk and not from
    // the memory of the one that recovered it.
    EXPECT_EQ(MonstersData().MonsterSaves()->size(), 1u) << "written back in the file's place";
}

TEST_F(MonstersDataTest, ALaterBrokenFileNeverOverwritesAnEarlierOne) {
    WriteSaveFile("first");
    // The read is what moves the text aside; its result does not matter here. The next line then
    // overwrites the board left at the path.
    MonstersData().MonsterSaves();
    WriteSaveFile("second");
    MonstersData().MonsterSaves();

    const auto folder = dataFolder() / "Saves";
    ASSERT_TRUE(std::filesystem::exists(folder / "Monsters.broken.txt"));
    ASSERT_TRUE(std::filesystem::exists(folder / "Monsters.broken-2.txt"));
    // That both files exist does not tell which text is in which, so the content of the older one
    // is read back.
    std::ifstream first(folder / "Monsters.broken.txt");
    std::string text;
    std::getline(first, text);
    EXPECT_EQ(text, "first");
}

// One array element as raw JSON, and whether the reader is expected to keep it.
struct RecordCase {
    const char* label;
    const char* record;
    bool kept;
};

class MonstersDataRecordTest : public BoardFixture,
                               public ::testing::WithParamInterface<RecordCase> {};

TEST_P(MonstersDataRecordTest, RecordsThatCannotStandOnTheBoardAreDroppedWithALogLine) {
    // A valid record before the one under test shows that dropping one keeps the others.
    WriteSaveFile(std::string("{\"_save\": [") +
                  "{\"_monsterType\": 1, \"_level\": 3, \"_pointPos\": {\"x\": 5, \"y\": 5}}, " +
                  GetParam().record + "]}");
    const auto saves = MonstersData().MonsterSaves();

    ASSERT_TRUE(saves.has_value());
    ASSERT_EQ(saves->size(), GetParam().kept ? 2u : 1u);
    EXPECT_EQ((*saves)[0].PointPos(), engine::Vec2Int(5, 5));
    // The log counts records from 0, so the one under test, which follows the valid record, has
    // the number 1.
    EXPECT_EQ(engine::Log::Contains("Monster save record 1 is dropped"), !GetParam().kept);
    EXPECT_TRUE(std::filesystem::exists(SaveFile())) << "a file with bad records is not broken";
    // What is dropped is kept aside first, as it stood, so that no record is erased silently.
    const std::filesystem::path keptAside = dataFolder() / "Saves" / "Monsters.dropped.txt";
    ASSERT_EQ(std::filesystem::exists(keptAside), !GetParam().kept);
    if (!GetParam().kept) {
        const std::optional<engine::Json> kept =
            engine::json::Parse(engine::FileSystem::ReadRegular(keptAside).text);
        ASSERT_TRUE(kept.has_value());
        // Only the dropped record is in this file, not the valid one before it. Parsed values are
        // compared, so spacing does not matter.
        EXPECT_EQ((*kept)["_save"], engine::Json::array({*engine::json::Parse(GetParam().record)}));
        EXPECT_TRUE(engine::Log::Contains(keptAside.string()));
    }
}

// Kinds 0 and 1 and whole levels from 0 to 9 are accepted; a position outside any grid and extra
// members are no reason to drop a record. 4294967296 is 2 to the power of 32 and would become a
// valid 0 if cut to 32 bits, so the range has to be checked on the full number. The last case is
// valid alone, but cell 5,5 already belongs to the record before it, and the earlier one wins.
INSTANTIATE_TEST_SUITE_P(
    Records, MonstersDataRecordTest,
    ::testing::Values(
        RecordCase{"Valid", R"({"_monsterType": 0, "_level": 9, "_pointPos": {"x": 0, "y": 1}})",
                   true},
        RecordCase{"OutsideAnyGrid",
                   R"({"_monsterType": 0, "_level": 0, "_pointPos": {"x": -40, "y": 99}})", true},
        RecordCase{"ExtraMembers",
                   R"({"_monsterType": 1, "_level": 0, "_pointPos": {"x": 0, "y": 0, "z": 4},
                       "note": "x"})",
                   true},
        RecordCase{"NotAnObject", "7", false},
        RecordCase{"NoKind", R"({"_level": 0, "_pointPos": {"x": 0, "y": 0}})", false},
        RecordCase{"KindTwo", R"({"_monsterType": 2, "_level": 0, "_pointPos": {"x": 0, "y": 0}})",
                   false},
        RecordCase{"KindText",
                   R"({"_monsterType": "0", "_level": 0, "_pointPos": {"x": 0, "y": 0}})", false},
        RecordCase{"LevelTen",
                   R"({"_monsterType": 0, "_level": 10, "_pointPos": {"x": 0, "y": 0}})", false},
        RecordCase{"LevelNegative",
                   R"({"_monsterType": 0, "_level": -1, "_pointPos": {"x": 0, "y": 0}})", false},
        RecordCase{"LevelFraction",
                   R"({"_monsterType": 0, "_level": 1.5, "_pointPos": {"x": 0, "y": 0}})", false},
        RecordCase{"XBeyond32Bits",
                   R"({"_monsterType": 0, "_level": 0, "_pointPos": {"x": 4294967296, "y": 0}})",
                   false},
        RecordCase{"KindBeyond32Bits",
                   R"({"_monsterType": 4294967296, "_level": 0, "_pointPos": {"x": 0, "y": 0}})",
                   false},
        RecordCase{"NoY", R"({"_monsterType": 0, "_level": 0, "_pointPos": {"x": 0}})", false},
        RecordCase{"PositionArray", R"({"_monsterType": 0, "_level": 0, "_pointPos": [0, 0]})",
                   false},
        RecordCase{"SecondAtTakenCell",
                   R"({"_monsterType": 0, "_level": 0, "_pointPos": {"x": 5, "y": 5}})", false}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
