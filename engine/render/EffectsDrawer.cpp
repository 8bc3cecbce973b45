/*
 * Rebuilds each effect from the scene's current state every time Draw is called; nothing about a
 * dot, ribbon or text is stored here between calls. World positions are worked out first, then
 * projected through the view to pixels, and quads go into the shared draw list with a depth taken
 * from clip-space w. Particles and lines reach the list through AddWorldQuad on the World layer.
 * Texts project their own pieces and go to the Panels layer, because they test visibility before
 * asking for an image.
 */
#include "engine/render/EffectsDrawer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/fx/LineRenderer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TextMesh.h"
#include "engine/render/ParticleStyle.h"
#include "engine/render/SpriteArt.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"

namespace engine::render {
namespace {

/// Pixels across a particle texture: dots are small, detail is not needed.
constexpr float kDotTexturePixels = 32.0f;
/// Font size used to learn the font's line height over its size.
constexpr int kProbeFontPixels = 100;

/// A repeatable number in [0, 1) for a seed and an index: the same burst every run.
float Hash01(std::uint32_t seed, std::uint32_t index) {
    // The odd multiplier spreads neighbouring indices over all the bits before the mixing steps.
    // Unsigned arithmetic wraps on overflow, so any seed and index are valid.
    std::uint32_t x = seed ^ (index * 0x9E3779B9u);
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return static_cast<float>(x) / 4294967296.0f;
}

/// A direction of the upper half sphere, leaning up, for one dot of a burst.
Vec3 BurstDirection(std::uint32_t seed, int index) {
    const auto i = static_cast<std::uint32_t>(index);
    // Each dot takes two indices, 2i for the angle and 2i + 1 for the height (dot 3 uses 6 and 7),
    // so the two values are not tied to each other.
    const float angle = 2.0f * math::kPi * Hash01(seed, 2 * i);
    const float height = 0.2f + 0.8f * Hash01(seed, 2 * i + 1);
    // Completes a unit vector: a height of 0.6 leaves 0.8 across. The clamp keeps rounding near a
    // height of 1 from handing sqrt a negative number.
    const float across = std::sqrt(std::max(0.0f, 1.0f - height * height));
    return Vec3(std::cos(angle) * across, height, std::sin(angle) * across);
}

}  // namespace

void EffectsDrawer::Draw(const Scene& scene) {
    for (const ParticleSystem* effect : scene.FindObjectsOfType<ParticleSystem>()) {
        // A particle system must also be playing, as its dots are a function of its play time
        // alone.
        if (effect->IsActiveAndEnabled() && effect->IsPlaying()) {
            DrawParticles(*effect);
        }
    }
    for (const LineRenderer* line : scene.FindObjectsOfType<LineRenderer>()) {
        if (line->IsActiveAndEnabled()) {
            DrawLine(*line);
        }
    }
    for (const TextMesh* text : scene.FindObjectsOfType<TextMesh>()) {
        if (text->IsActiveAndEnabled()) {
            DrawTextMesh(*text);
        }
    }
}

void EffectsDrawer::DrawParticles(const ParticleSystem& effect) {
    static const ParticleStyle kDefaultStyle;
    const ParticleStyle* found = effect.gameObject().GetComponent<ParticleStyle>();
    const ParticleStyle& style = found ? *found : kDefaultStyle;
    const float duration = effect.Duration();
    if (duration <= 0.0f || style.Count() == 0) {
        return;
    }
    // With a duration of 2 and a play time of 5, a looping effect is at time 1, half way through
    // its life, while a one-shot stays at 2. There life is 1 and alpha falls to 0, so a finished
    // burst leaves by the check below before it asks for a texture.
    const float time = effect.Looping() ? std::fmod(effect.PlayTime(), duration)
                                        : std::min(effect.PlayTime(), duration);
    const float life = time / duration;
    Vec4 color = style.Color();
    color.w *= 1.0f - life;
    // Dots shrink to half their size over their life; the last factor turns the full size into the
    // half extent that the corners are built from.
    const float half = style.Size() * (1.0f - 0.5f * life) * 0.5f;
    if (color.w <= 0.0f || half <= 0.0f) {
        return;
    }
    // The seed has to stay the same from frame to frame, or the dots would jump to new paths.
    // Objects with the same name share one pattern.
    const auto seed =
        static_cast<std::uint32_t>(std::hash<std::string>{}(effect.gameObject().Name()));
    const Vec3 origin = effect.transform().Position();
    const int texture = list_.Texture(DrawTexture{
        DrawTexture::Kind::Sprite, SpriteArt::kParticleDot, SpriteArt::SizeFor(kDotTexturePixels)});
    const Vec3 right = view_.right * half;
    const Vec3 up = view_.up * half;
    for (int i = 0; i < style.Count(); ++i) {
        // Speeds vary between 0.6 and 1 times the style's. Indices from 1000 on stay apart from
        // those BurstDirection uses for bursts of up to 500 dots.
        const float speed = style.Speed() * (0.6f + 0.4f * Hash01(seed, 1000u + i));
        Vec3 center = origin + BurstDirection(seed, i) * speed * time;
        // The position follows directly from the time, with no step-by-step simulation, so the
        // frame rate does not change the path.
        center.y -= 0.5f * style.Gravity() * time * time;
        AddWorldQuad(
            {center - right + up, center + right + up, center + right - up, center - right - up},
            color, texture, DrawList::Layer::World, view_.Clip(center).w);
    }
}

void EffectsDrawer::DrawLine(const LineRenderer& line) {
    const std::vector<Vec3>& points = line.Positions();
    if (points.size() < 2 || line.Width() <= 0.0f || line.Color().w <= 0.0f) {
        return;
    }
    const Mat4 toWorld = line.UseWorldSpace() ? Mat4(1.0f) : line.transform().LocalToWorldMatrix();
    const float half = line.Width() * 0.5f;
    // Three points give two segments, or three when looped; the modulo below then joins point 2
    // back to point 0.
    const std::size_t segments = line.Loop() ? points.size() : points.size() - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        const Vec3 a = Vec3(toWorld * Vec4(points[i], 1.0f));
        const Vec3 b = Vec3(toWorld * Vec4(points[(i + 1) % points.size()], 1.0f));
        // A ribbon turned to face the camera along the segment.
        const Vec3 across = glm::cross(b - a, view_.eye - (a + b) * 0.5f);
        const float length = glm::length(across);
        // The cross product vanishes when both ends coincide or the segment points straight at the
        // eye. No sideways direction exists then, and dividing by the length would spoil the
        // corners.
        if (length < 1e-9f) {
            continue;
        }
        // The width is applied after the transform, so it is in world units and the object's scale
        // does not thicken the line.
        const Vec3 side = across / length * half;
        // The farther end stands for the whole segment in the depth order.
        const float depth = std::max(view_.Clip(a).w, view_.Clip(b).w);
        AddWorldQuad({a + side, b + side, b - side, a - side}, line.Color(), -1,
                     DrawList::Layer::World, depth);
    }
}

int EffectsDrawer::ImagePixelSize(const TextMesh& text, float shownPixels) {
    const float ownScale = std::abs(text.transform().LocalScale().y);
    // From the unrounded size: a rounded one, divided by a small scale, would change the
    // image's size from frame to frame while the text grows.
    const float pixels =
        text.ImagesAtFullScale() && ownScale > 0.0f ? shownPixels / ownScale : shownPixels;
    // Capped before rounding, so a tiny scale cannot push a huge quotient into the integer
    // conversion.
    return static_cast<int>(std::lround(std::min(pixels, float{TextMetrics::kMaxPixelSize})));
}

void EffectsDrawer::DrawTextMesh(const TextMesh& text) {
    if (text.Text().empty() || text.Size() <= 0.0f || text.Color().w <= 0.0f) {
        return;
    }
    const Transform& placement = text.transform();
    const Vec3 scale = placement.LossyScale();
    const Vec3 origin = placement.Position();
    const float lineWorld = text.Size() * std::abs(scale.y);
    const std::optional<Vec2> base = view_.Project(origin);
    const std::optional<Vec2> top = view_.Project(origin + placement.Up() * lineWorld);
    if (!base || !top) {
        return;
    }
    // Rendered at about the size it shows on the screen, so it stays sharp.
    const float lineRatio = metrics_.LineHeight(kProbeFontPixels) / kProbeFontPixels;
    // Projecting one line height gives the pixels a line covers, and the ratio turns that into a
    // font size: 60 pixels at a ratio of 1.2 is size 50.
    const float shownPixels = glm::distance(*base, *top) / lineRatio;
    if (std::lround(shownPixels) < TextMetrics::kMinPixelSize) {
        return;  // too far away to read
    }
    const int drawnSize = TextMetrics::SteppedWorldSize(ImagePixelSize(text, shownPixels));
    // Converts layout pixels back to world units. Since it divides by the line height of the size
    // actually drawn, stepping that size changes the sharpness, not how large the text appears.
    const float worldPerPixel = lineWorld / metrics_.LineHeight(drawnSize);
    // The unit above comes from the vertical scale, so widths are corrected here: a scale of 2 by
    // 1 doubles them.
    const float widthRatio = scale.y != 0.0f ? std::abs(scale.x / scale.y) : 1.0f;
    const Vec3 right = placement.Right() * worldPerPixel * widthRatio;
    const Vec3 down = -placement.Up() * worldPerPixel;
    // All pieces share the origin's depth, so a tilted text is not sorted piece by piece.
    const float depth = view_.Clip(origin).w;
    for (const TextPiece& piece : TextLayout::Lay(ui::Text::SplitRuns(text.Text()), drawnSize,
                                                  Vec2(0), ui::TextAlignment::Center, metrics_)) {
        const Vec3 topLeft = origin + right * piece.position.x + down * piece.position.y;
        const Vec3 across = right * piece.size.x;
        const Vec3 downward = down * piece.size.y;
        const std::optional<std::array<Vec2, 4>> pixels =
            Projected({topLeft, topLeft + across, topLeft + across + downward, topLeft + downward});
        // Asked before the texture is: a piece off the screen needs no image.
        if (!pixels || !list_.Shows(*pixels)) {
            continue;
        }
        if (piece.sprite >= 0) {
            if (const char* sprite = ui::sprites::InlineSprite(piece.sprite)) {
                // White leaves the sprite its own colours; only the text's alpha carries over, so
                // both fade together.
                list_.AddQuad(DrawList::Layer::Panels, *pixels, Vec4(1, 1, 1, text.Color().w),
                              list_.Texture(DrawTexture{DrawTexture::Kind::Sprite, sprite,
                                                        SpriteArt::SizeFor(piece.size.x)}),
                              depth);
            }
        } else {
            list_.AddQuad(
                DrawList::Layer::Panels, *pixels, text.Color(),
                list_.Texture(DrawTexture{DrawTexture::Kind::Text, piece.text, drawnSize}), depth);
        }
    }
}

std::optional<std::array<Vec2, 4>> EffectsDrawer::Projected(
    const std::array<Vec3, 4>& corners) const {
    std::array<Vec2, 4> pixels;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const std::optional<Vec2> projected = view_.Project(corners[i]);
        // One unprojectable corner drops the whole quad, with no cutting at the camera. A long
        // line segment with one end behind the camera therefore disappears entirely.
        if (!projected) {
            return std::nullopt;
        }
        pixels[i] = *projected;
    }
    return pixels;
}

void EffectsDrawer::AddWorldQuad(const std::array<Vec3, 4>& corners, const Vec4& color, int texture,
                                 DrawList::Layer layer, float depth) {
    if (const std::optional<std::array<Vec2, 4>> pixels = Projected(corners)) {
        list_.AddQuad(layer, *pixels, color, texture, depth);
    }
}

}  // namespace engine::render
