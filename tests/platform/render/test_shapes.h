#pragma once
// Primitives from the mesh library, in the few forms the renderer's tests and benchmark use.

#include <memory>

#include "platform/mesh/box.h"
#include "platform/mesh/cone.h"
#include "platform/mesh/cylinder.h"
#include "platform/mesh/hex_color.h"
#include "platform/mesh/mesh.h"
#include "platform/mesh/mesh_transform.h"
#include "platform/mesh/plane.h"
#include "platform/mesh/uv_sphere.h"
#include "platform/render/render_mesh.h"

namespace quarrow::test {

using platform::mesh::Mesh;

using platform::mesh::HexColor;

inline std::shared_ptr<platform::RenderMesh> Upload(const Mesh& aMesh, const char* aName = "") {
    return platform::RenderMesh::Create(aMesh, aName);
}

inline Mesh Box(const platform::Vector3& aSize, const platform::Color& aColor) {
    return platform::mesh::MakeBox({aSize, aColor});
}

inline Mesh Sphere(float aRadius, const platform::Color& aColor, int aSegments = 12, int aRings = 8) {
    return platform::mesh::MakeSphere({aRadius, aSegments, aRings, aColor, platform::mesh::Shading::Smooth});
}

// Standing on its pivot.
inline Mesh Cylinder(float aRadius, float aHeight, const platform::Color& aColor, int aSides = 12) {
    platform::mesh::CylinderShape s;
    s.radius = aRadius;
    s.height = aHeight;
    s.sides = aSides;
    s.color = aColor;
    return platform::mesh::MakeCylinder(s);
}

inline Mesh Cone(float aRadius, float aHeight, const platform::Color& aColor, int aSides = 12) {
    platform::mesh::ConeShape s;
    s.radius = aRadius;
    s.height = aHeight;
    s.sides = aSides;
    s.color = aColor;
    return platform::mesh::MakeCone(s);
}

// Lying flat at y 0, facing up.
inline Mesh Plane(float aWidth, float aDepth, const platform::Color& aColor) {
    return platform::mesh::MakePlane({platform::Vector2(aWidth, aDepth), 1, 1, aColor});
}

// Standing upright in the XY plane facing -Z (towards a camera looking along +Z).
inline Mesh UprightQuad(float aWidth, float aHeight,
                        const platform::Color& aColor = platform::Color::White()) {
    Mesh m = Plane(aWidth, aHeight, aColor);
    platform::mesh::Placement p;
    p.rotation = {-90.0f, 0.0f, 0.0f};
    platform::mesh::ApplyTransform(m, p);
    return m;
}

}  // namespace quarrow::test
