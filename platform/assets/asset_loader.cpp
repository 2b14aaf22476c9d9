/*
 * Turns JSON text into data assets, prefabs and scenes, in separate stages. ParseJson makes a JSON
 * tree; ReadAsset fills a data asset from it directly, while Compile flattens a prefab or scene
 * into a Document: nodes by index, components by slot, field values with the references found for
 * them. A DocumentBuilder then creates live objects from that Document in budgeted steps, and
 * Activate wakes them. References are resolved against node indexes while compiling and replayed
 * by position while building, so the order in which fields and references are recorded is part of
 * the contract. Nested prefabs are copied into the outer Document, and a shared compile stack
 * stops cycles.
 */
#include "platform/assets/asset_loader.h"

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "platform/assets/data_asset.h"
#include "platform/assets/prefab.h"
#include "platform/assets/resources.h"
#include "platform/core/field_codec.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/object_path.h"
#include "platform/core/world.h"
#include "platform/system/atomic_file.h"

namespace platform {
using namespace assets;
namespace {

// Limits that keep broken or hostile files from exhausting the stack or memory.
constexpr int kMaxDepth = 200;
// Depth alone does not bound the size, because nested prefabs multiply: six levels of prefabs that
// each hold ten of the next pass a million objects from a few short files. CompileNode and
// InlinePrefab both check this limit before adding nodes.
constexpr size_t kMaxNodes = 200000;

// The prefabs being compiled, outermost first, to name a nesting cycle.
std::vector<std::string>& CompileStack() {
    // One stack for all compiles, because a nested prefab is compiled by its own Compiler and the
    // outer one would otherwise be unknown to it. Compile pushes and pops the entries.
    static std::vector<std::string> stack;
    return stack;
}

// Counts levels with the root as 1, and scalars count too: [[5]] has depth 3.
int JsonDepth(const Json& aRoot) {
    // Iterative, so that the check itself cannot overflow the stack.
    int deepest = 0;
    std::vector<std::pair<const Json*, int>> stack{{&aRoot, 1}};
    while (!stack.empty()) {
        // Copied out of the stack before pop_back, which would leave a reference dangling.
        auto [j, depth] = stack.back();
        stack.pop_back();
        deepest = std::max(deepest, depth);
        // One level past the limit settles the answer, so the walk stops there; callers compare
        // the result with kMaxDepth and do not need the true depth of a deeper file.
        if (depth > kMaxDepth) break;
        if (j->is_array() || j->is_object()) {
            for (const auto& child : *j)
                stack.push_back({&child, depth + 1});
        }
    }
    return deepest;
}

// Messages about a file: "<file>: <text>" through the platform log.
class FileContext : public FieldContext {
public:
    // The label is kept apart from the prefix because the Compiler swaps the prefix for each
    // property it reads and needs the label to put the plain one back.
    explicit FileContext(std::string_view aLabel) : _label(aLabel) { SetPrefix(_label + ": "); }
    const std::string& Label() const { return _label; }
    void Problem(std::string_view aText) {
        // Outside any field: the prefix alone locates it.
        Error(aText);
    }

private:
    std::string _label;
};

// Reading a data asset: no scene to point into, assets by resource path.
class AssetFileContext final : public FileContext {
public:
    using FileContext::FileContext;
    bool ResolveObject(std::string_view aPath, const TypeInfo&, Object*&) override {
        Error("'" + std::string(aPath) +
              "' is an object path, but a data asset cannot refer to scene objects (name a prefab by its "
              "resource path instead)");
        return false;
    }
    bool ResolveAsset(std::string_view aPath, const TypeInfo& aType, Object*& aOut) override {
        return AssetLoader::ResolveAssetReference(aPath, aType, aOut, *this);
    }
    // Assets are named by their resource path; whatever NameAsset declines, such as an asset with
    // an empty path, goes to the base class.
    bool NameReference(const Object& aTarget, const TypeInfo& aType, std::string& aOut) override {
        return AssetLoader::NameAsset(aTarget, aOut) || FieldContext::NameReference(aTarget, aType, aOut);
    }
};

// Builds the path used in messages by walking up the parents and then reading the chain backwards.
// For Car > Body > Wheel the chain is Wheel, Body, Car: a scene gives "/Car/Body/Wheel", a prefab
// with root Car gives "/Body/Wheel", and the prefab root itself "/". aIndex must be a valid node,
// since an empty chain would make the subtraction of skip wrap around.
std::string NodePath(const Document& aDoc, int aIndex, AssetLoader::Kind aKind) {
    std::vector<int> chain;
    for (int i = aIndex; i >= 0; i = aDoc.nodes[static_cast<size_t>(i)].parent)
        chain.push_back(i);
    std::string out;
    // In a prefab the root is the top ("/"), so its own name is not part of the path.
    const size_t skip = aKind == AssetLoader::Kind::Prefab ? 1 : 0;
    for (size_t k = chain.size() - skip; k-- > 0;)
        out += "/" + aDoc.nodes[static_cast<size_t>(chain[k])].name;
    return out.empty() ? "/" : out;
}

// Finds a node of the document by an object path, from aScope (-1: the top of a scene).
int FindNode(const Document& aDoc, const ObjectPath& aPath, int aScope) {
    const std::vector<int>& top = aScope < 0 ? aDoc.roots : aDoc.nodes[static_cast<size_t>(aScope)].children;
    // A path without names means the scope itself. At the top of a scene that is -1, which callers
    // treat as not found, as there is no single object there.
    if (aPath.names.empty()) return aScope;
    int at = -1;
    if (aPath.search) {
        std::vector<int> stack;
        // With a scope, the search begins at the scope object itself, so it can match too, unlike
        // the plain lookup below, which starts at the children.
        if (aScope >= 0) {
            stack.push_back(aScope);
        } else {
            // Pushed in reverse so that the first sibling is popped first. The search therefore
            // runs depth first in file order, and of several objects with the same name the
            // earliest in that order is found.
            for (size_t i = top.size(); i-- > 0;)
                stack.push_back(top[i]);
        }
        while (!stack.empty() && at < 0) {
            int n = stack.back();
            stack.pop_back();
            const CompiledNode& node = aDoc.nodes[static_cast<size_t>(n)];
            if (node.name == aPath.names[0]) {
                at = n;
                break;
            }
            for (size_t i = node.children.size(); i-- > 0;)
                stack.push_back(node.children[i]);
        }
    } else {
        for (int n : top) {
            if (aDoc.nodes[static_cast<size_t>(n)].name == aPath.names[0]) {
                at = n;
                break;
            }
        }
    }
    // The remaining names are followed one child level at a time from the first match. There is no
    // going back: if a level has no such child, the result is -1 even when another object shares
    // the first name.
    for (size_t k = 1; at >= 0 && k < aPath.names.size(); ++k) {
        const CompiledNode& node = aDoc.nodes[static_cast<size_t>(at)];
        at = -1;
        for (int c : node.children) {
            if (aDoc.nodes[static_cast<size_t>(c)].name == aPath.names[k]) {
                at = c;
                break;
            }
        }
    }
    return at;
}

// The slot of the aIndex-th component of aType on a node (-1 for the object itself, -2 for none).
int FindSlot(const CompiledNode& aNode, const TypeInfo& aType, int aIndex) {
    // A reference typed as GameObject or one of its base types means the object itself, of which
    // there is one, so an index above 0 finds nothing.
    if (GameObject::StaticType().IsA(aType)) return aIndex == 0 ? -1 : -2;
    int seen = 0;
    for (size_t s = 0; s < aNode.components.size(); ++s) {
        // The counter moves only on components of a matching type, derived types included. With
        // slots Transform, A, B, A, asking for A with index 1 skips the first A and returns slot
        // 3.
        if (aNode.components[s].type->IsA(aType) && seen++ == aIndex) return static_cast<int>(s);
    }
    return -2;
}

// Checking field values of a document: references resolve to nodes of the document and are recorded.
class CompileContext final : public FileContext {
public:
    CompileContext(std::string_view aLabel, const Document& aDoc) : FileContext(aLabel), _doc(aDoc) {}
    // Must be called before each field is checked: it sets where object paths start, the list that
    // receives the resolved references, and the message prefix. aRefs has to stay valid until the
    // check of that field is over.
    void Begin(int aScope, std::vector<CompiledRef>* aRefs, std::string aPrefix) {
        _scope = aScope;
        _refs = aRefs;
        SetPrefix(std::move(aPrefix));
    }
    // Adds exactly one entry to the list per call, whether the object is found or not, because
    // ReplayContext matches references by position and not by path.
    bool ResolveObject(std::string_view aPath, const TypeInfo& aType, Object*& aOut) override {
        aOut = nullptr;
        ObjectPath path;
        std::string why;
        if (!ObjectPath::Parse(aPath, path, why)) return Fail(why);
        const int node = FindNode(_doc, path, _scope);
        if (node < 0) return Fail("no object at '" + std::string(aPath) + "' in this file");
        const int slot = FindSlot(_doc.nodes[static_cast<size_t>(node)], aType, path.componentIndex);
        if (slot == -2) {
            return Fail("the object at '" + std::string(aPath) + "' has no " + std::string(aType.Name()) +
                        (path.componentIndex ? " #" + std::to_string(path.componentIndex) : std::string()));
        }
        _refs->push_back({node, slot});
        return true;
    }
    // Adds no entry to the list: an asset is found again by its path when the field is read, so
    // ReplayContext does not count it either.
    bool ResolveAsset(std::string_view aPath, const TypeInfo& aType, Object*& aOut) override {
        return AssetLoader::ResolveAssetReference(aPath, aType, aOut, *this);
    }

private:
    bool Fail(const std::string& aWhy) {
        _refs->push_back({-1, -1});  // keeps the replay in step: this reference reads as null
        Error(aWhy);
        return false;
    }
    const Document& _doc;
    int _scope = -1;
    std::vector<CompiledRef>* _refs = nullptr;
};

// Compiles one file into one Document. It first builds the whole node tree, noting each authored
// field in _pending, and then checks those fields in a second pass. Problems are reported and the
// faulty part left out, so a Document comes back in any case, with its error count.
class Compiler {
public:
    Compiler(std::string_view aLabel, AssetLoader::Kind aKind, const Prefab* aSelf)
        : _doc(std::make_shared<Document>()), _file(aLabel), _kind(aKind), _self(aSelf) {
        _doc->file = std::string(aLabel);
    }

