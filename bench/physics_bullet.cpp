// links: platform_physics platform_runtime PkgConfig::BULLET
// Our physics next to raw Bullet on the same scenes, in the same binary: each benchmark builds a scene
// twice, once through the components and once straight in a Bullet world set up as ours is (sweep and
// prune, the same shapes, masses and sleeping thresholds), and times the two in alternating blocks.
// Counters: quarrow_us and bullet_us are the medians of one operation, ratio their quotient.
//
//   Probe/N     one downward sphere cast against the ground layer among N objects: 161 fixed pieces
//               (floor, walls, pillars) and N - 161 crates resting on the floor, asleep.
//   Resting     one step of 2,000 crates at rest (asleep) beside 2,000 fixed crates.
//   Light       one step of 1,000 fixed boxes, 100 bodies steered every step (never asleep) and 30
//               kinematic platforms moved along circles.
//   Level       one 60 Hz frame (steps due, interpolation, the hero's ground probe) of a level scaled to
//               100 copies of a 40-object block: ground, walls, trees, rocks and crates fixed, eight
//               stones per block thrown again every 12 s by droppers; 4,001 objects with the hero.

#include <LinearMath/btAlignedAllocator.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/runtime/application.h"

namespace {

using namespace platform;

// Our side picks fixed pieces out by this layer, through LayerMask(1 << 8). The Bullet side uses
// kGroundBit for the same purpose, so a piece has to be tagged on both sides or the two probes see
// different worlds.
constexpr int kGroundLayer = 8;
// Bullet's own filter groups take bits 0 to 5, so bit 6 clashes with none of them.
constexpr int kGroundBit = 1 << 6;  // Bullet's collision group for the raw world's fixed pieces
// Both sides step by this value. Five steps make 0.1 s, the length of six 60 Hz frames.
constexpr float kStep = 0.02f;

// ---------------------------------------------------------------------------------------------------
// The raw Bullet world, set up as PhysicsWorld sets up its own.

class RawWorld {
public:
    // The sweep and prune gets its bounds and its room for proxies up front: coordinates within
    // 5,000 m of the origin and at most 16,384 bodies.
    RawWorld()
        : _dispatcher(&_configuration),
          _broadphase(btVector3(-5000, -5000, -5000), btVector3(5000, 5000, 5000), 16384),
          _world(&_dispatcher, &_broadphase, &_solver, &_configuration) {
        _world.setGravity(btVector3(0, -9.81f, 0));
        // By default Bullet recomputes the bounds of every object in every step. With this off it
        // does so for active ones only, which is why the makers below set a body's pose before
        // adding it to the world.
        _world.setForceUpdateAllAabbs(false);
    }
    // Bodies leave the world before the member vectors delete them. Otherwise the world's own
    // destructor, which runs later, would walk over freed bodies.
    ~RawWorld() {
        for (auto& b : _bodies)
            _world.removeRigidBody(b.get());
    }

    btDiscreteDynamicsWorld& world() { return _world; }

    btCollisionShape* Box(const Vector3& aSize) {
        const btVector3 half(aSize.x * 0.5f, aSize.y * 0.5f, aSize.z * 0.5f);
        auto* shape = new btBoxShape(half);
        // The margin is 4 cm but never more than a fifth of the smallest half extent, so thin
        // boxes keep their shape. A 0.6 m crate gets min(0.04, 0.06) = 0.04; a stone 0.22 m high
        // gets min(0.04, 0.022) = 0.022.
        shape->setMargin(std::min(0.04f, 0.2f * std::min({half.x(), half.y(), half.z()})));
        _shapes.emplace_back(shape);
        return shape;
    }
    btCollisionShape* Sphere(float aRadius) {
        _shapes.emplace_back(new btSphereShape(aRadius));
        return _shapes.back().get();
    }
    // aHeight is the whole height, caps included, while Bullet wants only the distance between the
    // cap centres: 1.8 m with radius 0.3 becomes 1.2. A height below two radii would give a
    // negative length.
    btCollisionShape* Capsule(float aRadius, float aHeight) {
        _shapes.emplace_back(new btCapsuleShape(aRadius, aHeight - 2.0f * aRadius));
        return _shapes.back().get();
    }

