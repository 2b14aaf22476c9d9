/*
 * Awake clones the template into a circle of hidden segments, and SetFill turns a fraction into
 * how many of them, from the front of the list, are on.
 */
#include "game/items/ring_fill.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/instantiate.h"

namespace quarrow {

void RingFill::Awake() {
    platform::GameObject* source = segment.Get();
    if (!source || count <= 0) return;
    _segments.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        platform::GameObject* copy = platform::Instantiate(*source, transform());
        if (!copy) break;
        // Clockwise seen from above, starting at +z.
        const float degrees = 360.0f * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        // The half step centres each copy in its slice: with 36 segments the first sits at 5
        // degrees, the last at 355.
        const float radians = degrees * 3.14159265f / 180.0f;
        copy->transform()->SetLocalPosition({radius * std::sin(radians), 0.0f, radius * std::cos(radians)});
        copy->transform()->SetLocalEulerAngles({0.0f, degrees, 0.0f});
        copy->SetActive(false);
        _segments.push_back(copy);
    }
    source->SetActive(false);
    const float fill = _fill;
    // No count equals -1, so a fill set before waking is applied to the new segments.
    _shown = -1;
    SetFill(fill);
}

void RingFill::SetFill(float aAmount) {
    _fill = std::clamp(aAmount, 0.0f, 1.0f);
    const int n = static_cast<int>(_segments.size());
    // With 36 segments, 0.5 shows 18, while 0.01 gives 0.36 and shows none.
    const int shown = static_cast<int>(std::lround(_fill * static_cast<float>(n)));
    if (shown == _shown) return;
    for (int i = 0; i < n; ++i) {
        if (platform::GameObject* s = _segments[static_cast<size_t>(i)].Get()) {
            if (s->activeSelf() != (i < shown)) s->SetActive(i < shown);
        }
    }
    _shown = shown;
}

}  // namespace quarrow
