#pragma once
// InformationController: the information layer of the screens. It keeps a pool of small panels (InfoView
// and its kinds) that world objects pin over themselves, hands them out by kind and takes them back once
// they have hidden. Positions are world points converted to the UI's space through the main camera.
//
// A slot is what Get handed out: -1 (no panel of that kind) or an index that is not handed out never
// reaches the pool; it is reported once and nothing is shown.

#include <vector>

#include "framework/core/system_interfaces.h"
#include "game/shell/i_controller.h"
#include "game/ui/info_view.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace platform {
class Camera;
}

namespace quarrow {

class InformationView;

class InformationController : public IController, public moxwork::core::ISystem {
public:
    static constexpr const char* kViewPath = "UI/InformationView/InformationView";
    static constexpr const char* kSender = "[InformationController]";

    // A panel was hidden and went back to the pool.
    platform::Event<int> EventInfoHidden;
    // The UI root the layer goes under (found in the scene when left empty).
    platform::Ref<platform::GameObject> UiRoot;

    void AddedToEngine() override;
    void RemovedFromEngine() override;

    // The whole layer: fades in (activated first) or out (deactivated at the end).
    void Show() override;
    void Hide() override;
    bool IsViewActive() const override;

    // Hands out a panel of that kind and returns its slot, or -1 when no template has that kind.
    int Get(InfoKind aKind);
    // The panel in that slot, or null when the slot is outside the pool.
    InfoView* GetView(int aIndex) const;
    // Shows / hides the panel of a handed-out slot.
    void Show(int aIndex);
    void Hide(int aIndex);
    // Places the panel of a handed-out slot over aWorld.
    void UpdatePosition(int aIndex, const platform::Vector3& aWorld);
    platform::Vector3 ConvertToUICoordinates(const platform::Vector3& aWorld) const;

    InformationView* View() const { return _view.Get(); }
    int PoolSize() const { return static_cast<int>(_pool.size()); }
    int BusyCount() const;

private:
    InfoView* CreatePanel(const InformationView* aView, size_t aItem);
    void HiddenHandler(int aIndex);
    // The panel of a handed-out slot; otherwise reported once for that slot and null.
    InfoView* HandedOut(int aIndex, const char* aWhat);

    platform::Ref<InformationView> _view;
    std::vector<platform::Ref<InfoView>> _pool;
    mutable platform::Ref<platform::Camera> _worldCamera;
    // Slots already reported (the last entry stands for -1 and every slot outside the pool).
    std::vector<bool> _reported;
    bool _reportedOutside = false;
};

}  // namespace quarrow
