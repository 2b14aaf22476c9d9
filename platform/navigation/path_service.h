#pragma once
// Path finding as a service: a request from a start to a target is answered on a later frame, with the
// path's points or an error. Requests can be cancelled; a cancelled request's callback never runs.
//
// IPathService is what the game talks to (through Seeker, or directly), so that another back end (a
// grid for a web build) can stand in for the navigation mesh. The process-wide service is
// PathService::Current(); the main loop calls its ProcessRequests once per frame (Navigation::Attach).

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "platform/core/enum_names.h"
#include "platform/core/math.h"

namespace platform {

enum class PathStatus : int { Found = 0, NoPath = 1, StartOffMesh = 2, TargetOffMesh = 3, NoNavMesh = 4 };

}  // namespace platform

QUARROW_ENUM_NAMES(platform::PathStatus, {platform::PathStatus::Found, "Found"},
                   {platform::PathStatus::NoPath, "NoPath"},
                   {platform::PathStatus::StartOffMesh, "StartOffMesh"},
                   {platform::PathStatus::TargetOffMesh, "TargetOffMesh"},
                   {platform::PathStatus::NoNavMesh, "NoNavMesh"})

namespace platform {

// 0 is never a request.
using PathRequestId = uint64_t;

struct PathResult {
    PathRequestId id = 0;
    PathStatus status = PathStatus::NoPath;
    // From the start to the target (both snapped onto the walkable surface), corners in between; empty on
    // an error. Valid during the callback only: copy what is kept.
    std::span<const Vector3> points;

    bool ok() const { return status == PathStatus::Found; }
    // A sentence for the log ("no walkable path from the start to the target").
    std::string_view error() const;
};

using PathCallback = std::function<void(const PathResult&)>;

class IPathService {
public:
    virtual ~IPathService() = default;
    // Queues a request; aCallback runs from ProcessRequests on a later frame (never inside this call).
    virtual PathRequestId RequestPath(const Vector3& aStart, const Vector3& aTarget,
                                      PathCallback aCallback) = 0;
    // False when there is no such pending request (answered, cancelled, or never made).
    virtual bool Cancel(PathRequestId aId) = 0;
    // Answers the requests made before this frame, up to the service's budget per frame.
    virtual void ProcessRequests() = 0;
    virtual int pendingCount() const = 0;
};

class PathService {
public:
    // The service in use; the navigation mesh's by default.
    static IPathService& Current();
    // Another back end (null goes back to the default). The caller keeps it alive while it is current.
    static void SetCurrent(IPathService* aService);
};

}  // namespace platform
