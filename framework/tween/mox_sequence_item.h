#pragma once
// MoxSequenceItem drives a group of tweens together and reports once all of them have started, and
// once all have completed. MoxTweenPlayer only holds sequence items for authoring.

#include <functional>
#include <string>
#include <vector>

#include "framework/tween/mox_tween.h"
#include "platform/core/ref.h"

namespace quarrow {

class MoxSequenceItem {
public:
    std::string label;
    std::vector<platform::Ref<MoxTween>> tweens;

    MoxSequenceItem() = default;
    MoxSequenceItem(const MoxSequenceItem&) = delete;
    MoxSequenceItem& operator=(const MoxSequenceItem&) = delete;
    ~MoxSequenceItem();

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
    std::vector<std::unique_ptr<MoxSequenceItem>> sequences;
};

}  // namespace quarrow
