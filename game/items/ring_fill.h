#pragma once
// RingFill: a ring drawn as segments laid round a circle, filled clockwise seen from above, from its
// local +z (a pad turns it so that this is the top of the screen), by showing the first segments: the 3-D
// stand-in for a radial sprite fill, drawn with the scene, so a character standing on the pad stands in front
// of it. The segments are copies of one template child, made when the object wakes.

#include <vector>

#include "platform/core/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace quarrow {

class RingFill : public platform::Component {
    QUARROW_TYPE(RingFill, platform::Component)
public:
    // One segment, placed at the top of the ring (it is copied round the circle and hidden itself).
    platform::Ref<platform::GameObject> segment;
    int count = 36;
    float radius = 0.91f;

    static void DeclareFields(platform::Fields<RingFill>& f) {
        f.Add("segment", &RingFill::segment);
        f.Add("count", &RingFill::count);
        f.Add("radius", &RingFill::radius);
    }

    // 0..1: how much of the ring shows, rounded to whole segments.
    void SetFill(float aAmount);
    float Fill() const { return _fill; }
    int Shown() const { return _shown; }
    int SegmentCount() const { return static_cast<int>(_segments.size()); }

protected:
    void Awake() override;

private:
    std::vector<platform::Ref<platform::GameObject>> _segments;
    float _fill = 0.0f;
    int _shown = -1;
};

}  // namespace quarrow
