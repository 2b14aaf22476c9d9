// links: platform_ik platform_animation
// One frame of animating a crowd: every character of the game's rig blends its locomotion tree, the
// layers above it and writes its pose; then the hand IK on the same crowd.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/assets/resources.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/ik/full_body_ik.h"

namespace {

using platform::GameObject;
using platform::Transform;
using platform::Vector3;

// Returns the new child's transform rather than the object, so calls can nest: the result of one
// call serves as the parent of the next. The position is local to the parent, so moving a joint
// carries everything below it.
Transform* Part(const char* aName, Transform* aParent, const Vector3& aAt) {
    GameObject* o = GameObject::Create(aName, aParent);
    o->transform()->SetLocalPosition(aAt);
    return o->transform();
}

// The offsets add up down the tree: the head rests at 0.62 + 0.04 + 0.46 = 1.12 above the root.
GameObject* Character(int aIndex) {
    GameObject* root = GameObject::Create("character_" + std::to_string(aIndex));
    Transform* hips = Part("hips", root->transform(), {0, 0.62f, 0});
    Transform* torso = Part("torso", hips, {0, 0.04f, 0});
    Part("head", torso, {0, 0.46f, 0});
    // The inner call runs first and makes the upper arm, which then becomes the forearm's parent.
    Part("forearmL", Part("armL", torso, {-0.27f, 0.42f, 0}), {0, -0.24f, 0});
    Part("forearmR", Part("armR", torso, {0.27f, 0.42f, 0}), {0, -0.24f, 0});
    Part("shinL", Part("legL", hips, {-0.1f, -0.02f, 0}), {0, -0.29f, 0});
    Part("shinR", Part("legR", hips, {0.1f, -0.02f, 0}), {0, -0.29f, 0});
    return root;
}

// Both lists hold plain pointers and free nothing; the components live on objects in the current
// world. A later Crowd resets that world, so use one crowd at a time.
struct Crowd {
    std::vector<platform::Animator*> animators;
    std::vector<platform::FullBodyIK*> iks;

    Crowd(int aCount, const char* aController, bool aCuffed) {
        platform::World::Current().Reset();
        auto* controller = platform::Resources::Load<platform::AnimatorController>(aController);
        for (int i = 0; i < aCount; ++i) {
            GameObject* c = Character(i);
            auto* a = c->AddComponent<platform::Animator>();
            a->SetController(controller);
            // The two cycles have lengths 5 and 3, so they give 15 different blends before
            // repeating. Character 7, for example, gets Forward 0.5 and Turn 0.
            a->SetFloat("Forward", (i % 5) / 4.0f);
            a->SetFloat("Turn", (i % 3) - 1.0f);
            if (aCuffed) {
                a->SetBool("Cuffed", true);
                auto* ik = c->AddComponent<platform::FullBodyIK>();
                // The targets hang from the character's root, not from its arms, so animating the
                // arms does not move the goals the hands reach for.
                ik->leftHand().target = Part("l", c->transform(), {-0.06f, 0.78f, 0.28f});
                ik->rightHand().target = Part("r", c->transform(), {0.06f, 0.78f, 0.28f});
                ik->leftHand().positionWeight = 1.0f;
                ik->rightHand().positionWeight = 1.0f;
                iks.push_back(ik);
            }
            animators.push_back(a);
            // A step of zero time, taken once the parameters are set and before any timing begins.
            a->Advance(0.0f);
        }
    }
};

void AnimateHeroes(benchmark::State& aState) {
    Crowd crowd(static_cast<int>(aState.range(0)), "Animation/hero_controller", false);
    for (auto _ : aState) {
        for (platform::Animator* a : crowd.animators)
            a->Advance(1.0f / 60.0f);
    }
    aState.SetItemsProcessed(aState.iterations() * aState.range(0));
}
BENCHMARK(AnimateHeroes)->Arg(1)->Arg(50);

void AnimateCuffedPrisonersWithHandIK(benchmark::State& aState) {
    Crowd crowd(static_cast<int>(aState.range(0)), "Animation/prisoner_controller", true);
    for (auto _ : aState) {
        for (platform::Animator* a : crowd.animators)
            a->Advance(1.0f / 60.0f);
        // The solvers run after the animators because they correct the pose just written; the
        // other way round, the animation would overwrite their result.
        for (platform::FullBodyIK* ik : crowd.iks)
            ik->Solve();
    }
    aState.SetItemsProcessed(aState.iterations() * aState.range(0));
}
BENCHMARK(AnimateCuffedPrisonersWithHandIK)->Arg(50);

}  // namespace

BENCHMARK_MAIN();
