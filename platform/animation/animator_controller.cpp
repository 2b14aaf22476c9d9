/*
 * Turns an authored controller into flat arrays that refer to each other by index, and logs each
 * mistake with its place in the asset. Prepare runs a Compiler once, takes its result and counts
 * the controller valid only if no error was logged. Parameters are compiled first, then the states
 * of the layers with their clips, and last the transitions, since each stage looks up indices made
 * by the one before. Layers, states, clips and transitions hold their children as a first index
 * and a count, so everything belonging to one owner must be appended without a break. After most
 * errors compiling carries on with a harmless value, so that one run reports as many problems as
 * it can.
 */
#include "platform/animation/animator_controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/animation/animation_clip.h"
#include "platform/animation/animator_hash.h"
#include "platform/animation/asset_problems.h"

namespace platform {
namespace {

using CC = CompiledController;

// Says whether a condition mode can test a parameter of this type. A Bool takes both If and IfNot,
// a Trigger only If, and a Float has no equality test. Keep it in step with ModesFor, whose text
// tells the author which modes are accepted here.
bool ModeFits(AnimatorParameterType aType, AnimatorConditionMode aMode) {
    switch (aType) {
        case AnimatorParameterType::Float:
            return aMode == AnimatorConditionMode::Greater || aMode == AnimatorConditionMode::Less;
        case AnimatorParameterType::Int:
            return aMode == AnimatorConditionMode::Greater || aMode == AnimatorConditionMode::Less ||
                   aMode == AnimatorConditionMode::Equals || aMode == AnimatorConditionMode::NotEquals;
        case AnimatorParameterType::Bool:
            return aMode == AnimatorConditionMode::If || aMode == AnimatorConditionMode::IfNot;
        case AnimatorParameterType::Trigger:
            return aMode == AnimatorConditionMode::If;
    }
    // Reached only by a type value outside the cases above, which then fits no mode.
    return false;
}

const char* ModesFor(AnimatorParameterType aType) {
    switch (aType) {
        case AnimatorParameterType::Float:
            return "Greater or Less";
        case AnimatorParameterType::Int:
            return "Greater, Less, Equals or NotEquals";
        case AnimatorParameterType::Bool:
            return "If or IfNot";
        case AnimatorParameterType::Trigger:
            return "If";
    }
    return "";
}

// Builds the compiled form, reporting as it goes.
class Compiler {
public:
    // Keeps references only, so the controller and the problem list must outlive the compiler;
    // Prepare holds both for the whole run.
    Compiler(AnimatorController& aController, AssetProblems& aProblems)
        : _controller(aController), _problems(aProblems) {}

    // Stops early without a usable rig, because masks, clip channels and the size of the animated
    // table are all resolved against it. The result then holds no parameters, layers or states.
    void Run() {
        const AnimationRig* rig = _controller.rig.Get();
        if (!rig) {
            _problems.Error("", "needs a \"rig\": the resource path of the AnimationRig its clips animate");
            return;
        }
        if (!rig->IsValid()) {
            _problems.Error("", "its rig '" + rig->path() + "' has errors (see above)");
            return;
        }
        _out.rig = rig;
        _out.partCount = rig->PartCount();
        // Has to come before the layers: blend trees, turns and conditions store parameter indices
        // found in the compiled list.
        Parameters();
        if (_controller.layers.empty()) _problems.Error("", "needs at least one layer");
        // States first, so that transitions can name any state of their layer.
        for (size_t l = 0; l < _controller.layers.size(); ++l)
            LayerStates(l);
        for (size_t l = 0; l < _controller.layers.size(); ++l)
            LayerTransitions(l);
    }

