/*
 * Holds what the health bar layer needs: the template and parent for new bars, the bars made so
 * far and the running fade. The controller fills and drives these members.
 */
#pragma once
// HealthBarView: the layer of health bars, each made from the bar template under the container.

#include <vector>

#include "game/ui/health_bar_item.h"
#include "game/ui/screen_view.h"
#include "platform/assets/template.h"
#include "platform/core/fields.h"
#include "platform/tween/tween.h"

namespace quarrow {

class HealthBarView : public ScreenView {
    QUARROW_TYPE(HealthBarView, ScreenView)
public:
    platform::Template barTemplate;
    platform::Ref<platform::Widget> container;

    static void DeclareFields(platform::Fields<HealthBarView>& f) {
        f.Add("barTemplate", &HealthBarView::barTemplate);
        f.Add("container", &HealthBarView::container);
    }

    // Positions in this list are the handles callers keep, so erasing or reordering entries would
    // redirect them to other bars.
    std::vector<platform::Ref<HealthBarItem>> bars;
    platform::Tween tweenAlpha;

    platform::Transform* BarParent() { return container ? container->transform() : transform(); }

protected:
    void OnDestroy() override {
        // Ends the fade before the base class tears down.
        tweenAlpha.Kill();
        ScreenView::OnDestroy();
    }
};

}  // namespace quarrow
