/*
 * Gives the animation tests a shared base that empties the world and the asset cache around each
 * test and points asset loading at the test data. A test usually builds a character, hands it to
 * Animate, sets parameters and steps time with Run, then reads the result from transforms looked
 * up with Find. Time moves only through explicit calls to Advance, so each test decides the exact
 * steps. Child names matter throughout, since both the rig and Find reach parts by their path of
 * names.
 */
#pragma once
// A clean world, clock and asset cache per test, the asset root at tests/data/animation, a test
// character built like the game's (a rig of primitives as child transforms) and a log capture.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/assets/resources.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/runtime/routine_scheduler.h"
#include "platform/runtime/runtime.h"
#include "tests/support/clean_world.h"
#include "tests/support/log_capture.h"

namespace animation_test {

// Warnings, errors and assertions written while it lives.
class LogCapture : public ::quarrow::test::LogCapture {
public:
    LogCapture() : ::quarrow::test::LogCapture(Keep::Problems) {}
};

class AnimationTest : public ::testing::Test {
protected:
    // Cleans first so that nothing left by earlier code leaks in. Fixtures that override this must
    // call it before they load or build anything.
    void SetUp() override {
        Clean();
        platform::Resources::SetRoot(QUARROW_TEST_DATA "/animation");
    }
    void TearDown() override {
        Clean();
        platform::Resources::SetRoot("");
    }
    static void Clean() {
        ::quarrow::test::CleanWorld();
        // Assets go after the world, because animators in it were given plain pointers to
        // controllers loaded from this cache.
        platform::Resources::UnloadAll();
    }

    // The position is relative to the parent. The object is returned so that the caller can hang
    // further parts from its transform.
    static platform::GameObject* Part(std::string_view aName, platform::Transform* aParent,
                                      const platform::Vector3& aAt) {
        platform::GameObject* o = platform::GameObject::Create(aName, aParent);
        o->transform()->SetLocalPosition(aAt);
        return o;
    }

    // The character rig: hips 0.62 above the floor, limbs hanging from their joints.
    static platform::GameObject* BuildCharacter(std::string_view aName = "character",
                                                bool aWithProp = false) {
        using platform::Vector3;
        // Heights add up along the chain: the head sits at 0.62 + 0.04 + 0.46 = 1.12 above the
        // root, and the shins start at 0.62 - 0.02 - 0.29 = 0.31.
        platform::GameObject* root = platform::GameObject::Create(aName);
        platform::Transform* hips = Part("hips", root->transform(), {0, 0.62f, 0})->transform();
        platform::Transform* torso = Part("torso", hips, {0, 0.04f, 0})->transform();
        Part("head", torso, {0, 0.46f, 0});
        platform::Transform* armL = Part("armL", torso, {-0.27f, 0.42f, 0})->transform();
        Part("forearmL", armL, {0, -0.24f, 0});
        platform::Transform* armR = Part("armR", torso, {0.27f, 0.42f, 0})->transform();
        platform::Transform* forearmR = Part("forearmR", armR, {0, -0.24f, 0})->transform();
        // The test rig treats this part as optional, so a character built without it brings no
        // report.
        if (aWithProp) Part("prop", forearmR, {0, -0.24f, 0});
        platform::Transform* legL = Part("legL", hips, {-0.1f, -0.02f, 0})->transform();
        Part("shinL", legL, {0, -0.29f, 0});
        platform::Transform* legR = Part("legR", hips, {0.1f, -0.02f, 0})->transform();
        Part("shinR", legR, {0, -0.29f, 0});
        return root;
    }

    static platform::AnimatorController* Controller(std::string_view aPath = "Controllers/walker") {
        return platform::Resources::Load<platform::AnimatorController>(aPath);
    }

    // Finish changing the model before this call, as removed parts and rest turns are meant to be
    // in place when the animator receives its controller.
    static platform::Animator* Animate(platform::GameObject* aCharacter,
                                       std::string_view aPath = "Controllers/walker") {
        platform::Animator* animator = aCharacter->AddComponent<platform::Animator>();
        animator->SetController(Controller(aPath));
        return animator;
    }

    static platform::Transform* Find(platform::GameObject* aCharacter, std::string_view aPath) {
        return aCharacter->transform()->Find(aPath);
    }

    // Advances by hand in steps of aStep for aSeconds.
    static void Run(platform::Animator* aAnimator, float aSeconds, float aStep = 1.0f / 60.0f) {
        // Rounds to the nearest whole step: 0.2 s at 1/60 gives 12 even if the division lands just
        // below it, where a bare cast would give 11. Time short of half a step is dropped.
        const int steps = static_cast<int>(aSeconds / aStep + 0.5f);
        for (int i = 0; i < steps; ++i)
            aAnimator->Advance(aStep);
    }
};

}  // namespace animation_test