    CC& Result() { return _out; }

private:
    // Stores an entry even for a faulty parameter, so a compiled index is always the authored
    // index too.
    void Parameters() {
        const auto& params = _controller.parameters;
        for (size_t i = 0; i < params.size(); ++i) {
            const AnimatorParameter& p = params[i];
            const std::string where = AssetProblems::Item("parameter", i, p.name);
            if (p.name.empty()) _problems.Error(where, "a parameter needs a \"name\"");
            CC::Parameter c;
            c.hash = AnimatorHash(p.name);
            c.name = p.name;
            c.type = p.type;
            c.defaultValue = p.defaultValue;
            // Runs before the new entry is added, so a parameter is never compared with itself.
            // Lookup goes by id alone and stops at the first match, which would leave a second
            // parameter with the same id out of reach; hence different names that hash alike are
            // an error as well.
            for (const CC::Parameter& other : _out.parameters) {
                if (other.hash == c.hash) {
                    _problems.Error(where, other.name == c.name ? "a second parameter of that name"
                                                                : "its id collides with parameter '" +
                                                                      other.name + "'; rename one of them");
                }
            }
            if (!std::isfinite(p.defaultValue)) _problems.Error(where, "the default is not a number");
            _out.parameters.push_back(std::move(c));
        }
    }

    // Returns the index in the compiled list, or -1 when no parameter has the name's id.
    int FindParameter(std::string_view aName) const {
        const int hash = AnimatorHash(aName);
        for (size_t i = 0; i < _out.parameters.size(); ++i) {
            if (_out.parameters[i].hash == hash) return static_cast<int>(i);
        }
        return -1;
    }

    // Searches only the layer's own range, which is what keeps transitions and default states
    // within their layer. The result is an index into the states of all layers, not a position in
    // this one: if the first layer has 3 states, the second state of the next layer is 4. The
    // layer must already be in the compiled list.
    int FindState(size_t aLayer, std::string_view aName) const {
        const CC::Layer& layer = _out.layers[aLayer];
        for (int s = layer.firstState; s < layer.firstState + layer.stateCount; ++s) {
            if (_out.states[static_cast<size_t>(s)].name == aName) return s;
        }
        return -1;
    }

    // The compiled clip of an authored one, bound to the rig once per controller.
    int ClipIndex(const AnimationClip& aClip, const std::string& aWhere) {
        // Clips are matched by address, so states that share a clip share its bindings, and a part
        // missing from the rig is reported only at the clip's first use. A clip with errors is
        // never stored, so it is reported again at each use.
        for (size_t i = 0; i < _out.clips.size(); ++i) {
            if (_out.clips[i].clip == &aClip) return static_cast<int>(i);
        }
        if (!aClip.IsValid()) {
            _problems.Error(aWhere, "clip '" + aClip.path() + "' has errors (see above)");
            return -1;
        }
        CC::Clip c;
        c.clip = &aClip;
        c.firstBinding = static_cast<int>(_out.bindings.size());
        for (const ClipChannel& channel : aClip.channels) {
            const int part = _out.rig->FindPart(channel.part);
            if (part < 0) {
                _problems.Error(aWhere, "clip '" + aClip.path() + "' animates part '" + channel.part +
                                            "', which rig '" + _out.rig->path() + "' does not have");
                // Leaves out this channel only; the binding count is taken from the growth of the
                // list below, so it stays right.
                continue;
            }
            // Holds a pointer into the clip's own channel list, so changing that list means the
            // controller has to be prepared again before it is used.
            _out.bindings.push_back({part, static_cast<int>(channel.channel), &channel.curve});
        }
        c.bindingCount = static_cast<int>(_out.bindings.size()) - c.firstBinding;
        // The largest number of events in any single clip, not the sum: clips with 2, 5 and 3
        // events give 5.
        _out.maxEvents = std::max(_out.maxEvents, static_cast<int>(aClip.events.size()));
        _out.clips.push_back(c);
        return static_cast<int>(_out.clips.size()) - 1;
    }

    // Appends to the end of the shared motion list, so all motions of one state must be added
    // before the next state starts. A clip that is absent or has errors adds nothing, and a blend
    // tree can then have fewer motions than authored children.
    void AddMotion(CC::State& aState, const Ref<AnimationClip>& aClip, float aThreshold,
                   const std::string& aWhere) {
        const AnimationClip* clip = aClip.Get();
        if (!clip) {
            _problems.Error(aWhere, "no clip (name one by its resource path)");
            return;
        }
        const int index = ClipIndex(*clip, aWhere);
        if (index < 0) return;
        _out.motions.push_back({index, aThreshold});
        ++aState.motionCount;
    }

