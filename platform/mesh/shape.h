#pragma once
// Any primitive as one value, and models made of placed primitives: the authored form of a prop
// ("rbox 0.9×0.72×0.9 r0.03 Wood light @(0,0.36,0)" becomes one ModelPart).

#include <span>
#include <string>
#include <variant>

#include "platform/mesh/box.h"
#include "platform/mesh/capsule.h"
#include "platform/mesh/cone.h"
#include "platform/mesh/cylinder.h"
#include "platform/mesh/disc.h"
#include "platform/mesh/dome.h"
#include "platform/mesh/ico_sphere.h"
#include "platform/mesh/mesh_transform.h"
#include "platform/mesh/plane.h"
#include "platform/mesh/rock.h"
#include "platform/mesh/rounded_box.h"
#include "platform/mesh/torus.h"
#include "platform/mesh/tree.h"
#include "platform/mesh/uv_sphere.h"

namespace platform::mesh {

class Mesh;

using Shape = std::variant<BoxShape, RoundedBoxShape, SphereShape, IcoSphereShape, DomeShape, CapsuleShape,
                           CylinderShape, ConeShape, PlaneShape, TorusShape, DiscShape, RockShape, BlobShape,
                           TreeShape>;

Mesh MakeShape(const Shape& aShape);

struct ModelPart {
    std::string name;
    Shape shape;
    Placement placement;
};

// Every part built, placed and merged in order; each part with a name becomes a sub-mesh of that name.
Mesh MakeModel(std::span<const ModelPart> aParts);

}  // namespace platform::mesh
