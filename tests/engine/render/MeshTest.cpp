/*
 * Checks the unit meshes that Mesh::Of hands out and what MeshProjector makes of them. The mesh
 * tests look at vertices and triangle indices alone, for size, winding and closedness. The
 * projector tests send a mesh through a placement matrix and a fixed camera into a fresh DrawList,
 * sort it, then count its triangles or inspect their corners. The expected counts and limits
 * follow from that camera's numbers.
 */
#include "engine/render/Mesh.h"

#include <map>
#include <utility>

#include <gtest/gtest.h>

#include "engine/render/DrawList.h"
#include "engine/render/MeshProjector.h"

namespace {

using engine::Mat4;
using engine::Vec3;
using engine::Vec4;
using engine::render::DrawList;
using engine::render::Mesh;
using engine::render::MeshProjector;
using engine::render::MeshShape;
using engine::render::RenderView;

const MeshShape kClosed[] = {MeshShape::Box, MeshShape::Sphere, MeshShape::Cylinder,
                             MeshShape::Cone, MeshShape::Capsule};

// The cross product is left unnormalised, as the tests use just its sign. Swapping two indices
// reverses it, and a triangle without area gives zero.
Vec3 Normal(const Mesh& mesh, const std::array<std::uint16_t, 3>& triangle) {
    const Vec3& a = mesh.vertices[triangle[0]];
    return glm::cross(mesh.vertices[triangle[1]] - a, mesh.vertices[triangle[2]] - a);
}

TEST(MeshTest, ClosedShapesAreLowPolyWatertightAndFaceOutward) {
    for (MeshShape shape : kClosed) {
        const Mesh& mesh = Mesh::Of(shape);
        EXPECT_FALSE(mesh.doubleSided);
        EXPECT_GT(mesh.triangles.size(), 0u);
        EXPECT_LE(mesh.triangles.size(), 400u) << "low-poly";
        for (const Vec3& v : mesh.vertices) {
            EXPECT_LE(glm::max(glm::abs(v.x), glm::max(glm::abs(v.y), glm::abs(v.z))), 0.5001f);
        }
        // Every edge is walked once each way: no holes, and one winding all over.
        std::map<std::pair<int, int>, int> edges;
        for (const auto& triangle : mesh.triangles) {
            const Vec3 center = (mesh.vertices[triangle[0]] + mesh.vertices[triangle[1]] +
                                 mesh.vertices[triangle[2]]) /
                                3.0f;
            // These shapes surround the origin, so the vector from there to a face's centre points
            // outward and an outward normal has a positive dot product with it.
            EXPECT_GT(glm::dot(Normal(mesh, triangle), center), 0.0f);
            for (int i = 0; i < 3; ++i) {
                // Edges are keyed by vertex index in walking order: triangle (0, 1, 2) adds (0,1),
                // (1,2) and (2,0), and its neighbour across the first edge must add (1,0). A
                // flipped neighbour would raise (0,1) to 2, and vertices duplicated along a seam
                // would leave edges without a partner.
                ++edges[{triangle[i], triangle[(i + 1) % 3]}];
            }
        }
        for (const auto& [edge, count] : edges) {
            EXPECT_EQ(count, 1);
            EXPECT_EQ(edges.count({edge.second, edge.first}), 1u)
                << "open edge in shape " << static_cast<int>(shape);
        }
    }
}

TEST(MeshTest, FlatShapesLieInTheGroundPlaneFacingUp) {
    for (MeshShape shape : {MeshShape::Disc, MeshShape::Plane}) {
        const Mesh& mesh = Mesh::Of(shape);
        EXPECT_TRUE(Mesh::IsFlat(shape));
        EXPECT_TRUE(mesh.doubleSided);
        for (const Vec3& v : mesh.vertices) {
            EXPECT_EQ(v.y, 0.0f);
        }
        for (const auto& triangle : mesh.triangles) {
            EXPECT_GT(Normal(mesh, triangle).y, 0.0f);
        }
    }
}

class MeshProjectorTest : public ::testing::Test {
  protected:
    // Half of 90 degrees has tangent 1, so at depth z the view reaches z to each side. The
    // surface's centre is at (200, 200).
    MeshProjectorTest() {
        // A camera at the origin looking along +z, 90 degrees of view on a square surface.
        view_.viewProjection = glm::perspectiveLH_NO(glm::radians(90.0f), 1.0f, 0.5f, 100.0f);
        view_.surface = {400, 400};
        view_.nearClip = 0.5f;
    }

    DrawList Project(const Mat4& placement, MeshShape shape = MeshShape::Box) {
        DrawList list;
        MeshProjector(view_).Project(Mesh::Of(shape), placement, Vec4(1), list);
        list.SortWorld();
        return list;
    }

