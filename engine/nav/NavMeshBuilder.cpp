/*
 * Turns boxes into a single-tile Detour nav mesh by running Recast's stages in a fixed order.
 * BuildDetourMesh checks the settings, sizes a grid around the walkable boxes and rasterizes their
 * triangles into it. Obstacles are never rasterized: their footprints are cut out of the open
 * space afterwards, before the agent's radius is eroded. What remains becomes regions, contours,
 * polygons and a height detail mesh, which ToDetour packs into Detour's own format. A stage that
 * fails ends the build with a null mesh.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

// At the default cell size of 1/6 this allows a side of about 682 world units.
constexpr int kMaxGridCells = 4096;  ///< Longest side of the build grid. [cells]
// Detour's own limit, DT_VERTS_PER_POLYGON; dtCreateNavMeshData refuses polygons with more.
constexpr int kMaxVertsPerPoly = 6;
constexpr float kMaxEdgeLength = 12.0f;          ///< Longest polygon edge. [world units]
constexpr float kMaxSimplificationError = 1.3f;  ///< Contour deviation. [cells]
// Squared in MakeConfig, as Recast compares areas: 8 becomes 64 cells.
constexpr int kMinRegionSide = 8;                ///< Smaller islands are dropped. [cells]
constexpr int kMergeRegionSide = 20;             ///< Smaller regions merge into neighbours. [cells]

// Recast objects come from its own allocator and need the matching rcFree call. These deleters let
// unique_ptr make that call, so each early return in the build frees what was allocated before it.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

/// Recast's build context with its log and timers off.
class QuietContext : public rcContext {
  public:
    QuietContext() : rcContext(false) {}
};

/// The triangles of boxes, each facing out of its box (faces of a flat box face up).
struct TriangleSoup {
    // Flat x, y, z triples, the layout Recast reads.
    std::vector<float> vertices;
    // Three vertex indices per triangle.
    std::vector<int> triangles;

    // Appends the eight corners and two triangles for each of the six faces. The corner order
    // matters: bit 0, 1 or 2 of a corner's index picks its side along the box's first, second or
    // third axis, and AddFace relies on that.
    void AddBox(const NavMeshGeometry::Box& box) {
        // Index of this box's first corner in the shared list; AddTriangle adds it to the box's
        // own corner numbers.
        const int first = static_cast<int>(vertices.size() / 3);
        Vec3 centre(0);
        for (const Vec3& corner : box) {
            vertices.insert(vertices.end(), {corner.x, corner.y, corner.z});
            centre += corner / 8.0f;
        }
        for (int axis = 0; axis < 3; ++axis) {
            for (int side = 0; side < 2; ++side) {
                AddFace(box, centre, first, axis, side);
            }
        }
    }

    void AddFace(const NavMeshGeometry::Box& box, const Vec3& centre, int first, int axis,
                 int side) {
        // The face's corners in a ring over the two other axes.
        const int u = 1 << ((axis + 1) % 3);
        // For axis 1 and side 1, u is 4, v is 1 and base is 2, so the ring is 2, 6, 7, 3: the four
        // corners with bit 1 set, each a neighbour of the next.
        const int v = 1 << ((axis + 2) % 3);
        const int base = side ? (1 << axis) : 0;
        const int ring[4] = {base, base | u, base | u | v, base | v};
        Vec3 faceCentre(0);
        for (int corner : ring) {
            faceCentre += box[static_cast<std::size_t>(corner)] / 4.0f;
        }
        Vec3 outward = faceCentre - centre;
        // In a box without thickness the face centre falls on the box centre and gives no
        // direction. Up is chosen so that both faces of a flat floor can count as walkable.
        if (glm::length(outward) < 1e-5f) {
            outward = Vec3(0, 1, 0);
        }
        AddTriangle(box, first, {ring[0], ring[1], ring[2]}, outward);
        AddTriangle(box, first, {ring[0], ring[2], ring[3]}, outward);
    }

    void AddTriangle(const NavMeshGeometry::Box& box, int first, std::array<int, 3> corners,
                     const Vec3& outward) {
        const Vec3& a = box[static_cast<std::size_t>(corners[0])];
        const Vec3 normal = glm::cross(box[static_cast<std::size_t>(corners[1])] - a,
                                       box[static_cast<std::size_t>(corners[2])] - a);
        // Recast judges slope by the triangle's normal, so a floor wound the wrong way would not
        // be walkable. Swapping two corners turns the normal round, which also copes with mirrored
        // boxes.
        if (glm::dot(normal, outward) < 0) {
            std::swap(corners[1], corners[2]);
        }
        for (int corner : corners) {
            triangles.push_back(first + corner);
        }
    }

    int VertexCount() const { return static_cast<int>(vertices.size() / 3); }
    int TriangleCount() const { return static_cast<int>(triangles.size() / 3); }
};

/// The build grid over the walkable boxes. Its floor is set so that the top of the largest
/// walkable box falls exactly on a cell boundary: agents on that floor stand at its height.
rcConfig MakeConfig(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings) {
    // The grid bounds come from the walkable boxes alone, so obstacles reaching beyond them do not
    // enlarge it.
    rcConfig config{};
    config.cs = settings.cellSize;
    config.ch = settings.cellHeight;
    config.walkableSlopeAngle = settings.agentMaxSlope;
    // Height and radius round up and climb rounds down, so the grid never grants more room than
    // was asked for. The 1e-3 absorbs float noise: 2.0 / 0.1 must give 20 cells, not 21, and a
    // climb of 0.4 / 0.1 must give 4, not 3.
    config.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / config.ch - 1e-3f));
    config.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / config.ch + 1e-3f));
    config.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / config.cs - 1e-3f));
    config.maxEdgeLen = static_cast<int>(kMaxEdgeLength / config.cs);
    config.maxSimplificationError = kMaxSimplificationError;
    config.minRegionArea = kMinRegionSide * kMinRegionSide;
    config.mergeRegionArea = kMergeRegionSide * kMergeRegionSide;
    config.maxVertsPerPoly = kMaxVertsPerPoly;
    config.detailSampleDist = config.cs * 6.0f;
    config.detailSampleMaxError = config.ch;

    Vec3 low(std::numeric_limits<float>::max());
    Vec3 high(std::numeric_limits<float>::lowest());
    float floorTop = 0;
    // Below any real area, so that even a box with no footprint sets floorTop. On a tie the first
    // box wins.
    float largestArea = -1;
    for (const NavMeshGeometry::Box& box : geometry.walkable) {
        Vec3 boxLow(std::numeric_limits<float>::max());
        Vec3 boxHigh(std::numeric_limits<float>::lowest());
        for (const Vec3& corner : box) {
            boxLow = glm::min(boxLow, corner);
            boxHigh = glm::max(boxHigh, corner);
        }
        low = glm::min(low, boxLow);
        high = glm::max(high, boxHigh);
        const float area = (boxHigh.x - boxLow.x) * (boxHigh.z - boxLow.z);
        if (area > largestArea) {
            largestArea = area;
            floorTop = boxHigh.y;
        }
    }
    // With floorTop 0, low.y -0.25 and cells of 0.1, this is ceil(2.5) + 1 = 4 and the grid starts
    // at -0.3999. The floor top then lies 3.999 cells up and rounds to 4; without the small lift,
    // float noise could make it 5. The extra cell keeps the grid's bottom below the lowest corner
    // even when the floor is flat.
    const float cellsBelow = std::ceil((floorTop - low.y) / config.ch) + 1.0f;
    low.y = floorTop - cellsBelow * config.ch + 1e-3f * config.ch;
    high.y += settings.agentHeight;
    std::copy_n(&low.x, 3, config.bmin);
    std::copy_n(&high.x, 3, config.bmax);
    // Recast's grid height is the number of cells along z, not the vertical extent.
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
    return config;
}

/// The corners of a box seen from above, as a convex polygon (x, y, z per point).
std::vector<float> Footprint(const NavMeshGeometry::Box& box) {
    std::vector<Vec2> points;
    for (const Vec3& corner : box) {
        points.emplace_back(corner.x, corner.z);
    }
    // The chain needs the points ordered by x, with ties ordered by z.
    std::sort(points.begin(), points.end(),
              [](const Vec2& a, const Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Twice the signed area of the triangle o, a, b; zero when they are in line or two coincide.
    auto turn = [](const Vec2& o, const Vec2& a, const Vec2& b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    // Monotone chain: lower hull, then upper hull.
    std::vector<Vec2> hull;
    for (int pass = 0; pass < 2; ++pass) {
        const std::size_t start = hull.size();
        for (const Vec2& point : points) {
            // Popping on zero as well removes duplicates and points along an edge. The start
            // offset keeps the second pass from eating into the first one's half.
            while (hull.size() >= start + 2 &&
                   turn(hull[hull.size() - 2], hull.back(), point) <= 0) {
                hull.pop_back();
            }
            hull.push_back(point);
        }
        // The last point of each pass is the first of the other, so it is dropped here to appear
        // once.
        hull.pop_back();
        std::reverse(points.begin(), points.end());
    }
    std::vector<float> polygon;
    for (const Vec2& point : hull) {
        // The height is a placeholder, as CarveObstacles passes the vertical range separately.
        polygon.insert(polygon.end(), {point.x, 0.0f, point.y});
    }
    return polygon;
}

std::unique_ptr<rcHeightfield, HeightfieldDeleter> Rasterize(rcContext& context,
                                                             const rcConfig& config,
                                                             const NavMeshGeometry& geometry) {
    std::unique_ptr<rcHeightfield, HeightfieldDeleter> field(rcAllocHeightfield());
    if (!field || !rcCreateHeightfield(&context, *field, config.width, config.height, config.bmin,
                                       config.bmax, config.cs, config.ch)) {
        return nullptr;
    }
    TriangleSoup soup;
    for (const NavMeshGeometry::Box& box : geometry.walkable) {
        soup.AddBox(box);
    }
    // Recast writes only the walkable entries, so the rest must start at 0, its null area. Those
    // triangles are still rasterized, as solid surfaces nobody can walk on.
    std::vector<unsigned char> areas(static_cast<std::size_t>(soup.TriangleCount()), 0);
    rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, soup.vertices.data(),
                            soup.VertexCount(), soup.triangles.data(), soup.TriangleCount(),
                            areas.data());
    if (!rcRasterizeTriangles(&context, soup.vertices.data(), soup.VertexCount(),
                              soup.triangles.data(), areas.data(), soup.TriangleCount(), *field,
                              config.walkableClimb)) {
        return nullptr;
    }
    // Order matters: this filter makes low steps next to walkable ground walkable again, and would
    // undo the ledge filter if it ran after it.
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *field);
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *field);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *field);
    return field;
}

/// Removes every walkable place inside an obstacle, from a climb below its bottom to its top.
void CarveObstacles(rcContext& context, const rcConfig& config, const NavMeshGeometry& geometry,
                    rcCompactHeightfield& compact) {
    // Back from whole cells to world units. An obstacle from 0 to 3 with a climb of 0.4 clears
    // floors between -0.4 and 3, so one resting slightly above the floor still removes it.
    const float climb = static_cast<float>(config.walkableClimb) * config.ch;
    for (const NavMeshGeometry::Box& box : geometry.obstacles) {
        float bottom = box[0].y;
        float top = box[0].y;
        for (const Vec3& corner : box) {
            bottom = std::min(bottom, corner.y);
            top = std::max(top, corner.y);
        }
        const std::vector<float> polygon = Footprint(box);
        // Nine floats are three points, the fewest that enclose an area; thinner footprints carve
        // nothing.
        if (polygon.size() >= 9) {
            rcMarkConvexPolyArea(&context, polygon.data(), static_cast<int>(polygon.size() / 3),
                                 bottom - climb, top, RC_NULL_AREA, compact);
        }
    }
}

DetourMeshPtr ToDetour(const rcPolyMesh& polys, const rcPolyMeshDetail& detail,
                       const NavMeshBuildSettings& settings) {
    for (int i = 0; i < polys.npolys; ++i) {
        // NavMesh's query filter includes only polygons with this flag, so one left at 0 is never
        // found or walked. The flags are written into the caller's mesh.
        polys.flags[i] = polys.areas[i] == RC_WALKABLE_AREA ? kWalkablePolyFlag : 0;
    }
    dtNavMeshCreateParams params{};
    params.verts = polys.verts;
    params.vertCount = polys.nverts;
    params.polys = polys.polys;
    params.polyAreas = polys.areas;
    params.polyFlags = polys.flags;
    params.polyCount = polys.npolys;
    params.nvp = polys.nvp;
    params.detailMeshes = detail.meshes;
    params.detailVerts = detail.verts;
    params.detailVertsCount = detail.nverts;
    params.detailTris = detail.tris;
    params.detailTriCount = detail.ntris;
    // These three are in world units, unlike the cell counts in rcConfig.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    std::copy_n(polys.bmin, 3, params.bmin);
    std::copy_n(polys.bmax, 3, params.bmax);
    params.cs = polys.cs;
    params.ch = polys.ch;
    // Lets box queries, such as the nearest-polygon search, descend a tree instead of testing each
    // polygon.
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        return nullptr;
    }
    DetourMeshPtr mesh(dtAllocNavMesh());
    // With DT_TILE_FREE_DATA the mesh owns the buffer once init succeeds; until then it must be
    // freed here.
    if (!mesh || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return nullptr;
    }
    return mesh;
}

// Cell sizes must be above 0 because MakeConfig divides by them. A NaN fails its comparison and is
// rejected too.
bool ValidSettings(const NavMeshBuildSettings& s) {
    return s.cellSize > 0 && s.cellHeight > 0 && s.agentRadius >= 0 && s.agentHeight > 0 &&
           s.agentMaxClimb >= 0 && s.agentMaxSlope >= 0 && s.agentMaxSlope <= 90;
}

}  // namespace

DetourMeshPtr BuildDetourMesh(const NavMeshGeometry& geometry,
                              const NavMeshBuildSettings& settings) {
    if (geometry.walkable.empty() || !ValidSettings(settings)) {
        return nullptr;
    }
    const rcConfig config = MakeConfig(geometry, settings);
    // Checked before anything is allocated, since memory grows with the product of both sides.
    if (config.width <= 0 || config.height <= 0 || config.width > kMaxGridCells ||
        config.height > kMaxGridCells) {
        Log::Warning(
            "The walkable area is too large for a nav mesh: " + std::to_string(config.width) +
            " by " + std::to_string(config.height) + " cells.");
        return nullptr;
    }
    QuietContext context;
    const auto field = Rasterize(context, config, geometry);
    std::unique_ptr<rcCompactHeightfield, CompactDeleter> compact(rcAllocCompactHeightfield());
    if (!field || !compact ||
        !rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *field,
                                   *compact)) {
        return nullptr;
    }
    // Obstacles first, so that the erosion keeps agents clear of them as of walls.
    CarveObstacles(context, config, geometry, *compact);
    // Each step reads the previous one's result: erosion pulls the edges in by the agent's radius,
    // so its centre may walk right up to them, and the regions grow from the distance field. The
    // border size is 0 because there is one tile and no neighbour to join.
    if (!rcErodeWalkableArea(&context, config.walkableRadius, *compact) ||
        !rcBuildDistanceField(&context, *compact) ||
        !rcBuildRegions(&context, *compact, 0, config.minRegionArea, config.mergeRegionArea)) {
        return nullptr;
    }
    std::unique_ptr<rcContourSet, ContourDeleter> contours(rcAllocContourSet());
    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> polys(rcAllocPolyMesh());
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> detail(rcAllocPolyMeshDetail());
    // The short-circuit keeps the stages in order and stops at the first failure. No polygons
    // counts as failure: a floor 0.8 wide, say, vanishes under a radius of 0.5.
    if (!contours || !polys || !detail ||
        !rcBuildContours(&context, *compact, config.maxSimplificationError, config.maxEdgeLen,
                         *contours) ||
        !rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *polys) ||
        polys->npolys == 0 ||
        !rcBuildPolyMeshDetail(&context, *polys, *compact, config.detailSampleDist,
                               config.detailSampleMaxError, *detail)) {
        return nullptr;
    }
    // Detour's data is a packed copy, so the Recast objects can be freed on return.
    return ToDetour(*polys, *detail, settings);
}

}  // namespace engine
