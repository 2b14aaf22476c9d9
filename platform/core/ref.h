#pragma once
// Ref<T>: a weak reference to a scene object or component.
//
// Keep a Ref (not a raw pointer) whenever a reference outlives the current frame. It reads as null
// once its target has been freed, even if the memory has been reused by another object since.

#include <cstdint>
#include <functional>

#include "platform/core/object.h"

namespace platform {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* aTarget) {
        if (aTarget) {
            const Object* o = aTarget;
            _ptr = aTarget;
            _index = o->HandleIndex();
            _generation = o->HandleGeneration();
        }
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& aOther) : Ref(static_cast<T*>(aOther.Get())) {}

    // The target, or null once it has been freed.
    T* Get() const { return (_ptr && Object::IsAlive(_index, _generation)) ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    // Identity: two refs are equal when they were taken from the same object.
    bool operator==(const Ref& aOther) const {
        return _index == aOther._index && _generation == aOther._generation;
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    uint64_t Key() const { return (uint64_t(_generation) << 32) | _index; }

private:
    T* _ptr = nullptr;
    uint32_t _index = 0;
    uint32_t _generation = 0;
};

}  // namespace platform

template <class T>
struct std::hash<platform::Ref<T>> {
    size_t operator()(const platform::Ref<T>& aRef) const { return std::hash<uint64_t>()(aRef.Key()); }
};
