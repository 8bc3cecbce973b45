#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "app/modes/CommandLine.h"
#include "app/modes/GameApp.h"
#include "app/modes/WindowMode.h"
#include "bench/BenchWindow.h"
#include "engine/core/Scene.h"
#include "engine/platform/Camera.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Services.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlCanvas.h"
#include "engine/render/SdlImageTarget.h"
#include "engine/render/SpriteArtCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"

namespace {

using Clock = std::chrono::steady_clock;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using engine::render::MeshShape;

constexpr int kMeshes = 500;
constexpr int kElements = 50;

double Milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

/// What the calling thread has waited for and faulted in so far.
struct ThreadWaits {
    long voluntarySwitches = 0;    ///< Times it blocked (on a lock, the disk, a sleep).
    long involuntarySwitches = 0;  ///< Times another thread was given its processor.
    long pageFaults = 0;           ///< Minor and major: memory touched for the first time.

    static ThreadWaits Now() {
        rusage usage{};
        getrusage(RUSAGE_THREAD, &usage);
        return {usage.ru_nvcsw, usage.ru_nivcsw, usage.ru_minflt + usage.ru_majflt};
    }
    ThreadWaits operator-(const ThreadWaits& before) const {
        return {voluntarySwitches - before.voluntarySwitches,
                involuntarySwitches - before.involuntarySwitches, pageFaults - before.pageFaults};
    }
    void Add(const ThreadWaits& more) {
        voluntarySwitches += more.voluntarySwitches;
        involuntarySwitches += more.involuntarySwitches;
        pageFaults += more.pageFaults;
    }
    void Report(benchmark::State& state) const {
        const auto perIteration = [&](long count) {
            return static_cast<double>(count) / static_cast<double>(state.iterations());
        };
        state.counters["blocked"] = perIteration(voluntarySwitches);
        state.counters["preempted"] = perIteration(involuntarySwitches);
        state.counters["faults"] = perIteration(pageFaults);
    }
};

/// A board-like scene seen from a fight camera: a floor, 500 shapes of every kind in rows, and
/// a screen interface of 50 elements (panels, sprites and texts, one with a coin tag).
class RenderScene {
  public:
    RenderScene()
        : services_(engine::DataFolder::MakeTemporary("mergelings-bench"), nullptr, nullptr) {
        // The services are made current and attached while the scene is still empty, so every
        // object and component below is created in a scene that already has them.
        services_.MakeCurrent();
        services_.Attach(scene_);
        engine::GameObject& camera = scene_.CreateObject("Camera");
        camera.transform().SetPosition({0, 18, -16});
        camera.transform().SetEulerAngles({45, 0, 0});
        camera.AddComponent<engine::Camera>().SetMain(true);
        AddShape(MeshShape::Plane, {0, 0, 8}, {40, 1, 40}, {0.35f, 0.65f, 0.35f, 1});
        const MeshShape kinds[] = {MeshShape::Box, MeshShape::Sphere, MeshShape::Cylinder,
                                   MeshShape::Cone, MeshShape::Capsule};
        // Starts at 1 because the floor plane above already counts as one: 1 + 499 gives kMeshes.
        for (int i = 1; i < kMeshes; ++i) {
            // Rows of 21 along x, with the integer division choosing the row along z. For i = 499
            // the column is 16 and the row 23, which puts the shape at x = 7.2, z = 23.6.
            const Vec3 at(-12.0f + 1.2f * (i % 21), 0.5f, -4.0f + 1.2f * (i / 21));
            // Seven colour steps against five shape kinds: the two cycles share no factor, so a
            // pairing of kind and colour comes back only after 35 shapes.
            const float hue = static_cast<float>(i % 7) / 7.0f;
            AddShape(kinds[i % 5], at, Vec3(0.9f), {hue, 0.5f, 1.0f - hue, 1});
        }
        BuildInterface();
    }
    ~RenderScene() { std::filesystem::remove_all(services_.DataFolder()); }

