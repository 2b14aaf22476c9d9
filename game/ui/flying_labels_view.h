#pragma once
// FlyingLabelsView: the layer of the flying labels, under the HUD. It names the label templates to make
// ahead, with the kind each copy takes and how many.

#include <string>
#include <vector>

#include "game/ui/screen_view.h"
#include "platform/assets/template.h"
#include "platform/core/fields.h"

namespace quarrow {

class FlyingLabelsView : public ScreenView {
    QUARROW_TYPE(FlyingLabelsView, ScreenView)
public:
    struct LabelItem {
        platform::Template template_;
        std::string kind = "Default";
        int quantity = 0;
        static void DeclareFields(platform::Fields<LabelItem>& f) {
            f.Add("template", &LabelItem::template_);
            f.Add("kind", &LabelItem::kind);
            f.Add("quantity", &LabelItem::quantity);
        }
    };

    std::vector<LabelItem> labels;

    static void DeclareFields(platform::Fields<FlyingLabelsView>& f) {
        f.Add("labels", &FlyingLabelsView::labels);
    }
};

}  // namespace quarrow
