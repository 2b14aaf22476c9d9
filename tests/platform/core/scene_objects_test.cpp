// Scene objects: hierarchy, activity, components, lookups and deferred destruction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/ref.h"
#include "platform/core/world.h"

using namespace platform;

namespace {

// Records lifecycle hooks into a shared journal as "<name>.<hook>".
std::vector<std::string> gJournal;

// Writes its hooks to the journal under the name of its object, so one journal can show the order
// of hooks across several objects. The tests clear it before a step to see only what that step
// caused.
class Probe : public Component {
    QUARROW_TYPE(Probe, Component)
public:
    std::string label = "probe";
    void Awake() override { gJournal.push_back(Label() + ".Awake"); }
    void OnEnable() override { gJournal.push_back(Label() + ".OnEnable"); }
    void OnDisable() override { gJournal.push_back(Label() + ".OnDisable"); }
    void OnDestroy() override { gJournal.push_back(Label() + ".OnDestroy"); }
    // Without an object to take the name from, the component's own label stands in.
    std::string Label() const { return gameObject() ? gameObject()->name() : label; }
};

// Adds nothing but one more level to the type chain, for lookups by base type.
class DerivedProbe : public Probe {
    QUARROW_TYPE(DerivedProbe, Probe)
};

// Neither a Component nor registered with QUARROW_TYPE, so the type registry cannot answer for it.
class ISpeaker {
public:
    virtual ~ISpeaker() = default;
    virtual int Volume() const = 0;
};

class Speaker : public Component, public ISpeaker {
    QUARROW_TYPE(Speaker, Component)
public:
    int Volume() const override { return 7; }
};

// The pure virtual Do means no instance can exist: lookups find none, adding one is refused, and
// its type has no factory.
class AbstractThing : public Component {
    QUARROW_TYPE(AbstractThing, Component)
public:
    virtual void Do() = 0;
};

// World::Current() is shared by the whole process, so it is reset before and after each test. The
// journal is cleared after the reset, so entries from hooks of leftover objects cannot leak into
// the next test.
class SceneObjects : public ::testing::Test {
protected:
    void SetUp() override {
        World::Current().Reset();
        gJournal.clear();
    }
    void TearDown() override { World::Current().Reset(); }
    World& world = World::Current();
    GameObject* Make(const std::string& aName, GameObject* aParent = nullptr) {
        // A null parent passes a null transform, which makes the object a root of the active
        // scene.
        return world.CreateObject(aName, aParent ? aParent->transform() : nullptr);
    }
};

TEST_F(SceneObjects, ComponentsAreFoundByTypeIncludingDerivedAndInterfaces) {
    GameObject* go = Make("a");
    auto* derived = go->AddComponent<DerivedProbe>();
    auto* speaker = go->AddComponent<Speaker>();

    EXPECT_EQ(go->GetComponent<Transform>(), go->transform());
    // The transform comes with the object and sits at index 0; added components follow in the
    // order they were added, as the indexes below rely on.
    EXPECT_EQ(go->GetComponentAt(0), go->transform());
    EXPECT_EQ(go->GetComponent<Probe>(), derived);  // a derived type counts
    EXPECT_EQ(go->GetComponent(Probe::StaticType()), derived);
    EXPECT_EQ(go->GetComponent<ISpeaker>(), speaker);  // interfaces through the language's casts
    EXPECT_EQ(go->GetComponent<AbstractThing>(), nullptr);

    std::vector<Component*> all;
    go->GetComponents(all);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1], derived);
    EXPECT_EQ(all[2], speaker);
}

TEST_F(SceneObjects, AddComponentByTypeRefusesWhatCannotBeMade) {
    GameObject* go = Make("a");
    // The error count is global to the log, so it starts from zero here to count this test's
    // refusals alone.
    log::ResetCounts();
    EXPECT_NE(go->AddComponent(Probe::StaticType()), nullptr);
    EXPECT_EQ(go->AddComponent(AbstractThing::StaticType()), nullptr);
    EXPECT_EQ(go->AddComponent(Transform::StaticType()), nullptr);
    EXPECT_EQ(go->AddComponent(GameObject::StaticType()), nullptr);
    EXPECT_EQ(log::Count(LogLevel::Error), 3);
    // The transform and the one Probe that was accepted; a refused type leaves nothing behind.
    EXPECT_EQ(go->ComponentCount(), 2);
}

