#pragma once
// IController: a screen controller of the Menu scenario. It opens and closes its screen; everything
// else (its view, its subscriptions) it sets up when it is added to the engine.

namespace quarrow {

class IController {
public:
    virtual ~IController() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Whether the controller's view is up (tools and the state dump ask).
    virtual bool IsViewActive() const { return false; }
    // Whether the controller has a view at all (a stand-in that only keeps its place has none).
    virtual bool HasView() const { return false; }
};

}  // namespace quarrow
