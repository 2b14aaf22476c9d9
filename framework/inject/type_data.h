#pragma once
// TypeData: what the container knows of one implementation type: how to make one, which of its fields
// take injection, and (for singletons) the instance.

#include <functional>
#include <typeindex>

namespace platform {
class FieldSet;
}

namespace moxwork::inject {

struct TypeData {
    std::type_index type = typeid(void);
    const char* name = "";
    // Makes a new instance; null for types that cannot be default-constructed.
    std::function<void*()> create;
    // Frees an instance the container made.
    std::function<void(void*)> destroy;
    // The instance pointer the field set expects (the Object part of objects).
    std::function<void*(void*)> fieldInstance;
    const platform::FieldSet* fields = nullptr;
    bool IsSingleton = false;
    // The singleton instance (as the implementation type), or null until made.
    void* Instance = nullptr;
    bool ownsInstance = false;
};

}  // namespace moxwork::inject
