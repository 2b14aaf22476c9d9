#pragma once
// Animator: plays an AnimatorController on the model it sits on (the object whose children are the
// rig's parts), writes the blended pose to those parts and hands on the root motion.
//
// Each update (in Update, or in FixedUpdate with animatePhysics) every layer advances its states and
// fires the transitions whose conditions hold, the layers' poses are blended over the rig's defaults
// and written to the parts' local placements (on top of the rest pose captured when the animator
// bound), and the base layer's root motion is given to the root-motion receiver, or applied to this
// transform when there is none and applyRootMotion is on. Events passed over are raised last, after
// the pose is written, so handlers may change parameters and states freely.
//
// The animator binds when it first needs to after a controller is set (or the controller is rebuilt):
// that sizes everything once; updates afterwards allocate nothing. Parameters, layers and states may
// be named by text or by id (StringToHash); unknown names are reported once each.

#include <array>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/animation/animation_event_info.h"
#include "platform/animation/animation_event_receiver.h"
#include "platform/animation/animator_controller.h"
#include "platform/animation/animator_hash.h"
#include "platform/animation/animator_state_info.h"
#include "platform/animation/root_motion_receiver.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/fields.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace platform {

class Transform;

class Animator final : public Component {
    QUARROW_TYPE(Animator, Component)
public:
    Animator() = default;
    ~Animator() override = default;

    static int StringToHash(std::string_view aName) { return AnimatorHash(aName); }

    // Set-up.
    AnimatorController* controller() const { return _controller.Get(); }
    // Another controller rebinds at the next use (states and parameters start over); the same one
    // changes nothing.
    void SetController(AnimatorController* aController);
    // Multiplies the pace of every state and of root motion.
    float speed() const { return _speed; }
    void SetSpeed(float aSpeed) { _speed = aSpeed; }
    bool applyRootMotion() const { return _applyRootMotion; }
    void SetApplyRootMotion(bool aApply) { _applyRootMotion = aApply; }
    // True: the animator updates in the physics step (FixedUpdate) instead of the frame (Update).
    bool animatePhysics() const { return _animatePhysics; }
    void SetAnimatePhysics(bool aPhysics) { _animatePhysics = aPhysics; }

    // Where root motion goes: a component that implements IRootMotionReceiver. Without one set, the
    // first such component on this object when the animator binds.
    template <class T>
    void SetRootMotionReceiver(T* aReceiver) {
        static_assert(std::is_base_of_v<Component, T> && std::is_base_of_v<IRootMotionReceiver, T>,
                      "a root-motion receiver is a component implementing IRootMotionReceiver");
        _receiverComponent = aReceiver;
        _receiver = aReceiver;
        _receiverChosen = true;
    }
    // Back to the default receiver: the first one on this object now.
    void ClearRootMotionReceiver();

    // Parameters.
    void SetFloat(std::string_view aName, float aValue) { SetFloat(AnimatorHash(aName), aValue, aName); }
    // Moves the value towards aValue smoothly, reaching it in about aDampTime seconds: call it every
    // update with that update's time.
    void SetFloat(std::string_view aName, float aValue, float aDampTime, float aDeltaTime) {
        SetFloat(AnimatorHash(aName), aValue, aDampTime, aDeltaTime, aName);
    }
    float GetFloat(std::string_view aName) const { return GetFloat(AnimatorHash(aName), aName); }
    void SetInteger(std::string_view aName, int aValue) { SetInteger(AnimatorHash(aName), aValue, aName); }
    int GetInteger(std::string_view aName) const { return GetInteger(AnimatorHash(aName), aName); }
    void SetBool(std::string_view aName, bool aValue) { SetBool(AnimatorHash(aName), aValue, aName); }
    bool GetBool(std::string_view aName) const { return GetBool(AnimatorHash(aName), aName); }
    // A trigger stays set until a transition that tests it fires (or ResetTrigger).
    void SetTrigger(std::string_view aName) { SetTrigger(AnimatorHash(aName), aName); }
    void ResetTrigger(std::string_view aName) { ResetTrigger(AnimatorHash(aName), aName); }
    bool IsTriggerSet(std::string_view aName) const { return IsTriggerSet(AnimatorHash(aName), aName); }
    bool HasParameter(std::string_view aName) const;
    int parameterCount() const;

