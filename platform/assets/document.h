#pragma once
// The compiled form of a prefab or scene file: every object of the tree in creation order (parents
// before children, nested prefabs already inlined), its components and the field values to set.
//
// Compiling checks everything once (types, fields, values, references) and resolves every object
// reference to an index in the tree, so that building copies later reads no text and reports nothing.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/field_info.h"
#include "platform/core/math.h"

namespace platform {

class TypeInfo;

namespace assets {

// A reference resolved while compiling: the node, and the component slot on it (0 is the transform,
// -1 the object itself). A node of -1 is a reference that did not resolve (it reads as null).
struct CompiledRef {
    int node = -1;
    int slot = -1;
};

struct CompiledField {
    const FieldInfo* field = nullptr;
    Json value;
    // One entry per object reference that reading the value resolves, in reading order.
    std::vector<CompiledRef> refs;
};

struct CompiledComponent {
    const TypeInfo* type = nullptr;
    bool enabled = true;
    std::vector<CompiledField> fields;  // applied in order: later entries override earlier ones
};

struct CompiledNode {
    std::string name = "GameObject";
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vector3 position{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 scale{1.0f};
    int parent = -1;
    std::vector<int> children;
    // Slot 0 is the transform (type Transform, no fields); then the authored components.
    std::vector<CompiledComponent> components;
};

struct Document {
    // The file, relative to the asset root, for messages.
    std::string file;
    std::vector<CompiledNode> nodes;
    std::vector<int> roots;
    int errors = 0;
};

}  // namespace assets
}  // namespace platform
