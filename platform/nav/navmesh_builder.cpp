/*
 * Turns triangles and obstacle footprints into a single-tile navigation mesh. NavGeometry collects
 * the shapes in world space and makes the triangles' winding reliable, since the slope test reads
 * the facing from it. buildNavMesh then runs the Recast stages in a fixed order, each using the
 * result of the one before: voxels, walkable filters, obstacle cuts, erosion, regions, outlines,
 * polygons and heights. Detour packs the outcome into a tile. Each failure returns early with an
 * error text and no mesh, and the intermediate results free themselves.
 */
#include "platform/nav/navmesh_builder.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/log.h"

namespace engine::nav_detail {
namespace {

// Grids beyond this many cells are coarsened, so a huge floor cannot exhaust memory.
constexpr double kMaxCells = 4.0e6;

// Passes the library's warnings and errors to the engine log and drops its progress messages.
class LogContext : public rcContext {
  public:
    LogContext() : rcContext(true) {}

  protected:
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        if (category == RC_LOG_PROGRESS) return;
        // A negative length would turn into a huge size in the cast, so it is raised to 0 first.
        log::warn("nav: floor build: " + std::string(message, static_cast<size_t>(std::max(length, 0))));
    }
};

// Ties a library type to its own free function, which has to match its alloc function. The owning
// pointers below rely on it at every early return.
template <class T, void (*Free)(T*)>
struct Freer {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield =
    std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, Freer<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, Freer<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, Freer<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

std::array<Vec3, 8> boxCorners(Vec3 center, Vec3 half, Quat rotation) {
    std::array<Vec3, 8> out;
    for (int i = 0; i < 8; ++i) {
        // The bits of the index choose the signs of x, y and z: corner 5 is binary 101, so +x, -y,
        // +z. The face table in addBox depends on this numbering.
        const Vec3 local{(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z};
        out[static_cast<size_t>(i)] = center + rotation * local;
    }
    return out;
}

// Convex hull on the xz plane (monotone chain).
std::vector<Vec2> hull(std::vector<Vec2> points) {
    // Sorting by x, then y, lets one sweep build the lower side and a sweep back the upper side.
    // `points` must not be empty, as the second sweep starts from size() - 1.
    std::sort(points.begin(), points.end(),
              [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Positive when o, a, b turn left. The sweeps drop a point on a zero as well, which removes
    // duplicates and points along an edge.
    auto cross = [](Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    std::vector<Vec2> out(points.size() * 2);
    size_t k = 0;
    for (const Vec2& p : points) {
        while (k >= 2 && cross(out[k - 2], out[k - 1], p) <= 0) --k;
        out[k++] = p;
    }
    // `lower` keeps this sweep from popping points of the finished lower side.
    for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(out[k - 2], out[k - 1], points[i]) <= 0) --k;
        out[k++] = points[i];
    }
    // The second sweep ends on the starting point again, so the last entry is dropped. An upright
    // box projects to 8 points in 4 equal pairs and comes out as 4.
    out.resize(k > 1 ? k - 1 : k);
    return out;
}

}  // namespace

// Adds the 8 corners once and 12 triangles that index them, offset by the vertices already
// present.
void NavGeometry::addBox(Vec3 center, Vec3 half, Quat rotation) {
    const auto corners = boxCorners(center, half, rotation);
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), corners.begin(), corners.end());
    // Each face as two triangles; the winding is fixed below so every face points out of the box.
    static constexpr int kFaces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                         {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    for (const auto& f : kFaces) {
        for (const auto& tri : {std::array<int, 3>{f[0], f[1], f[2]}, std::array<int, 3>{f[0], f[2], f[3]}}) {
            const Vec3 a = corners[static_cast<size_t>(tri[0])], b = corners[static_cast<size_t>(tri[1])],
                       c = corners[static_cast<size_t>(tri[2])];
            const Vec3 normal = glm::cross(b - a, c - a);
            // Compares the normal with the direction from the centre to the triangle. For the top
            // face of a box with half size 1, corners 2, 3, 7 give a normal of (0, -4, 0), so the
            // last two are swapped and it faces up. The test also holds for negative half sizes,
            // which mirror the corners.
            const bool outward = glm::dot(normal, (a + b + c) / 3.0f - center) > 0;
            triangles.push_back(base + tri[0]);
            triangles.push_back(base + (outward ? tri[1] : tri[2]));
            triangles.push_back(base + (outward ? tri[2] : tri[1]));
        }
    }
}

void NavGeometry::addPlane(Vec3 center, Vec2 half, Quat rotation) {
    const int base = static_cast<int>(vertices.size());
    for (Vec2 corner : {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)})
        vertices.push_back(center + rotation * Vec3(corner.x * half.x, 0, corner.y * half.y));
    const Vec3 up = rotation * Vec3(0, 1, 0);
    const Vec3 normal =
        glm::cross(vertices[static_cast<size_t>(base + 1)] - vertices[static_cast<size_t>(base)],
                   vertices[static_cast<size_t>(base + 2)] - vertices[static_cast<size_t>(base)]);
    // The rotated up axis decides the facing, so a plane turned upside down faces down and does
    // not count as floor. Unrotated with half sizes of 1, the normal's y is -4 and both triangles
    // are swapped.
    const bool facesUp = glm::dot(normal, up) > 0;
    for (const auto& tri : {std::array<int, 3>{0, 1, 2}, std::array<int, 3>{0, 2, 3}}) {
        triangles.push_back(base + tri[0]);
        triangles.push_back(base + (facesUp ? tri[1] : tri[2]));
        triangles.push_back(base + (facesUp ? tri[2] : tri[1]));
    }
}

// Reduces the box to its outline seen from above and a height range. A tilted box therefore blocks
// the whole upright column around it, not just its own volume.
void NavGeometry::addObstacle(Vec3 center, Vec3 half, Quat rotation) {
    Obstacle o;
    std::vector<Vec2> points;
    o.minY = 1e30f;
    o.maxY = -1e30f;
    for (const Vec3& p : boxCorners(center, half, rotation)) {
        points.emplace_back(p.x, p.z);
        o.minY = std::min(o.minY, p.y);
        o.maxY = std::max(o.maxY, p.y);
    }
    o.footprint = hull(std::move(points));
    // A box with no area from above leaves fewer than three points and cuts nothing.
    if (o.footprint.size() >= 3) obstacles.push_back(std::move(o));
}

NavBuildResult buildNavMesh(const NavGeometry& geometry, const NavBuildSettings& settings) {
    NavBuildResult result;
    // Also guards the access to the first vertex below.
    if (geometry.triangles.empty()) {
        result.error = "there is nothing walkable";
        return result;
    }
    LogContext ctx;
    const float radius = std::max(settings.agentRadius, 0.01f);
    const float height = std::max(settings.agentHeight, 0.1f);
    const float climb = std::max(settings.agentMaxClimb, 0.0f);

    rcConfig cfg{};
    // A radius of 0.5 gives cells of about 0.167. The clamp keeps tiny agents from asking for
    // extreme grids and large ones from getting a coarse floor.
    cfg.cs = settings.cellSize > 0 ? settings.cellSize : std::clamp(radius / 3.0f, 0.05f, 0.5f);
    const auto* verts = &geometry.vertices[0].x;
    const int nverts = static_cast<int>(geometry.vertices.size());
    const int ntris = static_cast<int>(geometry.triangles.size() / 3);
    rcCalcBounds(verts, nverts, cfg.bmin, cfg.bmax);
    for (;;) {
        rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
        // The product is taken in double because it can overflow an int. Each round divides the
        // count by about 2.25: a 1000 by 1000 floor at 0.167 starts near 36 million cells and
        // passes after three rounds, with cells of about 0.56. A cell size set by the user is
        // coarsened too.
        if (static_cast<double>(cfg.width) * cfg.height <= kMaxCells) break;
        cfg.cs *= 1.5f;
    }
    // Fine heights keep agents within a couple of centimetres of the floor top; the span heights of the
    // library hold 13 bits, which bounds how fine they can be for a tall scene.
    cfg.ch = std::max({0.02f, cfg.cs * 0.25f, (cfg.bmax[1] - cfg.bmin[1] + height) / 8000.0f});
    cfg.walkableSlopeAngle = std::clamp(settings.agentMaxSlope, 0.0f, 89.0f);
    // Height and radius round up and climb rounds down, so the grid errs on the strict side. With
    // cells of 0.2 a radius of 0.5 is 2.5 cells and becomes 3; with steps of 0.042 a climb of 0.4
    // is 9.6 steps and becomes 9.
    cfg.walkableHeight = static_cast<int>(std::ceil(height / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(climb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(radius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Counted in cells, so the real area grows with the cell size: at 0.167, isolated patches
    // under about 1.8 square units vanish. Regions below the second limit are merged into
    // neighbours where possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    // Detour refuses polygons with more vertices than this.
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    // Room above the highest floor for the agents' height.
    cfg.bmax[1] += height;

    Heightfield solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        result.error = "out of memory for the height field";
        return result;
    }
    // Zero means not walkable; the next call marks the triangles that are flat enough. Steep ones
    // are still rasterised, so walls take up space and block the way.
    std::vector<unsigned char> areas(static_cast<size_t>(ntris), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, geometry.triangles.data(), ntris,
                            areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, nverts, geometry.triangles.data(), areas.data(), ntris, *solid,
                              cfg.walkableClimb)) {
        result.error = "the shapes could not be rasterised";
        return result;
    }
    // The order counts. Low steps are first made walkable, then spans beside a drop deeper than
    // the climb lose that mark, and last those without head room.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    CompactHeightfield chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
        result.error = "the compact height field could not be built";
        return result;
    }
    // The compact field holds its own data, so the large grid can be freed before the next stages
    // allocate theirs.
    solid.reset();
    // Obstacles are cut out before the erosion, so agents keep their radius away from them too.
    for (const NavGeometry::Obstacle& o : geometry.obstacles) {
        std::vector<float> poly;
        for (const Vec2& p : o.footprint) poly.insert(poly.end(), {p.x, o.minY, p.y});
        // The range starts lower than the box by the climb, or at least one height step, so the
        // floor it rests on is cut despite the rounding of heights. A base at 0.3 with a climb of
        // 0.4 cuts floor down to -0.1.
        rcMarkConvexPolyArea(&ctx, poly.data(), static_cast<int>(o.footprint.size()),
                             o.minY - std::max(climb, cfg.ch), o.maxY, RC_NULL_AREA, *chf);
    }
    // The conditions run left to right and must stay in this order: distances are measured to the
    // eroded edges, and regions grow from the distances. The border is 0 because there is just one
    // tile.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        result.error = "the floor regions could not be built";
        return result;
    }
    ContourSet contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
        result.error = "the floor outlines could not be built";
        return result;
    }
    PolyMesh pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *pmesh)) {
        result.error = "the floor polygons could not be built";
        return result;
    }
    PolyMeshDetail dmesh(rcAllocPolyMeshDetail());
    if (!dmesh ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
        result.error = "the floor heights could not be built";
        return result;
    }
    // The stages above also succeed when erosion and filters leave nothing, so this case is caught
    // here to give a useful reason.
    if (pmesh->npolys == 0) {
        result.error = "no floor is left for an agent of radius " + std::to_string(radius) + " and height " +
                       std::to_string(height);
        return result;
    }
    // Recast leaves the flags for the caller to fill. The query filters accept only kWalkFlag, so
    // a polygon without it would be invisible to every search.
    for (int i = 0; i < pmesh->npolys; ++i)
        pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // These three are in world units, unlike the cell counts of the same names in cfg.
    params.walkableHeight = height;
    params.walkableRadius = radius;
    params.walkableClimb = climb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        result.error = "the floor is too large for one navigation tile";
        return result;
    }
    NavMeshPtr mesh(dtAllocNavMesh());
    // With this flag the mesh takes over `data` and frees it along with itself.
    if (!mesh || dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);  // a mesh that failed to take the tile does not own it
        result.error = "the navigation mesh could not be made";
        return result;
    }
    // Set only here, so a null mesh is the sign of failure and `error` then holds the reason.
    result.mesh = std::move(mesh);
    result.polygonCount = pmesh->npolys;
    return result;
}

}  // namespace engine::nav_detail
