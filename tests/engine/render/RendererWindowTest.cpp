#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/SdlWindow.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using engine::render::MeshShape;
using engine::render::PixelImage;
using render_testing::RenderFixture;
using render_testing::Vec3;
using render_testing::Vec4;

/// A window on SDL's in-memory display (asked for by name, so it counts as a display), open
/// for the life of a test.
class DummyWindow {
  public:
    DummyWindow() {
        if (const char* old = std::getenv("SDL_VIDEODRIVER")) {
            old_ = old;
        }
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        window_ = engine::SdlWindow::Open("test", {540, 960}, error_);
    }
    ~DummyWindow() {
        window_.reset();
        if (old_.empty()) {
            unsetenv("SDL_VIDEODRIVER");
        } else {
            setenv("SDL_VIDEODRIVER", old_.c_str(), 1);
        }
    }

    engine::SdlWindow* Get() { return window_.get(); }
    const std::string& Error() const { return error_; }

    /// What the window shows, as red, green, blue and alpha bytes.
    PixelImage Shown() {
        const engine::Vec2Int size = window_->PixelSize();
        return PixelImage{size.x, size.y, window_->ReadShown()};
    }

  private:
    std::string old_;
    std::string error_;
    std::unique_ptr<engine::SdlWindow> window_;
};

class RendererWindowTest : public RenderFixture {
  protected:
    /// Shapes, a translucent panel, a level badge with its number, tinted sprites and text:
    /// everything whose pixels a window drawn apart from the capture could get wrong.
    void BuildFrame() {
        Shape(MeshShape::Box, {0, 0, 6}, Vec3(2), {0.9f, 0.1f, 0.1f, 1});
        Shape(MeshShape::Sphere, {1.5f, 1, 8}, Vec3(2), {0.1f, 0.2f, 0.9f, 1});
        Panel("Veil", {40, 300}, {460, 200}, {0, 0, 0, 0.4f});
        Panel("Badge", {200, 600}, {90, 90}, {0.3f, 0.8f, 0.3f, 0.85f},
              engine::ui::sprites::kBadge);
        auto& number = Element("Number", {200, 600}, {90, 90}).AddComponent<engine::ui::Text>();
        number.SetText("7");
        number.SetFontSize(48);
        Panel("Coin", {60, 760}, {120, 120}, {1, 1, 1, 0.6f}, engine::ui::sprites::kCoin);
        auto& words = Element("Words", {40, 120}, {460, 80}).AddComponent<engine::ui::Text>();
        words.SetText("Level 10 <sprite=0>");
        words.SetFontSize(40);
    }
};

TEST_F(RendererWindowTest, TheWindowShowsTheCapturesPixels) {
    DummyWindow window;
    if (window.Get() == nullptr) {
        GTEST_SKIP() << "no in-memory display: " << window.Error();
    }
    services().SetScreenSize(window.Get()->PixelSize());
    BuildFrame();
    auto& renderer = scene().Service<engine::render::Renderer>();
    renderer.AttachWindow(*window.Get());
    StepFrames(2);  // the second frame draws into the image the first one made
    const PixelImage shown = window.Shown();
    renderer.DetachWindow();
    const PixelImage captured = Capture();
    ASSERT_EQ(shown.width, captured.width);
    ASSERT_EQ(shown.height, captured.height);
    int differing = 0;
    for (std::size_t at = 0; at < shown.rgba.size(); at += 4) {
        // Alpha is the window's own: only the colours are compared.
        differing += std::memcmp(&shown.rgba[at], &captured.rgba[at], 3) != 0 ? 1 : 0;
    }
    EXPECT_EQ(differing, 0) << "pixels differ between the window and a capture";
}

}  // namespace
