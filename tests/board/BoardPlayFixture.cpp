/*
 * Sets up a playable board in a test scene, plays it with queued pointer events and reads back the
 * result. BuildBoard makes the camera, the floor and the board, and stores pointers to them that
 * the cell, screen and effect helpers use without a check, so it must run first, and again
 * whenever the scene is replaced. Pointer helpers queue an event and step a frame so that the game
 * handles it. Outcomes can be read from the scene, from the shared MonstersVM or from a newly made
 * MonstersData.
 */
#include "tests/board/BoardPlayFixture.h"

#include "board/save/MonstersData.h"
#include "board/save/MonstersVM.h"
#include "board/scene/Cells/Mark.h"
#include "board/scene/Cells/Point.h"
#include "board/scene/Cells/PointGenerator.h"
#include "board/scene/Cells/PointsContainer.h"
#include "board/scene/MergeAudio.h"
#include "board/scene/MonstersContainer.h"
#include "board/scene/PointsDragController.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Camera.h"
#include "frame/events/ScoreData.h"
#include "frame/sound/AudioDataManager.h"
#include "units/Monster.h"

namespace board_testing {

using MergeSystem::MonsterAttackType;

namespace {

// Adds to the bare monster what a pointer needs to pick it: the "Monster" layer and a box. The box
// is 2 high and centred 1 up, so it spans y = 0 to 2 above the monster's origin. The entry is held
// by pointer and must outlive the template.
engine::TemplatePtr PickableMonster(const std::string& name,
                                    const MergeSystem::MonsterDataScrObj* entry,
                                    MergeSystem::MonsterAttackType kind, int level) {
    return engine::MakeTemplate(name, [=](engine::Scene& scene) -> engine::GameObject& {
        engine::GameObject& root = scene.CreateObject(name);
        root.SetLayer(engine::Layers::NameToLayer("Monster"));
        FightSystem::Monsters::Monster::Authoring authoring;
        authoring.kind = kind;
        authoring.level = level;
        authoring.monsterData = entry;
        root.AddComponent<FightSystem::Monsters::Monster>(authoring);
        root.AddComponent<engine::BoxCollider>(engine::Vec3(1, 2, 1), engine::Vec3(0, 1, 0));
        return root;
    });
}

// The object names matter: MergeEffect and NewMonsterEffect look the two systems up by the paths
// "Mark/MergeEffect" and "Mark/NewMonsterEffect".
engine::TemplatePtr MarkTemplate() {
    return engine::MakeTemplate("Mark", [](engine::Scene& scene) -> engine::GameObject& {
        engine::GameObject& mark = scene.CreateObject("Mark");
        mark.SetLayer(engine::Layers::NameToLayer("Point"));
        auto& merge =
            scene.CreateObject("MergeEffect", &mark).AddComponent<engine::ParticleSystem>();
        auto& bought =
            scene.CreateObject("NewMonsterEffect", &mark).AddComponent<engine::ParticleSystem>();
        // The merge effect goes first and the purchase effect second; both have the same type, so
        // swapping them would still compile.
        mark.AddComponent<MergeSystem::Cells::Mark>({merge, bought});
        return mark;
    });
}

std::vector<std::string> DescribeAll(const std::optional<std::vector<MonsterSave>>& records) {
    std::vector<std::string> described;
    // No records at all and an empty list both give an empty result, so a test cannot tell them
    // apart here.
    for (const MonsterSave& record : records.value_or(std::vector<MonsterSave>())) {
        described.push_back(Describe(record));
    }
    return described;
}

}  // namespace

// The extra 0.5 gives healths of 10.5, 20.5 and so on, with damage unchanged at level + 1.
PlayCatalogue::PlayCatalogue() : TestCatalogue(&PickableMonster, 0.5f) {}

// Makes clips "clip0" to "clip12", all at volume 1, with no named volumes. The manager starts on
// the scene of this moment.
BoardPlayFixture::BoardPlayFixture() : scoreData(std::make_shared<GameFrame::ScoreData>()) {
    std::vector<GameFrame::AudioData> clips;
    for (int i = 0; i < 13; ++i) {
        clips.emplace_back("clip" + std::to_string(i), 1.0f);
    }
    audioManager = std::make_shared<GameFrame::AudioDataManager>(
        scene(), std::vector<GameFrame::AudioNameVolume>{}, clips);
}

BoardPlayFixture::~BoardPlayFixture() = default;

void BoardPlayFixture::TearDown() {
    // These point into the scene, so they are cleared before the base class takes it down.
    board = Board{};
    camera = nullptr;
    BoardFixture::TearDown();
}

BoardPlayFixture::Board BoardPlayFixture::BuildBoard(const BoardOptions& options) {
    // After a restart the scene is not the one the manager was made with, so it is bound again
    // before the board that uses it is built.
    audioManager->BindScene(scene());
    engine::GameObject& cameraObject = scene().CreateObject("Main Camera");
    // Above and behind the origin and looking down at it, so that cells can be turned into screen
    // points and pointed at.
    cameraObject.transform().SetPosition(engine::Vec3(0, 12, -8));
    cameraObject.transform().LookAt(engine::Vec3(0, 0, 0));
    camera = &cameraObject.AddComponent<engine::Camera>();
    camera->SetMain(true);

    engine::GameObject& floor = scene().CreateObject("Floor");
    floor.SetLayer(engine::Layers::NameToLayer("Floor"));
    // One unit high and centred half a unit down, the box has its top at y = 0, level with the
    // cells.
    floor.AddComponent<engine::BoxCollider>(engine::Vec3(40, 1, 40), engine::Vec3(0, -0.5f, 0));

    const MergeSystem::MonsterPoolScrObj* pool = catalogue.Pool();
    // The template captures the pool, the options and the shared pointer by value instead of this
    // fixture.
    const std::shared_ptr<GameFrame::AudioDataManager> sounds = audioManager;
    const engine::TemplatePtr boardTemplate = engine::MakeTemplate(
        "Board", [pool, options, sounds](engine::Scene& scene) -> engine::GameObject& {
            engine::GameObject& root = scene.CreateObject("Board");
            MergeSystem::Cells::PointGenerator::Authoring grid;
            grid.xCount = kCells;
            grid.zCount = kCells;
            grid.pointsOffset = engine::Vec3(kSpacing, 0, kSpacing);
            grid.setPoints = {engine::Ref<engine::GameObject>(root)};
            grid.addHalf = true;
            root.AddComponent<MergeSystem::Cells::PointGenerator>(grid);
            root.AddComponent<MergeSystem::Cells::PointsContainer>({MarkTemplate()});
            // This hook runs once the grid and its container are on the root, but before the
            // monsters' container and the drag controller, so a test can prepare the board before
            // its contents. An empty hook is skipped.
            if (options.beforeContents) {
                options.beforeContents(root);
            }
            root.AddComponent<MergeSystem::MonstersContainer>({pool});
            // Without dragCatalogue only the drag controller gets a null pool; the monsters'
            // container above still has the real one.
            root.AddComponent<MergeSystem::PointsDragController>(
                {options.dragCatalogue ? pool : nullptr});
            scene.CreateObject("MergeAudio", &root).AddComponent<MergeSystem::MergeAudio>({sounds});
            return root;
        });
    engine::GameObject& root = scene().Instantiate(boardTemplate);
    board = Board{&root, root.GetComponent<MergeSystem::Cells::PointsContainer>(),
                  root.GetComponent<MergeSystem::MonstersContainer>(),
                  root.GetComponent<MergeSystem::PointsDragController>()};
    return board;
}

// The cell must be on the board: x and z from 0 to kCells - 1.
MergeSystem::Cells::Point& BoardPlayFixture::Cell(int x, int z) const {
    MergeSystem::Cells::Point* cell = nullptr;
    board.points->TryGetPoint(x, z, cell);
    return *cell;
}

// Looks only at direct children of the cell. Monsters already marked for destruction are passed
// over, since they can still hang there after a merge. More than one live monster fails the test;
// none gives null.
FightSystem::Monsters::Monster* BoardPlayFixture::MonsterOn(int x, int z) const {
    FightSystem::Monsters::Monster* found = nullptr;
    for (engine::GameObject* child : Cell(x, z).transform().Children()) {
        if (auto* monster = child->GetComponent<FightSystem::Monsters::Monster>();
            monster && !child->IsPendingDestroy()) {
            EXPECT_EQ(found, nullptr) << "two monsters on cell " << x << "," << z;
            found = monster;
        }
    }
    return found;
}

// Listed by x and then z, so "0,1" comes before "1,0" whatever order the cells became busy in.
std::vector<std::string> BoardPlayFixture::BusyCells() const {
    std::vector<std::string> busy;
    for (int x = 0; x < kCells; ++x) {
        for (int z = 0; z < kCells; ++z) {
            if (Cell(x, z).IsBusy()) {
                busy.push_back(std::to_string(x) + "," + std::to_string(z));
            }
        }
    }
    return busy;
}

engine::ParticleSystem& BoardPlayFixture::MergeEffect(int x, int z) const {
    return *Cell(x, z).transform().Find("Mark/MergeEffect")->GetComponent<engine::ParticleSystem>();
}

engine::ParticleSystem& BoardPlayFixture::NewMonsterEffect(int x, int z) const {
    return *Cell(x, z)
                .transform()
                .Find("Mark/NewMonsterEffect")
                ->GetComponent<engine::ParticleSystem>();
}

// Drops the depth, as pointer events take only a place on the screen.
engine::Vec2 BoardPlayFixture::ScreenOf(const engine::Vec3& world) const {
    const engine::Vec3 screen = camera->WorldToScreenPoint(world);
    return engine::Vec2(screen.x, screen.y);
}

engine::Vec2 BoardPlayFixture::CellScreen(int x, int z) const {
    return ScreenOf(Cell(x, z).transform().Position());
}

// The step gives the press a frame of its own; queued together with a release, the two would reach
// the game in the same frame.
void BoardPlayFixture::PointerDown(const engine::Vec2& at) {
    services().Input().QueuePointer(engine::Input::PointerAction::Down, at);
    StepFrames(1);
}

void BoardPlayFixture::PointerUp(const engine::Vec2& at) {
    services().Input().QueuePointer(engine::Input::PointerAction::Up, at);
    StepFrames(1);
}

// Takes six frames: press, four moves, release. From x = 100 to 300 the moves are at 150, 200, 250
// and 300, so the pointer is already at its goal one frame before it lets go.
void BoardPlayFixture::Drag(const engine::Vec2& from, const engine::Vec2& to) {
    PointerDown(from);
    constexpr int kMoves = 4;
    for (int i = 1; i <= kMoves; ++i) {
        const float t = static_cast<float>(i) / kMoves;
        services().Input().QueuePointer(engine::Input::PointerAction::Move, from + (to - from) * t);
        StepFrames(1);
    }
    PointerUp(to);
}

// A melee monster of level 4 on cell (2, 1) reads "Melee 4@2,1". The y of PointPos is the cell's
// z.
std::string Describe(const MonsterSave& record) {
    return std::string(MergeSystem::MonsterAttackTypeName(record.MonsterType())) + " " +
           std::to_string(record.Level()) + "@" + std::to_string(record.PointPos().x) + "," +
           std::to_string(record.PointPos().y);
}

std::vector<std::string> BoardPlayFixture::Records() {
    return DescribeAll(MonstersVM::Instance().Monsters());
}

// Asks a new MonstersData instead of the shared view-model, so comparing this with Records shows
// whether the two agree.
std::vector<std::string> BoardPlayFixture::FileRecords() {
    return DescribeAll(MonstersData().MonsterSaves());
}

}  // namespace board_testing
