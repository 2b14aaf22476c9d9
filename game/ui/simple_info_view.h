#pragma once
// SimpleInfoView: the counter panel of the information layer: an icon that bounces when the value
// changes, "value/total" (a zero value in the zero colour), and a fill bar of FillValue / FillTotal.

#include "game/ui/counter_info_view.h"

namespace quarrow {

class SimpleInfoView : public CounterInfoView {
    QUARROW_TYPE(SimpleInfoView, CounterInfoView)
public:
    platform::Ref<platform::Sprite> sprFill;
    platform::Ref<platform::Sprite> sprIcon;
    platform::Ref<platform::Label> lblValue;

    static void DeclareFields(platform::Fields<SimpleInfoView>& f) {
        f.Add("sprFill", &SimpleInfoView::sprFill);
        f.Add("sprIcon", &SimpleInfoView::sprIcon);
        f.Add("lblValue", &SimpleInfoView::lblValue);
    }

    int Total() const { return _totalValue; }
    void SetTotal(int aTotal);
    int Value() const { return _currentValue; }
    void SetValue(int aValue);
    float FillTotal() const { return _fillTotal; }
    void SetFillTotal(float aTotal);
    float FillValue() const { return _fillCurrent; }
    void SetFillValue(float aValue);
    void SetIcon(std::string_view aSprite);

    void Refresh();

protected:
    void OnFreeing() override;

private:
    float _fillTotal = 1.0f;
    float _fillCurrent = 0.0f;
    int _totalValue = 3;
    int _currentValue = 0;
    int _prevCurrent = -1;
    platform::Tween _tweenScale;
};

}  // namespace quarrow