    // The same by id.
    void SetFloat(int aId, float aValue, std::string_view aName = {});
    void SetFloat(int aId, float aValue, float aDampTime, float aDeltaTime, std::string_view aName = {});
    float GetFloat(int aId, std::string_view aName = {}) const;
    void SetInteger(int aId, int aValue, std::string_view aName = {});
    int GetInteger(int aId, std::string_view aName = {}) const;
    void SetBool(int aId, bool aValue, std::string_view aName = {});
    bool GetBool(int aId, std::string_view aName = {}) const;
    void SetTrigger(int aId, std::string_view aName = {});
    void ResetTrigger(int aId, std::string_view aName = {});
    bool IsTriggerSet(int aId, std::string_view aName = {}) const;

    // Layers.
    int layerCount() const;
    std::string_view GetLayerName(int aLayer) const;
    // -1 when there is none.
    int GetLayerIndex(std::string_view aName) const;
    // The base layer always plays at full weight.
    float GetLayerWeight(int aLayer) const;
    void SetLayerWeight(int aLayer, float aWeight);

    // States. A layer of -1 means the first layer that has the state.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int aLayer) const;
    // The state the layer is cross-fading into; invalid when it is not in a transition.
    AnimatorStateInfo GetNextAnimatorStateInfo(int aLayer) const;
    bool IsInTransition(int aLayer) const;
    bool HasState(int aLayer, int aStateHash) const;
    // Switches at once, at that normalised time.
    void Play(std::string_view aState, int aLayer = -1, float aNormalizedTime = 0.0f) {
        Play(AnimatorHash(aState), aLayer, aNormalizedTime, aState);
    }
    void Play(int aStateHash, int aLayer, float aNormalizedTime, std::string_view aName = {});
    // Cross-fades into the state over aDuration seconds, starting it aFixedTimeOffset seconds in. A fade
    // that is already running is frozen where it is and faded out from there.
    void CrossFadeInFixedTime(std::string_view aState, float aDuration, int aLayer = -1,
                              float aFixedTimeOffset = 0.0f) {
        CrossFadeInFixedTime(AnimatorHash(aState), aDuration, aLayer, aFixedTimeOffset, aState);
    }
    void CrossFadeInFixedTime(int aStateHash, float aDuration, int aLayer, float aFixedTimeOffset,
                              std::string_view aName = {});

    // Root motion of the last update: world-space displacement and turn, and the velocity they make.
    const Vector3& deltaPosition() const { return _deltaPosition; }
    const Quaternion& deltaRotation() const { return _deltaRotation; }
    Vector3 velocity() const { return _velocity; }

    // One update of aDeltaTime seconds by hand (the frame hooks call it with the frame's time).
    void Advance(float aDeltaTime);
    // Forgets states and parameters, puts the previously bound parts back in their rest pose and binds
    // again (capturing the rest pose anew). False when there is nothing to play.
    bool Rebind();
    // Bound to a controller without errors.
    bool isInitialized() const { return _bindOk; }
    // Bumped every time the pose is written, so that code adjusting the pose afterwards (IK) can tell a
    // fresh pose from the one it already adjusted.
    uint32_t poseVersion() const { return _poseVersion; }
    // The transform bound to a rig part, or null (missing from the model, or not bound yet).
    Transform* GetPartTransform(std::string_view aPartName) const;

    // Raised for every clip event the update passed over, in time order per layer. Each event is then
    // delivered to the enabled components on this object that implement IAnimationEventReceiver.
    Event<const AnimationEventInfo&> EventAnimationEvent;

    void Update() override;
    void FixedUpdate() override;

    static void DeclareFields(Fields<Animator>& f) {
        f.Add("controller", &Animator::_controller);
        f.Add("speed", &Animator::_speed);
        f.Add("applyRootMotion", &Animator::_applyRootMotion);
        f.Add("animatePhysics", &Animator::_animatePhysics);
    }

private:
    struct Parameter {
        float f = 0.0f;
        int i = 0;
        bool b = false;
        float velocity = 0.0f;  // of a damped float
    };
    struct Playback {
        int state = -1;
        float time = 0.0f;
        float previousTime = 0.0f;
    };
    struct LayerRuntime {
        Playback current;
        Playback next;
        bool transitioning = false;
        // The fade runs from a frozen pose (an interrupted fade) rather than from the current state.
        bool fromSnapshot = false;
        float fadeElapsed = 0.0f;
        float fadeDuration = 0.0f;
        float weight = 1.0f;
        Vector3 snapshotVelocity{0.0f};
        float snapshotTurn = 0.0f;

