#include "engine/render/MeshProjector.h"

#include <algorithm>
#include <array>

#include "engine/render/Lighting.h"

namespace engine::render {
namespace {

const Vec3 kToLight = Lighting::ToLight();
/// Triangles are kept inside this many screen widths around the view; SDL's rasterizer works
/// in fixed point and must not see huge coordinates.
constexpr float kGuardBand = 4.0f;

/// A glowing face: the colour lifted toward white, the same from every side.
Vec4 Glow(const Vec4& color) {
    return Vec4(glm::mix(Vec3(color), Vec3(1.0f), Lighting::kGlowLift), color.w);
}

/// Whether a triangle lies wholly beyond one edge of the screen: every corner on the far side
/// of that edge's plane in clip space (sign * coordinate > w), which no visible point reaches
/// (those have w > 0 and |coordinate| <= w), so the triangle covers no pixel.
bool Outside(const Vec4& a, const Vec4& b, const Vec4& c, int axis, float sign) {
    auto out = [&](const Vec4& p) { return sign * p[axis] > p.w; };
    return out(a) && out(b) && out(c);
}

bool OutsideScreen(const Vec4& a, const Vec4& b, const Vec4& c) {
    return Outside(a, b, c, 0, 1.0f) || Outside(a, b, c, 0, -1.0f) || Outside(a, b, c, 1, 1.0f) ||
           Outside(a, b, c, 1, -1.0f);
}

/// A point moved by a matrix: the sums in glm's order, so the same bits as the matrix times
/// the point with a w of 1, without the call or the multiplication by that 1. This runs twice
/// for every corner of every shape of the frame.
Vec4 MovedPoint(const Mat4& matrix, const Vec3& point) {
    return (matrix[0] * point.x + matrix[1] * point.y) + (matrix[2] * point.z + matrix[3]);
}

/// Whether a shape placed by a matrix shows nothing: every corner of the cube that holds every
/// shape (a little grown, for rounding) lies beyond one edge of the screen, or in front of the
/// near plane. Its triangles would all be dropped one by one; this drops them at once.
bool OutsideView(const RenderView& view, const Mat4& localToWorld) {
    constexpr float kHalf = 0.501f;
    std::array<Vec4, 8> corners;
    for (int i = 0; i < 8; ++i) {
        const Vec3 local((i & 1) ? kHalf : -kHalf, (i & 2) ? kHalf : -kHalf,
                         (i & 4) ? kHalf : -kHalf);
        corners[i] = MovedPoint(view.viewProjection, Vec3(MovedPoint(localToWorld, local)));
    }
    auto all = [&](auto outside) { return std::all_of(corners.begin(), corners.end(), outside); };
    return all([](const Vec4& p) { return p.x > p.w; }) ||
           all([](const Vec4& p) { return -p.x > p.w; }) ||
           all([](const Vec4& p) { return p.y > p.w; }) ||
           all([](const Vec4& p) { return -p.y > p.w; }) ||
           all([&](const Vec4& p) { return p.w < view.nearClip; });
}

bool NeedsClipping(const Vec4& p, float nearClip) {
    return p.w < nearClip || std::abs(p.x) > kGuardBand * p.w || std::abs(p.y) > kGuardBand * p.w;
}

}  // namespace

Vec4 MeshProjector::Shade(const Vec4& color, const Vec3& normal) {
    const float light =
        Lighting::kAmbient + Lighting::kDiffuse * std::max(0.0f, glm::dot(normal, kToLight));
    return Vec4(Vec3(color) * light, color.w);
}

void MeshProjector::Project(const Mesh& mesh, const Mat4& localToWorld, const Vec4& color,
                            DrawList& out) {
    ProjectInto(mesh, localToWorld, color, DrawList::Layer::World, std::nullopt, out);
}

void MeshProjector::ProjectGround(const Mesh& mesh, const Mat4& localToWorld, const Vec4& color,
                                  DrawList& out) {
    // Farther first means lower first once the height is negated.
    const float height = localToWorld[3].y;
    ProjectInto(mesh, localToWorld, color, DrawList::Layer::Ground, -height, out);
}

void MeshProjector::ProjectInto(const Mesh& mesh, const Mat4& localToWorld, const Vec4& color,
                                DrawList::Layer layer, std::optional<float> depth, DrawList& out) {
    if (OutsideView(view_, localToWorld)) {
        return;
    }
    world_.resize(mesh.vertices.size());
    clip_.resize(mesh.vertices.size());
    pixels_.resize(mesh.vertices.size());
    pixelsKnown_.assign(mesh.vertices.size(), 0);
    clipped_.resize(mesh.vertices.size());
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        world_[i] = Vec3(MovedPoint(localToWorld, mesh.vertices[i]));
        clip_[i] = MovedPoint(view_.viewProjection, world_[i]);
        clipped_[i] = NeedsClipping(clip_[i], view_.nearClip);
    }
    // A mirroring scale turns the winding around; the normals must follow.
    const bool mirrored = glm::determinant(glm::mat3(localToWorld)) < 0.0f;
    const Vec4 glowColor = Glow(color);
    for (const auto& triangle : mesh.triangles) {
        const Vec3& a = world_[triangle[0]];
        const Vec3& b = world_[triangle[1]];
        const Vec3& c = world_[triangle[2]];
        Vec3 normal = glm::cross(b - a, c - a);
        if (mirrored) {
            normal = -normal;
        }
        // Which side is seen needs no unit normal: half the faces of a closed shape are turned
        // away and dropped here, before the square root and anything else is spent on them.
        const bool facesAway = glm::dot(normal, a - view_.eye) >= 0.0f;
        if (facesAway && !mesh.doubleSided) {
            continue;
        }
        const Vec4& clipA = clip_[triangle[0]];
        const Vec4& clipB = clip_[triangle[1]];
        const Vec4& clipC = clip_[triangle[2]];
        if (OutsideScreen(clipA, clipB, clipC)) {
            continue;
        }
        const float length = glm::length(normal);
        if (length < 1e-12f) {
            continue;  // squashed to a line: nothing to see
        }
        normal = (facesAway ? -normal : normal) / length;
        const Vec4 faceColor = glow_ ? glowColor : Shade(color, normal);
        if (clipped_[triangle[0]] || clipped_[triangle[1]] || clipped_[triangle[2]]) {
            ClipAndAdd(clipA, clipB, clipC, faceColor, layer, depth, out);
        } else {
            AddWhole(triangle, faceColor, layer, depth, out);
        }
    }
}

