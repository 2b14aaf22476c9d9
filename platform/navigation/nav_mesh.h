#pragma once
// NavMesh: a navigation mesh built with Recast from world-space triangles, and path queries on it with
// Detour. Built once per level (see Navigation::BuildFromLevel); queries allocate nothing.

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

    // Null, with the reason in aError, when nothing walkable comes out of the geometry.
    static std::unique_ptr<NavMesh> Build(const NavMeshGeometry& aGeometry, const NavMeshSettings& aSettings,
                                          std::string* aError = nullptr);

    // A path's corners from aStart to aTarget into aPoints (replaced), or an error status (aPoints empty).
    PathStatus FindPath(const Vector3& aStart, const Vector3& aTarget, std::vector<Vector3>& aPoints) const;
    // The nearest point on the mesh within the search extents of aPoint.
    bool SamplePosition(const Vector3& aPoint, Vector3& aOnMesh) const;

    int polygonCount() const;
    const NavMeshSettings& settings() const { return _settings; }

private:
    struct Detail;
    NavMesh();

    NavMeshSettings _settings;
    std::unique_ptr<Detail> _detail;
};

}  // namespace platform
