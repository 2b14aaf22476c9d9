/*
 * Turns shape values into meshes: the type a Shape holds selects the builder that gets it. A model
 * starts from a default mesh, and each part is built, placed and appended in turn, so an empty
 * span gives back that default mesh.
 */
#include "platform/mesh/shape.h"

#include "platform/mesh/mesh.h"
#include "platform/mesh/mesh_merge.h"

namespace platform::mesh {

namespace {
// std::visit needs a valid call for every alternative of Shape, so a type added to the variant
// without an overload here fails to compile.
struct Maker {
    Mesh operator()(const BoxShape& aShape) const { return MakeBox(aShape); }
    Mesh operator()(const RoundedBoxShape& aShape) const { return MakeRoundedBox(aShape); }
    Mesh operator()(const SphereShape& aShape) const { return MakeSphere(aShape); }
    Mesh operator()(const IcoSphereShape& aShape) const { return MakeIcoSphere(aShape); }
    Mesh operator()(const DomeShape& aShape) const { return MakeDome(aShape); }
    Mesh operator()(const CapsuleShape& aShape) const { return MakeCapsule(aShape); }
    Mesh operator()(const CylinderShape& aShape) const { return MakeCylinder(aShape); }
    Mesh operator()(const ConeShape& aShape) const { return MakeCone(aShape); }
    Mesh operator()(const PlaneShape& aShape) const { return MakePlane(aShape); }
    Mesh operator()(const TorusShape& aShape) const { return MakeTorus(aShape); }
    Mesh operator()(const DiscShape& aShape) const { return MakeDisc(aShape); }
    Mesh operator()(const RockShape& aShape) const { return MakeRock(aShape); }
    Mesh operator()(const BlobShape& aShape) const { return MakeBlob(aShape); }
    Mesh operator()(const TreeShape& aShape) const { return MakeTree(aShape); }
};
}  // namespace

Mesh MakeShape(const Shape& aShape) {
    return std::visit(Maker{}, aShape);
}

Mesh MakeModel(std::span<const ModelPart> aParts) {
    Mesh model;
    for (const ModelPart& part : aParts) {
        Mesh mesh = MakeShape(part.shape);
        // Done before the merge, so the placement moves this part and not those already in the
        // model.
        ApplyTransform(mesh, part.placement);
        Append(model, mesh, part.name);
    }
    return model;
}

}  // namespace platform::mesh
