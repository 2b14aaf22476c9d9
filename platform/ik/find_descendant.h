#pragma once
// The first object named aName under aRoot (depth first, in child order), or null.

#include <string_view>

namespace platform {

class Transform;

Transform* FindDescendant(const Transform& aRoot, std::string_view aName);

}  // namespace platform
