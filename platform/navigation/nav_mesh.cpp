/*
 * Build takes triangles through Recast's stages (voxels, walkable regions, contours, polygons) and
 * packs the result into a single Detour tile. Detail owns that mesh and the query object that
 * searches it. Both kinds of query first snap their points to the mesh through Detail::Nearest,
 * using the search extents kept from the build settings. The query object and its buffers are
 * reused by const methods, so one NavMesh must not be queried from two threads at once.
 */
#include "platform/navigation/nav_mesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>

#include "platform/navigation/nav_mesh_geometry.h"

namespace platform {
namespace {

// The longest chain of polygons a path may cross. A longer one is cut short of the target's
// polygon, so FindPath answers NoPath.
constexpr int kMaxPathPolygons = 512;
constexpr int kMaxPathPoints = 256;
// Search nodes for one query. A search that runs out of them gives a partial path, which also ends
// as NoPath.
constexpr int kQueryNodes = 4096;
// Build sets this bit on walkable polygons and the query filter requires it, so both sides must
// use the same value.
constexpr unsigned short kWalkableFlag = 1;

// No mesh, with the reason in aError.
std::unique_ptr<NavMesh> Fail(std::string* aError, const char* aWhy) {
    if (aError) *aError = aWhy;
    return nullptr;
}

// Owners for Recast's intermediate products.
struct RecastScratch {
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* compact = nullptr;
    rcContourSet* contours = nullptr;
    rcPolyMesh* polys = nullptr;
    rcPolyMeshDetail* detail = nullptr;
    // Runs on each return from Build, early failures included. Stages not reached are still null,
    // which Recast's free functions accept.
    ~RecastScratch() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polys);
        rcFreePolyMeshDetail(detail);
    }
};

}  // namespace

// Keeps the Detour types out of the header.
struct NavMesh::Detail {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    // Query buffers, reused.
    mutable dtPolyRef polygons[kMaxPathPolygons];
    mutable float corners[kMaxPathPoints * 3];

    // The walkable polygon nearest aPoint within the search extents, and the point on it.
    bool Nearest(const Vector3& aPoint, const float* aExtents, dtPolyRef& aRef, float* aOnMesh) const {
        // Detour reports success even when no polygon lies within the extents and then leaves the
        // reference at 0, so both are checked. aOnMesh holds a point only when this returns true.
        return !dtStatusFailed(query->findNearestPoly(&aPoint.x, aExtents, &filter, &aRef, aOnMesh)) &&
               aRef != 0;
    }

    ~Detail() {
        // The query refers to the mesh, so it goes first.
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }
};

NavMesh::NavMesh() : _detail(std::make_unique<Detail>()) {}
// Defined here because unique_ptr needs the complete Detail to delete it.
NavMesh::~NavMesh() = default;