TEST_F(SceneObjects, TypeRegistryKnowsNamesAndBaseChains) {
    const TypeInfo& t = DerivedProbe::StaticType();
    EXPECT_EQ(t.Name(), "DerivedProbe");
    EXPECT_EQ(t.Base(), &Probe::StaticType());
    EXPECT_TRUE(t.IsA(Component::StaticType()));
    EXPECT_TRUE(t.IsA(Object::StaticType()));
    // IsA goes up the chain only: a DerivedProbe is a Probe, not the other way round.
    EXPECT_FALSE(Probe::StaticType().IsA(t));
    EXPECT_FALSE(t.IsA(Transform::StaticType()));
    EXPECT_EQ(TypeInfo::Find("DerivedProbe"), &t);
    EXPECT_EQ(TypeInfo::Find("NoSuchType"), nullptr);
    EXPECT_EQ(AbstractThing::StaticType().GetFactory(), nullptr);
}

// An object is active in the hierarchy only if it and its ancestors are all switched on. The
// enable hooks follow that combined state, not the object's own flag.
TEST_F(SceneObjects, ActivityPropagatesAndDrivesEnableHooks) {
    GameObject* root = Make("root");
    GameObject* child = Make("child", root);
    GameObject* grandchild = Make("grandchild", child);
    grandchild->AddComponent<Probe>();
    EXPECT_EQ(gJournal, (std::vector<std::string>{"grandchild.Awake", "grandchild.OnEnable"}));

    gJournal.clear();
    root->SetActive(false);
    // Switching off the root leaves the child's own flag alone, so the child can come back with
    // the root.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_FALSE(grandchild->activeInHierarchy());
    EXPECT_EQ(gJournal, (std::vector<std::string>{"grandchild.OnDisable"}));

    gJournal.clear();
    child->SetActive(false);  // no change below: already inactive in the hierarchy
    // The root is on again but the child is still off, so nothing changes for the grandchild. Only
    // the next call completes the chain and enables its probe.
    root->SetActive(true);
    EXPECT_TRUE(gJournal.empty());
    child->SetActive(true);
    EXPECT_EQ(gJournal, (std::vector<std::string>{"grandchild.OnEnable"}));  // Awake only once
}

// Awake waits for the object's first activation, and OnEnable also needs the component itself to
// be enabled. Disabling it before the activation separates the two hooks, which otherwise come
// together.
TEST_F(SceneObjects, ComponentsOnInactiveObjectsWakeOnFirstActivation) {
    GameObject* go = Make("sleeper");
    go->SetActive(false);
    auto* p = go->AddComponent<Probe>();
    EXPECT_TRUE(gJournal.empty());
    EXPECT_FALSE(p->IsAwake());
    p->SetEnabled(false);
    go->SetActive(true);
    EXPECT_EQ(gJournal, (std::vector<std::string>{"sleeper.Awake"}));  // disabled: awake but not enabled
    p->SetEnabled(true);
    EXPECT_EQ(gJournal.back(), "sleeper.OnEnable");
    EXPECT_TRUE(p->isActiveAndEnabled());
}