    engine::Scene& Scene() { return scene_; }

  private:
    void AddShape(MeshShape shape, const Vec3& position, const Vec3& scale, const Vec4& color) {
        engine::GameObject& object = scene_.CreateObject("Shape");
        object.transform().SetPosition(position);
        object.transform().SetLocalScale(scale);
        object.AddComponent<engine::render::MeshRenderer>(shape, color);
    }

    void BuildInterface() {
        engine::GameObject& canvas = scene_.CreateObject("Canvas");
        canvas.AddComponent<engine::ui::Canvas>();
        const char* icons[] = {engine::ui::sprites::kCoin, engine::ui::sprites::kHeart,
                               engine::ui::sprites::kPortraitPlayer, ""};
        for (int i = 0; i < kElements; ++i) {
            engine::GameObject& object = scene_.CreateObject("Element", &canvas);
            auto& rect = engine::ui::RectTransform::Ensure(object);
            rect.SetAnchors(Vec2(0), Vec2(0));
            rect.SetSizeDelta({180, 90});
            // Five columns and ten rows. The steps of 200 and 170 exceed the element size of 180
            // by 90, so neighbours stay 20 and 80 units apart; element 49 lands at (900, 1630).
            rect.SetAnchoredPosition({100.0f + 200.0f * (i % 5), 100.0f + 170.0f * (i / 5)});
            // Indices 0, 3, ... 48 become texts, 17 in all, and the other 33 become images.
            if (i % 3 == 0) {
                auto& text = object.AddComponent<engine::ui::Text>();
                text.SetText(i == 0 ? "Coins: 250 <sprite=0>" : "Level " + std::to_string(i));
                text.SetFontSize(40);
            } else {
                auto& image = object.AddComponent<engine::ui::Image>();
                image.SetSprite(icons[i % 4]);
                image.SetColor({1, 1, 1, 0.9f});
            }
        }
    }

    // Declared before the scene, so the services are constructed first and destroyed last, and
    // outlive the objects that use them.
    engine::Services services_;
    engine::Scene scene_;
};

void BM_SoftwareFrameOf500MeshesAnd50Elements(benchmark::State& state) {
    RenderScene scene;
    // Run outside the timing; the loop then captures the same scene state again and again, with no
    // component updates in the figure.
    scene.Scene().RunFrame(1.0f / 60.0f);
    auto& renderer = scene.Scene().Service<engine::render::Renderer>();
    std::string error;
    for (auto _ : state) {
        benchmark::DoNotOptimize(renderer.Capture(error));
    }
    state.counters["triangles"] = static_cast<double>(renderer.LastTriangleCount());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SoftwareFrameOf500MeshesAnd50Elements)->Unit(benchmark::kMillisecond);

/// The floor under any frame's drawing: an empty frame of the given size cleared and read
/// back as a capture is (every pixel written once and copied once). Frames are reported as
/// multiples of it.
void BM_FloorFrameClearedAndRead(benchmark::State& state) {
    engine::render::SdlImageTarget target;
    std::string error;
    engine::render::SdlCanvas* canvas = target.CanvasOfSize(
        {static_cast<int>(state.range(0)), static_cast<int>(state.range(1))}, error);
    const engine::render::DrawList nothing;
    for (auto _ : state) {
        canvas->Draw(nothing, engine::render::Renderer::kDefaultClearColor);
        benchmark::DoNotOptimize(target.Read().rgba.data());
    }
}
BENCHMARK(BM_FloorFrameClearedAndRead)
    ->ArgNames({"width", "height"})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond);

