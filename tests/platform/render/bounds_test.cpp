// Boxes and view volumes: what culling stands on.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/aabb.h"
#include "platform/render/frustum.h"

using namespace platform;

namespace {

TEST(Aabb, OfPointsAndTransformed) {
    const Vector3 points[] = {{1, 2, 3}, {-1, 0, 5}, {0, 4, 4}};
    const Aabb box = Aabb::Of(points);
    EXPECT_EQ(box.min, Vector3(-1, 0, 3));
    EXPECT_EQ(box.max, Vector3(1, 4, 5));
    // No points at all must give the default-constructed box, not one built from leftover limits.
    EXPECT_EQ(Aabb::Of({}), Aabb{});

    // A 2 x 1 x 1 box turned 90 degrees about Y, scaled 3 and moved: 3 x 3 x 6 around (10, 0, 0).
    const Aabb unit{{-1, -0.5f, -0.5f}, {1, 0.5f, 0.5f}};
    // The product applies right to left: scale, then turn, then move. The half sizes (1, 0.5, 0.5)
    // become (3, 1.5, 1.5), the turn swaps X and Z to (1.5, 1.5, 3), and the move centres them on
    // x 10, hence 8.5 to 11.5.
    const Matrix4x4 m = glm::translate(Matrix4x4(1.0f), Vector3(10, 0, 0)) *
                        glm::mat4_cast(AngleAxis(90, axes::kUp)) * glm::scale(Matrix4x4(1.0f), Vector3(3.0f));
    const Aabb moved = unit.Transformed(m);
    EXPECT_NEAR(glm::distance(moved.min, Vector3(8.5f, -1.5f, -3)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(moved.max, Vector3(11.5f, 1.5f, 3)), 0.0f, 1e-4f);
}

TEST(Frustum, KeepsWhatTheCameraSees) {
    // A camera at the origin looking along +Z, 90 degrees, square, 1..100.
    const Matrix4x4 vp = glm::perspectiveLH_NO(glm::radians(90.0f), 1.0f, 1.0f, 100.0f);
    const Frustum f = Frustum::FromMatrix(vp);
    struct Case {
        const char* name;
        Aabb box;
        bool visible;
    };
    // At 90 degrees and aspect 1 the view reaches as far sideways as it does ahead. At z 11 the
    // right edge is x 11, so a box from x 30 is out, while the box from -12 to -9 crosses the left
    // edge at x -10 for z 10 and must be kept.
    const Case cases[] = {
        {"ahead", {{-1, -1, 9}, {1, 1, 11}}, true},
        {"behind", {{-1, -1, -11}, {1, 1, -9}}, false},
        {"beyond the far plane", {{-1, -1, 120}, {1, 1, 130}}, false},
        {"far to the right", {{30, -1, 9}, {32, 1, 11}}, false},
        {"across the left edge", {{-12, -1, 9}, {-9, 1, 11}}, true},
        {"around the camera", {{-5, -5, -5}, {5, 5, 5}}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(f.Intersects(c.box), c.visible) << c.name;
    }
    EXPECT_TRUE(f.Intersects(Vector3(0, 0, 50), 1.0f));
    EXPECT_FALSE(f.Intersects(Vector3(0, 0, -50), 1.0f));
}

}  // namespace