void MeshProjector::AddWhole(const std::array<std::uint16_t, 3>& triangle, const Vec4& color,
                             DrawList::Layer layer, std::optional<float> sortDepth, DrawList& out) {
    const Vec4& a = clip_[triangle[0]];
    const Vec4& b = clip_[triangle[1]];
    const Vec4& c = clip_[triangle[2]];
    // Farther first by the farthest corner, as for clipped faces.
    const float depth = sortDepth.value_or(std::max({0.0f, a.w, b.w, c.w}));
    out.Add(layer, DrawTriangle{{DrawVertex{PixelsOf(triangle[0]), color, Vec2(0)},
                                 DrawVertex{PixelsOf(triangle[1]), color, Vec2(0)},
                                 DrawVertex{PixelsOf(triangle[2]), color, Vec2(0)}},
                                -1,
                                depth});
}

const Vec2& MeshProjector::PixelsOf(std::uint16_t corner) {
    if (pixelsKnown_[corner] == 0) {
        pixels_[corner] = view_.ClipToPixels(clip_[corner]);
        pixelsKnown_[corner] = 1;
    }
    return pixels_[corner];
}

void MeshProjector::ClipAndAdd(const Vec4& a, const Vec4& b, const Vec4& c, const Vec4& color,
                               DrawList::Layer layer, std::optional<float> sortDepth,
                               DrawList& out) {
    polygon_.assign({a, b, c});
    const float nearClip = view_.nearClip;
    if (NeedsClipping(a, nearClip) || NeedsClipping(b, nearClip) || NeedsClipping(c, nearClip)) {
        // Keeps the part in front of the near plane and inside the guard band.
        const ClipPlane planes[] = {{Vec4(0, 0, 0, 1), nearClip},
                                    {Vec4(-1, 0, 0, kGuardBand), 0.0f},
                                    {Vec4(1, 0, 0, kGuardBand), 0.0f},
                                    {Vec4(0, -1, 0, kGuardBand), 0.0f},
                                    {Vec4(0, 1, 0, kGuardBand), 0.0f}};
        for (const ClipPlane& plane : planes) {
            ClipAgainst(plane, polygon_, scratch_);
        }
    }
    if (polygon_.size() < 3) {
        return;
    }
    // Painter's order by the farthest corner: a floor tile under a shape reaches farther back
    // than the shape standing on it, so it is drawn first.
    float depth = 0.0f;
    for (const Vec4& p : polygon_) {
        depth = std::max(depth, p.w);
    }
    depth = sortDepth.value_or(depth);
    const DrawVertex first{view_.ClipToPixels(polygon_[0]), color, Vec2(0)};
    DrawVertex previous{view_.ClipToPixels(polygon_[1]), color, Vec2(0)};
    for (std::size_t i = 2; i < polygon_.size(); ++i) {
        const DrawVertex next{view_.ClipToPixels(polygon_[i]), color, Vec2(0)};
        out.Add(layer, DrawTriangle{{first, previous, next}, -1, depth});
        previous = next;
    }
}

void MeshProjector::ClipAgainst(const ClipPlane& plane, Polygon& polygon, Polygon& scratch) {
    scratch.clear();
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec4& from = polygon[i];
        const Vec4& to = polygon[(i + 1) % polygon.size()];
        const float fromSide = plane.Side(from);
        const float toSide = plane.Side(to);
        if (fromSide >= 0.0f) {
            scratch.push_back(from);
        }
        if ((fromSide >= 0.0f) != (toSide >= 0.0f)) {
            scratch.push_back(from + (to - from) * (fromSide / (fromSide - toSide)));
        }
    }
    polygon.swap(scratch);
}

}  // namespace engine::render
