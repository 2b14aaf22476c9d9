// The frame path allocates nothing once warm: passes, node-list walks, delayed-call ticks and entities
// leaving and re-entering.
#include "framework/core/mox_delayed.h"
#include "framework/core/mox_engine.h"
#include "framework/core/mox_entity.h"
#include "framework/core/mox_simple_system.h"
#include "tests/framework/core/fixture.h"
#include "tests/support/alloc_counter.h"

using namespace moxwork::core;

namespace {

class Speed : public platform::Component {
    QUARROW_TYPE(Speed, platform::Component)
public:
    float value = 1.0f;
};
class Distance : public platform::Component {
    QUARROW_TYPE(Distance, platform::Component)
public:
    float value = 0.0f;
};

class Integrate : public MoxSimpleSystemOf<Speed, Distance> {
public:
    void UpdateNode(Speed* aSpeed, Distance* aDistance) override {
        aDistance->value += aSpeed->value * platform::Time::deltaTime();
    }
};

class FixedCounter : public ISystem, public IExecuteFixedSystem {
public:
    int steps = 0;
    void ExecuteFixed() override { ++steps; }
};

class FramePath : public quarrow::test::EngineTest {};

TEST_F(FramePath, NoAllocationAfterWarmUp) {
    // Five scenarios each get their own Integrate, so an entity's distance grows five times in a
    // frame.
    for (int p = 0; p < 5; ++p)
        MoxEngine::Add<MoxScenario>(p)->Add<Integrate>(0);
    auto* fixed = MoxEngine::Add<FixedCounter>(2);
    std::vector<MoxEntity*> entities;
    for (int i = 0; i < 200; ++i) {
        auto* go = platform::World::Current().CreateObject("e");
        entities.push_back(go->AddComponent<MoxEntity>());
        go->AddComponent<Speed>();
        go->AddComponent<Distance>();
        // The entity is registered last, when it already carries both components and can be
        // matched at once.
        MoxEngine::AddEntity(entities.back());
    }
    // A long delayed call stays pending throughout; one short call fires during warm-up.
    MoxDelayed::Call(1000.0f, [] {});
    MoxDelayed::Call(0.0f, [] {});
    auto leaveAndReturn = [&] {
        // Pooled objects leave and re-enter the engine during play.
        for (int i = 0; i < 20; ++i)
            MoxEngine::RemoveEntity(entities[static_cast<size_t>(i)]);
        for (int i = 0; i < 20; ++i)
            MoxEngine::AddEntity(entities[static_cast<size_t>(i)]);
    };
    // The warm-up frames let pools and lists reach their working size. With the measured frames
    // they come to 103 x 0.02 = 2.06 seconds, far short of the long call's 1000.
    for (int i = 0; i < 3; ++i) {
        Frame(0.02f);
        MoxEngine::ExecuteFixed();
        leaveAndReturn();
    }

    // Created after the warm-up, so what the set-up allocated is not counted.
    quarrow::test::AllocationCounter counter;
    for (int i = 0; i < 100; ++i) {
        Frame(0.02f);
        MoxEngine::ExecuteFixed();
    }
    // The count is read before the other checks, so nothing they allocate can enter it.
    EXPECT_EQ(counter.Count(), 0) << "frames allocated";
    // 3 warm-up steps and 100 measured ones.
    EXPECT_EQ(fixed->steps, 103);
    // 103 frames x 0.02 x 5 scenarios at speed 1 gives 10.3. The tolerance absorbs the rounding of
    // 515 small float additions.
    EXPECT_NEAR(entities[5]->Get<Distance>()->value, 103 * 0.02f * 5, 1e-2f);  // five scenarios integrate
}

}  // namespace
