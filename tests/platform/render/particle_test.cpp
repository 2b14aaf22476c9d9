// Particle systems without a GPU: emission, motion over life, shapes, spaces, determinism and presets.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/render/particle_presets.h"
#include "platform/render/particle_system.h"
#include "platform/runtime/application.h"
#include "tests/platform/render/render_fixture.h"
#include "tests/support/alloc_counter.h"

using namespace platform;
using quarrow::test::CleanScene;

namespace {

// Drives particle systems by hand, with no window or renderer, and checks counts, positions,
// velocities, sizes and colours after known amounts of simulated time. Make puts a configured but
// idle system into the global world; the tests then call Play and mostly step Simulate themselves,
// while the last one lets an Application run the frames. The world is shared state, so it is
// emptied before and after a test, and no test destroys its own objects. The shape cases reuse the
// same helpers through a derived, parameterised fixture.
class Particles : public ::testing::Test {
protected:
    void SetUp() override { CleanScene(); }
    void TearDown() override { CleanScene(); }

    // Several tests change the same settings object between two calls, relying on the earlier
    // system keeping the values it was given. The caller does not delete the result: the component
    // belongs to its game object.
    static ParticleSystem* Make(const ParticleSettings& aSettings, const Vector3& aPosition = {0, 0, 0}) {
        GameObject* go = GameObject::Create("Particles");
        go->transform()->SetPosition(aPosition);
        ParticleSystem* ps = go->AddComponent<ParticleSystem>();
        ps->SetSettings(aSettings);
        return ps;
    }
    // Long-lived, motionless particles, so counts show emission only.
    static ParticleSettings Still() {
        ParticleSettings s;
        s.startLifetime = 100.0f;
        s.startSpeed = 0.0f;
        s.gravity = 0.0f;
        // The shape test bursts exactly 100 particles, so a lower cap here would fail its count.
        s.maxParticles = 100;
        return s;
    }
};

TEST_F(Particles, BurstsFireAtTheirTimes) {
    ParticleSettings s = Still();
    s.duration = 1.0f;
    s.AddBurst(0.0f, 5).AddBurst(0.5f, 3);
    ParticleSystem* ps = Make(s);
    EXPECT_FALSE(ps->isPlaying());
    ps->Play();
    EXPECT_EQ(ps->particleCount(), 5) << "a burst at time 0 fires on Play";
    // The clock stops at 0.49 s, then moves to 0.51 s, so the 0.5 s burst has to fire when a step
    // passes its time, not only when one lands on it.
    ps->Simulate(0.49f);
    EXPECT_EQ(ps->particleCount(), 5);
    ps->Simulate(0.02f);
    EXPECT_EQ(ps->particleCount(), 8);
    // This passes the 1 s duration and ends at 1.51 s, where a looping system would have fired
    // both bursts again.
    ps->Simulate(1.0f);
    EXPECT_EQ(ps->particleCount(), 8) << "not looping: nothing more";
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying()) << "still playing while particles live";
}

TEST_F(Particles, StartDelayHoldsEverything) {
    ParticleSettings s = Still();
    s.startDelay = 0.3f;
    s.AddBurst(0.0f, 4);
    ParticleSystem* ps = Make(s);
    ps->Play();
    EXPECT_EQ(ps->particleCount(), 0);
    // Burst times count from the end of the delay: at 0.2 s the system still waits, and at 0.4 s
    // the 0.3 s delay is over and the burst at time 0 has fired.
    ps->Simulate(0.2f);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Simulate(0.2f);
    EXPECT_EQ(ps->particleCount(), 4);
}

