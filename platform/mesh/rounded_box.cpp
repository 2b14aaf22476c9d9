#include "platform/mesh/rounded_box.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/mesh/box.h"
#include "platform/mesh/mesh.h"
#include "platform/mesh/mesh_normals.h"

namespace platform::mesh {

namespace {
float SafeRatio(float aValue, float aSize) {
    return aSize > 0.0f ? aValue / aSize : 0.0f;
}

// Planar UVs projected along the normal's strongest axis.
Vector2 BoxUv(const Vector3& aPosition, const Vector3& aNormal, const Vector3& aSize) {
    Vector3 a = glm::abs(aNormal);
    Vector3 r(SafeRatio(aPosition.x, aSize.x), SafeRatio(aPosition.y, aSize.y),
              SafeRatio(aPosition.z, aSize.z));
    if (a.x >= a.y && a.x >= a.z) return Vector2(r.z, r.y) + 0.5f;
    if (a.y >= a.z) return Vector2(r.x, r.z) + 0.5f;
    return Vector2(r.x, r.y) + 0.5f;
}

class Builder {
public:
    explicit Builder(Mesh& aMesh) : _mesh(aMesh) {}
    // Adds the triangle as given, or reversed when aKeep is false; drops it when two corners meet
    // (a side no longer than the rounding collapses the strips and faces across it).
    void Triangle(uint32_t aA, uint32_t aB, uint32_t aC, bool aKeep) {
        auto p = std::as_const(_mesh).positions();
        if (p[aA] == p[aB] || p[aB] == p[aC] || p[aA] == p[aC]) return;
        if (aKeep) {
            _mesh.AddTriangle(aA, aB, aC);
        } else {
            _mesh.AddTriangle(aA, aC, aB);
        }
    }

private:
    Mesh& _mesh;
};
}  // namespace

Mesh MakeRoundedBox(const RoundedBoxShape& aShape) {
    const Vector3 half = glm::max(aShape.size * 0.5f, Vector3(0.0f));
    const float r = std::clamp(aShape.radius, 0.0f, std::min({half.x, half.y, half.z}));
    const Vector3 inner = half - Vector3(r);
    // Without rounding it is a plain box (and the corner patches would all fold to points).
    if (r <= 0.0f) return MakeBox({aShape.size, aShape.color});
    const int n = std::max(1, aShape.segments);
    const int side = n + 1;

    Mesh mesh;
    mesh.Reserve(static_cast<size_t>(8 * side * (side + 1) / 2),
                 static_cast<size_t>(3 * (8 * n * n + 24 * n + 12)));
    Builder build(mesh);

    // Corner c has sign bit 0 on x, bit 1 on y, bit 2 on z. Its patch point (a, b) has the direction
    // of the weights (n - a - b, a, b) on (x, y, z): (0, 0) looks along x, (n, 0) along y, (0, n) along z.
    std::vector<uint32_t> vertex(static_cast<size_t>(8 * side * side));
    auto at = [&](int aCorner, int aA, int aB) {
        return vertex[static_cast<size_t>((aCorner * side + aA) * side + aB)];
    };
    auto signOf = [](int aCorner) {
        return Vector3((aCorner & 1) ? 1.0f : -1.0f, (aCorner & 2) ? 1.0f : -1.0f,
                       (aCorner & 4) ? 1.0f : -1.0f);
    };
    auto cornerOf = [](float aX, float aY, float aZ) {
        return (aX > 0 ? 1 : 0) | (aY > 0 ? 2 : 0) | (aZ > 0 ? 4 : 0);
    };
    for (int c = 0; c < 8; ++c) {
        const Vector3 sign = signOf(c);
        for (int a = 0; a <= n; ++a) {
            for (int b = 0; a + b <= n; ++b) {
                Vector3 d = glm::normalize(Vector3(static_cast<float>(n - a - b), static_cast<float>(a),
                                                   static_cast<float>(b))) *
                            sign;
                Vector3 p = inner * sign + d * r;
                vertex[static_cast<size_t>((c * side + a) * side + b)] =
                    mesh.AddVertex(p, d, aShape.color, BoxUv(p, d, aShape.size));
            }
        }
    }

    // Corner patches: the (+, +, +) octant winds outward as indexed; a mirror in one axis (or all
    // three) turns it inside out.
    for (int c = 0; c < 8; ++c) {
        const Vector3 s = signOf(c);
        const bool keep = s.x * s.y * s.z > 0.0f;
        for (int a = 0; a < n; ++a) {
            for (int b = 0; a + b < n; ++b) {
                build.Triangle(at(c, a, b), at(c, a + 1, b), at(c, a, b + 1), keep);
                if (a + b < n - 1)
                    build.Triangle(at(c, a + 1, b), at(c, a + 1, b + 1), at(c, a, b + 1), keep);
            }
        }
    }

    // Edge strips join the matching boundary rows of the two corners at either end of an edge. Along x
    // the row runs from the z end to the y end, along y from x to z, along z from y to x (the same walk
    // turned cyclically), with the minus corner first.
    for (float s1 : {-1.0f, 1.0f}) {
        for (float s2 : {-1.0f, 1.0f}) {
            const bool keep = s1 * s2 > 0.0f;
            for (int k = 0; k < n; ++k) {
                // Along x: s1 = y sign, s2 = z sign.
                int m = cornerOf(-1, s1, s2), p = cornerOf(1, s1, s2);
                build.Triangle(at(m, k, n - k), at(p, k, n - k), at(p, k + 1, n - k - 1), keep);
                build.Triangle(at(m, k, n - k), at(p, k + 1, n - k - 1), at(m, k + 1, n - k - 1), keep);
                // Along y: s1 = z sign, s2 = x sign.
                m = cornerOf(s2, -1, s1), p = cornerOf(s2, 1, s1);
                build.Triangle(at(m, 0, k), at(p, 0, k), at(p, 0, k + 1), keep);
                build.Triangle(at(m, 0, k), at(p, 0, k + 1), at(m, 0, k + 1), keep);
                // Along z: s1 = x sign, s2 = y sign.
                m = cornerOf(s1, s2, -1), p = cornerOf(s1, s2, 1);
                build.Triangle(at(m, n - k, 0), at(p, n - k, 0), at(p, n - k - 1, 0), keep);
                build.Triangle(at(m, n - k, 0), at(p, n - k - 1, 0), at(m, n - k - 1, 0), keep);
            }
        }
    }

    // Faces: the four corners' points that look along the face's axis, walked (-,-), (+,-), (+,+), (-,+)
    // over the next two axes in cyclic order.
    for (int axis = 0; axis < 3; ++axis) {
        const int b = (axis + 1) % 3, c = (axis + 2) % 3;
        for (float s : {-1.0f, 1.0f}) {
            uint32_t q[4];
            static constexpr float kWalk[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (int i = 0; i < 4; ++i) {
                Vector3 sign(0.0f);
                sign[axis] = s;
                sign[b] = kWalk[i][0];
                sign[c] = kWalk[i][1];
                int corner = cornerOf(sign.x, sign.y, sign.z);
                q[i] = axis == 0 ? at(corner, 0, 0) : axis == 1 ? at(corner, n, 0) : at(corner, 0, n);
            }
            build.Triangle(q[0], q[1], q[2], s > 0.0f);
            build.Triangle(q[0], q[2], q[3], s > 0.0f);
        }
    }

    ApplyShading(mesh, aShape.shading);
    mesh.RecalculateBounds();
    return mesh;
}

}  // namespace platform::mesh
