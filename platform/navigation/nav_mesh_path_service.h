#pragma once
// NavMeshPathService: IPathService on a NavMesh. Requests wait at least until the next frame and are
// answered in the order they were made, at most maxRequestsPerFrame per frame, so that a burst of
// requests spreads over frames instead of stalling one. Nothing is allocated per request once the
// queue has grown to fit (callbacks that capture a pointer or two are stored in place).

#include <vector>

#include "platform/navigation/path_service.h"

namespace platform {

class NavMesh;

class NavMeshPathService final : public IPathService {
public:
    NavMeshPathService();

    // The mesh to search; null answers every request with NoNavMesh. The caller keeps it alive.
    void SetNavMesh(const NavMesh* aMesh) { _mesh = aMesh; }
    const NavMesh* navMesh() const { return _mesh; }
    void SetMaxRequestsPerFrame(int aCount) { _maxPerFrame = aCount < 1 ? 1 : aCount; }
    int maxRequestsPerFrame() const { return _maxPerFrame; }
    // While held (the mesh is being built), requests wait instead of being answered.
    void SetHold(bool aHold) { _hold = aHold; }
    bool isHeld() const { return _hold; }

    PathRequestId RequestPath(const Vector3& aStart, const Vector3& aTarget, PathCallback aCallback) override;
    bool Cancel(PathRequestId aId) override;
    void ProcessRequests() override;
    int pendingCount() const override;
    // Drops every pending request without answering (level unload, tests).
    void Clear();

private:
    struct Request {
        PathRequestId id = 0;
        Vector3 start{0.0f};
        Vector3 target{0.0f};
        PathCallback callback;
        int64_t frame = 0;
        bool cancelled = false;
    };

    const NavMesh* _mesh = nullptr;
    int _maxPerFrame = 16;
    PathRequestId _nextId = 0;
    std::vector<Request> _queue;
    std::vector<Request> _batch;
    std::vector<Vector3> _points;
    bool _processing = false;
    bool _hold = false;
};

}  // namespace platform
