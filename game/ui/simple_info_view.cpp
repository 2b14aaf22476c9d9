/*
 * Keeps a counter's numbers and redraws icon, fill bar and label from them; the number setters
 * store one value and call Refresh.
 */
#include "game/ui/simple_info_view.h"

namespace quarrow {

void SimpleInfoView::OnFreeing() {
    CounterInfoView::OnFreeing();
    _tweenScale.Kill();
}

void SimpleInfoView::SetTotal(int aTotal) {
    _totalValue = aTotal;
    Refresh();
}

void SimpleInfoView::SetValue(int aValue) {
    _currentValue = aValue;
    Refresh();
}

void SimpleInfoView::SetFillTotal(float aTotal) {
    _fillTotal = aTotal;
    Refresh();
}

void SimpleInfoView::SetFillValue(float aValue) {
    _fillCurrent = aValue;
    Refresh();
}

void SimpleInfoView::SetIcon(std::string_view aSprite) {
    if (platform::Sprite* icon = sprIcon.Get()) icon->SetSprite(aSprite);
}

void SimpleInfoView::Refresh() {
    // Compared with the last drawn value, so changing only the total or fill does not bounce. The
    // initial -1 makes a first refresh at 0 bounce.
    if (_currentValue != _prevCurrent) {
        _prevCurrent = _currentValue;
        Bounce(sprIcon.Get(), _tweenScale);
    }
    // A zero total gives an empty bar instead of a division by zero; 1.5 of 3 gives 0.5.
    if (platform::Sprite* fill = sprFill.Get())
        fill->SetFillAmount(_fillTotal != 0.0f ? _fillCurrent / _fillTotal : 0.0f);
    if (platform::Label* label = lblValue.Get())
        label->SetText(CounterText(_currentValue, _totalValue, normalColor, zeroColor));
}

}  // namespace quarrow
