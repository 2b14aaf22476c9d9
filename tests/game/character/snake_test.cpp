// The follower trail: who follows which point, the row closing up, and points trailing their targets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/character/character_snake_system.h"
#include "game/character/snake.h"
#include "tests/game/character/gameplay_fixture.h"

using namespace quarrow;
using quarrow::test::GameplayTest;

namespace {

// A follower that remembers the point it was last told to follow.
class Follower : public platform::Component, public ISnakeFollower {
    QUARROW_TYPE(Follower, platform::Component)
public:
    // Only stores what it is given. The point a follower had must be replaced when it leaves the
    // row, or Points would go on reporting its old index.
    void FollowTo(platform::Transform* aPoint) override { point = aPoint; }
    platform::Transform* point = nullptr;
};

// Three points for five followers, so two are always left without a point of their own once all
// have joined.
class Trail : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        snake = Entity("hero")->AddComponent<Snake>();
        for (int i = 0; i < 3; ++i)
            snake->points.emplace_back(Entity("point" + std::to_string(i))->transform());
        for (int i = 0; i < 5; ++i)
            followers.push_back(Entity("prisoner" + std::to_string(i))->AddComponent<Follower>());
    }
    // The point index each follower follows (-1: none).
    std::vector<int> Points() const {
        std::vector<int> out;
        for (Follower* f : followers) {
            int index = -1;
            for (size_t i = 0; i < snake->points.size(); ++i) {
                // The points are different transforms, so at most one index can match; a null or
                // foreign point leaves -1.
                if (snake->points[i].Get() == f->point) index = static_cast<int>(i);
            }
            out.push_back(index);
        }
        return out;
    }
    Snake* snake = nullptr;
    std::vector<Follower*> followers;
};

TEST_F(Trail, FollowersBeyondThePointsShareTheLastAndTheRowClosesUp) {
    for (Follower* f : followers)
        snake->AddFollower(f);
    // A follower's place in the row is its point, capped at the last: places 2, 3 and 4 all get
    // point 2. When the first leaves, the others move up one place and only two still share it.
    EXPECT_EQ(Points(), (std::vector<int>{0, 1, 2, 2, 2}));
    snake->RemoveFollower(followers[0]);
    EXPECT_EQ(Points(), (std::vector<int>{-1, 0, 1, 2, 2}));
    snake->RemoveFollower(followers[0]);  // not a follower any more: nothing
    EXPECT_EQ(Points(), (std::vector<int>{-1, 0, 1, 2, 2}));
    // Four, not three: the repeated removal has not taken another follower in its place.
    EXPECT_EQ(snake->Followers().size(), 4u);
}

TEST_F(Trail, AFollowerAddedTwiceIsRefusedWithAWarning) {
    snake->AddFollower(followers[0]);
    snake->AddFollower(followers[0]);
    EXPECT_EQ(snake->Followers().size(), 1u);
    EXPECT_TRUE(Logged("Already following for prisoner0"));
}

TEST_F(Trail, APointWithinItsSlackStaysAndOneOutsideClosesTheGap) {
    platform::GameObject* hero = Entity("leader");
    platform::GameObject* point = Entity("point", {}, false);
    auto* p = point->AddComponent<SnakePoint>();
    p->target = hero->transform();
    p->speed = 4.0f;
    p->distance = 1.0f;
    // Registered only after target, speed and distance are set.
    Register(point);
    CharacterSnakeSystem system;
    moxwork::core::MoxEngine::Add(&system, 0);
    struct Case {
        float gap;
        float moved;
    };
    for (const Case& c : {Case{0.9f, 0.0f}, Case{2.0f, 0.16f}}) {
        // The leader is 5 m up, yet a gap of 0.9 must count as within the distance of 1, so only
        // the horizontal distance is measured. For a gap of 2 the step is speed 4 x 0.02 s = 0.08
        // of the whole gap, 0.16 m, not of the 1 m beyond the slack.
        hero->transform()->SetPosition({c.gap, 5, 0});
        point->transform()->SetPosition({0, 0, 0});
        Frame(0.02f);
        EXPECT_NEAR(point->transform()->position().x, c.moved, 1e-5f) << "gap " << c.gap;
        EXPECT_EQ(point->transform()->position().y, 0.0f) << "height is left alone";
    }
    // The system is a local, so the engine must let go of it before it ends.
    moxwork::core::MoxEngine::Remove(&system);
}

}  // namespace
