#pragma once
// InfoView: a small pooled panel of the information layer that a world object pins over itself (resource
// counters, prisoner needs). The layer hands it out by kind (InformationController::Get) and takes it
// back when it has finished hiding: a kind's Hide ends by calling OnHide, which raises EventHidden.

#include "game/ui/ui_element.h"
#include "platform/core/enum_names.h"
#include "platform/core/event.h"
#include "platform/core/fields.h"

namespace quarrow {

enum class InfoKind : int { SimpleInfo = 0, CargoInfo = 1, CraftingInfo = 2, PrisonerInfo = 3 };

class InfoView : public UIElement {
    QUARROW_TYPE(InfoView, UIElement)
public:
    // Raised with Index when the panel has finished hiding.
    platform::Event<int> EventHidden;
    InfoKind kind = InfoKind::SimpleInfo;
    int Index = -1;
    // Handed out and not yet hidden.
    bool IsBusy = false;

    static void DeclareFields(platform::Fields<InfoView>& f) { f.Add("kind", &InfoView::kind); }

    virtual void Show() {}
    virtual void Hide() {}
    void SetPosition(const platform::Vector3& aPosition);
    // The kind's hide has finished: no longer busy, and the layer hears of it.
    void OnHide();
};

}  // namespace quarrow

QUARROW_ENUM_NAMES(quarrow::InfoKind, {quarrow::InfoKind::SimpleInfo, "SimpleInfo"},
                   {quarrow::InfoKind::CargoInfo, "CargoInfo"},
                   {quarrow::InfoKind::CraftingInfo, "CraftingInfo"},
                   {quarrow::InfoKind::PrisonerInfo, "PrisonerInfo"})
