/*
 * Builds each type's description and enters it in a process-wide registry, reached as a list or by
 * name.
 */
#include "platform/core/type_info.h"

#include <unordered_map>

#include "platform/core/field_info.h"

namespace platform {
namespace {
struct Registry {
    std::vector<const TypeInfo*> all;
    std::unordered_map<std::string_view, const TypeInfo*> byName;
};
// A function-local static, so it exists when the first TypeInfo registers during static
// initialisation, whatever the order of source files.
Registry& GetRegistry() {
    static Registry registry;
    return registry;
}
}  // namespace

TypeInfo::TypeInfo(std::string_view aName, const TypeInfo* aBase, Factory aFactory, FieldsHook aFields)
    : _name(aName),
      _base(aBase),
      _factory(aFactory),
      _depth(aBase ? aBase->_depth + 1 : 0),
      _fields(std::make_unique<FieldSet>(aName)) {
    Registry& r = GetRegistry();
    r.all.push_back(this);
    // emplace keeps the first entry when a name repeats; the list still takes both.
    r.byName.emplace(_name, this);
    if (aBase) _fields->Inherit(*aBase->_fields);
    if (aFields) aFields(*_fields);
}

TypeInfo::~TypeInfo() = default;

const std::vector<const TypeInfo*>& TypeInfo::All() {
    return GetRegistry().all;
}

const TypeInfo* TypeInfo::Find(std::string_view aName) {
    Registry& r = GetRegistry();
    auto it = r.byName.find(aName);
    return it == r.byName.end() ? nullptr : it->second;
}

}  // namespace platform
