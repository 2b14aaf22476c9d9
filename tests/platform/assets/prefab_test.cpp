// Prefabs: deep copies with nested prefabs, overrides and rewired references; the lifecycle of a copy;
// copies of scene objects and templates.
#include <nlohmann/json.hpp>

#include "platform/assets/instantiate.h"
#include "platform/assets/prefab.h"
#include "tests/platform/assets/asset_test_fixture.h"

namespace assets_test {

using platform::GameObject;
using platform::Instantiate;
using platform::Transform;

namespace {
// Walks the path with Transform::Find. A null object or a path that leads nowhere gives null, so
// callers can test the result with ASSERT_NE.
GameObject* Child(GameObject* aObject, std::string_view aPath) {
    Transform* t = aObject ? aObject->transform()->Find(aPath) : nullptr;
    return t ? t->gameObject() : nullptr;
}
// Counts Marker components in the order GetComponents returns them. An index past the end gives
// null, but a negative one passes the size check and must not be used; aObject itself must not be
// null.
Marker* MarkerAt(GameObject* aObject, int aIndex) {
    std::vector<Marker*> markers;
    aObject->GetComponents<Marker>(markers);
    return aIndex < static_cast<int>(markers.size()) ? markers[static_cast<size_t>(aIndex)] : nullptr;
}
}  // namespace

class Prefabs : public AssetTest {};

TEST_F(Prefabs, TreeIsADeepCopyWithNestedPrefabsAndOverrides) {
    // Created before the copy is made, because it collects just the errors logged while it lives.
    ErrorLog errors;
    GameObject* tree = Instantiate("Models/tree");
    ASSERT_NE(tree, nullptr);
    EXPECT_TRUE(errors.lines().empty()) << errors.All();
    EXPECT_EQ(tree->name(), "Tree");
    EXPECT_EQ(tree->tag(), "Resource");
    EXPECT_EQ(tree->layer(), platform::Layers::NameToLayer("Water"));
    EXPECT_TRUE(tree->activeInHierarchy());
    EXPECT_EQ(tree->scene(), platform::World::Current().activeScene());

    GameObject* trunk = Child(tree, "Trunk");
    ASSERT_NE(trunk, nullptr);
    // A quaternion and its negation are the same rotation, so the dot product may come out as 1 or
    // -1. Taking its absolute value accepts both, where comparing the components would reject one
    // of them.
    EXPECT_NEAR(
        std::fabs(glm::dot(trunk->transform()->localRotation(), platform::EulerToRotation({0, 90, 0}))), 1.0f,
        1e-6f);
    EXPECT_EQ(trunk->transform()->localScale(), platform::Vector3(1, 1.5f, 1));

    GameObject* low = Child(tree, "Crown/LeafLow");
    GameObject* top = Child(tree, "Crown/LeafTop");
    ASSERT_NE(low, nullptr);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->transform()->localPosition(), platform::Vector3(0, 1.2f, 0));
    // The nested prefab's own values, and the instance's overrides on top of them.
    EXPECT_FLOAT_EQ(MarkerAt(low, 0)->weight, 0.5f);
    // LeafLow keeps the 0.5 of the nested prefab while LeafTop has 2.0, so an override on one
    // instance must not leak into its sibling.
    EXPECT_FLOAT_EQ(MarkerAt(top, 0)->weight, 2.0f);
    // Index 1 relies on the added component coming after the nested prefab's own Marker, which
    // stays at index 0.
    ASSERT_NE(MarkerAt(top, 1), nullptr);  // added by the instance
    EXPECT_FLOAT_EQ(MarkerAt(top, 1)->weight, 9.0f);
    ASSERT_NE(Child(top, "Bud"), nullptr);  // child added by the instance
    Probe* lowTip = Child(low, "Tip")->GetComponent<Probe>();
    Probe* topTip = Child(top, "Tip")->GetComponent<Probe>();
    EXPECT_EQ(lowTip->hits, 1);
    EXPECT_EQ(lowTip->label, "tip");
    // Both tips come from the same nested prefab: hits 1 and label "tip" are its own values, 7 and
    // "top" are what this instance overrides.
    EXPECT_EQ(topTip->hits, 7);
    EXPECT_EQ(topTip->label, "top");
    // The active flag is overridden too. The lifecycle test below depends on this tip being
    // inactive.
    EXPECT_FALSE(topTip->gameObject()->activeSelf());
    // A reference inside the nested prefab points at that instance's own root.
    EXPECT_EQ(lowTip->marker.Get(), low);
    // Two instances of one prefab must not share a reference target: each tip's marker leads to
    // the leaf root above it.
    EXPECT_EQ(topTip->marker.Get(), top);