    void LayerStates(size_t aLayerIndex) {
        const AnimatorLayer& layer = _controller.layers[aLayerIndex];
        const std::string lwhere = AssetProblems::Item("layer", aLayerIndex, layer.name);
        CC::Layer c;
        c.name = layer.name;
        c.nameHash = AnimatorHash(layer.name);
        c.weight = layer.weight;
        c.blending = layer.blending;
        // State indices run on across layers: with 3 states in the first layer, the second starts
        // at 3.
        c.firstState = static_cast<int>(_out.states.size());
        if (layer.name.empty()) _problems.Error(lwhere, "a layer needs a \"name\"");
        for (size_t j = 0; j < aLayerIndex; ++j) {
            // Layers without a name are skipped here, as they already have their own error. Only
            // earlier layers are compared, so the later of two equals is the one reported.
            if (!layer.name.empty() && _controller.layers[j].name == layer.name) {
                _problems.Error(lwhere, "a second layer of that name");
            }
        }
        // Written as a negated range so that a NaN, which fails every comparison, is caught too.
        if (!(layer.weight >= 0.0f && layer.weight <= 1.0f)) {
            _problems.Error(lwhere, "the weight must be between 0 and 1");
            c.weight = 1.0f;
        }
        if (aLayerIndex == 0 && layer.blending == AnimatorLayerBlending::Additive) {
            _problems.Error(lwhere,
                            "the base layer cannot be additive (there is nothing below it to add to)");
        }
        if (!layer.mask.empty()) {
            c.mask = _out.rig->FindMask(layer.mask);
            if (c.mask < 0) {
                _problems.Error(lwhere,
                                "no mask named '" + layer.mask + "' in rig '" + _out.rig->path() + "'");
            }
        }
        if (layer.states.empty()) _problems.Error(lwhere, "a layer needs at least one state");

        const size_t pairCount = static_cast<size_t>(_out.partCount) * kPoseChannelCount;
        for (size_t s = 0; s < layer.states.size(); ++s) {
            const AnimatorState& state = layer.states[s];
            const std::string where =
                lwhere + ", state " + (state.name.empty() ? std::to_string(s) : "'" + state.name + "'");
            CC::State cs;
            cs.name = state.name;
            // Gives a state a second id that includes its layer: an "Idle" on "Base Layer" also
            // becomes "Base Layer.Idle", which tells it apart from an "Idle" on another layer.
            cs.fullPath = layer.name + "." + state.name;
            cs.nameHash = AnimatorHash(cs.name);
            cs.fullPathHash = AnimatorHash(cs.fullPath);
            cs.speed = state.speed;
            cs.firstMotion = static_cast<int>(_out.motions.size());
            if (state.name.empty()) _problems.Error(where, "a state needs a \"name\"");
            for (size_t j = 0; j < s; ++j) {
                if (!state.name.empty() && layer.states[j].name == state.name) {
                    _problems.Error(where, "a second state of that name on this layer");
                }
            }
            if (!(std::isfinite(state.speed) && state.speed >= 0.0f)) {
                _problems.Error(where, "the speed must be zero or more");
                cs.speed = 1.0f;
            }
            const BlendTree& tree = state.blendTree;
            // Either half counts as a tree, so one with a parameter but no children, or the
            // reverse, is reported rather than ignored. A state with neither clip nor tree is
            // accepted and has no motions.
            const bool hasTree = !tree.parameter.empty() || !tree.children.empty();
            if (state.clip && hasTree) {
                _problems.Error(where, "has both a \"clip\" and a \"blendTree\"; give it one of them");
            } else if (state.clip) {
                AddMotion(cs, state.clip, 0.0f, where);
            } else if (hasTree) {
                cs.treeParameter = FindParameter(tree.parameter);
                if (cs.treeParameter < 0) {
                    _problems.Error(where,
                                    "the blend tree's parameter '" + tree.parameter + "' is not declared");
                } else if (_out.parameters[static_cast<size_t>(cs.treeParameter)].type !=
                           AnimatorParameterType::Float) {
                    _problems.Error(where,
                                    "the blend tree's parameter '" + tree.parameter + "' is not a Float");
                    // Dropping the index keeps a parameter of another type from being read as the
                    // blend value.
                    cs.treeParameter = -1;
                }
                if (tree.children.empty()) _problems.Error(where, "the blend tree has no children");
                for (size_t k = 0; k < tree.children.size(); ++k) {
                    const std::string cwhere = where + ", blend tree child " + std::to_string(k);
                    // Each threshold must be strictly above the one before: 0, 0.5, 0.5 is
                    // reported at child 2. The negated test also catches NaN.
                    if (k > 0 && !(tree.children[k].threshold > tree.children[k - 1].threshold)) {
                        _problems.Error(cwhere, "thresholds must ascend");
                    }
                    AddMotion(cs, tree.children[k].clip, tree.children[k].threshold, cwhere);
                }
            }
            if (!state.turn.parameter.empty()) {
                cs.turnParameter = FindParameter(state.turn.parameter);
                cs.turnSpeed = state.turn.degreesPerSecond;
                if (cs.turnParameter < 0 || _out.parameters[static_cast<size_t>(cs.turnParameter)].type !=
                                                AnimatorParameterType::Float) {
                    _problems.Error(
                        where, "the turn parameter '" + state.turn.parameter + "' is not a declared Float");
                    cs.turnParameter = -1;
                }
            }
            // Each state owns a block of flags, one for every channel of every rig part, set where
            // at least one of its clips has a curve. For a blend tree this is the union of its
            // children: if one clip moves an arm and another a leg, both are marked. Channel 1 of
            // part 2 sits at the offset plus 2 * kPoseChannelCount + 1.
            cs.animatedOffset = _out.animated.size();
            _out.animated.resize(_out.animated.size() + pairCount, 0);
            for (int m = cs.firstMotion; m < cs.firstMotion + cs.motionCount; ++m) {
                const CC::Clip& clip =
                    _out.clips[static_cast<size_t>(_out.motions[static_cast<size_t>(m)].clip)];
                for (int b = clip.firstBinding; b < clip.firstBinding + clip.bindingCount; ++b) {
                    const CC::Binding& binding = _out.bindings[static_cast<size_t>(b)];
                    _out.animated[cs.animatedOffset + static_cast<size_t>(binding.part) * kPoseChannelCount +
                                  static_cast<size_t>(binding.channel)] = 1;
                }
            }
            _out.states.push_back(std::move(cs));
        }
        // The authored count is right because the loop above adds every state, faulty or not.
        // LayerTransitions relies on this when it pairs authored state s with compiled state
        // firstState + s.
        c.stateCount = static_cast<int>(layer.states.size());
        // Added before the default state is looked up, since FindState reads the range from the
        // compiled layer.
        _out.layers.push_back(std::move(c));
        CC::Layer& added = _out.layers.back();
        if (!layer.defaultState.empty()) {
            const int s = FindState(aLayerIndex, layer.defaultState);
            if (s < 0) {
                _problems.Error(
                    lwhere, "the default state '" + layer.defaultState + "' is not a state of this layer");
            }
            // An unknown name gives -1, which the maximum turns into the layer's first state; a
            // found index is never below it.
            added.defaultState = std::max(s, added.firstState);
        } else {
            added.defaultState = added.firstState;
        }
    }