    std::shared_ptr<Document> Run(const Json& aRoot) {
        // Has to come before anything else, as CompileNode calls itself for children and the
        // nesting of the file decides how deep that goes.
        if (JsonDepth(aRoot) > kMaxDepth) {
            _file.Problem("the file is nested more than " + std::to_string(kMaxDepth) + " levels deep");
            return Finish();
        }
        if (_kind == AssetLoader::Kind::Prefab) {
            if (!aRoot.is_object()) {
                _file.Problem("a prefab file holds one object (a JSON object), not " +
                              json_io::Describe(aRoot));
                return Finish();
            }
            // The root's index is not known yet, so a marker is passed that CompileNode replaces
            // with the real index. From then on object paths in the prefab start at its root,
            // while scenes pass -1 and start at their top objects.
            CompileNode(aRoot, -1, kScopeOfRoot, 0);
        } else {
            if (!aRoot.is_object()) {
                _file.Problem("a scene file holds an object with \"objects\", not " +
                              json_io::Describe(aRoot));
                return Finish();
            }
            for (const auto& [key, value] : aRoot.items()) {
                if (key != "objects") _file.Problem("unknown key '" + key + "' (a scene has \"objects\")");
            }
            const Json* objects = json_io::FindMember(aRoot, "objects");
            if (!objects || !objects->is_array()) {
                _file.Problem("a scene needs \"objects\": an array of objects");
            } else {
                for (const Json& o : *objects)
                    CompileNode(o, -1, -1, 0);
            }
        }
        // Waits for the complete tree, so that a field may refer to an object that comes later in
        // the file.
        CheckPending();
        return Finish();
    }

private:
    static constexpr int kScopeOfRoot = -2;  // the prefab root's own index, once it has one

