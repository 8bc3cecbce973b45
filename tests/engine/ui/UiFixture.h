#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/SceneFixture.h"

namespace ui_testing {

/// Counts the pointer hooks its object receives.
class PointerRecorder : public engine::Component {
  public:
    void OnPointerDown(const engine::PointerEvent& event) override {
        ++downs;
        lastPosition = event.screenPosition;
    }
    void OnPointerUp(const engine::PointerEvent&) override { ++ups; }

    int downs = 0;
    int ups = 0;
    engine::Vec2 lastPosition{0, 0};
};

/// A scene with a 540 x 960 screen and helpers to lay out elements and press on them.
class UiFixture : public testing_support::SceneFixture {
  protected:
    /// A screen-space canvas laid out at the screen's own resolution (one unit a pixel).
    engine::ui::Canvas& MakeCanvas(const std::string& name = "Canvas") {
        engine::GameObject& object = scene().CreateObject(name);
        auto& canvas = object.AddComponent<engine::ui::Canvas>();
        canvas.SetReferenceResolution({540, 960});
        return canvas;
    }

    /// An element centred on a screen point of a canvas at scale 1 (anchors and pivot centred).
    engine::ui::RectTransform& MakeElement(const std::string& name, engine::GameObject& parent,
                                           engine::Vec2 center, engine::Vec2 size) {
        engine::GameObject& object = scene().CreateObject(name, &parent);
        auto& rect = engine::ui::RectTransform::Ensure(object);
        rect.SetSizeDelta(size);
        const auto* parentRect = parent.GetComponent<engine::ui::RectTransform>();
        const engine::Vec2 parentCenter = parentRect && parentRect->ScreenPosition()
                                              ? *parentRect->ScreenPosition()
                                              : engine::Vec2(0, 0);
        rect.SetAnchoredPosition(center - parentCenter);
        return rect;
    }

    engine::ui::Image& MakeImage(const std::string& name, engine::GameObject& parent,
                                 engine::Vec2 center, engine::Vec2 size) {
        return MakeElement(name, parent, center, size)
            .gameObject()
            .AddComponent<engine::ui::Image>();
    }

    void Press(engine::Vec2 screen) {
        services().Input().QueuePointer(engine::Input::PointerAction::Down, screen);
        StepFrames(1);
    }
    void MoveTo(engine::Vec2 screen) {
        services().Input().QueuePointer(engine::Input::PointerAction::Move, screen);
        StepFrames(1);
    }
    void Release(engine::Vec2 screen) {
        services().Input().QueuePointer(engine::Input::PointerAction::Up, screen);
        StepFrames(1);
    }
    void Tap(engine::Vec2 screen) {
        Press(screen);
        Release(screen);
    }
};

}  // namespace ui_testing
