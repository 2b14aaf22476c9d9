#pragma once
// MoxPool: the registry of named pools.
//
//   GameObject* puff = MoxPool::Get("fx_dust", position);
//   ...
//   puff->GetComponent<MoxPoolable>()->ReturnToPool();

#include <string>
#include <string_view>
#include <vector>

#include "framework/pools/mox_pool_container.h"
#include "framework/pools/mox_pool_preset.h"
#include "framework/pools/mox_poolable.h"
#include "platform/core/enum_names.h"
#include "platform/core/math.h"

namespace moxwork::pools {

class MoxPool {
public:
    MoxPool() = delete;

    static void SetParent(platform::Transform* aParent);
    static platform::Transform* Parent();
    // Creates the pool of one preset item with its initial instances.
    static MoxPoolContainer* Add(const MoxPoolPreset::Item& aItem);

    // An instance of that pool, activated; null (with a warning for an unknown name) when none.
    static platform::GameObject* Get(std::string_view aName);
    static platform::GameObject* Get(std::string_view aName, const platform::Vector3& aPosition);
    static platform::GameObject* Get(std::string_view aName, const platform::Vector3& aPosition,
                                     const platform::Quaternion& aRotation);
    // By an enumeration value: its name is the pool name.
    template <platform::NamedEnum E>
    static platform::GameObject* Get(E aValue) {
        return Get(platform::EnumToName(aValue));
    }
    template <platform::NamedEnum E>
    static platform::GameObject* Get(E aValue, const platform::Vector3& aPosition) {
        return Get(platform::EnumToName(aValue), aPosition);
    }
    template <platform::NamedEnum E>
    static platform::GameObject* Get(E aValue, const platform::Vector3& aPosition,
                                     const platform::Quaternion& aRotation) {
        return Get(platform::EnumToName(aValue), aPosition, aRotation);
    }
    // The component T of an instance, or null.
    template <class T, class... Args>
    static T* Get(Args&&... aArgs) {
        platform::GameObject* go = Get(std::forward<Args>(aArgs)...);
        return go ? go->GetComponent<T>() : nullptr;
    }

    static MoxPoolContainer* GetContainer(std::string_view aName);
    static std::vector<std::string> GetPoolNames();
    // Names of the pools whose instances carry T (an empty pool first makes one instance to look at).
    template <class T>
    static std::vector<std::string> GetPoolNames() {
        std::vector<std::string> names;
        for (MoxPoolContainer* c : Containers()) {
            if (c->AvailableCount() == 0) c->Add(c->Populate());
            MoxPoolable* top = c->Peek();
            if (top && top->gameObject()->GetComponent<T>()) names.push_back(c->name);
        }
        return names;
    }
    // Logs the growth of every pool that created anything, whatever the verbosity.
    static void DebugInfo();

    // Live pools, in the order they were added.
    static std::vector<MoxPoolContainer*> Containers();
    // Forgets every pool (their objects belong to the scene; tests reset the world).
    static void Clear();
};

}  // namespace moxwork::pools
