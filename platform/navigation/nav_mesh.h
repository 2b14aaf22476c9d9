#pragma once
// NavMesh: a navigation mesh built with Recast from world-space triangles, and path queries on it with
// Detour. The mesh is a grid of square tiles over the level's floors, so that a change in one place
// (a gate opening, a crate gone) rebuilds only the tiles it touches while the rest keeps serving.
// Queries allocate nothing.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/navigation/nav_mesh_settings.h"
#include "platform/navigation/path_service.h"

namespace platform {

struct NavMeshGeometry;

class NavMesh {
public:
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // An empty mesh whose tiles cover aMin..aMax in x and z (y: the heights that will be rasterized).
    // Null, with the reason in aError, when the area is empty or too large for the tile grid.
    static std::unique_ptr<NavMesh> Create(const Vector3& aMin, const Vector3& aMax,
                                           const NavMeshSettings& aSettings, std::string* aError = nullptr);
    // Every tile at once, over the walkable triangles' area. Null, with the reason in aError, when nothing
    // walkable comes out of the geometry.
    static std::unique_ptr<NavMesh> Build(const NavMeshGeometry& aGeometry, const NavMeshSettings& aSettings,
                                          std::string* aError = nullptr);

    // The tile grid.
    int tilesX() const { return _tilesX; }
    int tilesZ() const { return _tilesZ; }
    int tileCount() const { return _tilesX * _tilesZ; }
    // The tiles whose built area (their own square and the border they read around it) meets the box,
    // clamped to the grid; false when none does.
    bool TileRange(const Vector3& aMin, const Vector3& aMax, int& aX0, int& aZ0, int& aX1, int& aZ1) const;
    // The box a tile reads its triangles from: its square widened by the border, the grid's heights.
    void TileReadBounds(int aX, int aZ, Vector3& aMin, Vector3& aMax) const;
    // Replaces one tile by what aGeometry gives inside its read bounds (triangles elsewhere are skipped);
    // a tile with nothing walkable is left empty. The other tiles keep serving throughout. False, with
    // the reason in aError, when Recast fails (the tile is then empty).
    bool BuildTile(int aX, int aZ, const NavMeshGeometry& aGeometry, std::string* aError = nullptr);

    // A path's corners from aStart to aTarget into aPoints (replaced), or an error status (aPoints empty).
    PathStatus FindPath(const Vector3& aStart, const Vector3& aTarget, std::vector<Vector3>& aPoints) const;
    // The nearest point on the mesh within the search extents of aPoint.
    bool SamplePosition(const Vector3& aPoint, Vector3& aOnMesh) const;

    int polygonCount() const;
    // Tiles holding at least one polygon.
    int builtTileCount() const;
    const NavMeshSettings& settings() const { return _settings; }
    float cellSize() const { return _cellSize; }

private:
    struct Detail;
    NavMesh();

    NavMeshSettings _settings;
    float _cellSize = 0.0f;
    float _cellHeight = 0.0f;
    Vector3 _min{0.0f};
    Vector3 _max{0.0f};
    int _tilesX = 0;
    int _tilesZ = 0;
    int _tileCells = 0;
    int _borderCells = 0;
    std::unique_ptr<Detail> _detail;
};

}  // namespace platform
