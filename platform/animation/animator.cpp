/*
 * Plays a compiled state machine on a rigged model and turns the result into part transforms, root
 * motion and events. Public calls go through EnsureBound, which rebinds when the controller or its
 * version changes; the private helpers then rely on that binding. Advance first steps each layer
 * in time, collecting events and starting fades, then samples the layers and composes them bottom
 * to top into one result pose. That pose is written over the rest transforms captured at binding.
 * Root motion follows, and events are raised last because their handlers may change anything here.
 * The pose buffers are shared scratch, sized once in Rebind.
 */
#include "platform/animation/animator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/animation/animation_clip.h"
#include "platform/animation/animation_rig.h"
#include "platform/core/animation_curve.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace platform {
namespace {

constexpr int kScale = static_cast<int>(PoseChannel::Scale);
// WritePose reads kX, kX + 1 and kX + 2 as one offset vector, so the three position channels must
// stay next to each other in PoseChannel.
constexpr int kX = static_cast<int>(PoseChannel::X);
// How many loops of one clip an update may pass over and still raise their events (a longer update
// raises the first ones).
constexpr int kMaxEventLoops = 4;

// The floor makes the result wrap upwards for negative input too: 2.25 gives 0.25 and -0.25 gives
// 0.75.
float Frac(float aValue) {
    return aValue - std::floor(aValue);
}

// The critically damped approach that damped parameters use: no overshoot, about aSmoothTime to arrive.
float SmoothDamp(float aCurrent, float aTarget, float& aVelocity, float aSmoothTime, float aDeltaTime) {
    if (!(aDeltaTime > 0.0f)) return aCurrent;
    const float smooth = std::max(0.0001f, aSmoothTime);
    // The polynomial below stands in for e^-x and keeps the step stable for large delta times.
    // Going from 0 to 1 at rest with a smooth time of 0.1 and a step of 0.05: omega is 20, x is 1,
    // exp is about 0.368, temp is -1, so the result is about 0.263 and the velocity about 7.4.
    const float omega = 2.0f / smooth;
    const float x = omega * aDeltaTime;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = aCurrent - aTarget;
    const float temp = (aVelocity + omega * change) * aDeltaTime;
    aVelocity = (aVelocity - omega * temp) * exp;
    float result = aTarget + (change + temp) * exp;
    // Never past the target.
    if ((aTarget - aCurrent > 0.0f) == (result > aTarget)) {
        result = aTarget;
        aVelocity = 0.0f;
    }
    return result;
}

// The state of that name or full path on the layer, or -1.
int FindState(const CompiledController& aCompiled, int aLayer, int aStateHash) {
    // The index returned counts into the states of the whole controller, not of this layer, which
    // is how Playback and transition targets store it. If two states share a short name, the first
    // one wins; the full path tells them apart.
    const CompiledController::Layer& layer = aCompiled.layers[static_cast<size_t>(aLayer)];
    for (int s = layer.firstState; s < layer.firstState + layer.stateCount; ++s) {
        const CompiledController::State& state = aCompiled.states[static_cast<size_t>(s)];
        if (state.nameHash == aStateHash || state.fullPathHash == aStateHash) return s;
    }
    return -1;
}

}  // namespace

// ---- set-up and binding -------------------------------------------------------------------------

void Animator::SetController(AnimatorController* aController) {
    // Setting the same controller again changes nothing, so the states that are playing carry on.
    // Otherwise only the binding is invalidated here; the next call that reaches EnsureBound does
    // the actual work.
    if (_controller == Ref<AnimatorController>(aController) && _controller) return;
    _controller = aController;
    _bindOk = false;
    _boundVersion = -1;
}

// The receiver is kept both as interface and as component, and Advance calls it only while both
// are set. An implementation that is not a Component is therefore dropped.
void Animator::FindDefaultReceiver() {
    _receiver = gameObject() ? gameObject()->GetComponent<IRootMotionReceiver>() : nullptr;
    _receiverComponent = _receiver ? dynamic_cast<Component*>(_receiver) : nullptr;
    if (!_receiverComponent) _receiver = nullptr;
}

// Clearing the flag matters beyond this call: Rebind looks for a receiver on the object again only
// while none was chosen explicitly.
void Animator::ClearRootMotionReceiver() {
    _receiverChosen = false;
    FindDefaultReceiver();
}

// Going through EnsureBound means that even a plain query can rebind, which resets parameters and
// states if the controller's version has moved on. The pointer belongs to the bound controller, so
// fetch it afresh instead of keeping it.
const CompiledController* Animator::Compiled() const {
    if (!EnsureBound()) return nullptr;
    return &_boundController->compiled();
}

std::string Animator::Describe() const {
    std::string who = "Animator on '" + (gameObject() ? gameObject()->name() : std::string("?")) + "'";
    if (const AnimatorController* c = _controller.Get()) who += " (controller '" + c->path() + "')";
    return who;
}

// Keys are remembered per binding: Rebind sets the count back to zero, so a mistake that is still
// there is reported again after a controller change.
void Animator::WarnOnce(int aKey, const std::string& aMessage) const {
    for (int i = 0; i < _warnedCount; ++i) {
        if (_warned[static_cast<size_t>(i)] == aKey) return;
    }
    if (_warnedCount < static_cast<int>(_warned.size())) _warned[static_cast<size_t>(_warnedCount++)] = aKey;
    log::Warning(Describe() + ": " + aMessage, this);
}

