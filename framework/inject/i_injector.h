#pragma once
// The three faces of the injection container.

#include <string>
#include <string_view>
#include <typeindex>

#include "framework/inject/type_data.h"
#include "platform/core/fields.h"

namespace moxwork::inject {

namespace detail {
template <class T>
TypeData MakeTypeData(bool aSingleton) {
    TypeData d;
    d.type = typeid(T);
    d.name = typeid(T).name();
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        d.create = [] { return static_cast<void*>(new T()); };
    }
    d.destroy = [](void* aInstance) { delete static_cast<T*>(aInstance); };
    d.fieldInstance = [](void* aInstance) -> void* {
        if constexpr (std::is_base_of_v<platform::Object, T>) {
            return platform::FieldInstance(*static_cast<T*>(aInstance));
        } else {
            return aInstance;
        }
    };
    d.fields = &platform::FieldsOf<T>();
    d.IsSingleton = aSingleton;
    return d;
}
// Converts an implementation pointer (as void*) to the requested type's pointer (as void*).
template <class TInterface, class T>
void* Upcast(void* aInstance) {
    return static_cast<void*>(static_cast<TInterface*>(static_cast<T*>(aInstance)));
}
}  // namespace detail

using UpcastFn = void* (*)(void*);

class IInjectContainer {
public:
    virtual ~IInjectContainer() = default;

    template <class T>
    void Register() {
        Register(typeid(T), detail::MakeTypeData<T>(false), {}, &detail::Upcast<T, T>);
    }
    template <class TInterface, class T>
    void Register(std::string_view aKey = {}) {
        Register(typeid(TInterface), detail::MakeTypeData<T>(false), aKey, &detail::Upcast<TInterface, T>);
    }
    template <class T>
    void RegisterSingleton() {
        Register(typeid(T), detail::MakeTypeData<T>(true), {}, &detail::Upcast<T, T>);
    }
    // The given instance is returned as it is: the container neither injects nor frees it.
    template <class T>
    void RegisterSingleton(T* aInstance, std::string_view aKey = {}) {
        TypeData d = detail::MakeTypeData<T>(true);
        d.Instance = aInstance;
        d.ownsInstance = false;
        Register(typeid(T), std::move(d), aKey, &detail::Upcast<T, T>);
    }
    template <class TInterface, class T>
    void RegisterSingleton(std::string_view aKey = {}) {
        Register(typeid(TInterface), detail::MakeTypeData<T>(true), aKey, &detail::Upcast<TInterface, T>);
    }

    // The one registration step every form goes through.
    virtual void Register(std::type_index aInterface, TypeData aTypeData, std::string_view aKey,
                          UpcastFn aUpcast) = 0;
};

class IServiceLocator {
public:
    virtual ~IServiceLocator() = default;
    template <class T>
    T* Resolve(std::string_view aKey = {}) {
        return static_cast<T*>(Resolve(typeid(T), aKey, typeid(T).name()));
    }
    // A pointer of the requested type (as void*); raises MoxInjectException when it cannot.
    virtual void* Resolve(std::type_index aType, std::string_view aKey, std::string_view aTypeName) = 0;
};

class IInjector {
public:
    virtual ~IInjector() = default;
    // Fills the fields of T marked for injection; the static type decides which members are filled.
    template <class T>
    T* Inject(T* aObject) {
        if (!aObject) return nullptr;
        InjectInto(detail::MakeTypeData<T>(false), static_cast<void*>(aObject));
        return aObject;
    }
    virtual void InjectInto(const TypeData& aType, void* aInstance) = 0;
};

}  // namespace moxwork::inject