TEST_F(SceneObjects, DestroyIsDeferredToTheEndOfTheFrame) {
    GameObject* root = Make("root");
    GameObject* child = Make("child", root);
    child->AddComponent<Probe>();
    // Refs turn null when their object is freed, while the raw pointers would dangle, so after the
    // flush only the refs may be used for these objects.
    Ref<GameObject> rootRef = root;
    Ref<GameObject> childRef = child;

    Destroy(root);
    EXPECT_TRUE(rootRef);  // still there for the rest of the frame
    EXPECT_TRUE(root->IsDestroyPending());
    EXPECT_EQ(world.Find("child"), child);
    Destroy(root);  // twice is harmless

    // Cleared after Destroy and before the flush, so the two entries expected below prove that
    // OnDisable and OnDestroy run while flushing. The root has no probe and writes nothing.
    gJournal.clear();
    world.FlushDestroyed();
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(rootRef.Get(), nullptr);
    EXPECT_EQ(world.Find("child"), nullptr);
    EXPECT_EQ(gJournal, (std::vector<std::string>{"child.OnDisable", "child.OnDestroy"}));
    EXPECT_EQ(world.activeScene()->rootCount(), 0);
}

// A Ref has to recognize its own object and not just the place it occupied; one that went by the
// slot alone would come back to life pointing at second.
TEST_F(SceneObjects, StaleRefsStayNullWhenTheSlotIsReused) {
    GameObject* first = Make("first");
    Ref<GameObject> stale = first;
    // Frees at once instead of waiting for a flush, so the slot is available before second is
    // made.
    world.DestroyImmediate(first);
    GameObject* second = Make("second");  // very likely takes the freed slot
    EXPECT_FALSE(stale);
    EXPECT_NE(stale, Ref<GameObject>(second));
    EXPECT_TRUE(Ref<GameObject>(second));
}

TEST_F(SceneObjects, DestroyingAComponentLeavesTheObject) {
    GameObject* go = Make("a");
    auto* p = go->AddComponent<Probe>();
    Ref<Probe> ref = p;
    Destroy(p);
    EXPECT_EQ(go->GetComponent<Probe>(), p);  // until the end of the frame
    world.FlushDestroyed();
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
    // What remains is the transform.
    EXPECT_EQ(go->ComponentCount(), 1);
}

TEST_F(SceneObjects, TransformsCannotBeDestroyedAlone) {
    GameObject* go = Make("a");
    log::ResetCounts();
    Destroy(go->transform());
    // The flush shows that the refused request was not queued: the object is still there
    // afterwards.
    world.FlushDestroyed();
    EXPECT_EQ(log::Count(LogLevel::Error), 1);
    EXPECT_TRUE(Ref<GameObject>(go));
}

// Asks for another destruction from inside OnDestroy, while the world is already working through
// its queue.
class Destroyer : public Component {
    QUARROW_TYPE(Destroyer, Component)
public:
    Ref<GameObject> victim;
    void OnDestroy() override {
        if (victim) Destroy(victim.Get());
    }
};

// Freeing a runs its Destroyer, which queues b in the middle of the flush. The flush must go on
// until the queue is empty; one that handled only the entries present at its start would leave b
// pending.
TEST_F(SceneObjects, DestroyRequestedWhileFreeingIsFreedInTheSameFlush) {
    GameObject* a = Make("a");
    GameObject* b = Make("b");
    a->AddComponent<Destroyer>()->victim = b;
    Ref<GameObject> bRef = b;
    Destroy(a);
    world.FlushDestroyed();
    EXPECT_FALSE(bRef);
    EXPECT_EQ(world.pendingDestroyCount(), 0);
}

// One branch is queued three times over: the probe, its object and the parent. Freeing a parent
// takes its children along, so an entry can name something already gone by the time its turn
// comes.
TEST_F(SceneObjects, QueuedChildFreedWithItsParentIsSkipped) {
    GameObject* parent = Make("parent");
    GameObject* child = Make("child", parent);
    Destroy(child->AddComponent<Probe>());
    Destroy(child);
    Destroy(parent);
    world.FlushDestroyed();  // must not touch the already freed child or component
    EXPECT_EQ(world.activeScene()->rootCount(), 0);
}

