#pragma once
// A smoothed frame-rate reading: each update moves the average frame time a tenth of the way.

#include <cstdio>
#include <string>

namespace moxwork::utils {

class MoxFpsCounter {
public:
    void Update(float aDeltaTime) {
        _deltaTime += (aDeltaTime - _deltaTime) * 0.1f;
        _msec = _deltaTime * 1000.0f;
        _fps = _deltaTime > 0.0f ? 1.0f / _deltaTime : 0.0f;
    }
    float Fps() const { return _fps; }
    float Ms() const { return _msec; }
    std::string FpsStr() const { return OneDecimal(_fps); }
    std::string MsStr() const { return OneDecimal(_msec); }

private:
    static std::string OneDecimal(float aValue) {
        char buf[32];
        std::snprintf(buf, sizeof(buf), "%.1f", static_cast<double>(aValue));
        return buf;
    }
    float _deltaTime = 0.0f;
    float _msec = 0.0f;
    float _fps = 0.0f;
};

}  // namespace moxwork::utils
