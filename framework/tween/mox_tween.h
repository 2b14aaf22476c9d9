#pragma once
// MoxTween: a self-updating tween on a scene object. It advances a normalised factor through an easing
// curve every frame (or every physics step) and hands the eased amount to InternalUpdate, which the
// position and scale tweens apply to their object.
//
//   MoxTweenPosition::Begin(gameObject, 0.3f, target)->OnComplete([this] { Arrived(); });
//
// Signal states: 0 idle, 2 just started, 1 playing, -1 just finished; a finished Once tween reports its
// completion in the frame its factor passes the end and disables itself two signal steps later.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/animation_curve.h"
#include "platform/core/enum_names.h"
#include "platform/core/event.h"
#include "platform/core/fields.h"
#include "platform/core/game_object.h"

namespace quarrow {

enum class PlayStyle : int { Once = 0, Loop = 1, PingPong = 2 };
enum class DelayAffects : int { Forward = 0, Reverse = 1, Both = 2 };

class MoxTween : public platform::Component {
    QUARROW_TYPE(MoxTween, platform::Component)
public:
    MoxTween();
    ~MoxTween() override;

    platform::Event<MoxTween*> EventStarted;
    platform::Event<MoxTween*> EventCompleted;

    std::string label = "<Unnamed>";
    int group = 0;
    PlayStyle playStyle = PlayStyle::Once;
    platform::AnimationCurve curve;
    float duration = 1.0f;
    DelayAffects delayAffects = DelayAffects::Both;
    float delay = 0.0f;
    float timeScale = 1.0f;
    bool ignoreTimeScale = true;
    bool usePhysicsStep = false;

    static void DeclareFields(platform::Fields<MoxTween>& f) {
        f.Add("label", &MoxTween::label);
        f.Add("group", &MoxTween::group);
        f.Add("playStyle", &MoxTween::playStyle);
        f.Add("curve", &MoxTween::curve);
        f.Add("duration", &MoxTween::duration);
        f.Add("delayAffects", &MoxTween::delayAffects);
        f.Add("delay", &MoxTween::delay);
        f.Add("timeScale", &MoxTween::timeScale);
        f.Add("ignoreTimeScale", &MoxTween::ignoreTimeScale);
        f.Add("usePhysicsStep", &MoxTween::usePhysicsStep);
    }

    float Factor() const { return _factor; }
    void SetFactor(float aFactor);
    float AmountPerDelta();
    void SetAmountPerDelta(float aAmount) { _amountPerDelta = aAmount; }
    bool IsStart() const { return _current == 2; }
    bool IsPlaying() const { return _current == 1 || _current == 2; }
    bool IsStop() const { return _current == -1; }
    bool IsReverse() const { return _isReverse; }

    virtual MoxTween* Play();
    MoxTween* SetDelay(float aDelay);
    MoxTween* SetReverse(bool aReverse);
    MoxTween* OnStart(std::function<void()> aCallback);
    // Runs once at the next completion; right after a zero-length Begin (which completes the play at
    // once) it runs at once.
    MoxTween* OnComplete(std::function<void()> aCallback);
    MoxTween* ClearCallbacks();
    MoxTween* ResetToBeginning();
    MoxTween* Toggle();
    MoxTween* Stop();
    MoxTween* Finish();
    MoxTween* Reset();

    virtual void SetStartToCurrentValue() {}
    virtual void SetEndToCurrentValue() {}
    // Applies the eased amount; the base raises the completion when aIsFinished.
    virtual void InternalUpdate(float aFactor, bool aIsFinished);

    // The object's first T (added when missing; a group-0 one preferred), reset to play for aDuration
    // after aDelay. Null (and an error logged) when no T can be added.
    template <class T>
    static T* Begin(platform::GameObject* aObject, float aDuration, float aDelay);

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

protected:
    // The signal step and the update step of one frame or physics step.
    void Step();
    void SignalStep();
    void UpdateStep();
    void PrepareBegin(float aDuration, float aDelay);
    // A new play (Play, Toggle, Begin, ResetToBeginning, or the start step) will report its completion.
    void NewPlay();
    // The play just completed inside a zero-length Begin: callbacks attached now run at once.
    void CompletedAtOnce();

    bool _isStarted = false;
    float _startTime = 0.0f;
    float _duration = 0.0f;
    float _amountPerDelta = 1000.0f;
    float _factor = 0.0f;
    bool _isReverse = false;
    std::vector<std::function<void()>> _startCallbacks;
    std::vector<std::function<void()>> _completeCallbacks;
    int _current = 0;
    int _last = 0;

private:
    static void LogCannotAdd(std::string_view aType, const platform::GameObject* aObject);
    bool _completionReported = false;
    bool _completedAtOnce = false;
};

template <class T>
T* MoxTween::Begin(platform::GameObject* aObject, float aDuration, float aDelay) {
    if (!aObject) return nullptr;
    T* tween = aObject->GetComponent<T>();
    if (!tween) tween = aObject->AddComponent<T>();
    if (!tween) {
        LogCannotAdd(T::StaticType().Name(), aObject);
        return nullptr;
    }
    if (tween->group != 0) {
        std::vector<T*> all;
        aObject->GetComponents(all);
        for (T* t : all) {
            if (t->group == 0) {
                tween = t;
                break;
            }
        }
    }
    tween->PrepareBegin(aDuration, aDelay);
    return tween;
}

}  // namespace quarrow

QUARROW_ENUM_NAMES(quarrow::PlayStyle, {quarrow::PlayStyle::Once, "Once"}, {quarrow::PlayStyle::Loop, "Loop"},
                   {quarrow::PlayStyle::PingPong, "PingPong"})
QUARROW_ENUM_NAMES(quarrow::DelayAffects, {quarrow::DelayAffects::Forward, "Forward"},
                   {quarrow::DelayAffects::Reverse, "Reverse"}, {quarrow::DelayAffects::Both, "Both"})
