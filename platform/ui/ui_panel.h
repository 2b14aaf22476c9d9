#pragma once
// UIPanel: a drawing layer. Every widget belongs to the nearest panel above it (or on its own object);
// panels draw in ascending depth and their widgets by widget depth within them. A panel may clip its
// widgets to a rectangle around its transform, and its alpha multiplies down like a widget's.

#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/math.h"

namespace platform {

class UIPanel final : public Component {
    QUARROW_TYPE(UIPanel, Component)
public:
    int depth = 0;
    float alpha = 1.0f;
    bool clipping = false;
    // The clip rectangle's centre offset and size in the panel's own space (virtual pixels).
    Vector2 clipOffset{0.0f};
    Vector2 clipSize{100.0f, 100.0f};

    static void DeclareFields(Fields<UIPanel>& f) {
        f.Add("depth", &UIPanel::depth);
        f.Add("alpha", &UIPanel::alpha);
        f.Add("clipping", &UIPanel::clipping);
        f.Add("clipOffset", &UIPanel::clipOffset);
        f.Add("clipSize", &UIPanel::clipSize);
    }
};

}  // namespace platform
