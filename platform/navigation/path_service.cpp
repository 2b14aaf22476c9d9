/*
 * Decides which path service callers reach and turns a result's status into a log sentence. One
 * process-wide pointer, null at first, holds a replacement for the default service. Current reads
 * it on each call, so a switch reaches the next caller without further notice.
 */
#include "platform/navigation/path_service.h"

#include "platform/navigation/nav_mesh_path_service.h"
#include "platform/navigation/navigation.h"

namespace platform {
namespace {
IPathService* gCurrent = nullptr;
}

std::string_view PathResult::error() const {
    switch (status) {
        case PathStatus::Found:
            return {};
        case PathStatus::NoPath:
            return "no walkable path from the start to the target";
        case PathStatus::StartOffMesh:
            return "the start is not on the navigation mesh";
        case PathStatus::TargetOffMesh:
            return "the target is not on the navigation mesh";
        case PathStatus::NoNavMesh:
            return "no navigation mesh: build one when the level has loaded (Navigation::BuildFromLevel)";
    }
    // Reached only by a value cast from outside the enum.
    return "unknown path status";
}

IPathService& PathService::Current() {
    if (gCurrent) return *gCurrent;
    return Navigation::DefaultService();
}

void PathService::SetCurrent(IPathService* aService) {
    gCurrent = aService;
}

}  // namespace platform