    // Mass 0 makes the body static. Its group is kGroundBit, the only one that Probe's mask lets
    // through.
    btRigidBody* Fixed(btCollisionShape* aShape, const Vector3& aPosition) {
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, aShape);
        info.m_friction = 0.6f;
        auto* body = new btRigidBody(info);
        body->setWorldTransform(Pose(aPosition));
        _bodies.emplace_back(body);
        _world.addRigidBody(body, kGroundBit, btBroadphaseProxy::AllFilter);
        return body;
    }
    // The inertia must come from the shape and the mass, since the construction info would
    // otherwise leave it at zero and the body could not turn. The body joins the default group, so
    // Probe passes through it.
    btRigidBody* Dynamic(btCollisionShape* aShape, const Vector3& aPosition, float aMass = 1.0f) {
        btVector3 inertia(0, 0, 0);
        aShape->calculateLocalInertia(aMass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(aMass, nullptr, aShape, inertia);
        info.m_friction = 0.6f;
        // Both sleeping thresholds lie well below Bullet's defaults of 0.8 and 1.0, so a body has
        // to be nearly still before its sleep timer runs.
        info.m_linearSleepingThreshold = 0.1f;
        info.m_angularSleepingThreshold = 0.1f;
        info.m_angularDamping = 0.05f;
        auto* body = new btRigidBody(info);
        body->setWorldTransform(Pose(aPosition));
        _bodies.emplace_back(body);
        _world.addRigidBody(body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        return body;
    }
    btRigidBody* Kinematic(btCollisionShape* aShape, const Vector3& aPosition) {
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, aShape);
        info.m_friction = 0.6f;
        auto* body = new btRigidBody(info);
        // A body of mass 0 with this flag is moved by the caller and pushes others, but nothing
        // pushes it.
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        // A platform must stay active: a sleeping one would get neither its velocity nor its
        // bounds updated as it is moved.
        body->setActivationState(DISABLE_DEACTIVATION);
        body->setWorldTransform(Pose(aPosition));
        // Bullet derives a kinematic body's velocity from the difference between this pose and the
        // world pose. Left at the origin, it would give the platform a huge speed in the first
        // step.
        body->setInterpolationWorldTransform(Pose(aPosition));
        _bodies.emplace_back(body);
        _world.addRigidBody(body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        return body;
    }

    // With zero substeps Bullet takes exactly one step of the given length and keeps no time over,
    // so one call here matches one Physics::Simulate(kStep).
    void Step() { _world.stepSimulation(kStep, 0, kStep); }

    // The nearest fixed piece below, as a character's ground probe asks.
    bool Probe(const Vector3& aFrom, float aRadius, float aDistance) {
        // The shape can live on the stack because the sweep uses it only during the call; it is
        // never added to the world.
        btSphereShape sphere(aRadius);
        btCollisionWorld::ClosestConvexResultCallback cb(ToBt(aFrom), ToBt(aFrom - Vector3(0, aDistance, 0)));
        // A hit needs both filters to agree. The group with all bits set passes every body's mask,
        // and the mask below then leaves only fixed pieces, so crates, platforms and the hero's
        // own capsule are skipped.
        cb.m_collisionFilterGroup = btBroadphaseProxy::AllFilter;
        cb.m_collisionFilterMask = kGroundBit;
        _world.convexSweepTest(&sphere, Pose(aFrom), Pose(aFrom - Vector3(0, aDistance, 0)), cb);
        return cb.hasHit();
    }

    static btVector3 ToBt(const Vector3& aV) { return btVector3(aV.x, aV.y, aV.z); }
    static btTransform Pose(const Vector3& aPosition) {
        return btTransform(btQuaternion::getIdentity(), ToBt(aPosition));
    }

private:
    // The order of the members matters. The world keeps pointers to the four objects above it, so
    // they are built before it and destroyed after it. Bodies come after shapes so that they are
    // destroyed first, while their shapes still exist.
    btDefaultCollisionConfiguration _configuration;
    btCollisionDispatcher _dispatcher;
    bt32BitAxisSweep3 _broadphase;
    btSequentialImpulseConstraintSolver _solver;
    btDiscreteDynamicsWorld _world;
    std::vector<std::unique_ptr<btCollisionShape>> _shapes;
    std::vector<std::unique_ptr<btRigidBody>> _bodies;
};

// ---------------------------------------------------------------------------------------------------
// The same pieces through the components.

GameObject* Placed(const Vector3& aPosition) {
    // The object keeps the layer it was created with. Only the Fixed helpers move it to
    // kGroundLayer, so crates, stones, platforms and the hero stay out of the ground probes.
    GameObject* go = World::Current().CreateObject("Piece");
    go->transform()->SetPosition(aPosition);
    return go;
}
void FixedBox(const Vector3& aPosition, const Vector3& aSize) {
    GameObject* go = Placed(aPosition);
    go->SetLayer(kGroundLayer);
    go->AddComponent<BoxCollider>()->SetSize(aSize);
}
void FixedCapsule(const Vector3& aPosition, float aRadius, float aHeight) {
    GameObject* go = Placed(aPosition);
    go->SetLayer(kGroundLayer);
    auto* c = go->AddComponent<CapsuleCollider>();
    c->SetRadius(aRadius);
    c->SetHeight(aHeight);
}
void FixedSphere(const Vector3& aPosition, float aRadius) {
    GameObject* go = Placed(aPosition);
    go->SetLayer(kGroundLayer);
    go->AddComponent<SphereCollider>()->SetRadius(aRadius);
}
Rigidbody* DynamicBox(const Vector3& aPosition, const Vector3& aSize, float aMass = 1.0f) {
    GameObject* go = Placed(aPosition);
    go->AddComponent<BoxCollider>()->SetSize(aSize);
    auto* body = go->AddComponent<Rigidbody>();
    body->SetMass(aMass);
    return body;
}

// Both worlds get each piece in the same order.
struct Scene {
    RawWorld raw;
    // The two lists run in parallel: bodies[i] and rawBodies[i] are the same piece. Only Dynamic()
    // appends, always to both, and the scenes rely on this when they steer or throw by index.
    std::vector<Rigidbody*> bodies;
    std::vector<btRigidBody*> rawBodies;

    void Fixed(const Vector3& aPosition, const Vector3& aSize) {
        FixedBox(aPosition, aSize);
        // Each raw piece gets a shape of its own, even when many have the same size.
        raw.Fixed(raw.Box(aSize), aPosition);
    }
    void Dynamic(const Vector3& aPosition, const Vector3& aSize, float aMass = 1.0f) {
        bodies.push_back(DynamicBox(aPosition, aSize, aMass));
        rawBodies.push_back(raw.Dynamic(raw.Box(aSize), aPosition, aMass));
    }
    void Steps(int aCount) {
        for (int i = 0; i < aCount; ++i) {
            Physics::Simulate(kStep);
            raw.Step();
        }
    }
};

void ResetWorld() {
    World::Current().Reset();
    Physics::ResetSettings();
}

// ---------------------------------------------------------------------------------------------------
// Timing: blocks of samples, ours then Bullet's, repeated for the benchmark's iterations.

double Median(std::vector<double>& aValues) {
    // No samples give 0, which Compare then turns into a ratio of 0 instead of dividing by it.
    if (aValues.empty()) return 0.0;
    std::sort(aValues.begin(), aValues.end());
    // For an even count this is the upper of the two middle values: of four samples, the third.
    // The vector is left sorted.
    return aValues[aValues.size() / 2];
}

// Every benchmark iteration takes aBlock samples of ours, then as many of Bullet's, so a slow
// drift in the machine's speed falls on both. A sample times aOpsPerSample calls together and
// divides, which keeps the clock's own cost small for short operations. The library's reported
// time covers both sides at once; only the counters tell them apart.
template <class Ours, class Theirs>
void Compare(benchmark::State& aState, int aBlock, int aOpsPerSample, Ours&& aOurs, Theirs&& aTheirs) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> ours, theirs;
    auto sample = [&](auto& aOp, std::vector<double>& aOut) {
        for (int k = 0; k < aBlock; ++k) {
            const auto start = Clock::now();
            for (int n = 0; n < aOpsPerSample; ++n)
                aOp();
            const std::chrono::duration<double, std::micro> took = Clock::now() - start;
            aOut.push_back(took.count() / aOpsPerSample);
        }
    };
    // Both vectors collect over all iterations, so the medians are taken over iterations x aBlock
    // samples.
    for (auto _ : aState) {
        sample(aOurs, ours);
        sample(aTheirs, theirs);
    }
    const double q = Median(ours), b = Median(theirs);
    aState.counters["quarrow_us"] = q;
    aState.counters["bullet_us"] = b;
    aState.counters["ratio"] = b > 0.0 ? q / b : 0.0;
}

// ---------------------------------------------------------------------------------------------------
// Scenes: each builds itself in both worlds and settles; Ours() and Theirs() are the timed operation.

// Probe/N: 161 fixed pieces (a 120 x 120 m floor, four walls and a 12 x 13 grid of pillars) and N - 161
// crates resting on the floor.
class ProbeScene {
public:
    // The fixed pieces are one floor, four walls and 156 pillars, 161 in all. The rest of aTotal
    // become crates: 1161 gives 1,000 and 3161 gives 3,000. A total below 161 still builds all the
    // fixed pieces and no crates.
    explicit ProbeScene(int aTotal) {
        Physics::Reserve(aTotal + 64, aTotal);
        _scene.Fixed(Vector3(0, -0.5f, 0), Vector3(120, 1, 120));
        _scene.Fixed(Vector3(60, 1, 0), Vector3(0.5f, 2, 120));
        _scene.Fixed(Vector3(-60, 1, 0), Vector3(0.5f, 2, 120));
        _scene.Fixed(Vector3(0, 1, 60), Vector3(120, 2, 0.5f));
        _scene.Fixed(Vector3(0, 1, -60), Vector3(120, 2, 0.5f));
        for (int i = 0; i < 156; ++i)
            _scene.Fixed(Vector3(-55.0f + 9.0f * static_cast<float>(i % 12), 1.0f,
                                 -55.0f + 8.5f * static_cast<float>(i / 12)),
                         Vector3(1.0f, 2.0f, 1.0f));
        // Rows of 64 crates, 1.5 m apart. The centre height of 0.3 is half a crate, so they start
        // on the floor, whose top is at y = 0.
        for (int i = 0; i < aTotal - 161; ++i)
            _scene.Dynamic(Vector3(-50.0f + 1.5f * static_cast<float>(i % 64), 0.3f,
                                   -50.0f + 1.5f * static_cast<float>(i / 64)),
                           Vector3(0.6f));
        // 150 steps are 3 s, more than the 2 s for which Bullet by default wants a body below its
        // thresholds before it sleeps.
        _scene.Steps(150);  // settle and fall asleep
        // 64 spots on a slanted line from (-45, -40) to about (41.3, 16.7). Run asks for 64 probes
        // per sample, so each sample visits every spot once and all samples do the same work.
        for (int i = 0; i < 64; ++i)
            _spots.push_back(
                Vector3(-45.0f + 1.37f * static_cast<float>(i), 1.2f, -40.0f + 0.9f * static_cast<float>(i)));
    }
    // Each side has its own position in the list, so both go through the same spots in the same
    // order although their blocks alternate.
    void Ours() {
        RaycastHit hit;
        benchmark::DoNotOptimize(Physics::SphereCast(_spots[_next], 0.2f, Vector3(0, -1, 0), hit, 2.0f,
                                                     LayerMask(1 << kGroundLayer), TriggerPolicy::Ignore));
        _next = (_next + 1) % _spots.size();
    }
    void Theirs() {
        benchmark::DoNotOptimize(_scene.raw.Probe(_spots[_rawNext], 0.2f, 2.0f));
        _rawNext = (_rawNext + 1) % _spots.size();
    }

private:
    Scene _scene;
    std::vector<Vector3> _spots;
    size_t _next = 0, _rawNext = 0;
};

// Resting: 2,000 crates at rest beside 2,000 fixed crates on one floor.
class RestingScene {
public:
    RestingScene() {
        Physics::Reserve(4100, 2100);
        _scene.Fixed(Vector3(0, -0.5f, 0), Vector3(160, 1, 100));
        // Fixed crates fill x from -75 to -1.5 and loose ones x from 2 to 75.5, 50 to a row. At
        // 1.5 m apart the 0.6 m crates leave 0.9 m between them, so each loose one rests on the
        // floor alone.
        for (int i = 0; i < 2000; ++i)
            _scene.Fixed(Vector3(-75.0f + 1.5f * static_cast<float>(i % 50), 0.3f,
                                 -45.0f + 1.5f * static_cast<float>(i / 50)),
                         Vector3(0.6f));
        for (int i = 0; i < 2000; ++i)
            _scene.Dynamic(Vector3(2.0f + 1.5f * static_cast<float>(i % 50), 0.3f,
                                   -45.0f + 1.5f * static_cast<float>(i / 50)),
                           Vector3(0.6f));
        // The same 3 s as for the probes, so that the timed steps find the crates asleep.
        _scene.Steps(150);
    }
    void Ours() { Physics::Simulate(kStep); }
    void Theirs() { _scene.raw.Step(); }

private:
    Scene _scene;
};

// Light: 1,000 fixed boxes, 100 bodies steered every step and 30 kinematic platforms on circles.
class LightScene {
public:
    LightScene() {
        Physics::Reserve(1200, 200);
        _scene.Fixed(Vector3(0, -0.5f, 0), Vector3(100, 1, 100));
        // With the floor these make the 1,000 fixed boxes.
        for (int i = 0; i < 999; ++i)
            _scene.Fixed(Vector3(-45.0f + 3.0f * static_cast<float>(i % 31), 0.5f,
                                 -45.0f + 3.0f * static_cast<float>(i / 31)),
                         Vector3(1.0f));
        // The boxes stand every 3 m from -45 and the crates every 9 m from -43.5, so each crate
        // starts midway between boxes, 0.7 m clear of them along each axis.
        for (int i = 0; i < 100; ++i)
            _scene.Dynamic(Vector3(-43.5f + 9.0f * static_cast<float>(i % 10), 0.3f,
                                   -43.5f + 9.0f * static_cast<float>(i / 10)),
                           Vector3(0.6f));
        // Six columns by five rows. The underside is at 1.1 - 0.1 = 1.0 m, level with the tops of
        // the fixed boxes and above the 0.6 m crates.
        for (int i = 0; i < 30; ++i) {
            const Vector3 c(-40.0f + 15.0f * static_cast<float>(i % 6), 1.1f,
                            -40.0f + 18.0f * static_cast<float>(i / 6));
            _centres.push_back(c);
            GameObject* go = Placed(c);
            go->AddComponent<BoxCollider>()->SetSize(Vector3(2.0f, 0.2f, 2.0f));
            auto* body = go->AddComponent<Rigidbody>();
            body->SetIsKinematic(true);
            _platforms.push_back(body);
            _rawPlatforms.push_back(_scene.raw.Kinematic(_scene.raw.Box(Vector3(2.0f, 0.2f, 2.0f)), c));
        }
        // The warm-up runs the timed operations themselves, so both frame counters stand at 100
        // when timing starts. It also takes in the first step, in which each platform jumps 3 m
        // from its centre onto its circle.
        for (int i = 0; i < 100; ++i) {
            Ours();
            Theirs();
        }
    }
    void Ours() {
        for (size_t i = 0; i < _scene.bodies.size(); ++i) {
            Rigidbody* b = _scene.bodies[i];
            const Vector3 v = Steer(_frame, i);
            // Only the horizontal speed is replaced. Keeping y leaves gravity and contacts in
            // charge of the fall.
            b->SetVelocity(Vector3(v.x, b->velocity().y, v.z));
        }
        for (size_t i = 0; i < _platforms.size(); ++i)
            _platforms[i]->MovePosition(Target(_frame, i));
        ++_frame;
        Physics::Simulate(kStep);
    }
    void Theirs() {
        for (size_t i = 0; i < _scene.rawBodies.size(); ++i) {
            btRigidBody* b = _scene.rawBodies[i];
            const Vector3 v = Steer(_rawFrame, i);
            b->setLinearVelocity(btVector3(v.x, b->getLinearVelocity().y(), v.z));
            // Setting a velocity does not wake a body in Bullet, so a crate that had fallen asleep
            // would ignore the steering without this.
            b->activate(true);
        }
        // Only the pose is set; Bullet works out the platform's velocity from the previous pose
        // during the step.
        for (size_t i = 0; i < _rawPlatforms.size(); ++i)
            _rawPlatforms[i]->setWorldTransform(RawWorld::Pose(Target(_rawFrame, i)));
        ++_rawFrame;
        _scene.raw.Step();
    }

private:
    // The angle grows by 0.02 rad per 0.02 s step, which is 1 rad/s, or 3 m/s on the 3 m circle; a
    // full turn takes about 314 steps. The index shifts the phase so that the platforms do not
    // move in unison.
    Vector3 Target(int aFrame, size_t aIndex) const {
        const float a = 0.02f * static_cast<float>(aFrame) + static_cast<float>(aIndex);
        return _centres[aIndex] + Vector3(3.0f * std::cos(a), 0.0f, 3.0f * std::sin(a));
    }
    // The direction turns at 0.5 rad/s with a constant speed of 2.5 m/s, so a crate that meets
    // nothing would go round a circle of 5 m radius.
    static Vector3 Steer(int aFrame, size_t aIndex) {
        const float a = 0.01f * static_cast<float>(aFrame) + static_cast<float>(aIndex);
        return Vector3(2.5f * std::cos(a), 0.0f, 2.5f * std::sin(a));
    }