// Puts the model back as Rebind found it, skipping parts whose transform is gone, and forgets the
// bindings. A second call does nothing, as the list is then empty.
void Animator::RestoreRestPose() {
    for (BoundPart& p : _parts) {
        if (Transform* t = p.transform.Get()) {
            t->SetLocalPositionAndRotation(p.restPosition, p.restRotation);
            t->SetLocalScale(p.restScale);
        }
    }
    _parts.clear();
}

bool Animator::EnsureBound() {
    AnimatorController* c = _controller.Get();
    // A failed binding counts as bound as well: _bindOk then answers false without another
    // attempt, until the controller or its version changes. A _boundVersion of -1 forces a rebind.
    if (_boundVersion >= 0 && c && _boundController == Ref<AnimatorController>(c) &&
        _boundVersion == c->version()) {
        return _bindOk;
    }
    if (!c) {
        _bindOk = false;
        return false;
    }
    return Rebind();
}

bool Animator::Rebind() {
    // This has to come before the rest transforms are read further down. Otherwise the current
    // animated pose would be captured as the rest pose, and each rebind would add another pose on
    // top.
    RestoreRestPose();
    AnimatorController* c = _controller.Get();
    _boundController = c;
    // The version is recorded before the validity check, so that an invalid controller logs its
    // error once and not on each update.
    _boundVersion = c ? c->version() : -1;
    _bindOk = false;
    _warnedCount = 0;
    if (!c) return false;
    if (!c->IsValid()) {
        log::Error(
            Describe() + ": the controller has errors (see the messages when it loaded); nothing plays.",
            this);
        return false;
    }
    const CC& cc = c->compiled();
    const AnimationRig& rig = *cc.rig;
    const size_t parts = static_cast<size_t>(cc.partCount);
    _poseSize = parts * kPoseChannelCount;

    _parameters.assign(cc.parameters.size(), Parameter{});
    for (size_t i = 0; i < cc.parameters.size(); ++i) {
        const CC::Parameter& p = cc.parameters[i];
        Parameter& v = _parameters[i];
        v.f = p.type == AnimatorParameterType::Float ? p.defaultValue : 0.0f;
        // Int defaults are authored as floats and rounded to the nearest whole number, so 2.6
        // becomes 3. Triggers match none of the three cases and start unset.
        v.i = p.type == AnimatorParameterType::Int ? static_cast<int>(std::lround(p.defaultValue)) : 0;
        v.b = p.type == AnimatorParameterType::Bool && p.defaultValue != 0.0f;
    }
    _layers.assign(cc.layers.size(), LayerRuntime{});
    for (size_t l = 0; l < cc.layers.size(); ++l) {
        _layers[l].current.state = cc.layers[l].defaultState;
        // The base layer has nothing beneath it to blend with, so its authored weight is ignored;
        // SetLayerWeight keeps to the same rule.
        _layers[l].weight = l == 0 ? 1.0f : cc.layers[l].weight;
    }

    _defaults.resize(_poseSize);
    for (size_t p = 0; p < parts; ++p) {
        std::copy_n(rig.Defaults(static_cast<int>(p)), kPoseChannelCount, &_defaults[p * kPoseChannelCount]);
    }
    for (auto* buffer :
         {&_result, &_poseA, &_poseB, &_coverageA, &_coverageB, &_layerPose, &_layerCoverage}) {
        buffer->assign(_poseSize, 0.0f);
    }
    // Each layer owns two consecutive blocks of _poseSize floats, the frozen pose and then its
    // coverage. StartFade writes them and EvaluateLayer reads them in that order.
    _snapshots.assign(_poseSize * 2 * cc.layers.size(), 0.0f);
    // The reserved capacity is also the limit that CollectEvents checks, so collecting never
    // reallocates. With maxEvents at 3 and two layers it asks for 2 * 4 * 3 * 2 = 48 entries;
    // small controllers get 32.
    _pendingEvents.clear();
    _pendingEvents.reserve(static_cast<size_t>(
        std::max(32, 2 * kMaxEventLoops * cc.maxEvents * static_cast<int>(cc.layers.size()))));

    _parts.resize(parts);
    Transform* root = transform();
    for (size_t p = 0; p < parts; ++p) {
        const RigPart& part = rig.parts[p];
        Transform* t = root ? root->Find(part.path) : nullptr;
        BoundPart& b = _parts[p];
        // A missing part keeps its slot with a null transform, so that indices in _parts go on
        // matching those of the rig. WritePose passes over it.
        b.transform = t;
        if (!t) {
            if (!part.optional) {
                log::Warning(Describe() + ": the model has no '" + part.path + "' for rig part '" +
                                 part.name + "' (rig '" + rig.path() + "'); that part does not animate.",
                             this);
            }
            continue;
        }
        b.restPosition = t->localPosition();
        b.restRotation = t->localRotation();
        b.restScale = t->localScale();
    }

    if (!_receiverChosen) FindDefaultReceiver();
    _deltaPosition = Vector3(0.0f);
    _deltaRotation = IdentityRotation();
    _velocity = Vector3(0.0f);
    _bindOk = true;
    return true;
}

// Returns null for a name the rig does not know as well as for a known part that the model lacks.
Transform* Animator::GetPartTransform(std::string_view aPartName) const {
    const CC* cc = Compiled();
    if (!cc) return nullptr;
    const int part = cc->rig->FindPart(aPartName);
    return part < 0 ? nullptr : _parts[static_cast<size_t>(part)].transform.Get();
}

