#pragma once
// SceneLighting: the light, ambient and fog a scene is drawn with, as authored data. While enabled it
// sets RenderSettings::Current(); when the one that set it is disabled, the look's defaults come back.
// Every field defaults to the look (see render_settings.h), so a scene names only what it changes:
//
//   { "type": "SceneLighting", "fogStart": 25, "fogEnd": 70 }
//
// The sun is authored as angles: sunElevation degrees above the horizon, its light heading towards
// sunHeading degrees of yaw (45: from the game camera's upper left).

#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/math.h"
#include "platform/render/render_settings.h"

namespace platform {

class SceneLighting final : public Component {
    QUARROW_TYPE(SceneLighting, Component)
public:
    float sunElevation = 50.0f;
    float sunHeading = 45.0f;
    Color sunColor = RenderSettings().sunColor;
    float sunIntensity = RenderSettings().sunIntensity;
    Color skyColor = RenderSettings().skyColor;
    Color groundColor = RenderSettings().groundColor;
    float ambientIntensity = RenderSettings().ambientIntensity;
    bool fog = RenderSettings().fog;
    Color fogColor = RenderSettings().fogColor;
    float fogStart = RenderSettings().fogStart;
    float fogEnd = RenderSettings().fogEnd;

    static void DeclareFields(Fields<SceneLighting>& f) {
        f.Add("sunElevation", &SceneLighting::sunElevation);
        f.Add("sunHeading", &SceneLighting::sunHeading);
        f.Add("sunColor", &SceneLighting::sunColor);
        f.Add("sunIntensity", &SceneLighting::sunIntensity);
        f.Add("skyColor", &SceneLighting::skyColor);
        f.Add("groundColor", &SceneLighting::groundColor);
        f.Add("ambientIntensity", &SceneLighting::ambientIntensity);
        f.Add("fog", &SceneLighting::fog);
        f.Add("fogColor", &SceneLighting::fogColor);
        f.Add("fogStart", &SceneLighting::fogStart);
        f.Add("fogEnd", &SceneLighting::fogEnd);
    }

    ~SceneLighting() override;

    // Writes these values into aSettings (RenderSettings::Current() when enabled).
    void ApplyTo(RenderSettings& aSettings) const;
    // Applies the fields again after code changed them.
    void Apply();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform
