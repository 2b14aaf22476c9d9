#pragma once
// The train cars' bubbles on the information layer: the cargo bubble with two counters and two icons,
// and the crafting bubble with one counter over a fill ring. They show, hide, bounce and colour their
// counters as the counter panel does.

#include "game/ui/counter_info_view.h"

namespace quarrow {

class CargoInfoView : public CounterInfoView {
    QUARROW_TYPE(CargoInfoView, CounterInfoView)
public:
    platform::Ref<platform::Sprite> sprIconA;
    platform::Ref<platform::Sprite> sprIconB;
    platform::Ref<platform::Label> lblValueA;
    platform::Ref<platform::Label> lblValueB;

    static void DeclareFields(platform::Fields<CargoInfoView>& f) {
        f.Add("sprIconA", &CargoInfoView::sprIconA);
        f.Add("sprIconB", &CargoInfoView::sprIconB);
        f.Add("lblValueA", &CargoInfoView::lblValueA);
        f.Add("lblValueB", &CargoInfoView::lblValueB);
    }

    void SetIcons(std::string_view aIconA, std::string_view aIconB);
    void SetValues(int aTotalA, int aValueA, int aTotalB, int aValueB);
    void Redraw();

    int ValueA() const { return _valueA; }
    int ValueB() const { return _valueB; }

protected:
    void OnFreeing() override;

private:
    int _valueA = 0;
    int _totalA = 3;
    int _prevA = -1;
    int _valueB = 0;
    int _totalB = 3;
    int _prevB = -1;
    platform::Tween _tweenScaleA;
    platform::Tween _tweenScaleB;
};

class CraftingInfoView : public CounterInfoView {
    QUARROW_TYPE(CraftingInfoView, CounterInfoView)
public:
    platform::Ref<platform::Sprite> sprFill;
    platform::Ref<platform::Sprite> sprIcon;
    platform::Ref<platform::Label> lblValue;

    static void DeclareFields(platform::Fields<CraftingInfoView>& f) {
        f.Add("sprFill", &CraftingInfoView::sprFill);
        f.Add("sprIcon", &CraftingInfoView::sprIcon);
        f.Add("lblValue", &CraftingInfoView::lblValue);
    }

    void SetValues(float aFillTotal, float aFillValue, int aValue);
    void Redraw();

protected:
    void OnFreeing() override;

private:
    float _fillTotal = 1.0f;
    float _fillCurrent = 0.0f;
    int _value = 0;
    int _prevValue = -1;
    platform::Tween _tweenScale;
};

}  // namespace quarrow