    Scene _scene;
    std::vector<Rigidbody*> _platforms;
    std::vector<btRigidBody*> _rawPlatforms;
    std::vector<Vector3> _centres;
    int _frame = 0, _rawFrame = 0;
};

// Level: 100 copies of a 40-object block (40 x 32 m): ground, 4 perimeter and 12 inner walls, 7 trees,
// 4 rocks and 4 crates fixed, and 8 stones that the block's dropper throws again every 12 s (staggered);
// the hero walks circles in the first block and probes for ground every frame. One 60 Hz frame: the
// droppers' throws and the hero's steering and probe, then the steps due (and, ours, interpolation).
class LevelScene {
public:
    static constexpr int kFramesPerThrow = 12 * 60;

    // The application is set up and physics attached to it before any piece is created. Its frame
    // and step lengths are the ones that Theirs() uses in its own accumulator.
    LevelScene() {
        ApplicationSettings settings;
        settings.fixedFrameTime = 1.0f / 60.0f;
        settings.fixedDeltaTime = kStep;
        _app = std::make_unique<Application>(settings);
        Physics::Attach(*_app);
        Physics::Reserve(4100, 900);
        // A grid of 10 x 10 blocks. The pitch of 50 x 45 m leaves 10 m and 13 m between the 40 x
        // 32 m grounds. ThrowFrom repeats these numbers and must change with them.
        for (int i = 0; i < 100; ++i)
            Block(Vector3(50.0f * static_cast<float>(i % 10), 0.0f, 45.0f * static_cast<float>(i / 10)));
        for (size_t s : _stones)
            _scene.bodies[s]->SetInterpolation(RigidbodyInterpolation::Interpolate);
        GameObject* hero = Placed(Vector3(20, 0.1f, 10));
        auto* capsule = hero->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.3f);
        capsule->SetHeight(1.8f);
        capsule->SetCenter(Vector3(0, 0.9f, 0));
        _hero = hero->AddComponent<Rigidbody>();
        _hero->SetFreezeRotation(true);
        _hero->SetInterpolation(RigidbodyInterpolation::Interpolate);
        // Ours uses the capsule directly (one shape centred on the centre of mass), 0.9 above the pivot.
        _rawHero = _scene.raw.Dynamic(_scene.raw.Capsule(0.3f, 1.8f), Vector3(20, 1.0f, 10));
        // The counterpart of SetFreezeRotation(true) on our side: contacts cannot tip the capsule
        // over.
        _rawHero->setAngularFactor(btVector3(0, 0, 0));
        // Every stone thrown once, then long enough for the first ones to fall asleep.
        for (int i = 0; i < kFramesPerThrow + 240; ++i) {
            Ours();
            Theirs();
        }
    }
    // This body runs before the members go, so the components are destroyed while the application
    // is still there.
    ~LevelScene() { World::Current().Reset(); }

