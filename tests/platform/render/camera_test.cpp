// Cameras without a GPU: finding the main camera, projections and point conversions.
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "tests/platform/render/render_fixture.h"

using namespace platform;
using quarrow::test::CleanScene;

namespace {

// The main camera, the camera count and the screen size are reached through static calls, so they
// outlive a single test. Cleaning both before and after keeps a camera or a screen size from
// leaking in from, or out to, another test.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        CleanScene();
        Screen::Reset();
    }
    void TearDown() override {
        CleanScene();
        Screen::Reset();
    }
    // Builds an object with its tag and pose in place before the camera is added. The object
    // belongs to the scene, so tests hold the returned pointer only until the object is destroyed
    // or the scene is cleaned.
    static Camera* Make(const char* aName, const char* aTag, const Vector3& aPosition = {0, 0, 0},
                        const Vector3& aEuler = {0, 0, 0}) {
        GameObject* go = GameObject::Create(aName);
        go->SetTag(aTag);
        go->transform()->SetPosition(aPosition);
        go->transform()->SetEulerAngles(aEuler);
        return go->AddComponent<Camera>();
    }
};

// Walks one scene through a chain of states, each step relying on the one before, so the order of
// the lines matters.
TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Make("Side", "Untagged");
    EXPECT_EQ(Camera::main(), nullptr) << "an untagged camera is not the main one";
    Camera* first = Make("First", Camera::kMainCameraTag);
    Camera* second = Make("Second", Camera::kMainCameraTag);
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second) << "a disabled camera is not found";
    // This time the component stays enabled and only its object is switched off; either is enough
    // to hide the camera from the search.
    second->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr) << "nor one on an inactive object";
    first->SetEnabled(true);
    EXPECT_EQ(Camera::main(), first);
    // Side and First are counted. Second still exists but its object is inactive, so the count
    // covers active cameras whatever their tag.
    EXPECT_EQ(Camera::allCamerasCount(), 2);
    // With First gone, what remains is Side, which is untagged, and Second, which is inactive, so
    // there is no main camera.
    World::Current().DestroyImmediate(first->gameObject());
    EXPECT_EQ(Camera::main(), nullptr) << "a freed camera leaves the list";
}

TEST_F(CameraTest, AxesOfThePicture) {
    // Looking along +Z from the origin: +X is right, +Y is up, z counts distance ahead.
    Camera* cam = Make("Cam", "MainCamera");
    // Viewport coordinates run from 0 to 1 across the picture, so a point straight ahead lands at
    // 0.5, 0.5, and z carries its distance in world units.
    const Vector3 ahead = cam->WorldToViewportPoint({0, 0, 10});
    EXPECT_NEAR(ahead.x, 0.5f, 1e-5f);
    EXPECT_NEAR(ahead.y, 0.5f, 1e-5f);
    EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
    EXPECT_GT(cam->WorldToViewportPoint({1, 0, 10}).x, 0.5f);
    EXPECT_GT(cam->WorldToViewportPoint({0, 1, 10}).y, 0.5f);
    // The sign of z is what tells a point behind the camera from one ahead; x and y alone do not
    // show it.
    EXPECT_LT(cam->WorldToViewportPoint({0, 0, -5}).z, 0.0f) << "behind the camera";
    // Turned to yaw 90 (clockwise seen from above) it looks along +X, and -Z lies to its right.
    cam->transform()->SetEulerAngles({0, 90, 0});
    EXPECT_NEAR(cam->WorldToViewportPoint({10, 0, 0}).x, 0.5f, 1e-5f);
    EXPECT_GT(cam->WorldToViewportPoint({10, 0, -2}).x, 0.5f) << "yaw 90 faces +X, so -Z lies on the right";
}

TEST_F(CameraTest, FieldOfViewAndOrthographicSizeSpanTheViewport) {
    Camera* cam = Make("Cam", "MainCamera");
    cam->SetFieldOfView(90.0f);
    // Half-angle 45: at distance 10 the top edge is 10 units up.
    EXPECT_NEAR(cam->WorldToViewportPoint({0, 10, 10}).y, 1.0f, 1e-4f);
    // The expected ratio is that of the screen as Screen::Reset leaves it in SetUp, about 0.462.
    EXPECT_NEAR(cam->aspect(), 828.0f / 1792.0f, 1e-6f) << "the aspect follows the screen";
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(3.0f);
    // The orthographic size is half the height of the view: 3 units up is the top edge, and the
    // depth of 50 makes no difference.
    EXPECT_NEAR(cam->WorldToViewportPoint({0, 3, 50}).y, 1.0f, 1e-4f);
    EXPECT_NEAR(cam->WorldToViewportPoint({3 * cam->aspect(), 0, 1}).x, 1.0f, 1e-4f);
    // An aspect set by hand replaces the one taken from the screen: half the width becomes 3 * 2 =
    // 6, so x 6 is now the right edge.
    cam->SetAspect(2.0f);
    EXPECT_NEAR(cam->WorldToViewportPoint({6, 0, 1}).x, 1.0f, 1e-4f);
}

