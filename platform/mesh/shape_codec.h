#pragma once
// The authored form of the primitives: field codecs for Shape (any primitive) and ModelPart (a placed,
// optionally named primitive), as prefabs and scenes write them.
//
//   { "shape": "rbox", "size": [0.9, 0.72, 0.9], "radius": 0.03, "color": "#C98B4A" }
//   { "shape": "cap", "radius": 0.07, "length": 0.26, "shading": "Smooth", "position": [0, 0.1, 0] }
//
// "shape" names the primitive in the art notes' words: box, rbox, sph, ico, dome, cap, cyl, cone, plane,
// tor, disc (ring is the same with an inner radius), rock, blob, tree. The other keys are the fields of
// that primitive's struct under their own names (see the headers of this folder); a ModelPart adds
// "name", "position", "rotation" (Euler degrees) and "scale" (one number or three).
//
// Reading is partial, like every authored struct: keys left out keep their values, and a value read
// without "shape" keeps its kind. So an override may change one colour of a nested prefab's shape.
// Naming another kind starts from that kind's defaults (a tree starts as the yard's broadleaf tree;
// "preset": "Pine" or "Round" picks another). Writing gives every field, so a written value reads back
// to the same shape whatever it is read onto.

#include <optional>

#include "platform/core/enum_names.h"
#include "platform/core/field_codec.h"
#include "platform/mesh/shape.h"

QUARROW_ENUM_NAMES(platform::mesh::Shading, {platform::mesh::Shading::Flat, "Flat"},
                   {platform::mesh::Shading::Smooth, "Smooth"})
QUARROW_ENUM_NAMES(platform::mesh::CanopyKind, {platform::mesh::CanopyKind::Blob, "Blob"},
                   {platform::mesh::CanopyKind::Cone, "Cone"})

namespace platform {

namespace mesh {
// The authored name of the primitive a shape holds ("rbox"; "ring" for a disc with a hole).
std::string_view ShapeKindName(const Shape& aShape);
}  // namespace mesh

// An optional colour (a cylinder's end caps): null for none.
template <>
struct FieldCodec<std::optional<Color>> {
    static std::string Name() { return "optional<Color>"; }
    static bool Read(std::optional<Color>& aValue, const Json& aJson, FieldContext& aContext);
    static void Write(const std::optional<Color>& aValue, Json& aOut, FieldContext& aContext);
};

template <>
struct FieldCodec<mesh::CanopyPiece> {
    static std::string Name() { return "CanopyPiece"; }
    static bool Read(mesh::CanopyPiece& aValue, const Json& aJson, FieldContext& aContext);
    static void Write(const mesh::CanopyPiece& aValue, Json& aOut, FieldContext& aContext);
};

template <>
struct FieldCodec<mesh::Shape> {
    static std::string Name() { return "Shape"; }
    static bool Read(mesh::Shape& aValue, const Json& aJson, FieldContext& aContext);
    static void Write(const mesh::Shape& aValue, Json& aOut, FieldContext& aContext);
};

template <>
struct FieldCodec<mesh::ModelPart> {
    static std::string Name() { return "ModelPart"; }
    static bool Read(mesh::ModelPart& aValue, const Json& aJson, FieldContext& aContext);
    static void Write(const mesh::ModelPart& aValue, Json& aOut, FieldContext& aContext);
};

// A part that may be absent: null for none. A value with "shape" makes the part; keys without it change
// nothing on an absent part and are only checked (each must be a field of some kind), since they are
// meant for a part that a prefab gives first.
template <>
struct FieldCodec<std::optional<mesh::ModelPart>> {
    static std::string Name() { return "optional<ModelPart>"; }
    static bool Read(std::optional<mesh::ModelPart>& aValue, const Json& aJson, FieldContext& aContext);
    static void Write(const std::optional<mesh::ModelPart>& aValue, Json& aOut, FieldContext& aContext);
};

}  // namespace platform
