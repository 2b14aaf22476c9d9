/*
 * Keeps the process-wide root scenario and matches registered entities with node families.
 * AddEntity offers an entity to the live families, then subscribes to its component events so that
 * later changes reach them; RemoveEntity takes one registration back. A family created later is
 * stored first and then offered the entities already listed, so families and entities may arrive
 * in either order. The registry lives in one State object, which Shutdown empties after other
 * services have been told to drop their references.
 */
#include "framework/core/mox_engine.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "framework/core/mox_delayed.h"
#include "framework/utils/a.h"
#include "framework/utils/type_name.h"
#include "platform/core/world.h"

namespace moxwork::core {

struct MoxEngine::State {
    std::unique_ptr<MoxScenario> ownRoot;
    MoxScenario* root = nullptr;
    // Families by node type id, and the same families in creation order.
    std::vector<IFamily*> byType;
    std::vector<IFamily*> families;
    // Owns released families too, so a node list handed out earlier outlives ReleaseNodes;
    // Shutdown destroys them.
    std::vector<std::unique_ptr<IFamily>> owned;
    std::vector<MoxEntity*> entities;
    int nextFamilyId = 0;
};

MoxEngine::State& MoxEngine::S() {
    // Never destroyed: static destruction order must not matter for objects freed at exit.
    static State* state = new State();
    return *state;
}

int MoxEngine::NextNodeTypeId() {
    static int next = 0;
    return next++;
}

// Ids are not reused, even after ReleaseNodes or Shutdown. A released family leaves its nodes in
// the entities' tables: if it had id 3, the next family of that node type gets a higher id and
// cannot take what is in slot 3 for its own.
int MoxEngine::NextFamilyId() {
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

// Null makes the next Scenario() call build a new owned root. An owned root that is replaced here
// stays alive until then or until Shutdown.
void MoxEngine::SetScenario(MoxScenario* aScenario) {
    S().root = aScenario;
}

const std::vector<MoxEntity*>& MoxEngine::Entities() {
    return S().entities;
}
const std::vector<IFamily*>& MoxEngine::Families() {
    return S().families;
}

IFamily* MoxEngine::FamilyAt(int aTypeId) {
    const auto& byType = S().byType;
    return aTypeId < static_cast<int>(byType.size()) ? byType[static_cast<size_t>(aTypeId)] : nullptr;
}

void MoxEngine::StoreFamily(int aTypeId, std::unique_ptr<IFamily> aFamily) {
    State& s = S();
    // A table of size 2 that receives type id 5 grows to 6, and slots 2 to 4 stay null, which
    // FamilyAt reports as no family.
    if (aTypeId >= static_cast<int>(s.byType.size()))
        s.byType.resize(static_cast<size_t>(aTypeId) + 1, nullptr);
    s.byType[static_cast<size_t>(aTypeId)] = aFamily.get();
    s.families.push_back(aFamily.get());
    s.owned.push_back(std::move(aFamily));
}

IFamily* MoxEngine::TakeFamily(int aTypeId) {
    State& s = S();
    IFamily* family = FamilyAt(aTypeId);
    if (!family) return nullptr;
    s.byType[static_cast<size_t>(aTypeId)] = nullptr;
    std::erase(s.families, family);
    // The family object stays owned (its list may still be held by a caller) but is no longer offered
    // anything.
    return family;
}

// GetNodes stores the family before calling this, so an entity registered during the loop reaches
// it through AddEntity. The count taken at the start leaves such late entries out here.
void MoxEngine::OfferEntities(IFamily* aFamily) {
    const auto& entities = S().entities;
    const size_t count = entities.size();
    for (size_t i = 0; i < count && i < entities.size(); ++i)
        aFamily->EntityAdded(entities[i]);
}

const char* MoxEngine::DemangledName(const std::type_info& aInfo) {
    // Interned for the life of the process; families keep the pointer.
    static std::unordered_map<const std::type_info*, std::string>* names =
        new std::unordered_map<const std::type_info*, std::string>();
    auto it = names->find(&aInfo);
    if (it != names->end()) return it->second.c_str();
    std::string name = utils::TypeName::Unqualified(utils::TypeName::Readable(aInfo.name()));
    // Map elements stay in place when the table grows, so the returned pointer remains valid.
    return names->emplace(&aInfo, std::move(name)).first->second.c_str();
}

namespace {
void ForwardComponentAdded(MoxEntity* aEntity, const platform::TypeInfo* aType) {
    for (IFamily* f : MoxEngine::Families())
        f->ComponentAdded(aEntity, aType);
}
void ForwardComponentRemoved(MoxEntity* aEntity, const platform::TypeInfo* aType) {
    for (IFamily* f : MoxEngine::Families())
        f->ComponentRemoved(aEntity, aType);
}
// The engine's subscriptions on an entity are tagged with this owner so it can take them back.
const int kEngineOwnerTag = 0;
const void* const kEngineOwner = &kEngineOwnerTag;
}  // namespace

void MoxEngine::AddEntity(MoxEntity* aEntity) {
    if (!aEntity) return;
    State& s = S();
    // The size is read on each pass, so a family created during the loop is still offered this
    // entity, which is not yet in the list that OfferEntities walks.
    for (size_t i = 0; i < s.families.size(); ++i)
        s.families[i]->EntityAdded(aEntity);
    aEntity->EventComponentAdded.Subscribe(kEngineOwner, &ForwardComponentAdded);
    aEntity->EventComponentRemoved.Subscribe(kEngineOwner, &ForwardComponentRemoved);
    s.entities.push_back(aEntity);
    // Comes last, so listeners find the nodes built and the entity listed.
    aEntity->OnAddedToEngine();
}

void MoxEngine::RemoveEntity(MoxEntity* aEntity) {
    if (!aEntity) return;
    State& s = S();
    for (size_t i = 0; i < s.families.size(); ++i)
        s.families[i]->EntityRemoved(aEntity);
    aEntity->EventComponentAdded.UnsubscribeLast(kEngineOwner);
    aEntity->EventComponentRemoved.UnsubscribeLast(kEngineOwner);
    auto it = std::find(s.entities.begin(), s.entities.end(), aEntity);
    if (it != s.entities.end()) s.entities.erase(it);
    aEntity->OnRemovedFromEngine();
}

// Families compare the component pointer here, so a slot declared with a base type is matched as
// well, which the exact type test in ComponentRemoved would pass over.
void MoxEngine::ComponentFreeing(MoxEntity* aEntity, platform::Component* aComponent) {
    State& s = S();
    for (size_t i = 0; i < s.families.size(); ++i)
        s.families[i]->ComponentFreeing(aEntity, aComponent);
}

namespace {
// Visits descendants depth first, a child before its own children, and leaves out aParent itself.
// An active child without an entity is still descended into.
template <class F>
void WalkHierarchy(platform::Transform* aParent, F&& aVisit) {
    const int count = aParent->childCount();
    for (int i = 0; i < count; ++i) {
        platform::Transform* child = aParent->GetChild(i);
        if (!child) break;                                 // the visit shrank the child list
        if (!child->gameObject()->activeSelf()) continue;  // the whole subtree is skipped
        if (auto* entity = child->gameObject()->GetComponent<MoxEntity>()) aVisit(entity);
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
    WalkHierarchy(aParent, [](MoxEntity* e) { RemoveEntity(e); });
}

void MoxEngine::AddEntity(platform::GameObject* aObject, bool aIncludeChildren) {
    if (aObject) AddEntity(aObject->transform(), aIncludeChildren);
}

// Stops at an object that is inactive or has no entity, so entities further down are not reached;
// WalkHierarchy, in contrast, passes through active objects that have none.
void MoxEngine::AddEntity(platform::Transform* aTransform, bool aIncludeChildren) {
    if (!aTransform || !aTransform->gameObject()->activeSelf()) return;
    auto* entity = aTransform->gameObject()->GetComponent<MoxEntity>();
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
    EventShutdown().Raise();
    // Must happen before the root is released, so that the next delayed call joins the new root
    // instead of using the old scenario.
    MoxDelayed::Forget();
    // Quietly: no family or entity events are raised, since their listeners may be gone already.
    for (MoxEntity* e : s.entities) {
        e->EventComponentAdded.UnsubscribeLast(kEngineOwner);
        e->EventComponentRemoved.UnsubscribeLast(kEngineOwner);
        e->ForgetEngine();
    }
    s.entities.clear();
    s.families.clear();
    s.byType.clear();
    s.owned.clear();
    s.root = nullptr;
    s.ownRoot.reset();
}

}  // namespace moxwork::core
