/*
 * Passes calls on to a list of tweens and counts their started and completed reports, so that a
 * group can be handled like one tween. Init must come before Play, as it makes the subscriptions
 * that feed the counters. They are tied to this very item, so a copy needs its own Init. When a
 * counter reaches the length of the list, the stored callbacks go to RunOnce.
 */
#include "framework/tween/mox_sequence_item.h"

#include "framework/tween/run_once.h"

namespace quarrow {

MoxSequenceItem::~MoxSequenceItem() {
    Unsubscribe();
}

void MoxSequenceItem::Unsubscribe() {
    // Walks the recorded tweens, not the public list, which may have been changed since Init.
    for (auto& r : _subscribed) {
        if (MoxTween* t = r.Get()) {
            t->EventStarted.UnsubscribeAll(this);
            t->EventCompleted.UnsubscribeAll(this);
        }
    }
    _subscribed.clear();
}

template <class F>
void MoxSequenceItem::ForEach(F&& aCall) {
    for (auto& r : tweens) {
        if (MoxTween* t = r.Get()) aCall(*t);
    }
}

MoxSequenceItem* MoxSequenceItem::Init() {
    Unsubscribe();  // initialising twice must not count every report twice
    ForEach([this](MoxTween& t) {
        t.EventStarted.Subscribe(this, &MoxSequenceItem::StartedHandler);
        t.EventCompleted.Subscribe(this, &MoxSequenceItem::CompletedHandler);
        _subscribed.emplace_back(&t);
    });
    return this;
}

MoxSequenceItem* MoxSequenceItem::Play() {
    // The counters are cleared before the tweens play, because a tween can report its start from
    // inside its own Play, and clearing afterwards would lose that report.
    _startCallsCount = 0;
    _completeCallsCount = 0;
    ForEach([](MoxTween& t) { t.Play(); });
    return this;
}

MoxSequenceItem* MoxSequenceItem::SetDelay(float aDelay) {
    ForEach([aDelay](MoxTween& t) { t.SetDelay(aDelay); });
    return this;
}

MoxSequenceItem* MoxSequenceItem::SetReverse(bool aReverse) {
    ForEach([aReverse](MoxTween& t) { t.SetReverse(aReverse); });
    return this;
}

MoxSequenceItem* MoxSequenceItem::ResetToBeginning() {
    ForEach([](MoxTween& t) { t.ResetToBeginning(); });
    return this;
}

MoxSequenceItem* MoxSequenceItem::Toggle() {
    ForEach([](MoxTween& t) { t.Toggle(); });
    return this;
}

MoxSequenceItem* MoxSequenceItem::Stop() {
    ForEach([](MoxTween& t) { t.Stop(); });
    return this;
}

MoxSequenceItem* MoxSequenceItem::Finish() {
    ForEach([](MoxTween& t) { t.Finish(); });
    return this;
}

MoxSequenceItem* MoxSequenceItem::OnStart(std::function<void(MoxSequenceItem*)> aCallback) {
    _startCallbacks.push_back(std::move(aCallback));
    return this;
}

MoxSequenceItem* MoxSequenceItem::OnComplete(std::function<void(MoxSequenceItem*)> aCallback) {
    _completeCallbacks.push_back(std::move(aCallback));
    return this;
}

MoxSequenceItem* MoxSequenceItem::ClearCallbacks() {
    _startCallbacks.clear();
    _completeCallbacks.clear();
    return this;
}

void MoxSequenceItem::StartedHandler(MoxTween*) {
    // With three tweens the third report runs the callbacks; the exact match keeps a fourth from
    // running them again.
    if (++_startCallsCount == static_cast<int>(tweens.size())) RunOnce(_startCallbacks, this);
}

void MoxSequenceItem::CompletedHandler(MoxTween*) {
    if (++_completeCallsCount == static_cast<int>(tweens.size())) RunOnce(_completeCallbacks, this);
}

}  // namespace quarrow