    // One field value still to be checked. It is held by indexes, not pointers, because the node,
    // component and field vectors all keep growing until the tree is complete and may move their
    // elements.
    struct Pending {
        int node;
        int slot;
        size_t field;
        int scope;
    };

    std::shared_ptr<Document> Finish() {
        // Adds up two counters: _file counts problems of structure and plain properties, _checks
        // those found by CheckPending in component fields. After an early exit _checks is still 0.
        _doc->errors = _file.ErrorCount() + _checks;
        return _doc;
    }

    std::string Where(int aNode) const { return "object '" + NodePath(*_doc, aNode, _kind) + "'"; }
    void Problem(int aNode, std::string_view aText) {
        _file.Problem(Where(aNode) + ": " + std::string(aText));
    }

    // Adding a node can move all nodes, so references and pointers into the node vector must be
    // fetched again after this call.
    int NewNode(int aParent) {
        const int index = static_cast<int>(_doc->nodes.size());
        _doc->nodes.emplace_back();
        CompiledNode& n = _doc->nodes.back();
        n.parent = aParent;
        // Slot 0 of a node is its Transform; components from the file follow from slot 1.
        // BuildNode and the field phase of Step count on this.
        n.components.push_back(CompiledComponent{&Transform::StaticType(), true, {}});
        Link(index, aParent);
        return index;
    }
    // Registers a node with its parent, or as a root when aParent is negative. Order of calls
    // becomes sibling order, which decides which of two equal names a path finds.
    void Link(int aIndex, int aParent) {
        if (aParent >= 0) {
            _doc->nodes[static_cast<size_t>(aParent)].children.push_back(aIndex);
        } else {
            _doc->roots.push_back(aIndex);
        }
    }

    // One authored object. Returns its index, or -1 when it was left out.
    int CompileNode(const Json& aJson, int aParent, int aScope, int aDepth) {
        const std::string parentWhere = aParent >= 0 ? Where(aParent) : std::string("the top");
        if (!aJson.is_object()) {
            _file.Problem("an object (under " + parentWhere + ") must be a JSON object, not " +
                          json_io::Describe(aJson));
            return -1;
        }
        if (_doc->nodes.size() >= kMaxNodes) {
            _file.Problem("more than " + std::to_string(kMaxNodes) + " objects; the rest are left out");
            return -1;
        }
        int index;
        const Json* prefab = json_io::FindMember(aJson, "prefab");
        // An instance starts as a full copy of the prefab's nodes, and index is then the copied
        // root. The keys handled below are applied on top of that copy, in the same way as for a
        // new object.
        if (prefab) {
            index = InlinePrefab(*prefab, aJson, aParent, parentWhere);
            if (index < 0) return -1;
        } else {
            index = NewNode(aParent);
        }
        // Only a prefab's root arrives with the marker; its descendants receive the resolved index
        // through the recursion.
        if (aScope == kScopeOfRoot) aScope = index;
        CompiledNode* node = &_doc->nodes[static_cast<size_t>(index)];
        // An instance without a name of its own keeps the name of the prefab's root, so the
        // default is given to plain objects alone.
        if (!prefab && !json_io::FindMember(aJson, "name")) node->name = "GameObject";

        for (const auto& [key, value] : aJson.items()) {
            if (key == "prefab" || key == "components" || key == "children" || key == "overrides") continue;
            if (!ApplyProperty(index, key, value)) Problem(index, "unknown key '" + key + "'");
        }
        // Comes before "components" and "children" so that the paths and component numbers in an
        // override see just what the prefab brought along, not what this file adds to the
        // instance.
        if (const Json* overrides = json_io::FindMember(aJson, "overrides")) {
            if (!prefab) {
                Problem(index, "\"overrides\" only applies to an instance of a prefab (with \"prefab\")");
            } else {
                ApplyOverrides(*overrides, index, aScope);
            }
        }
        if (const Json* components = json_io::FindMember(aJson, "components")) {
            if (!components->is_array()) {
                Problem(index, "\"components\" must be an array, not " + json_io::Describe(*components));
            } else {
                for (const Json& c : *components)
                    AddComponent(c, index, aScope);
            }
        }
        if (const Json* children = json_io::FindMember(aJson, "children")) {
            if (!children->is_array()) {
                Problem(index, "\"children\" must be an array, not " + json_io::Describe(*children));
            } else {
                for (const Json& c : *children)
                    CompileNode(c, index, aScope, aDepth + 1);
            }
        }
        return index;
    }

    // Copies a compiled prefab into this document as a new subtree.
    int InlinePrefab(const Json& aPath, const Json& aNode, int aParent, const std::string& aParentWhere) {
        std::string_view path;
        const Json* nameJson = json_io::FindMember(aNode, "name");
        const std::string label = nameJson && nameJson->is_string() ? "'" + nameJson->get<std::string>() + "'"
                                                                    : std::string("an instance");
        const std::string where = label + " under " + aParentWhere;
        if (!json_io::GetString(aPath, path)) {
            _file.Problem(where + ": \"prefab\" must be a resource path, not " + json_io::Describe(aPath));
            return -1;
        }
        std::string why;
        if (!Resources::IsValidPath(path, &why)) {
            _file.Problem(where + ": bad prefab path: " + why);
            return -1;
        }
        // The direct case gets a shorter message than the cycle check below, which would also
        // catch it because Compile has put this prefab on the stack.
        if (_self && _self->path() == path) {
            _file.Problem(where + ": the prefab '" + std::string(path) + "' cannot contain itself");
            return -1;
        }
        // If A holds B and B holds A, the stack is A, B when B's instance of A is reached, and the
        // message shows A -> B -> A. This has to run before LoadPrefab, which would otherwise be
        // asked for a prefab that is still being compiled.
        for (const std::string& open : CompileStack()) {
            if (open == path) {
                std::string cycle;
                for (const std::string& p : CompileStack())
                    cycle += p + " -> ";
                _file.Problem(where + ": nesting the prefab '" + std::string(path) + "' makes a cycle (" +
                              cycle + std::string(path) + "); this instance is left out");
                return -1;
            }
        }
        Prefab* nested = Resources::LoadPrefab(path);
        if (!nested || !nested->document() || nested->document()->roots.empty()) {
            _file.Problem(where + ": no usable prefab '" + std::string(path) +
                          "'; this instance is left out");
            return -1;
        }
        const Document& source = *nested->document();
        // Checked for the whole prefab at once, so an instance is copied completely or left out,
        // not cut off in the middle.
        if (_doc->nodes.size() + source.nodes.size() > kMaxNodes) {
            _file.Problem(where + ": more than " + std::to_string(kMaxNodes) +
                          " objects; the rest are left out");
            return -1;
        }
        // Indexes in the copy are shifted by the number of nodes already here. With 5 nodes
        // present, the prefab's root 0 becomes 5 and its node 2 becomes 7; parents, children and
        // recorded references all move by the same 5.
        const int base = static_cast<int>(_doc->nodes.size());
        for (const CompiledNode& n : source.nodes) {
            CompiledNode copy = n;
            copy.parent = n.parent < 0 ? aParent : n.parent + base;
            for (int& c : copy.children)
                c += base;
            for (CompiledComponent& comp : copy.components) {
                for (CompiledField& f : comp.fields) {
                    for (CompiledRef& r : f.refs) {
                        // References that failed in the prefab's own compile stay at -1 and go on
                        // reading as null. The copied fields are not added to _pending: they were
                        // checked when the prefab was compiled, and their references keep pointing
                        // inside this copy.
                        if (r.node >= 0) r.node += base;
                    }
                }
            }
            _doc->nodes.push_back(std::move(copy));
        }
        // Relies on a prefab's root being node 0 of its Document, which holds because CompileNode
        // creates the root before anything below it.
        Link(base, aParent);
        return base;
    }