TEST_F(SceneObjects, FindByNamePathAndTagSeesOnlyActiveObjects) {
    GameObject* stage = Make("Stage");
    GameObject* room = Make("Room", stage);
    GameObject* bed = Make("Bed", room);
    bed->SetTag("Furniture");
    // A bare name matches at any depth, while a name with slashes is a path that must begin at a
    // root, with or without a leading slash.
    EXPECT_EQ(world.Find("Bed"), bed);
    EXPECT_EQ(world.Find("Stage/Room/Bed"), bed);
    EXPECT_EQ(world.Find("/Stage/Room"), room);
    EXPECT_EQ(world.Find("Room/Bed"), nullptr);  // paths start at a root
    EXPECT_EQ(world.FindWithTag("Furniture"), bed);

    // Bed's own flag stays on; it drops out of the active lookups because its parent is off.
    room->SetActive(false);
    EXPECT_EQ(world.Find("Bed"), nullptr);
    EXPECT_EQ(world.Find("Stage/Room/Bed"), nullptr);
    EXPECT_EQ(world.FindIncludingInactive("Bed"), bed);
    EXPECT_EQ(world.FindWithTag("Furniture"), nullptr);
    EXPECT_EQ(stage->transform()->Find("Room/Bed"), bed->transform());  // transform lookups see all
}

TEST_F(SceneObjects, ComponentInChildrenSkipsInactiveUnlessAsked) {
    GameObject* root = Make("root");
    // Made before the active sibling, so it is the first match once inactive objects count, and
    // the two searches give different answers.
    GameObject* off = Make("off", root);
    GameObject* on = Make("on", root);
    auto* hidden = off->AddComponent<Probe>();
    auto* shown = on->AddComponent<Probe>();
    off->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), shown);
    EXPECT_EQ(root->GetComponentInChildren<Probe>(true), hidden);
    std::vector<Probe*> all;
    root->GetComponentsInChildren(all, true);
    EXPECT_EQ(all, (std::vector<Probe*>{hidden, shown}));
    // The search upwards starts at the object itself, so it finds its own transform before the
    // root's.
    EXPECT_EQ(on->GetComponentInParent<Transform>(), on->transform());
    EXPECT_EQ(world.FindObjectOfType<Probe>(), shown);
}

TEST_F(SceneObjects, ScenesOwnTheirRootsAndClosingFreesThem) {
    Scene* level = world.CreateScene("Level");
    // New objects go into the active scene, so both objects below start out in Level;
    // DontDestroyOnLoad then moves keeper to the persistent scene, out of reach of the closing.
    world.SetActiveScene(level);
    GameObject* inLevel = Make("inLevel");
    GameObject* keeper = Make("keeper");
    world.DontDestroyOnLoad(keeper);
    Ref<GameObject> inLevelRef = inLevel;
    EXPECT_EQ(inLevel->scene(), level);
    EXPECT_EQ(keeper->scene(), world.persistentScene());

    // Closing frees the scene's objects at once, with no flush needed, and Main becomes the active
    // scene again.
    world.CloseScene(level);
    EXPECT_FALSE(inLevelRef);
    EXPECT_EQ(world.Find("keeper"), keeper);
    EXPECT_EQ(world.activeScene()->name(), "Main");
}

TEST_F(SceneObjects, LayersOutsideTheRangeAreRefused) {
    GameObject* go = Make("a");
    go->SetLayer(9);
    // Just past the top of the range and, on the next line, just below its bottom. Both are
    // ignored rather than clamped, so the layer stays at 9 and not at 31 or 0.
    go->SetLayer(32);
    go->SetLayer(-1);
    EXPECT_EQ(go->layer(), 9);
}

TEST_F(SceneObjects, OnlyRealLayerChangesAreCounted) {
    GameObject* go = Make("a");
    // The counter is shared by all objects and carries on from earlier tests, so only the
    // difference from this point means anything.
    const uint32_t before = GameObject::layerChangeCount();
    go->SetLayer(0);  // what it is already
    go->SetLayer(40);
    EXPECT_EQ(GameObject::layerChangeCount(), before);
    go->SetLayer(3);
    Make("b")->SetLayer(4);
    // One change on each of two objects; setting the current layer and the refused 40 add nothing.
    EXPECT_EQ(GameObject::layerChangeCount(), before + 2);
}

}  // namespace
