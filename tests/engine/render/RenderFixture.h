#pragma once

#include <string>

#include "engine/core/Scene.h"
#include "engine/platform/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/SceneFixture.h"

namespace render_testing {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

/// A scene with a camera at the origin looking along +z, and helpers to place shapes and user
/// interface elements and to draw a frame with the software renderer.
class RenderFixture : public testing_support::SceneFixture {
  protected:
    RenderFixture() {
        engine::GameObject& object = scene().CreateObject("Camera");
        camera_ = &object.AddComponent<engine::Camera>();
    }

    engine::Camera& camera() { return *camera_; }

    engine::render::MeshRenderer& Shape(engine::render::MeshShape shape, const Vec3& position,
                                        const Vec3& scale, const Vec4& color,
                                        const std::string& name = "Shape") {
        engine::GameObject& object = scene().CreateObject(name);
        object.transform().SetPosition(position);
        object.transform().SetLocalScale(scale);
        return object.AddComponent<engine::render::MeshRenderer>(shape, color);
    }

    engine::GameObject& ScreenCanvas() {
        if (canvas_ == nullptr) {
            canvas_ = &scene().CreateObject("Canvas");
            canvas_->AddComponent<engine::ui::Canvas>().SetReferenceResolution({540, 960});
        }
        return *canvas_;
    }

    /// A user-interface element with its lower-left corner at a screen point (canvas units are
    /// screen pixels here).
    engine::GameObject& Element(const std::string& name, const Vec2& lowerLeft, const Vec2& size,
                                engine::GameObject* parent = nullptr) {
        engine::GameObject& object =
            scene().CreateObject(name, parent != nullptr ? parent : &ScreenCanvas());
        engine::ui::RectTransform& rect = engine::ui::RectTransform::Ensure(object);
        rect.SetAnchors(Vec2(0), Vec2(0));
        rect.SetPivot(Vec2(0));
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(parent != nullptr ? Vec2(0) : lowerLeft);
        return object;
    }

    engine::ui::Image& Panel(const std::string& name, const Vec2& lowerLeft, const Vec2& size,
                             const Vec4& color, const std::string& sprite = "") {
        engine::ui::Image& image = Element(name, lowerLeft, size).AddComponent<engine::ui::Image>();
        image.SetColor(color);
        image.SetSprite(sprite);
        return image;
    }

    engine::render::PixelImage Capture() {
        std::string error;
        const engine::render::PixelImage* image =
            scene().Service<engine::render::Renderer>().Capture(error);
        EXPECT_NE(image, nullptr) << error;
        return image != nullptr ? *image : engine::render::PixelImage{};
    }

    /// Where the camera shows a world point, in the game's screen space.
    Vec2 ScreenOf(const Vec3& world) { return Vec2(camera_->WorldToScreenPoint(world)); }

    static Vec4 Clear() { return engine::render::Renderer::kDefaultClearColor; }

    static bool Near(const Vec4& a, const Vec4& b, float tolerance = 0.02f) {
        const Vec4 difference = glm::abs(a - b);
        return difference.x <= tolerance && difference.y <= tolerance && difference.z <= tolerance;
    }
    /// Whether a drawn colour is a shade of a base colour (the same hue, lit or shadowed).
    static bool ShadeOf(const Vec4& drawn, const Vec4& base, float tolerance = 0.03f) {
        const float scale = glm::length(Vec3(drawn)) / std::max(glm::length(Vec3(base)), 1e-6f);
        return scale > 0.3f && Near(drawn, base * scale, tolerance);
    }

  private:
    engine::Camera* camera_ = nullptr;
    engine::GameObject* canvas_ = nullptr;
};

}  // namespace render_testing
