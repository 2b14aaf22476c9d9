#pragma once
// Run-time type descriptions for scene objects and components.
//
// Every component class names itself and its base once with QUARROW_TYPE. The description knows the
// class name, its base chain and (for concrete classes) how to create one, which is what component
// lookup by type, prefab loading by name and field reflection all stand on.

#include <cstdint>
#include <string_view>
#include <type_traits>
#include <vector>

namespace platform {

class Object;
struct FieldInfo;

class TypeInfo {
public:
    using Factory = Object* (*)();

    TypeInfo(std::string_view aName, const TypeInfo* aBase, Factory aFactory);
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

    // Authored fields, filled by the reflection layer; empty until a type declares some.
    const std::vector<const FieldInfo*>& Fields() const { return _fields; }
    void AddField(const FieldInfo* aField) { _fields.push_back(aField); }

    // Every type described so far, in the order of first use.
    static const std::vector<const TypeInfo*>& All();
    // The type of that class name, or null when no such type has been described yet.
    static const TypeInfo* Find(std::string_view aName);

private:
    std::string_view _name;
    const TypeInfo* _base;
    Factory _factory;
    int _depth;
    std::vector<const FieldInfo*> _fields;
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

// Inside a class body: QUARROW_TYPE(ThisClass, BaseClass). The base must be described as well.
// Inside a class body: QUARROW_TYPE(ThisClass, BaseClass). The base must be described as well.
//
// The callback mask compares each per-frame hook's member pointer type with the root's: a class that
// (or whose base) overrides Update has &Class::Update of its own class type. The generic lambda keeps
// the check a template, so classes without those hooks (plain objects, data assets) compile too.
#define QUARROW_TYPE(Class, BaseClass)                                                                      \
public:                                                                                                     \
    static const ::platform::TypeInfo& StaticType() {                                                       \
        static const ::platform::TypeInfo info(#Class, &BaseClass::StaticType(),                            \
                                               ::platform::detail::FactoryOf<Class>());                     \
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
private:
