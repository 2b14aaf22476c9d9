#pragma once
// ThingMoveAnimation: the small pooled copy of a thing that carries one unit along a hopping arc from one
// holder to another. The flight homes in on its target as the target moves (the hero walking off) and
// lands on its final position after the flight's duration.
//
// A flight may carry its unit (SetDelivery): the unit is then given to the receiver when the copy lands,
// and handed back to the giver if the receiver is gone by then, so no unit is ever lost in the air. The
// copy returns to its pool when it lands.

#include <functional>
#include <vector>

#include "platform/core/animation_curve.h"
#include "platform/core/event.h"
#include "platform/core/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/tween/tween.h"

namespace quarrow {

class Inventory;
class ThingPreset;

class ThingMoveAnimation : public platform::Component {
    QUARROW_TYPE(ThingMoveAnimation, platform::Component)
public:
    // Progress of the flight (0..1 -> 0..1) and the easing of the hop.
    platform::AnimationCurve moveCurve;
    platform::AnimationCurve jumpCurve;
    // The child that carries the model and hops.
    platform::Ref<platform::Transform> jumpContainer;

    platform::Event<ThingMoveAnimation*> EventCompleteAnimation;

    static void DeclareFields(platform::Fields<ThingMoveAnimation>& f) {
        f.Add("moveCurve", &ThingMoveAnimation::moveCurve);
        f.Add("jumpCurve", &ThingMoveAnimation::jumpCurve);
        f.Add("jumpContainer", &ThingMoveAnimation::jumpContainer);
    }

    // Starts the flight from aFrom to aTarget (followed as it moves) over aDuration seconds.
    ThingMoveAnimation* Move(const platform::Vector3& aFrom, platform::Transform* aTarget, float aDuration);
    // Adds a one-shot completion callback (called once on landing, then cleared).
    ThingMoveAnimation* OnComplete(std::function<void(ThingMoveAnimation*)> aCallback);
    // The unit this copy carries: on landing, aReceiver.Give(aPreset, 1); if the receiver is gone, the
    // unit goes back to aGiver (when there is one). aUnlock unlocks the receiver on landing.
    ThingMoveAnimation* SetDelivery(Inventory* aReceiver, ThingPreset* aPreset, Inventory* aGiver,
                                    bool aUnlock);
    // Back to its pool (or just deactivated when no pool made it).
    void ReturnToPool();
    // Whether the copy goes back to its pool by itself when it lands (copies from Launch do).
    ThingMoveAnimation* SetReturnOnLand(bool aReturn) {
        _returnOnLand = aReturn;
        return this;
    }

    bool IsAnimating() const { return _animating; }
    bool CarriesUnit() const { return _carries; }
    float Elapsed() const { return _elapsed; }

    // Copies in the air now, and how many of them carry a unit not yet given.
    static int ActiveCount() { return sActive; }
    static int CarriedCount() { return sCarried; }
    // How many units of that preset's kind the flights carry to aReceiver now.
    static int CarriedTo(const Inventory* aReceiver, const ThingPreset* aPreset);

    // A copy of aPreset's flying template from its pool, flying from aFrom (turned to aRotation) to
    // aTarget; null when the preset names no flying template or there is no such pool.
    static ThingMoveAnimation* Launch(const ThingPreset* aPreset, const platform::Vector3& aFrom,
                                      const platform::Quaternion& aRotation, platform::Transform* aTarget,
                                      float aDuration);
    // Where a unit leaves aGiver: the top of its carried stack, else its move point, else its position.
    static void StartPointOf(Inventory& aGiver, platform::Vector3& aPosition,
                             platform::Quaternion& aRotation);

    void Update() override;

protected:
    void OnDisable() override;
    void OnFreeing() override;

private:
    void Land();
    void Deliver();
    void Forget();

    platform::Vector3 _from{0.0f};
    platform::Ref<platform::Transform> _target;
    platform::Vector3 _lastTarget{0.0f};
    float _elapsed = 0.0f;
    float _duration = 0.0f;
    bool _animating = false;
    bool _listed = false;
    platform::Tween _hop;
    std::vector<std::function<void(ThingMoveAnimation*)>> _callbacks;
    // The callbacks being run (kept, so landing reuses both lists' storage).
    std::vector<std::function<void(ThingMoveAnimation*)>> _runningCallbacks;
    bool _returnOnLand = false;

    bool _carries = false;
    bool _unlock = false;
    platform::Ref<Inventory> _receiver;
    platform::Ref<Inventory> _giver;
    ThingPreset* _preset = nullptr;

    static inline int sActive = 0;
    static inline int sCarried = 0;
    static std::vector<ThingMoveAnimation*>& Flying();
};

}  // namespace quarrow
