// SceneManager: synchronous and frame-stepped additive loading with held-back activation, unloading.
#include "platform/assets/instantiate.h"
#include "platform/core/scene.h"
#include "tests/platform/assets/asset_test_fixture.h"

namespace assets_test {

using platform::AsyncOperation;
using platform::GameObject;
using platform::SceneManager;
using platform::World;

class Scenes : public AssetTest {};

namespace {
// Looks through inactive objects as well, so it also finds probes in switched-off parts of a
// scene. Gives null both when the path leads nowhere and when the object has no Probe.
Probe* ProbeAt(std::string_view aPath) {
    GameObject* go = World::Current().FindIncludingInactive(aPath);
    return go ? go->GetComponent<Probe>() : nullptr;
}
}  // namespace

TEST_F(Scenes, LoadingBuildsTheSceneWiresItAndThenWakesIt) {
    ErrorLog errors;
    // Remembered before the load, to check afterwards that it is still the active scene.
    platform::Scene* main = World::Current().activeScene();
    platform::Scene* scene = SceneManager::LoadScene("TestLevel");
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(errors.lines().empty()) << errors.All();
    EXPECT_EQ(scene->name(), "TestLevel");
    EXPECT_EQ(scene->path(), "Scenes/TestLevel");
    EXPECT_TRUE(scene->isLoaded());
    EXPECT_EQ(SceneManager::GetActiveScene(), main);  // loading never changes the active scene
    // The Main scene that was there before, plus TestLevel.
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_EQ(SceneManager::GetSceneByName("TestLevel"), scene);
    ASSERT_EQ(scene->rootCount(), 2);
    EXPECT_EQ(scene->roots()[0]->name(), "Stage");
    EXPECT_FALSE(scene->roots()[1]->activeSelf());  // "Lights" is authored inactive

    Probe* pad = ProbeAt("Stage/Pad");
    Probe* tree1 = ProbeAt("Stage/Tree1");
    Probe* tree2 = ProbeAt("Stage/Tree2");
    ASSERT_NE(pad, nullptr);
    ASSERT_NE(tree1, nullptr);
    ASSERT_NE(tree2, nullptr);
    EXPECT_EQ(World::Current().Find("Stage/Tree1")->transform()->localPosition(), platform::Vector3(3, 0, 4));
    // The pad and Tree2 refer to objects elsewhere in the scene, so the references can be filled
    // in only when their targets exist, whatever the order in the file.
    EXPECT_EQ(pad->partner.Get(), tree1);
    EXPECT_EQ(tree2->partner.Get(), pad);  // an override of a nested instance pointing into the scene
    // Tree1 has no override for its partner and keeps the one from the prefab, inside its own
    // copy; Tree2 above replaces it.
    EXPECT_EQ(tree1->partner.Get(), ProbeAt("Stage/Tree1/Crown/LeafTop/Tip"));
    // Bud is not part of the leaf prefab: the tree adds it to its LeafTop instance. The scene's
    // reference therefore has to reach through two levels of nesting.
    EXPECT_EQ(pad->marker.Get(), World::Current().Find("Stage/Tree1/Crown/LeafTop/Bud"));
    // Here the template holds a prefab asset and not a scene object; its name is that of the
    // prefab's root.
    ASSERT_NE(pad->spawn.prefab(), nullptr);
    EXPECT_EQ(pad->spawn.name(), "Leaf");
    // Tree2 is built before the pad, yet at its Awake the pad was complete.
    EXPECT_TRUE(tree2->sawPartnerReady);
    // The pad's partner is Tree1, whose hits had to be set before the pad woke.
    EXPECT_TRUE(pad->sawPartnerReady);
    EXPECT_EQ(pad->gameObject()->scene(), scene);
}

TEST_F(Scenes, AsyncLoadingIsSteppedHoldsActivationAndCompletesOnce) {
    // A small budget, so that the level needs many steps and the progress in between can be
    // watched.
    SceneManager::SetWorkPerStep(5);
    std::shared_ptr<AsyncOperation> op = SceneManager::LoadSceneAsync("TestLevel");
    // Set before the first Update, so no step can activate the scene early.
    op->SetAllowSceneActivation(false);
    int completions = 0;
    // The handler captures local variables by reference, so they have to outlive the operation's
    // completion. It also checks that progress already reads 1 when the event fires.
    op->EventCompleted.Subscribe([&](AsyncOperation& aOp) {
        ++completions;
        EXPECT_EQ(&aOp, op.get());
        EXPECT_FLOAT_EQ(aOp.progress(), 1.0f);
    });
    // Queuing alone makes the manager busy, but no work is done until Update is called.
    EXPECT_TRUE(SceneManager::IsBusy());
    EXPECT_FLOAT_EQ(op->progress(), 0.0f);

    SceneManager::Update();  // reads and checks the file
    EXPECT_FLOAT_EQ(op->progress(), 0.0f);
    EXPECT_EQ(SceneManager::sceneCount(), 1);  // not loaded while it builds

    float last = 0.0f;
    int steps = 0;
    // The step limit ends the loop if progress ever stalls, so that a fault fails the test instead
    // of hanging it.
    while (op->progress() < 0.9f && steps < 1000) {
        // Taken just before the step to measure what that step creates. The counts are unsigned:
        // if objects were freed during the step, the difference would wrap to a huge number and
        // fail the check.
        const uint32_t before = platform::Object::LiveCount();
        SceneManager::Update();
        ++steps;
        // A bounded amount of work per step: 5 units, each an object with its transform or one
        // component (the last object of a step may bring a few components over the budget).
        EXPECT_LE(platform::Object::LiveCount() - before, 14u);
        EXPECT_GE(op->progress(), last);
        // While the scene is being built, progress stops at 0.9; the rest is kept for activation.
        EXPECT_LE(op->progress(), 0.9f);
        last = op->progress();
        EXPECT_FALSE(op->isDone());
    }
    EXPECT_GT(steps, 5);
    // Tells a finished build from a loop that ran into its step limit.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    // Built but held back: inactive, not awake, not found.
    for (int i = 0; i < 3; ++i)
        SceneManager::Update();
    EXPECT_FALSE(op->isDone());
    // The operation does not hand out the scene before it is done, even though its objects exist
    // by now.
    EXPECT_EQ(op->scene(), nullptr);
    EXPECT_TRUE(Journal().empty());
    // The pair of lookups shows the held-back state: Find skips the inactive pad, while the search
    // that includes inactive objects already sees it.
    EXPECT_EQ(World::Current().Find("Stage/Pad"), nullptr);
    EXPECT_NE(World::Current().FindIncludingInactive("Stage/Pad"), nullptr);
    EXPECT_EQ(completions, 0);

    op->SetAllowSceneActivation(true);
    // With the hold lifted, a single Update wakes the scene and completes the operation.
    SceneManager::Update();
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(completions, 1);
    ASSERT_NE(op->scene(), nullptr);
    EXPECT_EQ(op->scene()->name(), "TestLevel");
    EXPECT_NE(World::Current().Find("Stage/Pad"), nullptr);
    EXPECT_FALSE(Journal().empty());
    EXPECT_TRUE(ProbeAt("Stage/Tree2")->sawPartnerReady);
    EXPECT_FALSE(SceneManager::IsBusy());
    // A further Update with nothing left to do must not raise the completed event again.
    SceneManager::Update();
    EXPECT_EQ(completions, 1);
}

TEST_F(Scenes, UnloadingFreesTheSceneAndItsObjects) {
    platform::Scene* scene = SceneManager::LoadScene("TestLevel");
    ASSERT_NE(scene, nullptr);
    // A Ref reads null once its object is freed, which is checked below; a plain pointer would be
    // left dangling.
    platform::Ref<Probe> pad = ProbeAt("Stage/Pad");
    // An object made in the level at run time goes with it too.
    GameObject* extra = platform::Instantiate("Models/leaf", World::Current().Find("Stage")->transform());
    // Placed under Stage, so the leaf belongs to the level although no scene file mentions it.
    platform::Ref<GameObject> extraRef = extra;
    const uint32_t live = platform::Object::LiveCount();
    std::shared_ptr<AsyncOperation> op = SceneManager::UnloadSceneAsync("TestLevel");
    // Unloading is queued like loading, and the objects stay until the next Update.
    EXPECT_FALSE(op->isDone());
    SceneManager::Update();
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed());
    EXPECT_EQ(SceneManager::GetSceneByName("TestLevel"), nullptr);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_FALSE(pad);
    EXPECT_FALSE(extraRef);
    // The count was taken with the extra leaf included. It must drop, so the objects are really
    // freed and not just hidden.
    EXPECT_LT(platform::Object::LiveCount(), live);
    EXPECT_EQ(World::Current().Find("Stage"), nullptr);
}

