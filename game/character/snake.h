#pragma once
// Snake: the hero's follower trail. `points` are the follow points behind the hero (each a SnakePoint
// trailing the one before it); followers are given a point in the order they joined, the k-th the point
// min(k, points - 1), so when there are more followers than points the last point takes the rest.

#include <vector>

#include "game/character/snake_follower.h"
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"

namespace quarrow {

class Snake : public platform::Component {
    QUARROW_TYPE(Snake, platform::Component)
public:
    std::vector<platform::Ref<platform::Transform>> points;

    static void DeclareFields(platform::Fields<Snake>& f) { f.Add("points", &Snake::points); }

    // aFollower is a component implementing ISnakeFollower. Joins the end of the row (warning when it
    // already follows, or is no follower).
    void AddFollower(platform::Component* aFollower);
    // Leaves the row; the others close up in joining order. Nothing when it does not follow.
    void RemoveFollower(platform::Component* aFollower);
    bool IsFollower(const platform::Component* aFollower) const;

    // The followers in joining order (entries whose object has gone read null).
    const std::vector<platform::Ref<platform::Component>>& Followers() const { return _followers; }
    // The follow point the follower at aIndex is given.
    platform::Transform* PointFor(int aIndex) const;

private:
    static void Tell(platform::Component* aFollower, platform::Transform* aPoint);

    std::vector<platform::Ref<platform::Component>> _followers;
};

}  // namespace quarrow
