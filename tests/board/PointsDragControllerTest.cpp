/*
 * Drives the drag of a monster across the board through simulated pointer input and checks the
 * same facts in four places: the records in MonstersVM, the save file, the busy cells and the
 * objects on the board. Each test first puts records into MonstersVM, then builds the board, and
 * where announcements matter it starts a Journal only after that, so the journal holds the drag's
 * events alone. A press takes the record out of the model but leaves it in the file; the release
 * adds it to the target cell or returns it to the old one. A table of DropCase rows covers the
 * outcomes of a drop, and single tests cover presses that start no drag and boards that vanish in
 * the middle of one.
 */
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/save/MonstersVM.h"
#include "board/scene/Cells/Point.h"
#include "board/scene/MonstersContainer.h"
#include "board/scene/PointsDragController.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/fx/ParticleSystem.h"
#include "frame/sound/AudioDataManager.h"
#include "tests/board/BoardPlayFixture.h"
#include "units/Monster.h"

namespace {

using board_testing::BoardPlayFixture;
using board_testing::Describe;
using FightSystem::Monsters::Monster;
using MergeSystem::MonsterAttackType;

constexpr MonsterAttackType kRanged = MonsterAttackType::Ranged;
constexpr MonsterAttackType kMelee = MonsterAttackType::Melee;

/// Notes every announcement of the board model, in order.
class Journal : public engine::Component {
  public:
    // Call this once the board is built; records restored before the call leave no entries.
    void Listen() {
        MonstersVM& vm = MonstersVM::Instance();
        // Removal passes only a cell, while adding passes a whole record, so the two kinds of
        // entry read differently: "removed 0,0" against "added Melee 2@0,0".
        vm.OnMonsterRemoved.Add(this, "removed", [this](engine::Vec2Int pos) {
            entries.push_back("removed " + std::to_string(pos.x) + "," + std::to_string(pos.y));
        });
        vm.OnMonsterAdded.Add(this, "added", [this](MonsterSave record) {
            entries.push_back("added " + Describe(record));
        });
    }

    // One list for both events, so a test can check their order as well: a merge must read
    // "removed 1,1" before "added Melee 3@1,1".
    std::vector<std::string> entries;
};

class PointsDragControllerTest : public BoardPlayFixture {
  protected:
    /// Builds the board with these records and lets it restore them.
    void BuildWith(const std::vector<MonsterSave>& records) {
        // The records must be in the model before BuildBoard, because the board creates its
        // monsters from what it finds there.
        for (const MonsterSave& record : records) {
            MonstersVM::Instance().TryAddMonster(record);
        }
        BuildBoard();
        StepFrames(1);
        // Drops the sounds of building and restoring, so that a later check sees only what the
        // drag itself played.
        audioManager->TakePlayedOperations();
    }

    Journal& StartJournal() {
        Journal& journal = scene().CreateObject("Journal").AddComponent<Journal>();
        journal.Listen();
        return journal;
    }

    // A running total that also counts writes made during setup, so tests note it first and
    // compare differences.
    static int SaveWrites() { return MonstersVM::Instance().MonsterModel().SaveWriteCount(); }