    // Sets a property of the object itself, for authored objects and for overrides alike. The
    // result says whether the key is known, not whether the value was good: a bad value is
    // reported here and still returns true, so that the caller does not report the key as unknown
    // as well.
    bool ApplyProperty(int aNode, const std::string& aKey, const Json& aValue) {
        CompiledNode& n = _doc->nodes[static_cast<size_t>(aNode)];
        _file.SetPrefix(_file.Label() + ": " + Where(aNode) + ": ");
        _file.PushKey(aKey);
        bool known = true;
        if (aKey == "name") {
            // Read into a local first, so a rejected name leaves the node with the one it had. A
            // '/' cannot be allowed because it separates the names in object paths.
            std::string name;
            if (FieldCodec<std::string>::Read(name, aValue, _file)) {
                if (name.empty() || name.find('/') != std::string::npos) {
                    _file.Error("a name must not be empty nor hold '/'");
                } else {
                    n.name = name;
                }
            }
        } else if (aKey == "active") {
            FieldCodec<bool>::Read(n.active, aValue, _file);
        } else if (aKey == "tag") {
            FieldCodec<std::string>::Read(n.tag, aValue, _file);
        } else if (aKey == "layer") {
            detail::ReadLayer(aValue, n.layer, _file);
        } else if (aKey == "position") {
            FieldCodec<Vector3>::Read(n.position, aValue, _file);
        } else if (aKey == "rotation") {
            FieldCodec<Quaternion>::Read(n.rotation, aValue, _file);
        } else if (aKey == "scale") {
            double uniform = 0.0;
            // A single number scales all axes, so 2 means (2, 2, 2); anything else has to read as
            // a vector.
            if (json_io::GetNumber(aValue, uniform)) {
                n.scale = Vector3(static_cast<float>(uniform));
            } else {
                FieldCodec<Vector3>::Read(n.scale, aValue, _file);
            }
        } else {
            known = false;
        }
        _file.Pop();
        // Back to the plain label, since Problem adds the object's path itself and would otherwise
        // print it twice.
        _file.SetPrefix(_file.Label() + ": ");
        return known;
    }

    // "overrides": { "<path inside the instance>": { "<property>": ..., "<Component>[#n]": { fields } } }
    void ApplyOverrides(const Json& aOverrides, int aInstance, int aScope) {
        if (!aOverrides.is_object()) {
            Problem(aInstance,
                    "\"overrides\" must be an object keyed by paths, not " + json_io::Describe(aOverrides));
            return;
        }
        for (const auto& [pathText, entry] : aOverrides.items()) {
            ObjectPath path;
            std::string why;
            if (!ObjectPath::Parse(pathText, path, why)) {
                Problem(aInstance, "override '" + pathText + "': " + why);
                continue;
            }
            // Paths in overrides start at the instance's root, so "/" addresses the instance
            // itself.
            const int target = FindNode(*_doc, path, aInstance);
            if (target < 0) {
                Problem(aInstance, "override '" + pathText + "': no such object in the instance");
                continue;
            }
            if (!entry.is_object()) {
                Problem(aInstance,
                        "override '" + pathText + "' must be an object, not " + json_io::Describe(entry));
                continue;
            }
            for (const auto& [key, value] : entry.items()) {
                // Object properties are tried first, so a key is looked up as a component type
                // only when ApplyProperty does not know it.
                if (ApplyProperty(target, key, value)) continue;
                OverrideComponent(target, key, value, aScope);
            }
        }
    }

    void OverrideComponent(int aNode, const std::string& aKey, const Json& aFields, int aScope) {
        std::string typeName = aKey;
        int index = 0;
        // The number after '#' picks one of several components of the type, counted from 0:
        // "Light#1" gives the type "Light" and index 1, and plain "Light" means index 0.
        const size_t hash = aKey.rfind('#');
        if (hash != std::string::npos) {
            typeName = aKey.substr(0, hash);
            index = std::atoi(aKey.c_str() + hash + 1);
        }
        const TypeInfo* type = TypeInfo::Find(typeName);
        if (!type || !type->IsA(Component::StaticType())) {
            Problem(aNode, "'" + aKey + "' is neither a property of an object nor a component type");
            return;
        }
        const int slot = FindSlot(_doc->nodes[static_cast<size_t>(aNode)], *type, index);
        if (slot < 0) {
            Problem(aNode, "there is no " + aKey + " to override on this object");
            return;
        }
        if (!aFields.is_object()) {
            Problem(aNode, "the override of " + aKey + " must be an object of fields, not " +
                               json_io::Describe(aFields));
            return;
        }
        // The override is appended behind the values copied from the prefab. Step reads fields in
        // list order, so for the same field the override is read last and wins.
        AddFields(aNode, slot, aFields, aScope);
    }

