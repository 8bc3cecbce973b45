/*
 * Turns canvases, off-screen indicators and a corner text into coloured or textured quads and
 * triangles in a DrawList. DrawCanvas picks the mode and walks the object tree; each image, text
 * or camera view found is converted from local units to pixels by LocalToPixels and handed on
 * through Add or AddTriangle, except that a camera view adds its triangles to the list directly.
 * The shared state is screenSpace_, which selects both the projection and the layer, and depth_,
 * which goes with each quad and fan triangle. An entry point must therefore set the mode before
 * anything below it draws.
 */
#include "engine/render/UiDrawer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Camera.h"
#include "engine/render/MeshProjector.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShapeProjection.h"
#include "engine/render/SpriteArt.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/CameraView.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/OffScreenIndicator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"

namespace engine::render {
namespace {

/// Sizes of the indicator marks and the corner text, in pixels of a 960 pixel tall screen.
constexpr float kReferenceHeight = 960.0f;
constexpr float kIndicatorMargin = 44.0f;
constexpr float kIndicatorArrow = 56.0f;
constexpr float kIndicatorBox = 56.0f;
constexpr float kIndicatorLine = 4.0f;
constexpr float kCornerTextPixels = 20.0f;
// Slices of a full circle, 7.5 degrees each.
constexpr int kRadialSegments = 48;

// The fraction is not clamped here; DrawFill clamps the amount before calling.
Vec2 Lerp(const Vec2& a, const Vec2& b, float t) {
    return a + (b - a) * t;
}

/// A point of a rectangle given by its corners (top left, top right, bottom right, bottom
/// left), at fractions (u from the left, v from the top).
Vec2 PointIn(const std::array<Vec2, 4>& corners, const Vec2& uv) {
    // Spanned from the top left corner along the top and left edges; the bottom right corner is
    // not read, so the rectangle is taken as a parallelogram.
    return corners[0] + (corners[1] - corners[0]) * uv.x + (corners[3] - corners[0]) * uv.y;
}

/// Where a radial fill's edge meets the rectangle at an angle measured clockwise from the top,
/// in fractions of the rectangle (v from the top).
Vec2 RadialEdge(float degrees) {
    const float radians = glm::radians(degrees);
    const Vec2 direction(std::sin(radians), -std::cos(radians));
    // Dividing by the larger component stretches the direction until it touches the border. At 45
    // degrees both are about 0.707, which gives (1, 0), the top right corner; at 0 degrees the
    // result is (0.5, 0). The larger component of a unit vector is at least about 0.707, so the
    // division is never by zero.
    const float reach = std::max(std::abs(direction.x), std::abs(direction.y));
    return Vec2(0.5f) + direction * (0.5f / reach);
}

/// The width a laid-out text takes, from its leftmost piece to its rightmost.
float LaidWidth(const std::vector<TextPiece>& pieces) {
    if (pieces.empty()) {
        return 0.0f;
    }
    // Taken over the pieces of all lines together, since each line starts at its own x when
    // centred or right-aligned.
    float left = pieces.front().position.x;
    float right = left;
    for (const TextPiece& piece : pieces) {
        left = std::min(left, piece.position.x);
        right = std::max(right, piece.position.x + piece.size.x);
    }
    return right - left;
}

}  // namespace

UiDrawer::UiDrawer(DrawList& list, TextMetrics& metrics, const RenderView* view,
                   const Vec2& surface)
    : list_(list), metrics_(metrics), view_(view), surface_(surface) {}

// Sets the mode that the rest of the drawing relies on. A canvas in the world needs a view and is
// skipped without one.
void UiDrawer::DrawCanvas(const ui::Canvas& canvas) {
    screenSpace_ = canvas.Mode() == ui::RenderMode::ScreenSpace;
    if (!screenSpace_) {
        if (view_ == nullptr) {
            return;
        }
        // One depth, the clip-space w of the canvas's own position, serves everything on the
        // panel, so its parts cannot end up at different depths even when the panel is tilted.
        depth_ = view_->Clip(canvas.transform().Position()).w;
    }
    DrawObject(canvas.gameObject());
}

// Adds an object's own components before its children, so children come later in the list than
// their parent. An inactive object ends the walk for its whole subtree, while a disabled component
// hides just itself.
void UiDrawer::DrawObject(const GameObject& object) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    for (const auto& component : object.Components()) {
        if (!component->IsAlive() || !component->IsActiveAndEnabled()) {
            continue;
        }
        if (const auto* image = dynamic_cast<const ui::Image*>(component.get())) {
            DrawImage(*image);
        } else if (const auto* text = dynamic_cast<const ui::Text*>(component.get())) {
            DrawText(*text);
        } else if (const auto* view = dynamic_cast<const ui::CameraView*>(component.get())) {
            DrawCameraView(*view);
        }
    }
    for (const GameObject* child : object.transform().Children()) {
        DrawObject(*child);
    }
}

