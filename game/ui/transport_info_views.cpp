/*
 * Draws the cargo and crafting bubbles from the values last handed to them. SetValues stores the
 * numbers and Redraw compares each counter with the one drawn before, bouncing its icon only on a
 * change, then rewrites the texts. Freeing a bubble runs the base cleanup and kills its own bounce
 * tweens.
 */
#include "game/ui/transport_info_views.h"

namespace quarrow {

void CargoInfoView::OnFreeing() {
    CounterInfoView::OnFreeing();
    _tweenScaleA.Kill();
    _tweenScaleB.Kill();
}

void CargoInfoView::SetIcons(std::string_view aIconA, std::string_view aIconB) {
    if (platform::Sprite* a = sprIconA.Get()) a->SetSprite(aIconA);
    if (platform::Sprite* b = sprIconB.Get()) b->SetSprite(aIconB);
}

void CargoInfoView::SetValues(int aTotalA, int aValueA, int aTotalB, int aValueB) {
    _totalA = aTotalA;
    _valueA = aValueA;
    _totalB = aTotalB;
    _valueB = aValueB;
    Redraw();
}

void CargoInfoView::Redraw() {
    // The previous value starts at -1, so a first count of 0 already bounces. Going from 0 of 3 to
    // 1 of 3 bounces again, while a change of the total alone only updates the text.
    if (_valueA != _prevA) {
        _prevA = _valueA;
        Bounce(sprIconA.Get(), _tweenScaleA);
    }
    if (_valueB != _prevB) {
        _prevB = _valueB;
        Bounce(sprIconB.Get(), _tweenScaleB);
    }
    if (platform::Label* a = lblValueA.Get())
        a->SetText(CounterText(_valueA, _totalA, normalColor, zeroColor));
    if (platform::Label* b = lblValueB.Get())
        b->SetText(CounterText(_valueB, _totalB, normalColor, zeroColor));
}

void CraftingInfoView::OnFreeing() {
    CounterInfoView::OnFreeing();
    _tweenScale.Kill();
}

void CraftingInfoView::SetValues(float aFillTotal, float aFillValue, int aValue) {
    _fillTotal = aFillTotal;
    _fillCurrent = aFillValue;
    _value = aValue;
    Redraw();
}

void CraftingInfoView::Redraw() {
    if (_value != _prevValue) {
        _prevValue = _value;
        Bounce(sprIcon.Get(), _tweenScale);
    }
    if (platform::Sprite* fill = sprFill.Get())
        fill->SetFillAmount(_fillTotal != 0.0f ? _fillCurrent / _fillTotal : 0.0f);
    if (platform::Label* label = lblValue.Get()) label->SetText(ValueText(_value, normalColor, zeroColor));
}

}  // namespace quarrow
