#pragma once
// Tweens of an object's position (local or world) and of its local scale: a 3-vector eased from `from`
// to `to`, the two differing only in which value of the object they move.

#include "framework/tween/mox_tween.h"

namespace quarrow {

// The shared part: the end points, applying the eased amount, and the Play/Begin helpers.
template <class Derived>
class MoxTweenVector3 : public MoxTween {
public:
    platform::Vector3 from{1.0f, 1.0f, 1.0f};
    platform::Vector3 to{1.0f, 1.0f, 1.0f};

    void SetStartToCurrentValue() override { from = Self().Value(); }
    void SetEndToCurrentValue() override { to = Self().Value(); }
    void SetCurrentValueToStart() { Self().SetValue(from); }
    void SetCurrentValueToEnd() { Self().SetValue(to); }
    void InternalUpdate(float aFactor, bool aIsFinished) override {
        Self().SetValue(from * (1.0f - aFactor) + to * aFactor);
        MoxTween::InternalUpdate(aFactor, aIsFinished);
    }

protected:
    Derived* PlayFromTo(const platform::Vector3& aFrom, const platform::Vector3& aTo, float aDuration) {
        duration = aDuration;
        from = aFrom;
        to = aTo;
        ResetToBeginning();
        MoxTween::Play();
        return &Self();
    }
    // Begin<Derived> with the current value as the start; a duration of 0 or less places the object at
    // aTo at once and leaves the tween disabled.
    static Derived* BeginTo(platform::GameObject* aObject, float aDuration, const platform::Vector3& aTo,
                            void (*aSetUp)(Derived&) = nullptr) {
        Derived* t = MoxTween::Begin<Derived>(aObject, aDuration, 0.0f);
        if (!t) return nullptr;
        if (aSetUp) aSetUp(*t);
        t->from = t->Value();
        t->to = aTo;
        if (aDuration <= 0.0f) {
            t->InternalUpdate(1.0f, true);
            t->SetEnabled(false);
            t->CompletedAtOnce();
        }
        return t;
    }
    static void DeclareEnds(platform::Fields<Derived>& f) {
        f.template Add<platform::Vector3>("from", &Derived::from);
        f.template Add<platform::Vector3>("to", &Derived::to);
    }

private:
    Derived& Self() { return static_cast<Derived&>(*this); }
};

class MoxTweenPosition : public MoxTweenVector3<MoxTweenPosition> {
    QUARROW_TYPE(MoxTweenPosition, MoxTween)
public:
    bool isWorldSpace = false;
    static void DeclareFields(platform::Fields<MoxTweenPosition>& f) {
        DeclareEnds(f);
        f.Add("isWorldSpace", &MoxTweenPosition::isWorldSpace);
    }

    platform::Vector3 Value() const;
    void SetValue(const platform::Vector3& aValue);

    using MoxTween::Play;
    MoxTweenPosition* Play(const platform::Vector3& aTo, float aDuration, bool aWorldSpace = false);
    MoxTweenPosition* Play(const platform::Vector3& aFrom, const platform::Vector3& aTo, float aDuration,
                           bool aWorldSpace = false);

    static MoxTweenPosition* Begin(platform::GameObject* aObject, float aDuration,
                                   const platform::Vector3& aTo);
    static MoxTweenPosition* Begin(platform::GameObject* aObject, float aDuration,
                                   const platform::Vector3& aTo, bool aWorldSpace);
};

class MoxTweenScale : public MoxTweenVector3<MoxTweenScale> {
    QUARROW_TYPE(MoxTweenScale, MoxTween)
public:
    static void DeclareFields(platform::Fields<MoxTweenScale>& f) { DeclareEnds(f); }

    platform::Vector3 Value() const;
    void SetValue(const platform::Vector3& aValue);

    using MoxTween::Play;
    MoxTweenScale* Play(const platform::Vector3& aTo, float aDuration) {
        return PlayFromTo(Value(), aTo, aDuration);
    }
    MoxTweenScale* Play(const platform::Vector3& aFrom, const platform::Vector3& aTo, float aDuration) {
        return PlayFromTo(aFrom, aTo, aDuration);
    }

    static MoxTweenScale* Begin(platform::GameObject* aObject, float aDuration,
                                const platform::Vector3& aTo) {
        return BeginTo(aObject, aDuration, aTo);
    }
};

}  // namespace quarrow