// ---- parameters -----------------------------------------------------------------------------------

int Animator::FindParameter(int aId, std::string_view aName, AnimatorParameterType aType) const {
    const CC* cc = Compiled();
    if (!cc) return -1;
    for (size_t i = 0; i < cc->parameters.size(); ++i) {
        const CC::Parameter& p = cc->parameters[i];
        // Parameters are matched by hash alone; the name only serves the message. A wrong type
        // counts as not found, so setters leave the value alone and getters return zero or false.
        // Both warnings use the id as their key, so one id is reported once per binding.
        if (p.hash != aId) continue;
        if (p.type != aType) {
            WarnOnce(aId, "parameter '" + p.name + "' is of type " + std::string(EnumToName(p.type)) +
                              ", not " + std::string(EnumToName(aType)) + "; left as it is");
            return -1;
        }
        return static_cast<int>(i);
    }
    std::string known;
    for (const CC::Parameter& p : cc->parameters)
        known += (known.empty() ? "" : ", ") + p.name;
    WarnOnce(aId, "no parameter " +
                      (aName.empty() ? "with id " + std::to_string(aId) : "'" + std::string(aName) + "'") +
                      " (the controller declares: " + (known.empty() ? "none" : known) + ")");
    return -1;
}

// Unlike the getters this stays silent when the parameter is missing, and it does not look at the
// type, so it suits code that serves several controllers.
bool Animator::HasParameter(std::string_view aName) const {
    const CC* cc = Compiled();
    if (!cc) return false;
    const int id = AnimatorHash(aName);
    return std::any_of(cc->parameters.begin(), cc->parameters.end(),
                       [id](const CC::Parameter& p) { return p.hash == id; });
}

int Animator::parameterCount() const {
    const CC* cc = Compiled();
    return cc ? static_cast<int>(cc->parameters.size()) : 0;
}

void Animator::SetFloat(int aId, float aValue, std::string_view aName) {
    const int i = FindParameter(aId, aName, AnimatorParameterType::Float);
    if (i < 0) return;
    _parameters[static_cast<size_t>(i)].f = aValue;
    // Dropping the velocity makes a later damped call start from rest instead of carrying on an
    // old movement.
    _parameters[static_cast<size_t>(i)].velocity = 0.0f;
}

void Animator::SetFloat(int aId, float aValue, float aDampTime, float aDeltaTime, std::string_view aName) {
    const int i = FindParameter(aId, aName, AnimatorParameterType::Float);
    if (i < 0) return;
    Parameter& p = _parameters[static_cast<size_t>(i)];
    // Without a positive damp time this is the plain setter. With one, each call moves only part
    // of the way, so the caller has to repeat it every update with the time that has passed; a
    // zero delta time leaves the value where it is.
    if (!(aDampTime > 0.0f)) {
        p.f = aValue;
        p.velocity = 0.0f;
        return;
    }
    p.f = SmoothDamp(p.f, aValue, p.velocity, aDampTime, aDeltaTime);
}

float Animator::GetFloat(int aId, std::string_view aName) const {
    const int i = FindParameter(aId, aName, AnimatorParameterType::Float);
    return i < 0 ? 0.0f : _parameters[static_cast<size_t>(i)].f;
}

void Animator::SetInteger(int aId, int aValue, std::string_view aName) {
    const int i = FindParameter(aId, aName, AnimatorParameterType::Int);
    if (i >= 0) _parameters[static_cast<size_t>(i)].i = aValue;
}

int Animator::GetInteger(int aId, std::string_view aName) const {
    const int i = FindParameter(aId, aName, AnimatorParameterType::Int);
    return i < 0 ? 0 : _parameters[static_cast<size_t>(i)].i;
}

void Animator::SetBool(int aId, bool aValue, std::string_view aName) {
    const int i = FindParameter(aId, aName, AnimatorParameterType::Bool);
    if (i >= 0) _parameters[static_cast<size_t>(i)].b = aValue;
}

bool Animator::GetBool(int aId, std::string_view aName) const {
    const int i = FindParameter(aId, aName, AnimatorParameterType::Bool);
    return i >= 0 && _parameters[static_cast<size_t>(i)].b;
}

// The flag stays up until a transition that tests it fires or ResetTrigger lowers it, so a trigger
// set while a fade is running can still take effect afterwards.
void Animator::SetTrigger(int aId, std::string_view aName) {
    const int i = FindParameter(aId, aName, AnimatorParameterType::Trigger);
    if (i >= 0) _parameters[static_cast<size_t>(i)].b = true;
}

void Animator::ResetTrigger(int aId, std::string_view aName) {
    const int i = FindParameter(aId, aName, AnimatorParameterType::Trigger);
    if (i >= 0) _parameters[static_cast<size_t>(i)].b = false;
}

bool Animator::IsTriggerSet(int aId, std::string_view aName) const {
    const int i = FindParameter(aId, aName, AnimatorParameterType::Trigger);
    return i >= 0 && _parameters[static_cast<size_t>(i)].b;
}

// ---- layers and states ----------------------------------------------------------------------------

int Animator::layerCount() const {
    const CC* cc = Compiled();
    return cc ? static_cast<int>(cc->layers.size()) : 0;
}

std::string_view Animator::GetLayerName(int aLayer) const {
    const CC* cc = Compiled();
    if (!cc || aLayer < 0 || aLayer >= static_cast<int>(cc->layers.size())) return {};
    return cc->layers[static_cast<size_t>(aLayer)].name;
}

