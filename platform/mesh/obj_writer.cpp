/*
 * Builds the whole OBJ text in memory, and WriteObj then saves it in one write. All positions come
 * first, then all UVs, then all normals, one of each per vertex in mesh order, so a single number
 * addresses all three in a face. Faces follow, with group lines between them.
 */
#include "platform/mesh/obj_writer.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "platform/core/log.h"
#include "platform/mesh/mesh.h"

namespace platform::mesh {

namespace {
void Line(std::string& aOut, const char* aFormat, auto... aValues) {
    char buffer[160];
    int n = std::snprintf(buffer, sizeof buffer, aFormat, aValues...);
    // snprintf returns the length it wanted, which can exceed the buffer; the clamp to 159 keeps
    // append inside it.
    if (n > 0) aOut.append(buffer, static_cast<size_t>(std::min(n, static_cast<int>(sizeof buffer) - 1)));
}

void Face(std::string& aOut, const Mesh& aMesh, size_t aTriangle) {
    auto indices = aMesh.indices();
    // Reversed (a, c, b) to match the mirrored z; OBJ counts from 1.
    uint32_t a = indices[aTriangle * 3] + 1, b = indices[aTriangle * 3 + 1] + 1,
             c = indices[aTriangle * 3 + 2] + 1;
    // Triangle (0, 1, 2) becomes "f 1/1/1 3/3/3 2/2/2".
    Line(aOut, "f %u/%u/%u %u/%u/%u %u/%u/%u\n", a, a, a, c, c, c, b, b, b);
}
}  // namespace

std::string EncodeObj(const Mesh& aMesh, std::string_view aName) {
    std::string out;
    // An estimate to limit reallocation; the string can still grow past it.
    out.reserve(aMesh.VertexCount() * 96 + aMesh.TriangleCount() * 40 + 64);
    out += "# Quarrow generated mesh\no ";
    out += aName;
    out += '\n';
    auto positions = aMesh.positions();
    auto colors = aMesh.colors();
    auto normals = aMesh.normals();
    auto uvs = aMesh.uvs();
    for (size_t v = 0; v < aMesh.VertexCount(); ++v) {
        const Vector3& p = positions[v];
        const Color& c = colors[v];
        // Negating z must go with the reversed corners in Face and the negated normal z below;
        // changing one alone turns faces or lighting inside out. Alpha is not written.
        Line(out, "v %.6f %.6f %.6f %.4f %.4f %.4f\n", p.x, p.y, -p.z, c.r, c.g, c.b);
    }
    for (size_t v = 0; v < aMesh.VertexCount(); ++v)
        Line(out, "vt %.6f %.6f\n", uvs[v].x, uvs[v].y);
    for (size_t v = 0; v < aMesh.VertexCount(); ++v) {
        Line(out, "vn %.6f %.6f %.6f\n", normals[v].x, normals[v].y, -normals[v].z);
    }
    // Each triangle once, in the group of the first sub-mesh that holds it (a part's own pieces come
    // before the range covering the whole part); a new "g" line wherever the group changes.
    const std::string* current = nullptr;
    for (size_t t = 0; t < aMesh.TriangleCount(); ++t) {
        const std::string* group = nullptr;
        for (const SubMesh& s : aMesh.subMeshes()) {
            if (t >= s.FirstTriangle() && t < s.FirstTriangle() + s.TriangleCount()) {
                group = &s.name;
                break;
            }
        }
        // Names are compared by address, so two neighbouring sub-meshes with equal names still get
        // a line each.
        if (group && group != current) {
            out += "g ";
            out += group->empty() ? std::string("part") : *group;
            out += '\n';
        }
        current = group;
        Face(out, aMesh, t);
    }
    return out;
}

bool WriteObj(const std::string& aPath, const Mesh& aMesh, std::string_view aName) {
    std::ofstream file(aPath, std::ios::binary);
    std::string text = EncodeObj(aMesh, aName);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    // A failed open leaves the stream in a failed state through the write, so this one test
    // catches that too.
    if (!file) {
        log::Error("[Mesh] cannot write " + aPath);
        return false;
    }
    return true;
}

}  // namespace platform::mesh
