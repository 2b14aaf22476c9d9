#include "game/items/thing_move_animation.h"

#include <algorithm>

#include "framework/pools/mox_pool.h"
#include "framework/pools/mox_poolable.h"
#include "game/character/backpack.h"
#include "game/items/inventory.h"
#include "game/items/thing_move_point.h"
#include "platform/core/time.h"
#include "platform/tween/tween_manager.h"

namespace quarrow {

namespace {
// The flight's progress: in-out sine unless a curve is authored.
platform::AnimationCurve DefaultMoveCurve() {
    return platform::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
}
// A bell: up to 0.6 of the hop and back down, so a 2 m hop peaks at 1.2 m.
platform::AnimationCurve DefaultJumpCurve() {
    return platform::AnimationCurve(
        {{0.0f, 0.0f, 0.0f, 2.4f}, {0.5f, 0.6f, 0.0f, 0.0f}, {1.0f, 0.0f, -2.4f, 0.0f}});
}
}  // namespace

std::vector<ThingMoveAnimation*>& ThingMoveAnimation::Flying() {
    static std::vector<ThingMoveAnimation*>* flying = [] {
        auto* v = new std::vector<ThingMoveAnimation*>();
        v->reserve(64);
        return v;
    }();
    return *flying;
}

int ThingMoveAnimation::CarriedTo(const Inventory* aReceiver, const ThingPreset* aPreset) {
    if (!aReceiver || !aPreset) return 0;
    int n = 0;
    for (const ThingMoveAnimation* f : Flying()) {
        if (f->_carries && f->_receiver.Get() == aReceiver && f->_preset && f->_preset->kind == aPreset->kind)
            ++n;
    }
    return n;
}

ThingMoveAnimation* ThingMoveAnimation::Launch(const ThingPreset* aPreset, const platform::Vector3& aFrom,
                                               const platform::Quaternion& aRotation,
                                               platform::Transform* aTarget, float aDuration) {
    if (!aPreset) return nullptr;
    const std::string& pool = aPreset->playroom.effect.name();
    // Checked first: asking the pools for an unknown name would warn for every unit.
    if (pool.empty() || !moxwork::pools::MoxPool::GetContainer(pool)) return nullptr;
    platform::GameObject* copy = moxwork::pools::MoxPool::Get(pool, aFrom, aRotation);
    if (!copy) return nullptr;
    auto* flight = copy->GetComponent<ThingMoveAnimation>();
    if (!flight) {
        if (auto* poolable = copy->GetComponent<moxwork::pools::MoxPoolable>()) poolable->ReturnToPool();
        return nullptr;
    }
    return flight->Move(aFrom, aTarget, aDuration)->SetReturnOnLand(true);
}

void ThingMoveAnimation::StartPointOf(Inventory& aGiver, platform::Vector3& aPosition,
                                      platform::Quaternion& aRotation) {
    // A carrier's unit leaves from the top of its stack, turned as the visual that stood there.
    if (const auto* stack = aGiver.GetComponent<Backpack>()) {
        stack->GetOutputPosition(aPosition, aRotation);
        return;
    }
    aRotation = platform::Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
    aPosition = ThingMovePoint::PointOf(aGiver.gameObject())->position();
}

ThingMoveAnimation* ThingMoveAnimation::Move(const platform::Vector3& aFrom, platform::Transform* aTarget,
                                             float aDuration) {
    if (moveCurve.Empty()) moveCurve = DefaultMoveCurve();
    if (jumpCurve.Empty()) jumpCurve = DefaultJumpCurve();
    transform()->SetPosition(aFrom);
    _from = aFrom;
    _target = aTarget;
    _lastTarget = aTarget ? aTarget->position() : aFrom;
    _elapsed = 0.0f;
    _duration = aDuration;
    _animating = true;
    if (!_listed) {
        Flying().push_back(this);
        _listed = true;
        ++sActive;
    }
    _hop.Kill();
    if (platform::Transform* hop = jumpContainer.Get()) {
        hop->SetLocalPosition(platform::Vector3(0.0f));
        platform::Ref<platform::Transform> ref(hop);
        _hop = platform::tween::FromTo(
                   [ref](const platform::Vector3& aValue) {
                       if (platform::Transform* t = ref.Get()) t->SetLocalPosition(aValue);
                   },
                   platform::Vector3(0.0f), platform::Vector3(0.0f, 2.0f, 0.0f), aDuration)
                   .SetEase(jumpCurve)
                   .SetLink(platform::Ref<platform::Object>(hop->gameObject()));
    }
    return this;
}

ThingMoveAnimation* ThingMoveAnimation::OnComplete(std::function<void(ThingMoveAnimation*)> aCallback) {
    if (aCallback) _callbacks.push_back(std::move(aCallback));
    return this;
}

ThingMoveAnimation* ThingMoveAnimation::SetDelivery(Inventory* aReceiver, ThingPreset* aPreset,
                                                    Inventory* aGiver, bool aUnlock) {
    if (_carries) Deliver();
    _receiver = aReceiver;
    _giver = aGiver;
    _preset = aPreset;
    _unlock = aUnlock;
    _carries = aPreset != nullptr;
    if (_carries) ++sCarried;
    return this;
}

void ThingMoveAnimation::Update() {
    if (!_animating) return;
    _elapsed += platform::Time::deltaTime();
    if (platform::Transform* target = _target.Get()) _lastTarget = target->position();
    const float t = _duration > 0.0f ? std::clamp(_elapsed / _duration, 0.0f, 1.0f) : 1.0f;
    transform()->SetPosition(_from + (_lastTarget - _from) * moveCurve.Evaluate(t));
    if (_elapsed >= _duration) Land();
}

void ThingMoveAnimation::Land() {
    _target = nullptr;
    _animating = false;
    Deliver();
    EventCompleteAnimation.Raise(this);
    // Callbacks are cleared before they run, so one may start a new flight on this copy.
    if (!_callbacks.empty()) {
        _runningCallbacks.swap(_callbacks);
        for (auto& c : _runningCallbacks)
            c(this);
        _runningCallbacks.clear();
    }
    if (!_animating) {
        Forget();
        if (_returnOnLand) {
            _returnOnLand = false;
            ReturnToPool();
        }
    }
}

void ThingMoveAnimation::Deliver() {
    if (!_carries) return;
    _carries = false;
    --sCarried;
    Inventory* receiver = _receiver.Get();
    Inventory* giver = _giver.Get();
    ThingPreset* preset = _preset;
    const bool unlock = _unlock;
    _receiver = nullptr;
    _giver = nullptr;
    _preset = nullptr;
    _unlock = false;
    if (receiver) {
        receiver->Give(preset, 1, 1.0f);
        if (unlock) receiver->Unlock();
    } else if (giver) {
        // The receiver went while the unit was in the air: it goes back where it came from.
        giver->Give(preset, 1, 1.0f);
    }
}

void ThingMoveAnimation::Forget() {
    if (!_listed) return;
    _listed = false;
    --sActive;
    std::erase(Flying(), this);
}

void ThingMoveAnimation::ReturnToPool() {
    _hop.Kill();
    if (auto* poolable = GetComponent<moxwork::pools::MoxPoolable>(); poolable && poolable->Pool()) {
        poolable->ReturnToPool();
    } else if (gameObject()) {
        gameObject()->SetActive(false);
    }
}

void ThingMoveAnimation::OnDisable() {
    // A copy taken out of play mid-flight still delivers its unit: nothing is lost in the air.
    if (_animating) {
        _animating = false;
        Inventory* receiver = _receiver.Get();
        if (receiver && receiver->gameObject()->activeInHierarchy()) {
            Deliver();
        } else if (_carries) {
            // Torn down with the level: there is nobody left to give it to.
            _carries = false;
            --sCarried;
        }
    }
    Forget();
}

void ThingMoveAnimation::OnFreeing() {
    // The world is going (or this copy with it): the holders may be going too, so nothing is given.
    if (_carries) {
        _carries = false;
        --sCarried;
    }
    _animating = false;
    Forget();
}

}  // namespace quarrow
