#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Camera.h"
#include "engine/platform/SafeArea.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"

namespace engine::ui {
namespace {
constexpr float kMinResolution = 1.0f;
}  // namespace

void Canvas::SetRenderMode(RenderMode mode) {
    if (mode_ == RenderMode::ScreenSpace && mode == RenderMode::WorldSpace) {
        // Leave the screen placement behind: a panel in the scene starts at unit scale.
        transform().SetLocalRotation(Quat(1, 0, 0, 0));
        transform().SetLocalScale(Vec3(1.0f));
    }
    mode_ = mode;
    Refresh();
}

void Canvas::SetReferenceResolution(const Vec2& resolution) {
    referenceResolution_ = glm::max(resolution, Vec2(kMinResolution));
    Refresh();
}

void Canvas::SetMatchWidthOrHeight(float match) {
    match_ = math::Clamp01(match);
    Refresh();
}

void Canvas::SetKeepsReferenceWidth(bool keeps) {
    keepReferenceWidth_ = keeps;
    Refresh();
}

bool Canvas::IsRootCanvas() const {
    if (rootEpoch_ == scene().StructureEpoch()) {
        return root_;
    }
    rootEpoch_ = scene().StructureEpoch();
    root_ = true;
    for (const GameObject* object = gameObject().Parent(); object; object = object->Parent()) {
        if (object->GetComponent<Canvas>()) {
            root_ = false;
            break;
        }
    }
    return root_;
}

float Canvas::ScaleFactor() const {
    if (mode_ == RenderMode::WorldSpace) {
        return 1.0f;
    }
    Vec2 safeMin;
    Vec2 screen;
    SafeArea::RectOf(Camera::ScreenSize(), safeMin, screen);
    // Blend the width and height ratios in log space, so a screen twice as wide and half as
    // tall as the reference scales by 1 at a match of 0.5.
    const float widthRatio = screen.x / referenceResolution_.x;
    const float blend = std::exp2(
        math::Lerp(std::log2(widthRatio), std::log2(screen.y / referenceResolution_.y), match_));
    return keepReferenceWidth_ ? std::min(blend, widthRatio) : blend;
}

void Canvas::Refresh() {
    if (mode_ != RenderMode::ScreenSpace || !IsRootCanvas()) {
        return;
    }
    const float scale = ScaleFactor();
    Vec2 safeMin;
    Vec2 safeSize;
    SafeArea::RectOf(Camera::ScreenSize(), safeMin, safeSize);
    RectTransform& rect = Rect();
    const Vec2 size = safeSize / scale;
    if (rect.AnchorMin() != Vec2(0.5f) || rect.AnchorMax() != Vec2(0.5f) ||
        rect.Pivot() != Vec2(0.5f) || rect.SizeDelta() != size) {
        // Re-laying out walks every element below, so it is only done when something changed.
        rect.SetAnchors(Vec2(0.5f), Vec2(0.5f));
        rect.SetPivot(Vec2(0.5f));
        rect.SetSizeDelta(size);
    }
    // World coordinates below the canvas are screen pixels, whatever object holds it.
    Transform& placement = transform();
    const GameObject* parent = gameObject().Parent();
    const Vec3 parentScale = parent ? parent->transform().LossyScale() : Vec3(1.0f);
    placement.SetPosition(Vec3(safeMin + safeSize * 0.5f, 0.0f));
    placement.SetRotation(Quat(1, 0, 0, 0));
    placement.SetLocalScale(Vec3(scale) / glm::max(glm::abs(parentScale), Vec3(1e-6f)));
}

RectTransform& Canvas::Rect() const {
    return RectTransform::Ensure(gameObject());
}

void Canvas::Awake() {
    Refresh();
}

void Canvas::OnEnable() {
    scene().Service<UiEventSystem>().Register(*this);
    Refresh();
}

void Canvas::OnDisable() {
    scene().Service<UiEventSystem>().Unregister(*this);
}

}  // namespace engine::ui
