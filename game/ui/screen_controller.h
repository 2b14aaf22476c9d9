#pragma once
// ScreenController<TView>: what every screen controller of the Menu scenario does with its view.
//
// When the controller joins the engine it finds the screen's UI root, makes its view from
// "UI/<TView>/<TView>" under it, anchors it 10 virtual pixels outside the root on every side and switches
// it off (unless the screen is always there), then runs the controller's own Setup. When it leaves, its
// Teardown runs and the view is destroyed.
//
// A view prefab that cannot be made is reported (naming its path) and replaced by a placeholder: an
// empty view of the same class with a caption naming the missing prefab, so the screen still opens and
// its flow still runs.

#include <string>

#include "framework/core/system_interfaces.h"
#include "game/shell/i_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/world.h"

namespace platform {
class Transform;
}

namespace quarrow {

namespace screen_detail {
// The screen's UI root object (found once per call), or null.
platform::GameObject* FindUiRoot();
// "UI/<aViewName>/<aViewName>".
std::string ViewPath(std::string_view aViewName);
// Instantiates aPath under aParent; on failure builds the placeholder object (widget, panel, a caption
// naming the path) with aDepth as its panel depth. The view component is added by the caller.
platform::GameObject* MakeViewObject(const std::string& aPath, platform::Transform* aParent, int aDepth,
                                     bool& aIsPlaceholder);
}  // namespace screen_detail

template <class TView>
class ScreenController : public IController, public moxwork::core::ISystem {
public:
    TView* View() const { return _view.Get(); }
    // Whether the view came from its prefab (false: the placeholder stands in).
    bool HasAuthoredView() const { return _view && !_isPlaceholder; }
    bool IsViewActive() const override { return _view && _view->gameObject()->activeInHierarchy(); }
    bool HasView() const override { return static_cast<bool>(_view); }

    void AddedToEngine() override {
        _uiRoot = screen_detail::FindUiRoot();
        const std::string path = screen_detail::ViewPath(TView::StaticType().Name());
        platform::GameObject* go = screen_detail::MakeViewObject(
            path, _uiRoot ? _uiRoot->transform() : nullptr, PlaceholderDepth(), _isPlaceholder);
        _view = go->GetComponentInChildren<TView>(true);
        if (!_view) _view = go->AddComponent<TView>();
        if (_uiRoot) _view->SetAnchor(_uiRoot.Get(), -10.0f, 10.0f, 10.0f, -10.0f);
        _view->SetActive(StartsActive());
        Setup();
    }
    void RemovedFromEngine() override {
        Teardown();
        if (_view) platform::Destroy(_view->gameObject());
        _view = nullptr;
    }

protected:
    // The screen is on from the start (flying coins, the information layer).
    virtual bool StartsActive() const { return false; }
    // The placeholder's drawing layer (the screen's usual one).
    virtual int PlaceholderDepth() const { return 300; }
    // Runs after the view is made and placed.
    virtual void Setup() {}
    // Runs before the view is destroyed.
    virtual void Teardown() {}

    platform::Ref<TView> _view;
    platform::Ref<platform::GameObject> _uiRoot;
    bool _isPlaceholder = false;
};

}  // namespace quarrow
