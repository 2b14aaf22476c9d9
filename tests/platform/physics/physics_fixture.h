/*
 * Gives physics tests an empty world with default settings, steps the simulation at a fixed rate
 * and builds simple scenes. The cleanup runs both before and after a test, because the world, the
 * settings, the layers and the recorder's journal are shared static state that would otherwise
 * leak from one test to the next. A test places objects through the static builders, advances time
 * with Steps, then reads the bodies or the journal. A fixture that overrides SetUp must call the
 * base version before it builds anything, or the cleanup wipes its scene.
 */
#pragma once
// A clean world and physics settings for every test, and builders for the usual test objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/layers.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision_listener.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/trigger_listener.h"
#include "platform/runtime/runtime.h"
#include "tests/support/clean_world.h"

namespace quarrow::test {

// Writes every report it hears into the shared journal as "<own object>: <what> <other object>".
class ReportRecorder : public platform::Component,
                       public platform::ITriggerListener,
                       public platform::ICollisionListener {
    QUARROW_TYPE(ReportRecorder, platform::Component)
public:
    static std::vector<std::string>& journal() {
        static std::vector<std::string> j;
        return j;
    }
    // Counts instead of writing lines (for tests that count allocations).
    static bool& quiet() {
        static bool q = false;
        return q;
    }
    // Goes up for a report whether or not quiet is set, so a test can count without the string
    // building that would itself allocate.
    static int& count() {
        static int c = 0;
        return c;
    }
    void OnTriggerEnter(platform::Collider& aOther) override { Note("trigger enter", aOther); }
    void OnTriggerExit(platform::Collider& aOther) override { Note("trigger exit", aOther); }
    void OnCollisionEnter(const platform::Collision& aCollision) override {
        Note("collision enter", *aCollision.collider);
    }
    void OnCollisionExit(const platform::Collision& aCollision) override {
        Note("collision exit", *aCollision.collider);
    }

private:
    void Note(const char* aWhat, platform::Collider& aOther) {
        ++count();
        if (quiet()) return;
        // A crate entering a zone gives "Crate: trigger enter Zone", the recorder's own object
        // first.
        journal().push_back(gameObject()->name() + ": " + aWhat + " " + aOther.gameObject()->name());
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }

public:
    static void Clean() {
        ::quarrow::test::CleanWorld();
        platform::Physics::ResetSettings();
        platform::Layers::Reset();
        // Emptied after the world is cleaned, so that a report made during that cleaning does not
        // reach the next test.
        ReportRecorder::journal().clear();
        ReportRecorder::quiet() = false;
        ReportRecorder::count() = 0;
    }

    // Seconds per step: 50 steps make one second, 150 make three.
    static constexpr float kStep = 0.02f;

    static void Steps(int aCount) {
        for (int i = 0; i < aCount; ++i)
            platform::Physics::Simulate(kStep);
    }
    static std::vector<std::string>& journal() { return ReportRecorder::journal(); }

    // The object belongs to the world. It is placed before a builder adds components to it.
    static platform::GameObject* Object(const std::string& aName, const platform::Vector3& aPosition) {
        platform::GameObject* go = platform::World::Current().CreateObject(aName);
        go->transform()->SetPosition(aPosition);
        return go;
    }
    // A static box; its top face at aPosition.y + aSize.y / 2.
    static platform::BoxCollider* StaticBox(const std::string& aName, const platform::Vector3& aPosition,
                                            const platform::Vector3& aSize) {
        auto* box = Object(aName, aPosition)->AddComponent<platform::BoxCollider>();
        box->SetSize(aSize);
        return box;
    }
    // A 40 x 1 x 40 floor whose top is at y 0.
    static platform::BoxCollider* Ground() {
        return StaticBox("Ground", platform::Vector3(0.0f, -0.5f, 0.0f),
                         platform::Vector3(40.0f, 1.0f, 40.0f));
    }
    // The box is centred on aPosition, so a crate of the default size rests on Ground with its
    // centre at y 0.5. The collider is added and sized before the body.
    static platform::Rigidbody* DynamicBox(const std::string& aName, const platform::Vector3& aPosition,
                                           float aSize = 1.0f) {
        platform::GameObject* go = Object(aName, aPosition);
        go->AddComponent<platform::BoxCollider>()->SetSize(platform::Vector3(aSize));
        return go->AddComponent<platform::Rigidbody>();
    }
    static platform::Rigidbody* DynamicSphere(const std::string& aName, const platform::Vector3& aPosition,
                                              float aRadius = 0.5f) {
        platform::GameObject* go = Object(aName, aPosition);
        go->AddComponent<platform::SphereCollider>()->SetRadius(aRadius);
        return go->AddComponent<platform::Rigidbody>();
    }
};

}  // namespace quarrow::test