struct RoundTripCase {
    const char* name;
    bool orthographic;
    Vector3 position;
    Vector3 euler;
    ViewportRect rect;
};

class CameraRoundTrip : public CameraTest, public ::testing::WithParamInterface<RoundTripCase> {};

// Sends each point to the screen and back by three routes: the direct inverse, the ray through the
// pixel, and the viewport conversions. The depth kept in screen.z is what lets ScreenToWorldPoint
// recover a single point instead of a line.
TEST_P(CameraRoundTrip, WorldToScreenAndBack) {
    const RoundTripCase& c = GetParam();
    Screen::SetSize(414, 896);
    Camera* cam = Make("Cam", "MainCamera", c.position, c.euler);
    cam->SetOrthographic(c.orthographic);
    cam->SetRect(c.rect);
    const Vector3 points[] = {{0, 0, 0}, {1.5f, 0.2f, -2}, {-3, 1, 4}, {0.3f, 2.5f, 1}};
    for (const Vector3& p : points) {
        const Vector3 screen = cam->WorldToScreenPoint(p);
        ASSERT_GT(screen.z, 0.0f) << "test points lie in front of the camera";
        const Vector3 back = cam->ScreenToWorldPoint(screen);
        EXPECT_NEAR(glm::distance(back, p), 0.0f, 1e-3f) << c.name;
        // The screen-point ray passes through the point.
        const Ray ray = cam->ScreenPointToRay(screen);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        // The dot product is the distance along the ray only because the direction has length 1,
        // which is checked just above. It picks the spot on the ray nearest to p, so the next
        // check measures how far the ray misses it.
        const float t = glm::dot(p - ray.origin, ray.direction);
        EXPECT_NEAR(glm::distance(ray.GetPoint(t), p), 0.0f, 2e-3f) << c.name;
        EXPECT_GT(t, 0.0f);
        const Vector3 viewport = cam->WorldToViewportPoint(p);
        EXPECT_NEAR(glm::distance(cam->ViewportToScreenPoint(viewport), screen), 0.0f, 1e-2f);
        EXPECT_NEAR(glm::distance(cam->ScreenToViewportPoint(screen), viewport), 0.0f, 1e-5f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Projections, CameraRoundTrip,
    ::testing::Values(
        RoundTripCase{"perspective, game angle", false, {10, 12, 0}, {55, -90, 0}, {}},
        RoundTripCase{"perspective, left half", false, {0, 3, -10}, {10, 0, 0}, {0, 0, 0.5f, 1}},
        RoundTripCase{"orthographic, tilted", true, {0, 10, -10}, {45, 0, 0}, {}},
        RoundTripCase{"orthographic, corner", true, {5, 5, -5}, {30, -40, 0}, {0.25f, 0.5f, 0.5f, 0.5f}}),
    [](const auto& aInfo) {
        // GoogleTest allows only letters, digits and underscores in these names, so the readable
        // case names with commas and spaces cannot serve. Names must also be unique: a fifth case
        // needs a branch of its own, or it would become a second OrthoCorner.
        return std::string(aInfo.index == 0   ? "PerspectiveGame"
                           : aInfo.index == 1 ? "PerspectiveHalf"
                           : aInfo.index == 2 ? "OrthoTilted"
                                              : "OrthoCorner");
    });

TEST_F(CameraTest, OrthographicRaysAreParallel) {
    Camera* cam = Make("Cam", "MainCamera", {0, 5, 0}, {90, 0, 0});
    cam->SetOrthographic(true);
    // The two points lie far apart in the picture; under a perspective projection their rays would
    // spread, here only the origins may differ.
    const Ray a = cam->ViewportPointToRay({0.1f, 0.1f, 0});
    const Ray b = cam->ViewportPointToRay({0.9f, 0.7f, 0});
    EXPECT_NEAR(glm::distance(a.direction, b.direction), 0.0f, 1e-5f);
    EXPECT_NEAR(a.direction.y, -1.0f, 1e-5f) << "pitch 90 looks straight down";
}

}  // namespace
