#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/driver/AutomationDriver.h"
#include "app/driver/StateReport.h"
#include "app/modes/GameApp.h"
#include "bench/BenchWindow.h"
#include "board/save/MonstersVM.h"
#include "engine/core/Log.h"
#include "engine/fx/LineRenderer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TextMesh.h"
#include "engine/nav/NavMesh.h"
#include "engine/platform/Camera.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlCanvas.h"
#include "engine/render/SdlImageTarget.h"
#include "engine/ui/CameraView.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/OffScreenIndicator.h"
#include "units/DamageText.h"
#include "units/Monster.h"

namespace {

using Clock = std::chrono::steady_clock;

/// The longest level measured, in frames: five minutes of game.
constexpr int kLongestFight = 60 * 300;
/// The level with the most enemies and the strongest armies (the tenth).
constexpr int kHeaviestLevelIndex = 9;
/// Frames between two looks at the arena while walking, as a player's thumb corrects its way.
constexpr int kSteeringFrames = 6;
/// Live frames timed from three seconds into the fight: two seconds of its busiest part.
constexpr int kLiveFrames = 120;

/// The real game on a fresh data folder whose board is full of highest-level monsters, starting
/// at a given level: 12 monsters on the player's side against that level's enemy armies.
class FullBoardGame {
  public:
    FullBoardGame(int width, int height, int levelIndex = 0)
        : folder_(engine::DataFolder::MakeTemporary("mergelings-bench-fight")) {
        engine::Log::SetEcho(false);
        std::filesystem::create_directories(folder_ / "Saves");
        std::ofstream(folder_ / "settings.json") << R"({"Level":)" << levelIndex << "}\n";
        std::ofstream board(folder_ / "Saves" / "Monsters.txt");
        board << R"({"_save":[)";
        for (int cell = 0; cell < 12; ++cell) {
            board << (cell ? "," : "") << R"({"_monsterType":)" << cell % 2
                  << R"(,"_level":9,"_pointPos":{"x":)" << cell / 4 << R"(,"y":)" << cell % 4
                  << "}}";
        }
        board << "]}\n";
        board.close();
        MonstersVM::ResetForTests();
        app::CommandLine options;
        options.headless = options.script = true;
        options.seed = 3;
        options.width = width;
        options.height = height;
        options.dataDir = folder_.string();
        game_ = std::make_unique<app::GameApp>(options);
        driver_ = std::make_unique<app::AutomationDriver>(*game_);
    }
    ~FullBoardGame() {
        driver_.reset();
        game_.reset();
        MonstersVM::ResetForTests();
        std::filesystem::remove_all(folder_);
    }

    app::GameApp& Game() { return *game_; }
    void Send(const std::string& line) {
        bool quit = false;
        driver_->Handle(line, quit);
    }
    /// Starts the fight and walks the player's character ahead, toward the enemies.
    void StartFight() {
        Send(R"({"cmd":"step","frames":5})");
        Send(R"({"cmd":"tap","target":{"name":"StartButton"}})");
        Send(R"({"cmd":"step","seconds":1})");
        Send(R"({"cmd":"joystick","x":0,"y":1})");
    }
    bool FightOver() { return app::StateReport(*game_).Build()["endPage"]["open"] == true; }
    /// Holds the joystick toward the nearest living enemy, as a player hunting the arena does;
    /// lets go while the player's army fights. Answers whether an enemy is still alive.
    bool SteerTowardTheNearestEnemy() {
        const engine::Json fight = app::StateReport(*game_).Build()["fight"];
        if (!fight.is_object() || !fight["player"].is_object()) {
            return false;
        }
        const engine::Json& player = fight["player"];
        const engine::Vec2 at(player["position"][0].get<float>(),
                              player["position"][2].get<float>());
        std::optional<engine::Vec2> nearest;
        for (const engine::Json& enemy : fight["enemies"]) {
            const engine::Vec2 there(enemy["position"][0].get<float>(),
                                     enemy["position"][2].get<float>());
            if (enemy["alive"] == true &&
                (!nearest || glm::distance(there, at) < glm::distance(*nearest, at))) {
                nearest = there;
            }
        }
        if (player["inFight"] == true || !nearest || glm::distance(*nearest, at) < 1e-3f) {
            Send(R"({"cmd":"joystick","release":true})");
            return nearest.has_value();
        }
        const engine::Vec2 way = glm::normalize(*nearest - at);
        Send(engine::Json{{"cmd", "joystick"}, {"x", way.x}, {"y", way.y}}.dump());
        return true;
    }

