/*
 * Reads and writes shapes and placed parts as JSON objects, driven by one field set per primitive
 * struct. A read settles the kind first, then a tree preset, then the remaining keys through the
 * field set of the type now held, and last caps the tessellation counts. Errors go to the
 * FieldContext, whose key path is pushed and popped around each value, while a bool gathers the
 * overall result so that later keys are still read after a bad one. The kind table links the
 * authored names to the variant's indices and serves both directions.
 */
#include "platform/mesh/shape_codec.h"

#include <array>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/fields.h"

namespace platform {

namespace {
using namespace mesh;

// The fields of one primitive struct, declared once; the structs stay plain data of the mesh library.
template <class T, class Declare>
const FieldSet& DeclaredOnce(const char* aOwner, Declare aDeclare) {
    // Never freed, like every other field set.
    static FieldSet* set = [&] {
        // The set is built on the first call and the same one is returned afterwards. Each caller
        // passes its own lambda type, so each gets its own instantiation and its own static. The
        // language makes the initialization run once even when threads race to it.
        auto* s = new FieldSet(aOwner);
        Fields<T> fields(*s, aOwner);
        aDeclare(fields);
        return s;
    }();
    return *set;
}

// One overload per primitive, chosen by a pointer to its type.
const FieldSet& FieldsOfShape(const BoxShape*) {
    // Only the type of the unnamed pointer matters: it selects the overload and is never read
    // through. std::visit callers pass the address of the held primitive, which ties the set to
    // the struct it was declared for.
    return DeclaredOnce<BoxShape>("box", [](Fields<BoxShape>& f) {
        f.Add("size", &BoxShape::size);
        f.Add("color", &BoxShape::color);
    });
}
const FieldSet& FieldsOfShape(const RoundedBoxShape*) {
    return DeclaredOnce<RoundedBoxShape>("rbox", [](Fields<RoundedBoxShape>& f) {
        f.Add("size", &RoundedBoxShape::size);
        f.Add("radius", &RoundedBoxShape::radius);
        // LimitTessellation caps this at 16 after the keys are read, lower than the 128 for the
        // segments of other shapes, because here it counts the steps across each rounded edge and
        // not those around a full circle.
        f.Add("segments", &RoundedBoxShape::segments);
        f.Add("color", &RoundedBoxShape::color);
        f.Add("shading", &RoundedBoxShape::shading);
    });
}
const FieldSet& FieldsOfShape(const SphereShape*) {
    return DeclaredOnce<SphereShape>("sph", [](Fields<SphereShape>& f) {
        f.Add("radius", &SphereShape::radius);
        f.Add("segments", &SphereShape::segments);
        f.Add("rings", &SphereShape::rings);
        f.Add("color", &SphereShape::color);
        f.Add("shading", &SphereShape::shading);
    });
}
const FieldSet& FieldsOfShape(const IcoSphereShape*) {
    return DeclaredOnce<IcoSphereShape>("ico", [](Fields<IcoSphereShape>& f) {
        f.Add("radius", &IcoSphereShape::radius);
        f.Add("subdivisions", &IcoSphereShape::subdivisions);
        f.Add("color", &IcoSphereShape::color);
        f.Add("shading", &IcoSphereShape::shading);
    });
}
const FieldSet& FieldsOfShape(const DomeShape*) {
    return DeclaredOnce<DomeShape>("dome", [](Fields<DomeShape>& f) {
        f.Add("radius", &DomeShape::radius);
        f.Add("segments", &DomeShape::segments);
        f.Add("rings", &DomeShape::rings);
        f.Add("closed", &DomeShape::closed);
        f.Add("color", &DomeShape::color);
        f.Add("shading", &DomeShape::shading);
    });
}
const FieldSet& FieldsOfShape(const CapsuleShape*) {
    return DeclaredOnce<CapsuleShape>("cap", [](Fields<CapsuleShape>& f) {
        f.Add("radius", &CapsuleShape::radius);
        f.Add("length", &CapsuleShape::length);
        f.Add("segments", &CapsuleShape::segments);
        f.Add("rings", &CapsuleShape::rings);
        f.Add("color", &CapsuleShape::color);
        f.Add("shading", &CapsuleShape::shading);
    });
}
const FieldSet& FieldsOfShape(const CylinderShape*) {
    return DeclaredOnce<CylinderShape>("cyl", [](Fields<CylinderShape>& f) {
        f.Add("radius", &CylinderShape::radius);
        f.Add("height", &CylinderShape::height);
        f.Add("sides", &CylinderShape::sides);
        f.Add("color", &CylinderShape::color);
        // Goes through the optional colour codec below, so null is a legal value and means no
        // separate cap colour.
        f.Add("capColor", &CylinderShape::capColor);
        f.Add("shading", &CylinderShape::shading);
    });
}
const FieldSet& FieldsOfShape(const ConeShape*) {
    return DeclaredOnce<ConeShape>("cone", [](Fields<ConeShape>& f) {
        f.Add("radius", &ConeShape::radius);
        f.Add("height", &ConeShape::height);
        f.Add("sides", &ConeShape::sides);
        f.Add("color", &ConeShape::color);
        f.Add("shading", &ConeShape::shading);
    });
}
const FieldSet& FieldsOfShape(const PlaneShape*) {
    return DeclaredOnce<PlaneShape>("plane", [](Fields<PlaneShape>& f) {
        f.Add("size", &PlaneShape::size);
        // LimitTessellation looks for a member of this name and then caps the Z count as well, so
        // the two must stay together in the struct.
        f.Add("subdivisionsX", &PlaneShape::subdivisionsX);
        f.Add("subdivisionsZ", &PlaneShape::subdivisionsZ);
        f.Add("color", &PlaneShape::color);
    });
}
const FieldSet& FieldsOfShape(const TorusShape*) {
    return DeclaredOnce<TorusShape>("tor", [](Fields<TorusShape>& f) {
        f.Add("majorRadius", &TorusShape::majorRadius);
        f.Add("minorRadius", &TorusShape::minorRadius);
        f.Add("segments", &TorusShape::segments);
        f.Add("sides", &TorusShape::sides);
        f.Add("color", &TorusShape::color);
        f.Add("shading", &TorusShape::shading);
    });
}
const FieldSet& FieldsOfShape(const DiscShape*) {
    return DeclaredOnce<DiscShape>("disc", [](Fields<DiscShape>& f) {
        f.Add("outerRadius", &DiscShape::outerRadius);
        // This value decides the authored name: ShapeKindName calls the shape a ring when it is
        // above zero and a disc otherwise.
        f.Add("innerRadius", &DiscShape::innerRadius);
        f.Add("segments", &DiscShape::segments);
        f.Add("doubleSided", &DiscShape::doubleSided);
        f.Add("color", &DiscShape::color);
    });
}
const FieldSet& FieldsOfShape(const RockShape*) {
    return DeclaredOnce<RockShape>("rock", [](Fields<RockShape>& f) {
        f.Add("size", &RockShape::size);
        f.Add("jitter", &RockShape::jitter);
        f.Add("subdivisions", &RockShape::subdivisions);
        f.Add("seed", &RockShape::seed);
        f.Add("color", &RockShape::color);
        f.Add("accentFacets", &RockShape::accentFacets);
        f.Add("accentColor", &RockShape::accentColor);
        f.Add("shading", &RockShape::shading);
    });
}
const FieldSet& FieldsOfShape(const BlobShape*) {
    return DeclaredOnce<BlobShape>("blob", [](Fields<BlobShape>& f) {
        f.Add("radius", &BlobShape::radius);
        f.Add("jitter", &BlobShape::jitter);
        f.Add("subdivisions", &BlobShape::subdivisions);
        f.Add("seed", &BlobShape::seed);
        f.Add("color", &BlobShape::color);
        f.Add("shading", &BlobShape::shading);
    });
}
const FieldSet& FieldsOfShape(const TreeShape*) {
    return DeclaredOnce<TreeShape>("tree", [](Fields<TreeShape>& f) {
        f.Add("trunkName", &TreeShape::trunkName);
        f.Add("trunkRadius", &TreeShape::trunkRadius);
        f.Add("trunkHeight", &TreeShape::trunkHeight);
        f.Add("trunkSides", &TreeShape::trunkSides);
        f.Add("trunkColor", &TreeShape::trunkColor);
        f.Add("canopy", &TreeShape::canopy);
        // A preset keeps the seed the tree already had, but a "seed" key in the same object is
        // read after the preset and wins.
        f.Add("seed", &TreeShape::seed);
    });
}
// A canopy piece is not an alternative of Shape, so its set has a function of its own in place of
// a FieldsOfShape overload. The CanopyPiece codec reads and writes through it.
const FieldSet& FieldsOfCanopyPiece() {
    return DeclaredOnce<CanopyPiece>("canopy piece", [](Fields<CanopyPiece>& f) {
        f.Add("name", &CanopyPiece::name);
        f.Add("kind", &CanopyPiece::kind);
        f.Add("position", &CanopyPiece::position);
        f.Add("radius", &CanopyPiece::radius);
        f.Add("height", &CanopyPiece::height);
        f.Add("color", &CanopyPiece::color);
    });
}

// The authored kinds, by the index of their struct in Shape; "ring" shares the disc's struct.
struct Kind {
    // Matched exactly, including case, against the value of "shape".
    std::string_view name;
    size_t index;
    // Gives a shape of this kind with its starting values. The lambdas in the table capture
    // nothing, so they convert to plain function pointers and the table can be constexpr.
    Shape (*make)();
};
template <class T, size_t I = 0>
constexpr size_t IndexOf() {
    if constexpr (std::is_same_v<std::variant_alternative_t<I, Shape>, T>) {
        return I;
    } else {
        return IndexOf<T, I + 1>();
    }
}
// Fifteen names for fourteen alternatives, since disc and ring have the same index. Order matters
// in two places: the list of shapes in error messages follows it, and CheckKeysOfAnyKind tests a
// value against the first kind that has the field.
constexpr std::array<Kind, 15> kKinds = {{
    {"box", IndexOf<BoxShape>(), [] { return Shape(BoxShape{}); }},
    {"rbox", IndexOf<RoundedBoxShape>(), [] { return Shape(RoundedBoxShape{}); }},
    {"sph", IndexOf<SphereShape>(), [] { return Shape(SphereShape{}); }},
    {"ico", IndexOf<IcoSphereShape>(), [] { return Shape(IcoSphereShape{}); }},
    {"dome", IndexOf<DomeShape>(), [] { return Shape(DomeShape{}); }},
    {"cap", IndexOf<CapsuleShape>(), [] { return Shape(CapsuleShape{}); }},
    {"cyl", IndexOf<CylinderShape>(), [] { return Shape(CylinderShape{}); }},
    {"cone", IndexOf<ConeShape>(), [] { return Shape(ConeShape{}); }},
    {"plane", IndexOf<PlaneShape>(), [] { return Shape(PlaneShape{}); }},
    {"tor", IndexOf<TorusShape>(), [] { return Shape(TorusShape{}); }},
    {"disc", IndexOf<DiscShape>(), [] { return Shape(DiscShape{}); }},
    {"ring", IndexOf<DiscShape>(), [] { return Shape(DiscShape{}); }},
    {"rock", IndexOf<RockShape>(), [] { return Shape(RockShape{}); }},
    {"blob", IndexOf<BlobShape>(), [] { return Shape(BlobShape{}); }},
    {"tree", IndexOf<TreeShape>(), [] { return Shape(BroadleafTree()); }},
}};

// Null means either that the value is not a string or that no kind has that name; a caller that
// must tell them apart calls GetString itself. A found pointer leads into the constant table and
// stays valid.
const Kind* FindKind(const Json& aName) {
    std::string_view name;
    if (!json_io::GetString(aName, name)) return nullptr;
    for (const Kind& k : kKinds) {
        if (k.name == name) return &k;
    }
    return nullptr;
}

std::string KindList() {
    std::string names;
    for (const Kind& k : kKinds) {
        if (!names.empty()) names += ", ";
        names += k.name;
    }
    return names;
}

std::string FieldList(const FieldSet& aSet) {
    std::string names;
    for (const FieldInfo* f : aSet) {
        if (!names.empty()) names += ", ";
        names += f->JsonKey();
    }
    return names;
}

// An empty list matches nothing, which is how a bare Shape is read with no keys left out.
bool OneOf(std::string_view aKey, std::initializer_list<std::string_view> aKeys) {
    for (std::string_view k : aKeys) {
        if (k == aKey) return true;
    }
    return false;
}

// Applies "preset" to a tree: the preset's pieces, keeping the tree's seed.
bool ReadTreePreset(Shape& aShape, const Json& aPreset, FieldContext& aContext) {
    aContext.PushKey("preset");
    bool ok = true;
    std::string_view name;
    // Null when another kind is held. The kind has been settled by then, so a "shape": "tree" in
    // the same object makes its preset legal.
    TreeShape* tree = std::get_if<TreeShape>(&aShape);
    if (!tree) {
        aContext.Error("only a tree has presets");
        ok = false;
    } else if (!json_io::GetString(aPreset, name)) {
        aContext.Error("expected the name of a tree preset (Broadleaf, Pine, Round), got " +
                       json_io::Describe(aPreset));
        ok = false;
    } else if (name == "Broadleaf") {
        *tree = BroadleafTree(tree->seed);
    } else if (name == "Pine") {
        *tree = PineTree(tree->seed);
    } else if (name == "Round") {
        *tree = RoundTree(tree->seed);
    } else {
        aContext.Error("'" + std::string(name) + "' is not a tree preset (Broadleaf, Pine, Round)");
        ok = false;
    }
    // Every branch above falls through to here, which keeps the push at the top balanced on errors
    // too.
    aContext.Pop();
    return ok;
}

// Tessellation counts come from files, so they have a ceiling: a typo must not build a mesh of millions.
void LimitCount(int& aCount, std::string_view aKey, int aMax, FieldContext& aContext, bool& aOk) {
    // The ceiling itself is allowed. With a maximum of 128, a count of 128 passes untouched, while
    // 129 is reported, becomes 128 and makes the read fail, so the caller is left with a bounded
    // value as well as the error.
    if (aCount <= aMax) return;
    aContext.PushKey(aKey);
    aContext.Error(std::to_string(aCount) + " is more than the " + std::to_string(aMax) +
                   " this shape allows");
    aContext.Pop();
    aCount = aMax;
    aOk = false;
}

// Finds the counts by member name at compile time, so one body serves every primitive and a branch
// whose member is missing is never compiled. A new struct gets the limits by using the same field
// names.
template <class P>
void LimitTessellation(P& aPrimitive, FieldContext& aContext, bool& aOk) {
    constexpr int kRound = 128;
    // Must be tested before the general segments branch, which would also match a rounded box and
    // give it the larger ceiling.
    if constexpr (std::is_same_v<P, RoundedBoxShape>) {
        LimitCount(aPrimitive.segments, "segments", 16, aContext, aOk);
    } else if constexpr (requires { aPrimitive.segments; }) {
        LimitCount(aPrimitive.segments, "segments", kRound, aContext, aOk);
    }
    if constexpr (requires { aPrimitive.rings; })
        LimitCount(aPrimitive.rings, "rings", kRound, aContext, aOk);
    if constexpr (requires { aPrimitive.sides; })
        LimitCount(aPrimitive.sides, "sides", kRound, aContext, aOk);
    if constexpr (requires { aPrimitive.subdivisionsX; }) {
        LimitCount(aPrimitive.subdivisionsX, "subdivisionsX", kRound, aContext, aOk);
        LimitCount(aPrimitive.subdivisionsZ, "subdivisionsZ", kRound, aContext, aOk);
    }
    if constexpr (requires { aPrimitive.trunkSides; }) {
        LimitCount(aPrimitive.trunkSides, "trunkSides", kRound, aContext, aOk);
    }
}

// Reads the shape's own keys of aJson, leaving out aSkip (a part's placement keys).
bool ReadShapeKeys(Shape& aShape, const Json& aJson, FieldContext& aContext,
                   std::initializer_list<std::string_view> aSkip) {
    if (!json_io::IsObject(aJson)) {
        aContext.Error("expected a shape object such as {\"shape\": \"box\", \"size\": [1, 1, 1]}, got " +
                       json_io::Describe(aJson));
        return false;
    }
    bool ok = true;
    // Looked up ahead of the loop over the members because a change of kind replaces the whole
    // shape; done later, it would discard fields already read.
    if (const Json* kind = json_io::FindMember(aJson, "shape")) {
        aContext.PushKey("shape");
        std::string_view name;
        const Kind* found = FindKind(*kind);
        if (!found) {
            // FindKind gives null for both a wrong type and an unknown name, so GetString runs
            // again to pick the message. In the first case it also fills the name that the message
            // quotes.
            aContext.Error((json_io::GetString(*kind, name)
                                ? "unknown shape '" + std::string(name) + "'"
                                : "expected a shape name, got " + json_io::Describe(*kind)) +
                           " (shapes: " + KindList() + ")");
            aContext.Pop();
            // Stops before any field is read, since the keys were meant for a kind that is not
            // known. The shape is still as it came in.
            return false;
        }
        aContext.Pop();
        // Naming the kind already held keeps its fields. Reading {"shape": "rbox", "radius": 0.03}
        // onto a box, index 0 against 1, starts from a default rounded box and then sets the
        // radius, so its size is 1 and not the old box's. On an rbox the same object changes only
        // the radius. Since ring and disc share an index, going from one name to the other resets
        // nothing.
        if (found->index != aShape.index()) aShape = found->make();
    }
    // Applied before the other keys because it replaces the whole tree except the seed; a
    // "trunkColor" in the same object then overrides the preset's.
    if (const Json* preset = json_io::FindMember(aJson, "preset"))
        ok &= ReadTreePreset(aShape, *preset, aContext);

    std::visit(
        [&](auto& aPrimitive) {
            const FieldSet& set = FieldsOfShape(&aPrimitive);
            json_io::ForEachMember(aJson, [&](std::string_view aKey, const Json& aValue) {
                // The first two have been handled above, and aSkip holds keys that the caller
                // reads itself. Without this they would be reported as unknown fields.
                if (aKey == "shape" || aKey == "preset" || OneOf(aKey, aSkip)) return;
                aContext.PushKey(aKey);
                if (const FieldInfo* f = set.FindByKey(aKey)) {
                    // The non-short-circuit &= keeps an earlier failure, and the loop goes on, so
                    // one read can report several bad fields and still apply the good ones.
                    ok &= f->Read(&aPrimitive, aValue, aContext);
                } else {
                    aContext.Error("a " + std::string(ShapeKindName(aShape)) + " has no such field (" +
                                   FieldList(set) + ")");
                    ok = false;
                }
                aContext.Pop();
            });
            // Runs once all the keys are in, and looks at the counts the shape now holds, so a
            // count kept from before this read is checked too.
            LimitTessellation(aPrimitive, aContext, ok);
        },
        aShape);
    return ok;
}

// Keys meant for a part of a kind not known here (an override checked before the prefab it changes is
// built): each must be a field of some kind and hold a value that kind could read.
bool CheckKeysOfAnyKind(const Json& aJson, FieldContext& aContext) {
    bool ok = true;
    // Takes the values of the placement keys and is then dropped; only the errors and the result
    // count.
    ModelPart placement;
    json_io::ForEachMember(aJson, [&](std::string_view aKey, const Json& aValue) {
        // Each key is wrapped in an object of its own and sent through the ModelPart reader, so
        // the same rules hold as for a real part, such as a scale of one number or three. With no
        // "shape" in that object, the kind is not questioned.
        if (OneOf(aKey, {"name", "position", "rotation", "scale"})) {
            ok &=
                FieldCodec<ModelPart>::Read(placement, Json::object({{std::string(aKey), aValue}}), aContext);
            return;
        }
        aContext.PushKey(aKey);
        bool known = false;
        // The first kind in table order that has the key judges the value, and the rest are passed
        // over. For "radius", box has no such field, so rbox reads it into a scratch shape that is
        // thrown away.
        for (const Kind& k : kKinds) {
            if (known) break;
            Shape scratch = k.make();
            std::visit(
                [&](auto& aPrimitive) {
                    if (const FieldInfo* f = FieldsOfShape(&aPrimitive).FindByKey(aKey)) {
                        known = true;
                        ok &= f->Read(&aPrimitive, aValue, aContext);
                    }
                },
                scratch);
        }
        if (!known) {
            aContext.Error("no shape has such a field");
            ok = false;
        }
        aContext.Pop();
    });
    return ok;
}

// Writes each field of the held primitive, default or not, which lets the result be read onto a
// shape with other values without leaving any of them behind.
void WriteShape(const Shape& aShape, Json& aOut, FieldContext& aContext) {
    json_io::SetObject(aOut);
    json_io::SetString(json_io::Member(aOut, "shape"), ShapeKindName(aShape));
    std::visit(
        [&](const auto& aPrimitive) {
            for (const FieldInfo* f : FieldsOfShape(&aPrimitive)) {
                aContext.PushKey(f->JsonKey());
                f->Write(&aPrimitive, json_io::Member(aOut, f->JsonKey()), aContext);
                aContext.Pop();
            }
        },
        aShape);
}
}  // namespace

std::string_view mesh::ShapeKindName(const Shape& aShape) {
    // Handled ahead of the table, where two names share the disc's index and a search by index
    // would stop at the first. An inner radius of 0 gives "disc" and 0.2 gives "ring".
    if (const DiscShape* disc = std::get_if<DiscShape>(&aShape))
        return disc->innerRadius > 0.0f ? "ring" : "disc";
    for (const Kind& k : kKinds) {
        if (k.index == aShape.index()) return k.name;
    }
    // Each alternative has an entry in the table, so this is reached only by a variant left
    // without a value by an exception.
    return {};
}

namespace {
// Null stands for an absent value here, matching the optional readers, which reset on null.
template <class T>
void WriteOptional(const std::optional<T>& aValue, Json& aOut, FieldContext& aContext) {
    if (aValue) {
        FieldCodec<T>::Write(*aValue, aOut, aContext);
    } else {
        json_io::SetNull(aOut);
    }
}
}  // namespace

bool FieldCodec<std::optional<Color>>::Read(std::optional<Color>& aValue, const Json& aJson,
                                            FieldContext& aContext) {
    if (json_io::IsNull(aJson)) {
        aValue.reset();
        return true;
    }
    // Reading into a copy that starts from the present colour, or white if there is none, means a
    // failed read leaves aValue as it was.
    Color c = aValue.value_or(Color::White());
    if (!FieldCodec<Color>::Read(c, aJson, aContext)) return false;
    aValue = c;
    return true;
}

void FieldCodec<std::optional<Color>>::Write(const std::optional<Color>& aValue, Json& aOut,
                                             FieldContext& aContext) {
    WriteOptional(aValue, aOut, aContext);
}

bool FieldCodec<CanopyPiece>::Read(CanopyPiece& aValue, const Json& aJson, FieldContext& aContext) {
    // Works on the piece in place, unlike the optional colour above, which is only replaced after
    // a good read.
    return ReadFieldSet(FieldsOfCanopyPiece(), &aValue, aJson, aContext);
}

void FieldCodec<CanopyPiece>::Write(const CanopyPiece& aValue, Json& aOut, FieldContext& aContext) {
    WriteFieldSet(FieldsOfCanopyPiece(), &aValue, aOut, aContext);
}

bool FieldCodec<Shape>::Read(Shape& aValue, const Json& aJson, FieldContext& aContext) {
    // Nothing is skipped, so placement keys such as "position" are reported as unknown fields on a
    // bare shape.
    return ReadShapeKeys(aValue, aJson, aContext, {});
}

void FieldCodec<Shape>::Write(const Shape& aValue, Json& aOut, FieldContext& aContext) {
    WriteShape(aValue, aOut, aContext);
}

bool FieldCodec<ModelPart>::Read(ModelPart& aValue, const Json& aJson, FieldContext& aContext) {
    // Names the keys read below, so that the shape reader does not reject them. A key added to one
    // place must be added to the other and to CheckKeysOfAnyKind. A failed shape does not end the
    // read: for an unknown kind the placement is still read and its errors reported.
    bool ok = ReadShapeKeys(aValue.shape, aJson, aContext, {"name", "position", "rotation", "scale"});
    // A value that is not an object has been reported already.
    if (!json_io::IsObject(aJson)) return false;
    // An absent key leaves its target alone, which makes the placement partial like the shape. The
    // codec is chosen from the target's type, and decltype gives a reference here that has to be
    // stripped first.
    auto read = [&](std::string_view aKey, auto& aTarget) {
        if (const Json* v = json_io::FindMember(aJson, aKey)) {
            aContext.PushKey(aKey);
            ok &= FieldCodec<std::remove_reference_t<decltype(aTarget)>>::Read(aTarget, *v, aContext);
            aContext.Pop();
        }
    };
    read("name", aValue.name);
    read("position", aValue.placement.position);
    read("rotation", aValue.placement.rotation);
    if (const Json* v = json_io::FindMember(aJson, "scale")) {
        double uniform = 0.0;
        // A single number scales all three axes alike, so 2 becomes (2, 2, 2). Other values go to
        // the vector reader, which also reports the wrong ones.
        if (json_io::GetNumber(*v, uniform)) {
            aValue.placement.scale = Vector3(static_cast<float>(uniform));
        } else {
            read("scale", aValue.placement.scale);
        }
    }
    return ok;
}

void FieldCodec<ModelPart>::Write(const ModelPart& aValue, Json& aOut, FieldContext& aContext) {
    // Comes first because it makes aOut an object, to which the name and placement are then added.
    WriteShape(aValue.shape, aOut, aContext);
    json_io::SetString(json_io::Member(aOut, "name"), aValue.name);
    FieldCodec<Vector3>::Write(aValue.placement.position, json_io::Member(aOut, "position"), aContext);
    FieldCodec<Vector3>::Write(aValue.placement.rotation, json_io::Member(aOut, "rotation"), aContext);
    // The scale is written as a vector even if it was read from one number, since the part does
    // not remember which form was used.
    FieldCodec<Vector3>::Write(aValue.placement.scale, json_io::Member(aOut, "scale"), aContext);
}

bool FieldCodec<std::optional<ModelPart>>::Read(std::optional<ModelPart>& aValue, const Json& aJson,
                                                FieldContext& aContext) {
    if (json_io::IsNull(aJson)) {
        aValue.reset();
        return true;
    }
    // A part that exists is changed in place, so {"color": "#C98B4A"} recolours it and keeps its
    // kind, size and placement.
    if (aValue) return FieldCodec<ModelPart>::Read(*aValue, aJson, aContext);
    const Json* kind = json_io::FindMember(aJson, "shape");
    // An object that names no kind cannot make a part, so its keys are only checked and aValue
    // stays absent. A value that is not an object goes on to the reader below, which reports it.
    if (!kind && json_io::IsObject(aJson)) return CheckKeysOfAnyKind(aJson, aContext);
    ModelPart part;
    // Read into a local part so that aValue is set only once the kind is known to be good. An rbox
    // with an unreadable radius is still stored, yet the result is false; with a misspelt kind
    // nothing is stored.
    const bool ok = FieldCodec<ModelPart>::Read(part, aJson, aContext);
    // A new part whose kind could not be read stays absent; one with a bad field keeps the rest.
    if (ok || (kind && FindKind(*kind))) aValue = std::move(part);
    return ok;
}

void FieldCodec<std::optional<ModelPart>>::Write(const std::optional<ModelPart>& aValue, Json& aOut,
                                                 FieldContext& aContext) {
    WriteOptional(aValue, aOut, aContext);
}

}  // namespace platform
