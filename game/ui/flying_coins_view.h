#pragma once
// FlyingCoinsView: the layer the reward coins fly in, above the popups. It names the coin templates to
// make ahead (and how many of each) and the container they live under.

#include <vector>

#include "game/ui/screen_view.h"
#include "platform/assets/template.h"
#include "platform/core/fields.h"
#include "platform/ui/widget.h"

namespace quarrow {

class FlyingCoinsView : public ScreenView {
    QUARROW_TYPE(FlyingCoinsView, ScreenView)
public:
    struct CoinItem {
        platform::Template template_;
        int quantity = 0;
        static void DeclareFields(platform::Fields<CoinItem>& f) {
            f.Add("template", &CoinItem::template_);
            f.Add("quantity", &CoinItem::quantity);
        }
    };

    std::vector<CoinItem> coins;
    platform::Ref<platform::Widget> container;

    static void DeclareFields(platform::Fields<FlyingCoinsView>& f) {
        f.Add("coins", &FlyingCoinsView::coins);
        f.Add("container", &FlyingCoinsView::container);
    }

    // Where the coins go: the container, else the view itself.
    platform::Transform* CoinParent() { return container ? container->transform() : transform(); }
};

}  // namespace quarrow