TEST_F(Particles, RateAndLoopingEmitOverTime) {
    ParticleSettings s = Still();
    s.duration = 0.5f;
    s.looping = true;
    s.rateOverTime = 10.0f;
    s.AddBurst(0.0f, 2);
    ParticleSystem* ps = Make(s);
    ps->Play();
    // Sixty float steps add up to roughly 1 s and may land just to either side of it, hence a
    // range of 13 to 16 instead of one number.
    for (int i = 0; i < 60; ++i)
        ps->Simulate(1.0f / 60.0f);
    // One second: 10 from the rate (give or take the last fraction) and the burst twice (0 and 0.5 s), and
    // the third cycle's burst at 1.0 s if the clock reached it.
    EXPECT_GE(ps->particleCount(), 2 + 2 + 9);
    EXPECT_LE(ps->particleCount(), 2 + 2 + 2 + 10);
    EXPECT_TRUE(ps->isEmitting());
    ps->Stop();
    const int before = ps->particleCount();
    // Were it still emitting, this second would add about ten particles from the rate alone. The
    // 100 s lifetime keeps the old ones from expiring meanwhile.
    ps->Simulate(1.0f);
    EXPECT_EQ(ps->particleCount(), before) << "stopped: no new particles, the old ones live on";
    ps->Stop(true, ParticleStopMode::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(Particles, StoreNeverGrowsPastMaxParticles) {
    ParticleSettings s = Still();
    s.maxParticles = 7;
    // Only 7 of the 20 fit. The later Emit meets a full store and must leave the count alone.
    s.AddBurst(0.0f, 20);
    ParticleSystem* ps = Make(s);
    ps->Play();
    EXPECT_EQ(ps->particleCount(), 7);
    ps->Emit(5);
    EXPECT_EQ(ps->particleCount(), 7);
}

TEST_F(Particles, LifeGravityDragAndOverLifeCurves) {
    ParticleSettings s;
    s.AddBurst(0.0f, 1);
    s.startLifetime = 1.0f;
    s.startSpeed = 0.0f;
    s.startSize = 0.5f;
    s.gravity = -10.0f;
    s.sizeOverLife = ParticleCurve::ShrinkAtEnd(0.7f);
    s.colorOverLife = ParticleGradient::Fade(1.0f, 0.0f);
    ParticleSystem* ps = Make(s, {0, 5, 0});
    ps->Play();
    // Fifty steps reach half of the 1 s life: the speed is -10 * 0.5 = -5, the fade from 1 to 0
    // stands at 0.5, and the size has not reached its 0.7 turning point.
    for (int i = 0; i < 50; ++i)
        ps->Simulate(0.01f);
    ASSERT_EQ(ps->particleCount(), 1);
    const Particle& p = ps->particles()[0];
    EXPECT_NEAR(p.velocity.y, -5.0f, 1e-3f) << "0.5 s of gravity";
    // The fall is about 0.5 * 10 * 0.25 = 1.25 m, a little more or less depending on how a step
    // orders velocity and position, so only 1 m is asked for.
    EXPECT_LT(p.position.y, 5.0f - 1.0f);
    EXPECT_FLOAT_EQ(ps->ParticleSize(p), 0.5f) << "full size until 70 % of life";
    EXPECT_NEAR(ps->ParticleColor(p).a, 0.5f, 1e-3f);
    for (int i = 0; i < 45; ++i)
        ps->Simulate(0.01f);
    // At 0.95 of its life a straight shrink from 0.7 to 1 would leave 0.05 / 0.3, about 17 % of
    // the size, just under the 20 % bound.
    EXPECT_LT(ps->ParticleSize(ps->particles()[0]), 0.5f * 0.2f) << "shrinking towards 0 at the end";
    // This takes the age to about 1.05 s, past the lifetime. With the last particle gone and
    // nothing left to emit, playing ends by itself.
    ps->Simulate(0.1f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());

    s.gravity = 0.0f;
    s.drag = 2.0f;
    s.startSpeed = 4.0f;
    s.shape = ParticleShape::Cone;
    // A cone of zero angle sends the particle straight up, so velocity.y holds its whole speed.
    s.angle = 0.0f;
    ParticleSystem* dragged = Make(s);
    dragged->Play();
    for (int i = 0; i < 10; ++i)
        dragged->Simulate(0.01f);
    // Each step multiplies the speed by 1 - 2 * 0.01 = 0.98, giving about 3.268 after ten. An
    // exact exponential decay would give about 3.275, which the tolerance rejects, so the result
    // depends on the step size.
    EXPECT_NEAR(dragged->particles()[0].velocity.y, 4.0f * std::pow(0.98f, 10.0f), 1e-3f);
}

// One row of the shape table. The angle is in degrees from straight up and is read by the cone
// check only; the name serves both as test suffix and in failure messages.
struct ShapeCase {
    const char* name;
    ParticleShape shape;
    float radius;
    float angle;
    bool fromShell;
};

// Inherits Make, Still and the world clean-up from the plain fixture and adds the parameter that
// TEST_P needs.
class ParticleShapes : public Particles, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ParticleShapes, BirthPlacesAndDirections) {
    const ShapeCase& c = GetParam();
    ParticleSettings s = Still();
    s.shape = c.shape;
    s.radius = c.radius;
    s.angle = c.angle;
    s.fromShell = c.fromShell;
    // At speed 1 the velocity is itself the unit direction, which the checks below rely on.
    s.startSpeed = 1.0f;
    s.AddBurst(0.0f, 100);
    // Away from zero on all axes, so a shape that ignored its object's position would fail.
    // Simulate is not called, so the positions seen are those at birth.
    const Vector3 origin(3, 1, -2);
    ParticleSystem* ps = Make(s, origin);
    ps->Play();
    ASSERT_EQ(ps->particleCount(), 100);
    for (const Particle& p : ps->particles()) {
        const Vector3 local = p.position - origin;
        const Vector3 dir = p.velocity;
        EXPECT_NEAR(glm::length(dir), 1.0f, 1e-4f) << c.name;
        switch (c.shape) {
            case ParticleShape::Point:
                EXPECT_NEAR(glm::length(local), 0.0f, 1e-5f);
                break;
            case ParticleShape::Sphere:
                EXPECT_LE(glm::length(local), c.radius + 1e-4f);
                // A dot product of zero or more means outwards; the small slack admits a particle
                // born at the very centre.
                EXPECT_GT(glm::dot(local, dir), -1e-4f) << "moving outwards";
                break;
            case ParticleShape::Cone:
                EXPECT_NEAR(local.y, 0.0f, 1e-5f);
                EXPECT_LE(std::hypot(local.x, local.z), c.radius + 1e-4f);
                // For 35 degrees the upward part of the direction must be at least cos 35, about
                // 0.819.
                EXPECT_GE(dir.y, std::cos(glm::radians(c.angle)) - 1e-4f) << "within the cone";
                break;
            case ParticleShape::Circle:
                EXPECT_NEAR(local.y, 0.0f, 1e-5f);
                EXPECT_NEAR(dir.y, 0.0f, 1e-5f) << "along the floor";
                if (c.fromShell) {
                    EXPECT_NEAR(glm::length(local), c.radius, 1e-4f);
                }
                EXPECT_GT(glm::dot(local, dir), -1e-4f);
                break;
        }
    }
}

// The generator turns the names into test suffixes, so they must be unique and hold only
// characters that GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(All, ParticleShapes,
                         ::testing::Values(ShapeCase{"point", ParticleShape::Point, 0.0f, 0.0f, false},
                                           ShapeCase{"sphere", ParticleShape::Sphere, 0.5f, 0.0f, false},
                                           ShapeCase{"cone", ParticleShape::Cone, 0.3f, 35.0f, false},
                                           ShapeCase{"ring", ParticleShape::Circle, 0.4f, 0.0f, true},
                                           ShapeCase{"disc", ParticleShape::Circle, 0.4f, 0.0f, false}),
                         [](const auto& aInfo) { return std::string(aInfo.param.name); });

