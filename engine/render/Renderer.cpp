#include "engine/render/Renderer.h"

#include "engine/platform/Camera.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/SdlCanvas.h"
#include "engine/render/SdlImageTarget.h"

namespace engine::render {

Renderer::Renderer(Scene& scene) : scene_(scene) {}

Renderer::~Renderer() {
    DetachWindow();
}

namespace {

/// Whether the window's frames go through the window's renderer (a browser's WebGL) rather than
/// being drawn in memory and shown as one image.
#ifdef __EMSCRIPTEN__
constexpr bool kDrawsThroughTheWindowsRenderer = true;
#else
constexpr bool kDrawsThroughTheWindowsRenderer = false;
#endif

}  // namespace

void Renderer::AttachWindow(SdlWindow& window) {
    DetachWindow();
    window_ = &window;
    if (kDrawsThroughTheWindowsRenderer) {
        windowCanvas_ = std::make_unique<SdlCanvas>(window.Renderer());
        hook_ = scene_.AddFrameHook(FrameStep::Render, [this] { DrawThroughTheWindow(); });
        return;
    }
    windowImage_ = std::make_unique<SdlImageTarget>();
    // The window's texture and the canvas drawing into it (or into an image of its own) are
    // made now, before the first frame: a full phone screen's is 8 MB of fresh memory to fault
    // in.
    std::string error;
    const Vec2Int size = window.PixelSize();
    int pitch = 0;
    if (void* frame = window.BeginFrame(size, pitch)) {
        windowImage_->CanvasOver(frame, pitch, size, error);
        window.EndFrame(false);
    } else {
        windowImage_->CanvasOfSize(size, error);
    }
    hook_ = scene_.AddFrameHook(FrameStep::Render, [this] { DrawToWindow(); });
}

void Renderer::DetachWindow() {
    if (hook_ != 0) {
        scene_.RemoveFrameHook(hook_);
        hook_ = 0;
    }
    windowImage_.reset();
    windowCanvas_.reset();
    window_ = nullptr;
}

void Renderer::DrawThroughTheWindow() {
    if (window_ == nullptr || windowCanvas_ == nullptr) {
        return;
    }
    Draw(*windowCanvas_, Vec2(window_->PixelSize()));
    window_->Present();
}

void Renderer::DrawToWindow() {
    if (window_ == nullptr || windowImage_ == nullptr) {
        return;
    }
    const Vec2Int size = window_->PixelSize();
    std::string error;
    // Drawn right into the window's frame where it lends its pixels, else in memory and sent.
    int pitch = 0;
    if (void* frame = window_->BeginFrame(size, pitch)) {
        SdlCanvas* canvas = windowImage_->CanvasOver(frame, pitch, size, error);
        if (canvas != nullptr) {
            Draw(*canvas, Vec2(size));
        }
        window_->EndFrame(canvas != nullptr);
        return;
    }
    SdlCanvas* canvas = windowImage_->CanvasOfSize(size, error);
    if (canvas == nullptr) {
        return;  // the frame keeps what was shown; the next one tries again
    }
    Draw(*canvas, Vec2(size));
    if (const void* pixels = windowImage_->DrawnPixels()) {
        window_->ShowFrame(pixels, windowImage_->Pitch(), size);
    }
}

void Renderer::Draw(SdlCanvas& canvas, const Vec2& surface) {
    FrameBuilder(scene_, surface, canvas, canvas.DrawsShapes()).Build(list_, cornerText_);
    canvas.Draw(list_, clearColor_);
}

const PixelImage* Renderer::Capture(std::string& error) {
    if (image_ == nullptr) {
        image_ = std::make_unique<SdlImageTarget>();
    }
    const Vec2Int size(Camera::ScreenSize());
    SdlCanvas* canvas = image_->CanvasOfSize(size, error);
    if (canvas == nullptr) {
        return nullptr;
    }
    Draw(*canvas, Vec2(size));
    return &image_->Read();
}

bool Renderer::Screenshot(const std::filesystem::path& file, std::string& error) {
    const PixelImage* image = Capture(error);
    return image != nullptr && image->SavePng(file, error);
}

}  // namespace engine::render
