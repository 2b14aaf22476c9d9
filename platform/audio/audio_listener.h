#pragma once
// AudioListener: the ears of the scene (usually on the camera). Sources with a spatial blend sound
// quieter with distance from the listener and pan towards the side they are on. With no listener every
// source plays as 2D.

#include "platform/core/component.h"

namespace platform {

class AudioListener : public Component {
    QUARROW_TYPE(AudioListener, Component)
public:
    // The first enabled listener, or null.
    static AudioListener* current();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFreeing() override;
};

}  // namespace platform
