#pragma once
// InfoPopup: a world object's bubble on the information layer (a prisoner's need, a train car's
// counters). Shown, it takes a panel of its kind from the layer, fills it from its own members and pins
// it over targetPoint; hidden, it gives the panel back once the panel has faded out (the slot is kept
// until the layer reports it hidden, so a popup never shows twice at once). HidePopup waits
// delayBeforeHide first; HideImmediately does not. The layer's system keeps every visible popup over
// its target.
//
// When the layer has no panel of the popup's kind, the popup reports it once and shows nothing.

#include "framework/core/mox_node.h"
#include "game/items/interactive_area.h"
#include "game/ui/info_view.h"

namespace quarrow {

class InformationController;

class InfoPopup : public platform::Component {
    QUARROW_TYPE(InfoPopup, platform::Component)
public:
    static constexpr const char* kSender = "[InfoPopup]";

    InfoKind infoKind = InfoKind::SimpleInfo;
    platform::Ref<platform::Transform> targetPoint;
    platform::Ref<InteractiveArea> interactiveArea;
    float delayBeforeHide = 0.5f;

    static void DeclareFields(platform::Fields<InfoPopup>& f) {
        f.Add("infoKind", &InfoPopup::infoKind);
        f.Add("targetPoint", &InfoPopup::targetPoint);
        f.Add("interactiveArea", &InfoPopup::interactiveArea);
        f.Add("delayBeforeHide", &InfoPopup::delayBeforeHide);
    }

    void ShowPopup();
    void UpdatePosition();
    void HidePopup();
    void HideImmediately();

    bool IsVisible() const { return _isVisible; }
    int InfoIndex = -1;
    bool IsWaitForHide = false;
    double HideTime = 0.0;
    bool IsGotTouch = false;
    bool IsLostTouch = false;

    InfoView* View() const { return _infoView.Get(); }
    InformationController* Controller();

protected:
    void Awake() override;
    void OnFreeing() override;
    // The popup's own steps: before the panel shows, and to copy its members into the panel (only called
    // while a panel is held).
    virtual void PrepareView(InfoView& /*aView*/) {}
    virtual void RedrawView(InfoView& /*aView*/) {}
    // Redraws the held panel, if any.
    void Redraw();

private:
    void InfoHiddenHandler(int aIndex);
    void AreaTouchHandler(platform::GameObject* aObject);
    void AreaEndTouchHandler(platform::GameObject* aObject);

    bool _isVisible = false;
    bool _reportedNoPanel = false;
    InformationController* _infoController = nullptr;
    platform::Ref<InfoView> _infoView;
    platform::Ref<InteractiveArea> _subscribedArea;
};

struct InfoPopupNode : moxwork::core::MoxNode {
    InfoPopup* popup = nullptr;
    static void DeclareSlots(moxwork::core::NodeSlots<InfoPopupNode>& aSlots) {
        aSlots.Add(&InfoPopupNode::popup);
    }
};

}  // namespace quarrow