TEST_F(Particles, LocalParticlesFollowTheirObjectWorldOnesStay) {
    ParticleSettings s = Still();
    s.AddBurst(0.0f, 1);
    ParticleSystem* world = Make(s, {1, 0, 0});
    // Only the second system gets local space; the first keeps the default, which the test expects
    // to be world space.
    s.space = ParticleSpace::Local;
    ParticleSystem* local = Make(s, {1, 0, 0});
    world->Play();
    local->Play();
    // Both objects move after the birth at x = 1. The world particle must stay there, while the
    // local one, at offset zero, turns up at x = 5.
    world->transform()->SetPosition({5, 0, 0});
    local->transform()->SetPosition({5, 0, 0});
    EXPECT_EQ(world->ParticleWorldPosition(world->particles()[0]), Vector3(1, 0, 0));
    EXPECT_EQ(local->ParticleWorldPosition(local->particles()[0]), Vector3(5, 0, 0));
    EXPECT_TRUE(local->ComputeWorldBounds().Contains({5, 0, 0}));
}

TEST_F(Particles, TheSameSeedPlaysTheSameParticles) {
    ParticleSettings s;
    s.shape = ParticleShape::Cone;
    s.startSpeed = {1.0f, 5.0f};
    s.startLifetime = {0.5f, 2.0f};
    s.SetColors({Color(1, 0, 0), Color(0, 1, 0), Color(0, 0, 1)});
    s.AddBurst(0.0f, 30);
    s.seed = 42;
    ParticleSystem* a = Make(s);
    ParticleSystem* b = Make(s);
    s.seed = 43;
    ParticleSystem* c = Make(s);
    for (ParticleSystem* ps : {a, b, c}) {
        ps->Play();
        // Shorter than the smallest lifetime of 0.5 s, so no particle has expired when the lists
        // are compared.
        ps->Simulate(0.3f);
    }
    auto same = [](ParticleSystem* x, ParticleSystem* y) {
        if (x->particleCount() != y->particleCount()) return false;
        for (int i = 0; i < x->particleCount(); ++i) {
            const Particle& p = x->particles()[static_cast<size_t>(i)];
            const Particle& q = y->particles()[static_cast<size_t>(i)];
            // Exact comparison is intended: equal seeds must repeat the same arithmetic, and a
            // tolerance would hide a drift.
            if (p.position != q.position || p.lifetime != q.lifetime || !(p.color == q.color)) return false;
        }
        return true;
    };
    EXPECT_TRUE(same(a, b));
    EXPECT_FALSE(same(a, c));
}