    // Compiles one list of transitions, either a state's own or the layer's any-state ones, and
    // appends them in authored order. The caller works out the range from the size of the list
    // before and after.
    void Transitions(size_t aLayer, const std::vector<AnimatorTransition>& aList, const std::string& aWhere,
                     bool aAnyState) {
        for (size_t t = 0; t < aList.size(); ++t) {
            const AnimatorTransition& tr = aList[t];
            const std::string where = aWhere + (aAnyState ? ", any-state transition " : ", transition ") +
                                      std::to_string(t) + (tr.to.empty() ? "" : " to '" + tr.to + "'");
            CC::Transition c;
            c.target = FindState(aLayer, tr.to);
            if (c.target < 0) _problems.Error(where, "no state of that name on this layer");
            c.hasExitTime = tr.hasExitTime;
            c.exitTime = tr.exitTime;
            c.duration = tr.duration;
            c.offset = tr.offset;
            c.canTransitionToSelf = tr.canTransitionToSelf;
            if (!(std::isfinite(tr.duration) && tr.duration >= 0.0f)) {
                _problems.Error(where, "the duration must be zero or more seconds");
                c.duration = 0.0f;
            }
            // An offset of 1.2 is reported and becomes 0. The replacement does not rescue the
            // asset, because the logged error still makes the controller invalid.
            if (!(tr.offset >= 0.0f && tr.offset <= 1.0f)) {
                _problems.Error(where, "the offset is a normalised time between 0 and 1");
                c.offset = 0.0f;
            }
            if (tr.hasExitTime && !(std::isfinite(tr.exitTime) && tr.exitTime >= 0.0f)) {
                _problems.Error(where, "the exit time must be zero or more");
            }
            if (aAnyState && tr.hasExitTime) {
                _problems.Error(where,
                                "any-state transitions have no state to exit from; drop \"hasExitTime\"");
                // Cleared before the next check, so an any-state transition with an exit time and
                // no conditions gets both errors.
                c.hasExitTime = false;
            }
            // Looks at the authored conditions, so a transition whose conditions are all rejected
            // below is not also told that it has none.
            if (tr.conditions.empty() && !c.hasExitTime) {
                _problems.Error(where, "needs a condition or an exit time (it would fire on every update)");
            }
            c.firstCondition = static_cast<int>(_out.conditions.size());
            for (size_t k = 0; k < tr.conditions.size(); ++k) {
                const AnimatorCondition& cond = tr.conditions[k];
                const std::string cwhere = where + ", condition " + std::to_string(k);
                CC::Condition cc;
                cc.parameter = FindParameter(cond.parameter);
                cc.mode = cond.mode;
                cc.threshold = cond.threshold;
                if (cc.parameter < 0) {
                    _problems.Error(cwhere, "the parameter '" + cond.parameter + "' is not declared");
                    // Rejected conditions are left out and the count follows the list: with three
                    // conditions, the second undeclared, conditionCount is 2.
                    continue;
                }
                const AnimatorParameterType type = _out.parameters[static_cast<size_t>(cc.parameter)].type;
                if (!ModeFits(type, cond.mode)) {
                    _problems.Error(cwhere, "'" + cond.parameter + "' is a " + std::string(EnumToName(type)) +
                                                "; its conditions are " + ModesFor(type) + ", not " +
                                                std::string(EnumToName(cond.mode)));
                    continue;
                }
                _out.conditions.push_back(cc);
            }
            c.conditionCount = static_cast<int>(_out.conditions.size()) - c.firstCondition;
            _out.transitions.push_back(c);
        }
    }

