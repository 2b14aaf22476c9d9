// The movement helpers: smooth damping (arrives, never overshoots, respects a speed cap, frame-rate
// steady), ortho-normalising (and its degenerate inputs), signed angles in the platform's sense, and the
// from-to rotation.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/utils/mox_vector.h"

using moxwork::utils::MoxVector;
using platform::Vector3;

namespace {

TEST(MoxVectorSmoothDamp, ArrivesWithoutOvershootingAtAnyFrameRate) {
    // From 120 frames a second down to 2. The last step, 0.5, is longer than the smooth time of
    // 0.2, where a plain step towards the target would shoot past it.
    for (float dt : {1.0f / 120.0f, 1.0f / 60.0f, 1.0f / 20.0f, 0.5f}) {
        SCOPED_TRACE(dt);
        // The caller keeps the velocity between calls and SmoothDamp updates it in place, so each
        // damped value needs its own, starting at zero.
        float value = 0.0f, velocity = 0.0f;
        Vector3 v(0.0f), vv(0.0f);
        float previous = 0.0f;
        // Two seconds are ten smooth times, long enough to settle within 0.01 at each rate.
        for (float t = 0.0f; t < 2.0f; t += dt) {
            value = MoxVector::SmoothDamp(value, 10.0f, velocity, 0.2f, dt);
            v = MoxVector::SmoothDamp(v, Vector3(10, 0, 0), vv, 0.2f, dt);
            EXPECT_LE(value, 10.0f);
            EXPECT_GE(value, previous) << "moves one way only";
            EXPECT_LE(v.x, 10.0f);
            previous = value;
        }
        EXPECT_NEAR(value, 10.0f, 0.01f);
        EXPECT_NEAR(v.x, 10.0f, 0.01f);
        EXPECT_FLOAT_EQ(v.y, 0.0f);
    }
    // About the smooth time: well on the way after it, not there yet.
    float value = 0.0f, velocity = 0.0f;
    // Twelve steps of 1/60 make 0.2 seconds, exactly one smooth time.
    for (int i = 0; i < 12; ++i)
        value = MoxVector::SmoothDamp(value, 1.0f, velocity, 0.2f, 1.0f / 60.0f);
    EXPECT_GT(value, 0.4f);
    EXPECT_LT(value, 0.8f);
}

TEST(MoxVectorSmoothDamp, AMaximumSpeedCapsTheApproachAndNoTimeChangesNothing) {
    Vector3 v(0.0f), velocity(0.0f);
    // Sixty steps of 1/60 make one second, so a cap of 2 allows at most 2 units of the 100. The
    // lower bound of 1.5 shows that the cap limits the approach without stalling it.
    for (int i = 0; i < 60; ++i)
        v = MoxVector::SmoothDamp(v, Vector3(100, 0, 0), velocity, 0.1f, 1.0f / 60.0f, 2.0f);
    EXPECT_LE(v.x, 2.0f + 1e-3f) << "no faster than 2 per second for a second";
    EXPECT_GT(v.x, 1.5f);
    const Vector3 before = v;
    // A step of zero must return the value unchanged; dividing by it would give NaN, which fails
    // the equality.
    EXPECT_EQ(MoxVector::SmoothDamp(v, Vector3(0.0f), velocity, 0.1f, 0.0f), before);
}

TEST(MoxVectorOrthoNormalize, TheTangentLosesItsPartAlongTheNormalAndBecomesUnitLength) {
    // `sound` is the expected return value: false when the tangent is zero or lies along the
    // normal, or when the normal is zero.
    struct Case {
        Vector3 normal, tangent;
        bool sound;
    };
    const Case cases[] = {
        {{0, 2, 0}, {3, 4, 0}, true},   {{0, 1, 0}, {0.2f, -5, 0.1f}, true}, {{1, 1, 0}, {0, 0, 7}, true},
        {{0, 1, 0}, {0, -3, 0}, false}, {{0, 1, 0}, {0, 0, 0}, false},       {{0, 0, 0}, {1, 0, 0}, false},
    };
    for (const Case& c : cases) {
        // Working copies, since both vectors are rewritten in place. The checks below run for the
        // unsound cases too: even then the results must be unit length and perpendicular.
        Vector3 n = c.normal, t = c.tangent;
        EXPECT_EQ(MoxVector::OrthoNormalize(n, t), c.sound);
        EXPECT_NEAR(glm::length(n), 1.0f, 1e-5f);
        EXPECT_NEAR(glm::length(t), 1.0f, 1e-5f);
        EXPECT_NEAR(glm::dot(n, t), 0.0f, 1e-5f);
    }
    Vector3 n(0, 1, 0), t(3, 4, 0);
    MoxVector::OrthoNormalize(n, t);
    // (3, 4, 0) loses its part along the normal, (0, 4, 0), and the remaining (3, 0, 0) becomes
    // (1, 0, 0).
    EXPECT_NEAR(t.x, 1.0f, 1e-6f) << "the tangent keeps its own direction";
}

TEST(MoxVectorAngles, SignedAnglesTurnTheWayTheRotationsDo) {
    const Vector3 up(0, 1, 0), forward(0, 0, 1), right(1, 0, 0);
    EXPECT_NEAR(MoxVector::SignedAngle(forward, right, up), 90.0f, 1e-4f);
    EXPECT_NEAR(MoxVector::SignedAngle(right, forward, up), -90.0f, 1e-4f);
    EXPECT_NEAR(MoxVector::SignedAngle(forward, Vector3(-1, 0, 1), up), -45.0f, 1e-3f);
    // Half a turn can be reported as 180 or -180, so only the size is checked.
    EXPECT_NEAR(std::fabs(MoxVector::SignedAngle(forward, -forward, up)), 180.0f, 1e-3f);
    EXPECT_EQ(MoxVector::SignedAngle(forward, Vector3(0.0f), up), 0.0f);
    // The same sense as AngleAxis: turning forward by the signed angle gives the other direction.
    for (const Vector3& to : {Vector3(1, 0, 2), Vector3(-3, 0, -1), Vector3(0.5f, 0, -4)}) {
        const float a = MoxVector::SignedAngle(forward, to, up);
        const Vector3 turned = platform::AngleAxis(a, up) * forward;
        // For unit vectors a dot product of 1 means the same direction. `to` is not unit length
        // and has to be normalised first.
        EXPECT_NEAR(glm::dot(turned, glm::normalize(to)), 1.0f, 1e-5f);
    }
    EXPECT_NEAR(MoxVector::Angle(Vector3(2, 0, 0), Vector3(0, 0, -5)), 90.0f, 1e-4f);
}

TEST(MoxVectorRotation, FromToTurnsOneDirectionOntoTheOtherEvenWhenOpposite) {
    // The fourth pair is opposite, so its cross product is zero and gives no axis to turn about;
    // the last pair is equal and needs no turn.
    const Vector3 pairs[][2] = {{{0, 1, 0}, {1, 0, 0}},
                                {{0, 0, 1}, {0, 0.2f, -1}},
                                {{1, 2, 3}, {-1, 0.5f, 2}},
                                {{0, 1, 0}, {0, -1, 0}},
                                {{0, 0, 1}, {0, 0, 1}}};
    for (const auto& p : pairs) {
        const Vector3 turned = MoxVector::FromToRotation(p[0], p[1]) * glm::normalize(p[0]);
        EXPECT_NEAR(glm::dot(turned, glm::normalize(p[1])), 1.0f, 1e-5f);
    }
    // A zero vector has no direction to turn from, so the result is no rotation.
    EXPECT_EQ(MoxVector::FromToRotation(Vector3(0.0f), Vector3(1, 0, 0)), platform::IdentityRotation());
}

TEST(MoxVectorSteps, MoveTowardsStopsOnTheTargetAndProjectionsSplitAVector) {
    EXPECT_FLOAT_EQ(MoxVector::MoveTowards(0.0f, 1.0f, 0.3f), 0.3f);
    // 0.9 + 0.3 would be 1.2; the step is cut short so that it lands on the target.
    EXPECT_FLOAT_EQ(MoxVector::MoveTowards(0.9f, 1.0f, 0.3f), 1.0f);
    EXPECT_FLOAT_EQ(MoxVector::MoveTowards(1.0f, -1.0f, 0.5f), 0.5f);
    // The distance is 5, so a step of 1 covers a fifth of (3, 4, 0). The step of 6 in the next
    // check exceeds it and returns the target itself.
    EXPECT_EQ(MoxVector::MoveTowards(Vector3(0.0f), Vector3(3, 4, 0), 1.0f), Vector3(0.6f, 0.8f, 0));
    EXPECT_EQ(MoxVector::MoveTowards(Vector3(0.0f), Vector3(3, 4, 0), 6.0f), Vector3(3, 4, 0));
    // The normal has length 2 on purpose: the projection must allow for that. With v · n = 6 and n
    // · n = 4, 1.5 times n gives (0, 3, 0).
    const Vector3 v(2, 3, 4), n(0, 2, 0);
    EXPECT_EQ(MoxVector::Project(v, n), Vector3(0, 3, 0));
    EXPECT_EQ(MoxVector::ProjectOnPlane(v, n), Vector3(2, 0, 4));
    EXPECT_EQ(MoxVector::Project(v, Vector3(0.0f)), Vector3(0.0f));
    EXPECT_FALSE(MoxVector::IsFinite(Vector3(std::nanf(""), 0, 0)));
    // A vector this short counts as having no direction and gives zero, not a unit vector made
    // from rounding noise.
    EXPECT_EQ(MoxVector::Normalized(Vector3(1e-7f, 0, 0)), Vector3(0.0f));
}

}  // namespace