void UiDrawer::DrawImage(const ui::Image& image) {
    const Vec4 color = image.DrawnColor();
    if (color.w <= 0.0f) {
        return;
    }
    // No corners means that at least one could not be projected; the image is then left out whole
    // rather than drawn distorted.
    const std::optional<std::array<Vec2, 4>> corners = Corners(image.rectTransform());
    if (!corners || !list_.Shows(*corners)) {
        return;
    }
    // The longer of the top and left edges in pixels, so that the sprite's image is chosen for the
    // larger direction of a stretched rectangle.
    const float side = std::max(glm::distance((*corners)[0], (*corners)[1]),
                                glm::distance((*corners)[0], (*corners)[3]));
    // A texture of -1 means plain colour.
    const int texture = image.Sprite().empty() ? -1 : SpriteTexture(image.Sprite(), side);
    if (image.ImageType() == ui::Image::Type::Filled) {
        DrawFill(image, *corners, texture, color);
    } else {
        Add(*corners, color, texture);
    }
}

void UiDrawer::DrawCameraView(const ui::CameraView& view) {
    const Camera* camera = view.GetCamera();
    const GameObject* stage = view.Stage();
    if (!screenSpace_ || !camera || !stage || !stage->ActiveInHierarchy()) {
        return;  // a view on a panel in the scene would need a picture of its own
    }
    // Screen rectangles have y pointing up, so the top left corner handed to the view below is
    // made of min.x and max.y and then flipped to pixels.
    const ui::Rect rect = view.rectTransform().ScreenRect();
    if (rect.IsEmpty()) {
        return;
    }
    // The stage's shapes sorted among themselves, then laid over what the canvas drew so far.
    const RenderView picture =
        RenderView::InRectangle(*camera, ScreenToPixels(Vec2(rect.min.x, rect.max.y)), rect.Size());
    MeshProjector projector(picture);
    // A list of its own lets the stage's shapes be sorted without disturbing what is already in
    // list_.
    DrawList shapes;
    for (const MeshRenderer* renderer : stage->GetComponentsInChildren<MeshRenderer>()) {
        ProjectShape(projector, *renderer, shapes);
    }
    shapes.SortWorld();
    shapes.ForEach(
        [this](const DrawTriangle& triangle) { list_.Add(DrawList::Layer::Screen, triangle); });
}

