/*
 * Turns sun angles into a unit light direction, downward for elevations between 0 and 90 degrees,
 * and holds the settings object callers share.
 */
#include "platform/render/render_settings.h"

#include <cmath>

namespace platform {

void RenderSettings::SetSunAngles(float aElevation, float aHeading) {
    const float e = glm::radians(aElevation);
    const float h = glm::radians(aHeading);
    sunDirection =
        glm::normalize(Vector3(std::cos(e) * std::sin(h), -std::sin(e), std::cos(e) * std::cos(h)));
}

RenderSettings& RenderSettings::Current() {
    static RenderSettings settings;
    return settings;
}

}  // namespace platform
