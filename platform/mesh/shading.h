#pragma once
// How a generated shape is lit: faceted (every triangle its own normal, the low-poly look of props and
// scenery) or smooth (normals follow the ideal surface, for characters).

namespace platform::mesh {

enum class Shading : int { Flat = 0, Smooth = 1 };

}  // namespace platform::mesh