    Probe* trunkProbe = tree->GetComponent<Probe>();
    ASSERT_NE(trunkProbe, nullptr);
    EXPECT_EQ(trunkProbe->hits, 3);
    // This reference starts at the tree's root and ends at a component inside a nested instance,
    // so it can be resolved only once that instance has been built.
    EXPECT_EQ(trunkProbe->partner.Get(), topTip);
    ASSERT_EQ(trunkProbe->points.size(), 2u);
    EXPECT_EQ(trunkProbe->points[0].Get(), Child(tree, "Crown")->transform());
    // The same LeafLow is reached as a Transform here and as a GameObject through spawn below;
    // both must be the object of this copy.
    EXPECT_EQ(trunkProbe->points[1].Get(), low->transform());
    EXPECT_EQ(trunkProbe->spawn.object(), low);
    EXPECT_EQ(trunkProbe->spawn.name(), "LeafLow");
    ASSERT_NE(trunkProbe->preset.Get(), nullptr);
    EXPECT_EQ(trunkProbe->preset->name(), "wood");
    EXPECT_EQ(trunkProbe->mask, platform::LayerMask::FromNames({"Default", "Water"}));
    // Each colour channel is a byte divided by 255: 0x8B is 139, which gives about 0.545. Alpha is
    // expected to be 1.
    EXPECT_EQ(trunkProbe->color, platform::Color(0x8B / 255.0f, 0x5A / 255.0f, 0x2B / 255.0f, 1.0f));
}

TEST_F(Prefabs, EachCopyPointsIntoItselfAndTheBuildReadsNoText) {
    platform::Prefab* prefab = platform::Resources::Load<platform::Prefab>("Models/tree");
    ASSERT_NE(prefab, nullptr);
    EXPECT_EQ(prefab->name(), "Tree");
    // The first copy is made while the real root is still set; the second one below has to manage
    // without it.
    GameObject* a = Instantiate(*prefab);
    // Once compiled, the file is not needed any more: copies come from the compiled form.
    platform::Resources::SetRoot("/nonexistent");
    GameObject* b = Instantiate(*prefab, nullptr, "Other");
    // Put back before the ASSERT below, which on failure would leave the test with the root still
    // pointing nowhere.
    platform::Resources::SetRoot(QUARROW_TEST_DATA "/assets");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->name(), "Other");
    Probe* pa = a->GetComponent<Probe>();
    Probe* pb = b->GetComponent<Probe>();
    // Different partners alone would not prove much, so the next two checks also make sure that
    // each partner lies under its own copy's root.
    EXPECT_NE(pa->partner.Get(), pb->partner.Get());
    EXPECT_TRUE(pa->partner->transform()->IsChildOf(a->transform()));
    EXPECT_TRUE(pb->partner->transform()->IsChildOf(b->transform()));
    // 3 is the authored value. Were the copies to share state, the 100 written to one would show
    // up in the other.
    pa->hits = 100;
    EXPECT_EQ(pb->hits, 3);
    // Assets are shared, not copied.
    EXPECT_EQ(pa->preset.Get(), pb->preset.Get());
}

TEST_F(Prefabs, ComponentsWakeOnlyOnceTheWholeTreeIsBuilt) {
    GameObject* tree = Instantiate("Models/tree");
    Probe* trunk = tree->GetComponent<Probe>();
    Probe* lowTip = Child(tree, "Crown/LeafLow/Tip")->GetComponent<Probe>();
    Probe* topTip = Child(tree, "Crown/LeafTop/Tip")->GetComponent<Probe>();
    // At Awake the fields were set, the children existed and the partner was filled in.
    EXPECT_EQ(trunk->hitsAtAwake, 3);
    // The count is taken at the root, whose two children are Trunk and Crown.
    EXPECT_EQ(trunk->childCountAtAwake, 2);
    // The partner is the inactive LeafTop tip. It does not wake itself, but its authored hits of 7
    // are already there when the trunk's probe looks.
    EXPECT_TRUE(trunk->sawPartnerReady);
    EXPECT_EQ(lowTip->hitsAtAwake, 1);
    // The inactive tip never woke.
    EXPECT_FALSE(topTip->IsAwake());
    // The parent wakes before its descendant, and each probe gets Awake and OnEnable together
    // before the next one starts. Both tips are named "Tip", so a second pair of those entries
    // would mean that the inactive one woke as well.
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"Awake Tree", "OnEnable Tree", "Awake Tip", "OnEnable Tip"}));
}

