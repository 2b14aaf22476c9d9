#pragma once
// ISnakeFollower: what the hero's follower trail asks of whoever follows it (escorted prisoners). A
// component implements it; the trail tells it which follow point to walk behind, or none.

namespace platform {
class Transform;
}

namespace quarrow {

class ISnakeFollower {
public:
    virtual ~ISnakeFollower() = default;
    // Walk behind aPoint, or stop following when it is null.
    virtual void FollowTo(platform::Transform* aPoint) = 0;
};

}  // namespace quarrow
