/*
 * Queues path requests and answers them through callbacks from ProcessRequests. Each call moves
 * the due requests from _queue to _batch, then searches the mesh for each and calls back. Because
 * new requests only enter _queue, callbacks can request, cancel or clear without disturbing the
 * batch being walked.
 */
#include "platform/navigation/nav_mesh_path_service.h"

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/navigation/nav_mesh.h"

namespace platform {

NavMeshPathService::NavMeshPathService() {
    _queue.reserve(64);
    _batch.reserve(64);
    _points.reserve(256);
}

PathRequestId NavMeshPathService::RequestPath(const Vector3& aStart, const Vector3& aTarget,
                                              PathCallback aCallback) {
    Request r;
    r.id = ++_nextId;
    r.start = aStart;
    r.target = aTarget;
    r.callback = std::move(aCallback);
    // The frame stamp makes a request wait: ProcessRequests takes only those from earlier frames.
    r.frame = Time::frameCount();
    _queue.push_back(std::move(r));
    return _nextId;
}

bool NavMeshPathService::Cancel(PathRequestId aId) {
    for (Request& r : _queue) {
        if (r.id == aId && !r.cancelled) {
            r.cancelled = true;
            r.callback = nullptr;
            return true;
        }
    }
    // Taken out for this frame's answers but not answered yet.
    for (Request& r : _batch) {
        // A null callback here means the request was already answered, or is being answered now,
        // so cancelling it returns false.
        if (r.id == aId && !r.cancelled && r.callback) {
            r.cancelled = true;
            r.callback = nullptr;
            return true;
        }
    }
    return false;
}

int NavMeshPathService::pendingCount() const {
    int n = 0;
    for (const Request& r : _queue)
        n += r.cancelled ? 0 : 1;
    for (const Request& r : _batch)
        n += (r.cancelled || !r.callback) ? 0 : 1;
    return n;
}

void NavMeshPathService::Clear() {
    _queue.clear();
    // Entries are disarmed, not erased, because a callback may call this while ProcessRequests is
    // indexing _batch.
    for (Request& r : _batch) {
        r.cancelled = true;
        r.callback = nullptr;
    }
}

void NavMeshPathService::ProcessRequests() {
    if (_processing) {
        log::Error(
            "NavMeshPathService.ProcessRequests: called from inside a path callback; requests are answered "
            "once per frame by the main loop.");
        return;
    }
    if (_hold) return;
    _processing = true;
    // Take this frame's share out of the queue first: callbacks may request (and cancel) freely.
    const int64_t frame = Time::frameCount();
    _batch.clear();
    size_t kept = 0;
    for (size_t i = 0; i < _queue.size(); ++i) {
        Request& r = _queue[i];
        if (r.cancelled) continue;
        // With a limit of 16 and 20 due requests, the first 16 go to the batch and the other 4
        // close up at the queue's front, in order.
        if (r.frame < frame && static_cast<int>(_batch.size()) < _maxPerFrame) {
            _batch.push_back(std::move(r));
        } else {
            // Skips moving a request onto itself, which could lose its callback.
            if (kept != i) _queue[kept] = std::move(r);
            ++kept;
        }
    }
    _queue.resize(kept);

    for (size_t i = 0; i < _batch.size(); ++i) {
        if (_batch[i].cancelled || !_batch[i].callback) continue;
        PathResult result;
        result.id = _batch[i].id;
        result.status =
            _mesh ? _mesh->FindPath(_batch[i].start, _batch[i].target, _points) : PathStatus::NoNavMesh;
        if (result.ok()) result.points = _points;
        // Moved to a local first, so the running callback survives a Clear it makes itself.
        PathCallback callback = std::move(_batch[i].callback);
        _batch[i].callback = nullptr;
        callback(result);
    }
    _batch.clear();
    _processing = false;
}

}  // namespace platform