    RenderView view_;
};

TEST_F(MeshProjectorTest, OnlyFacesTurnedTowardTheCameraAreKept) {
    const Mat4 ahead = glm::translate(Mat4(1.0f), Vec3(0, 0, 5));
    EXPECT_EQ(Project(ahead).Count(), 2u);  // the front face; the sides are seen edge-on
    const Mat4 turned = glm::rotate(ahead, glm::radians(45.0f), Vec3(0, 1, 0));
    EXPECT_EQ(Project(turned).Count(), 4u);
    // Scaling x by -1 reverses the winding. Culling by winding alone would then keep the four
    // faces turned away instead of the two turned toward the camera, giving 8 triangles rather
    // than 4.
    const Mat4 mirrored = glm::scale(turned, Vec3(-1, 1, 1));
    EXPECT_EQ(Project(mirrored).Count(), 4u) << "a mirrored shape keeps its outside out";
    const Mat4 behind = glm::translate(Mat4(1.0f), Vec3(0, 0, -5));
    EXPECT_EQ(Project(behind).Count(), 0u);
}

// Shapes wholly outside the view are dropped at once; one that reaches in by a sliver at any
// edge, or past the near plane, still shows.
TEST_F(MeshProjectorTest, ShapesShowWhenAnyPartIsInViewAndNotOtherwise) {
    // At depth 5.5 (the box's far side) the view reaches 5.5 to each side.
    const struct {
        Vec3 centre;
        MeshShape shape;
        bool shows;
    } cases[] = {
        {{5.95f, 0, 5}, MeshShape::Box, true},       {{6.05f, 0, 5}, MeshShape::Box, false},
        {{-5.95f, 0, 5}, MeshShape::Box, true},      {{-6.05f, 0, 5}, MeshShape::Box, false},
        {{0, 5.95f, 5}, MeshShape::Box, true},       {{0, 6.05f, 5}, MeshShape::Box, false},
        {{0, -5.95f, 5}, MeshShape::Box, true},      {{0, -6.05f, 5}, MeshShape::Box, false},
        {{0, -0.1f, 0.05f}, MeshShape::Plane, true}, {{0, -0.1f, -0.05f}, MeshShape::Plane, false},
        {{0, 0, -5}, MeshShape::Sphere, false},
    };
    // A box at x = 5.95 has its inner side at 5.45, within the 5.5 limit; at 6.05 it is at 5.55,
    // outside. The plane centred at z = 0.05 ends at 0.55, past the near plane at 0.5, while the
    // one at -0.05 ends at 0.45.
    for (const auto& each : cases) {
        const DrawList list = Project(glm::translate(Mat4(1.0f), each.centre), each.shape);
        EXPECT_EQ(list.Count() > 0, each.shows)
            << each.centre.x << ", " << each.centre.y << ", " << each.centre.z;
    }
}

TEST_F(MeshProjectorTest, FacesCrossingTheNearPlaneOrFarOffScreenAreClippedToSafeNumbers) {
    // A huge floor under the camera reaches behind it and far past every edge of the view.
    const Mat4 floor = glm::scale(glm::translate(Mat4(1.0f), Vec3(0, -1, 0)), Vec3(10000));
    const DrawList list = Project(floor, MeshShape::Plane);
    // With an empty list the callback below would not run and its checks would pass unseen, so the
    // test stops here.
    ASSERT_GT(list.Count(), 0u);
    float previousDepth = 1e30f;
    list.ForEach([&](const engine::render::DrawTriangle& triangle) {
        EXPECT_GE(triangle.depth, view_.nearClip - 1e-3f);
        EXPECT_LE(triangle.depth, previousDepth) << "farther first";
        previousDepth = triangle.depth;
        for (const auto& corner : triangle.corners) {
            EXPECT_TRUE(std::isfinite(corner.position.x) && std::isfinite(corner.position.y));
            // Corners may lie off the surface, but at most four half-widths from its centre: 200 ±
            // 800 with one pixel of slack, so from -601 to 1001.
            EXPECT_LE(std::abs(corner.position.x - 200.0f), 200.0f * 4.0f + 1.0f);
            EXPECT_LE(std::abs(corner.position.y - 200.0f), 200.0f * 4.0f + 1.0f);
            EXPECT_GE(corner.position.y, 200.0f - 1.0f) << "the floor is below the horizon";
        }
    });
}

TEST_F(MeshProjectorTest, TheLightShadesFacesByTheirTurnAndKeepsTheirAlpha) {
    const Vec4 base{0.8f, 0.4f, 0.2f, 0.5f};
    const Vec4 top = MeshProjector::Shade(base, {0, 1, 0});
    const Vec4 bottom = MeshProjector::Shade(base, {0, -1, 0});
    EXPECT_GT(top.x, bottom.x);
    EXPECT_EQ(top.w, 0.5f);
    EXPECT_NEAR(bottom.x / base.x, bottom.y / base.y, 1e-5f);  // the hue stays
}

}  // namespace
