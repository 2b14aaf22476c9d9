#pragma once
// InformationView: the information layer under the UI root, with the panel template of each kind.

#include <vector>

#include "game/ui/info_view.h"
#include "platform/assets/template.h"
#include "platform/tween/tween.h"

namespace quarrow {

class InformationView : public UIElement {
    QUARROW_TYPE(InformationView, UIElement)
public:
    struct InfoItem {
        InfoKind kind = InfoKind::SimpleInfo;
        platform::Template template_;
        static void DeclareFields(platform::Fields<InfoItem>& f) {
            f.Add("kind", &InfoItem::kind);
            f.Add("template", &InfoItem::template_);
        }
    };
    std::vector<InfoItem> items;

    static void DeclareFields(platform::Fields<InformationView>& f) {
        f.Add("items", &InformationView::items);
    }

    platform::Tween _tweenAlpha;

protected:
    void OnFreeing() override { _tweenAlpha.Kill(); }
};

}  // namespace quarrow