        // Any fade is over: the layer plays aPlayback.
        void Settle(const Playback& aPlayback) {
            current = aPlayback;
            next = Playback{};
            transitioning = false;
            fromSnapshot = false;
        }
    };
    struct BoundPart {
        Ref<Transform> transform;
        Vector3 restPosition{0.0f};
        Quaternion restRotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vector3 restScale{1.0f};
    };
    // A sampled state: pose, how much of each channel it animates, root motion rates.
    struct Sample {
        float* pose;
        float* coverage;
        Vector3 velocity{0.0f};
        float turn = 0.0f;  // degrees per second, positive to the left
    };
    using CC = CompiledController;

    bool EnsureBound();
    void FindDefaultReceiver();
    bool EnsureBound() const { return const_cast<Animator*>(this)->EnsureBound(); }
    void RestoreRestPose();
    const CC* Compiled() const;

    int FindParameter(int aId, std::string_view aName, AnimatorParameterType aType) const;
    void WarnOnce(int aKey, const std::string& aMessage) const;
    std::string Describe() const;

    int ResolveState(int aStateHash, int& aLayer, std::string_view aName, const char* aCaller) const;
    void TreeSegment(const CC::State& aState, int& aFirst, int& aSecond, float& aSecondWeight) const;
    const CC::Clip& MotionClip(int aMotion) const;
    // The clip that weighs most in the state now (it has at least one).
    const AnimationClip& DominantClip(const CC::State& aState) const;
    float StateLength(const CC::State& aState) const;
    bool StateLoops(const CC::State& aState) const;
    AnimatorStateInfo Info(const Playback& aPlayback) const;
    float ClipTime(const CC::Clip& aClip, float aNormalizedTime) const;

    void DeliverToComponents(const AnimationEventInfo& aEvent);
    void StepLayer(int aLayer, float aDeltaTime);
    void AdvancePlayback(Playback& aPlayback, float aDeltaTime);
    void CollectEvents(int aLayer);
    void TryTransitions(int aLayer);
    bool ConditionsHold(const CC::Transition& aTransition) const;
    void Fire(int aLayer, const CC::Transition& aTransition);
    void StartFade(int aLayer, int aState, float aDuration, float aNormalizedOffset);
    void SampleState(int aState, float aNormalizedTime, Sample& aOut) const;
    void EvaluateLayer(int aLayer, Sample& aOut);
    void Compose(int aLayer, const Sample& aSample);
    void WritePose();

    float* Snapshot(int aLayer) { return &_snapshots[static_cast<size_t>(aLayer) * _poseSize * 2]; }

    // Authored.
    Ref<AnimatorController> _controller;
    float _speed = 1.0f;
    bool _applyRootMotion = true;
    bool _animatePhysics = false;

    // Root motion receiver.
    Ref<Component> _receiverComponent;
    IRootMotionReceiver* _receiver = nullptr;
    bool _receiverChosen = false;

    // Bound state.
    Ref<AnimatorController> _boundController;
    int _boundVersion = -1;
    bool _bindOk = false;
    size_t _poseSize = 0;  // parts x channels
    std::vector<Parameter> _parameters;
    std::vector<LayerRuntime> _layers;
    std::vector<BoundPart> _parts;
    std::vector<float> _defaults;
    std::vector<float> _result;
    std::vector<float> _poseA, _poseB, _coverageA, _coverageB, _layerPose, _layerCoverage;
    std::vector<float> _snapshots;
    std::vector<AnimationEventInfo> _pendingEvents;
    uint32_t _poseVersion = 0;

    Vector3 _deltaPosition{0.0f};
    Quaternion _deltaRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 _velocity{0.0f};

    // Names already reported as unknown or misused, so that a mistake made every frame is logged once.
    mutable std::array<int, 16> _warned{};
    mutable int _warnedCount = 0;
};

}  // namespace platform
