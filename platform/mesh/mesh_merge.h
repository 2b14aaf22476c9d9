#pragma once
// Joining meshes into one (batching a level's static parts, composing a model from primitives).

#include <span>
#include <string_view>

namespace platform::mesh {

class Mesh;

// Appends aFrom's vertices and triangles to aInto. aFrom's sub-meshes come along, shifted; a non-empty
// aName also adds one sub-mesh of that name covering everything appended.
void Append(Mesh& aInto, const Mesh& aFrom, std::string_view aName = {});
// All meshes, in order, as one.
Mesh Merge(std::span<const Mesh> aMeshes);

}  // namespace platform::mesh
