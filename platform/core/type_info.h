#pragma once
// Run-time type descriptions for scene objects and components.
//
// Every component class names itself and its base once with QUARROW_TYPE. The description knows the
// class name, its base chain and (for concrete classes) how to create one, which is what component
// lookup by type, prefab loading by name and field reflection all stand on.
//
// A class that has authored fields declares them once in a static function, which QUARROW_TYPE finds
// on its own (see platform/core/fields.h):
//
//   static void DeclareFields(platform::Fields<Dropper>& f) { f.Add("interval", &Dropper::interval); }

#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

namespace platform {

class Object;
class FieldInfo;
class FieldSet;
template <class T>
class Fields;

class TypeInfo {
public:
    using Factory = Object* (*)();
    // Fills a type's own fields; the base's are already in the set when it runs.
    using FieldsHook = void (*)(FieldSet&);

    TypeInfo(std::string_view aName, const TypeInfo* aBase, Factory aFactory, FieldsHook aFields = nullptr);
    ~TypeInfo();
    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;

    std::string_view Name() const { return _name; }
    const TypeInfo* Base() const { return _base; }
    // Depth in the base chain: Object is 0.
    int Depth() const { return _depth; }
    // Null for abstract classes and classes without a default constructor.
    Factory GetFactory() const { return _factory; }
    Object* Create() const { return _factory ? _factory() : nullptr; }

    // True when this type is aOther or derives from it.
    bool IsA(const TypeInfo& aOther) const {
        // Walk up only as far as aOther's depth: a base can never be deeper than its derived type.
        const TypeInfo* t = this;
        int steps = _depth - aOther._depth;
        if (steps < 0) return false;
        while (steps-- > 0)
            t = t->_base;
        return t == &aOther;
    }

    // Authored fields: the base's first, then this class's own, each in declaration order.
    const FieldSet& Fields() const { return *_fields; }

    // Every type described so far, in the order of first use.
    static const std::vector<const TypeInfo*>& All();
    // The type of that class name, or null when no such type is described.
    static const TypeInfo* Find(std::string_view aName);

private:
    std::string_view _name;
    const TypeInfo* _base;
    Factory _factory;
    int _depth;
    std::unique_ptr<FieldSet> _fields;
};

namespace detail {
template <class T>
Object* CreateInstance() {
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        return new T();
    } else {
        return nullptr;
    }
}
template <class T>
constexpr TypeInfo::Factory FactoryOf() {
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        return &CreateInstance<T>;
    } else {
        return nullptr;
    }
}

// Defined in platform/core/fields.h, which every class with DeclareFields includes.
template <class T>
void RegisterFields(FieldSet& aSet);

template <class T>
constexpr TypeInfo::FieldsHook FieldsHookOf() {
    if constexpr (requires(Fields<T> & aFields) { T::DeclareFields(aFields); }) {
        return &RegisterFields<T>;
    } else {
        return nullptr;
    }
}
}  // namespace detail

// Per-frame callbacks a class overrides, so the frame loop lists only components that need a call.
enum CallbackBits : uint32_t {
    kCallsUpdate = 1u,
    kCallsFixedUpdate = 2u,
    kCallsLateUpdate = 4u,
    kCallsStart = 8u
};

// True for classes that carry a QUARROW_TYPE description.
template <class T>
concept Described = requires {
    { T::StaticType() } -> std::same_as<const TypeInfo&>;
};

}  // namespace platform

// Inside a class body: QUARROW_TYPE(ThisClass, BaseClass). The base must be described as well. The
// class is registered while the program starts, provided its header is part of some linked source file
// (a class that only data names must still be compiled into the program, like any other).
//
// The callback mask compares each per-frame hook's member pointer type with the root's: a class that
// (or whose base) overrides Update has &Class::Update of its own class type. The generic lambda keeps
// the check a template, so classes without those hooks (plain objects, data assets) compile too.
#define QUARROW_TYPE(Class, BaseClass)                                                                      \
public:                                                                                                     \
    static const ::platform::TypeInfo& StaticType() {                                                       \
        static const ::platform::TypeInfo info(#Class, &BaseClass::StaticType(),                            \
                                               ::platform::detail::FactoryOf<Class>(),                      \
                                               ::platform::detail::FieldsHookOf<Class>());                  \
        return info;                                                                                        \
    }                                                                                                       \
    const ::platform::TypeInfo& GetType() const override {                                                  \
        return StaticType();                                                                                \
    }                                                                                                       \
    uint32_t CallbackMask() const override {                                                                \
        return [](auto* aSelf) -> uint32_t {                                                                \
            using C = std::remove_cv_t<std::remove_pointer_t<decltype(aSelf)>>;                             \
            if constexpr (requires { typename C::CallbackRoot; }) {                                         \
                using R = typename C::CallbackRoot;                                                         \
                return (std::is_same_v<decltype(&C::Update), void (R::*)()> ? 0u                            \
                                                                            : ::platform::kCallsUpdate) |   \
                       (std::is_same_v<decltype(&C::FixedUpdate), void (R::*)()>                            \
                            ? 0u                                                                            \
                            : ::platform::kCallsFixedUpdate) |                                              \
                       (std::is_same_v<decltype(&C::LateUpdate), void (R::*)()>                             \
                            ? 0u                                                                            \
                            : ::platform::kCallsLateUpdate) |                                               \
                       (std::is_same_v<decltype(&C::Start), void (R::*)()> ? 0u : ::platform::kCallsStart); \
            } else {                                                                                        \
                return 0u;                                                                                  \
            }                                                                                               \
        }(static_cast<const Class*>(nullptr));                                                              \
    }                                                                                                       \
                                                                                                            \
private:                                                                                                    \
    /* Described at start-up, so that TypeInfo::Find knows the class before anything */                    \
    /* uses it: scenes and prefabs name their component types. */                                           \
    inline static const ::platform::TypeInfo* const _quarrowTypeRegistration = &StaticType();
