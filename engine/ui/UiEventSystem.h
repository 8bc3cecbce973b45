#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Canvas;
class Graphic;
class Selectable;

/// Routes the primary pointer to the user interface, once a frame in the input phase (after the
/// input service has applied the frame's events).
///
/// A press goes to the topmost hittable graphic under the pointer: canvases in drawing order
/// (screen-space above world-space, then by sorting order, then the canvas enabled later), and
/// inside a canvas later siblings and children above earlier ones. A graphic is hittable when
/// it is live, a raycast target, covers the point and no element group above it has hits
/// switched off. The press is sent (OnPointerDown) to the components of the nearest object,
/// from that graphic up, that carries anything besides the toolkit's layout and drawing parts
/// (so a press on a button's icon reaches the button). The release is sent (OnPointerUp) to the
/// same object, and when it comes up over that object again, its controls get a click.
///
/// A press that lands on an element is taken from the world (Input::TakeForUi) until it is
/// released, even when the element hides or goes away meanwhile: the board's drag and the
/// scene's ray picks never see it.
class UiEventSystem : public SceneService {
  public:
    explicit UiEventSystem(Scene& scene);

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);

    /// The topmost hittable graphic under a screen point, or null.
    Graphic* Raycast(const Vec2& screen) const;
    /// The object a press at a screen point would go to, or null.
    GameObject* PressTargetAt(const Vec2& screen) const;
    /// Whether a press at the point would land on the user interface.
    bool IsOverUi(const Vec2& screen) const { return Raycast(screen) != nullptr; }
    /// The object holding the present press, or null.
    GameObject* PressedObject() const { return pressed_.Get(); }
    /// The control pressed last (selected), or null.
    Selectable* Selected() const { return selected_.Get(); }

  private:
    struct Hit;

    void OnInputPhase();
    /// Whether the press landed on an element.
    bool PointerDown(const Vec2& screen);
    void PointerUp(const Vec2& screen);
    void RefreshCanvases();
    std::vector<Canvas*> LiveRootCanvases() const;
    void CollectHits(Canvas& canvas, int canvasIndex, const Vec2& screen,
                     std::vector<Hit>& hits) const;

    Scene& scene_;
    std::vector<Ref<Canvas>> canvases_;
    Ref<GameObject> pressed_;
    Ref<Selectable> selected_;
};

}  // namespace engine::ui
