#pragma once
// RenderSettings: the light and fog every camera draws with, process-wide like the clock.
//
// The defaults are the game's look: a warm sun at 50 degrees coming from the screen's upper left of the
// game camera, a cool sky and a brown ground fill, soft distance fog in the grass colour.

#include "platform/core/math.h"

namespace platform {

struct RenderSettings {
    // The way the sunlight travels (unit length), world space.
    Vector3 sunDirection{0.0f, -1.0f, 0.0f};
    Color sunColor{1.0f, 244.0f / 255.0f, 224.0f / 255.0f};
    float sunIntensity = 1.0f;
    // Hemisphere ambient: sky from above, ground from below.
    Color skyColor{201.0f / 255.0f, 221.0f / 255.0f, 242.0f / 255.0f};
    Color groundColor{156.0f / 255.0f, 139.0f / 255.0f, 112.0f / 255.0f};
    float ambientIntensity = 0.45f;
    // Linear fog by distance from the camera.
    bool fog = true;
    Color fogColor{125.0f / 255.0f, 185.0f / 255.0f, 87.0f / 255.0f};
    float fogStart = 30.0f;
    float fogEnd = 90.0f;

    RenderSettings() { SetSunAngles(50.0f, 45.0f); }

    // The sun aElevation degrees above the horizon, its light heading towards aHeading degrees of yaw
    // (0: along +Z, 90: along +X). The game camera looks along -X (yaw -90), so a heading of 45 lights the
    // scene from the screen's upper left.
    void SetSunAngles(float aElevation, float aHeading);

    static RenderSettings& Current();
    static void Reset() { Current() = RenderSettings(); }
};

}  // namespace platform