std::unique_ptr<NavMesh> NavMesh::Build(const NavMeshGeometry& aGeometry, const NavMeshSettings& aSettings,
                                        std::string* aError) {
    const int vertexCount = static_cast<int>(aGeometry.vertices.size());
    const int triangleCount = aGeometry.triangleCount();
    // Must come before the address of the first vertex is taken, which needs a non-empty list.
    if (triangleCount == 0) {
        return Fail(aError, "no geometry: the level has no static colliders on the chosen layers");
    }
    const float* vertices = &aGeometry.vertices[0].x;
    static_assert(sizeof(Vector3) == 3 * sizeof(float), "Recast reads vertices as packed floats");

    rcConfig cfg{};
    // With the default radius of 0.5 the cell is about 0.167 across and 0.083 high. The floor of
    // 0.05 keeps a very thin agent from making the grid explode in size.
    cfg.cs = aSettings.cellSize > 0.0f ? aSettings.cellSize : std::max(aSettings.agentRadius / 3.0f, 0.05f);
    cfg.ch = aSettings.cellHeight > 0.0f ? aSettings.cellHeight : cfg.cs * 0.5f;
    cfg.walkableSlopeAngle = aSettings.agentMaxSlope;
    // Metres become whole voxels, rounded against the agent: height and radius up, climb down. A
    // climb of 0.4 with cells 0.083 high is 4.8 voxels and counts as 4; a radius of 0.5 with cells
    // 0.3 wide is 1.67 and counts as 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(aSettings.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(aSettings.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(aSettings.agentRadius / cfg.cs));
    // 12 metres expressed in cells: 48 for a cell of 0.25.
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Square metres become a count of cells: 1.0 with a cell of 0.25 gives 16.
    cfg.minRegionArea = static_cast<int>(aSettings.minRegionArea / (cfg.cs * cfg.cs));
    // Already in cells, so its real area follows the cell size: 400 cells of 0.25 cover 25 square
    // metres.
    cfg.mergeRegionArea = static_cast<int>(20.0f * 20.0f);
    // Detour cannot pack polygons with more vertices than this.
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(vertices, vertexCount, cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    rcContext ctx(false);
    RecastScratch s;
    s.solid = rcAllocHeightfield();
    if (!s.solid ||
        !rcCreateHeightfield(&ctx, *s.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        return Fail(aError, "out of memory for the voxel grid (a smaller level or a larger cell size)");
    }
    // Zero is Recast's unwalkable area, and the next call marks just the triangles that face up
    // within the slope limit. Winding therefore matters: a floor wound downwards stays unwalkable.
    // The unmarked triangles are still rasterized, as obstacles.
    std::vector<unsigned char> areas(static_cast<size_t>(triangleCount), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, vertices, vertexCount, aGeometry.indices.data(),
                            triangleCount, areas.data());
    if (!rcRasterizeTriangles(&ctx, vertices, vertexCount, aGeometry.indices.data(), areas.data(),
                              triangleCount, *s.solid, cfg.walkableClimb)) {
        return Fail(aError, "could not rasterize the level's triangles");
    }
    // This filter comes first because it makes low obstacles such as kerbs walkable again, and run
    // later it could restore spans that the ledge filter removed. The last one drops spans without
    // headroom for the agent.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *s.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *s.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *s.solid);

    s.compact = rcAllocCompactHeightfield();
    // The steps depend on each other, and the chain stops at the first failure. Erosion pulls the
    // walkable area back from walls by the agent's radius, so paths can treat the agent as a
    // point; the regions are then grown from the distance field.
    if (!s.compact ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *s.solid, *s.compact) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *s.compact) ||
        !rcBuildDistanceField(&ctx, *s.compact) ||
        !rcBuildRegions(&ctx, *s.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        return Fail(aError, "could not build the walkable regions");
    }
    s.contours = rcAllocContourSet();
    s.polys = rcAllocPolyMesh();
    s.detail = rcAllocPolyMeshDetail();
    // Contours outline the regions, polygons fill the contours, and the detail mesh adds the
    // surface heights that the flat polygons lose.
    if (!s.contours || !s.polys || !s.detail ||
        !rcBuildContours(&ctx, *s.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *s.contours) ||
        !rcBuildPolyMesh(&ctx, *s.contours, cfg.maxVertsPerPoly, *s.polys) ||
        !rcBuildPolyMeshDetail(&ctx, *s.polys, *s.compact, cfg.detailSampleDist, cfg.detailSampleMaxError,
                               *s.detail)) {
        return Fail(aError, "could not build the walkable polygons");
    }
    // An empty result is no failure to Recast, so it needs its own check.
    if (s.polys->npolys == 0) {
        return Fail(aError,
                    "nothing is walkable for this agent (too large, or every surface too steep or too low)");
    }
    // Detour's vertex indices are 16 bits wide and it refuses such a tile; checking here gives the
    // caller a usable reason.
    if (s.polys->nverts >= 0xFFFF) {
        return Fail(aError, "too many polygon vertices for one tile (a larger cell size)");
    }
    // Recast leaves the flags at zero, and the filter would then reject every polygon.
    for (int i = 0; i < s.polys->npolys; ++i)
        s.polys->flags[i] = s.polys->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

    dtNavMeshCreateParams params{};
    params.verts = s.polys->verts;
    params.vertCount = s.polys->nverts;
    params.polys = s.polys->polys;
    params.polyAreas = s.polys->areas;
    params.polyFlags = s.polys->flags;
    params.polyCount = s.polys->npolys;
    params.nvp = s.polys->nvp;
    params.detailMeshes = s.detail->meshes;
    params.detailVerts = s.detail->verts;
    params.detailVertsCount = s.detail->nverts;
    params.detailTris = s.detail->tris;
    params.detailTriCount = s.detail->ntris;
    // These three are in world units, unlike the voxel counts in cfg.
    params.walkableHeight = aSettings.agentHeight;
    params.walkableRadius = aSettings.agentRadius;
    params.walkableClimb = aSettings.agentClimb;
    rcVcopy(params.bmin, s.polys->bmin);
    rcVcopy(params.bmax, s.polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    // The tree lets nearest-polygon lookups skip most of the tile instead of scanning it.
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        return Fail(aError, "could not pack the navigation mesh");
    }

    // make_unique cannot reach the private constructor. From here on, a failure frees the Detour
    // objects through the destructor.
    std::unique_ptr<NavMesh> result(new NavMesh());
    result->_settings = aSettings;
    Detail& d = *result->_detail;
    d.mesh = dtAllocNavMesh();
    // With this flag the loaded tile's data belongs to the mesh, which frees it along with the
    // tile.
    if (!d.mesh || dtStatusFailed(d.mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        if (!d.mesh) dtFree(data);
        return Fail(aError, "could not load the navigation mesh");
    }
    d.query = dtAllocNavMeshQuery();
    if (!d.query || dtStatusFailed(d.query->init(d.mesh, kQueryNodes))) {
        return Fail(aError, "could not prepare navigation queries");
    }
    d.filter.setIncludeFlags(kWalkableFlag);
    d.filter.setExcludeFlags(0);
    return result;
}

int NavMesh::polygonCount() const {
    const dtNavMesh* mesh = _detail->mesh;
    int count = 0;
    for (int i = 0; i < mesh->getMaxTiles(); ++i) {
        // Tile slots without a header are empty.
        const dtMeshTile* tile = mesh->getTile(i);
        if (tile && tile->header) count += tile->header->polyCount;
    }
    return count;
}

bool NavMesh::SamplePosition(const Vector3& aPoint, Vector3& aOnMesh) const {
    dtPolyRef ref = 0;
    float nearest[3];
    // On failure aOnMesh is left untouched.
    if (!_detail->Nearest(aPoint, &_settings.searchExtents.x, ref, nearest)) return false;
    aOnMesh = Vector3(nearest[0], nearest[1], nearest[2]);
    return true;
}

PathStatus NavMesh::FindPath(const Vector3& aStart, const Vector3& aTarget,
                             std::vector<Vector3>& aPoints) const {
    // Cleared first, so that each early return leaves the list empty.
    aPoints.clear();
    const Detail& d = *_detail;
    const float* extents = &_settings.searchExtents.x;
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    if (!d.Nearest(aStart, extents, startRef, start)) return PathStatus::StartOffMesh;
    if (!d.Nearest(aTarget, extents, endRef, end)) return PathStatus::TargetOffMesh;
    int polygonCount = 0;
    // This yields the chain of polygons to cross, not points. It starts from the snapped
    // positions, since the given ones may lie off the mesh.
    const dtStatus found = d.query->findPath(startRef, endRef, start, end, &d.filter, d.polygons,
                                             &polygonCount, kMaxPathPolygons);
    // A partial path ends short of the target's polygon: the target cannot be reached.
    if (dtStatusFailed(found) || polygonCount == 0 || d.polygons[polygonCount - 1] != endRef) {
        return PathStatus::NoPath;
    }
    // Pulls the path taut through the polygon chain, keeping just the points where it turns. A
    // clear straight run gives two corners, the start and the end.
    int cornerCount = 0;
    if (dtStatusFailed(d.query->findStraightPath(start, end, d.polygons, polygonCount, d.corners, nullptr,
                                                 nullptr, &cornerCount, kMaxPathPoints))) {
        return PathStatus::NoPath;
    }
    for (int i = 0; i < cornerCount; ++i)
        aPoints.emplace_back(d.corners[3 * i], d.corners[3 * i + 1], d.corners[3 * i + 2]);
    return PathStatus::Found;
}

}  // namespace platform
