#pragma once
// Small primitive meshes for the renderer's tests and benchmark, standing in for the procedural mesh
// library until it lands (they only need to look like primitives and wind the renderer's way: front faces
// clockwise from outside, cross(b - a, c - a) pointing out).

#include <cmath>
#include <memory>
#include <span>
#include <vector>

#include "platform/render/render_mesh.h"

namespace quarrow::test {

struct TestMesh {
    std::vector<platform::Vector3> positionList;
    std::vector<platform::Vector3> normalList;
    std::vector<platform::Color> colorList;
    std::vector<platform::Vector2> uvList;
    std::vector<uint32_t> indexList;

    std::span<const platform::Vector3> positions() const { return positionList; }
    std::span<const platform::Vector3> normals() const { return normalList; }
    std::span<const platform::Color> colors() const { return colorList; }
    std::span<const platform::Vector2> uvs() const { return uvList; }
    std::span<const uint32_t> indices() const { return indexList; }

    uint32_t Vertex(const platform::Vector3& aPosition, const platform::Vector3& aNormal, const platform::Color& aColor,
                    const platform::Vector2& aUv = platform::Vector2(0.0f)) {
        positionList.push_back(aPosition);
        normalList.push_back(aNormal);
        colorList.push_back(aColor);
        uvList.push_back(aUv);
        return static_cast<uint32_t>(positionList.size() - 1);
    }
    // Adds the triangle wound so that its face normal agrees with its vertices' normals.
    void Triangle(uint32_t aA, uint32_t aB, uint32_t aC) {
        const platform::Vector3 face =
            glm::cross(positionList[aB] - positionList[aA], positionList[aC] - positionList[aA]);
        const platform::Vector3 normal = normalList[aA] + normalList[aB] + normalList[aC];
        if (glm::dot(face, normal) < 0.0f) std::swap(aB, aC);
        indexList.insert(indexList.end(), {aA, aB, aC});
    }
    void Quad(uint32_t aA, uint32_t aB, uint32_t aC, uint32_t aD) {
        Triangle(aA, aB, aC);
        Triangle(aA, aC, aD);
    }
    std::shared_ptr<platform::RenderMesh> Upload(const char* aName = "") const {
        return platform::RenderMesh::Create(platform::MeshDataOf(*this), aName);
    }
};

constexpr platform::Color Hex(uint32_t aRgb, float aAlpha = 1.0f) {
    return platform::Color(static_cast<float>((aRgb >> 16) & 0xFFu) / 255.0f,
                           static_cast<float>((aRgb >> 8) & 0xFFu) / 255.0f, static_cast<float>(aRgb & 0xFFu) / 255.0f,
                           aAlpha);
}

// Centred on the pivot.
inline TestMesh Box(const platform::Vector3& aSize, const platform::Color& aColor) {
    using platform::Vector3;
    TestMesh m;
    const Vector3 h = aSize * 0.5f;
    const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3& n : normals) {
        const Vector3 u = std::fabs(n.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
        const Vector3 v = glm::cross(n, u);
        uint32_t corner[4];
        const float su[4] = {-1, 1, 1, -1};
        const float sv[4] = {-1, -1, 1, 1};
        for (int k = 0; k < 4; ++k) {
            corner[k] = m.Vertex((n + u * su[k] + v * sv[k]) * h, n, aColor, {su[k] * 0.5f + 0.5f, sv[k] * 0.5f + 0.5f});
        }
        m.Quad(corner[0], corner[1], corner[2], corner[3]);
    }
    return m;
}

// Centred on the pivot; smooth normals.
inline TestMesh Sphere(float aRadius, const platform::Color& aColor, int aSegments = 12, int aRings = 8) {
    using platform::Vector3;
    TestMesh m;
    for (int r = 0; r <= aRings; ++r) {
        const float phi = 3.14159265f * static_cast<float>(r) / static_cast<float>(aRings);
        for (int s = 0; s <= aSegments; ++s) {
            const float theta = 6.2831853f * static_cast<float>(s) / static_cast<float>(aSegments);
            const Vector3 n(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
            m.Vertex(n * aRadius, n, aColor);
        }
    }
    const uint32_t row = static_cast<uint32_t>(aSegments + 1);
    for (uint32_t r = 0; r < static_cast<uint32_t>(aRings); ++r) {
        for (uint32_t s = 0; s < static_cast<uint32_t>(aSegments); ++s) {
            const uint32_t a = r * row + s, b = a + 1, c = a + row + 1, d = a + row;
            if (r != 0) m.Triangle(a, b, c);
            if (r + 1 != static_cast<uint32_t>(aRings)) m.Triangle(a, c, d);
        }
    }
    return m;
}

// Pivot at the bottom centre; aTopRadius 0 makes a cone.
inline TestMesh Cylinder(float aRadius, float aHeight, const platform::Color& aColor, int aSides = 12,
                         float aTopRadius = -1.0f) {
    using platform::Vector3;
    TestMesh m;
    const float top = aTopRadius < 0.0f ? aRadius : aTopRadius;
    const uint32_t bottomCentre = m.Vertex({0, 0, 0}, {0, -1, 0}, aColor);
    const uint32_t topCentre = m.Vertex({0, aHeight, 0}, {0, 1, 0}, aColor);
    const float slope = (aRadius - top) / aHeight;
    for (int s = 0; s < aSides; ++s) {
        const float a0 = 6.2831853f * static_cast<float>(s) / static_cast<float>(aSides);
        const float a1 = 6.2831853f * static_cast<float>(s + 1) / static_cast<float>(aSides);
        const Vector3 d0(std::cos(a0), 0, std::sin(a0)), d1(std::cos(a1), 0, std::sin(a1));
        const Vector3 n0 = glm::normalize(d0 + Vector3(0, slope, 0)), n1 = glm::normalize(d1 + Vector3(0, slope, 0));
        const uint32_t b0 = m.Vertex(d0 * aRadius, n0, aColor), b1 = m.Vertex(d1 * aRadius, n1, aColor);
        const uint32_t t0 = m.Vertex(d0 * top + Vector3(0, aHeight, 0), n0, aColor);
        const uint32_t t1 = m.Vertex(d1 * top + Vector3(0, aHeight, 0), n1, aColor);
        if (top > 0.0f) {
            m.Quad(b0, b1, t1, t0);
        } else {
            m.Triangle(b0, b1, t0);
        }
        const uint32_t cb0 = m.Vertex(d0 * aRadius, {0, -1, 0}, aColor), cb1 = m.Vertex(d1 * aRadius, {0, -1, 0}, aColor);
        m.Triangle(bottomCentre, cb0, cb1);
        if (top > 0.0f) {
            const uint32_t ct0 = m.Vertex(d0 * top + Vector3(0, aHeight, 0), {0, 1, 0}, aColor);
            const uint32_t ct1 = m.Vertex(d1 * top + Vector3(0, aHeight, 0), {0, 1, 0}, aColor);
            m.Triangle(topCentre, ct0, ct1);
        }
    }
    return m;
}

// Lying flat at y 0, facing up, centred.
inline TestMesh Plane(float aWidth, float aDepth, const platform::Color& aColor) {
    TestMesh m;
    const float x = aWidth * 0.5f, z = aDepth * 0.5f;
    const uint32_t a = m.Vertex({-x, 0, -z}, {0, 1, 0}, aColor, {0, 0});
    const uint32_t b = m.Vertex({x, 0, -z}, {0, 1, 0}, aColor, {1, 0});
    const uint32_t c = m.Vertex({x, 0, z}, {0, 1, 0}, aColor, {1, 1});
    const uint32_t d = m.Vertex({-x, 0, z}, {0, 1, 0}, aColor, {0, 1});
    m.Quad(a, b, c, d);
    return m;
}

// Standing upright in the XY plane facing -Z (towards a camera looking along +Z), UVs 0..1.
inline TestMesh UprightQuad(float aWidth, float aHeight, const platform::Color& aColor = platform::Color::White()) {
    TestMesh m;
    const float x = aWidth * 0.5f, y = aHeight * 0.5f;
    const uint32_t a = m.Vertex({-x, -y, 0}, {0, 0, -1}, aColor, {0, 0});
    const uint32_t b = m.Vertex({x, -y, 0}, {0, 0, -1}, aColor, {1, 0});
    const uint32_t c = m.Vertex({x, y, 0}, {0, 0, -1}, aColor, {1, 1});
    const uint32_t d = m.Vertex({-x, y, 0}, {0, 0, -1}, aColor, {0, 1});
    m.Quad(a, b, c, d);
    return m;
}

}  // namespace quarrow::test