    // Needs the states of the layer in place, because targets are found by name among them and may
    // come later than the state they leave. The any-state transitions form one block, followed by
    // a block for each state. The references taken here stay good because only transitions and
    // conditions are appended meanwhile.
    void LayerTransitions(size_t aLayerIndex) {
        const AnimatorLayer& layer = _controller.layers[aLayerIndex];
        CC::Layer& c = _out.layers[aLayerIndex];
        const std::string lwhere = AssetProblems::Item("layer", aLayerIndex, layer.name);
        c.firstAnyTransition = static_cast<int>(_out.transitions.size());
        Transitions(aLayerIndex, layer.anyStateTransitions, lwhere, true);
        c.anyTransitionCount = static_cast<int>(_out.transitions.size()) - c.firstAnyTransition;
        for (size_t s = 0; s < layer.states.size(); ++s) {
            CC::State& state = _out.states[static_cast<size_t>(c.firstState) + s];
            state.firstTransition = static_cast<int>(_out.transitions.size());
            Transitions(aLayerIndex, layer.states[s].transitions, lwhere + ", state '" + state.name + "'",
                        false);
            state.transitionCount = static_cast<int>(_out.transitions.size()) - state.firstTransition;
        }
    }

    AnimatorController& _controller;
    AssetProblems& _problems;
    CC _out;
};

}  // namespace

// Replaces the compiled form in place, even when there are errors, so check IsValid before playing
// it. Indices kept from an earlier build may mean something else afterwards; the version rises on
// failure too, so holders can tell.
bool AnimatorController::Prepare() {
    AssetProblems problems(*this);
    Compiler compiler(*this, problems);
    compiler.Run();
    _compiled = std::move(compiler.Result());
    _valid = problems.ErrorCount() == 0;
    ++_version;
    return _valid;
}

}  // namespace platform