    /// A point on the floor beside the board, on no cell.
    engine::Vec2 EmptyGround() const { return ScreenOf(engine::Vec3(7, 0, 0)); }
};

// The pick-up splits model and file on purpose: the record leaves the model and frees the cell,
// yet the file still lists it, so the monster is not lost if the game ends during the drag.
TEST_F(PointsDragControllerTest, APickUpTakesTheRecordOutAndTheCopyFollowsThePointer) {
    BuildWith({MonsterSave(kMelee, 2, {0, 0})});
    Journal& journal = StartJournal();
    const int writes = SaveWrites();

    PointerDown(CellScreen(0, 0));

    // The lookup demands an output argument; only its return value matters here.
    int index = 0;
    EXPECT_FALSE(MonstersVM::Instance().CheckMonsterByPos({0, 0}, index));
    EXPECT_FALSE(Cell(0, 0).IsBusy());
    EXPECT_EQ(FileRecords(), (std::vector<std::string>{"Melee 2@0,0"}))
        << "the monster in hand stays in the save file";
    EXPECT_EQ(SaveWrites(), writes) << "a pick-up writes nothing";
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"removed 0,0"}));
    Monster* copy = board.drag->UnitToDrag();
    ASSERT_NE(copy, nullptr);
    // The copy has no parent, so it belongs to no cell while it is in hand.
    EXPECT_EQ(copy->gameObject().Parent(), nullptr);
    EXPECT_EQ(copy->Level(), 2);
    EXPECT_EQ(copy->MonsterType(), kMelee);
    EXPECT_EQ(board.drag->DraggedFromPoint(), &Cell(0, 0));

    // At 60 frames a second the copy lands on the floor point under the pointer at once.
    const engine::Vec3 ground(1.0f, 0.0f, -3.0f);
    // ScreenOf projects the floor point to the screen and the drag has to map it back, so the copy
    // should end at (1, 0, -3) again. The queued move takes effect in the next stepped frame.
    services().Input().QueuePointer(engine::Input::PointerAction::Move, ScreenOf(ground));
    StepFrames(1);
    EXPECT_NEAR(copy->transform().Position().x, ground.x, 1e-3f);
    EXPECT_NEAR(copy->transform().Position().y, ground.y, 1e-3f);
    EXPECT_NEAR(copy->transform().Position().z, ground.z, 1e-3f);
}

// Tries both ways to miss: a cell with no monster and a point on no cell. Each press is released
// before the next one, so the second starts fresh.
TEST_F(PointsDragControllerTest, APressOnNoMonsterStartsNoDrag) {
    BuildWith({MonsterSave(kMelee, 2, {0, 0})});
    Journal& journal = StartJournal();

    for (const engine::Vec2& at : {CellScreen(1, 1), EmptyGround()}) {
        PointerDown(at);
        EXPECT_EQ(board.drag->UnitToDrag(), nullptr);
        PointerUp(at);
    }

    // An empty journal also rules out a record that was taken out and put straight back, which the
    // record list alone would not show.
    EXPECT_TRUE(journal.entries.empty());
    EXPECT_EQ(Records(), (std::vector<std::string>{"Melee 2@0,0"}));
}

// The object on a cell is not enough for a drag; the model must hold a record for that cell too.
TEST_F(PointsDragControllerTest, AMonsterWithoutARecordAtItsCellStartsNoDrag) {
    BuildWith({MonsterSave(kMelee, 2, {0, 0})});
    // An object on (1, 1) that the model knows nothing of.
    ASSERT_TRUE(board.monsters->TryCreateMonster(Cell(1, 1), MonsterSave(kMelee, 2, {1, 1})));
    Journal& journal = StartJournal();

    PointerDown(CellScreen(1, 1));

    EXPECT_EQ(board.drag->UnitToDrag(), nullptr);
    EXPECT_EQ(board.drag->DraggedFromPoint(), nullptr);
    // The release is over an equal Melee 2. Had a drag started, the drop would have merged the two
    // into a Melee 3 and changed the records checked below.
    PointerUp(CellScreen(0, 0));
    EXPECT_TRUE(journal.entries.empty()) << "nothing is removed, written or added";
    EXPECT_EQ(Records(), (std::vector<std::string>{"Melee 2@0,0"}));
    EXPECT_NE(MonsterOn(1, 1), nullptr);
}

