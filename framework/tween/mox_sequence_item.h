#pragma once
// MoxSequenceItem drives a group of tweens together and reports once all of them have started, and
// once all have completed. MoxTweenPlayer only holds sequence items for authoring.

#include <functional>
#include <string>
#include <vector>

#include "framework/tween/mox_tween.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace quarrow {

class MoxSequenceItem {
public:
    std::string label;
    std::vector<platform::Ref<MoxTween>> tweens;

    MoxSequenceItem() = default;
    // Copies carry the authored part (label, tweens) only: subscriptions and callbacks belong to the
    // item that made them.
    MoxSequenceItem(const MoxSequenceItem& aOther) : label(aOther.label), tweens(aOther.tweens) {}
    MoxSequenceItem& operator=(const MoxSequenceItem& aOther) {
        if (this != &aOther) {
            Unsubscribe();
            ClearCallbacks();
            label = aOther.label;
            tweens = aOther.tweens;
        }
        return *this;
    }
    ~MoxSequenceItem();

    static void DeclareFields(platform::Fields<MoxSequenceItem>& f) {
        f.Add("label", &MoxSequenceItem::label);
        f.Add("tweens", &MoxSequenceItem::tweens);
    }

    MoxSequenceItem* Init();
    MoxSequenceItem* Play();
    MoxSequenceItem* SetDelay(float aDelay);
    MoxSequenceItem* SetReverse(bool aReverse);
    MoxSequenceItem* ResetToBeginning();
    MoxSequenceItem* Toggle();
    MoxSequenceItem* Stop();
    MoxSequenceItem* Finish();
    MoxSequenceItem* OnStart(std::function<void(MoxSequenceItem*)> aCallback);
    MoxSequenceItem* OnComplete(std::function<void(MoxSequenceItem*)> aCallback);
    MoxSequenceItem* ClearCallbacks();

    int StartCallsCount() const { return _startCallsCount; }
    int CompleteCallsCount() const { return _completeCallsCount; }

private:
    template <class F>
    void ForEach(F&& aCall);
    void StartedHandler(MoxTween* aTween);
    void CompletedHandler(MoxTween* aTween);
    void Unsubscribe();

    int _startCallsCount = 0;
    int _completeCallsCount = 0;
    std::vector<std::function<void(MoxSequenceItem*)>> _startCallbacks;
    std::vector<std::function<void(MoxSequenceItem*)>> _completeCallbacks;
    std::vector<platform::Ref<MoxTween>> _subscribed;
};

class MoxTweenPlayer : public platform::Component {
    QUARROW_TYPE(MoxTweenPlayer, platform::Component)
public:
    std::vector<MoxSequenceItem> sequences;
    static void DeclareFields(platform::Fields<MoxTweenPlayer>& f) {
        f.Add("sequences", &MoxTweenPlayer::sequences);
    }
};

}  // namespace quarrow
