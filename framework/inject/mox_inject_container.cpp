/*
 * Turns a request for a type and key into an instance and fills the injected pointer fields of
 * objects. A registration adds a binding from the requested type to an implementation, plus one
 * record per implementation, and resolving follows that path. Making an instance injects it and
 * injecting resolves its marked fields, so one request can build a whole tree of dependencies.
 */
#include "framework/inject/mox_inject_container.h"

#include "framework/inject/mox_inject_exception.h"
#include "framework/utils/format.h"
#include "framework/utils/type_name.h"

namespace moxwork::inject {
using utils::TypeName;

MoxInjectContainer::~MoxInjectContainer() {
    // An instance is recorded only after its own injection, so whatever was made for it stands
    // earlier in the list. Walking backwards frees it before the objects its fields point to.
    for (auto it = _made.rbegin(); it != _made.rend(); ++it)
        it->second(it->first);
}

void MoxInjectContainer::Register(std::type_index aInterface, TypeData aTypeData, std::string_view aKey,
                                  UpcastFn aUpcast) {
    const std::string key(aKey);
    // Every check before any change: a refused registration leaves nothing behind.
    auto existing = _types.find(aInterface);
    if (existing != _types.end() && existing->second.count(key) > 0) {
        throw MoxInjectException(
            "Register type is failed!",
            "the key `" + key + "` is already registered for " + TypeName::Readable(aInterface.name()));
    }
    // An implementation has a single record, so it cannot be registered again even under another
    // interface or key.
    if (_typeDatas.count(aTypeData.type) > 0) {
        throw MoxInjectException("Register type is failed!",
                                 TypeName::Readable(aTypeData.name) + " is already registered");
    }
    const std::type_index impl = aTypeData.type;
    auto data = std::make_unique<TypeData>(std::move(aTypeData));
    _types[aInterface].emplace(key, Binding{impl, aUpcast});
    _typeDatas.emplace(impl, std::move(data));
}

TypeData& MoxInjectContainer::Data(TypeData aTemplate) {
    auto it = _typeDatas.find(aTemplate.type);
    // A known type keeps its record, with its singleton flag and instance; the template is
    // dropped.
    if (it != _typeDatas.end()) return *it->second;
    // Injecting an object of a type makes that type resolvable under itself.
    const std::type_index type = aTemplate.type;
    // An existing binding under the empty key stays, as emplace does not replace. The type is its
    // own implementation, so the pointer needs no conversion.
    _types[type].emplace(std::string(), Binding{type, [](void* p) { return p; }});
    auto inserted = _typeDatas.emplace(type, std::make_unique<TypeData>(std::move(aTemplate)));
    return *inserted.first->second;
}

void* MoxInjectContainer::Create(TypeData& aData) {
    if (!aData.create) {
        throw MoxInjectException("The type `" + TypeName::Unqualified(TypeName::Readable(aData.name)) +
                                 "` cannot be created: it has no parameterless constructor.");
    }
    // A type that needs itself, directly or through others, would be made without end.
    for (const TypeData* making : _making) {
        if (making->type != aData.type) continue;
        // With X, A and B in progress and A asked for again, the text starts at the first A and
        // names A, B, A; X is left out.
        std::string chain;
        bool inCycle = false;
        for (const TypeData* d : _making) {
            inCycle = inCycle || d->type == aData.type;
            if (inCycle) chain += "`" + TypeName::Unqualified(TypeName::Readable(d->name)) + "` -> ";
        }
        chain += "`" + TypeName::Unqualified(TypeName::Readable(aData.name)) + "`";
        throw MoxInjectException("Circular injection: " + chain + ".");
    }
    void* instance = aData.create();
    // Marked while its fields are injected, when nested requests come back into Create. Singletons
    // in a cycle are caught too, since Instance stays null until Create returns.
    _making.push_back(&aData);
    try {
        InjectInto(aData, instance);
    } catch (...) {
        // Nobody has the instance yet: it goes, and the failure goes on up.
        _making.pop_back();
        aData.destroy(instance);
        throw;
    }
    _making.pop_back();
    _made.emplace_back(instance, aData.destroy);
    return instance;
}

void* MoxInjectContainer::Resolve(std::type_index aType, std::string_view aKey, std::string_view aTypeName) {
    auto t = _types.find(aType);
    if (t == _types.end()) {
        throw MoxInjectException("The type `" + TypeName::Unqualified(TypeName::Readable(aTypeName)) +
                                 "` is not registered.");
    }
    auto b = t->second.find(aKey);
    if (b == t->second.end()) {
        throw MoxInjectException(
            utils::Format("There is no implementation registered with the key `{0}` for the type `{1}`.",
                          aKey, TypeName::Readable(aTypeName)));
    }
    TypeData& data = *_typeDatas.at(b->second.implementation);
    void* instance;
    if (data.IsSingleton) {
        if (!data.Instance) {
            // If making throws, Instance stays null and a later request tries again. An instance
            // supplied beforehand skips this and is returned without being injected here.
            data.Instance = Create(data);
            data.ownsInstance = true;
        }
        instance = data.Instance;
    } else {
        instance = Create(data);
    }
    // The pointer is to the implementation type, and a base class may lie at another address
    // inside it, hence the conversion.
    return b->second.upcast(instance);
}

void MoxInjectContainer::InjectInto(const TypeData& aType, void* aInstance) {
    // Registering first makes the object's own type resolvable, as injecting it promises.
    const TypeData& data = Data(aType);
    if (!data.fields) return;
    void* fieldInstance = data.fieldInstance(aInstance);
    for (const platform::FieldInfo* f : *data.fields) {
        const platform::InjectAttribute* inject = f->Inject();
        if (!inject) continue;
        const std::string key = inject->key ? *inject->key : std::string();
        void* target = Resolve(f->PointeeType(), key, f->PointeeType().name());
        f->SetPointer(fieldInstance, target);
    }
}

}  // namespace moxwork::inject
