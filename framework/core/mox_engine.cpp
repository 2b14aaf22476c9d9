/*
 * Holds the process-wide registry that ties entities, families and the root scenario together.
 * Adding an entity offers it to the live families and subscribes the engine to its component
 * events, which are then forwarded to those families; removing it undoes both. Families are looked
 * up by node type id and counted by holders, and one that is stored late catches up through
 * OfferEntities. Shutdown empties the registry, after which it can be filled again.
 */
#include "framework/core/mox_engine.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <unordered_map>

#include "framework/core/mox_delayed.h"
#include "framework/utils/a.h"
#include "framework/utils/type_name.h"
#include "platform/core/world.h"

namespace moxwork::core {

// The registry remembers where each entity's first registration sits, so that leaving costs O(1).
struct MoxEngine::RegistryTraits {
    static bool IsHole(MoxEntity* aEntity) { return aEntity == nullptr; }
    // The list reports each move of an entry here; -1 as the source means it is new, -1 as the
    // target that it left.
    static void Placed(MoxEntity* aEntity, int aFrom, int aTo) { RegistrySlotMoved(aEntity, aFrom, aTo); }
};

struct MoxEngine::State {
    std::unique_ptr<MoxScenario> ownRoot;
    MoxScenario* root = nullptr;
    // Families by node type id (with how many hold each list), and the same families in creation order.
    std::vector<IFamily*> byType;
    std::vector<int> holders;
    WalkList<IFamily*> families;
    // Keeps released families alive too, until Shutdown.
    std::vector<std::unique_ptr<IFamily>> owned;
    WalkList<MoxEntity*, RegistryTraits> entities;
    int nextFamilyId = 0;
};

MoxEngine::State& MoxEngine::S() {
    // Never destroyed: static destruction order must not matter for objects freed at exit.
    static State* state = new State();
    return *state;
}

int MoxEngine::NextNodeTypeId() {
    static int next = 0;
    // Ids count up from 0 without gaps, which suits them as indexes into byType and holders.
    return next++;
}

int MoxEngine::NextFamilyId() {
    // Shutdown does not reset this counter, so ids are not reused afterwards.
    return S().nextFamilyId++;
}

MoxScenario* MoxEngine::Scenario() {
    State& s = S();
    if (!s.root) {
        s.ownRoot = std::make_unique<MoxScenario>("Systems");
        s.root = s.ownRoot.get();
    }
    return s.root;
}

void MoxEngine::SetScenario(MoxScenario* aScenario) {
    // The engine does not own this scenario and moves no systems over from the former root. After
    // null, the next Scenario() call makes a fresh root of its own.
    S().root = aScenario;
}

const std::vector<MoxEntity*>& MoxEngine::Entities() {
    return S().entities.Dense();
}
const std::vector<IFamily*>& MoxEngine::Families() {
    return S().families.Dense();
}

// Keeps _registrySlot at the entity's first registration and _registrations at their number. With
// the entity in slots 2 and 7, losing slot 7 leaves 2 tracked, while losing slot 2 sets the slot
// to -1 and the scan below finds 7.
void MoxEngine::RegistrySlotMoved(MoxEntity* aEntity, int aFrom, int aTo) {
    if (aFrom == -1) {
        // A new registration: the first one is the one tracked.
        if (aEntity->_registrations++ == 0) aEntity->_registrySlot = aTo;
    } else if (aEntity->_registrySlot == aFrom) {
        aEntity->_registrySlot = aTo;
    }
    if (aTo != -1) return;
    // A registration left.
    if (--aEntity->_registrations == 0 || aEntity->_registrySlot != -1) return;
    // It was the tracked one and the entity is registered again further on (rare): track that one.
    const auto& slots = S().entities;
    for (int i = 0; i < slots.SlotCount(); ++i) {
        if (slots.Slot(i) == aEntity) {
            aEntity->_registrySlot = i;
            return;
        }
    }
}

IFamily* MoxEngine::FamilyAt(int aTypeId) {
    const auto& byType = S().byType;
    // Null both for an id not stored yet and for a family that was released.
    return aTypeId < static_cast<int>(byType.size()) ? byType[static_cast<size_t>(aTypeId)] : nullptr;
}

void MoxEngine::HoldFamily(int aTypeId) {
    // The id must have been stored before, as the index is not checked. The count stops at the
    // maximum instead of overflowing.
    int& holders = S().holders[static_cast<size_t>(aTypeId)];
    if (holders < std::numeric_limits<int>::max()) ++holders;
}

// Lists the family with one holder, its creator. Entities registered earlier are not offered here;
// OfferEntities does that.
void MoxEngine::StoreFamily(int aTypeId, std::unique_ptr<IFamily> aFamily) {
    State& s = S();
    if (aTypeId >= static_cast<int>(s.byType.size())) {
        // Both vectors grow together so that one id indexes both: id 5 with 3 entries makes them 6
        // long, with ids 3 and 4 left null and 0.
        s.byType.resize(static_cast<size_t>(aTypeId) + 1, nullptr);
        s.holders.resize(static_cast<size_t>(aTypeId) + 1, 0);
    }
    s.byType[static_cast<size_t>(aTypeId)] = aFamily.get();
    s.holders[static_cast<size_t>(aTypeId)] = 1;
    s.families.Append(aFamily.get());
    // Moved last, because the lines above still read the pointer from aFamily.
    s.owned.push_back(std::move(aFamily));
}

void MoxEngine::ReleaseFamily(int aTypeId) {
    State& s = S();
    IFamily* family = FamilyAt(aTypeId);
    if (!family) return;
    // Others still hold the list: it stays live for them.
    if (--s.holders[static_cast<size_t>(aTypeId)] > 0) return;
    // From here FamilyAt returns null for the type, so a later request needs a new family.
    s.byType[static_cast<size_t>(aTypeId)] = nullptr;
    s.families.RemoveIf([family](IFamily* f) { return f == family; });
    // The family object stays owned (its list may still be read by a caller) but is no longer offered
    // anything.
}

void MoxEngine::OfferEntities(IFamily* aFamily) {
    // An entity registered twice is offered twice, just as two AddEntity calls would do.
    S().entities.WalkForward([aFamily](MoxEntity* aEntity) { aFamily->EntityAdded(aEntity); });
}

const char* MoxEngine::DemangledName(const std::type_info& aInfo) {
    // Interned for the life of the process; families keep the pointer.
    static std::unordered_map<const std::type_info*, std::string>* names =
        new std::unordered_map<const std::type_info*, std::string>();
    auto it = names->find(&aInfo);
    if (it != names->end()) return it->second.c_str();
    std::string name = utils::TypeName::Unqualified(utils::TypeName::Readable(aInfo.name()));
    // The pointer stays valid because entries are never erased and an unordered_map does not move
    // its elements when it grows.
    return names->emplace(&aInfo, std::move(name)).first->second.c_str();
}

void MoxEngine::ForEachFamily(const std::function<void(IFamily*)>& aVisit) {
    S().families.WalkForward(aVisit);
}

namespace {
void ForwardComponentAdded(MoxEntity* aEntity, const platform::TypeInfo* aType) {
    MoxEngine::ForEachFamily([&](IFamily* f) { f->ComponentAdded(aEntity, aType); });
}
void ForwardComponentRemoved(MoxEntity* aEntity, const platform::TypeInfo* aType) {
    MoxEngine::ForEachFamily([&](IFamily* f) { f->ComponentRemoved(aEntity, aType); });
}
// The engine's subscriptions on an entity are tagged with this owner so it can take them back.
const int kEngineOwnerTag = 0;
// Only the address serves as the tag; the value behind it is never read.
const void* const kEngineOwner = &kEngineOwnerTag;
}  // namespace

// Duplicates are not rejected: a second call subscribes and registers the entity again, and needs
// its own RemoveEntity.
void MoxEngine::AddEntity(MoxEntity* aEntity) {
    if (!aEntity) return;
    State& s = S();
    s.families.WalkForward([aEntity](IFamily* f) { f->EntityAdded(aEntity); });
    aEntity->EventComponentAdded.Subscribe(kEngineOwner, &ForwardComponentAdded);
    aEntity->EventComponentRemoved.Subscribe(kEngineOwner, &ForwardComponentRemoved);
    s.entities.Append(aEntity);
    aEntity->OnAddedToEngine();
}

void MoxEngine::RemoveEntity(MoxEntity* aEntity) {
    if (!aEntity) return;
    State& s = S();
    s.families.WalkForward([aEntity](IFamily* f) { f->EntityRemoved(aEntity); });
    // Takes back one subscription, so an entity that is registered again keeps receiving events
    // for the other.
    aEntity->EventComponentAdded.UnsubscribeLast(kEngineOwner);
    aEntity->EventComponentRemoved.UnsubscribeLast(kEngineOwner);
    // Guards just the registry: for an entity that is not registered, the families and
    // OnRemovedFromEngine are still called.
    if (aEntity->_registrySlot >= 0) s.entities.RemoveAt(aEntity->_registrySlot);
    aEntity->OnRemovedFromEngine();
}

void MoxEngine::ComponentFreeing(MoxEntity* aEntity, platform::Component* aComponent) {
    S().families.WalkForward([&](IFamily* f) { f->ComponentFreeing(aEntity, aComponent); });
}

namespace {
template <class F>
void WalkHierarchy(platform::Transform* aParent, F&& aVisit) {
    // The count is fixed up front, so children appended to aParent during the walk are not
    // visited.
    const int count = aParent->childCount();
    for (int i = 0; i < count; ++i) {
        platform::Transform* child = aParent->GetChild(i);
        if (!child) break;                                 // the visit shrank the child list
        if (!child->gameObject()->activeSelf()) continue;  // the whole subtree is skipped
        if (auto* entity = child->gameObject()->GetComponent<MoxEntity>()) aVisit(entity);
        // Descends even when the child has no entity. The child is read again after the visit, so
        // aVisit must not free it.
        if (child->childCount() > 0) WalkHierarchy(child, aVisit);
    }
}

platform::Transform* FindTransform(std::string_view aName) {
    platform::GameObject* go = platform::World::Current().Find(aName);
    return go ? go->transform() : nullptr;
}
}  // namespace

void MoxEngine::AddEntitiesFromHierarchy(std::string_view aTransformName) {
    platform::Transform* t = FindTransform(aTransformName);
    if (!t) {
        utils::A::Assert(true, "Can't find `" + std::string(aTransformName) + "` object on scene.");
        return;
    }
    AddEntitiesFromHierarchy(t);
}

// Registers the active entities below aParent, parents before their children, but not an entity on
// aParent itself.
void MoxEngine::AddEntitiesFromHierarchy(platform::Transform* aParent) {
    if (!aParent) return;
    WalkHierarchy(aParent, [](MoxEntity* e) { AddEntity(e); });
}

void MoxEngine::RemoveEntitiesFromHierarchy(std::string_view aTransformName) {
    platform::Transform* t = FindTransform(aTransformName);
    if (!t) {
        utils::A::Assert(true, "Can't find `" + std::string(aTransformName) + "` object on scene.");
        return;
    }
    RemoveEntitiesFromHierarchy(t);
}

void MoxEngine::RemoveEntitiesFromHierarchy(platform::Transform* aParent) {
    if (!aParent) return;
    // Inactive subtrees are skipped here too, so an entity whose object was deactivated since it
    // was added stays registered.
    WalkHierarchy(aParent, [](MoxEntity* e) { RemoveEntity(e); });
}

void MoxEngine::AddEntity(platform::GameObject* aObject, bool aIncludeChildren) {
    if (aObject) AddEntity(aObject->transform(), aIncludeChildren);
}

void MoxEngine::AddEntity(platform::Transform* aTransform, bool aIncludeChildren) {
    if (!aTransform || !aTransform->gameObject()->activeSelf()) return;
    auto* entity = aTransform->gameObject()->GetComponent<MoxEntity>();
    // Unlike the hierarchy walk, this starts at the object itself and stops at one without an
    // entity. For A > B > C, where B has none, AddEntity(A, true) adds just A, while
    // AddEntitiesFromHierarchy(A) adds just C.
    if (!entity) return;
    AddEntity(entity);
    if (!aIncludeChildren) return;
    const int count = aTransform->childCount();
    for (int i = 0; i < count; ++i) {
        if (platform::Transform* child = aTransform->GetChild(i)) AddEntity(child, true);
    }
}

platform::Event<>& MoxEngine::EventShutdown() {
    static platform::Event<>* event = new platform::Event<>();
    return *event;
}

void MoxEngine::Shutdown() {
    State& s = S();
    // Raised first, while the entities, families and root are still in place for the listeners.
    EventShutdown().Raise();
    // Drops the pointer to the delayed-call scenario before the root it joined goes away.
    MoxDelayed::Forget();
    // Quietly: no family or entity events are raised, since their listeners may be gone already.
    const std::vector<MoxEntity*> registered = s.entities.Dense();
    s.entities.Clear();
    for (MoxEntity* e : registered) {
        // An entity registered twice is in the copy twice, so both of its subscriptions are taken
        // back.
        e->EventComponentAdded.UnsubscribeLast(kEngineOwner);
        e->EventComponentRemoved.UnsubscribeLast(kEngineOwner);
        e->ForgetEngine();
    }
    s.families.Clear();
    s.byType.clear();
    s.holders.clear();
    // Freed after the lists and byType, which point at these families, have been emptied.
    s.owned.clear();
    // A root given through SetScenario is just forgotten; only the engine's own one is destroyed.
    s.root = nullptr;
    s.ownRoot.reset();
}

}  // namespace moxwork::core