/// The game on a first run, in a fresh data folder, at a screen size.
class BoardGame {
  public:
    BoardGame(int width, int height)
        : folder_(engine::DataFolder::MakeTemporary("mergelings-bench")) {
        app::CommandLine options;
        options.headless = true;
        options.dataDir = folder_.string();
        options.seed = 1;
        options.width = width;
        options.height = height;
        // Held by pointer because the options must be filled in first, and because the destructor
        // has to end the game at a chosen moment.
        game_ = std::make_unique<app::GameApp>(options);
    }
    ~BoardGame() {
        // The game must go before its folder. Without the reset, the member would be destroyed
        // only after this body, when the folder had already been deleted.
        game_.reset();
        std::filesystem::remove_all(folder_);
    }

    app::GameApp& Game() { return *game_; }

  private:
    std::filesystem::path folder_;
    std::unique_ptr<app::GameApp> game_;
};

/// The first frame of the first level's board as a player meets it on a first run: the game
/// just built on a fresh data folder (the starting monsters, the shop, the coins, the merge
/// tutorial's hand) with the first frame's sprites painted as a window's start paints them,
/// then its first frame's game logic, drawing and read-back, with every text drawn for the
/// first time. Each is built afresh, untimed, with no other sprite painted yet (a window
/// paints the rest only after its first frame).
void BM_FirstBoardFrame(benchmark::State& state) {
    std::string error;
    std::size_t triangles = 0;
    double stepMs = 0.0;
    double drawMs = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::render::SpriteArtCache::Forget();
        app::WindowMode::PaintFirstSprites(static_cast<int>(state.range(1)));
        auto board = std::make_unique<BoardGame>(static_cast<int>(state.range(0)),
                                                 static_cast<int>(state.range(1)));
        app::GameApp& game = board->Game();
        auto& renderer = game.Scene().Service<engine::render::Renderer>();
        state.ResumeTiming();
        const Clock::time_point start = Clock::now();
        game.Step();
        const Clock::time_point stepped = Clock::now();
        benchmark::DoNotOptimize(renderer.Capture(error));
        const Clock::time_point drawn = Clock::now();
        state.PauseTiming();
        stepMs += Milliseconds(stepped - start);
        drawMs += Milliseconds(drawn - stepped);
        triangles = renderer.LastTriangleCount();
        board.reset();
        state.ResumeTiming();
    }
    state.counters["triangles"] = static_cast<double>(triangles);
    // Wall time of the game logic (with the saves a first run writes) and of the drawing.
    state.counters["step_ms"] = stepMs / static_cast<double>(state.iterations());
    state.counters["draw_ms"] = drawMs / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FirstBoardFrame)
    ->ArgNames({"width", "height"})
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond);

/// The same first frame as a window shows it, in the order a window's start makes things: the
/// first frame's sprites painted, the window opened, the game built and the renderer attached,
/// all untimed; then the first frame's game logic, drawn and sent to the window. Counters give
/// what the frame's thread waited for: "blocked" and "preempted" (its processor given to
/// another thread) per frame, and the memory pages it touched first.
void BM_WindowFirstBoardFrame(benchmark::State& state) {
    const engine::Vec2Int size(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    ThreadWaits waits;
    for (auto _ : state) {
        state.PauseTiming();
        engine::render::SpriteArtCache::Forget();
        app::WindowMode::PaintFirstSprites(size.y);
        bench::BenchWindow window(size);
        if (window.Get() == nullptr) {
            state.SkipWithError("no window on SDL's in-memory display");
            break;
        }
        auto board = std::make_unique<BoardGame>(size.x, size.y);
        app::GameApp& game = board->Game();
        auto& renderer = game.Scene().Service<engine::render::Renderer>();
        game.Services().SetScreenSize(window.Get()->PixelSize());
        renderer.AttachWindow(*window.Get());
        state.ResumeTiming();
        const ThreadWaits before = ThreadWaits::Now();
        game.Step();
        waits.Add(ThreadWaits::Now() - before);
        state.PauseTiming();
        renderer.DetachWindow();
        board.reset();
        state.ResumeTiming();
    }
    waits.Report(state);
}
BENCHMARK(BM_WindowFirstBoardFrame)
    ->ArgNames({"width", "height"})
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond);

}  // namespace