// Draws the filled part of an image. The texture coordinates are cut along with the corners, so a
// partial fill uncovers the picture instead of squeezing it.
void UiDrawer::DrawFill(const ui::Image& image, const std::array<Vec2, 4>& corners, int texture,
                        const Vec4& color) {
    const float amount = math::Clamp01(image.FillAmount());
    if (amount <= 0.0f) {
        return;
    }
    const auto [topLeft, topRight, bottomRight, bottomLeft] = corners;
    switch (image.Method()) {
        case ui::Image::FillMethod::Horizontal:
            // Grows from the left: an amount of 0.25 covers the left quarter and the texture's u
            // from 0 to 0.25.
            Add({topLeft, Lerp(topLeft, topRight, amount), Lerp(bottomLeft, bottomRight, amount),
                 bottomLeft},
                color, texture, Vec2(0), Vec2(amount, 1.0f));
            return;
        case ui::Image::FillMethod::Vertical:
            // Grows from the bottom. As v runs from the top, an amount of 0.25 shows v from 0.75
            // to 1.
            Add({Lerp(bottomLeft, topLeft, amount), Lerp(bottomRight, topRight, amount),
                 bottomRight, bottomLeft},
                color, texture, Vec2(0.0f, 1.0f - amount), Vec2(1));
            return;
        case ui::Image::FillMethod::Radial360:
            break;
    }
    // Clockwise from the top, a fan of thin slices around the centre.
    const int slices = std::max(1, static_cast<int>(std::ceil(amount * kRadialSegments)));
    const DrawVertex center{PointIn(corners, Vec2(0.5f)), color, Vec2(0.5f)};
    Vec2 previous = RadialEdge(0.0f);
    for (int i = 1; i <= slices; ++i) {
        const Vec2 next = RadialEdge(360.0f * amount * static_cast<float>(i) / slices);
        // The edge point serves twice: as a fraction of the rectangle it gives the position
        // through PointIn, and it is also the texture coordinate.
        AddTriangle(center, DrawVertex{PointIn(corners, previous), color, previous},
                    DrawVertex{PointIn(corners, next), color, next}, texture);
        previous = next;
    }
}

// Lays the text out in pixels, then divides by perUnit to return to local units and projects each
// piece through the rectangle, so that rotated and tilted text follows its panel. pixelSize and
// perUnit must match the layout in pieces, which is why the fitting methods take the one they
// change by reference.
void UiDrawer::DrawText(const ui::Text& text) {
    const Vec4 color = text.DrawnColor();
    const ui::RectTransform& rect = text.rectTransform();
    float perUnit = PixelsPerUnit(rect);
    // Written as a negated comparison so that a NaN scale is refused too. The scale is 0 when the
    // rectangle cannot be projected, and it is a divisor further down.
    if (color.w <= 0.0f || !(perUnit > 1e-4f) || text.GetText().empty()) {
        return;
    }
    int pixelSize = std::clamp(static_cast<int>(std::lround(text.FontSize() * perUnit)),
                               TextMetrics::kMinPixelSize, TextMetrics::kMaxPixelSize);
    if (!screenSpace_) {
        // A panel in the world is laid out and drawn at a stepped size, as texts in the world
        // are, and scaled to the size it shows at.
        const int stepped = TextMetrics::SteppedWorldSize(pixelSize);
        // Scaled by the same ratio as the font, so the text keeps its size on the panel: 20 pixels
        // step to 21, and perUnit grows by 1.05 along with the box in pixels.
        perUnit *= static_cast<float>(stepped) / static_cast<float>(pixelSize);
        pixelSize = stepped;
    }
    const ui::Rect local = rect.LocalRect();
    const Vec2 box = local.Size() * perUnit;
    std::vector<TextPiece> pieces =
        TextLayout::Lay(text.Runs(), pixelSize, box, text.Alignment(), metrics_);
    // On the screen the font itself gets smaller; in the world the font size stays and perUnit
    // grows instead.
    if (text.ShrinksToFit() && screenSpace_) {
        pieces = ShrunkToFit(text, box, pixelSize, std::move(pieces));
    } else if (text.ShrinksToFit()) {
        pieces = ScaledToFit(text, local.Size(), pixelSize, perUnit, std::move(pieces));
    }
    for (const TextPiece& piece : pieces) {
        // Piece positions run down from the box's top, local units run up, hence the subtraction
        // from max.y.
        const Vec2 topLeft(local.min.x + piece.position.x / perUnit,
                           local.max.y - piece.position.y / perUnit);
        const Vec2 size = piece.size / perUnit;
        std::array<Vec2, 4> corners;
        const Vec2 localCorners[4] = {topLeft, topLeft + Vec2(size.x, 0),
                                      topLeft + Vec2(size.x, -size.y), topLeft - Vec2(0, size.y)};
        bool visible = true;
        for (int i = 0; i < 4; ++i) {
            const std::optional<Vec2> pixels = LocalToPixels(rect, localCorners[i]);
            visible = visible && pixels.has_value();
            // The zero is a filler that is never drawn, as a piece with a missing corner is
            // skipped below.
            corners[i] = pixels.value_or(Vec2(0));
        }
        if (!visible || !list_.Shows(corners)) {
            continue;
        }
        // One shift, taken from the top left corner, moves all four, so the piece keeps its size:
        // a corner at (10.4, 20.6) moves the piece by (-0.4, 0.4).
        if (screenSpace_) {
            // Whole pixels keep the glyphs sharp.
            const Vec2 shift = glm::round(corners[0]) - corners[0];
            for (Vec2& corner : corners) {
                corner += shift;
            }
        }
        if (piece.sprite >= 0) {
            const char* sprite = ui::sprites::InlineSprite(piece.sprite);
            if (sprite != nullptr) {
                // Inline sprites keep their own colours and take just the opacity from the text.
                Add(corners, Vec4(1, 1, 1, color.w), SpriteTexture(sprite, piece.size.x));
            }
        } else {
            // The texture request carries the characters and font size but no colour; the colour
            // goes with the quad.
            Add(corners, color,
                list_.Texture(DrawTexture{DrawTexture::Kind::Text, piece.text, pixelSize}));
        }
    }
}

