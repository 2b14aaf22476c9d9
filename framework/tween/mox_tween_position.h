#pragma once
// Tweens of an object's position (local or world) and of its local scale.

#include "framework/tween/mox_tween.h"

namespace quarrow {

class MoxTweenPosition : public MoxTween {
    QUARROW_TYPE(MoxTweenPosition, MoxTween)
public:
    platform::Vector3 from{1.0f, 1.0f, 1.0f};
    platform::Vector3 to{1.0f, 1.0f, 1.0f};
    bool isWorldSpace = false;
    static void DeclareFields(platform::Fields<MoxTweenPosition>& f) {
        f.Add("from", &MoxTweenPosition::from);
        f.Add("to", &MoxTweenPosition::to);
        f.Add("isWorldSpace", &MoxTweenPosition::isWorldSpace);
    }

    platform::Vector3 Value() const;
    void SetValue(const platform::Vector3& aValue);

    void SetStartToCurrentValue() override { from = Value(); }
    void SetEndToCurrentValue() override { to = Value(); }
    void SetCurrentValueToStart() { SetValue(from); }
    void SetCurrentValueToEnd() { SetValue(to); }
    void InternalUpdate(float aFactor, bool aIsFinished) override;

    using MoxTween::Play;
    MoxTweenPosition* Play(const platform::Vector3& aTo, float aDuration, bool aWorldSpace = false);
    MoxTweenPosition* Play(const platform::Vector3& aFrom, const platform::Vector3& aTo, float aDuration,
                           bool aWorldSpace = false);

    static MoxTweenPosition* Begin(platform::GameObject* aObject, float aDuration,
                                   const platform::Vector3& aTo);
    static MoxTweenPosition* Begin(platform::GameObject* aObject, float aDuration,
                                   const platform::Vector3& aTo, bool aWorldSpace);
};

class MoxTweenScale : public MoxTween {
    QUARROW_TYPE(MoxTweenScale, MoxTween)
public:
    platform::Vector3 from{1.0f, 1.0f, 1.0f};
    platform::Vector3 to{1.0f, 1.0f, 1.0f};
    static void DeclareFields(platform::Fields<MoxTweenScale>& f) {
        f.Add("from", &MoxTweenScale::from);
        f.Add("to", &MoxTweenScale::to);
    }

    platform::Vector3 Value() const;
    void SetValue(const platform::Vector3& aValue);

    void SetStartToCurrentValue() override { from = Value(); }
    void SetEndToCurrentValue() override { to = Value(); }
    void SetCurrentValueToStart() { SetValue(from); }
    void SetCurrentValueToEnd() { SetValue(to); }
    void InternalUpdate(float aFactor, bool aIsFinished) override;

    using MoxTween::Play;
    MoxTweenScale* Play(const platform::Vector3& aTo, float aDuration);
    MoxTweenScale* Play(const platform::Vector3& aFrom, const platform::Vector3& aTo, float aDuration);

    static MoxTweenScale* Begin(platform::GameObject* aObject, float aDuration, const platform::Vector3& aTo);
};

}  // namespace quarrow
