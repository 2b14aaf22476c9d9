/*
 * Turns level triangles into a tiled Detour navigation mesh and answers nearest-point and path
 * queries on it. Build measures the walkable area, has Create lay out an empty tile grid over it,
 * then runs BuildTile for each tile, which sends the nearby triangles through Recast and hands the
 * packed result to Detour. After level geometry changes, TileRange tells which tiles a box
 * affects, and BuildTile replaces them one at a time. The Detour mesh, its query object and the
 * reused buffers live in Detail, so building and querying the same NavMesh must not overlap.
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

// Limits how many polygons one path may cross. A longer route is cut off before the target's
// polygon, which FindPath reports as NoPath.
constexpr int kMaxPathPolygons = 512;
constexpr int kMaxPathPoints = 256;
// Size of the search's node pool. When a search uses it up, Detour returns a partial path, which
// again ends as NoPath.
constexpr int kQueryNodes = 4096;
// The one polygon flag in use: BuildTile sets it on walkable polygons and the filter set up in
// Create demands it. Both sides must agree or queries find nothing.
constexpr unsigned short kWalkableFlag = 1;
// Detour's 32-bit polygon references leave 22 bits for the tile and the polygon within it.
constexpr int kMaxTileBits = 14;

// Returns false so that bool functions can write "return Fail(...)". aError may be null when the
// caller does not want the reason.
bool Fail(std::string* aError, const char* aWhy) {
    if (aError) *aError = aWhy;
    return false;
}

// Owners for Recast's intermediate products.
struct RecastScratch {
    // All start null and are released by the destructor, so BuildTile can return from the middle
    // of the pipeline without cleaning up each product itself.
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* compact = nullptr;
    rcContourSet* contours = nullptr;
    rcPolyMesh* polys = nullptr;
    rcPolyMeshDetail* detail = nullptr;
    ~RecastScratch() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polys);
        rcFreePolyMeshDetail(detail);
    }
};

// The smallest number of bits whose power of two is at least aValue: 1 gives 0, 5 gives 3, 8 gives
// 3.
int CeilLog2(unsigned aValue) {
    int bits = 0;
    while ((1u << bits) < aValue)
        ++bits;
    return bits;
}

}  // namespace

struct NavMesh::Detail {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    // Query buffers, reused.
    mutable dtPolyRef polygons[kMaxPathPolygons];
    // Three floats per corner. These buffers are mutable so that the const FindPath can fill them,
    // which means two threads must not search the same NavMesh at once.
    mutable float corners[kMaxPathPoints * 3];
    // Tile building buffers, reused.
    std::vector<int> tileTriangles;
    std::vector<unsigned char> tileAreas;

    // The walkable polygon nearest aPoint within the search extents, and the point on it.
    bool Nearest(const Vector3& aPoint, const float* aExtents, dtPolyRef& aRef, float* aOnMesh) const {
        // Detour reports success even when no polygon lies within the extents and then leaves the
        // reference at 0, so both conditions are needed.
        return !dtStatusFailed(query->findNearestPoly(&aPoint.x, aExtents, &filter, &aRef, aOnMesh)) &&
               aRef != 0;
    }

    ~Detail() {
        // The query keeps a pointer to the mesh, so it goes first.
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }
};

NavMesh::NavMesh() : _detail(std::make_unique<Detail>()) {}
// Defaulted here, where Detail is a complete type, because the unique_ptr has to be able to delete
// it.
NavMesh::~NavMesh() = default;

std::unique_ptr<NavMesh> NavMesh::Create(const Vector3& aMin, const Vector3& aMax,
                                         const NavMeshSettings& aSettings, std::string* aError) {
    // Written as negated comparisons so that NaN bounds are refused too. Height may be zero, since
    // a flat floor is a valid area; x and z may not.
    if (!(aMax.x > aMin.x) || !(aMax.z > aMin.z) || !(aMax.y >= aMin.y)) {
        Fail(aError, "no area to cover: the walkable surfaces have no extent");
        return nullptr;
    }
    std::unique_ptr<NavMesh> result(new NavMesh());
    NavMesh& m = *result;
    m._settings = aSettings;
    // Without a given cell size, three cells span the agent's radius, but a cell is at least 0.05.
    // A radius of 0.6 gives cells of about 0.2, and then a cell height of about 0.1.
    m._cellSize =
        aSettings.cellSize > 0.0f ? aSettings.cellSize : std::max(aSettings.agentRadius / 3.0f, 0.05f);
    m._cellHeight = aSettings.cellHeight > 0.0f ? aSettings.cellHeight : m._cellSize * 0.5f;
    // No tile size: one tile over the whole area.
    const int wholeCells =
        static_cast<int>(std::ceil(std::max(aMax.x - aMin.x, aMax.z - aMin.z) / m._cellSize));
    // Tile size is counted in cells, not metres. The upper clamp also applies to the single-tile
    // default, so an area wider than 4096 cells is still split into several tiles.
    m._tileCells = std::clamp(aSettings.tileSize > 0 ? aSettings.tileSize : wholeCells, 16, 4096);
    // The margin of extra cells read round each tile: the agent's radius rounded up, plus three.
    // Radius 0.5 with cells of 0.2 gives 3 + 3 = 6. It lets erosion at a tile's edge see the
    // obstacles just beyond it.
    m._borderCells = static_cast<int>(std::ceil(aSettings.agentRadius / m._cellSize)) + 3;
    const float tileWorld = static_cast<float>(m._tileCells) * m._cellSize;
    m._tilesX = std::max(1, static_cast<int>(std::ceil((aMax.x - aMin.x) / tileWorld)));
    m._tilesZ = std::max(1, static_cast<int>(std::ceil((aMax.z - aMin.z) / tileWorld)));
    // Room above the highest surface for an agent standing on it.
    m._min = aMin;
    m._max = Vector3(aMax.x, aMax.y + aSettings.agentHeight, aMax.z);

    // Tiles and polygons share 22 bits, so more tiles leave fewer polygons for each. A 5 by 3 grid
    // has 15 tiles, which takes 4 bits: 16 tile slots and 2^18 polygons per tile. At the limit of
    // 14 bits, 8 remain, or 256 polygons per tile.
    const int tileBits = CeilLog2(static_cast<unsigned>(m._tilesX * m._tilesZ));
    if (tileBits > kMaxTileBits) {
        Fail(aError, "the level is too large for the tile grid (a larger tile size or cell size)");
        return nullptr;
    }
    dtNavMeshParams params{};
    params.orig[0] = m._min.x;
    params.orig[1] = m._min.y;
    params.orig[2] = m._min.z;
    params.tileWidth = tileWorld;
    params.tileHeight = tileWorld;
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << (22 - tileBits);
    Detail& d = *m._detail;
    d.mesh = dtAllocNavMesh();
    if (!d.mesh || dtStatusFailed(d.mesh->init(&params))) {
        Fail(aError, "could not make the navigation mesh's tile grid");
        return nullptr;
    }
    d.query = dtAllocNavMeshQuery();
    if (!d.query || dtStatusFailed(d.query->init(d.mesh, kQueryNodes))) {
        Fail(aError, "could not prepare navigation queries");
        return nullptr;
    }
    d.filter.setIncludeFlags(kWalkableFlag);
    d.filter.setExcludeFlags(0);
    return result;
}

std::unique_ptr<NavMesh> NavMesh::Build(const NavMeshGeometry& aGeometry, const NavMeshSettings& aSettings,
                                        std::string* aError) {
    if (aGeometry.triangleCount() == 0) {
        Fail(aError, "no geometry: the level has no static colliders on the chosen layers");
        return nullptr;
    }
    // The grid covers the walkable triangles; heights come from everything.
    Vector3 lo(0.0f), hi(0.0f), walkLo(0.0f), walkHi(0.0f);
    aGeometry.Bounds(lo, hi);
    bool anyWalkable = false;
    for (int t = 0; t < aGeometry.triangleCount(); ++t) {
        // A triangle beyond the end of the walkable list counts as walkable, so an empty list
        // makes everything walkable. BuildTile applies the same rule.
        if (static_cast<size_t>(t) < aGeometry.walkable.size() && !aGeometry.walkable[static_cast<size_t>(t)])
            continue;
        for (int k = 0; k < 3; ++k) {
            const Vector3& v =
                aGeometry.vertices[static_cast<size_t>(aGeometry.indices[static_cast<size_t>(3 * t + k)])];
            if (!anyWalkable) {
                walkLo = walkHi = v;
                anyWalkable = true;
            }
            // Only x and z matter here; y is zeroed because Create gets its heights from the
            // bounds of the whole geometry.
            walkLo = Vector3(std::min(walkLo.x, v.x), 0.0f, std::min(walkLo.z, v.z));
            walkHi = Vector3(std::max(walkHi.x, v.x), 0.0f, std::max(walkHi.z, v.z));
        }
    }
    if (!anyWalkable) {
        Fail(aError, "nothing is walkable: no colliders on the walkable layers");
        return nullptr;
    }
    std::unique_ptr<NavMesh> mesh =
        Create(Vector3(walkLo.x, lo.y, walkLo.z), Vector3(walkHi.x, hi.y, walkHi.z), aSettings, aError);
    if (!mesh) return nullptr;
    for (int z = 0; z < mesh->_tilesZ; ++z) {
        for (int x = 0; x < mesh->_tilesX; ++x) {
            // One failed tile discards the whole mesh. A tile with nothing to walk on is a
            // success, which is why the polygon count is checked after the loop.
            if (!mesh->BuildTile(x, z, aGeometry, aError)) return nullptr;
        }
    }
    if (mesh->polygonCount() == 0) {
        Fail(aError, "nothing is walkable for this agent (too large, or every surface too steep or too low)");
        return nullptr;
    }
    return mesh;
}

// Gives the inclusive range of tiles whose build would read the box. The box is grown by the
// border because tiles read past their own edges: with 10 m tiles, a 1 m border and the grid
// starting at 0, a box from x 9.5 to 9.8 grows to 8.5..10.8 and touches tiles 0 and 1. On false
// the outputs hold unclamped values and must not be used.
bool NavMesh::TileRange(const Vector3& aMin, const Vector3& aMax, int& aX0, int& aZ0, int& aX1,
                        int& aZ1) const {
    const float tileWorld = static_cast<float>(_tileCells) * _cellSize;
    const float border = static_cast<float>(_borderCells) * _cellSize;
    // Floor rather than a plain cast, which would round -0.5 up to 0 and pull a box outside the
    // grid into the first tile.
    aX0 = static_cast<int>(std::floor((aMin.x - border - _min.x) / tileWorld));
    aZ0 = static_cast<int>(std::floor((aMin.z - border - _min.z) / tileWorld));
    aX1 = static_cast<int>(std::floor((aMax.x + border - _min.x) / tileWorld));
    aZ1 = static_cast<int>(std::floor((aMax.z + border - _min.z) / tileWorld));
    if (aX1 < 0 || aZ1 < 0 || aX0 >= _tilesX || aZ0 >= _tilesZ) return false;
    aX0 = std::max(aX0, 0);
    aZ0 = std::max(aZ0, 0);
    aX1 = std::min(aX1, _tilesX - 1);
    aZ1 = std::min(aZ1, _tilesZ - 1);
    return true;
}

// The tile's square plus the border on each side, over the full height of the grid. With 10 m
// tiles and a 1 m border, tile 1 reads from 9 to 21 m past the grid's minimum.
void NavMesh::TileReadBounds(int aX, int aZ, Vector3& aMin, Vector3& aMax) const {
    const float tileWorld = static_cast<float>(_tileCells) * _cellSize;
    const float border = static_cast<float>(_borderCells) * _cellSize;
    aMin = Vector3(_min.x + static_cast<float>(aX) * tileWorld - border, _min.y,
                   _min.z + static_cast<float>(aZ) * tileWorld - border);
    aMax = Vector3(_min.x + static_cast<float>(aX + 1) * tileWorld + border, _max.y,
                   _min.z + static_cast<float>(aZ + 1) * tileWorld + border);
}

// Builds one tile from scratch and swaps it in. True may also mean that the place is now empty.
// Apart from a bad tile index, which changes nothing, a failure also removes the old tile, so
// paths do not cross ground that no longer matches the level.
bool NavMesh::BuildTile(int aX, int aZ, const NavMeshGeometry& aGeometry, std::string* aError) {
    if (aX < 0 || aZ < 0 || aX >= _tilesX || aZ >= _tilesZ) return Fail(aError, "no such tile");
    Detail& d = *_detail;
    // The old tile serves until the new one replaces it; an empty result leaves the place empty.
    auto removeOld = [&] {
        // Tiles are added with DT_TILE_FREE_DATA, so Detour frees the old data itself and no
        // pointer needs to be taken back.
        if (const dtTileRef old = d.mesh->getTileRefAt(aX, aZ, 0)) d.mesh->removeTile(old, nullptr, nullptr);
    };

    Vector3 lo(0.0f), hi(0.0f);
    TileReadBounds(aX, aZ, lo, hi);
    // The triangles that reach into this tile's read bounds, with their areas: a floor not too steep is
    // walkable, everything else only blocks.
    const float walkableNormalY = std::cos(_settings.agentMaxSlope * 3.14159265f / 180.0f);
    d.tileTriangles.clear();
    d.tileAreas.clear();
    const int triangles = aGeometry.triangleCount();
    for (int t = 0; t < triangles; ++t) {
        const int* tri = &aGeometry.indices[static_cast<size_t>(3 * t)];
        const Vector3& a = aGeometry.vertices[static_cast<size_t>(tri[0])];
        const Vector3& b = aGeometry.vertices[static_cast<size_t>(tri[1])];
        const Vector3& c = aGeometry.vertices[static_cast<size_t>(tri[2])];
        // Compares x and z only. Triangles that merely touch the bounds are kept.
        if (std::max({a.x, b.x, c.x}) < lo.x || std::min({a.x, b.x, c.x}) > hi.x ||
            std::max({a.z, b.z, c.z}) < lo.z || std::min({a.z, b.z, c.z}) > hi.z) {
            continue;
        }
        unsigned char area = RC_NULL_AREA;
        const bool mayWalk =
            static_cast<size_t>(t) >= aGeometry.walkable.size() || aGeometry.walkable[static_cast<size_t>(t)];
        if (mayWalk) {
            const Vector3 n = glm::cross(b - a, c - a);
            const float length = glm::length(n);
            // The winding matters: cross(b - a, c - a) must point up, so a floor wound the other
            // way only blocks. With a 45 degree limit the threshold is about 0.707; a 30 degree
            // slope has 0.866 and passes. The length test keeps degenerate triangles from dividing
            // by zero.
            if (length > 0.0f && n.y / length > walkableNormalY) area = RC_WALKABLE_AREA;
        }
        // Three indices go in for each area, which is what lets the size of tileAreas serve as the
        // triangle count below.
        d.tileTriangles.insert(d.tileTriangles.end(), tri, tri + 3);
        d.tileAreas.push_back(area);
    }
    if (d.tileTriangles.empty()) {
        removeOld();
        return true;
    }

    rcConfig cfg{};
    cfg.cs = _cellSize;
    cfg.ch = _cellHeight;
    cfg.walkableSlopeAngle = _settings.agentMaxSlope;
    // Sizes in cells are rounded against the agent: height and radius up, climb down. With cells
    // 0.2 high, a height of 1.5 becomes 8 cells and a climb of 0.5 becomes 2, so a step of 0.5 is
    // not granted.
    cfg.walkableHeight = static_cast<int>(std::ceil(_settings.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(_settings.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(_settings.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // The setting is an area in world units, so it is divided by the area of a cell: 2 with cells
    // of 0.25 gives 32 cells. The merge area below is already in cells.
    cfg.minRegionArea = static_cast<int>(_settings.minRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = static_cast<int>(20.0f * 20.0f);
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    cfg.tileSize = _tileCells;
    cfg.borderSize = _borderCells;
    // The border lies on both sides, so 64 cells with a border of 6 make 76. This has to match the
    // span from TileReadBounds, which supplies bmin and bmax.
    cfg.width = _tileCells + 2 * _borderCells;
    cfg.height = _tileCells + 2 * _borderCells;
    cfg.bmin[0] = lo.x;
    cfg.bmin[1] = lo.y;
    cfg.bmin[2] = lo.z;
    cfg.bmax[0] = hi.x;
    cfg.bmax[1] = hi.y;
    cfg.bmax[2] = hi.z;

    static_assert(sizeof(Vector3) == 3 * sizeof(float), "Recast reads vertices as packed floats");
    // The whole vertex list is passed, not just this tile's part, because tileTriangles keeps the
    // geometry's original indices.
    const float* vertices = &aGeometry.vertices[0].x;
    const int vertexCount = static_cast<int>(aGeometry.vertices.size());
    const int tileTriangleCount = static_cast<int>(d.tileAreas.size());

    // False turns off Recast's logging and timers.
    rcContext ctx(false);
    RecastScratch s;
    s.solid = rcAllocHeightfield();
    if (!s.solid ||
        !rcCreateHeightfield(&ctx, *s.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        removeOld();
        return Fail(aError, "out of memory for the voxel grid (a smaller tile size or a larger cell size)");
    }
    if (!rcRasterizeTriangles(&ctx, vertices, vertexCount, d.tileTriangles.data(), d.tileAreas.data(),
                              tileTriangleCount, *s.solid, cfg.walkableClimb)) {
        removeOld();
        return Fail(aError, "could not rasterize the level's triangles");
    }
    // The order matters: this pass may mark low obstacles as walkable, and the ledge pass must
    // come after it to rule out those beside a drop.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *s.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *s.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *s.solid);

    s.compact = rcAllocCompactHeightfield();
    // The stages run left to right and each needs the one before it. Erosion pulls the walkable
    // area back from walls by the agent's radius, so paths can treat the agent as a point.
    if (!s.compact ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *s.solid, *s.compact) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *s.compact) ||
        // Monotone regions need no distance field: a quarter less time per tile than watershed regions,
        // for longer polygons that the corridor's string pulling straightens anyway.
        !rcBuildRegionsMonotone(&ctx, *s.compact, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
        removeOld();
        return Fail(aError, "could not build the walkable regions");
    }
    s.contours = rcAllocContourSet();
    s.polys = rcAllocPolyMesh();
    s.detail = rcAllocPolyMeshDetail();
    // All three allocations are tested before the first builder dereferences any of them.
    if (!s.contours || !s.polys || !s.detail ||
        !rcBuildContours(&ctx, *s.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *s.contours) ||
        !rcBuildPolyMesh(&ctx, *s.contours, cfg.maxVertsPerPoly, *s.polys) ||
        !rcBuildPolyMeshDetail(&ctx, *s.polys, *s.compact, cfg.detailSampleDist, cfg.detailSampleMaxError,
                               *s.detail)) {
        removeOld();
        return Fail(aError, "could not build the walkable polygons");
    }
    if (s.polys->npolys == 0) {
        removeOld();
        return true;
    }
    // Detour uses 16-bit vertex indices and would refuse such a tile anyway; checking here gives
    // the caller a reason it can act on.
    if (s.polys->nverts >= 0xFFFF) {
        removeOld();
        return Fail(aError, "too many polygon vertices for one tile (a smaller tile size)");
    }
    // Recast leaves the polygon flags at zero, and the query filter rejects polygons without a
    // flag, so without this loop no query would find the tile.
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
    // These three are in world units, unlike their namesakes in cfg, which are in cells.
    params.walkableHeight = _settings.agentHeight;
    params.walkableRadius = _settings.agentRadius;
    params.walkableClimb = _settings.agentClimb;
    params.tileX = aX;
    // Detour calls the second grid axis y; here it is z.
    params.tileY = aZ;
    params.tileLayer = 0;
    // These bounds come from the polygon mesh, where Recast has already taken the border off.
    // Using lo and hi instead would shift the tile by the border's width.
    rcVcopy(params.bmin, s.polys->bmin);
    rcVcopy(params.bmax, s.polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        removeOld();
        return Fail(aError, "could not pack the navigation mesh tile");
    }
    // Must come before addTile, which refuses a place that is already occupied.
    removeOld();
    if (dtStatusFailed(d.mesh->addTile(data, dataSize, DT_TILE_FREE_DATA, 0, nullptr))) {
        // Detour owns the data only once addTile succeeds, so on failure it is released here.
        dtFree(data);
        return Fail(aError, "could not add the navigation mesh tile");
    }
    return true;
}

int NavMesh::polygonCount() const {
    const dtNavMesh* mesh = _detail->mesh;
    int count = 0;
    for (int i = 0; i < mesh->getMaxTiles(); ++i) {
        // Slots without a tile have no header and are skipped.
        const dtMeshTile* tile = mesh->getTile(i);
        if (tile && tile->header) count += tile->header->polyCount;
    }
    return count;
}

int NavMesh::builtTileCount() const {
    const dtNavMesh* mesh = _detail->mesh;
    int count = 0;
    for (int i = 0; i < mesh->getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh->getTile(i);
        if (tile && tile->header && tile->header->polyCount > 0) ++count;
    }
    return count;
}

bool NavMesh::SamplePosition(const Vector3& aPoint, Vector3& aOnMesh) const {
    dtPolyRef ref = 0;
    float nearest[3];
    // aOnMesh stays as it was when nothing lies within the search extents.
    if (!_detail->Nearest(aPoint, &_settings.searchExtents.x, ref, nearest)) return false;
    aOnMesh = Vector3(nearest[0], nearest[1], nearest[2]);
    return true;
}

PathStatus NavMesh::FindPath(const Vector3& aStart, const Vector3& aTarget,
                             std::vector<Vector3>& aPoints) const {
    // Cleared first, so every result other than Found leaves the list empty.
    aPoints.clear();
    const Detail& d = *_detail;
    const float* extents = &_settings.searchExtents.x;
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    // The start is tested first, so StartOffMesh is the answer when both ends are off the mesh.
    if (!d.Nearest(aStart, extents, startRef, start)) return PathStatus::StartOffMesh;
    if (!d.Nearest(aTarget, extents, endRef, end)) return PathStatus::TargetOffMesh;
    int polygonCount = 0;
    const dtStatus found = d.query->findPath(startRef, endRef, start, end, &d.filter, d.polygons,
                                             &polygonCount, kMaxPathPolygons);
    // A partial path ends short of the target's polygon: the target cannot be reached.
    if (dtStatusFailed(found) || polygonCount == 0 || d.polygons[polygonCount - 1] != endRef) {
        return PathStatus::NoPath;
    }
    int cornerCount = 0;
    // Pulls the polygon corridor tight into corner points. The first is the start as snapped to
    // the mesh, which may differ from aStart.
    if (dtStatusFailed(d.query->findStraightPath(start, end, d.polygons, polygonCount, d.corners, nullptr,
                                                 nullptr, &cornerCount, kMaxPathPoints))) {
        return PathStatus::NoPath;
    }
    for (int i = 0; i < cornerCount; ++i)
        aPoints.emplace_back(d.corners[3 * i], d.corners[3 * i + 1], d.corners[3 * i + 2]);
    return PathStatus::Found;
}

}  // namespace platform
