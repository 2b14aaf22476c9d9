#pragma once
// MoxInjectContainer: maps requested types (optionally with a key) to implementations and instances,
// and fills the injected fields of objects.
//
//   container.RegisterSingleton<Game>(this);
//   container.RegisterSingleton<ThingsDB>(Resources::Load<ThingsDB>("Data/Things/things_database"));
//   ...
//   MoxInject::Inject(this);   // fills every field declared with .Inject()

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "framework/inject/i_injector.h"

namespace moxwork::inject {

class MoxInjectContainer final : public IInjectContainer, public IServiceLocator, public IInjector {
public:
    MoxInjectContainer() = default;
    ~MoxInjectContainer() override;
    MoxInjectContainer(const MoxInjectContainer&) = delete;
    MoxInjectContainer& operator=(const MoxInjectContainer&) = delete;

    using IInjectContainer::Register;
    using IServiceLocator::Resolve;
    void Register(std::type_index aInterface, TypeData aTypeData, std::string_view aKey,
                  UpcastFn aUpcast) override;
    void* Resolve(std::type_index aType, std::string_view aKey, std::string_view aTypeName) override;
    void InjectInto(const TypeData& aType, void* aInstance) override;

    // Makes a new T, injects and returns it (the container keeps it alive).
    template <class T>
    T* Setup() {
        return static_cast<T*>(Create(Data(detail::MakeTypeData<T>(false))));
    }

    bool IsRegistered(std::type_index aType) const { return _types.count(aType) > 0; }

private:
    struct Binding {
        std::type_index implementation;
        UpcastFn upcast;
    };
    TypeData& Data(TypeData aTemplate);
    void* Create(TypeData& aData);

    // Requested type -> key -> implementation.
    std::unordered_map<std::type_index, std::map<std::string, Binding, std::less<>>> _types;
    std::unordered_map<std::type_index, std::unique_ptr<TypeData>> _typeDatas;
    // Instances the container made and keeps alive (non-singletons too: whoever asked holds a plain
    // pointer, so the container is their owner).
    std::vector<std::pair<void*, std::function<void(void*)>>> _made;
    // The types whose instances are being made and injected right now, outermost first.
    std::vector<const TypeData*> _making;
};

}  // namespace moxwork::inject
