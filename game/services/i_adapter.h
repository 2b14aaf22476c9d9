#pragma once
// IAdapter: one analytics service behind the analytics wrapper.

#include <cstdint>
#include <string>

#include "game/services/adapter_id.h"

namespace quarrow {

class IAdapter {
public:
    virtual ~IAdapter() = default;
    virtual AdapterId Id() const = 0;
    virtual bool IsReady() const = 0;
    virtual int64_t SessionId() const = 0;
    virtual std::string DeviceId() const = 0;
    virtual void Initialize() = 0;
};

}  // namespace quarrow