// One row of the drop table: the starting position, where the monster is dropped and everything
// that must hold afterwards.
struct DropCase {
    // Also becomes the suffix of the test name, so it must be unique and made of letters and
    // digits only.
    const char* name;
    MonsterSave dragged;                      ///< Picked up from (0, 0).
    std::optional<MonsterSave> target;        ///< Standing on (1, 1), if any.
    std::optional<engine::Vec2Int> dropCell;  ///< Where it is dropped; empty ground when none.
    // The order counts. A record that is taken out and added again goes to the end, so a dragged
    // monster that returns stands behind its target.
    std::vector<std::string> records;         ///< The model's records afterwards.
    // Written as "x,z" and listed by cell, not by the order in which the cells were filled.
    std::vector<std::string> busyCells;       ///< Busy cells afterwards.
    // Decides whether both the merge effect on (1, 1) and the merge sound are expected, so a
    // merging row has to drop there.
    bool merged;
    /// What the drop announces.
    std::vector<std::string> dropJournal;
    /// How often the drop writes the save file: once at most, none when nothing changed.
    int dropWrites;
};

// GoogleTest finds this overload by argument lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const DropCase& c, std::ostream* out) {
    *out << c.name;
}

// Adds the table parameter to the fixture above, so the rows can use its helpers.
class PointsDragDropTest : public PointsDragControllerTest,
                           public ::testing::WithParamInterface<DropCase> {};

// Runs one row from press to release. It checks the file once while the monster is in hand and
// everything else after the drop.
TEST_P(PointsDragDropTest, TheDropFollowsTheAddRuleAndFallsBackOnTheOldCell) {
    const DropCase& c = GetParam();
    std::vector<MonsterSave> records{c.dragged};
    // The target follows the dragged record, so the list starts as dragged, target. A drop that
    // falls back turns it into target, dragged.
    if (c.target) {
        records.push_back(*c.target);
    }
    BuildWith(records);
    // Taken before the press, while the original still stands on its cell; the reference turns
    // false once that object is destroyed.
    const engine::Ref<Monster> before(MonsterOn(0, 0));
    const std::vector<std::string> fileBefore = FileRecords();
    Journal& journal = StartJournal();
    const int writes = SaveWrites();

    const engine::Vec2 drop = c.dropCell ? CellScreen(c.dropCell->x, c.dropCell->y) : EmptyGround();
    PointerDown(CellScreen(0, 0));
    // The pointer travels to the drop point in a frame of its own, which leaves a moment with the
    // monster in hand to check the file and the write count.
    services().Input().QueuePointer(engine::Input::PointerAction::Move, drop);
    StepFrames(1);
    EXPECT_EQ(FileRecords(), fileBefore) << "while in hand, the monster is still on disk";
    EXPECT_EQ(SaveWrites(), writes);
    PointerUp(drop);

    EXPECT_EQ(Records(), c.records);
    EXPECT_EQ(FileRecords(), c.records);
    // A merge removes one record and adds another but still counts as a single write.
    EXPECT_EQ(SaveWrites(), writes + c.dropWrites);
    EXPECT_EQ(BusyCells(), c.busyCells);
    // Has to stop the test here, since front() and begin() + 1 below are undefined on an empty
    // list.
    ASSERT_FALSE(journal.entries.empty());
    // The first entry belongs to the pick-up and is the same for every row; only the rest comes
    // from the drop.
    EXPECT_EQ(journal.entries.front(), "removed 0,0");
    EXPECT_EQ(std::vector<std::string>(journal.entries.begin() + 1, journal.entries.end()),
              c.dropJournal);
    EXPECT_EQ(board.drag->UnitToDrag(), nullptr);
    EXPECT_EQ(MergeEffect(1, 1).IsPlaying(), c.merged);
    const std::vector<std::string> sounds = audioManager->TakePlayedOperations();
    EXPECT_EQ(sounds,
              c.merged ? std::vector<std::string>{"PlayMerge"} : std::vector<std::string>{});
    // Every busy cell shows exactly the monster of its record; the old object is gone.
    for (const std::string& cell : c.busyCells) {
        // Reads "1,0" as x = 1 from character 0 and z = 0 from character 2, past the comma. This
        // holds only while coordinates have one digit.
        const int x = cell[0] - '0';
        const int z = cell[2] - '0';
        MonsterSave record;
        ASSERT_TRUE(MonstersVM::Instance().GetMonsterSave({x, z}, record));
        const Monster* shown = MonsterOn(x, z);
        ASSERT_NE(shown, nullptr) << cell;
        EXPECT_EQ(shown->Level(), record.Level()) << cell;
        EXPECT_EQ(shown->MonsterType(), record.MonsterType()) << cell;
    }
    EXPECT_FALSE(before) << "the picked-up object is gone; a dropped monster is a fresh one";
    StepFrames(1);
    // Counts over the whole scene, so a leftover drag copy or a merged target would show up:
    // EqualMonster must end with one monster, OtherKind with two.
    EXPECT_EQ(scene().FindObjectsOfType<Monster>(true).size(), c.busyCells.size());
}