TEST_F(Prefabs, UnderAParentWithANewName) {
    GameObject* holder = GameObject::Create("Holder");
    // The parent stands away from the origin, so that a kept local position can be told from a
    // kept world position.
    holder->transform()->SetPosition({10, 0, 0});
    holder->SetActive(false);
    GameObject* leaf = Instantiate("Models/leaf", holder->transform(), "Renamed");
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(leaf->name(), "Renamed");
    EXPECT_EQ(leaf->transform()->parent(), holder->transform());
    EXPECT_EQ(leaf->transform()->localPosition(), platform::Vector3(0));
    // The leaf stays at local zero under the holder, so the tip ends up at the holder's x of 10
    // plus its own height of 0.3.
    EXPECT_EQ(Child(leaf, "Tip")->transform()->position(), platform::Vector3(10, 0.3f, 0));
    // Under an inactive parent nothing wakes until the parent is switched on.
    EXPECT_TRUE(Journal().empty());
    // Switching the parent on delivers the Awake and OnEnable that were held back. One pair is
    // expected, for the single probe at the leaf's tip.
    holder->SetActive(true);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Awake Tip", "OnEnable Tip"}));
}

TEST_F(Prefabs, AVariantIsAPrefabInstanceWithOverrides) {
    GameObject* tall = Instantiate("Models/tall_tree");
    ASSERT_NE(tall, nullptr);
    EXPECT_EQ(tall->name(), "TallTree");
    EXPECT_EQ(tall->transform()->localScale(), platform::Vector3(1.5f));
    // The tree's trunk has a y scale of 1.5; the variant replaces it with 3.
    EXPECT_EQ(Child(tall, "Trunk")->transform()->localScale(), platform::Vector3(1, 3, 1));
    // 5 replaces the tree's 3, while the label checked below comes through unchanged.
    EXPECT_EQ(tall->GetComponent<Probe>()->hits, 5);
    // Everything else is the tree's, overrides of the tree included.
    EXPECT_EQ(tall->GetComponent<Probe>()->label, "trunk");
    // This 7 is the tree's override on the nested leaf, so it has to survive two levels: leaf into
    // tree, then tree into variant.
    EXPECT_EQ(Child(tall, "Crown/LeafTop/Tip")->GetComponent<Probe>()->hits, 7);
    // The partner must be the tip inside this variant's own copy.
    EXPECT_EQ(tall->GetComponent<Probe>()->partner.Get(),
              Child(tall, "Crown/LeafTop/Tip")->GetComponent<Probe>());
}

TEST_F(Prefabs, CopyingASceneObjectRewiresInsideAndKeepsOutside) {
    GameObject* outside = GameObject::Create("Outside");
    Probe* outsideProbe = outside->AddComponent<Probe>();
    GameObject* tree = Instantiate("Models/tree");
    Probe* trunk = tree->GetComponent<Probe>();
    // Changed after the tree was built, so the copy can have 11 only if it is taken from the live
    // object and not from the prefab, which says 3.
    trunk->hits = 11;
    trunk->marker = outside;
    // Two references now lead out of the tree, one to an object and one to a component. Neither
    // target is copied, so both must still point at the originals afterwards.
    Child(tree, "Crown/LeafLow/Tip")->GetComponent<Probe>()->partner = outsideProbe;
    Child(tree, "Crown/LeafTop")->GetComponent<Marker>()->SetEnabled(false);
    Journal().clear();

    GameObject* copy = Instantiate(*tree, tree->transform(), "Copy");  // even under the original
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Copy");
    EXPECT_EQ(copy->transform()->parent(), tree->transform());
    // Trunk, Crown and the new copy.
    EXPECT_EQ(tree->transform()->childCount(), 3);
    EXPECT_EQ(copy->transform()->childCount(), 2);  // the copy was not copied into itself
    Probe* copyTrunk = copy->GetComponent<Probe>();
    EXPECT_EQ(copyTrunk->hits, 11);
    // A reference to something within the copied tree moves to its counterpart in the copy; the
    // same holds for spawn and points below.
    EXPECT_EQ(copyTrunk->partner.Get(), Child(copy, "Crown/LeafTop/Tip")->GetComponent<Probe>());
    EXPECT_EQ(copyTrunk->spawn.object(), Child(copy, "Crown/LeafLow"));
    EXPECT_EQ(copyTrunk->points[1].Get(), Child(copy, "Crown/LeafLow")->transform());
    EXPECT_EQ(copyTrunk->marker.Get(), outside);
    EXPECT_EQ(Child(copy, "Crown/LeafLow/Tip")->GetComponent<Probe>()->partner.Get(), outsideProbe);
    // A component's enabled flag and an object's active flag are state outside the declared
    // fields, and they have to be carried over too.
    EXPECT_FALSE(Child(copy, "Crown/LeafTop")->GetComponent<Marker>()->enabled());
    EXPECT_FALSE(Child(copy, "Crown/LeafTop/Tip")->activeSelf());
    EXPECT_EQ(Child(copy, "Trunk")->transform()->localScale(), platform::Vector3(1, 1.5f, 1));
    // The original woke with hits at 3, so 11 here shows that the copy ran its own Awake, after
    // its fields had been filled.
    EXPECT_EQ(copyTrunk->hitsAtAwake, 11);
    EXPECT_TRUE(copyTrunk->sawPartnerReady);
}