TEST_F(Scenes, OperationsRunInOrderAndFailuresComplete) {
    ErrorLog errors;
    // All four are queued before the first Update, and their order matters. Main can be unloaded
    // because Second is loaded by then; the other way round, Main would be the last scene and its
    // unload would be refused.
    std::shared_ptr<AsyncOperation> missing = SceneManager::LoadSceneAsync("NoSuchScene");
    std::shared_ptr<AsyncOperation> second = SceneManager::LoadSceneAsync("Scenes/Second");
    std::shared_ptr<AsyncOperation> unloadMain = SceneManager::UnloadSceneAsync("Main");
    std::shared_ptr<AsyncOperation> unloadSecond = SceneManager::UnloadSceneAsync("Second");
    bool missingCompleted = false;
    missing->EventCompleted.Subscribe([&](AsyncOperation&) { missingCompleted = true; });
    // One Update is enough for the missing scene to fail, and the operation behind it must not be
    // finished yet.
    SceneManager::Update();
    EXPECT_TRUE(missing->isDone());
    EXPECT_TRUE(missing->failed());
    // The completed event is raised for a failure too, so whoever waits for it is not left
    // hanging.
    EXPECT_TRUE(missingCompleted);
    EXPECT_TRUE(errors.HasAll({"no scene 'NoSuchScene'"})) << errors.All();
    EXPECT_FALSE(second->isDone());
    // Ten steps are the limit, in case the queue never empties.
    for (int i = 0; i < 10 && SceneManager::IsBusy(); ++i)
        SceneManager::Update();
    EXPECT_FALSE(SceneManager::IsBusy());
    EXPECT_TRUE(second->isDone());
    EXPECT_FALSE(second->failed());
    // Main went while Second was loaded; then Second was the last one and stays.
    EXPECT_FALSE(unloadMain->failed());
    EXPECT_TRUE(unloadSecond->failed());
    EXPECT_TRUE(errors.HasAll({"cannot unload 'Second': it is the last loaded scene"})) << errors.All();
    EXPECT_NE(SceneManager::GetSceneByName("Second"), nullptr);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    // With Main closed, the active scene moved to Second.
    EXPECT_EQ(SceneManager::GetActiveScene(), SceneManager::GetSceneByName("Second"));
    // The direct call follows the same rule as the queued one: the last scene stays. An unknown
    // name gives false as well.
    EXPECT_FALSE(SceneManager::UnloadScene("Second"));
    EXPECT_FALSE(SceneManager::UnloadScene("Nothing"));
}

