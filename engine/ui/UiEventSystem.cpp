/*
 * Finds what lies under the pointer and turns presses and releases into component hooks. The input
 * phase refreshes the root canvases, then PointerDown picks a target by way of PressTargetAt and
 * Raycast and remembers it in pressed_, and PointerUp sends the release there and decides on the
 * click. Raycast gathers hits from the live root canvases through CollectHits and keeps the one
 * that Hit::IsAbove ranks highest. The target is held as a Ref because it may be destroyed between
 * press and release.
 */
#include "engine/ui/UiEventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/platform/Services.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {
namespace {

/// The toolkit's layout and drawing parts; an object with nothing else does not take presses
/// itself but passes them to its parent.
bool IsLayoutOrDrawingPart(const Component& component) {
    return dynamic_cast<const RectTransform*>(&component) ||
           dynamic_cast<const Canvas*>(&component) ||
           dynamic_cast<const CanvasGroup*>(&component) || dynamic_cast<const Graphic*>(&component);
}

bool TakesPresses(const GameObject& object) {
    // The test asks for IsAlive and not for IsActiveAndEnabled, so being disabled does not by
    // itself let a press through to the parent.
    return std::any_of(object.Components().begin(), object.Components().end(),
                       [](const auto& component) {
                           return component->IsAlive() && !IsLayoutOrDrawingPart(*component);
                       });
}

/// Calls a pointer hook on the live components of an object, over a snapshot so that hooks
/// may add, remove or destroy components.
template <class Hook>
void SendToComponents(GameObject& object, Hook hook) {
    std::vector<Ref<Component>> receivers;
    for (const auto& component : object.Components()) {
        if (component->IsAlive()) {
            receivers.emplace_back(component.get());
        }
    }
    for (const Ref<Component>& receiver : receivers) {
        // Checked again just before the call, as an earlier hook may have destroyed or disabled
        // this receiver. Components added by a hook are not in the snapshot and miss this event.
        if (Component* component = receiver.Get(); component && component->IsActiveAndEnabled()) {
            hook(*component);
        }
    }
}

}  // namespace

struct UiEventSystem::Hit {
    Graphic* graphic = nullptr;
    bool screenSpace = true;
    int sortingOrder = 0;
    int canvasIndex = 0;
    float distance = 0.0f;  ///< Along the camera ray, for world-space canvases.
    int order = 0;          ///< Drawing order inside the canvas.

    // The first key that differs decides: a world-space hit with sorting order 5 still loses to a
    // screen-space hit with 0, because the space is compared first.
    bool IsAbove(const Hit& other) const {
        if (screenSpace != other.screenSpace) {
            return screenSpace;
        }
        if (sortingOrder != other.sortingOrder) {
            return sortingOrder > other.sortingOrder;
        }
        if (canvasIndex != other.canvasIndex) {
            // Panels in the scene cover each other by distance from the camera.
            if (!screenSpace && distance != other.distance) {
                return distance < other.distance;
            }
            // Reached by two screen-space canvases, or by world-space ones at equal distance: the
            // later in the list wins.
            return canvasIndex > other.canvasIndex;
        }
        return order > other.order;
    }
};

UiEventSystem::UiEventSystem(Scene& scene) : scene_(scene) {
    scene_.AddFrameHook(FrameStep::UserInterface, [this] { OnInputPhase(); });
}

void UiEventSystem::Register(Canvas& canvas) {
    // Removing first keeps one entry per canvas and moves a canvas registered again to the end,
    // where it ranks above earlier ones on a tie.
    Unregister(canvas);
    canvases_.emplace_back(canvas);
}

void UiEventSystem::Unregister(Canvas& canvas) {
    // Entries whose canvas is gone are dropped along the way, so the list needs no separate
    // clean-up.
    std::erase_if(canvases_,
                  [&canvas](const Ref<Canvas>& each) { return !each || each.Get() == &canvas; });
}

std::vector<Canvas*> UiEventSystem::LiveRootCanvases() const {
    std::vector<Canvas*> live;
    for (const Ref<Canvas>& each : canvases_) {
        Canvas* canvas = each.Get();
        // Nested canvases are left out; the walk down from their root in CollectHits reaches their
        // graphics.
        if (canvas && canvas->IsActiveAndEnabled() && canvas->IsRootCanvas()) {
            live.push_back(canvas);
        }
    }
    return live;
}

void UiEventSystem::RefreshCanvases() {
    for (Canvas* canvas : LiveRootCanvases()) {
        canvas->Refresh();
    }
}