// Lowers the font size until the widest line fits, and hands the size back with the matching
// pieces. Height is not checked. After the last try, or at the minimum size, the text is returned
// even if it is still too wide.
std::vector<TextPiece> UiDrawer::ShrunkToFit(const ui::Text& text, const Vec2& box, int& pixelSize,
                                             std::vector<TextPiece> pieces) {
    // Glyph widths do not scale exactly with the size, so a size scaled to fit may still run
    // over by a pixel; a few tries settle it.
    constexpr int kTries = 4;
    for (int attempt = 0; attempt < kTries && pixelSize > TextMetrics::kMinPixelSize; ++attempt) {
        const float width = LaidWidth(pieces);
        if (width <= box.x) {
            break;
        }
        // A 130 pixel line in a 100 pixel box at size 40 gives 30. The next line takes at least
        // one pixel off, so every try makes progress even if rounding yields the old size.
        const int scaled = static_cast<int>(std::floor(pixelSize * box.x / width));
        pixelSize = std::max(TextMetrics::kMinPixelSize, std::min(scaled, pixelSize - 1));
        pieces = TextLayout::Lay(text.Runs(), pixelSize, box, text.Alignment(), metrics_);
    }
    return pieces;
}

// Leaves pixelSize alone and raises perUnit, by which the caller divides, so the same images show
// smaller. The caller must go on with the changed perUnit, or the pieces would be placed at the
// old scale.
std::vector<TextPiece> UiDrawer::ScaledToFit(const ui::Text& text, const Vec2& localSize,
                                             int pixelSize, float& perUnit,
                                             std::vector<TextPiece> pieces) {
    // Laying out again in a box widened to the widest line is the same as a smaller font, but
    // the images stay the stepped size's: a shrunk size is any size, a new image every frame
    // while the camera moves. The box is widened a hair more so that the line fits for sure.
    constexpr int kTries = 4;
    constexpr float kMargin = 1.0001f;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        const float boxWidth = localSize.x * perUnit;
        const float width = LaidWidth(pieces);
        // A box without a positive width ends the loop before the division below.
        if (width <= boxWidth || !(boxWidth > 0.0f)) {
            break;
        }
        // For a box of 2 units at 50 pixels each and a 125 pixel line, perUnit becomes about 62.5:
        // the box is now just over 125 pixels and the text shows at about 80 percent of its size.
        perUnit *= width / boxWidth * kMargin;
        pieces = TextLayout::Lay(text.Runs(), pixelSize, localSize * perUnit, text.Alignment(),
                                 metrics_);
    }
    return pieces;
}

