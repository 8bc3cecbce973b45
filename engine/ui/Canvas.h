#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

class RectTransform;

/// How a canvas is placed: over the screen, or as a panel in the scene.
enum class RenderMode { ScreenSpace, WorldSpace };

/// The root of a user-interface tree.
///
/// A screen-space canvas covers the screen and scales with it: its content is laid out at a
/// reference resolution and scaled by a factor that blends the width and height ratios of the
/// screen to that resolution. It keeps its object at the screen centre with that scale, so its
/// world coordinates are screen pixels. It covers the screen's safe area (SafeArea), the whole
/// screen unless a notch or a system bar takes part of it. A world-space canvas stays where its
/// object is; its rectangle is its own size delta in scene units.
///
/// Canvases draw and take pointer presses in order of their sorting order (higher on top);
/// screen-space canvases are above world-space ones.
class Canvas : public Component {
  public:
    static constexpr bool kOnePerObject = true;
    static constexpr Vec2 kDefaultReferenceResolution{1080.0f, 1920.0f};

    RenderMode Mode() const { return mode_; }
    void SetRenderMode(RenderMode mode);
    /// Layout resolution of a screen-space canvas, in canvas units. [Limit: > 0]
    const Vec2& ReferenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(const Vec2& resolution);
    /// 0 scales with the screen width, 1 with its height, between blends the two. [Limit: 0..1]
    float MatchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match);
    /// When set, the canvas is never narrower than its reference width: on a screen taller
    /// than the reference's shape (a 9:19.5 phone against 9:16) the scale follows the width, so
    /// a row laid out across the reference width is not pushed together; on other shapes the
    /// blend stays.
    bool KeepsReferenceWidth() const { return keepReferenceWidth_; }
    void SetKeepsReferenceWidth(bool keeps);
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    /// Whether no canvas is above this one; nested canvases are drawn as part of their root.
    bool IsRootCanvas() const;
    /// Screen pixels per canvas unit (1 for world-space canvases).
    float ScaleFactor() const;
    /// Fits a root screen-space canvas to the current screen size; the UI event system calls it
    /// every frame, so a resized screen re-lays the canvas out.
    void Refresh();
    RectTransform& Rect() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    RenderMode mode_ = RenderMode::ScreenSpace;
    Vec2 referenceResolution_ = kDefaultReferenceResolution;
    float match_ = 0.5f;
    bool keepReferenceWidth_ = false;
    int sortingOrder_ = 0;
    // Whether the canvas is a root one, as found at the scene's StructureEpoch() kept beside
    // it: the input and layout ask every frame, and only the hierarchy can change the answer.
    mutable bool root_ = true;
    mutable std::uint64_t rootEpoch_ = 0;
};

}  // namespace engine::ui