    void AddComponent(const Json& aEntry, int aNode, int aScope) {
        if (!aEntry.is_object()) {
            Problem(aNode, "a component must be an object with \"type\", not " + json_io::Describe(aEntry));
            return;
        }
        const Json* typeJson = json_io::FindMember(aEntry, "type");
        if (!typeJson || !typeJson->is_string()) {
            Problem(aNode, "a component without \"type\" is left out");
            return;
        }
        const std::string name = typeJson->get<std::string>();
        const TypeInfo* type = TypeInfo::Find(name);
        if (!type) {
            Problem(aNode, "unknown component type '" + name + "'; the component is left out");
            return;
        }
        if (!type->IsA(Component::StaticType())) {
            Problem(aNode, "'" + name + "' is not a component type; it is left out");
            return;
        }
        // A second Transform would break the rule that slot 0 holds the only one.
        if (type == &Transform::StaticType()) {
            Problem(aNode,
                    "every object has its Transform already; use \"position\", \"rotation\" and \"scale\"");
            return;
        }
        if (!type->GetFactory()) {
            Problem(aNode, "'" + name + "' is abstract or has no default constructor; it is left out");
            return;
        }
        // After this point "type" and "enabled" are taken as settings of the entry, so a field
        // with either key could not be authored.
        WarnReservedKeys(*type);
        CompiledNode& n = _doc->nodes[static_cast<size_t>(aNode)];
        n.components.push_back(CompiledComponent{type, true, {}});
        // Passed on as an index, which stays right when the vectors grow; new components are added
        // at the end, so existing slots keep their numbers.
        const int slot = static_cast<int>(n.components.size()) - 1;
        if (const Json* enabled = json_io::FindMember(aEntry, "enabled")) {
            if (!enabled->is_boolean()) {
                Problem(aNode, name + ": \"enabled\" must be true or false");
            } else {
                n.components.back().enabled = enabled->get<bool>();
            }
        }
        // The two reserved keys are taken out, or AddFields would report them as unknown fields.
        Json fields = Json::object();
        for (const auto& [key, value] : aEntry.items()) {
            if (key != "type" && key != "enabled") fields[key] = value;
        }
        AddFields(aNode, slot, fields, aScope);
    }

    void AddFields(int aNode, int aSlot, const Json& aFields, int aScope) {
        for (const auto& [key, value] : aFields.items()) {
            // Looked up by index in each round and not kept: _pending stores the same indexes for
            // the second pass.
            CompiledComponent& comp =
                _doc->nodes[static_cast<size_t>(aNode)].components[static_cast<size_t>(aSlot)];
            const FieldInfo* field = comp.type->Fields().FindByKey(key);
            if (!field) {
                Problem(aNode, std::string(comp.type->Name()) + " has no field '" + key + "'");
                continue;
            }
            comp.fields.push_back(CompiledField{field, value, {}});
            // The value is not checked here. The scope is stored with it because a later check has
            // no other way to know where the paths of this field start.
            _pending.push_back({aNode, aSlot, comp.fields.size() - 1, aScope});
        }
    }

    // Checks every value authored in this file once the whole tree exists, so that references may point
    // anywhere in it, and records how each reference resolved.
    void CheckPending() {
        CompileContext context(_file.Label(), *_doc);
        for (const Pending& p : _pending) {
            CompiledComponent& comp =
                _doc->nodes[static_cast<size_t>(p.node)].components[static_cast<size_t>(p.slot)];
            CompiledField& f = comp.fields[p.field];
            // References go straight into the field's own list. That is sound because no node,
            // component or field is added during this loop, so f does not move.
            context.Begin(p.scope, &f.refs,
                          _file.Label() + ": " + Where(p.node) + ", component " +
                              std::string(comp.type->Name()) + ": ");
            context.PushKey(f.field->JsonKey());
            // Check asks the context to resolve the references in the value, and Read asks again
            // while building. Both have to ask in the same order, or the replay hands out the
            // wrong objects.
            f.field->Check(f.value, context);
            context.Pop();
        }
        _checks = context.ErrorCount();
    }

    void WarnReservedKeys(const TypeInfo& aType) {
        // Remembers the types already looked at for the life of the process, so a type is reported
        // once and not for each component of it. The message goes to the log directly and does not
        // count as an error of the file.
        static std::vector<const TypeInfo*> warned;
        if (std::find(warned.begin(), warned.end(), &aType) != warned.end()) return;
        warned.push_back(&aType);
        for (const FieldInfo* f : aType.Fields()) {
            if (f->JsonKey() == "type" || f->JsonKey() == "enabled") {
                log::Error("Component " + std::string(aType.Name()) + ": the field '" + f->Name() +
                           "' uses a reserved key; give it another with .JsonKey(...) to author it.");
            }
        }
    }