// Marks each active indicator's target with an arrow when it is off the screen or a box when it is
// on it, each if the indicator asks for it. Works in screen space whatever was drawn before, and
// puts the earlier mode back at the end.
void UiDrawer::DrawIndicators(const Scene& scene, const Camera& camera) {
    const bool wasScreenSpace = screenSpace_;
    screenSpace_ = true;
    const float scale = surface_.y / kReferenceHeight;
    for (const ui::OffScreenIndicator* indicator :
         scene.FindObjectsOfType<ui::OffScreenIndicator>()) {
        if (!indicator->IsActiveAndEnabled() || indicator->Target() == nullptr) {
            continue;
        }
        const auto placement = indicator->Locate(camera, kIndicatorMargin * scale);
        const Vec2 center = placement.screen;
        if (!placement.onScreen && indicator->ShowArrow()) {
            const float half = kIndicatorArrow * scale * 0.5f;
            const float radians = glm::radians(placement.angle);
            const Vec2 along = Vec2(std::cos(radians), std::sin(radians)) * half;
            // The direction turned a quarter counterclockwise. The corners are built with y up and
            // flipped to pixels one by one, so the angle keeps its sense.
            const Vec2 across = Vec2(-along.y, along.x);
            // The arrow sprite points right; its top edge goes to the left of the direction.
            Add({ScreenToPixels(center - along + across), ScreenToPixels(center + along + across),
                 ScreenToPixels(center + along - across), ScreenToPixels(center - along - across)},
                indicator->Color(),
                SpriteTexture(ui::sprites::kArrowIndicator, kIndicatorArrow * scale));
        } else if (placement.onScreen && indicator->ShowBox()) {
            const Vec2 pixels = ScreenToPixels(center);
            const float half = kIndicatorBox * scale * 0.5f;
            // Held to at least one pixel, which matters on surfaces less than 240 pixels tall,
            // where the scaled line would be thinner.
            const float line = std::max(1.0f, kIndicatorLine * scale);
            const Vec2 min = pixels - Vec2(half);
            const Vec2 max = pixels + Vec2(half);
            // Fills the rectangle from its top left to its bottom right corner in plain colour.
            // The four bars lie inside the box, so its outer size does not depend on the line's
            // thickness.
            auto bar = [&](Vec2 a, Vec2 b) {
                Add({a, Vec2(b.x, a.y), b, Vec2(a.x, b.y)}, indicator->Color(), -1);
            };
            bar(min, Vec2(max.x, min.y + line));
            bar(Vec2(min.x, max.y - line), max);
            bar(min, Vec2(min.x + line, max.y));
            bar(Vec2(max.x - line, min.y), max);
        }
    }
    screenSpace_ = wasScreenSpace;
}