int Animator::GetLayerIndex(std::string_view aName) const {
    const CC* cc = Compiled();
    if (!cc) return -1;
    for (size_t l = 0; l < cc->layers.size(); ++l) {
        if (cc->layers[l].name == aName) return static_cast<int>(l);
    }
    return -1;
}

float Animator::GetLayerWeight(int aLayer) const {
    if (!EnsureBound() || aLayer < 0 || aLayer >= static_cast<int>(_layers.size())) return 0.0f;
    return _layers[static_cast<size_t>(aLayer)].weight;
}

void Animator::SetLayerWeight(int aLayer, float aWeight) {
    if (!EnsureBound()) return;
    if (aLayer < 0 || aLayer >= static_cast<int>(_layers.size())) {
        // Mixing the layer number into the key lets each wrong index be reported once on its own.
        WarnOnce(AnimatorHash("SetLayerWeight") ^ aLayer,
                 "SetLayerWeight: there is no layer " + std::to_string(aLayer));
        return;
    }
    if (aLayer == 0) return;  // the base layer always plays in full
    _layers[static_cast<size_t>(aLayer)].weight = std::clamp(aWeight, 0.0f, 1.0f);
}

// A layer of -1 searches all layers from the base upwards and takes the first match, writing the
// layer it found back to aLayer. With three layers, -1 visits 0 to 2, while 2 visits only layer 2.
int Animator::ResolveState(int aStateHash, int& aLayer, std::string_view aName, const char* aCaller) const {
    const CC* cc = Compiled();
    if (!cc) return -1;
    const int layers = static_cast<int>(cc->layers.size());
    if (aLayer >= layers || aLayer < -1) {
        // The altered key keeps this message apart from the one for an unknown state further down,
        // which uses the plain hash.
        WarnOnce(aStateHash ^ 0x5f3759df,
                 std::string(aCaller) + ": there is no layer " + std::to_string(aLayer));
        return -1;
    }
    for (int l = aLayer < 0 ? 0 : aLayer; l < (aLayer < 0 ? layers : aLayer + 1); ++l) {
        const int s = FindState(*cc, l, aStateHash);
        if (s >= 0) {
            aLayer = l;
            return s;
        }
    }
    const std::string what =
        aName.empty() ? "with id " + std::to_string(aStateHash) : "'" + std::string(aName) + "'";
    WarnOnce(aStateHash,
             std::string(aCaller) + ": no state " + what +
                 (aLayer < 0 ? " on any layer"
                             : " on layer '" + cc->layers[static_cast<size_t>(aLayer)].name + "'"));
    return -1;
}

bool Animator::HasState(int aLayer, int aStateHash) const {
    const CC* cc = Compiled();
    if (!cc || aLayer < 0 || aLayer >= static_cast<int>(cc->layers.size())) return false;
    return FindState(*cc, aLayer, aStateHash) >= 0;
}

// Finds the two neighbouring motions around the tree parameter and the share of the second. With
// thresholds 0, 2 and 6 and a value of 3 it picks the second and third motion with a weight of (3
// - 2) / (6 - 2) = 0.25. Values outside the range hold the end motion. A state without motions
// still gets an index back, so callers must check motionCount first.
void Animator::TreeSegment(const CC::State& aState, int& aFirst, int& aSecond, float& aSecondWeight) const {
    aFirst = aSecond = aState.firstMotion;
    aSecondWeight = 0.0f;
    if (aState.motionCount <= 1 || aState.treeParameter < 0) return;
    const CC& cc = _boundController->compiled();
    const float v = _parameters[static_cast<size_t>(aState.treeParameter)].f;
    const int last = aState.firstMotion + aState.motionCount - 1;
    if (!(v > cc.motions[static_cast<size_t>(aState.firstMotion)].threshold)) return;
    if (v >= cc.motions[static_cast<size_t>(last)].threshold) {
        aFirst = aSecond = last;
        return;
    }
    for (int m = aState.firstMotion; m < last; ++m) {
        const float t0 = cc.motions[static_cast<size_t>(m)].threshold;
        const float t1 = cc.motions[static_cast<size_t>(m + 1)].threshold;
        // The value is known to be at or above t0 here, from the first check or the previous
        // round, so t1 is greater than t0 and the division is sound. Equal thresholds are stepped
        // over.
        if (v < t1) {
            aFirst = m;
            aSecond = m + 1;
            aSecondWeight = (v - t0) / (t1 - t0);
            return;
        }
    }
}

const CompiledController::Clip& Animator::MotionClip(int aMotion) const {
    const CC& cc = _boundController->compiled();
    return cc.clips[static_cast<size_t>(cc.motions[static_cast<size_t>(aMotion)].clip)];
}

// Decides looping and events for a blend, where mixing makes no sense. An even split goes to the
// first clip. The state must have at least one motion.
const AnimationClip& Animator::DominantClip(const CC::State& aState) const {
    int a = 0, b = 0;
    float w = 0.0f;
    TreeSegment(aState, a, b, w);
    return *MotionClip(w > 0.5f ? b : a).clip;
}

float Animator::StateLength(const CC::State& aState) const {
    // A state without motions counts as one second long, so its normalized time still advances and
    // exit times can be reached. Blends use the weighted mean: clips of 1.0 and 0.5 seconds at a
    // weight of 0.25 give 0.875.
    if (aState.motionCount == 0) return 1.0f;
    int a = 0, b = 0;
    float w = 0.0f;
    TreeSegment(aState, a, b, w);
    return MotionClip(a).clip->length * (1.0f - w) + MotionClip(b).clip->length * w;
}

