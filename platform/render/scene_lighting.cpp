#include "platform/render/scene_lighting.h"

namespace platform {
namespace {
// The lighting whose values are in force, so that disabling an older one leaves the newer's alone.
const SceneLighting* gInForce = nullptr;
}  // namespace

SceneLighting::~SceneLighting() {
    if (gInForce == this) gInForce = nullptr;
}

void SceneLighting::ApplyTo(RenderSettings& aSettings) const {
    aSettings.SetSunAngles(sunElevation, sunHeading);
    aSettings.sunColor = sunColor;
    aSettings.sunIntensity = sunIntensity;
    aSettings.skyColor = skyColor;
    aSettings.groundColor = groundColor;
    aSettings.ambientIntensity = ambientIntensity;
    aSettings.fog = fog;
    aSettings.fogColor = fogColor;
    aSettings.fogStart = fogStart;
    aSettings.fogEnd = fogEnd;
}

void SceneLighting::Apply() {
    ApplyTo(RenderSettings::Current());
    gInForce = this;
}

void SceneLighting::OnEnable() {
    Apply();
}

void SceneLighting::OnDisable() {
    if (gInForce != this) return;
    gInForce = nullptr;
    RenderSettings::Reset();
}

}  // namespace platform
