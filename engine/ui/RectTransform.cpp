/*
 * Lays out an element's rectangle inside its parent's and maps it to and from the screen. Only
 * anchors, pivot and size delta are stored; size and anchored position are worked out on demand
 * from the parent's rectangle and the transform's local position, so a parent's change reaches its
 * children without a layout pass. The layout setters go through ChangeLayout, which moves
 * transforms to keep anchored positions. The screen methods take world coordinates as pixels on a
 * screen-space canvas and go through the main camera on a world-space one.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {
namespace {

constexpr float kParallelEpsilon = 1e-6f;

/// Where a ray meets the plane through a point with a normal; anyDirection also accepts points
/// behind the origin (a screen-space ray is a line through the screen).
std::optional<float> IntersectPlane(const Ray& ray, const Vec3& point, const Vec3& normal,
                                    bool anyDirection) {
    const float facing = glm::dot(ray.direction, normal);
    // A ray running along the plane has no single meeting point, and the division below would blow
    // up.
    if (std::abs(facing) < kParallelEpsilon) {
        return std::nullopt;
    }
    const float distance = glm::dot(point - ray.origin, normal) / facing;
    if (!anyDirection && distance < 0.0f) {
        return std::nullopt;
    }
    return distance;
}

}  // namespace

RectTransform& RectTransform::Ensure(GameObject& object) {
    if (RectTransform* existing = object.GetComponent<RectTransform>()) {
        return *existing;
    }
    return object.AddComponent<RectTransform>();
}

// Anchored positions are derived from the layout, so all must be read before the change and
// written back after it. Example: a child anchored at a centred parent's right edge with offset
// -10 sits at local x 40 while the parent is 100 wide; at 200 wide it is moved to 90. The write
// order does not matter, since a reference point depends on the sizes above it and not on
// positions.
template <class Change>
void RectTransform::ChangeLayout(Change change) {
    const std::vector<RectTransform*> elements =
        gameObject().GetComponentsInChildren<RectTransform>(true);
    std::vector<Vec2> anchored;
    anchored.reserve(elements.size());
    for (const RectTransform* element : elements) {
        anchored.push_back(element->AnchoredPosition());
    }
    change();
    for (std::size_t i = 0; i < elements.size(); ++i) {
        elements[i]->SetAnchoredPosition(anchored[i]);
    }
}

void RectTransform::SetAnchorMin(const Vec2& anchor) {
    ChangeLayout([&] { anchorMin_ = anchor; });
}

void RectTransform::SetAnchorMax(const Vec2& anchor) {
    ChangeLayout([&] { anchorMax_ = anchor; });
}

void RectTransform::SetAnchors(const Vec2& min, const Vec2& max) {
    ChangeLayout([&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}

void RectTransform::SetPivot(const Vec2& pivot) {
    ChangeLayout([&] { pivot_ = pivot; });
}

void RectTransform::SetSizeDelta(const Vec2& sizeDelta) {
    ChangeLayout([&] { sizeDelta_ = sizeDelta; });
}

Rect RectTransform::ParentRect() const {
    const GameObject* parent = gameObject().Parent();
    const RectTransform* parentRect = parent ? parent->GetComponent<RectTransform>() : nullptr;
    // Without a parent rectangle the anchors have no effect: the reference point is the parent's
    // origin and the size is the size delta alone.
    return parentRect ? parentRect->LocalRect() : Rect{};
}

Vec2 RectTransform::AnchorReference() const {
    const Rect parent = ParentRect();
    // When the anchors are apart, the pivot picks the point between them: anchors 0.2 and 0.6 with
    // pivot 0.5 give 0.4 of the parent.
    const Vec2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return parent.min + parent.Size() * anchor;
}

Vec2 RectTransform::AnchoredPosition() const {
    return Vec2(transform().LocalPosition()) - AnchorReference();
}

void RectTransform::SetAnchoredPosition(const Vec2& position) {
    const Vec3 local = transform().LocalPosition();
    const Vec2 placed = AnchorReference() + position;
    // The local z is carried over, so layout does not change an element's depth.
    transform().SetLocalPosition(Vec3(placed, local.z));
}

void RectTransform::SetAnchoredPositionX(float x) {
    SetAnchoredPosition(Vec2(x, AnchoredPosition().y));
}

void RectTransform::SetAnchoredPositionY(float y) {
    SetAnchoredPosition(Vec2(AnchoredPosition().x, y));
}

Vec2 RectTransform::Size() const {
    // Asks the parent for its size, and so on up the tree. A parent 400 wide, anchors 0 to 1 and a
    // delta of -20 give 380.
    return ParentRect().Size() * (anchorMax_ - anchorMin_) + sizeDelta_;
}

void RectTransform::SetSize(const Vec2& size) {
    // Solves Size for the delta: under a parent 400 wide with anchors 0 to 0.5, a width of 150
    // needs a delta of -50. The result holds for the parent's present size and changes with it
    // when the anchors are apart.
    SetSizeDelta(size - ParentRect().Size() * (anchorMax_ - anchorMin_));
}

Rect RectTransform::LocalRect() const {
    const Vec2 size = Size();
    // The pivot is the local origin: a width of 100 with pivot 0.25 runs from -25 to 75.
    return Rect::FromPositionSize(-pivot_ * size, size);
}

std::array<Vec3, 4> RectTransform::WorldCorners() const {
    const Rect local = LocalRect();
    const Transform& placement = transform();
    return {placement.TransformPoint(Vec3(local.min.x, local.min.y, 0)),
            placement.TransformPoint(Vec3(local.min.x, local.max.y, 0)),
            placement.TransformPoint(Vec3(local.max.x, local.max.y, 0)),
            placement.TransformPoint(Vec3(local.max.x, local.min.y, 0))};
}

Canvas* RectTransform::RootCanvas() const {
    Canvas* outermost = nullptr;
    // The walk starts at the element's own object and goes on past the first canvas found, so with
    // nested canvases the outermost decides the render mode.
    for (const GameObject* object = &gameObject(); object; object = object->Parent()) {
        if (Canvas* canvas = object->GetComponent<Canvas>()) {
            outermost = canvas;
        }
    }
    return outermost;
}

bool RectTransform::OnWorldCanvas() const {
    const Canvas* canvas = RootCanvas();
    return canvas && canvas->Mode() == RenderMode::WorldSpace;
}

Rect RectTransform::ScreenRect() const {
    if (!RootCanvas()) {
        return {};
    }
    const std::array<Vec3, 4> corners = WorldCorners();
    if (!OnWorldCanvas()) {
        // Starts from a real corner, as a rectangle starting at (0, 0) would always take in the
        // screen's origin. A rotated element gets the box around its corners.
        Rect rect{Vec2(corners[0]), Vec2(corners[0])};
        for (const Vec3& corner : corners) {
            rect.Encapsulate(Vec2(corner));
        }
        return rect;
    }
    const Camera* camera = Camera::Main(scene());
    if (!camera) {
        return {};
    }
    std::optional<Rect> rect;
    for (const Vec3& corner : corners) {
        const Vec3 screen = camera->WorldToScreenPoint(corner);
        // One corner behind the camera empties the whole result, because its mirrored projection
        // would stretch the box to a wrong place.
        if (screen.z <= 0.0f) {
            return {};
        }
        if (!rect) {
            rect = Rect{Vec2(screen), Vec2(screen)};
        }
        rect->Encapsulate(Vec2(screen));
    }
    return *rect;
}

std::optional<Vec2> RectTransform::ScreenPosition() const {
    if (!RootCanvas()) {
        return std::nullopt;
    }
    const Vec3 world = transform().Position();
    if (!OnWorldCanvas()) {
        return Vec2(world);
    }
    const Camera* camera = Camera::Main(scene());
    if (!camera) {
        return std::nullopt;
    }
    const Vec3 screen = camera->WorldToScreenPoint(world);
    return screen.z > 0.0f ? std::optional<Vec2>(Vec2(screen)) : std::nullopt;
}

bool RectTransform::SetScreenPosition(const Vec2& screen) {
    if (!RootCanvas()) {
        return false;
    }
    const Vec3 world = transform().Position();
    if (!OnWorldCanvas()) {
        // World x and y are pixels here, so the point is used as it is and only the depth is kept.
        transform().SetPosition(Vec3(screen, world.z));
        return true;
    }
    const std::optional<Ray> ray = ScreenRay(screen);
    if (!ray) {
        return false;
    }
    // The element slides within its own plane. A plane met only behind the ray's origin is
    // refused, which leaves the element where it was.
    const std::optional<float> distance = IntersectPlane(*ray, world, transform().Forward(), false);
    if (!distance) {
        return false;
    }
    transform().SetPosition(ray->GetPoint(*distance));
    return true;
}

std::optional<Ray> RectTransform::ScreenRay(const Vec2& screen) const {
    if (!OnWorldCanvas()) {
        return Ray{Vec3(screen, 0.0f), Vec3(0, 0, 1)};
    }
    const Camera* camera = Camera::Main(scene());
    if (!camera) {
        return std::nullopt;
    }
    return camera->ScreenPointToRay(screen);
}

bool RectTransform::ContainsScreenPoint(const Vec2& screen, float* distance) const {
    if (!RootCanvas()) {
        return false;
    }
    // An element scaled to nothing (a pop-in that has not started) covers no point.
    const Vec3 scale = transform().LossyScale();
    // Such a transform also cannot be inverted, which the local-space test below needs.
    if (std::abs(scale.x) < kParallelEpsilon || std::abs(scale.y) < kParallelEpsilon) {
        return false;
    }
    const std::optional<Ray> ray = ScreenRay(screen);
    if (!ray) {
        return false;
    }
    // Screen-space elements may sit at a negative z, behind the start of their ray at z 0, and
    // must still be hit.
    const std::optional<float> along =
        IntersectPlane(*ray, transform().Position(), transform().Forward(), !OnWorldCanvas());
    if (!along) {
        return false;
    }
    // Testing in local space hits a rotated element by its true shape, not by the larger box of
    // ScreenRect.
    const Vec3 local = transform().InverseTransformPoint(ray->GetPoint(*along));
    if (!LocalRect().Contains(Vec2(local))) {
        return false;
    }
    if (distance) {
        *distance = *along;
    }
    return true;
}

}  // namespace engine::ui