    void Ours() {
        for (size_t i = 0; i < _stones.size(); ++i) {
            if (!ThrowDue(_frame, i)) continue;
            Rigidbody* s = _scene.bodies[_stones[i]];
            s->SetPosition(ThrowFrom(i));
            s->SetVelocity(ThrowVelocity(i));
        }
        const Vector3 v = HeroVelocity(_frame);
        _hero->SetVelocity(Vector3(v.x, _hero->velocity().y, v.z));
        RaycastHit hit;
        // The cast starts 0.6 m above the pivot, which is at the feet, and the sphere's lowest
        // point can reach 0.6 - 0.25 - 1.2 = -0.85, that is 0.85 m below them.
        benchmark::DoNotOptimize(Physics::SphereCast(_hero->position() + Vector3(0, 0.6f, 0), 0.25f,
                                                     Vector3(0, -1, 0), hit, 1.2f,
                                                     LayerMask(1 << kGroundLayer), TriggerPolicy::Ignore));
        _app->Frame();
        ++_frame;
    }
    void Theirs() {
        for (size_t i = 0; i < _stones.size(); ++i) {
            if (!ThrowDue(_rawFrame, i)) continue;
            btRigidBody* s = _scene.rawBodies[_stones[i]];
            s->setWorldTransform(RawWorld::Pose(ThrowFrom(i)));
            // Bullet keeps a second pose for interpolation. It is moved along, so that it does not
            // still hold the place where the stone last lay.
            s->setInterpolationWorldTransform(s->getWorldTransform());
            s->setLinearVelocity(RawWorld::ToBt(ThrowVelocity(i)));
            s->activate(true);
        }
        const Vector3 v = HeroVelocity(_rawFrame);
        _rawHero->setLinearVelocity(btVector3(v.x, _rawHero->getLinearVelocity().y(), v.z));
        _rawHero->activate(true);
        const btVector3 at = _rawHero->getWorldTransform().getOrigin();
        // The raw body's origin is the capsule's centre, 0.9 m above the feet; 0.3 lower gives the
        // same start, 0.6 m above the feet, as in Ours().
        benchmark::DoNotOptimize(_scene.raw.Probe(Vector3(at.x(), at.y() - 0.3f, at.z()), 0.25f, 1.2f));
        // A frame adds 16.7 ms against steps of 20 ms, so from an empty accumulator six frames run
        // 0, 1, 1, 1, 1 and 1 steps. The remainder has to carry over, or frames would never add up
        // to a step.
        _rawAccumulator += 1.0 / 60.0;
        while (_rawAccumulator >= kStep) {
            _scene.raw.Step();
            _rawAccumulator -= kStep;
        }
        ++_rawFrame;
    }

private:
    // 1 ground, 4 outer walls, 12 inner walls, 7 trees, 4 rocks, 4 crates and 8 stones make the 40
    // objects. Positions are relative to the block's corner, and the ground's top is at y = 0.
    void Block(const Vector3& aOrigin) {
        auto at = [&aOrigin](float aX, float aY, float aZ) { return aOrigin + Vector3(aX, aY, aZ); };
        _scene.Fixed(at(20, -0.5f, 16), Vector3(40, 1, 32));
        _scene.Fixed(at(0, 1.5f, 16), Vector3(0.4f, 3, 32));
        _scene.Fixed(at(40, 1.5f, 16), Vector3(0.4f, 3, 32));
        _scene.Fixed(at(20, 1.5f, 0), Vector3(40, 3, 0.4f));
        _scene.Fixed(at(20, 1.5f, 32), Vector3(40, 3, 0.4f));
        for (int i = 0; i < 12; ++i) {
            const bool alongX = i % 2 == 0;
            _scene.Fixed(
                at(5.0f + 2.5f * static_cast<float>(i), 1.5f, 6.0f + 1.5f * static_cast<float>(i % 4)),
                alongX ? Vector3(4, 3, 0.3f) : Vector3(0.3f, 3, 4));
        }
        RawWorld& raw = _scene.raw;
        for (int i = 0; i < 7; ++i) {
            // Scene::Fixed makes boxes only, so trees and rocks are added to each world by hand,
            // with the same position and size.
            const Vector3 p = at(4.0f + 5.0f * static_cast<float>(i), 1.0f, 26.0f);
            FixedCapsule(p, 0.4f, 2.0f);
            raw.Fixed(raw.Capsule(0.4f, 2.0f), p);
        }
        for (int i = 0; i < 4; ++i) {
            // A centre at 0.4 with a radius of 0.6 sinks the rock 0.2 m into the ground.
            const Vector3 p = at(8.0f + 7.0f * static_cast<float>(i), 0.4f, 20.0f);
            FixedSphere(p, 0.6f);
            raw.Fixed(raw.Sphere(0.6f), p);
        }
        for (int i = 0; i < 4; ++i)
            _scene.Fixed(at(10.0f + 6.0f * static_cast<float>(i), 0.36f, 14.0f), Vector3(0.9f, 0.72f, 0.9f));
        for (int i = 0; i < 8; ++i) {
            // The index is taken before Dynamic() appends the stone, so it is the place the stone
            // is about to get in both lists.
            _stones.push_back(_scene.bodies.size());
            _scene.Dynamic(at(6.0f + 4.0f * static_cast<float>(i), 1.5f, 18.0f), Vector3(0.3f, 0.22f, 0.28f),
                           0.2f);
        }
    }
    // Stone n is due 7n frames earlier in the 720-frame cycle: stone 0 at frame 0, stone 1 at
    // frame 713. As 7 and 720 share no factor, the 800 stones spread over all frames, one or two
    // in each; stones 0 and 720 share frame 0.
    static bool ThrowDue(int aFrame, size_t aStone) {
        return (aFrame + static_cast<int>(aStone * 7)) % kFramesPerThrow == 0;
    }
    // Relies on Block() adding eight stones per block, in block order. Stone 137 belongs to block
    // 17, column 7 and row 1, and is thrown from (370, 1.5, 63).
    static Vector3 ThrowFrom(size_t aStone) {
        const size_t block = aStone / 8;
        return Vector3(50.0f * static_cast<float>(block % 10) + 20.0f, 1.5f,
                       45.0f * static_cast<float>(block / 10) + 18.0f);
    }
    // The direction turns by 0.77 rad from stone to stone, so a block's eight do not follow one
    // path. Going up at 4 m/s, a stone rises about 0.8 m to 2.3 m, below the top of the 3 m walls.
    static Vector3 ThrowVelocity(size_t aStone) {
        const float a = static_cast<float>(aStone) * 0.77f;
        return Vector3(2.0f * std::cos(a), 4.0f, 2.0f * std::sin(a));
    }
    // 2 m/s turning at 1 rad/s: a circle of 2 m radius, once in about 377 frames, as long as
    // nothing stands in the way.
    static Vector3 HeroVelocity(int aFrame) {
        const float t = static_cast<float>(aFrame) / 60.0f;
        return Vector3(2.0f * std::cos(t), 0.0f, 2.0f * std::sin(t));
    }

