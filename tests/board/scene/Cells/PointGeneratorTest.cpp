/*
 * Checks the grid of cells: how the generator names, places, links and decorates them, and how the
 * container finds them by index or by first free place. Build makes a small board from a template,
 * and the tests then reach cells through the container, so a lookup works only if the generator
 * has handed its cells over. Merge effects are driven from the other side: records are added to
 * the shared MonstersVM and the cell at that position is expected to react. The last test
 * generates and deletes cells again on a live board.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/save/MonstersVM.h"
#include "board/scene/Cells/Mark.h"
#include "board/scene/Cells/Point.h"
#include "board/scene/Cells/PointGenerator.h"
#include "board/scene/Cells/PointsContainer.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "tests/board/BoardFixture.h"

namespace {

using MergeSystem::Cells::Mark;
using MergeSystem::Cells::Point;
using MergeSystem::Cells::PointGenerator;
using MergeSystem::Cells::PointsContainer;

/// A board object with a generator and a container, built as a level template builds it.
class PointGeneratorTest : public board_testing::BoardFixture {
  protected:
    // Plain pointers filled in while the template builds its objects. The scene owns the
    // components, so a Board is of use only as long as those objects exist.
    struct Board {
        PointGenerator* generator = nullptr;
        PointsContainer* container = nullptr;
    };

    // In the offset, x and z are the spacing between cells and y is their height.
    Board Build(int xCount, int zCount, bool addHalf = false,
                engine::Vec3 offset = engine::Vec3(1, 0.25f, 1)) {
        Board board;
        // The builder captures Build's locals by reference, so the template must not be
        // instantiated after Build has returned.
        const engine::TemplatePtr level =
            engine::MakeTemplate("Board", [&](engine::Scene& s) -> engine::GameObject& {
                engine::GameObject& root = s.CreateObject("Board");
                engine::GameObject& cells = s.CreateObject("Cells", &root);
                engine::GameObject& lookup = s.CreateObject("Lookup", &root);
                engine::GameObject& bystander = s.CreateObject("Bystander", &root);
                // The list puts an object without a container and a null before the one that has
                // the container. The generator has to get past both, or no cell could be looked
                // up.
                board.generator = &root.AddComponent<PointGenerator>(
                    {xCount, zCount, offset, &cells, {&bystander, nullptr, &lookup}, addHalf});
                // The container is added after the generator, so it is not there yet at the moment
                // the generator is added.
                board.container = &lookup.AddComponent<PointsContainer>(
                    {MarkTemplate(), engine::Vec3(0, 0.5f, 0)});
                return root;
            });
        scene().Instantiate(level);
        return board;
    }

    // A marker with the same child names and layer the tests look for. Its own height of 0.1 adds
    // to the container's offset of 0.5.
    static engine::TemplatePtr MarkTemplate() {
        return engine::MakeTemplate("Mark", [](engine::Scene& s) -> engine::GameObject& {
            engine::GameObject& mark = s.CreateObject("Mark");
            mark.SetLayer(engine::Layers::NameToLayer("Point"));
            mark.transform().SetLocalPosition(engine::Vec3(0, 0.1f, 0));
            engine::GameObject& merge = s.CreateObject("MergeEffect", &mark);
            engine::GameObject& bought = s.CreateObject("NewEffect", &mark);
            // Both arguments have the same type, so swapping them would still compile: the merge
            // effect comes first, the one for a new monster second.
            mark.AddComponent<Mark>({&merge.AddComponent<engine::ParticleSystem>(),
                                     &bought.AddComponent<engine::ParticleSystem>()});
            return mark;
        });
    }

    // Keeps the order of the children, so a comparison checks the order of creation as well as the
    // names.
    static std::vector<std::string> ChildNames(const engine::GameObject& parent) {
        std::vector<std::string> names;
        for (const engine::GameObject* child : parent.transform().Children()) {
            names.push_back(child->Name());
        }
        return names;
    }

    // Drops the success flag: outside the grid the result is simply null, so callers must stay
    // inside it or check.
    static Point* Cell(const Board& board, int x, int z) {
        Point* cell = nullptr;
        board.container->TryGetPoint(x, z, cell);
        return cell;
    }

    // Follows the object names set in MarkTemplate without null checks. Renaming the marker or its
    // child there would break this path.
    static engine::ParticleSystem* MergeEffect(Point* cell) {
        return cell->gameObject()
            .transform()
            .Find("Mark/MergeEffect")
            ->GetComponent<engine::ParticleSystem>();
    }
};

// The name is the x index followed by the z index, and z runs fastest: Point00 and Point01 come
// before Point10.
TEST_F(PointGeneratorTest, NamesTheCellsByTheirIndicesInXThenZOrderUnderTheGivenParent) {
    Build(3, 2);
    const engine::GameObject* cells = scene().FindPath("Board/Cells");
    EXPECT_EQ(ChildNames(*cells), (std::vector<std::string>{"Point00", "Point01", "Point10",
                                                            "Point11", "Point20", "Point21"}));
}

TEST_F(PointGeneratorTest, LinksEveryCellToItsNeighbours) {
    const Board board = Build(3, 2);
    // Cell (2,1) is the last one along both axes of a 3 by 2 grid, so it has neighbours only at z
    // - 1 (back) and x - 1 (left).
    Point* corner = Cell(board, 2, 1);
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->X(), 2);
    EXPECT_EQ(corner->Z(), 1);
    Point* neighbour = nullptr;
    EXPECT_TRUE(corner->TryGetBackPoint(neighbour));
    EXPECT_EQ(neighbour, Cell(board, 2, 0));
    EXPECT_TRUE(corner->TryGetLeftPoint(neighbour));
    EXPECT_EQ(neighbour, Cell(board, 1, 1));
    EXPECT_FALSE(corner->TryGetForwardPoint(neighbour));
    // The pointer still held cell (1,1) from the lookup before, so this shows that a failed lookup
    // clears it.
    EXPECT_EQ(neighbour, nullptr);
    EXPECT_FALSE(corner->TryGetRightPoint(neighbour));

    // Cell (1,0) covers the other two directions, z + 1 (forward) and x + 1 (right), and the edge
    // at z = 0.
    Point* middle = Cell(board, 1, 0);
    EXPECT_TRUE(middle->TryGetForwardPoint(neighbour));
    EXPECT_EQ(neighbour, Cell(board, 1, 1));
    EXPECT_TRUE(middle->TryGetRightPoint(neighbour));
    EXPECT_EQ(neighbour, Cell(board, 2, 0));
    EXPECT_FALSE(middle->TryGetBackPoint(neighbour));
}

// Expected positions along one axis for a spacing of 1. The test doubles them for z.
struct LayoutCase {
    const char* label;
    int count;
    bool addHalf;
    std::vector<float> positions;
};

class PointGeneratorLayoutTest : public PointGeneratorTest,
                                 public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(PointGeneratorLayoutTest, PlacesCellsAtTheSpacingWithOrWithoutTheHalfStep) {
    const LayoutCase& c = GetParam();
    // The spacing differs between x and z, so mixing up the axes would give wrong positions.
    const Board board = Build(c.count, c.count, c.addHalf, engine::Vec3(1, 0.25f, 2));
    for (int i = 0; i < c.count; ++i) {
        const float at = c.positions[static_cast<std::size_t>(i)];
        const engine::Vec3 alongX = Cell(board, i, 0)->transform().LocalPosition();
        const engine::Vec3 alongZ = Cell(board, 0, i)->transform().LocalPosition();
        EXPECT_FLOAT_EQ(alongX.x, at) << "x " << i;
        EXPECT_FLOAT_EQ(alongX.y, 0.25f);
        EXPECT_FLOAT_EQ(alongZ.z, 2 * at) << "z " << i << " (spacing 2)";
    }
}

// With the half step, cell i lies at i - count / 2 + 0.5, which centres the grid: for 3 cells, 0 -
// 1.5 + 0.5 = -1, then 0 and 1. Without it the 0.5 is missing, so the cells start at -1.5 and end
// at 0.5.
INSTANTIATE_TEST_SUITE_P(
    Spacing, PointGeneratorLayoutTest,
    ::testing::Values(LayoutCase{"ThreeHalf", 3, true, {-1, 0, 1}},
                      LayoutCase{"FourHalf", 4, true, {-1.5f, -0.5f, 0.5f, 1.5f}},
                      LayoutCase{"ThreeWhole", 3, false, {-1.5f, -0.5f, 0.5f}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(PointGeneratorTest, DecoratesEveryCellWithAMarkerAColliderAndTheMarkersLayer) {
    const Board board = Build(2, 2);
    const int pointLayer = engine::Layers::NameToLayer("Point");
    for (int x = 0; x < 2; ++x) {
        for (int z = 0; z < 2; ++z) {
            Point* cell = Cell(board, x, z);
            engine::GameObject& object = cell->gameObject();
            EXPECT_EQ(object.Layer(), pointLayer);
            EXPECT_NE(object.GetComponent<engine::BoxCollider>(), nullptr);
            const engine::GameObject* mark = object.transform().Find("Mark");
            ASSERT_NE(mark, nullptr);
            // The template's own placement, then the world-space offset.
            const engine::Vec3 shift = mark->transform().Position() - object.transform().Position();
            // The marker's own 0.1 plus the container's 0.5. The cell's height of 0.25 drops out
            // because the two positions are subtracted.
            EXPECT_NEAR(shift.y, 0.6f, 1e-5f);
        }
    }
}

TEST_F(PointGeneratorTest, TryGetPointAnswersOnlyInsideTheGrid) {
    const Board board = Build(3, 2);
    Point* cell = nullptr;
    EXPECT_TRUE(board.container->TryGetPoint(engine::Vec2Int(2, 1), cell));
    EXPECT_EQ(cell->gameObject().Name(), "Point21");
    // One step past each of the four edges of a 3 by 2 grid; y stands for z. The first of them
    // starts with a cell from the successful lookup above, so the null check means something.
    for (const engine::Vec2Int outside : {engine::Vec2Int(3, 0), engine::Vec2Int(0, 2),
                                          engine::Vec2Int(0, -1), engine::Vec2Int(-1, 0)}) {
        EXPECT_FALSE(board.container->TryGetPoint(outside, cell)) << outside.x << "," << outside.y;
        EXPECT_EQ(cell, nullptr);
    }
}

// The expected cell is compared only when found is true.
struct FreeCellCase {
    const char* label;
    std::vector<engine::Vec2Int> free;
    bool found;
    engine::Vec2Int expected;
};

class PointsContainerFreeCellTest : public PointGeneratorTest,
                                    public ::testing::WithParamInterface<FreeCellCase> {};

TEST_P(PointsContainerFreeCellTest, FindsTheFirstFreeCellXOuterZInner) {
    const Board board = Build(2, 3);
    // Every cell is made busy first, so only those listed in the case can be returned.
    for (int x = 0; x < 2; ++x) {
        for (int z = 0; z < 3; ++z) {
            Cell(board, x, z)->SetIsBusy(true);
        }
    }
    for (const engine::Vec2Int pos : GetParam().free) {
        Cell(board, pos.x, pos.y)->SetIsBusy(false);
    }
    Point* cell = nullptr;
    ASSERT_EQ(board.container->TryGetNextFreePoint(cell), GetParam().found);
    if (GetParam().found) {
        EXPECT_EQ(cell->Position(), GetParam().expected);
    } else {
        EXPECT_EQ(cell, nullptr);
    }
}

// In ZBeforeNextX both (1,0) and (0,2) are free, and (0,2) wins although it is listed second,
// because the search goes through all z of x = 0 before it moves on to x = 1.
INSTANTIATE_TEST_SUITE_P(
    Order, PointsContainerFreeCellTest,
    ::testing::Values(
        FreeCellCase{"AllBusy", {}, false, {}}, FreeCellCase{"OnlyOneZero", {{1, 0}}, true, {1, 0}},
        FreeCellCase{"ZBeforeNextX", {{1, 0}, {0, 2}}, true, {0, 2}},
        FreeCellCase{"AllFree", {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}}, true, {0, 0}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(PointGeneratorTest, AMergePlaysTheMergeEffectOfItsCellOnly) {
    const Board board = Build(3, 2);
    // The first call puts a monster on the cell. The second, with the same kind, level and
    // position, is the merge that plays the effect.
    MonstersVM::Instance().TryAddMonster(MergeSystem::MonsterAttackType::Melee, 1, {2, 1});
    MonstersVM::Instance().TryAddMonster(MergeSystem::MonsterAttackType::Melee, 1, {2, 1});

    for (int x = 0; x < 3; ++x) {
        for (int z = 0; z < 2; ++z) {
            EXPECT_EQ(MergeEffect(Cell(board, x, z))->IsPlaying(), x == 2 && z == 1)
                << x << "," << z;
        }
    }
}

TEST_F(PointGeneratorTest, AHiddenCellNoLongerPlaysMergesEvenWhenShownAgain) {
    const Board board = Build(1, 1);
    engine::GameObject* root = scene().FindPath("Board");
    // Hiding the root hides its cells as well. Showing them again does not bring back their
    // reaction to merges, so the same pair of calls as in the test above now plays nothing.
    root->SetActive(false);
    root->SetActive(true);
    MonstersVM::Instance().TryAddMonster(MergeSystem::MonsterAttackType::Ranged, 0, {0, 0});
    MonstersVM::Instance().TryAddMonster(MergeSystem::MonsterAttackType::Ranged, 0, {0, 0});
    EXPECT_FALSE(MergeEffect(Cell(board, 0, 0))->IsPlaying());
}

TEST_F(PointGeneratorTest, GeneratingAgainLeavesOnlyTheNewCells) {
    const Board board = Build(2, 2);
    Point* old = Cell(board, 0, 0);
    // The reference turns false when its cell is destroyed, while the raw pointer must not be used
    // after the next line.
    const engine::Ref<Point> oldRef(old);
    board.generator->GeneratePoints();

    EXPECT_FALSE(oldRef) << "old cells are destroyed at once";
    // Four names and not eight: the old cells have left the parent by the time the call returns.
    EXPECT_EQ(ChildNames(*scene().FindPath("Board/Cells")),
              (std::vector<std::string>{"Point00", "Point01", "Point10", "Point11"}));
    // The container has to answer with the new cells after a second generation.
    EXPECT_NE(Cell(board, 1, 1), nullptr);

    board.generator->DeletePoints();
    EXPECT_TRUE(ChildNames(*scene().FindPath("Board/Cells")).empty());
    EXPECT_TRUE(board.generator->Points().empty());
}

}  // namespace
