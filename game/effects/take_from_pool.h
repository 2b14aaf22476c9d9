#pragma once
// TakeFromPool<T>: an instance of the pool aName with its component T, or null. An instance that lacks
// T is reported and goes straight back, so a broken template never leaves objects out of their pool.

#include <string>
#include <string_view>

#include "framework/pools/mox_pool.h"
#include "framework/utils/a.h"

namespace quarrow {

template <class T>
T* TakeFromPool(std::string_view aName, std::string_view aSender) {
    platform::GameObject* taken = moxwork::pools::MoxPool::Get(aName);
    if (!taken) return nullptr;
    if (T* component = taken->GetComponent<T>()) return component;
    moxwork::utils::A::Warning("The pooled `" + std::string(aName) + "` has no " +
                                   std::string(T::StaticType().Name()) + " component.",
                               aSender, taken);
    if (auto* poolable = taken->GetComponent<moxwork::pools::MoxPoolable>()) poolable->ReturnToPool();
    return nullptr;
}

}  // namespace quarrow
