/*
 * Generates the vertices and triangles of seven unit-sized shapes and keeps one shared copy of
 * each. The round closed shapes are profiles of rings turned around the y axis by MakeLathe, while
 * box, disc and plane place their points directly. The makers need not care about winding, because
 * the builder's finishing step turns each triangle the right way. Mesh::Of builds all the shapes
 * together on its first call and afterwards only looks them up.
 */
#include "engine/render/Mesh.h"

#include <cmath>

namespace engine::render {
namespace {

// Steps around every turned shape. Each ring adds 24 triangles in total, so the sphere with 7
// rings has 168.
constexpr int kRoundSegments = 12;
constexpr int kSphereRings = 8;
constexpr int kDiscSegments = 16;
constexpr int kPlaneCells = 4;

class MeshBuilder {
  public:
    std::uint16_t Vertex(const Vec3& position) {
        mesh_.vertices.push_back(position);
        // Indices have 16 bits, which limits a mesh to 65536 vertices; the largest here, the
        // sphere, has 86.
        return static_cast<std::uint16_t>(mesh_.vertices.size() - 1);
    }
    void Triangle(std::uint16_t a, std::uint16_t b, std::uint16_t c) {
        mesh_.triangles.push_back({a, b, c});
    }
    // The corners must follow one another around the edge, in either direction, since the
    // finishing step corrects the winding.
    void Quad(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    /// Turns every triangle of a convex shape around its origin so its normal points outward.
    Mesh FinishConvex() {
        for (auto& triangle : mesh_.triangles) {
            const Vec3& a = mesh_.vertices[triangle[0]];
            const Vec3& b = mesh_.vertices[triangle[1]];
            const Vec3& c = mesh_.vertices[triangle[2]];
            // The sum of the corners points from the origin toward the triangle, so a negative
            // product means the normal points inward. The box's top triangle 2, 3, 7 has normal
            // (0, -1, 0) and a sum with y 1.5, giving -1.5, so it is turned. This needs the origin
            // inside the shape.
            if (glm::dot(glm::cross(b - a, c - a), a + b + c) < 0.0f) {
                std::swap(triangle[1], triangle[2]);
            }
        }
        // Moves the mesh out, so finishing must be the last call on a builder.
        return std::move(mesh_);
    }
    /// A flat shape: every triangle faces +y, seen from both sides.
    Mesh FinishFlat() {
        for (auto& triangle : mesh_.triangles) {
            const Vec3& a = mesh_.vertices[triangle[0]];
            const Vec3& b = mesh_.vertices[triangle[1]];
            const Vec3& c = mesh_.vertices[triangle[2]];
            // For the disc, the step to the first rim point runs along +x and the next one turns
            // toward +z, which gives a normal facing down, so the triangle is swapped.
            if (glm::cross(b - a, c - a).y < 0.0f) {
                std::swap(triangle[1], triangle[2]);
            }
        }
        // Makes MeshProjector flip the normal when the shape is seen from below, where it would
        // otherwise skip the triangle.
        mesh_.doubleSided = true;
        return std::move(mesh_);
    }

  private:
    Mesh mesh_;
};

Vec3 OnCircle(int index, int segments, float radius, float y) {
    const float angle = 2.0f * math::kPi * static_cast<float>(index) / static_cast<float>(segments);
    return Vec3(std::cos(angle) * radius, y, std::sin(angle) * radius);
}

Mesh MakeBox() {
    MeshBuilder builder;
    std::uint16_t corner[8];
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the signs of x, y and z: corner 5 is binary 101, so it lies at
        // (0.5, -0.5, 0.5).
        corner[i] =
            builder.Vertex(Vec3(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f));
    }
    builder.Quad(corner[0], corner[1], corner[3], corner[2]);  // back (-z)
    builder.Quad(corner[4], corner[5], corner[7], corner[6]);  // front (+z)
    builder.Quad(corner[0], corner[1], corner[5], corner[4]);  // bottom
    builder.Quad(corner[2], corner[3], corner[7], corner[6]);  // top
    builder.Quad(corner[0], corner[2], corner[6], corner[4]);  // left
    builder.Quad(corner[1], corner[3], corner[7], corner[5]);  // right
    return builder.FinishConvex();
}

/// Rings of points between two poles; each ring is (radius, y). Consecutive rings are joined,
/// and the poles close the ends.
Mesh MakeLathe(const std::vector<Vec2>& rings, float bottomY, float topY) {
    // Needs at least one ring, because the closing fan at the end reads the last one.
    MeshBuilder builder;
    const std::uint16_t bottom = builder.Vertex(Vec3(0, bottomY, 0));
    std::vector<std::uint16_t> previous;
    for (const Vec2& ring : rings) {
        std::vector<std::uint16_t> current;
        for (int i = 0; i < kRoundSegments; ++i) {
            current.push_back(builder.Vertex(OnCircle(i, kRoundSegments, ring.x, ring.y)));
        }
        for (int i = 0; i < kRoundSegments; ++i) {
            const int next = (i + 1) % kRoundSegments;
            // The first ring has none below it and is joined to the bottom pole as a fan; later
            // rings are joined to the one before by quads.
            if (previous.empty()) {
                builder.Triangle(bottom, current[i], current[next]);
            } else {
                builder.Quad(previous[i], previous[next], current[next], current[i]);
            }
        }
        previous = std::move(current);
    }
    const std::uint16_t top = builder.Vertex(Vec3(0, topY, 0));
    for (int i = 0; i < kRoundSegments; ++i) {
        builder.Triangle(previous[i], previous[(i + 1) % kRoundSegments], top);
    }
    return builder.FinishConvex();
}

Mesh MakeSphere() {
    std::vector<Vec2> rings;
    // Starts at 1 and stops before the last step because the poles are single vertices added by
    // MakeLathe. Ring 4 of 8 is the equator, with radius 0.5 at y 0.
    for (int ring = 1; ring < kSphereRings; ++ring) {
        const float polar = math::kPi * static_cast<float>(ring) / kSphereRings;
        rings.emplace_back(0.5f * std::sin(polar), -0.5f * std::cos(polar));
    }
    return MakeLathe(rings, -0.5f, 0.5f);
}

Mesh MakeCapsule() {
    constexpr float kRadius = 0.25f;
    constexpr int kCapRings = 3;
    std::vector<Vec2> rings;
    // Ring 0 would fall on the pole, so it is left out. Ring 3 reaches the full radius 0.25 at y
    // -0.25.
    for (int ring = 1; ring <= kCapRings; ++ring) {  // lower cap, up to its equator
        const float polar = 0.5f * math::kPi * static_cast<float>(ring) / kCapRings;
        rings.emplace_back(kRadius * std::sin(polar), -0.5f + kRadius * (1.0f - std::cos(polar)));
    }
    // Ring 0 has radius 0.25 at y 0.25, so joining it to the lower cap's last ring forms the
    // straight wall. Ring 3 would be the top pole and is left out.
    for (int ring = 0; ring < kCapRings; ++ring) {  // upper cap, from its equator
        const float polar = 0.5f * math::kPi * static_cast<float>(ring) / kCapRings;
        rings.emplace_back(kRadius * std::cos(polar), 0.5f - kRadius * (1.0f - std::sin(polar)));
    }
    return MakeLathe(rings, -0.5f, 0.5f);
}

Mesh MakeCylinder() {
    // Two rings at each end: the caps stay flat and the side stays straight.
    return MakeLathe({{0.5f, -0.5f}, {0.5f, 0.5f}}, -0.5f, 0.5f);
}

Mesh MakeCone() {
    // With a single ring, the fan to the bottom pole becomes the flat base and the fan to the top
    // pole becomes the slope.
    return MakeLathe({{0.5f, -0.5f}}, -0.5f, 0.5f);
}

Mesh MakeDisc() {
    MeshBuilder builder;
    const std::uint16_t center = builder.Vertex(Vec3(0));
    std::vector<std::uint16_t> rim;
    for (int i = 0; i < kDiscSegments; ++i) {
        rim.push_back(builder.Vertex(OnCircle(i, kDiscSegments, 0.5f, 0.0f)));
    }
    for (int i = 0; i < kDiscSegments; ++i) {
        builder.Triangle(center, rim[i], rim[(i + 1) % kDiscSegments]);
    }
    return builder.FinishFlat();
}

Mesh MakePlane() {
    // A few cells rather than two triangles, so depth sorting sees the near and far parts.
    MeshBuilder builder;
    // Four cells need five grid lines, from -0.5 to 0.5 in steps of 0.25.
    auto at = [](int i) { return -0.5f + static_cast<float>(i) / kPlaneCells; };
    std::vector<std::uint16_t> grid;
    for (int z = 0; z <= kPlaneCells; ++z) {
        for (int x = 0; x <= kPlaneCells; ++x) {
            grid.push_back(builder.Vertex(Vec3(at(x), 0.0f, at(z))));
        }
    }
    const int row = kPlaneCells + 1;
    for (int z = 0; z < kPlaneCells; ++z) {
        for (int x = 0; x < kPlaneCells; ++x) {
            // Vertices are stored row by row, five to a row: the cell at x 2, z 1 starts at 7 and
            // uses 7, 8, 13 and 12.
            const int i = z * row + x;
            builder.Quad(grid[i], grid[i + 1], grid[i + row + 1], grid[i + row]);
        }
    }
    return builder.FinishFlat();
}

}  // namespace

const Mesh& Mesh::Of(MeshShape shape) {
    // The order must match MeshShape, whose value is the index used below without a range check; a
    // new shape needs an entry here and a larger array size. The static array lives until the
    // program ends, so callers can keep the reference.
    static const std::array<Mesh, 7> meshes = {MakeBox(),  MakeSphere(),  MakeCylinder(),
                                               MakeCone(), MakeCapsule(), MakeDisc(),
                                               MakePlane()};
    return meshes[static_cast<std::size_t>(shape)];
}

}  // namespace engine::render
