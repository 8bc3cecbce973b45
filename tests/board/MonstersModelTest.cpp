/*
 * Drives the board's records through MonstersVM and the model behind it: adding, merging,
 * removing, looking up and making Monster objects from them. The tests compare three views of one
 * action, namely the records in memory, the announcements in their order, and the save file on the
 * disk. Memory changes at the call and the file only at the end of a frame, so StepFrames stands
 * between an action and a check of the file. The setup mostly comes before Listen, so that a
 * listener hears only the action under test.
 */
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/save/MonstersVM.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "tests/board/BoardFixture.h"
#include "units/Monster.h"

namespace {

using board_testing::BoardFixture;
using board_testing::TestCatalogue;
using FightSystem::Monsters::Monster;
using MergeSystem::MonsterAttackType;

constexpr MonsterAttackType kRanged = MonsterAttackType::Ranged;
constexpr MonsterAttackType kMelee = MonsterAttackType::Melee;

// Gives a record as short text, so that whole boards compare as lists and a failure is easy to
// read: a melee monster of level 1 at x 0, y 2 becomes "Melee1@0,2".
std::string Describe(const MonsterSave& record) {
    return std::string(MergeSystem::MonsterAttackTypeName(record.MonsterType())) +
           std::to_string(record.Level()) + "@" + std::to_string(record.PointPos().x) + "," +
           std::to_string(record.PointPos().y);
}

// No array and an empty array both give an empty list here, so a test that needs the difference
// checks has_value as well.
std::vector<std::string> Describe(const std::optional<std::vector<MonsterSave>>& records) {
    std::vector<std::string> described;
    for (const MonsterSave& record : records.value_or(std::vector<MonsterSave>())) {
        described.push_back(Describe(record));
    }
    return described;
}

/// Records the announcements of the view-model and the model in the order they arrive, with
/// what the save file held at that moment.
class Announcements : public engine::Component {
  public:
    // The merge announcement comes from the model while the other two come from the view-model.
    // All three end in Note, which makes their order across both sources visible.
    void Listen(MonstersVM& vm) {
        vm.OnMonsterRemoved.Add(this, "removed", [this](engine::Vec2Int pos) {
            Note("removed@" + std::to_string(pos.x) + "," + std::to_string(pos.y));
        });
        vm.OnMonsterAdded.Add(this, "added",
                              [this](MonsterSave record) { Note("added " + Describe(record)); });
        vm.MonsterModel().OnMonsterMerged.Add(
            this, "merged", [this](MonsterSave record) { Note("merged " + Describe(record)); });
    }

    std::vector<std::string> calls;
    // Runs parallel to calls: the entry at an index is the content of the file when the call at
    // that index arrived.
    std::vector<std::vector<std::string>> fileAtCall;

  private:
    // A new MonstersData reads the disk, not the model's memory, so this shows whether a write had
    // already happened when the announcement came.
    void Note(const std::string& call) {
        calls.push_back(call);
        fileAtCall.push_back(Describe(MonstersData().MonsterSaves()));
    }
};

class MonstersModelTest : public BoardFixture {
  protected:
    // Asked for anew at each use, so that no test holds a reference across RestartGame.
    MonstersVM& vm() { return MonstersVM::Instance(); }

    // Only what happens after this call is recorded. The scene owns the component, and the tests
    // keep a plain reference to it.
    Announcements& Listen() {
        Announcements& listener = scene().CreateObject("Listener").AddComponent<Announcements>();
        listener.Listen(vm());
        return listener;
    }

    // The records on the disk, in contrast to vm().Monsters(), which gives those in memory.
    std::vector<std::string> FileRecords() { return Describe(MonstersData().MonsterSaves()); }