// Draws one line, measured directly and without TextLayout, so nothing is wrapped. Screen space
// stays set afterwards; DrawCanvas chooses the mode anew for each canvas.
void UiDrawer::DrawCornerText(const std::string& text) {
    if (text.empty()) {
        return;
    }
    screenSpace_ = true;
    const int pixelSize =
        std::max(TextMetrics::kMinPixelSize,
                 static_cast<int>(std::lround(kCornerTextPixels * surface_.y / kReferenceHeight)));
    const Vec2 size(metrics_.Width(text, pixelSize), metrics_.Height(pixelSize));
    // The bottom left corner: the top one holds the coin counter.
    const float margin = std::round(pixelSize * 0.4f);
    // In pixels with y down, so the text's height is taken off as well. At a height of 960 the
    // font is 20 pixels, the margin 8 and the padding 5.
    const Vec2 origin(margin, surface_.y - margin - size.y);
    const Vec2 pad(std::round(pixelSize * 0.25f));
    const Vec2 a = origin - pad;
    const Vec2 b = origin + size + pad;
    // The dark backing goes into the list before the text that lies on it.
    Add({a, Vec2(b.x, a.y), b, Vec2(a.x, b.y)}, Vec4(0, 0, 0, 0.55f), -1);
    const Vec2 c = origin + size;
    Add({origin, Vec2(c.x, origin.y), c, Vec2(origin.x, c.y)}, Vec4(1),
        list_.Texture(DrawTexture{DrawTexture::Kind::Text, text, pixelSize}));
}

Vec2 UiDrawer::ScreenToPixels(const Vec2& screen) const {
    // With a surface 960 pixels tall, a y of 100 becomes 860.
    return Vec2(screen.x, surface_.y - screen.y);
}

std::optional<Vec2> UiDrawer::ToPixels(const Vec3& world) const {
    // On a screen-space canvas world x and y already are screen coordinates, and z is dropped.
    if (screenSpace_) {
        return ScreenToPixels(Vec2(world));
    }
    return view_ != nullptr ? view_->Project(world) : std::nullopt;
}

std::optional<Vec2> UiDrawer::LocalToPixels(const ui::RectTransform& rect,
                                            const Vec2& local) const {
    return ToPixels(rect.transform().TransformPoint(Vec3(local, 0.0f)));
}

// Corners in the order the quads use: top left, top right, bottom right, bottom left. One that
// cannot be projected voids all four.
std::optional<std::array<Vec2, 4>> UiDrawer::Corners(const ui::RectTransform& rect) const {
    const ui::Rect local = rect.LocalRect();
    const auto topLeft = LocalToPixels(rect, Vec2(local.min.x, local.max.y));
    const auto topRight = LocalToPixels(rect, local.max);
    const auto bottomRight = LocalToPixels(rect, Vec2(local.max.x, local.min.y));
    const auto bottomLeft = LocalToPixels(rect, local.min);
    if (!topLeft || !topRight || !bottomRight || !bottomLeft) {
        return std::nullopt;
    }
    return std::array<Vec2, 4>{*topLeft, *topRight, *bottomRight, *bottomLeft};
}

// The projected length of one local unit along x at the rectangle's origin. On a tilted panel in
// perspective this is the scale at that point, not over the whole rectangle.
float UiDrawer::PixelsPerUnit(const ui::RectTransform& rect) const {
    const auto origin = LocalToPixels(rect, Vec2(0));
    const auto unit = LocalToPixels(rect, Vec2(1, 0));
    return origin && unit ? glm::distance(*origin, *unit) : 0.0f;
}

int UiDrawer::SpriteTexture(const std::string& name, float drawnPixels) {
    return list_.Texture(
        DrawTexture{DrawTexture::Kind::Sprite, name, SpriteArt::SizeFor(drawnPixels)});
}

// The mode picks the layer here and in AddTriangle, and the two must agree so that the parts of
// one canvas stay together. DrawCanvas sets depth_ just for canvases in the world.
void UiDrawer::Add(const std::array<Vec2, 4>& corners, const Vec4& color, int texture, Vec2 uvMin,
                   Vec2 uvMax) {
    const DrawList::Layer layer = screenSpace_ ? DrawList::Layer::Screen : DrawList::Layer::Panels;
    list_.AddQuad(layer, corners, color, texture, depth_, uvMin, uvMax);
}

void UiDrawer::AddTriangle(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c,
                           int texture) {
    const DrawList::Layer layer = screenSpace_ ? DrawList::Layer::Screen : DrawList::Layer::Panels;
    list_.Add(layer, DrawTriangle{{a, b, c}, texture, depth_});
}

}  // namespace engine::render