  private:
    std::filesystem::path folder_;
    std::unique_ptr<app::GameApp> game_;
    std::unique_ptr<app::AutomationDriver> driver_;
};

double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1))];
}

// One iteration is the whole arena of the heaviest level, from the start button to the end
// page, the player hunting the enemies down one after another (its time is the sum of its
// frames); every simulated frame is timed. The counters give the median and the 99th
// percentile frame in ms of the busy part, while an enemy is alive, apart from the empty arena
// after the last one died (the win's wait), which would otherwise dilute them. Reading the
// arena to steer is left out of the times.
void BM_HeaviestFightSimulatedFrame(benchmark::State& state) {
    std::vector<double> busy;
    std::vector<double> empty;
    for (auto _ : state) {
        FullBoardGame game(540, 960, kHeaviestLevelIndex);
        game.StartFight();
        double fight = 0;
        bool enemiesLeft = true;
        for (int frame = 0; frame < kLongestFight; ++frame) {
            if (frame % kSteeringFrames == 0) {
                enemiesLeft = game.SteerTowardTheNearestEnemy();
            }
            const Clock::time_point start = Clock::now();
            game.Game().Step();
            const double milliseconds =
                std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            (enemiesLeft ? busy : empty).push_back(milliseconds);
            fight += milliseconds / 1000.0;
            if (frame % 30 == 0 && game.FightOver()) {
                break;
            }
        }
        state.SetIterationTime(fight);
    }
    state.counters["busy_frames"] = static_cast<double>(busy.size());
    state.counters["busy_p50_ms"] = Percentile(busy, 0.50);
    state.counters["busy_p99_ms"] = Percentile(busy, 0.99);
    state.counters["empty_frames"] = static_cast<double>(empty.size());
    state.counters["empty_p50_ms"] = empty.empty() ? 0.0 : Percentile(empty, 0.50);
}
BENCHMARK(BM_HeaviestFightSimulatedFrame)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

/// Live frames of the heaviest level's arena from three seconds after the start button, each
/// a whole frame: the game stepped (its fights moving, numbers changing over the characters)
/// and the picture drawn by the software renderer and read back as a capture is.
void BM_FightFrameRendered(benchmark::State& state) {
    FullBoardGame game(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                       kHeaviestLevelIndex);
    game.StartFight();
    game.Send(R"({"cmd":"step","seconds":2})");
    auto& renderer = game.Game().Scene().Service<engine::render::Renderer>();
    std::string error;
    std::size_t triangles = 0;
    for (auto _ : state) {
        game.Game().Step();
        benchmark::DoNotOptimize(renderer.Capture(error));
        triangles += renderer.LastTriangleCount();
    }
    state.counters["triangles"] =
        static_cast<double>(triangles) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FightFrameRendered)
    ->ArgNames({"width", "height"})
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Iterations(kLiveFrames)
    ->Unit(benchmark::kMillisecond);

