/*
 * Runs one search at a time by pairing the pending id with the service that was asked, so Cancel
 * reaches that same service even after PathService::SetCurrent has switched to another.
 */
#include "platform/navigation/seeker.h"

namespace platform {

Seeker::~Seeker() {
    Cancel();
}

PathRequestId Seeker::StartPath(const Vector3& aStart, const Vector3& aTarget, PathCallback aCallback) {
    Cancel();
    _callback = std::move(aCallback);
    _service = &PathService::Current();
    _pending = _service->RequestPath(aStart, aTarget, [this](const PathResult& aResult) { Answer(aResult); });
    return _pending;
}

void Seeker::Cancel() {
    if (_pending != 0 && _service) _service->Cancel(_pending);
    _pending = 0;
    _service = nullptr;
    _callback = nullptr;
}

void Seeker::Answer(const PathResult& aResult) {
    // An answer to a request other than the pending one is dropped.
    if (aResult.id != _pending) return;
    _pending = 0;
    _service = nullptr;
    // Cleared before it runs, so that the callback may start the next search.
    PathCallback callback = std::move(_callback);
    _callback = nullptr;
    if (callback) callback(aResult);
}

}  // namespace platform
