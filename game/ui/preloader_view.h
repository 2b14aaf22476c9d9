#pragma once
// PreloaderView: a spinner of dots round a circle that light up in turn, one step backwards every half
// fadeTime, leaving a fading tail. It shows inside the transition curtain and on buttons that load.

#include <vector>

#include "game/ui/ui_element.h"
#include "platform/assets/template.h"
#include "platform/core/fields.h"
#include "platform/tween/tween.h"
#include "platform/ui/widget.h"

namespace quarrow {

class PreloaderView : public UIElement {
    QUARROW_TYPE(PreloaderView, UIElement)
public:
    struct LoaderItem {
        platform::Ref<platform::Widget> sprite;
        float time = 0.0f;
    };

    platform::Template dotTemplate;
    float radius = 100.0f;
    int count = 8;
    float fadeTime = 0.25f;
    float fadeSpeed = 0.25f;

    static void DeclareFields(platform::Fields<PreloaderView>& f) {
        f.Add("dotTemplate", &PreloaderView::dotTemplate);
        f.Add("radius", &PreloaderView::radius);
        f.Add("count", &PreloaderView::count);
        f.Add("fadeTime", &PreloaderView::fadeTime);
        f.Add("fadeSpeed", &PreloaderView::fadeSpeed);
    }

    // Creates the dots once.
    void Initialize();
    void Show(bool aAnimate);
    void Hide(bool aAnimate);

    const std::vector<LoaderItem>& items() const { return _items; }
    int nextIndex() const { return _nextIndex; }

    void Update() override;

protected:
    void OnDestroy() override;

private:
    std::vector<LoaderItem> _items;
    int _nextIndex = 0;
    float _interval = 0.0f;
    bool _isInit = false;
    platform::Tween _tweenAlpha;
};

}  // namespace quarrow