    // Supplies the pool from which objects are made. Tests remove entries from it to reach the
    // cases where a stored monster has no counterpart.
    TestCatalogue catalogue;
};

TEST_F(MonstersModelTest, WithoutASaveFileThereIsNoArrayUntilTheFirstAdd) {
    EXPECT_FALSE(vm().Monsters().has_value());
    std::vector<Monster*> monsters;
    // Both overloads report failure when there is no array, which differs from an array without
    // records, where the call succeeds.
    EXPECT_FALSE(vm().TryCreateMonstersFromSave(scene(), catalogue.Pool(), monsters));
    EXPECT_FALSE(vm().TryCreateMonstersFromSave(catalogue.Pool()));

    Announcements& listener = Listen();
    EXPECT_TRUE(vm().TryAddMonster(kMelee, 1, {0, 2}));
    EXPECT_EQ(Describe(vm().Monsters()), std::vector<std::string>{"Melee1@0,2"});
    StepFrames(1);
    EXPECT_EQ(FileRecords(), std::vector<std::string>{"Melee1@0,2"});
    EXPECT_EQ(listener.calls, std::vector<std::string>{"added Melee1@0,2"});
}

TEST_F(MonstersModelTest, AnEmptySavedBoardIsAnArrayThatYieldsNoObjects) {
    WriteSaveFile("{\"_save\": []}");
    ASSERT_TRUE(vm().Monsters().has_value());
    // The list starts with one null entry, so finding it empty afterwards proves that the call
    // clears what the caller passed in.
    std::vector<Monster*> monsters{nullptr};
    EXPECT_TRUE(vm().TryCreateMonstersFromSave(scene(), catalogue.Pool(), monsters));
    EXPECT_TRUE(monsters.empty());
}

TEST_F(MonstersModelTest, TheModelReadsTheFileOnceAndWritesItAtTheEndOfTheFrame) {
    vm().TryAddMonster(kRanged, 0, {0, 0});
    EXPECT_FALSE(ReadSaveFile().has_value()) << "nothing is written before the frame ends";
    StepFrames(1);
    EXPECT_EQ(FileRecords(), std::vector<std::string>{"Ranged0@0,0"});
    WriteSaveFile("{\"_save\": []}");  // changed behind the model's back
    // The file now holds an empty board, so a model that read it again would lose the record.
    EXPECT_EQ(Describe(vm().Monsters()), std::vector<std::string>{"Ranged0@0,0"});

    RestartGame();  // a later run reads what the last write left
    EXPECT_TRUE(vm().Monsters().has_value());
    EXPECT_TRUE(vm().Monsters()->empty());
}

// A monster stored at cell 1,0, another one added onto the same cell, and whether the two are
// expected to become one.
struct MergeCase {
    const char* label;
    MonsterAttackType storedKind;
    int storedLevel;
    MonsterAttackType addedKind;
    int addedLevel;
    bool merges;
};

class MonstersModelMergeTest : public MonstersModelTest,
                               public ::testing::WithParamInterface<MergeCase> {};

// The cell under test lies between two neighbours in the array, so the list shows both a record
// that moves to the end and one that wrongly changes place.
TEST_P(MonstersModelMergeTest, AddOntoAnOccupiedCell) {
    const MergeCase& c = GetParam();
    vm().TryAddMonster(kMelee, 5, {0, 0});
    vm().TryAddMonster(c.storedKind, c.storedLevel, {1, 0});
    vm().TryAddMonster(kRanged, 7, {2, 0});
    // Puts the setup on the disk first, so that the text and the write count taken below belong to
    // the time before the action.
    StepFrames(1);
    const std::optional<std::string> fileBefore = ReadSaveFile();
    const std::vector<std::string> boardBefore = FileRecords();
    const int writesBefore = vm().MonsterModel().SaveWriteCount();
    Announcements& listener = Listen();

    const bool added = vm().TryAddMonster(c.addedKind, c.addedLevel, {1, 0});
    // The frame is stepped for refused cases too, since a write that should not happen would
    // appear only now.
    StepFrames(1);

    ASSERT_EQ(added, c.merges);
    if (!c.merges) {
        EXPECT_TRUE(listener.calls.empty());
        EXPECT_EQ(ReadSaveFile(), fileBefore);
        // The extra parentheses keep the commas of the braced list from being taken as separators
        // of the macro's arguments.
        EXPECT_EQ(Describe(vm().Monsters()),
                  (std::vector<std::string>{
                      "Melee5@0,0", Describe(MonsterSave(c.storedKind, c.storedLevel, {1, 0})),
                      "Ranged7@2,0"}));
        return;
    }
    // Two equal monsters become one of the next level: for SameRanged3 this text is "Ranged4@1,0".
    const std::string merged = Describe(MonsterSave(c.addedKind, c.addedLevel + 1, {1, 0}));
    // The old record leaves, the others close up, the merged record comes last.
    const std::vector<std::string> expectedBoard{"Melee5@0,0", "Ranged7@2,0", merged};
    EXPECT_EQ(Describe(vm().Monsters()), expectedBoard);
    // The removal is announced first, then the merge, then the addition. Both later calls carry
    // the new record, not the one that was handed in.
    EXPECT_EQ(listener.calls,
              (std::vector<std::string>{"removed@1,0", "merged " + merged, "added " + merged}));
    // One write at the end of the frame: the file never holds the board without the old record
    // and without the merged one.
    EXPECT_EQ(listener.fileAtCall[0], boardBefore);
    // Even when the merge is announced, the file still shows the board from before the action.
    EXPECT_EQ(listener.fileAtCall[1], boardBefore);
    EXPECT_EQ(FileRecords(), expectedBoard);
    // Taking out the old record and storing the new one are two changes in memory, but the frame
    // brings them to the disk as one write.
    EXPECT_EQ(vm().MonsterModel().SaveWriteCount(), writesBefore + 1);
}

// Kind and level must both match. 8 and 8 still give 9, while 9 and 9 are refused because 9 is the
// highest level.
INSTANTIATE_TEST_SUITE_P(Table, MonstersModelMergeTest,
                         ::testing::Values(MergeCase{"SameRanged3", kRanged, 3, kRanged, 3, true},
                                           MergeCase{"SameMelee0", kMelee, 0, kMelee, 0, true},
                                           MergeCase{"EightIntoNine", kMelee, 8, kMelee, 8, true},
                                           MergeCase{"NineRefused", kRanged, 9, kRanged, 9, false},
                                           MergeCase{"OtherKind", kRanged, 3, kMelee, 3, false},
                                           MergeCase{"HigherLevel", kRanged, 3, kRanged, 4, false},
                                           MergeCase{"LowerLevel", kRanged, 3, kRanged, 2, false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(MonstersModelTest, RemovingAtAFreeCellAnnouncesButNeitherChangesNorWrites) {
    vm().TryAddMonster(kRanged, 2, {0, 0});
    StepFrames(1);
    // The marker has no spaces or line breaks, so even a write of an empty board, which uses the
    // four-space layout, would differ from it.
    const std::string marker = "{\"_save\":[]}";  // any write would replace it
    WriteSaveFile(marker);
    Announcements& listener = Listen();

    // Nothing is found, so no record comes back, yet listeners still hear of the cell that was
    // asked for.
    EXPECT_FALSE(vm().RemoveMonsterFromSave({3, 3}).has_value());
    StepFrames(1);

    EXPECT_EQ(listener.calls, std::vector<std::string>{"removed@3,3"});
    EXPECT_EQ(ReadSaveFile(), marker);
    EXPECT_EQ(Describe(vm().Monsters()), std::vector<std::string>{"Ranged2@0,0"});
}

// Adding and removing happen before any frame ends, so the first file ever written is that of the
// emptied board. It has to hold an empty array, because no file at all would mean a first run.
TEST_F(MonstersModelTest, RemovingARecordReturnsItAndLeavesAnEmptyArrayWhenItWasTheLast) {
    vm().TryAddMonster(kMelee, 4, {2, 1});
    Announcements& listener = Listen();

    const std::optional<MonsterSave> removed = vm().RemoveMonsterFromSave({2, 1});

    ASSERT_TRUE(removed.has_value());
    EXPECT_EQ(Describe(*removed), "Melee4@2,1");
    EXPECT_EQ(listener.calls, std::vector<std::string>{"removed@2,1"});
    ASSERT_TRUE(vm().Monsters().has_value());
    EXPECT_TRUE(vm().Monsters()->empty());
    StepFrames(1);
    EXPECT_EQ(ReadSaveFile(), "{\n    \"_save\": []\n}\n");
}

TEST_F(MonstersModelTest, LookupsFindTheRecordByPositionOrHandOutTheDefault) {
    vm().TryAddMonster(kRanged, 1, {0, 0});
    vm().TryAddMonster(kMelee, 6, {4, 2});
    int index = -1;
    EXPECT_TRUE(vm().CheckMonsterByPos({4, 2}, index));
    EXPECT_EQ(index, 1);
    // The same numbers the other way round, so a lookup that mixes up x and y would find the
    // record at 4,2.
    EXPECT_FALSE(vm().CheckMonsterByPos({2, 4}, index));
    // A miss sets the index to 0, which is also a valid index, so callers have to go by the
    // returned bool.
    EXPECT_EQ(index, 0);

    // Starts with values that differ from the default, which shows that a miss overwrites the
    // caller's record.
    MonsterSave record(kMelee, 9, {9, 9});
    EXPECT_FALSE(vm().GetMonsterSave({2, 4}, record));
    EXPECT_EQ(Describe(record), "Ranged0@0,0");
    EXPECT_TRUE(vm().GetMonsterSave({4, 2}, record));
    EXPECT_EQ(Describe(record), "Melee6@4,2");
}

// The record without a catalogue entry is the middle one. It is skipped without failing the call,
// and the remaining objects keep the order of the array.
TEST_F(MonstersModelTest, ObjectsAreMadeForEveryRecordTheCatalogueHasInArrayOrder) {
    vm().TryAddMonster(kRanged, 2, {0, 0});
    vm().TryAddMonster(kMelee, 3, {1, 0});
    vm().TryAddMonster(kMelee, 7, {0, 1});
    catalogue.Remove(kMelee, 3);

    std::vector<Monster*> monsters;
    ASSERT_TRUE(vm().TryCreateMonstersFromSave(scene(), catalogue.Pool(), monsters));

    ASSERT_EQ(monsters.size(), 2u);
    EXPECT_EQ(monsters[0]->Level(), 2);
    EXPECT_EQ(monsters[0]->MonsterType(), kRanged);
    EXPECT_EQ(monsters[1]->Level(), 7);
    EXPECT_EQ(monsters[1]->MonsterType(), kMelee);
    // The addresses are compared: the object refers to the catalogue's own entry and not to a copy
    // of it.
    EXPECT_EQ(monsters[1]->MonsterData(), &catalogue.Entry(kMelee, 7));
    // The object stands at the origin without a parent, turned by half a circle around y. The cell
    // in its record has no influence on where it is made.
    const engine::Transform& placed = monsters[0]->transform();
    EXPECT_EQ(placed.Parent(), nullptr);
    EXPECT_EQ(placed.Position(), engine::Vec3(0));
    EXPECT_NEAR(placed.EulerAngles().y, 180.0f, 1e-3f);
    EXPECT_EQ(Describe(vm().Monsters()).size(), 3u) << "making objects changes no record";
}

// With a single record, index 1 is the first one past the end. The null catalogue is tried with
// the valid index 0, so only the catalogue can be the reason for that failure.
TEST_F(MonstersModelTest, CreatingFromAnIndexOutsideTheArrayOrWithoutACatalogueFails) {
    vm().TryAddMonster(kRanged, 0, {0, 0});
    Monster* monster = nullptr;
    EXPECT_FALSE(vm().TryCreateMonsterFromSave(scene(), 1, catalogue.Pool(), monster));
    EXPECT_FALSE(vm().TryCreateMonsterFromSave(scene(), -1, catalogue.Pool(), monster));
    EXPECT_FALSE(vm().TryCreateMonsterFromSave(scene(), 0, nullptr, monster));
    EXPECT_EQ(monster, nullptr);
    EXPECT_TRUE(vm().TryCreateMonsterFromSave(scene(), 0, catalogue.Pool(), monster));
    EXPECT_NE(monster, nullptr);
}

TEST_F(MonstersModelTest, AddAndCreateMakesTheObjectAndAnnouncesTheStoredRecord) {
    vm().TryAddMonster(kRanged, 4, {1, 1});
    Announcements& listener = Listen();
    Monster* monster = nullptr;

    // The record handed in has level 4, but it merges with the equal one already at 1,1. The
    // object is therefore made from the stored result of level 5, not from the argument.
    ASSERT_TRUE(
        vm().TryAddMonster(scene(), MonsterSave(kRanged, 4, {1, 1}), catalogue.Pool(), monster));

    ASSERT_NE(monster, nullptr);
    EXPECT_EQ(monster->Level(), 5);
    EXPECT_EQ(listener.calls,
              (std::vector<std::string>{"removed@1,1", "merged Ranged5@1,1", "added Ranged5@1,1"}));
}

// The record cannot become an object, so the call has to undo its own change: neither the memory
// nor the file may keep a monster that nobody can see.
TEST_F(MonstersModelTest, AddAndCreateTakesTheRecordOutAgainWhenTheCatalogueLacksIt) {
    vm().TryAddMonster(kRanged, 0, {0, 0});
    catalogue.Remove(kMelee, 2);
    Announcements& listener = Listen();
    Monster* monster = nullptr;

    EXPECT_FALSE(vm().TryAddMonster(scene(), kMelee, 2, {3, 0}, catalogue.Pool(), monster));

    EXPECT_EQ(monster, nullptr);
    EXPECT_TRUE(listener.calls.empty()) << "the record is taken out without an announcement";
    EXPECT_EQ(Describe(vm().Monsters()), std::vector<std::string>{"Ranged0@0,0"});
    StepFrames(1);
    EXPECT_EQ(FileRecords(), std::vector<std::string>{"Ranged0@0,0"});
}

TEST_F(MonstersModelTest, AFailedWriteIsLoggedOnceAndTheBoardInMemoryIsKept) {
    // Creates the view-model while the path is still free. A folder found there on loading would
    // be set aside and replaced, and the write below would then succeed.
    vm();
    // A folder where the file should be: the file cannot be replaced.
    std::filesystem::create_directories(SaveFile());

    EXPECT_TRUE(vm().TryAddMonster(kRanged, 3, {1, 2}));
    StepFrames(600);
    // The count goes up for an attempt that fails too. 600 frames with an unchanged board bring
    // only the one attempt.
    EXPECT_EQ(vm().MonsterModel().SaveWriteCount(), 1) << "no retry until the board changes";
    EXPECT_TRUE(vm().TryAddMonster(kMelee, 0, {0, 0}));
    StepFrames(1);
    EXPECT_EQ(vm().MonsterModel().SaveWriteCount(), 2) << "a change tries again";

    // Both monsters stay in memory although neither write reached the disk, so a failure costs the
    // running game nothing.
    EXPECT_EQ(Describe(vm().Monsters()), (std::vector<std::string>{"Ranged3@1,2", "Melee0@0,0"}));
    int failures = 0;
    for (const std::string& line : engine::Log::Lines()) {
        failures += line.find("Cannot write") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(failures, 1) << "the same cause is logged once";
    EXPECT_TRUE(std::filesystem::is_directory(SaveFile()));
    int leftovers = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator(SaveFile().parent_path())) {
        ++leftovers;
    }
    // The single entry is the folder that stands in the save file's place.
    EXPECT_EQ(leftovers, 1) << "no temporary file is left behind";
}

TEST_F(MonstersModelTest, ABrokenSaveFileIsKeptAsideAndTheBoardStartsEmpty) {
    WriteSaveFile("{ not json");
    ASSERT_TRUE(vm().Monsters().has_value()) << "not a first run";
    EXPECT_TRUE(vm().Monsters()->empty());
    EXPECT_TRUE(std::filesystem::exists(dataFolder() / "Saves" / "Monsters.broken.txt"));
    EXPECT_TRUE(engine::Log::Contains("cannot be read"));

    // A later run, with no change of the board in between, is no first run either.
    RestartGame();
    // No frame was stepped before the restart, so the empty board must have been on the disk since
    // the first read. Had the old file only been moved away, this run would find nothing and get
    // no array.
    ASSERT_TRUE(vm().Monsters().has_value()) << "still not a first run";
    EXPECT_TRUE(vm().Monsters()->empty());

    vm().TryAddMonster(kMelee, 0, {0, 0});
    StepFrames(1);
    EXPECT_EQ(FileRecords(), std::vector<std::string>{"Melee0@0,0"});
}

}  // namespace
