/*
 * Keeps an ordered row of followers and tells each which trail point to walk behind. A follower's
 * index in _followers decides its point through PointFor, so joining touches just the newcomer,
 * while leaving hands out the points again.
 */
#include "game/character/snake.h"

#include <algorithm>

#include "framework/utils/a.h"
#include "platform/core/game_object.h"

namespace quarrow {

using moxwork::utils::A;

platform::Transform* Snake::PointFor(int aIndex) const {
    if (points.empty()) return nullptr;
    const int last = static_cast<int>(points.size()) - 1;
    return points[static_cast<size_t>(std::min(aIndex, last))].Get();
}

bool Snake::IsFollower(const platform::Component* aFollower) const {
    return std::any_of(_followers.begin(), _followers.end(),
                       [aFollower](const auto& f) { return f.Get() == aFollower; });
}

void Snake::Tell(platform::Component* aFollower, platform::Transform* aPoint) {
    if (auto* follower = dynamic_cast<ISnakeFollower*>(aFollower)) follower->FollowTo(aPoint);
}

void Snake::AddFollower(platform::Component* aFollower) {
    if (!aFollower) return;
    if (IsFollower(aFollower)) {
        A::Warning("Already following for " + aFollower->gameObject()->name(), "[Snake]", this);
        return;
    }
    if (!dynamic_cast<ISnakeFollower*>(aFollower)) {
        A::Warning("`" + aFollower->gameObject()->name() + "` cannot follow the trail of `" +
                       gameObject()->name() + "`: it is no trail follower.",
                   "[Snake]", this);
        return;
    }
    _followers.emplace_back(aFollower);
    Tell(aFollower, PointFor(static_cast<int>(_followers.size()) - 1));
}

void Snake::RemoveFollower(platform::Component* aFollower) {
    if (!aFollower || !IsFollower(aFollower)) return;
    // Stop everyone while the leaver is still listed, since the second loop no longer reaches it.
    // Entries whose object has gone are dropped as well and hold no place. With 3 points and 4
    // followers, when follower 1 leaves, follower 2 takes point 1 and follower 3 keeps point 2.
    for (const auto& f : _followers)
        Tell(f.Get(), nullptr);
    std::erase_if(_followers, [aFollower](const auto& f) { return f.Get() == aFollower || !f; });
    for (size_t i = 0; i < _followers.size(); ++i)
        Tell(_followers[i].Get(), PointFor(static_cast<int>(i)));
}

}  // namespace quarrow