    // Declared first, so it is destroyed last, after the scene.
    std::unique_ptr<Application> _app;
    Scene _scene;
    std::vector<size_t> _stones;
    Rigidbody* _hero = nullptr;
    btRigidBody* _rawHero = nullptr;
    int _frame = 0, _rawFrame = 0;
    double _rawAccumulator = 0.0;
};

// The scene lives in an inner block, so it is gone before the second reset. The first reset gives
// its constructor an empty world with default settings, whatever ran before.
template <class SceneType, class... Args>
void Run(benchmark::State& aState, int aBlock, int aOpsPerSample, Args... aArgs) {
    ResetWorld();
    {
        SceneType scene(aArgs...);
        Compare(
            aState, aBlock, aOpsPerSample, [&] { scene.Ours(); }, [&] { scene.Theirs(); });
        // Read while the scene still exists. It counts the bodies awake on our side only and shows
        // whether the scene was in the state it is meant to time.
        aState.counters["awake"] = Physics::awakeBodyCount();
    }
    ResetWorld();
}

void Probe(benchmark::State& aState) {
    // 20 samples per block and side, each of 64 probes.
    Run<ProbeScene>(aState, 20, 64, static_cast<int>(aState.range(0)));
}
void Resting(benchmark::State& aState) {
    Run<RestingScene>(aState, 20, 1);
}
void Light(benchmark::State& aState) {
    Run<LightScene>(aState, 20, 1);
}
// Six 60 Hz frames hold five steps: a sample is six frames, reported per frame.
void Level(benchmark::State& aState) {
    Run<LevelScene>(aState, 10, 6);
}

}  // namespace

// The iteration count is left to the library, which may call a benchmark several times while it
// looks for one. Each call builds and settles its scene again, outside the timed loop.
BENCHMARK(Probe)->Arg(1161)->Arg(3161)->Unit(benchmark::kMillisecond);
BENCHMARK(Resting)->Unit(benchmark::kMillisecond);
BENCHMARK(Light)->Unit(benchmark::kMillisecond);
BENCHMARK(Level)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