/// The same live frames in a window: the game stepped, the frame drawn in memory, sent to the
/// window with one texture update and presented (SDL's in-memory display, so no display
/// server's time is in it).
void BM_WindowFightFrame(benchmark::State& state) {
    const engine::Vec2Int size(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    bench::BenchWindow window(size);
    if (window.Get() == nullptr) {
        state.SkipWithError("no window on SDL's in-memory display");
        return;
    }
    FullBoardGame game(size.x, size.y, kHeaviestLevelIndex);
    auto& renderer = game.Game().Scene().Service<engine::render::Renderer>();
    game.Game().Services().SetScreenSize(window.Get()->PixelSize());
    renderer.AttachWindow(*window.Get());
    game.StartFight();
    game.Send(R"({"cmd":"step","seconds":2})");
    for (auto _ : state) {
        game.Game().Step();
    }
    renderer.DetachWindow();
}
BENCHMARK(BM_WindowFightFrame)
    ->ArgNames({"width", "height"})
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Iterations(kLiveFrames)
    ->Unit(benchmark::kMillisecond);

/// Where those live frames' drawing goes, without the game's step or the read-back: the draw
/// list built from the scene (shapes projected, texts laid out, sorted), then drawn into an
/// image in memory. Its time is the two together; the counters give each apart, in ms a frame.
/// Both run on the same pixels and caches a capture uses, with less of the other work between
/// to spread their times.
void BM_FightFrameBuiltAndDrawn(benchmark::State& state) {
    const engine::Vec2Int size(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    FullBoardGame game(size.x, size.y, kHeaviestLevelIndex);
    game.StartFight();
    game.Send(R"({"cmd":"step","seconds":2})");
    engine::render::SdlImageTarget image;
    std::string error;
    engine::render::SdlCanvas* canvas = image.CanvasOfSize(size, error);
    if (canvas == nullptr) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::render::DrawList list;
    double building = 0;
    double drawing = 0;
    for (auto _ : state) {
        game.Game().Step();
        const Clock::time_point start = Clock::now();
        engine::render::FrameBuilder(game.Game().Scene(), engine::Vec2(size), *canvas).Build(list);
        const Clock::time_point built = Clock::now();
        canvas->Draw(list, engine::Vec4(0, 0, 0, 1));
        const Clock::time_point drawn = Clock::now();
        building += std::chrono::duration<double, std::milli>(built - start).count();
        drawing += std::chrono::duration<double, std::milli>(drawn - built).count();
        state.SetIterationTime(std::chrono::duration<double>(drawn - start).count());
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["build_ms"] = building / frames;
    state.counters["draw_ms"] = drawing / frames;
}
BENCHMARK(BM_FightFrameBuiltAndDrawn)
    ->ArgNames({"width", "height"})
    ->Args({1080, 1920})
    ->Iterations(kLiveFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

/// The crowd of the heaviest level's arena as it fights (the player's twelve monsters and the
/// enemies' armies, about fifty walkers): one crowd update on the live arena, its destinations
/// as the fighters set them; the game is stepped between, untimed.
void BM_FightCrowdUpdate(benchmark::State& state) {
    FullBoardGame game(540, 960, kHeaviestLevelIndex);
    game.StartFight();
    game.Send(R"({"cmd":"step","seconds":2})");
    engine::NavMesh& nav = game.Game().Scene().Service<engine::NavMesh>();
    for (auto _ : state) {
        state.PauseTiming();
        game.Game().Step();
        state.ResumeTiming();
        nav.UpdateAgents(app::GameApp::kFixedFrameTime);
    }
    engine::SceneCensus census;
    nav.CountHeld(census);
    state.counters["agents"] = static_cast<double>(census["navAgents"]);
}
BENCHMARK(BM_FightCrowdUpdate)->Iterations(kLiveFrames)->Unit(benchmark::kMicrosecond);

/// A damage number copied the way a hit makes one: from a number's template, near a living
/// fighter, under that fighter's parent.
class DamageNumberSpawner {
  public:
    /// Steps the fight until a first number shows, and keeps its template.
    explicit DamageNumberSpawner(FullBoardGame& game) : game_(game) {
        for (int frame = 0; frame < kLongestFight && !source_; ++frame) {
            const auto* number =
                game.Game().Scene().FindObjectOfType<FightSystem::Monsters::DamageText>(true);
            if (number != nullptr) {
                source_ = number->gameObject().SourceTemplate();
            } else {
                game.Game().Step();
            }
        }
    }
    bool CanSpawn() const { return source_ != nullptr; }
    void Spawn() {
        engine::Scene& scene = game_.Game().Scene();
        const auto* fighter = scene.FindObjectOfType<FightSystem::Monsters::Monster>();
        engine::GameObject* parent = fighter ? fighter->gameObject().Parent() : nullptr;
        const engine::Vec3 at =
            (fighter ? fighter->transform().Position() : engine::Vec3(0)) + engine::Vec3(0, 1, 0);
        engine::GameObject& copy = scene.Instantiate(source_, at, engine::Quat(1, 0, 0, 0), parent);
        if (auto* number = copy.GetComponent<FightSystem::Monsters::DamageText>()) {
            number->SetValue(42);
        }
    }

  private:
    FullBoardGame& game_;
    engine::TemplatePtr source_;
};

/// The scene-wide searches one drawn fight frame makes: the new number's fan-out over every
/// number, then the drawing's (canvases, camera views, meshes, particles, lines, texts,
/// markers). Answers how many components they found.
std::size_t SearchAsAFightFrameDoes(const engine::Scene& scene) {
    return scene.FindObjectsOfType<FightSystem::Monsters::DamageText>().size() +
           scene.FindObjectsOfType<engine::ui::Canvas>().size() +
           scene.FindObjectsOfType<engine::ui::CameraView>(true).size() +
           scene.FindObjectsOfType<engine::render::MeshRenderer>().size() +
           scene.FindObjectsOfType<engine::ParticleSystem>().size() +
           scene.FindObjectsOfType<engine::LineRenderer>().size() +
           scene.FindObjectsOfType<engine::TextMesh>().size() +
           scene.FindObjectsOfType<engine::ui::OffScreenIndicator>().size();
}

/// Those searches in the heaviest level's live arena at full size, each time just after a
/// damage number appeared (an object with a number and a text), so the searches that can find
/// it are made anew from the whole hierarchy, as in the frame after every hit. The game is
/// stepped and the number copied between, untimed; the counters give the arena's objects and
/// what the searches found.
void BM_FightSearchesAfterADamageNumber(benchmark::State& state) {
    FullBoardGame game(1080, 1920, kHeaviestLevelIndex);
    game.StartFight();
    game.Send(R"({"cmd":"step","seconds":2})");
    DamageNumberSpawner spawner(game);
    if (!spawner.CanSpawn()) {
        state.SkipWithError("no damage number appeared in the fight");
        return;
    }
    const engine::Scene& scene = game.Game().Scene();
    std::size_t found = 0;
    for (auto _ : state) {
        game.Game().Step();
        spawner.Spawn();
        const Clock::time_point start = Clock::now();
        found += SearchAsAFightFrameDoes(scene);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["objects"] = static_cast<double>(scene.Census().at("objects"));
    state.counters["components"] = static_cast<double>(scene.Census().at("components"));
    state.counters["found"] = static_cast<double>(found) / frames;
}
BENCHMARK(BM_FightSearchesAfterADamageNumber)
    ->Iterations(kLiveFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

/// What the groups above allow every user interface element of the heaviest level's live
/// arena, as the drawing asks it once for each element it draws (its colour's opacity); the
/// game is stepped between, untimed.
void BM_FightUiGroupStates(benchmark::State& state) {
    FullBoardGame game(1080, 1920, kHeaviestLevelIndex);
    game.StartFight();
    game.Send(R"({"cmd":"step","seconds":2})");
    const engine::Scene& scene = game.Game().Scene();
    std::size_t elements = 0;
    for (auto _ : state) {
        game.Game().Step();
        const std::vector<engine::ui::Graphic*> graphics =
            scene.FindObjectsOfType<engine::ui::Graphic>();
        const Clock::time_point start = Clock::now();
        float opacity = 0;
        for (const engine::ui::Graphic* graphic : graphics) {
            opacity += engine::ui::CanvasGroup::StateOf(graphic->gameObject()).alpha;
        }
        benchmark::DoNotOptimize(opacity);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        elements += graphics.size();
    }
    state.counters["elements"] =
        static_cast<double>(elements) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FightUiGroupStates)
    ->Iterations(kLiveFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Headless start-up: the services, the stored files read, the scene built from the authoring
// data, and the first frame stepped (a window adds opening it and the audio device).
void BM_HeadlessStartUpToTheFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        FullBoardGame game(540, 960);
        game.Game().Step();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}
BENCHMARK(BM_HeadlessStartUpToTheFirstFrame)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