TEST_F(Particles, PlayStopAndClearReachChildSystems) {
    ParticleSettings s = Still();
    s.AddBurst(0.0f, 2);
    ParticleSystem* root = Make(s);
    // This object has no system of its own, so reaching the grandchild means searching past it.
    GameObject* child = GameObject::Create("Child", root->transform());
    GameObject* grandchild = GameObject::Create("Grandchild", child->transform());
    ParticleSystem* deep = grandchild->AddComponent<ParticleSystem>();
    deep->SetSettings(s);
    root->Play(false);
    EXPECT_EQ(deep->particleCount(), 0);
    root->Play();
    EXPECT_EQ(deep->particleCount(), 2);
    EXPECT_TRUE(root->IsAlive());
    root->Clear();
    EXPECT_EQ(deep->particleCount(), 0);
    root->Play();
    deep->gameObject()->SetActive(false);
    EXPECT_EQ(deep->particleCount(), 0) << "disabling clears";
    EXPECT_FALSE(deep->isPlaying());
}

TEST_F(Particles, PresetsPlayAndFinishWithinTheirDuration) {
    // The parts count includes the root's own system, so a value of 1 means there are no others.
    struct Expect {
        ParticlePreset preset;
        const char* name;
        float duration;
        int parts;
    };
    const Expect expected[] = {{ParticlePreset::ChopChips, "ChopChips", 0.9f, 2},
                               {ParticlePreset::CoinSparkles, "CoinSparkles", 0.4f, 2},
                               {ParticlePreset::DustPuff, "DustPuff", 0.7f, 1},
                               {ParticlePreset::BuildPoof, "BuildPoof", 1.0f, 3}};
    for (const Expect& e : expected) {
        GameObject* fx = particle_presets::Create(e.preset);
        EXPECT_EQ(fx->name(), e.name);
        EXPECT_FLOAT_EQ(particle_presets::Duration(e.preset), e.duration);
        std::vector<ParticleSystem*> systems;
        fx->GetComponentsInChildren(systems);
        EXPECT_EQ(static_cast<int>(systems.size()), e.parts) << e.name;
        ParticleSystem* root = fx->GetComponent<ParticleSystem>();
        ASSERT_NE(root, nullptr);
        EXPECT_FLOAT_EQ(root->settings().duration, e.duration);
        root->Play();
        int total = 0;
        for (ParticleSystem* ps : systems)
            total += ps->particleCount();
        EXPECT_GT(total, 0) << e.name << " bursts at once";
        // Capped at 120 steps, or 2 s, so an effect that never ended would fail the check below
        // instead of hanging the test.
        for (int i = 0; i < 120 && root->IsAlive(); ++i)
            root->Simulate(1.0f / 60.0f);
        EXPECT_FALSE(root->IsAlive()) << e.name << " is still alive after 2 s";
    }
}

TEST_F(Particles, FramesAreDeterministicAndAllocateNothing) {
    // Rebuilds the whole scenario from an empty world with a new Application, so both runs start
    // alike. The fixed frame time keeps real time out of the simulation.
    auto run = [](std::vector<Vector3>& aOut, bool aCountAllocations) {
        CleanScene();
        ApplicationSettings settings;
        settings.fixedFrameTime = 1.0f / 60.0f;
        Application app(settings);
        GameObject* a = particle_presets::Create(ParticlePreset::BuildPoof, nullptr, 7);
        GameObject* b = particle_presets::Create(ParticlePreset::ChopChips, nullptr, 7);
        b->transform()->SetPosition({2, 0, 0});
        ParticleSystem* pa = a->GetComponent<ParticleSystem>();
        ParticleSystem* pb = b->GetComponent<ParticleSystem>();
        for (int i = 0; i < 3; ++i)
            app.Frame();
        pa->Play();
        pb->Play();
        app.Frame();
        // Counting starts after three idle frames and the first one following Play, which leaves
        // first-use allocations outside it. The positions are collected only after the count has
        // been read.
        quarrow::test::AllocationCounter counter;
        for (int i = 0; i < 30; ++i)
            app.Frame();
        if (aCountAllocations) {
            EXPECT_EQ(counter.Count(), 0) << "particle frames allocate nothing";
        }
        for (ParticleSystem* ps : {pa, pb}) {
            for (const Particle& p : ps->particles())
                aOut.push_back(p.position);
        }
    };
    std::vector<Vector3> first, second;
    first.reserve(256);
    second.reserve(256);
    run(first, true);
    run(second, false);
    // Two empty lists would compare equal, so some particles must still live 31 frames, about 0.52
    // s, after Play.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second);
}

}  // namespace
