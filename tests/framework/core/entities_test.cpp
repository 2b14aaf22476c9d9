// Entities, families and node lists.
#include <functional>
#include <string>
#include <vector>

#include "framework/core/mox_engine.h"
#include "framework/core/mox_entity.h"
#include "framework/core/mox_node.h"
#include "framework/core/mox_simple_system.h"
#include "platform/core/log.h"
#include "tests/framework/core/fixture.h"

using namespace moxwork::core;
using platform::Component;
using platform::GameObject;

namespace {

// CompA fills one ABNode slot and also feeds CountSystem, which adds value to a Counter on the
// same entity at each update.
class CompA : public Component {
    QUARROW_TYPE(CompA, Component)
public:
    int value = 0;
};
class CompB : public Component {
    QUARROW_TYPE(CompB, Component)
};
// Derives from CompB so that a slot declared as CompB* can be filled by an object whose exact type
// differs from the slot's.
class CompBDerived : public CompB {
    QUARROW_TYPE(CompBDerived, CompB)
};

// ticks adds up whatever CountSystem passes in, so its final value shows how many updates ran and
// with what value.
class Counter : public Component {
    QUARROW_TYPE(Counter, Component)
public:
    int ticks = 0;
};

// The two template arguments choose the node type, MoxNodeOf<Counter, CompA>, and the parameter
// order of UpdateNode. With value 3, two frames leave ticks at 6.
class CountSystem : public MoxSimpleSystemOf<Counter, CompA> {
public:
    void UpdateNode(Counter* aCounter, CompA* aA) override { aCounter->ticks += aA->value; }
};

// A node exists only while its entity can fill both slots. An entity with CompA alone gets none
// until a CompB arrives.
struct ABNode : MoxNode {
    CompA* a = nullptr;
    CompB* b = nullptr;
    static void DeclareSlots(NodeSlots<ABNode>& aSlots) {
        aSlots.Add(&ABNode::a);
        aSlots.Add(&ABNode::b);
    }
};

class Entities : public quarrow::test::EngineTest {
protected:
    GameObject* Make(const std::string& aName, GameObject* aParent = nullptr) {
        return platform::World::Current().CreateObject(aName, aParent ? aParent->transform() : nullptr);
    }
    // The entity is only built here, not registered: no list sees it until the test calls
    // AddEntity. Components go on before that, so registration finds them already in place.
    MoxEntity* MakeEntity(const std::string& aName, bool aWithA, bool aWithB, GameObject* aParent = nullptr) {
        GameObject* go = Make(aName, aParent);
        auto* e = go->AddComponent<MoxEntity>();
        if (aWithA) go->AddComponent<CompA>();
        if (aWithB) go->AddComponent<CompB>();
        return e;
    }
};

TEST_F(Entities, NodesBindEntitiesCarryingEverySlot) {
    MoxEntity* both = MakeEntity("both", true, true);
    MoxEntity* onlyA = MakeEntity("onlyA", true, false);
    MoxEngine::AddEntity(both);
    MoxEngine::AddEntity(onlyA);
    // The list is first requested after both entities are registered, so it has to be filled from
    // those already known. The Add further down covers the other path, a change to an existing
    // list.
    auto* nodes = MoxEngine::GetNodes<ABNode>();
    ASSERT_EQ(nodes->Count(), 1);
    ABNode* n = (*nodes)[0];
    EXPECT_EQ(n->Entity, both);
    EXPECT_EQ(n->a, both->Get<CompA>());
    EXPECT_EQ(n->b, both->Get<CompB>());

    CompB* added = onlyA->Add<CompB>();  // matching happens as soon as the component is added
    ASSERT_EQ(nodes->Count(), 2);
    EXPECT_EQ((*nodes)[1]->b, added);
}

// Every way of adding a component to a registered entity's object builds its node, and the entity
// reports the addition exactly once.
TEST_F(Entities, EveryWayOfAddingAComponentKeepsTheListsCurrent) {
    // Pairs a label for failure messages with a callable that adds a CompB and returns it, so that
    // one loop body can check all the routes.
    struct Way {
        const char* name;
        std::function<Component*(MoxEntity*)> add;
    };
    const Way ways[] = {
        {"through the entity", [](MoxEntity* e) -> Component* { return e->Add<CompB>(); }},
        {"through the object",
         [](MoxEntity* e) -> Component* { return e->gameObject()->AddComponent<CompB>(); }},
        {"by type through the object",
         [](MoxEntity* e) { return e->gameObject()->AddComponent(CompB::StaticType()); }},
    };
    for (const Way& way : ways) {
        Clean();
        // Fetched again in each round, after Clean(), instead of keeping the pointer from the
        // round before.
        auto* nodes = MoxEngine::GetNodes<ABNode>();
        MoxEntity* e = MakeEntity("e", true, false);
        MoxEngine::AddEntity(e);
        int reported = 0;
        // Counts only reports for exactly CompB. A result of 2 would mean that the entity and the
        // object had both announced the same addition.
        e->EventComponentAdded.Subscribe([&](MoxEntity*, const platform::TypeInfo* aType) {
            if (aType == &CompB::StaticType()) ++reported;
        });
        Component* added = way.add(e);
        ASSERT_EQ(nodes->Count(), 1) << way.name;
        EXPECT_EQ((*nodes)[0]->b, added) << way.name;
        EXPECT_EQ(reported, 1) << way.name;
        // Freeing it on its own, without the entity, drops the node before the memory goes.
        platform::Destroy(added);
        // Destroy only marks the component; the flush carries it out, and the node has to be gone
        // by the time it returns.
        platform::World::Current().FlushDestroyed();
        EXPECT_EQ(nodes->Count(), 0) << way.name;
    }
}

TEST_F(Entities, RemovingASlotComponentDropsTheNodeEventFirst) {
    MoxEntity* e = MakeEntity("e", true, true);
    MoxEngine::AddEntity(e);
    auto* nodes = MoxEngine::GetNodes<ABNode>();
    // Starts at -1 so that a listener that never ran can't be mistaken for one that saw an empty
    // list. The expected 1 means the node is still listed while the removal event is raised.
    int countSeenByListener = -1;
    nodes->EventNodeRemoved.Subscribe([&](ABNode*) { countSeenByListener = nodes->Count(); });
    e->Remove<CompB>();
    EXPECT_EQ(countSeenByListener, 1);
    EXPECT_EQ(nodes->Count(), 0);
}

// Matching accepts derived types, but dropping on Remove compares exact types. The node therefore
// outlasts Remove(derived) and goes only when the component is really destroyed at the flush.
TEST_F(Entities, BaseTypedSlotsMatchDerivedComponentsButExactTypesDropThem) {
    GameObject* go = Make("d");
    auto* e = go->AddComponent<MoxEntity>();
    go->AddComponent<CompA>();
    auto* derived = go->AddComponent<CompBDerived>();
    MoxEngine::AddEntity(e);
    auto* nodes = MoxEngine::GetNodes<ABNode>();
    ASSERT_EQ(nodes->Count(), 1);
    EXPECT_EQ((*nodes)[0]->b, derived);
    e->Remove(derived);  // exact type CompBDerived is not the slot type CompB
    EXPECT_EQ(nodes->Count(), 1);
    // ...but the node must not outlive the component it names.
    platform::World::Current().FlushDestroyed();
    EXPECT_EQ(nodes->Count(), 0);
}

TEST_F(Entities, ListsAreSharedAndHoldEarlierEntitiesInRegistrationOrder) {
    MoxEntity* first = MakeEntity("first", true, true);
    MoxEntity* second = MakeEntity("second", true, true);
    // Registered in the opposite order to creation, so the check on positions 0 and 1 tells
    // registration order from creation order.
    MoxEngine::AddEntity(second);
    MoxEngine::AddEntity(first);
    auto* a = MoxEngine::GetNodes<ABNode>();
    auto* b = MoxEngine::GetNodes<ABNode>();
    EXPECT_EQ(a, b);
    ASSERT_EQ(a->Count(), 2);
    EXPECT_EQ((*a)[0]->Entity, second);
    EXPECT_EQ((*a)[1]->Entity, first);
}

TEST_F(Entities, AddedListenersRunBeforeTheNodeIsListed) {
    auto* nodes = MoxEngine::GetNodes<ABNode>();
    int seenCount = -1;
    // Starts as true, the failing value, so the test can't pass unless the listener runs and
    // searches the list itself.
    bool seenInList = true;
    nodes->EventNodeAdded.Subscribe([&](ABNode* aNode) {
        seenCount = nodes->Count();
        seenInList = false;
        for (ABNode* n : *nodes)
            seenInList = seenInList || n == aNode;
    });
    MoxEngine::AddEntity(MakeEntity("e", true, true));
    EXPECT_EQ(seenCount, 0);
    EXPECT_FALSE(seenInList);
    EXPECT_EQ(nodes->Count(), 1);
}

TEST_F(Entities, LockedListsQueueChangesInRequestOrder) {
    auto* nodes = MoxEngine::GetNodes<ABNode>();
    MoxEntity* x = MakeEntity("x", true, true);
    MoxEngine::AddEntity(x);
    std::vector<std::string> events;
    nodes->EventNodeAdded.Subscribe(
        [&](ABNode* n) { events.push_back("+" + n->Entity->gameObject()->name()); });
    nodes->EventNodeRemoved.Subscribe(
        [&](ABNode* n) { events.push_back("-" + n->Entity->gameObject()->name()); });
    // While locked, additions and removals are only queued: the list keeps its old contents and
    // raises no events. Unlock then applies them in the order they were requested, here +y before
    // -x.
    nodes->Lock();
    MoxEntity* y = MakeEntity("y", true, true);
    MoxEngine::AddEntity(y);
    MoxEngine::RemoveEntity(x);
    EXPECT_EQ(nodes->Count(), 1);
    EXPECT_EQ((*nodes)[0]->Entity, x);
    EXPECT_TRUE(events.empty());
    nodes->Unlock();
    EXPECT_EQ(events, (std::vector<std::string>{"+y", "-x"}));
    ASSERT_EQ(nodes->Count(), 1);
    EXPECT_EQ((*nodes)[0]->Entity, y);
}

// A node given back while the list is locked must not be handed to a newcomer before its removal is
// applied: the removal event would name the newcomer.
TEST_F(Entities, ALockedListNamesTheEntityThatLeft) {
    auto* nodes = MoxEngine::GetNodes<ABNode>();
    MoxEntity* x = MakeEntity("x", true, true);
    MoxEngine::AddEntity(x);
    std::vector<std::string> events;
    nodes->EventNodeAdded.Subscribe(
        [&](ABNode* n) { events.push_back("+" + n->Entity->gameObject()->name()); });
    nodes->EventNodeRemoved.Subscribe(
        [&](ABNode* n) { events.push_back("-" + n->Entity->gameObject()->name()); });
    // The reverse order of the previous test: the removal is queued first, so x's node is free in
    // principle when y asks for one. Reusing it at once would make the removal event read "-y"
    // instead of "-x".
    nodes->Lock();
    MoxEngine::RemoveEntity(x);
    MoxEngine::AddEntity(MakeEntity("y", true, true));
    nodes->Unlock();
    EXPECT_EQ(events, (std::vector<std::string>{"-x", "+y"}));
    ASSERT_EQ(nodes->Count(), 1);
    EXPECT_EQ((*nodes)[0]->Entity->gameObject()->name(), "y");
}

// A node whose entity leaves during a walk keeps standing for that entity until the walk is over.
TEST_F(Entities, NodesLeftDuringAWalkAreReusedOnlyAfterIt) {
    auto* nodes = MoxEngine::GetNodes<ABNode>();
    MoxEntity* a = MakeEntity("a", true, true);
    MoxEngine::AddEntity(a);
    ABNode* aNode = (*nodes)[0];
    ABNode* newcomer = nullptr;
    // Unlike Lock, Walk lets the list change straight away: b's node is already at index 0 inside
    // the loop. Only the reuse of a's node is held back, so n still names a after the removal.
    for (ABNode* n : nodes->Walk()) {
        if (n->Entity != a) continue;
        MoxEngine::RemoveEntity(a);
        MoxEngine::AddEntity(MakeEntity("b", true, true));
        newcomer = (*nodes)[0];
        EXPECT_EQ(n->Entity, a);
    }
    EXPECT_NE(newcomer, aNode);
    EXPECT_EQ(aNode->Entity, a);
    // With the walk finished, c is given the node that a left. It lands at index 1 because b holds
    // index 0.
    MoxEngine::AddEntity(MakeEntity("c", true, true));
    EXPECT_EQ((*nodes)[1], aNode);  // back in the pool once the walk was over
}

TEST_F(Entities, RemovalKeepsTheOrderOfTheOthers) {
    auto* nodes = MoxEngine::GetNodes<ABNode>();
    std::vector<MoxEntity*> all;
    for (int i = 0; i < 40; ++i) {
        all.push_back(MakeEntity("e" + std::to_string(i), true, true));
        MoxEngine::AddEntity(all.back());
    }
    std::vector<MoxEntity*> kept;
    for (int i = 0; i < 40; ++i) {
        // Removes 0, 3, 6 up to 39, which is 14 of 40, and leaves 26 starting 1, 2, 4, 5. Filling
        // a gap with the last element would keep the count right but break this order.
        if (i % 3 == 0) {
            MoxEngine::RemoveEntity(all[static_cast<size_t>(i)]);
        } else {
            kept.push_back(all[static_cast<size_t>(i)]);
        }
    }
    ASSERT_EQ(nodes->Count(), static_cast<int>(kept.size()));
    for (int i = 0; i < nodes->Count(); ++i)
        EXPECT_EQ((*nodes)[i]->Entity, kept[static_cast<size_t>(i)]) << i;
    EXPECT_EQ(MoxEngine::Entities(), kept);
}

TEST_F(Entities, HierarchyWalksSkipInactiveSubtreesAndTheParent) {
    GameObject* stage = Make("Stage");
    stage->AddComponent<MoxEntity>();
    MoxEntity* visible = MakeEntity("visible", true, true, stage);
    GameObject* hidden = Make("hidden", stage);
    hidden->AddComponent<MoxEntity>();
    MakeEntity("beneathHidden", true, true, hidden);
    MoxEntity* deep = MakeEntity("deep", true, true, visible->gameObject());
    // Only hidden itself is switched off. beneathHidden has its own active flag untouched, yet
    // must be skipped because its parent is inactive.
    hidden->SetActive(false);

    MoxEngine::AddEntitiesFromHierarchy("Stage");
    // Stage has an entity of its own but is left out, since the walk covers only what lies beneath
    // the named root. deep follows its parent visible.
    EXPECT_EQ(MoxEngine::Entities(), (std::vector<MoxEntity*>{visible, deep}));
    EXPECT_TRUE(visible->IsAddedToEngine());

    MoxEngine::RemoveEntitiesFromHierarchy("Stage");
    EXPECT_TRUE(MoxEngine::Entities().empty());
    EXPECT_FALSE(deep->IsAddedToEngine());
}

TEST_F(Entities, MissingHierarchyRootAssertsAndRegistersNothing) {
    // Clears earlier log counts so that the single assert counted below can only come from this
    // call.
    platform::log::ResetCounts();
    MoxEngine::AddEntitiesFromHierarchy("Nowhere");
    EXPECT_EQ(platform::log::Count(platform::LogLevel::Assert), 1);
    EXPECT_TRUE(MoxEngine::Entities().empty());
}

TEST_F(Entities, AddEntityWithChildrenStopsWhereThereIsNoEntity) {
    MoxEntity* top = MakeEntity("top", false, false);
    MoxEntity* child = MakeEntity("child", false, false, top->gameObject());
    GameObject* plain = Make("plain", top->gameObject());
    MakeEntity("underPlain", false, false, plain);
    // Passing true takes in the children, and here the starting object is registered as well. The
    // descent ends at plain, which has no entity, so underPlain is not reached although it has
    // one.
    MoxEngine::AddEntity(top->gameObject(), true);
    EXPECT_EQ(MoxEngine::Entities(), (std::vector<MoxEntity*>{top, child}));
}

// Entities() holds one entry per registration, while a node list holds one node per entity. The
// first RemoveEntity takes away one entry but already drops the node, leaving the entity
// registered without one.
TEST_F(Entities, RegisteringTwiceListsTwiceButBuildsOneNode) {
    MoxEntity* e = MakeEntity("e", true, true);
    MoxEngine::AddEntity(e);
    MoxEngine::AddEntity(e);
    EXPECT_EQ(MoxEngine::Entities().size(), 2u);
    EXPECT_EQ(MoxEngine::GetNodes<ABNode>()->Count(), 1);
    MoxEngine::RemoveEntity(e);
    EXPECT_EQ(MoxEngine::Entities().size(), 1u);
    EXPECT_EQ(MoxEngine::GetNodes<ABNode>()->Count(), 0);
    // The engine still listens to the remaining registration.
    e->Remove<CompA>();
    // Flushes so that the old CompA is really gone before a new one is added. The node that then
    // appears shows that removing one registration did not end the engine's subscription to the
    // entity.
    platform::World::Current().FlushDestroyed();
    e->Add<CompA>();
    EXPECT_EQ(MoxEngine::GetNodes<ABNode>()->Count(), 1);
}

// The entity was never added, yet the event is raised once. Listeners can't take it as proof that
// the entity had been registered.
TEST_F(Entities, RemovingAStrangerStillRaisesItsEvent) {
    MoxEntity* e = MakeEntity("e", true, true);
    int removed = 0;
    e->EventEntityRemovedFromEngine.Subscribe([&](MoxEntity*) { ++removed; });
    MoxEngine::RemoveEntity(e);
    EXPECT_EQ(removed, 1);
}

// Node objects are recycled, so a node pointer kept after its entity has left may later stand for
// another entity.
TEST_F(Entities, NodesArePooledAcrossEntities) {
    auto* nodes = MoxEngine::GetNodes<ABNode>();
    MoxEntity* a = MakeEntity("a", true, true);
    MoxEngine::AddEntity(a);
    ABNode* first = (*nodes)[0];
    MoxEngine::RemoveEntity(a);
    MoxEntity* b = MakeEntity("b", true, true);
    MoxEngine::AddEntity(b);
    EXPECT_EQ((*nodes)[0], first);  // the same node object now stands for b
    EXPECT_EQ(first->Entity, b);
}

TEST_F(Entities, DestroyingARegisteredEntityUnregistersItFirst) {
    auto* nodes = MoxEngine::GetNodes<ABNode>();
    MoxEntity* e = MakeEntity("e", true, true);
    MoxEngine::AddEntity(e);
    int removedEvents = 0;
    e->EventEntityRemovedFromEngine.Subscribe([&](MoxEntity*) { ++removedEvents; });
    // Destruction is deferred: the entity stays registered and its node listed until the flush,
    // which unregisters it and raises the removal event exactly once.
    platform::Destroy(e->gameObject());
    EXPECT_EQ(nodes->Count(), 1);  // until the end of the frame
    platform::World::Current().FlushDestroyed();
    EXPECT_EQ(nodes->Count(), 0);
    EXPECT_TRUE(MoxEngine::Entities().empty());
    EXPECT_EQ(removedEvents, 1);
}

// Systems of the same node type share one list: removing one of them must not release it for the rest.
TEST_F(Entities, SharedListsAreReleasedWithTheirLastHolder) {
    auto* first = MoxEngine::Add<CountSystem>(0);
    auto* second = MoxEngine::Add<CountSystem>(0);
    // This call is a third hold on the list, next to those of the two systems. It keeps the list
    // following the entities until ReleaseNodes below, after both systems are gone.
    auto* list = MoxEngine::GetNodes<MoxNodeOf<Counter, CompA>>();
    MoxEngine::Remove(first);
    GameObject* go = Make("late");
    auto* e = go->AddComponent<MoxEntity>();
    auto* counter = go->AddComponent<Counter>();
    go->AddComponent<CompA>()->value = 1;
    MoxEngine::AddEntity(e);
    EXPECT_EQ(list->Count(), 1) << "the list still follows the entities";
    Frame(0.02f);
    // One tick, not two: the removed system no longer updates, while the remaining one still walks
    // the shared list.
    EXPECT_EQ(counter->ticks, 1);
    MoxEngine::RemoveEntity(e);
    EXPECT_EQ(list->Count(), 0) << "and lets them go";
    MoxEngine::Remove(second);
    MoxEngine::ReleaseNodes(list);  // the last holder
    MoxEngine::AddEntity(e);
    EXPECT_EQ(list->Count(), 0) << "released: it no longer changes";
}

TEST_F(Entities, ReleasedListsStopChanging) {
    auto* old = MoxEngine::GetNodes<ABNode>();
    MoxEngine::AddEntity(MakeEntity("a", true, true));
    MoxEngine::ReleaseNodes(old);
    MoxEngine::AddEntity(MakeEntity("b", true, true));
    // A released list keeps the contents it had, here a's node, but misses b. The next GetNodes
    // builds a separate list from the registered entities and so finds both.
    EXPECT_EQ(old->Count(), 1);
    auto* fresh = MoxEngine::GetNodes<ABNode>();
    EXPECT_NE(fresh, old);
    EXPECT_EQ(fresh->Count(), 2);
}

TEST_F(Entities, SimpleSystemsWalkTheirGenericNodes) {
    GameObject* go = Make("c");
    auto* e = go->AddComponent<MoxEntity>();
    auto* counter = go->AddComponent<Counter>();
    go->AddComponent<CompA>()->value = 3;
    MoxEngine::AddEntity(e);
    // The system is added after the entity is registered, so its list must pick up entities that
    // were there before it.
    MoxEngine::Add<CountSystem>(0);
    Frame(0.02f);
    Frame(0.02f);
    EXPECT_EQ(counter->ticks, 6);
    using Node = MoxNodeOf<Counter, CompA>;
    // Component numbers count from 1 in template argument order, so Component2 is the CompA.
    EXPECT_EQ((*MoxEngine::GetNodes<Node>())[0]->Component2(), go->GetComponent<CompA>());
}

}  // namespace