bool Animator::StateLoops(const CC::State& aState) const {
    return aState.motionCount > 0 && DominantClip(aState).loop;
}

AnimatorStateInfo Animator::Info(const Playback& aPlayback) const {
    AnimatorStateInfo info;
    if (aPlayback.state < 0) return info;
    const CC::State& s = _boundController->compiled().states[static_cast<size_t>(aPlayback.state)];
    info.name = s.name;
    info.fullPath = s.fullPath;
    info.nameHash = s.nameHash;
    info.fullPathHash = s.fullPathHash;
    // The time is passed on unwrapped: 2.25 means a quarter of the way through the third loop.
    info.normalizedTime = aPlayback.time;
    info.length = StateLength(s);
    info.speed = s.speed;
    info.loop = StateLoops(s);
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int aLayer) const {
    if (!EnsureBound() || aLayer < 0 || aLayer >= static_cast<int>(_layers.size())) return {};
    return Info(_layers[static_cast<size_t>(aLayer)].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int aLayer) const {
    if (!EnsureBound() || aLayer < 0 || aLayer >= static_cast<int>(_layers.size())) return {};
    const LayerRuntime& layer = _layers[static_cast<size_t>(aLayer)];
    return layer.transitioning ? Info(layer.next) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int aLayer) const {
    if (!EnsureBound() || aLayer < 0 || aLayer >= static_cast<int>(_layers.size())) return false;
    return _layers[static_cast<size_t>(aLayer)].transitioning;
}

void Animator::Play(int aStateHash, int aLayer, float aNormalizedTime, std::string_view aName) {
    int layer = aLayer;
    const int state = ResolveState(aStateHash, layer, aName, "Play");
    if (state < 0) return;
    // A zero duration makes StartFade switch at once, even in the middle of a fade. The start time
    // is in units of the state's length, unlike the seconds that CrossFadeInFixedTime takes.
    StartFade(layer, state, 0.0f, std::max(0.0f, aNormalizedTime));
}

void Animator::CrossFadeInFixedTime(int aStateHash, float aDuration, int aLayer, float aFixedTimeOffset,
                                    std::string_view aName) {
    int layer = aLayer;
    const int state = ResolveState(aStateHash, layer, aName, "CrossFadeInFixedTime");
    if (state < 0) return;
    // The length depends on the tree parameter at the moment of the call. An offset of 0.3 seconds
    // into a state 1.2 seconds long becomes a normalized 0.25.
    const float length = StateLength(_boundController->compiled().states[static_cast<size_t>(state)]);
    const float offset = length > 0.0f ? std::max(0.0f, aFixedTimeOffset) / length : 0.0f;
    StartFade(layer, state, std::max(0.0f, aDuration), offset);
}

// ---- stepping ------------------------------------------------------------------------------------

void Animator::Update() {
    // Update and FixedUpdate test the same flag in opposite ways, so just one of them drives the
    // animation.
    if (!_animatePhysics) Advance(Time::deltaTime());
}

void Animator::FixedUpdate() {
    if (_animatePhysics) Advance(Time::deltaTime());
}

void Animator::AdvancePlayback(Playback& aPlayback, float aDeltaTime) {
    // Stored before any return, so a playback that does not move covers an empty range and raises
    // no events.
    aPlayback.previousTime = aPlayback.time;
    if (aPlayback.state < 0) return;
    const CC::State& s = _boundController->compiled().states[static_cast<size_t>(aPlayback.state)];
    const float length = StateLength(s);
    // Time is kept in units of the state's length and is not wrapped. A step of 0.1 seconds at
    // speed 2 in a state 0.8 seconds long adds 0.25.
    if (length > 0.0f) aPlayback.time += aDeltaTime * s.speed / length;
}

// All conditions must hold, so a transition without any always passes; together with an exit time
// it simply follows on when the state has played.
bool Animator::ConditionsHold(const CC::Transition& aTransition) const {
    const CC& cc = _boundController->compiled();
    for (int c = aTransition.firstCondition; c < aTransition.firstCondition + aTransition.conditionCount;
         ++c) {
        const CC::Condition& cond = cc.conditions[static_cast<size_t>(c)];
        const Parameter& p = _parameters[static_cast<size_t>(cond.parameter)];
        const AnimatorParameterType type = cc.parameters[static_cast<size_t>(cond.parameter)].type;
        const float value = type == AnimatorParameterType::Float ? p.f : static_cast<float>(p.i);
        bool holds = false;
        switch (cond.mode) {
            case AnimatorConditionMode::If:
                holds = p.b;
                break;
            case AnimatorConditionMode::IfNot:
                holds = !p.b;
                break;
            case AnimatorConditionMode::Greater:
                holds = value > cond.threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = value < cond.threshold;
                break;
            case AnimatorConditionMode::Equals:
                holds = p.i == static_cast<int>(std::lround(cond.threshold));
                break;
            case AnimatorConditionMode::NotEquals:
                holds = p.i != static_cast<int>(std::lround(cond.threshold));
                break;
        }
        if (!holds) return false;
    }
    return true;
}

void Animator::Fire(int aLayer, const CC::Transition& aTransition) {
    const CC& cc = _boundController->compiled();
    for (int c = aTransition.firstCondition; c < aTransition.firstCondition + aTransition.conditionCount;
         ++c) {
        const CC::Condition& cond = cc.conditions[static_cast<size_t>(c)];
        // Triggers are spent only here, when the transition is really taken, and only those this
        // transition tests. One that failed on another condition keeps its triggers for a later
        // update.
        if (cc.parameters[static_cast<size_t>(cond.parameter)].type == AnimatorParameterType::Trigger) {
            _parameters[static_cast<size_t>(cond.parameter)].b = false;
        }
    }
    StartFade(aLayer, aTransition.target, aTransition.duration, aTransition.offset);
}

void Animator::TryTransitions(int aLayer) {
    const CC& cc = _boundController->compiled();
    const CC::Layer& layer = cc.layers[static_cast<size_t>(aLayer)];
    LayerRuntime& run = _layers[static_cast<size_t>(aLayer)];
    // During a fade the layer already counts as being in the state it is heading for, so an
    // any-state transition does not keep restarting the fade to its own target unless it allows
    // that.
    const int destination = run.transitioning ? run.next.state : run.current.state;
    for (int t = layer.firstAnyTransition; t < layer.firstAnyTransition + layer.anyTransitionCount; ++t) {
        const CC::Transition& tr = cc.transitions[static_cast<size_t>(t)];
        if (tr.target == destination && !tr.canTransitionToSelf) continue;
        if (ConditionsHold(tr)) {
            Fire(aLayer, tr);
            return;
        }
    }
    // A fade that is running finishes before the state it leaves may start another.
    if (run.transitioning || run.current.state < 0) return;
    const CC::State& state = cc.states[static_cast<size_t>(run.current.state)];
    for (int t = state.firstTransition; t < state.firstTransition + state.transitionCount; ++t) {
        const CC::Transition& tr = cc.transitions[static_cast<size_t>(t)];
        // The time is unwrapped, so an exit time of 0.9 is passed for good once reached: at 1.4
        // the transition may still fire as soon as its conditions hold.
        if (tr.hasExitTime && run.current.time < tr.exitTime) continue;
        if (ConditionsHold(tr)) {
            Fire(aLayer, tr);
            return;
        }
    }
}

void Animator::StartFade(int aLayer, int aState, float aDuration, float aNormalizedOffset) {
    LayerRuntime& run = _layers[static_cast<size_t>(aLayer)];
    // Time and previous time start out equal, so events before the offset are not raised, while
    // one exactly at the offset falls into the first step.
    const Playback start{aState, aNormalizedOffset, aNormalizedOffset};
    if (aDuration <= 0.0f) {
        run.Settle(start);
        return;
    }
    if (run.transitioning) {
        // Freeze what the layer shows now and fade out from that.
        Sample frozen{_layerPose.data(), _layerCoverage.data()};
        // Must run before the playbacks and fade times below are overwritten, as it reads the old
        // fade. The shared layer buffers are free at this point: Advance steps all layers before
        // it samples any.
        EvaluateLayer(aLayer, frozen);
        float* snapshot = Snapshot(aLayer);
        std::copy_n(_layerPose.data(), _poseSize, snapshot);
        std::copy_n(_layerCoverage.data(), _poseSize, snapshot + _poseSize);
        run.snapshotVelocity = frozen.velocity;
        run.snapshotTurn = frozen.turn;
        // From here on the interrupted state is still advanced and reported as current, but the
        // frozen snapshot supplies the pose and root motion faded out.
        run.current = run.next;
        run.fromSnapshot = true;
    } else {
        run.fromSnapshot = false;
    }
    run.next = start;
    run.transitioning = true;
    run.fadeElapsed = 0.0f;
    run.fadeDuration = aDuration;
}

// For a clip of 0.8 seconds, a normalized 2.25 gives 0.2 when it loops and 0.8 when it does not,
// so a finished clip holds its last pose.
float Animator::ClipTime(const CC::Clip& aClip, float aNormalizedTime) const {
    const AnimationClip& clip = *aClip.clip;
    if (clip.loop) return Frac(aNormalizedTime) * clip.length;
    return std::clamp(aNormalizedTime, 0.0f, 1.0f) * clip.length;
}

void Animator::CollectEvents(int aLayer) {
    const LayerRuntime& run = _layers[static_cast<size_t>(aLayer)];
    // During a fade only the incoming state raises events, so the outgoing one does not add
    // footsteps or hits of its own. Playback that stands still or runs backwards raises none.
    const Playback& p = run.transitioning ? run.next : run.current;
    if (p.state < 0 || !(p.time > p.previousTime)) return;
    const CC& cc = _boundController->compiled();
    const CC::State& s = cc.states[static_cast<size_t>(p.state)];
    if (s.motionCount == 0) return;
    const AnimationClip& ac = DominantClip(s);
    if (ac.events.empty()) return;
    const float length = ac.length;
    // The update covered clip times [from, to): unwrapped on loops, where an event recurs every length.
    const float from = p.previousTime * length;
    const float to = p.time * length;
    for (const ClipEvent& e : ac.events) {
        int loops = 0;
        float at = e.time;
        // Jumps to the first recurrence at or after the start of the range. With a length of 1, an
        // event at 0.25 and a range from 1.9 to 2.3, it adds ceil(1.65) = 2 loops and lands on
        // 2.25.
        if (ac.loop) at += std::ceil((from - e.time) / length) * length;
        // The end is exclusive, so an event exactly there waits for the next update and is not
        // raised twice. An event at the very end of a clip that does not loop still comes, since
        // the time runs on past 1.
        while (at < to && loops < kMaxEventLoops) {
            if (at >= from) {
                if (_pendingEvents.size() == _pendingEvents.capacity()) {
                    WarnOnce(AnimatorHash("events"),
                             "more clip events in one update than it can hold; the rest are dropped");
                    return;
                }
                _pendingEvents.push_back(AnimationEventInfo{e.name, e.time, aLayer, s.nameHash, &ac});
            }
            if (!ac.loop) break;
            at += length;
            ++loops;
        }
    }
}

void Animator::StepLayer(int aLayer, float aDeltaTime) {
    LayerRuntime& run = _layers[static_cast<size_t>(aLayer)];
    AdvancePlayback(run.current, aDeltaTime);
    if (run.transitioning) {
        AdvancePlayback(run.next, aDeltaTime);
        run.fadeElapsed += aDeltaTime;
        // A hair of tolerance, so that updates adding up to the duration in decimal finish the fade.
        if (run.fadeElapsed + 1e-5f >= run.fadeDuration) run.Settle(run.next);
    }
    // Events are read before transitions are tried, because a new fade replaces the playback whose
    // range they come from.
    CollectEvents(aLayer);
    TryTransitions(aLayer);
}

// ---- sampling and blending -----------------------------------------------------------------------

void Animator::SampleState(int aState, float aNormalizedTime, Sample& aOut) const {
    // Starting from the defaults and adding weighted differences lets a channel that only one clip
    // animates blend towards its default: with a default of 10 and one clip at 30 with a weight of
    // 0.75 the result is 25.
    std::copy(_defaults.begin(), _defaults.end(), aOut.pose);
    std::fill_n(aOut.coverage, _poseSize, 0.0f);
    aOut.velocity = Vector3(0.0f);
    aOut.turn = 0.0f;
    if (aState < 0) return;
    const CC& cc = _boundController->compiled();
    const CC::State& s = cc.states[static_cast<size_t>(aState)];
    if (s.motionCount == 0) return;
    int motions[2] = {0, 0};
    float weights[2] = {1.0f, 0.0f};
    TreeSegment(s, motions[0], motions[1], weights[1]);
    weights[0] = 1.0f - weights[1];
    for (int k = 0; k < 2; ++k) {
        if (weights[k] <= 0.0f) continue;
        const CC::Clip& clip = MotionClip(motions[k]);
        // Both clips are sampled at the same normalized time, which keeps clips of different
        // lengths in step, such as the footfalls of a walk and a run.
        const float t = ClipTime(clip, aNormalizedTime);
        for (int b = clip.firstBinding; b < clip.firstBinding + clip.bindingCount; ++b) {
            const CC::Binding& binding = cc.bindings[static_cast<size_t>(b)];
            const size_t i =
                static_cast<size_t>(binding.part) * kPoseChannelCount + static_cast<size_t>(binding.channel);
            aOut.pose[i] += weights[k] * (binding.curve->Evaluate(t) - _defaults[i]);
        }
        aOut.velocity += weights[k] * clip.clip->rootVelocity;
    }
    const uint8_t* animated = &cc.animated[s.animatedOffset];
    for (size_t i = 0; i < _poseSize; ++i)
        aOut.coverage[i] = animated[i];
    // The clips play faster or slower by the state's speed, so the ground they cover has to scale
    // with it or the feet would slide.
    aOut.velocity *= s.speed;
    if (s.turnParameter >= 0) aOut.turn = _parameters[static_cast<size_t>(s.turnParameter)].f * s.turnSpeed;
}

void Animator::EvaluateLayer(int aLayer, Sample& aOut) {
    LayerRuntime& run = _layers[static_cast<size_t>(aLayer)];
    if (!run.transitioning) {
        SampleState(run.current.state, run.current.time, aOut);
        return;
    }
    const float t = std::clamp(run.fadeElapsed / run.fadeDuration, 0.0f, 1.0f);
    Sample from{_poseA.data(), _coverageA.data()};
    if (run.fromSnapshot) {
        float* snapshot = Snapshot(aLayer);
        from.pose = snapshot;
        from.coverage = snapshot + _poseSize;
        from.velocity = run.snapshotVelocity;
        from.turn = run.snapshotTurn;
    } else {
        SampleState(run.current.state, run.current.time, from);
    }
    Sample to{_poseB.data(), _coverageB.data()};
    SampleState(run.next.state, run.next.time, to);
    for (size_t i = 0; i < _poseSize; ++i) {
        // Each side counts only as far as it animates the channel. If the old state holds 20 and
        // the new one does not animate it, a quarter into the fade the pose is still 20 but the
        // coverage is 0.75, so Compose lets the layers below show through gradually. If both
        // animate it, 20 and 40 give 25.
        const float ca = from.coverage[i] * (1.0f - t);
        const float cb = to.coverage[i] * t;
        const float c = ca + cb;
        aOut.coverage[i] = c;
        aOut.pose[i] = c > 0.0f ? (ca * from.pose[i] + cb * to.pose[i]) / c : _defaults[i];
    }
    aOut.velocity = from.velocity * (1.0f - t) + to.velocity * t;
    aOut.turn = from.turn * (1.0f - t) + to.turn * t;
}

void Animator::Compose(int aLayer, const Sample& aSample) {
    const CC& cc = _boundController->compiled();
    const CC::Layer& layer = cc.layers[static_cast<size_t>(aLayer)];
    const float weight = _layers[static_cast<size_t>(aLayer)].weight;
    const float* mask = layer.mask >= 0 ? cc.rig->MaskWeights(layer.mask) : nullptr;
    const bool additive = layer.blending == AnimatorLayerBlending::Additive;
    for (int p = 0; p < cc.partCount; ++p) {
        const float partWeight = weight * (mask ? mask[p] : 1.0f);
        if (partWeight <= 0.0f) continue;
        const size_t base = static_cast<size_t>(p) * kPoseChannelCount;
        for (size_t i = base; i < base + kPoseChannelCount; ++i) {
            // Layer weight, mask and coverage multiply into one share. With a result of 30, a
            // sample of 50, a default of 10 and a share of 0.5, an override layer gives 40 and an
            // additive one 30 + 20 = 50. Layers must come in ascending order, since an override
            // blends with what is already there.
            const float f = partWeight * aSample.coverage[i];
            if (f <= 0.0f) continue;
            if (additive) {
                _result[i] += f * (aSample.pose[i] - _defaults[i]);
            } else {
                _result[i] += f * (aSample.pose[i] - _result[i]);
            }
        }
    }
}

void Animator::WritePose() {
    const AnimationRig& rig = *_boundController->compiled().rig;
    for (size_t p = 0; p < _parts.size(); ++p) {
        BoundPart& part = _parts[p];
        Transform* t = part.transform.Get();
        if (!t) continue;
        const float* ch = &_result[p * kPoseChannelCount];
        // Built from the captured rest transform and not the current one, so nothing accumulates
        // between updates; changes made to a bound part elsewhere are overwritten here.
        const Quaternion rotation = part.restRotation * rig.ChannelRotation(static_cast<int>(p), ch);
        const Vector3 position = part.restPosition + Vector3(ch[kX], ch[kX + 1], ch[kX + 2]);
        t->SetLocalPositionAndRotation(position, rotation);
        // The scale channel multiplies the rest scale: 1 keeps the part as modelled and 0 makes it
        // vanish.
        t->SetLocalScale(part.restScale * ch[kScale]);
    }
    ++_poseVersion;
}

void Animator::DeliverToComponents(const AnimationEventInfo& aEvent) {
    GameObject* go = gameObject();
    if (!go) return;
    // By index and afresh every time: a receiver may add or remove components while it handles one.
    for (int i = 0; i < go->ComponentCount(); ++i) {
        Component* c = go->GetComponentAt(i);
        if (!c || !c->enabled()) continue;
        if (auto* receiver = dynamic_cast<IAnimationEventReceiver*>(c)) receiver->OnAnimationEvent(aEvent);
        if (!gameObject()) return;
    }
}

void Animator::Advance(float aDeltaTime) {
    if (!EnsureBound()) return;
    // A negative speed or delta time counts as zero, so the animator never runs backwards as a
    // whole. The pose is still evaluated and written on a step of zero.
    const float dt = std::max(0.0f, aDeltaTime) * std::max(0.0f, _speed);
    _pendingEvents.clear();
    const int layers = static_cast<int>(_layers.size());
    for (int l = 0; l < layers; ++l)
        StepLayer(l, dt);

    std::copy(_defaults.begin(), _defaults.end(), _result.begin());
    Vector3 rootVelocity(0.0f);
    float rootTurn = 0.0f;
    for (int l = 0; l < layers; ++l) {
        // A layer at zero weight is left out of the pose only; it was stepped above, so its states
        // move on and its events are raised. The base layer is always evaluated, as it alone
        // supplies the root motion.
        if (l > 0 && _layers[static_cast<size_t>(l)].weight <= 0.0f) continue;
        Sample sample{_layerPose.data(), _layerCoverage.data()};
        EvaluateLayer(l, sample);
        if (l == 0) {
            rootVelocity = sample.velocity;
            rootTurn = sample.turn;
        }
        Compose(l, sample);
    }
    WritePose();

    if (aDeltaTime > 0.0f) {
        // A positive turn is to the left: a negative (anticlockwise) yaw in the engine's frame.
        _deltaRotation = AngleAxis(-rootTurn * dt, axes::kUp);
        // The clip's velocity is relative to the model, so it is turned by the rotation the object
        // has before this step's own turn.
        _deltaPosition = transform()->rotation() * (rootVelocity * dt);
        // Divided by the real time and not by dt, so the playback speed shows in it: a root
        // velocity of 3 at speed 2 over 0.1 seconds moves 0.6 and reports 6.
        _velocity = _deltaPosition / aDeltaTime;
        if (_receiver && _receiverComponent) {
            // A receiver takes over the motion entirely: it is called whatever _applyRootMotion
            // says, and the transform is then left to it.
            _receiver->OnAnimatorMove(_deltaPosition, _deltaRotation);
        } else if (_applyRootMotion) {
            Transform* t = transform();
            t->SetPositionAndRotation(t->position() + _deltaPosition, _deltaRotation * t->rotation());
        }
    }

    // Raised last: handlers may change states, parameters or even the controller.
    for (size_t i = 0; i < _pendingEvents.size(); ++i) {
        // Copied, with the size checked again each round, because a handler that changes the
        // controller can cause a rebind, which clears this list while it is being walked.
        const AnimationEventInfo event = _pendingEvents[i];
        EventAnimationEvent.Raise(event);
        DeliverToComponents(event);
    }
    _pendingEvents.clear();
}

}  // namespace platform