    std::shared_ptr<Document> _doc;
    FileContext _file;
    AssetLoader::Kind _kind;
    const Prefab* _self;
    std::vector<Pending> _pending;
    int _checks = 0;
};

// Building: replays the references recorded while compiling against the objects just built.
}  // namespace

// Serves the references of one field while it is read: the first object reference asked for gets
// the first recorded entry, and so on, with the path text ignored. Use a new one for each field,
// as the position starts at 0 and does not go back.
class ReplayContext final : public FieldContext {
public:
    ReplayContext(const DocumentBuilder& aBuilder, const CompiledField& aField)
        : _builder(aBuilder), _field(aField) {
        // Problems were reported when the file was compiled. Being quiet also makes
        // ResolveAssetReference look among loaded assets instead of loading files in the middle of
        // a build.
        SetQuiet(true);
    }
    bool ResolveObject(std::string_view, const TypeInfo&, Object*& aOut) override {
        aOut = nullptr;
        if (_next >= _field.refs.size()) return false;
        const CompiledRef r = _field.refs[_next++];
        // The entry of a failed reference is used up all the same, so the next reference still
        // gets its own.
        if (r.node < 0) return false;
        const DocumentBuilder::Built& b = _builder._built[static_cast<size_t>(r.node)];
        // Slot -1 is the object itself, other slots are components. Either can be empty by now, if
        // it was not built or has been destroyed since, and the reference then reads as null.
        if (r.slot < 0) {
            aOut = b.object.Get();
        } else if (static_cast<size_t>(r.slot) < b.slots.size()) {
            aOut = b.slots[static_cast<size_t>(r.slot)].Get();
        }
        return aOut != nullptr;
    }
    bool ResolveAsset(std::string_view aPath, const TypeInfo& aType, Object*& aOut) override {
        return AssetLoader::ResolveAssetReference(aPath, aType, aOut, *this);
    }

private:
    const DocumentBuilder& _builder;
    const CompiledField& _field;
    size_t _next = 0;
};

bool AssetLoader::ReadFile(const std::string& aFile, std::string& aText, std::string& aError) {
    std::string why;
    // Missing gets a message of its own; for a failed read the text from the reader is passed on
    // after the switch.
    switch (AtomicFile::Read(aFile, aText, &why)) {
        case ReadStatus::Ok:
            return true;
        case ReadStatus::Missing:
            aError = "cannot open '" + aFile + "'";
            return false;
        case ReadStatus::Failed:
            break;
    }
    // A file that exists but cannot be read (a folder, no permission): the reader says which and why.
    aError = why;
    return false;
}

namespace {
// Thrown by the parser callback to stop reading a file nested deeper than any asset needs.
struct NestedTooDeep {};
}  // namespace

bool AssetLoader::ParseJson(std::string_view aText, std::string_view aLabel, Json& aOut) {
    try {
        // The depth is checked while reading, so that a hostile file never becomes a document deep enough
        // to exhaust the stack when it is copied or walked; Compile and ReadAsset apply the exact limit.
        const Json::parser_callback_t bounded = [](int aDepth, Json::parse_event_t aEvent, Json&) {
            // The parser reports the root at depth 0, so 200 nested containers pass and the 201st
            // stops the reading. A number inside the 200th still passes here but makes JsonDepth
            // 201, which is why the exact check comes later.
            if ((aEvent == Json::parse_event_t::object_start || aEvent == Json::parse_event_t::array_start) &&
                aDepth >= kMaxDepth) {
                throw NestedTooDeep{};
            }
            return true;
        };
        // Assigned only when parsing succeeds, as failures leave by exception, so aOut keeps its
        // old value whenever false is returned.
        aOut = Json::parse(aText.begin(), aText.end(), bounded, true, /*ignore_comments=*/true);
        return true;
    } catch (const NestedTooDeep&) {
        log::Error(std::string(aLabel) + ": the file is nested more than " + std::to_string(kMaxDepth) +
                   " levels deep; not read");
        return false;
    } catch (const Json::parse_error& e) {
        // Line and column of the byte where reading stopped.
        const size_t end = std::min(e.byte > 0 ? e.byte - 1 : 0, aText.size());
        size_t line = 1, column = 1;
        for (size_t i = 0; i < end; ++i) {
            if (aText[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        std::string what = e.what();
        // The library's text carries its own line and column, already printed in front, so the
        // part up to "column N: " is cut. If there is no such part, the text stays whole.
        const size_t colon = what.find(": ", what.find("column"));
        if (colon != std::string::npos) what = what.substr(colon + 2);
        log::Error(std::string(aLabel) + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " +
                   what);
        return false;
    } catch (const Json::exception& e) {
        // Numbers out of range and the like, found while the value was being stored.
        std::string what = e.what();
        // Drops the library's bracketed exception id at the start of the text.
        const size_t bracket = what.find("] ");
        if (bracket != std::string::npos) what = what.substr(bracket + 2);
        log::Error(std::string(aLabel) + ": " + what);
        return false;
    }
}

// Returns a Document even when the file has problems; its errors field tells how many. aSelf is
// the prefab being compiled and is null when there is none, in which case nothing goes on the
// compile stack.
std::shared_ptr<Document> AssetLoader::Compile(const Json& aRoot, std::string_view aLabel, Kind aKind,
                                               const Prefab* aSelf) {
    if (aSelf) CompileStack().push_back(aSelf->path());
    Compiler compiler(aLabel, aKind, aSelf);
    // Runs while aSelf is on the stack, because loading a nested prefab can lead back into
    // Compile, and the inner call needs to see the outer path.
    std::shared_ptr<Document> doc = compiler.Run(aRoot);
    if (aSelf) CompileStack().pop_back();
    return doc;
}

// Returns null when no asset of the named type can be made. Once the asset exists it is returned
// even if some fields fail, and those keep the values they had. The pointer does not own the
// asset: aKeep does from the moment it is called.
DataAsset* AssetLoader::ReadAsset(const Json& aRoot, std::string_view aPath, std::string_view aLabel,
                                  const std::function<void(std::unique_ptr<DataAsset>)>& aKeep) {
    AssetFileContext context(aLabel);
    if (!aRoot.is_object()) {
        context.Problem("a data asset is a JSON object with \"type\", not " + json_io::Describe(aRoot));
        return nullptr;
    }
    const Json* typeJson = json_io::FindMember(aRoot, "type");
    if (!typeJson || !typeJson->is_string()) {
        context.Problem("a data asset needs \"type\": the name of its class");
        return nullptr;
    }
    const std::string typeName = typeJson->get<std::string>();
    const TypeInfo* type = TypeInfo::Find(typeName);
    if (!type || !type->IsA(DataAsset::StaticType())) {
        context.Problem("unknown data asset type '" + typeName + "'");
        return nullptr;
    }
    // The cast relies on the type check just above. Create gives null for a type that cannot be
    // built, which is handled next.
    std::unique_ptr<DataAsset> owned(static_cast<DataAsset*>(type->Create()));
    if (!owned) {
        context.Problem("'" + typeName + "' is abstract or has no default constructor");
        return nullptr;
    }
    SetPath(*owned, aPath);
    DataAsset* asset = owned.get();
    // Ownership is handed over before the fields are read, so that a chain of references leading
    // back to this path can meet the asset already stored. aKeep has to keep it alive, since it is
    // used through the raw pointer from here on.
    aKeep(std::move(owned));
    // Reading fields may walk the values recursively, so a file that is too deep yields the asset
    // with its default values and without a call to OnLoaded.
    if (JsonDepth(aRoot) > kMaxDepth) {
        context.Problem("the file is nested more than " + std::to_string(kMaxDepth) +
                        " levels deep; fields not read");
        return asset;
    }
    for (const auto& [key, value] : aRoot.items()) {
        if (key == "type") continue;
        const FieldInfo* field = type->Fields().FindByKey(key);
        context.PushKey(key);
        if (!field) {
            context.Error(typeName + " has no such field");
        } else {
            field->Read(FieldInstance(*asset), value, context);
        }
        context.Pop();
    }
    // Runs after all fields were tried, including when some of them were reported as wrong.
    asset->OnLoaded();
    return asset;
}

// Shared by compiling, reading data assets and building. A quiet context gets what is already
// loaded; any other context may load the file. On failure aOut is null and the reason goes to
// aContext.
bool AssetLoader::ResolveAssetReference(std::string_view aPath, const TypeInfo& aType, Object*& aOut,
                                        FieldContext& aContext) {
    aOut = nullptr;
    std::string why;
    if (!Resources::IsValidPath(aPath, &why)) {
        aContext.Error("bad resource path: " + why);
        return false;
    }
    // The second test lets through references typed as a base of DataAsset, for which any data
    // asset will do.
    if (aType.IsA(DataAsset::StaticType()) || DataAsset::StaticType().IsA(aType)) {
        DataAsset* asset = aContext.IsQuiet() ? Resources::FindLoadedAsset(aPath) : nullptr;
        if (!asset && !aContext.IsQuiet()) asset = Resources::LoadAsset(aPath, DataAsset::StaticType());
        if (!asset) {
            aContext.Error("no data asset '" + std::string(aPath) + "'");
            return false;
        }
        // The asset is loaded as a plain DataAsset and its type compared here, so that the message
        // can name both the type found and the type wanted.
        if (!asset->GetType().IsA(aType)) {
            aContext.Error("'" + std::string(aPath) + "' is a " + std::string(asset->GetType().Name()) +
                           ", not a " + std::string(aType.Name()));
            return false;
        }
        aOut = asset;
        return true;
    }
    if (aType.IsA(Prefab::StaticType())) {
        Prefab* prefab =
            aContext.IsQuiet() ? Resources::FindLoadedPrefab(aPath) : Resources::LoadPrefab(aPath);
        // A prefab still compiling (one that refers back to the one being compiled) is a valid target.
        if (!prefab) prefab = Resources::FindLoadedPrefab(aPath);
        if (!prefab) {
            aContext.Error("no prefab '" + std::string(aPath) + "'");
            return false;
        }
        aOut = prefab;
        return true;
    }
    aContext.Error("'" + std::string(aPath) + "' is a resource path, but a reference to a " +
                   std::string(aType.Name()) + " is an object path starting with '/'");
    return false;
}

// Gives the resource path of a data asset or prefab. False means that the object is neither or has
// an empty path, so it cannot be written as a resource path.
bool AssetLoader::NameAsset(const Object& aObject, std::string& aOut) {
    if (aObject.GetType().IsA(DataAsset::StaticType())) {
        aOut = static_cast<const DataAsset&>(aObject).path();
        return !aOut.empty();
    }
    if (aObject.GetType().IsA(Prefab::StaticType())) {
        aOut = static_cast<const Prefab&>(aObject).path();
        return !aOut.empty();
    }
    return false;
}

void AssetLoader::SetPath(DataAsset& aAsset, std::string_view aPath) {
    aAsset._path = aPath;
    // The name is the last part of the path: "cars/red/Sport" gives "Sport", and a path without
    // '/' is used whole.
    const size_t slash = aAsset._path.rfind('/');
    aAsset._name = slash == std::string::npos ? aAsset._path : aAsset._path.substr(slash + 1);
}
void AssetLoader::SetPath(Prefab& aPrefab, std::string_view aPath) {
    aPrefab._path = aPath;
}
// A DocumentBuilder holds its own share of the Document it started with, so setting another one
// here does not disturb a build in progress.
void AssetLoader::SetDocument(Prefab& aPrefab, std::shared_ptr<const Document> aDocument) {
    aPrefab._document = std::move(aDocument);
}
void AssetLoader::SetCompiling(Prefab& aPrefab, bool aCompiling) {
    aPrefab._compiling = aCompiling;
}
bool AssetLoader::IsCompiling(const Prefab& aPrefab) {
    return aPrefab._compiling;
}

// ---- Building ----------------------------------------------------------------------------------------

Scene* AssetLoader::SceneByHandle(int aHandle) {
    // Scenes are looked up by handle each time instead of being held by pointer, so one that
    // closed during a build shows up as null.
    World& world = World::Current();
    for (int i = 0; i < world.sceneCount(); ++i) {
        if (world.GetSceneAt(i)->handle() == aHandle) return world.GetSceneAt(i);
    }
    return nullptr;
}

namespace {
// Uses the units Step counts in: one per component, Transform included, and one per field value. A
// node with a Transform, two components and three fields between them counts 6.
int CountWork(const Document& aDoc) {
    int total = 0;
    for (const CompiledNode& n : aDoc.nodes) {
        total += static_cast<int>(n.components.size());  // the object with its transform, then each component
        for (const CompiledComponent& c : n.components)
            total += static_cast<int>(c.fields.size());
    }
    return total;
}
}  // namespace

DocumentBuilder::DocumentBuilder(std::shared_ptr<const Document> aDocument, Transform* aParent,
                                 std::string_view aRootName)
    : _document(std::move(aDocument)),
      _parent(aParent),
      _hasParent(aParent != nullptr),
      _rootName(aRootName) {
    // Sized once, with one entry per node, so node indexes work here too. An entry stays empty if
    // its object is not built, and later steps test for that.
    _built.resize(_document->nodes.size());
    _total = CountWork(*_document);
}

DocumentBuilder::DocumentBuilder(std::shared_ptr<const Document> aDocument, Scene* aScene)
    : _document(std::move(aDocument)), _sceneHandle(aScene ? aScene->handle() : 0) {
    // Handle 0 stands for no particular scene; BuildNode then leaves new roots where the world
    // puts them.
    _built.resize(_document->nodes.size());
    _total = CountWork(*_document);
}

// Creates one object with its components but without field values. Must be called in index order:
// a parent has a lower index than its children, so it exists by then. If a node cannot be built,
// its entry stays empty and its children are skipped in turn.
void DocumentBuilder::BuildNode(size_t aIndex) {
    const CompiledNode& n = _document->nodes[aIndex];
    World& world = World::Current();
    GameObject* go = nullptr;
    if (n.parent < 0) {
        Transform* parent = _parent.Get();
        // _hasParent is needed because an empty _parent could mean either that none was given or
        // that it has been destroyed. In the second case nothing must appear at the top of the
        // world instead.
        if (_hasParent && !parent) return;  // the parent went away meanwhile
        Scene* scene = nullptr;
        if (_sceneHandle != 0) {
            scene = AssetLoader::SceneByHandle(_sceneHandle);
            if (!scene) return;
        }
        // The name given to the builder replaces that of the first root alone; further roots of a
        // scene keep their own.
        const bool first = _document->roots.empty() || _document->roots.front() == static_cast<int>(aIndex);
        go = world.CreateObject(
            first && !_rootName.empty() ? std::string_view(_rootName) : std::string_view(n.name), parent);
        // Held back: nothing below hears Awake or OnEnable until Activate.
        go->SetActive(false);
        // Only for an object without a parent, as a child belongs with its parent's scene.
        if (scene && !parent) world.MoveToScene(go, scene);
    } else {
        GameObject* parent = _built[static_cast<size_t>(n.parent)].object.Get();
        if (!parent) return;
        go = world.CreateObject(n.name, parent->transform());
        // Children get their authored flag at once. The inactive root above them holds them back,
        // so Activate has to deal with the roots alone.
        go->SetActive(n.active);
    }
    go->SetTag(n.tag);
    go->SetLayer(n.layer);
    Transform* t = go->transform();
    t->SetLocalPosition(n.position);
    t->SetLocalRotation(n.rotation);
    t->SetLocalScale(n.scale);
    Built& b = _built[aIndex];
    b.object = go;
    b.slots.reserve(n.components.size());
    // The slots mirror the node's component list, Transform first, because recorded references and
    // the field phase use the same numbers. For this reason a component that could not be added
    // still takes a slot, left empty.
    b.slots.emplace_back(t);
    for (size_t s = 1; s < n.components.size(); ++s) {
        Component* c = go->AddComponent(*n.components[s].type);
        if (c && !n.components[s].enabled) c->SetEnabled(false);
        b.slots.emplace_back(c);
    }
}

// Continues the build from where the last call stopped and returns true when it is complete. An
// object is not split, so the budget can end below zero: with 1 left, an object of three
// components brings it to -2. Field values start only when all objects have been handled, since
// they may refer to any of them.
bool DocumentBuilder::Step(int& aBudget) {
    const auto& nodes = _document->nodes;
    while (aBudget > 0 && _phase == Phase::Objects) {
        if (_node >= nodes.size()) {
            _phase = Phase::Fields;
            _node = 0;
            // Starts past slot 0, the Transform, whose placement BuildNode has already set.
            _slot = 1;
            _field = 0;
            break;
        }
        BuildNode(_node);
        // Charged even when BuildNode had to skip the object, so that _done keeps pace with
        // _total.
        const int work = static_cast<int>(nodes[_node].components.size());
        aBudget -= work;
        _done += work;
        ++_node;
    }
    while (aBudget > 0 && _phase == Phase::Fields) {
        if (_node >= nodes.size()) {
            _phase = Phase::Built;
            break;
        }
        const CompiledNode& n = nodes[_node];
        // Moving on to the next node or slot costs no budget; only field values do.
        if (_slot >= n.components.size()) {
            ++_node;
            _slot = 1;
            _field = 0;
            continue;
        }
        const CompiledComponent& c = n.components[_slot];
        if (_field >= c.fields.size()) {
            ++_slot;
            _field = 0;
            continue;
        }
        const CompiledField& f = c.fields[_field++];
        --aBudget;
        // Counted before the target is looked at, so values for a component that is gone still add
        // to the progress.
        ++_done;
        const Built& b = _built[_node];
        // A node that was not built has no slots at all, hence the test of the size before the
        // access.
        Component* target = _slot < b.slots.size() ? b.slots[_slot].Get() : nullptr;
        if (!target) continue;
        ReplayContext context(*this, f);
        f.field->Read(FieldInstance(*target), f.value, context);
    }
    if (_phase == Phase::Fields && _node >= nodes.size()) _phase = Phase::Built;
    // When the last field uses up the budget exactly, the result is still false, and the next call
    // with a budget above 0 finishes the build.
    return _phase == Phase::Built;
}

// To be called after Step has returned true, so that Awake and OnEnable see the field values and
// references filled in. Roots authored as inactive stay inactive.
void DocumentBuilder::Activate() {
    for (int r : _document->roots) {
        // Asked for anew in each round, because waking one root can destroy another.
        if (GameObject* go = _built[static_cast<size_t>(r)].object.Get()) {
            go->SetActive(_document->nodes[static_cast<size_t>(r)].active);
        }
    }
}

// Null if the document has no roots, or if the first one was not built or has been destroyed
// since.
GameObject* DocumentBuilder::FirstRoot() const {
    if (_document->roots.empty()) return nullptr;
    return _built[static_cast<size_t>(_document->roots.front())].object.Get();
}

void DocumentBuilder::Roots(std::vector<GameObject*>& aOut) const {
    for (int r : _document->roots) {
        // Appends to what aOut already holds and leaves out roots that do not exist, so positions
        // need not match the document's list of roots.
        if (GameObject* go = _built[static_cast<size_t>(r)].object.Get()) aOut.push_back(go);
    }
}

}  // namespace platform