void UiEventSystem::CollectHits(Canvas& canvas, int canvasIndex, const Vec2& screen,
                                std::vector<Hit>& hits) const {
    int order = 0;
    const GameObject* parent = canvas.gameObject().Parent();
    // Groups above the canvas count too, so their state is worked out first; the walk then applies
    // the canvas's own object.
    const GroupState above = parent ? CanvasGroup::StateOf(*parent) : GroupState{};
    auto visit = [&](auto& self, const GameObject& object, GroupState state) -> void {
        if (!object.ActiveInHierarchy()) {
            return;
        }
        state = CanvasGroup::Apply(object, state);
        const RectTransform* rect = object.GetComponent<RectTransform>();
        for (Graphic* graphic : object.GetComponents<Graphic>()) {
            // Counted before the hit test, so the order is the place in a parent-first walk: a
            // panel gets 1, its two children 2 and 3, and the later child ranks above both.
            ++order;
            float distance = 0.0f;
            if (rect && state.blocksRaycasts && graphic->IsActiveAndEnabled() &&
                graphic->RaycastTarget() && rect->ContainsScreenPoint(screen, &distance)) {
                hits.push_back(Hit{graphic, canvas.Mode() == RenderMode::ScreenSpace,
                                   canvas.SortingOrder(), canvasIndex, distance, order});
            }
        }
        for (const GameObject* child : object.transform().Children()) {
            // The state is passed by value, so a group affects its own descendants and not its
            // siblings.
            self(self, *child, state);
        }
    };
    visit(visit, canvas.gameObject(), above);
}

Graphic* UiEventSystem::Raycast(const Vec2& screen) const {
    std::vector<Hit> hits;
    const std::vector<Canvas*> canvases = LiveRootCanvases();
    for (std::size_t i = 0; i < canvases.size(); ++i) {
        CollectHits(*canvases[i], static_cast<int>(i), screen, hits);
    }
    const Hit* top = nullptr;
    for (const Hit& hit : hits) {
        if (!top || hit.IsAbove(*top)) {
            top = &hit;
        }
    }
    return top ? top->graphic : nullptr;
}

GameObject* UiEventSystem::PressTargetAt(const Vec2& screen) const {
    Graphic* graphic = Raycast(screen);
    if (!graphic) {
        return nullptr;
    }
    GameObject& hit = graphic->gameObject();
    for (GameObject* object = &hit; object; object = object->Parent()) {
        if (TakesPresses(*object)) {
            return object;
        }
        const Canvas* canvas = object->GetComponent<Canvas>();
        if (canvas && canvas->IsRootCanvas()) {
            break;  // presses do not leave their canvas
        }
    }
    // Nothing on the way up takes presses, so the hit object itself is the target: a plain image
    // still makes PointerDown return true and keeps the press from the world.
    return &hit;
}

void UiEventSystem::OnInputPhase() {
    // Comes before the pointer is read, so the hit tests below follow this frame's Refresh; it
    // also runs when there are no services.
    RefreshCanvases();
    Services* services = Services::Current();
    if (!services) {
        return;
    }
    Input& input = services->Input();
    if (input.PointerDown()) {
        if (PointerDown(input.PointerPosition())) {
            input.TakeForUi();
        }
    }
    // Handled after the press and not instead of it, so a press and release within one frame can
    // still make a click.
    if (input.PointerUp()) {
        PointerUp(input.PointerPosition());
    }
}

bool UiEventSystem::PointerDown(const Vec2& screen) {
    GameObject* target = PressTargetAt(screen);
    pressed_.Reset(target);
    // A press on empty space, or on an object without a Selectable, clears the selection.
    selected_.Reset(target ? target->GetComponent<Selectable>() : nullptr);
    if (target) {
        const PointerEvent event{screen};
        SendToComponents(*target, [&event](Component& c) { c.OnPointerDown(event); });
    }
    return target != nullptr;
}

void UiEventSystem::PointerUp(const Vec2& screen) {
    const Ref<GameObject> pressed = pressed_;
    // Cleared before the hooks run, so PressedObject() already gives null inside them; the local
    // copy carries the press through the rest of the release.
    pressed_.Reset();
    if (!pressed) {
        return;
    }
    const PointerEvent event{screen};
    SendToComponents(*pressed, [&event](Component& c) { c.OnPointerUp(event); });
    // The release hooks may have hidden or destroyed the control; ask again where it lands.
    if (pressed && PressTargetAt(screen) == pressed.Get()) {
        SendToComponents(*pressed, [](Component& c) {
            // The click goes to Selectables alone; other components of the object get the release
            // and nothing more.
            if (auto* control = dynamic_cast<Selectable*>(&c)) {
                control->OnPointerClick();
            }
        });
    }
}

}  // namespace engine::ui