TEST_F(Scenes, ASceneClosedWhileItLoadsFailsCleanly) {
    ErrorLog errors;
    // Small enough for the level to be still unfinished after the two steps below.
    SceneManager::SetWorkPerStep(3);
    std::shared_ptr<AsyncOperation> op = SceneManager::LoadSceneAsync("TestLevel");
    SceneManager::Update();
    SceneManager::Update();
    // The scene is already in the world while it is being built, but does not count as loaded.
    platform::Scene* half = World::Current().FindScene("TestLevel");
    ASSERT_NE(half, nullptr);
    EXPECT_FALSE(half->isLoaded());
    // Closes the scene directly through the world, so the manager finds out at its next step that
    // what it was building is gone.
    World::Current().CloseScene(half);
    SceneManager::Update();
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    EXPECT_TRUE(errors.HasAll({"was closed while it loaded"})) << errors.All();
    // Not a single probe woke, although part of the tree had been built.
    EXPECT_TRUE(Journal().empty());
}

TEST_F(Scenes, ScenesAreFoundByNameOrByPath) {
    // A bare name is looked up in the Scenes folder; a full path comes back unchanged.
    EXPECT_EQ(SceneManager::FindScenePath("TestLevel"), "Scenes/TestLevel");
    EXPECT_EQ(SceneManager::FindScenePath("Scenes/Second"), "Scenes/Second");
    EXPECT_EQ(SceneManager::FindScenePath("Nothing"), "");
    // The last part matches an existing scene, but the folder does not. The path as a whole has to
    // fit, so the result is empty.
    EXPECT_EQ(SceneManager::FindScenePath("Other/TestLevel"), "");
    ErrorLog errors;
    EXPECT_EQ(SceneManager::FindScenePath("../Scenes/TestLevel"), "");
    EXPECT_TRUE(errors.HasAll({"bad scene path"})) << errors.All();
    // A scene can be loaded twice, side by side.
    ASSERT_NE(SceneManager::LoadScene("Second"), nullptr);
    // Main and the two copies of Second make three.
    ASSERT_NE(SceneManager::LoadScene("Second"), nullptr);
    EXPECT_EQ(SceneManager::sceneCount(), 3);
}

}  // namespace assets_test