// Stands on (0, 0), the cell every row presses.
const MonsterSave kMelee2{kMelee, 2, {0, 0}};
const std::optional<engine::Vec2Int> kOnTarget = engine::Vec2Int(1, 1);
const std::optional<engine::Vec2Int> kOnOwnCell = engine::Vec2Int(0, 0);
// Left empty on purpose: no cell means the drop goes to the ground beside the board.
const std::optional<engine::Vec2Int> kOnGround;

// The first two rows drop on a free cell, the next two merge and the last four fall back to (0,
// 0). Two equal monsters become one of the next level, 2 and 2 giving 3, up to level 9, where two
// equal ones no longer merge. OwnCell alone writes nothing, because its record list ends as it
// began; a fallback beside a target changes the order of the list and is written once.
INSTANTIATE_TEST_SUITE_P(Cases, PointsDragDropTest,
                         ::testing::Values(DropCase{"FreeCell",
                                                    kMelee2,
                                                    std::nullopt,
                                                    kOnTarget,
                                                    {"Melee 2@1,1"},
                                                    {"1,1"},
                                                    false,
                                                    {"added Melee 2@1,1"},
                                                    1},
                                           DropCase{"OwnCell",
                                                    kMelee2,
                                                    std::nullopt,
                                                    kOnOwnCell,
                                                    {"Melee 2@0,0"},
                                                    {"0,0"},
                                                    false,
                                                    {"added Melee 2@0,0"},
                                                    0},
                                           DropCase{"EqualMonster",
                                                    kMelee2,
                                                    MonsterSave(kMelee, 2, {1, 1}),
                                                    kOnTarget,
                                                    {"Melee 3@1,1"},
                                                    {"1,1"},
                                                    true,
                                                    {"removed 1,1", "added Melee 3@1,1"},
                                                    1},
                                           DropCase{"LevelEightIntoNine",
                                                    MonsterSave(kRanged, 8, {0, 0}),
                                                    MonsterSave(kRanged, 8, {1, 1}),
                                                    kOnTarget,
                                                    {"Ranged 9@1,1"},
                                                    {"1,1"},
                                                    true,
                                                    {"removed 1,1", "added Ranged 9@1,1"},
                                                    1},
                                           DropCase{"OtherKind",
                                                    kMelee2,
                                                    MonsterSave(kRanged, 2, {1, 1}),
                                                    kOnTarget,
                                                    {"Ranged 2@1,1", "Melee 2@0,0"},
                                                    {"0,0", "1,1"},
                                                    false,
                                                    {"added Melee 2@0,0"},
                                                    1},
                                           DropCase{"OtherLevel",
                                                    kMelee2,
                                                    MonsterSave(kMelee, 3, {1, 1}),
                                                    kOnTarget,
                                                    {"Melee 3@1,1", "Melee 2@0,0"},
                                                    {"0,0", "1,1"},
                                                    false,
                                                    {"added Melee 2@0,0"},
                                                    1},
                                           DropCase{"LevelNine",
                                                    MonsterSave(kMelee, 9, {0, 0}),
                                                    MonsterSave(kMelee, 9, {1, 1}),
                                                    kOnTarget,
                                                    {"Melee 9@1,1", "Melee 9@0,0"},
                                                    {"0,0", "1,1"},
                                                    false,
                                                    {"added Melee 9@0,0"},
                                                    1},
                                           DropCase{"NoCellUnderThePointer",
                                                    kMelee2,
                                                    MonsterSave(kMelee, 2, {1, 1}),
                                                    kOnGround,
                                                    {"Melee 2@1,1", "Melee 2@0,0"},
                                                    {"0,0", "1,1"},
                                                    false,
                                                    {"added Melee 2@0,0"},
                                                    1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Only the drag controller lacks the catalogue; the board still restores its monster, as the busy
// cell at the end shows.
TEST_F(PointsDragControllerTest, WithoutACatalogueItComplainsAtCreationAndPicksNothingUp) {
    MonstersVM::Instance().TryAddMonster(kRanged, 0, {0, 0});
    BoardOptions options;
    options.dragCatalogue = false;
    BuildBoard(options);
    // Checked before the first frame is stepped, so the complaint must come while the board is
    // being built.
    EXPECT_TRUE(
        engine::Log::Contains("Add MonsterPoolScrObj value to PointDragController! SROCHNA!"));
    StepFrames(1);

    PointerDown(CellScreen(0, 0));

    EXPECT_EQ(board.drag->UnitToDrag(), nullptr);
    EXPECT_EQ(Records(), (std::vector<std::string>{"Ranged 0@0,0"}));
    EXPECT_TRUE(Cell(0, 0).IsBusy());
}

// The pick-up must be refused before it costs the record, because no copy could be made to carry
// it.
TEST_F(PointsDragControllerTest, AMonsterMissingFromTheCatalogueStaysWhereItIs) {
    MonstersVM::Instance().TryAddMonster(kRanged, 4, {0, 0});
    BuildBoard();
    StepFrames(1);
    // Removed only after the board has restored the monster, so it stands on its cell but can no
    // longer be looked up.
    catalogue.Remove(kRanged, 4);  // e.g. content that dropped a level

    PointerDown(CellScreen(0, 0));

    EXPECT_EQ(board.drag->UnitToDrag(), nullptr);
    EXPECT_EQ(Records(), (std::vector<std::string>{"Ranged 4@0,0"}));
    EXPECT_EQ(FileRecords(), (std::vector<std::string>{"Ranged 4@0,0"}));
}

// Hiding the board ends the drag without a release, so the controller itself must return the
// record to its cell.
TEST_F(PointsDragControllerTest, ADragOpenWhenTheBoardIsHiddenPutsTheMonsterBack) {
    BuildWith({kMelee2});
    PointerDown(CellScreen(0, 0));
    // Makes sure the monster really is in hand; otherwise the checks below would pass without any
    // drag.
    ASSERT_EQ(Records(), std::vector<std::string>{});

    board.root->SetActive(false);  // the switch to the fight

    EXPECT_EQ(Records(), (std::vector<std::string>{"Melee 2@0,0"}));
    EXPECT_EQ(FileRecords(), (std::vector<std::string>{"Melee 2@0,0"}));
    EXPECT_TRUE(Cell(0, 0).IsBusy());
    EXPECT_EQ(board.drag->UnitToDrag(), nullptr);
    PointerUp(CellScreen(1, 1));  // the release reaches a hidden board: nothing happens
    EXPECT_EQ(Records(), (std::vector<std::string>{"Melee 2@0,0"}));
}

// Here the record must go back although the cells and monsters are being destroyed along with the
// board.
TEST_F(PointsDragControllerTest, ADragOpenWhenTheBoardIsDestroyedKeepsTheRecord) {
    BuildWith({kMelee2});
    PointerDown(CellScreen(0, 0));

    scene().DestroyImmediate(*board.root);  // a level load or quitting
    // The pointers in board refer to destroyed objects from here on, so they are cleared at once.
    board = Board{};

    EXPECT_EQ(Records(), (std::vector<std::string>{"Melee 2@0,0"}));
    EXPECT_EQ(FileRecords(), (std::vector<std::string>{"Melee 2@0,0"}));
    StepFrames(2);
    // The record returns to the model only; no monster object may be created or left behind by it.
    EXPECT_TRUE(scene().FindObjectsOfType<Monster>(true).empty());
}

}  // namespace
