#pragma once
// Wavefront OBJ text of a mesh, for looking at generated shapes in any model viewer.
//
// OBJ files are right-handed with counter-clockwise front faces, so z is negated and every triangle
// reversed on the way out: the model then shows unmirrored and facing the right way. Vertex colours go
// on the "v" lines (x y z r g b), which most viewers read. Sub-meshes become groups.

#include <string>
#include <string_view>

namespace platform::mesh {

class Mesh;

std::string EncodeObj(const Mesh& aMesh, std::string_view aName);
// False, with an error logged, when the file cannot be written.
bool WriteObj(const std::string& aPath, const Mesh& aMesh, std::string_view aName);

}  // namespace platform::mesh
