#pragma once
// Seeker: an object's own path requester. One request at a time: a new one cancels the one still
// pending. Disabling or destroying the seeker cancels its request, so the callback never reaches an
// object that is gone.
//
//   _seeker->StartPath(transform()->position(), target, [this](const PathResult& aPath) { ... });

#include "platform/core/component.h"
#include "platform/navigation/path_service.h"

namespace platform {

class Seeker final : public Component {
    QUARROW_TYPE(Seeker, Component)
public:
    Seeker() = default;
    ~Seeker() override;

    // Asks the current path service; aCallback runs on a later frame, unless cancelled first.
    PathRequestId StartPath(const Vector3& aStart, const Vector3& aTarget, PathCallback aCallback);
    void Cancel();
    // True while no request is pending.
    bool IsDone() const { return _pending == 0; }

protected:
    void OnDisable() override { Cancel(); }
    void OnFreeing() override { Cancel(); }

private:
    void Answer(const PathResult& aResult);

    PathRequestId _pending = 0;
    IPathService* _service = nullptr;
    PathCallback _callback;
};

}  // namespace platform
