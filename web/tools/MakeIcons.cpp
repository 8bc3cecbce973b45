// The page's home-screen icons, drawn by the game's own renderer when the page is built: a fresh
// first board at a large screen size, the monster on the first cell cut out as a square and
// scaled down to each icon size.
//
// make_icons OUT_FOLDER SIZE...   writes OUT_FOLDER/icon-SIZE.png for every SIZE
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/driver/AutomationDriver.h"
#include "app/modes/CommandLine.h"
#include "app/modes/GameApp.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Json.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Renderer.h"

namespace {

using engine::render::PixelImage;

// Large enough that every icon is scaled down, never up.
constexpr int kScreenWidth = 1440;
constexpr int kScreenHeight = 2560;

/// A square of the image around a screen point (origin bottom left), side pixels wide; pixels
/// outside the image are left transparent.
PixelImage CutSquare(const PixelImage& image, engine::Vec2 centre, int side) {
    PixelImage square{side, side, std::vector<std::uint8_t>(std::size_t(side) * side * 4, 0)};
    const int left = static_cast<int>(std::lround(centre.x)) - side / 2;
    const int top = image.height - static_cast<int>(std::lround(centre.y)) - side / 2;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const int fromX = left + x;
            const int fromY = top + y;
            if (fromX < 0 || fromY < 0 || fromX >= image.width || fromY >= image.height) {
                continue;
            }
            const std::size_t from = (std::size_t(fromY) * image.width + fromX) * 4;
            std::copy_n(&image.rgba[from], 4, &square.rgba[(std::size_t(y) * side + x) * 4]);
        }
    }
    return square;
}

/// The image scaled down to size × size, each pixel the average of the source pixels it covers.
PixelImage ScaleDown(const PixelImage& image, int size) {
    PixelImage scaled{size, size, std::vector<std::uint8_t>(std::size_t(size) * size * 4, 0)};
    const double step = static_cast<double>(image.width) / size;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int x0 = static_cast<int>(x * step);
            const int y0 = static_cast<int>(y * step);
            const int x1 = std::max(x0 + 1, static_cast<int>((x + 1) * step));
            const int y1 = std::max(y0 + 1, static_cast<int>((y + 1) * step));
            double sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy) {
                for (int sx = x0; sx < x1; ++sx) {
                    for (int channel = 0; channel < 4; ++channel) {
                        sum[channel] +=
                            image.rgba[(std::size_t(sy) * image.width + sx) * 4 + channel];
                    }
                }
            }
            const double count = double(x1 - x0) * (y1 - y0);
            for (int channel = 0; channel < 4; ++channel) {
                scaled.rgba[(std::size_t(y) * size + x) * 4 + channel] =
                    static_cast<std::uint8_t>(std::lround(sum[channel] / count));
            }
        }
    }
    return scaled;
}

std::optional<engine::Vec2> CellOnScreen(app::AutomationDriver& driver, int x, int z) {
    bool quit = false;
    const engine::Json found = driver.Handle(
        engine::json::Dump(engine::Json{{"cmd", "find"}, {"cell", engine::Json::array({x, z})}}),
        quit);
    if (!found.value("found", false) || !found.contains("screen") || !found["screen"].is_array()) {
        return std::nullopt;
    }
    return engine::Vec2(found["screen"][0].get<float>(), found["screen"][1].get<float>());
}

/// Draws the board and writes the icons; the exit status.
int MakeIcons(const std::filesystem::path& out, const std::vector<int>& sizes) {
    app::CommandLine options;
    options.headless = true;
    options.seed = 1;
    options.width = kScreenWidth;
    options.height = kScreenHeight;
    const std::filesystem::path data = engine::DataFolder::MakeTemporary("mergelings-icons");
    options.dataDir = data.string();
    int status = 0;
    {
        app::GameApp game(options);
        app::AutomationDriver driver(game);
        for (int frame = 0; frame < 120; ++frame) {  // past the monsters' appearing animation
            game.Step();
        }
        const std::optional<engine::Vec2> first = CellOnScreen(driver, 0, 0);
        const std::optional<engine::Vec2> next = CellOnScreen(driver, 1, 0);
        std::string error;
        const PixelImage* frame = game.Scene().Service<engine::render::Renderer>().Capture(error);
        if (!first || !next || frame == nullptr) {
            std::cerr << "make_icons: the first board has no monster to draw " << error << "\n";
            status = 1;
        } else {
            // Most of a cell around the monster, a little above the cell's centre where its
            // figure stands: the whole figure, its level badge and a little board.
            const float pitch = glm::length(*next - *first);
            const int side = static_cast<int>(std::lround(0.9f * pitch));
            const PixelImage square =
                CutSquare(*frame, *first + engine::Vec2(0.0f, 0.1f * pitch), side);
            for (const int size : sizes) {
                const std::filesystem::path file = out / ("icon-" + std::to_string(size) + ".png");
                if (!ScaleDown(square, size).SavePng(file, error)) {
                    std::cerr << "make_icons: " << error << "\n";
                    status = 1;
                }
            }
        }
        game.Shutdown();
    }
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetEcho(false);
    if (argc < 3) {
        std::cerr << "usage: make_icons OUT_FOLDER SIZE...\n";
        return 2;
    }
    std::vector<int> sizes;
    for (int index = 2; index < argc; ++index) {
        sizes.push_back(std::clamp(std::atoi(argv[index]), 16, 1024));
    }
    return MakeIcons(argv[1], sizes);
}
