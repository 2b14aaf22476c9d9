#pragma once
// MoxEngine: the process-wide facade over the root scenario ("Systems") and the entity registry.
//
// The game adds its scenarios to the root, calls Execute() every frame and ExecuteFixed() every physics
// step, registers the entities of a level and asks for node lists with GetNodes<N>().

#include <functional>
#include <memory>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "framework/core/mox_base_scenario.h"
#include "framework/core/mox_family.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

namespace moxwork::core {

class MoxEngine {
public:
    MoxEngine() = delete;

    // The root scenario, created on first use with the name "Systems".
    static MoxScenario* Scenario();
    // Replaces the root scenario (the engine does not take ownership of a replacement).
    static void SetScenario(MoxScenario* aScenario);

    // Systems: each forwards to the root scenario.
    static ISystem* Add(ISystem* aSystem, int aPriority) { return Scenario()->Add(aSystem, aPriority); }
    template <class T>
    static T* Add(int aPriority) {
        return Scenario()->Add<T>(aPriority);
    }
    static ISystem* Remove(ISystem* aSystem) { return Scenario()->Remove(aSystem); }
    template <class T>
    static T* Remove() {
        return Scenario()->Remove<T>();
    }
    template <class T>
    static T* Get() {
        return Scenario()->Get<T>();
    }
    static void Initialize() { Scenario()->Initialize(); }
    static void Deinitialize() { Scenario()->Deinitialize(); }
    static void Execute() { Scenario()->Execute(); }
    static void ExecuteFixed() { Scenario()->ExecuteFixed(); }
    static void Cleanup() { Scenario()->Cleanup(); }
    static void Disable() { Scenario()->Disable(); }
    static void Enable() { Scenario()->Enable(); }
    static void Reset() { Scenario()->Reset(); }

    // Entities.
    static void AddEntity(MoxEntity* aEntity);
    static void RemoveEntity(MoxEntity* aEntity);
    // Registers the entities beneath the named object (not the object itself); an assertion and
    // nothing else when no such object is found.
    static void AddEntitiesFromHierarchy(std::string_view aTransformName);
    static void AddEntitiesFromHierarchy(platform::Transform* aParent);
    static void RemoveEntitiesFromHierarchy(std::string_view aTransformName);
    static void RemoveEntitiesFromHierarchy(platform::Transform* aParent);
    // Registers the object's entity (if the object is active in itself and has one), and with
    // aIncludeChildren the same for its children, recursively.
    static void AddEntity(platform::GameObject* aObject, bool aIncludeChildren);
    static void AddEntity(platform::Transform* aTransform, bool aIncludeChildren);

    // The shared live node list of node type T; valid for the rest of the process. Every call counts as
    // one more holder of the list.
    template <class T>
    static MoxNodeList<T>* GetNodes();
    // One holder of T's list lets go (the list given is not used). When the last holder has gone, the
    // family is forgotten: the released list keeps its nodes but never changes again, and a later
    // GetNodes<T>() builds a new family and list.
    template <class T>
    static void ReleaseNodes(MoxNodeList<T>* aList = nullptr);

    // Registered entities, in registration order (an entity registered twice is listed twice). While
    // entities are being offered to a new family, an entity that left meanwhile reads as null here.
    static const std::vector<MoxEntity*>& Entities();
    // Live families, in creation order (the same note applies while they are being walked).
    static const std::vector<IFamily*>& Families();

    // Drops every system, scenario, family and entity registration and starts from nothing. For tests
    // and for shutting the process down.
    static void Shutdown();
    // Raised at the start of Shutdown, so services that remember a scenario of the engine (delayed
    // calls, task managers) can forget it.
    static platform::Event<>& EventShutdown();

    // Called by MoxEntity when one of its components is about to be freed.
    static void ComponentFreeing(MoxEntity* aEntity, platform::Component* aComponent);
    // Visits the live families in creation order, following the iteration rule (mox_node_list.h).
    static void ForEachFamily(const std::function<void(IFamily*)>& aVisit);

private:
    struct State;
    struct RegistryTraits;
    static void RegistrySlotMoved(MoxEntity* aEntity, int aFrom, int aTo);
    static State& S();
    static int NextFamilyId();
    static int NextNodeTypeId();
    template <class T>
    static int NodeTypeId() {
        static const int id = NextNodeTypeId();
        return id;
    }
    static IFamily* FamilyAt(int aTypeId);
    static void HoldFamily(int aTypeId);
    static void StoreFamily(int aTypeId, std::unique_ptr<IFamily> aFamily);
    static void OfferEntities(IFamily* aFamily);
    static void ReleaseFamily(int aTypeId);
    static const char* DemangledName(const std::type_info& aInfo);
};

template <class T>
MoxNodeList<T>* MoxEngine::GetNodes() {
    static_assert(std::is_base_of_v<MoxNode, T>, "GetNodes needs a node type derived from MoxNode");
    const int typeId = NodeTypeId<T>();
    if (IFamily* existing = FamilyAt(typeId)) {
        HoldFamily(typeId);
        return static_cast<IFamilyOf<T>*>(existing)->Nodes();
    }
    auto family = std::make_unique<MoxFamily<T>>(NextFamilyId(), DemangledName(typeid(T)));
    MoxFamily<T>* raw = family.get();
    StoreFamily(typeId, std::move(family));
    OfferEntities(raw);
    return raw->Nodes();
}

template <class T>
void MoxEngine::ReleaseNodes(MoxNodeList<T>*) {
    ReleaseFamily(NodeTypeId<T>());
}

}  // namespace moxwork::core
