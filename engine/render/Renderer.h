#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/render/DrawList.h"
#include "engine/render/PixelImage.h"

namespace engine {
class SdlWindow;
}

namespace engine::render {

class SdlCanvas;
class SdlImageTarget;

/// Draws the scene: the world from the main camera (shapes, effects, floating panels and texts),
/// then the screen's user interface. It draws only when asked: every frame at the render phase
/// once a window is attached, or once for a capture. A run with neither never pays for
/// drawing.
class Renderer : public SceneService {
  public:
    static constexpr Vec4 kDefaultClearColor{0.45f, 0.66f, 0.86f, 1.0f};

    explicit Renderer(Scene& scene);
    ~Renderer() override;

    /// Draws into the window at every frame's render phase and shows the result: drawn in
    /// memory with the same canvas as a capture (the same pixels), then sent to the window at
    /// once. The window must stay open until DetachWindow or until the scene goes.
    void AttachWindow(SdlWindow& window);
    void DetachWindow();

    /// The scene as it stands, drawn with the software renderer at the screen size. The image
    /// is kept by the renderer and stays valid until the next capture; null (with a sentence)
    /// when no image can be made.
    const PixelImage* Capture(std::string& error);
    /// Capture written as a PNG file; the folder must exist. On failure answers false with a
    /// sentence.
    bool Screenshot(const std::filesystem::path& file, std::string& error);

    /// A line drawn at the bottom left corner over everything, such as the frame rate; empty for
    /// none.
    void SetCornerText(std::string text) { cornerText_ = std::move(text); }
    const Vec4& ClearColor() const { return clearColor_; }
    void SetClearColor(const Vec4& color) { clearColor_ = color; }
    /// Triangles of the last frame drawn.
    std::size_t LastTriangleCount() const { return list_.Count(); }

  private:
    void DrawToWindow();
    void DrawThroughTheWindow();
    void Draw(SdlCanvas& canvas, const Vec2& surface);

    Scene& scene_;
    DrawList list_;
    Vec4 clearColor_ = kDefaultClearColor;
    std::string cornerText_;
    std::unique_ptr<SdlImageTarget> image_;
    SdlWindow* window_ = nullptr;  ///< Not owned; see AttachWindow.
    /// The window's frames are drawn in memory as captures are, then shown.
    std::unique_ptr<SdlImageTarget> windowImage_;
    /// In a browser the frames are drawn through the window's own renderer instead: WebGL draws
    /// the triangles there, where drawing every pixel in the page's script costs several times
    /// as much on a phone.
    std::unique_ptr<SdlCanvas> windowCanvas_;
    int hook_ = 0;
};

}  // namespace engine::render