TEST_F(Prefabs, TemplatesCopyPrefabsAndObjectsAlike) {
    GameObject* tree = Instantiate("Models/tree");
    // A reference into the tree's probe, so the tree has to stay alive while it is used.
    const platform::Template& fromObject = tree->GetComponent<Probe>()->spawn;
    GameObject* a = Instantiate(fromObject, nullptr, fromObject.name());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name(), "LeafLow");
    // The tip's marker must lead to the new root and not back to the LeafLow it was copied from.
    EXPECT_EQ(Child(a, "Tip")->GetComponent<Probe>()->marker.Get(), a);

    platform::Template fromPrefab(platform::Resources::Load<platform::Prefab>("Models/leaf"));
    EXPECT_EQ(fromPrefab.name(), "Leaf");
    // No name is passed, so the copy takes the one of the prefab's root.
    GameObject* b = Instantiate(fromPrefab);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->name(), "Leaf");

    ErrorLog errors;
    // An empty template has nothing to copy and gives null.
    EXPECT_EQ(Instantiate(platform::Template()), nullptr);
    EXPECT_EQ(Instantiate("Models/none"), nullptr);
    EXPECT_TRUE(errors.HasAll({"no prefab 'Models/none'"})) << errors.All();
}

TEST_F(Prefabs, TemplatesAndAssetReferencesRoundTripThroughReflection) {
    GameObject* tree = Instantiate("Models/tree");
    Probe* trunk = tree->GetComponent<Probe>();
    platform::Json spawn, preset;
    ASSERT_TRUE(platform::GetField(*trunk, "spawn", spawn));
    ASSERT_TRUE(platform::GetField(*trunk, "preset", preset));
    EXPECT_EQ(spawn, "/Tree/Crown/LeafLow");  // a scene object: its path from the scene root
    EXPECT_EQ(preset, "Data/Things/wood");
    // The text decides what the template holds: without a leading slash it is a resource path and
    // gives a prefab, with one it is an object path in the scene.
    ASSERT_TRUE(platform::SetField(*trunk, "spawn", "Models/leaf"));
    EXPECT_EQ(trunk->spawn.prefab(), platform::Resources::Load<platform::Prefab>("Models/leaf"));
    platform::Json prefab;
    ASSERT_TRUE(platform::GetField(*trunk, "spawn", prefab));
    EXPECT_EQ(prefab, "Models/leaf");
    // Feeds back the exact value read at the start, which completes the round trip for a scene
    // object.
    ASSERT_TRUE(platform::SetField(*trunk, "spawn", spawn));
    EXPECT_EQ(trunk->spawn.object(), Child(tree, "Crown/LeafLow"));
    ErrorLog errors;
    // The path exists, but as a prefab. A preset needs a data asset, so the field is refused and
    // the error names it.
    EXPECT_FALSE(platform::SetField(*trunk, "preset", "Models/leaf"));
    EXPECT_TRUE(errors.HasAll({"field 'preset': no data asset 'Models/leaf'"})) << errors.All();
}

TEST_F(Prefabs, ReferencesToFreedObjectsReadNull) {
    GameObject* tree = Instantiate("Models/tree");
    Probe* trunk = tree->GetComponent<Probe>();
    GameObject* top = Child(tree, "Crown/LeafTop");
    // Makes sure that the reference was set at first, or the null checks after the destruction
    // would prove nothing.
    ASSERT_NE(trunk->partner.Get(), nullptr);
    platform::Destroy(top);
    // The references are checked after the queue of destroyed objects has been flushed. The
    // partner sits on the Tip below LeafTop, so it must go together with its parent.
    platform::World::Current().FlushDestroyed();
    EXPECT_EQ(trunk->partner.Get(), nullptr);
    EXPECT_FALSE(trunk->partner);
    GameObject* low = Child(tree, "Crown/LeafLow");
    platform::Destroy(low);
    platform::World::Current().FlushDestroyed();
    // The same LeafLow was held by a template and, through its Transform, by a list entry; both
    // have to read null.
    EXPECT_EQ(trunk->spawn.object(), nullptr);
    EXPECT_FALSE(trunk->spawn);
    EXPECT_EQ(trunk->points[1].Get(), nullptr);
    // Crown itself was not destroyed, so the entry for it must still be valid.
    EXPECT_NE(trunk->points[0].Get(), nullptr);
}

}  // namespace assets_test
