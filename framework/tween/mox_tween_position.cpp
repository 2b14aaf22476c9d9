#include "framework/tween/mox_tween_position.h"

namespace quarrow {

platform::Vector3 MoxTweenPosition::Value() const {
    return isWorldSpace ? transform()->position() : transform()->localPosition();
}

void MoxTweenPosition::SetValue(const platform::Vector3& aValue) {
    if (isWorldSpace) {
        transform()->SetPosition(aValue);
    } else {
        transform()->SetLocalPosition(aValue);
    }
}

void MoxTweenPosition::InternalUpdate(float aFactor, bool aIsFinished) {
    SetValue(from * (1.0f - aFactor) + to * aFactor);
    MoxTween::InternalUpdate(aFactor, aIsFinished);
}

MoxTweenPosition* MoxTweenPosition::Play(const platform::Vector3& aTo, float aDuration, bool aWorldSpace) {
    isWorldSpace = aWorldSpace;
    return Play(Value(), aTo, aDuration, aWorldSpace);
}

MoxTweenPosition* MoxTweenPosition::Play(const platform::Vector3& aFrom, const platform::Vector3& aTo,
                                         float aDuration, bool aWorldSpace) {
    isWorldSpace = aWorldSpace;
    duration = aDuration;
    from = aFrom;
    to = aTo;
    ResetToBeginning();
    MoxTween::Play();
    return this;
}

MoxTweenPosition* MoxTweenPosition::Begin(platform::GameObject* aObject, float aDuration,
                                          const platform::Vector3& aTo) {
    MoxTweenPosition* t = MoxTween::Begin<MoxTweenPosition>(aObject, aDuration, 0.0f);
    if (!t) return nullptr;
    t->from = t->Value();
    t->to = aTo;
    if (aDuration <= 0.0f) {
        t->InternalUpdate(1.0f, true);
        t->SetEnabled(false);
    }
    return t;
}

MoxTweenPosition* MoxTweenPosition::Begin(platform::GameObject* aObject, float aDuration,
                                          const platform::Vector3& aTo, bool aWorldSpace) {
    MoxTweenPosition* t = MoxTween::Begin<MoxTweenPosition>(aObject, aDuration, 0.0f);
    if (!t) return nullptr;
    t->isWorldSpace = aWorldSpace;
    t->from = t->Value();
    t->to = aTo;
    if (aDuration <= 0.0f) {
        t->InternalUpdate(1.0f, true);
        t->SetEnabled(false);
    }
    return t;
}

platform::Vector3 MoxTweenScale::Value() const {
    return transform()->localScale();
}

void MoxTweenScale::SetValue(const platform::Vector3& aValue) {
    transform()->SetLocalScale(aValue);
}

void MoxTweenScale::InternalUpdate(float aFactor, bool aIsFinished) {
    SetValue(from * (1.0f - aFactor) + to * aFactor);
    MoxTween::InternalUpdate(aFactor, aIsFinished);
}

MoxTweenScale* MoxTweenScale::Play(const platform::Vector3& aTo, float aDuration) {
    return Play(Value(), aTo, aDuration);
}

MoxTweenScale* MoxTweenScale::Play(const platform::Vector3& aFrom, const platform::Vector3& aTo,
                                   float aDuration) {
    duration = aDuration;
    from = aFrom;
    to = aTo;
    ResetToBeginning();
    MoxTween::Play();
    return this;
}

MoxTweenScale* MoxTweenScale::Begin(platform::GameObject* aObject, float aDuration,
                                    const platform::Vector3& aTo) {
    MoxTweenScale* t = MoxTween::Begin<MoxTweenScale>(aObject, aDuration, 0.0f);
    if (!t) return nullptr;
    t->from = t->Value();
    t->to = aTo;
    if (aDuration <= 0.0f) {
        t->InternalUpdate(1.0f, true);
        t->SetEnabled(false);
    }
    return t;
}

}  // namespace quarrow
