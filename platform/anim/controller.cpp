/*
 * Builds an animator controller's parameters, layers, states and transitions, and looks them up by
 * name hash. New entries are appended to lists and referred to by position, with separate hash
 * lookups leading from id to position. States must exist before a transition or default names
 * them, since those names become indices at once; condition parameters are only checked later, by
 * validate(). A rejected state or transition is logged and parked in a discard list, so the
 * caller's chained settings still have an object to write to. pickBlend depends on the threshold
 * order that addBlendState sets up.
 */
#include "platform/anim/controller.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/core/log.h"

namespace engine {

int animationHash(std::string_view name) {
    // 32-bit FNV-1a: stable across runs and platforms, so ids can be computed once and kept.
    uint32_t h = 2166136261u;
    // Reading bytes as unsigned char keeps those above 127 from being sign-extended into the hash.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    // Ids may be negative: "a" hashes to 0xE40C292C, which becomes -468965076. A sign test
    // therefore says nothing about whether an id is valid.
    return static_cast<int>(h);
}

// Conditions accumulate over repeated calls, whereas the other setters here overwrite. Each
// returns the same transition, so calls can be chained.
Transition& Transition::when(Condition condition) {
    conditions.push_back(std::move(condition));
    return *this;
}

Transition& Transition::withExitTime(float normalizedTime) {
    hasExitTime = true;
    exitTime = normalizedTime;
    return *this;
}

Transition& Transition::fade(float seconds) {
    // A negative duration becomes 0. With 0 as the first argument, std::max also turns NaN into 0.
    duration = std::max(0.0f, seconds);
    return *this;
}

Transition& Transition::startingAt(float normalizedTime) {
    offset = normalizedTime;
    return *this;
}

Transition& Transition::allowSelf(bool allow) {
    canTransitionToSelf = allow;
    return *this;
}

State& State::withSpeed(float value) {
    speed = value;
    return *this;
}

State& State::multipliedBy(std::string floatParameter) {
    // The id is computed before the string is moved from. An empty name gets id 0 instead of a
    // hash.
    speedParameterId = floatParameter.empty() ? 0 : animationHash(floatParameter);
    speedParameter = std::move(floatParameter);
    return *this;
}

State& State::looping(bool value) {
    loop = value;
    return *this;
}

// Creates layer 0 up front, so states can be added without calling addLayer first; the first
// addLayer call then returns 1.
AnimatorController::AnimatorController(std::string name) : name_(std::move(name)) {
    AnimatorLayer base;
    base.name = "Base Layer";
    layers_.push_back(std::move(base));
}

// Duplicates are detected by id, so a repeated name is refused even with another type, and the
// first declaration's type and default stay in force.
void AnimatorController::addParameter(std::string name, ParameterType type, ParameterValue value) {
    const int id = animationHash(name);
    if (parameterIndex(id) >= 0) {
        log::warn("animator controller '" + name_ + "': parameter '" + name +
                  "' is declared twice; kept the first");
        return;
    }
    // Keeps parameterById_ sorted by id for the binary search in parameterIndex, while parameters_
    // stays in declaration order. Declaring ids 50 and then -3 gives the pairs (-3, 1), (50, 0).
    // The position is read from the size before the push, so these two insertions must stay in
    // this order.
    const auto at = std::lower_bound(parameterById_.begin(), parameterById_.end(), std::pair{id, 0});
    parameterById_.insert(at, {id, static_cast<int>(parameters_.size())});
    parameters_.push_back(Parameter{std::move(name), id, type, value});
}

void AnimatorController::addTrigger(std::string name) {
    addParameter(std::move(name), ParameterType::Trigger, {});
}
void AnimatorController::addBool(std::string name, bool defaultValue) {
    addParameter(std::move(name), ParameterType::Bool, ParameterValue{defaultValue, 0, 0});
}
void AnimatorController::addInt(std::string name, int defaultValue) {
    addParameter(std::move(name), ParameterType::Int, ParameterValue{false, defaultValue, 0});
}
void AnimatorController::addFloat(std::string name, float defaultValue) {
    addParameter(std::move(name), ParameterType::Float, ParameterValue{false, 0, defaultValue});
}

// lower_bound stops at the first id not less than the key, so the equality test is needed to tell
// a match from a neighbour. Returns -1 when the id is not declared.
int AnimatorController::parameterIndex(int id) const {
    const auto it =
        std::lower_bound(parameterById_.begin(), parameterById_.end(), id,
                         [](const std::pair<int, int>& entry, int key) { return entry.first < key; });
    return it != parameterById_.end() && it->first == id ? it->second : -1;
}

int AnimatorController::addLayer(std::string name, float defaultWeight) {
    AnimatorLayer l;
    l.name = std::move(name);
    l.defaultWeight = defaultWeight;
    layers_.push_back(std::move(l));
    return static_cast<int>(layers_.size()) - 1;
}

// Layer names are not checked for duplicates when added; the first match wins.
int AnimatorController::layerIndex(std::string_view name) const {
    for (size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i].name == name) return static_cast<int>(i);
    return -1;
}

bool AnimatorController::validLayer(int layer, std::string_view what) const {
    if (layer >= 0 && layer < layerCount()) return true;
    log::error("animator controller '" + name_ + "': " + std::string(what) + " names layer " +
               std::to_string(layer) + ", which does not exist; left out");
    return false;
}

// Files a state under its name hash and returns the stored element, so later chained settings
// change the controller's own state. The same name may appear in different layers but only once
// within a layer.
State& AnimatorController::insertState(State state, int layer) {
    if (!validLayer(layer, "state '" + state.name + "'")) {
        discardedStates_.push_back(std::move(state));
        return discardedStates_.back();
    }
    AnimatorLayer& l = layers_[static_cast<size_t>(layer)];
    state.nameHash = animationHash(state.name);
    if (l.stateByHash.contains(state.nameHash)) {
        log::error("animator controller '" + name_ + "': state '" + state.name +
                   "' is added twice to layer '" + l.name + "'; the second is left out");
        discardedStates_.push_back(std::move(state));
        return discardedStates_.back();
    }
    // The index is taken before the push, so it equals the position the state is about to occupy.
    // Transitions and the default state store such indices, so reordering or erasing states would
    // break them.
    l.stateByHash[state.nameHash] = static_cast<int>(l.states.size());
    l.states.push_back(std::move(state));
    return l.states.back();
}

State& AnimatorController::addState(std::string name, Clip clip, int layer) {
    State s;
    s.name = std::move(name);
    // The clip's loop flag is copied before the clip is moved; looping() can then override it for
    // this state alone.
    s.loop = clip.loop;
    s.clip = std::move(clip);
    return insertState(std::move(s), layer);
}

State& AnimatorController::addBlendState(std::string name, std::string floatParameter,
                                         std::vector<BlendMotion> motions, int layer) {
    State s;
    s.name = std::move(name);
    s.blendParameterId = animationHash(floatParameter);
    s.blendParameter = std::move(floatParameter);
    // pickBlend walks the thresholds in ascending order, so they are sorted here. The stable sort
    // keeps motions with equal thresholds in the order given.
    std::stable_sort(motions.begin(), motions.end(),
                     [](const BlendMotion& a, const BlendMotion& b) { return a.threshold < b.threshold; });
    // The motion with the lowest threshold decides looping for the whole state, so this must
    // follow the sort. Without motions the state does not loop.
    s.loop = !motions.empty() && motions.front().clip.loop;
    s.blend = std::move(motions);
    return insertState(std::move(s), layer);
}

State* AnimatorController::findState(std::string_view name, int layer) {
    // Casting const away is legitimate because this overload runs on a non-const controller;
    // sharing the lookup also shares its error logging.
    return const_cast<State*>(std::as_const(*this).findState(name, layer));
}

const State* AnimatorController::findState(std::string_view name, int layer) const {
    const int index = layer >= 0 && layer < layerCount() ? stateIndex(layer, animationHash(name)) : -1;
    if (index < 0) {
        log::error("animator controller '" + name_ + "': no state '" + std::string(name) + "' in layer " +
                   std::to_string(layer));
        return nullptr;
    }
    return &layers_[static_cast<size_t>(layer)].states[static_cast<size_t>(index)];
}

// Silent lookup: a bad layer and an unknown state both give -1, and callers decide what to log.
int AnimatorController::stateIndex(int layer, int nameHash) const {
    if (layer < 0 || layer >= layerCount()) return -1;
    const auto& map = layers_[static_cast<size_t>(layer)].stateByHash;
    auto it = map.find(nameHash);
    return it == map.end() ? -1 : it->second;
}

void AnimatorController::setDefaultState(std::string_view name, int layer) {
    const int index = stateIndex(layer, animationHash(name));
    if (index < 0) {
        log::error("animator controller '" + name_ + "': default state '" + std::string(name) +
                   "' does not exist in layer " + std::to_string(layer) + "; default kept");
        return;
    }
    layers_[static_cast<size_t>(layer)].defaultState = index;
}

Transition& AnimatorController::discarded() {
    discardedTransitions_.emplace_back();
    return discardedTransitions_.back();
}

// Both ends must already be in the same layer. The transition is appended to its source state's
// list, so the order of calls is the order of that list.
Transition& AnimatorController::addTransition(std::string_view from, std::string_view to, int layer) {
    const std::string what = "transition '" + std::string(from) + "' -> '" + std::string(to) + "'";
    if (!validLayer(layer, what)) return discarded();
    const int fromIndex = stateIndex(layer, animationHash(from));
    const int toIndex = stateIndex(layer, animationHash(to));
    if (fromIndex < 0 || toIndex < 0) {
        log::error("animator controller '" + name_ + "': " + what +
                   " names a state that does not exist in layer " + std::to_string(layer) + "; left out");
        return discarded();
    }
    State& source = layers_[static_cast<size_t>(layer)].states[static_cast<size_t>(fromIndex)];
    Transition t;
    t.from = fromIndex;
    t.to = toIndex;
    source.transitions.push_back(std::move(t));
    return source.transitions.back();
}

Transition& AnimatorController::addAnyStateTransition(std::string_view to, int layer) {
    const std::string what = "transition from Any State to '" + std::string(to) + "'";
    if (!validLayer(layer, what)) return discarded();
    const int toIndex = stateIndex(layer, animationHash(to));
    if (toIndex < 0) {
        log::error("animator controller '" + name_ + "': " + what +
                   " names a state that does not exist in layer " + std::to_string(layer) + "; left out");
        return discarded();
    }
    // Any State transitions belong to the layer, not to a state, so only the target index is
    // filled in and `from` keeps its default.
    AnimatorLayer& l = layers_[static_cast<size_t>(layer)];
    Transition t;
    t.to = toIndex;
    l.anyState.push_back(std::move(t));
    return l.anyState.back();
}

// Reports conditions that name an undeclared parameter or use a mode unsuited to its type; it
// changes no transition. The check runs once per controller, so anything added after the first
// call is not examined.
void AnimatorController::validate() const {
    if (validated_) return;
    validated_ = true;
    auto check = [&](const Transition& t, const AnimatorLayer& l) {
        for (const Condition& c : t.conditions) {
            const int index = parameterIndex(c.parameterId);
            const std::string where = "animator controller '" + name_ + "', layer '" + l.name +
                                      "': condition on '" + c.parameter + "'";
            if (index < 0) {
                log::error(where + " names no declared parameter; it never holds");
                // Skips the type check, which would otherwise index parameters_ with -1.
                continue;
            }
            const ParameterType type = parameters_[static_cast<size_t>(index)].type;
            // A trigger accepts only If, and a bool accepts If and IfNot. Equals and NotEqual need
            // an int, so Equals on a float is reported, while Greater and Less take either number
            // type.
            const bool fits = [&] {
                switch (c.mode) {
                    case ConditionMode::If:
                        return type == ParameterType::Trigger || type == ParameterType::Bool;
                    case ConditionMode::IfNot:
                        return type == ParameterType::Bool;
                    case ConditionMode::Equals:
                    case ConditionMode::NotEqual:
                        return type == ParameterType::Int;
                    case ConditionMode::Greater:
                    case ConditionMode::Less:
                        return type == ParameterType::Int || type == ParameterType::Float;
                }
                return false;
            }();
            if (!fits) log::error(where + " does not fit the parameter's type; it never holds");
        }
    };
    for (const AnimatorLayer& l : layers_) {
        for (const Transition& t : l.anyState) check(t, l);
        for (const State& s : l.states)
            for (const Transition& t : s.transitions) check(t, l);
    }
}

// Chooses the two neighbouring motions around `value` and how far it lies between them. The
// motions must be sorted by threshold. With thresholds 0, 2, 6 and value 3, the pick is motions 1
// and 2 with weight (3 - 2) / (6 - 2) = 0.25.
BlendPick pickBlend(const std::vector<BlendMotion>& motions, float value) {
    BlendPick pick;
    // Fewer than two motions, a value at or below the lowest threshold, and NaN all return the
    // default pick. The size test comes first, so front() is not called on an empty list.
    if (motions.size() < 2 || !(value > motions.front().threshold)) return pick;
    const int last = static_cast<int>(motions.size()) - 1;
    // From the highest threshold upward both ends are the last motion, so the value is never
    // extrapolated.
    if (value >= motions[static_cast<size_t>(last)].threshold) {
        pick.first = pick.second = last;
        return pick;
    }
    for (int i = 0; i < last; ++i) {
        const float lo = motions[static_cast<size_t>(i)].threshold;
        const float hi = motions[static_cast<size_t>(i) + 1].threshold;
        // The strict comparison moves a value equal to a threshold on to the next pair. With
        // thresholds 0, 1, 1, 2 and value 1, the pick is motions 2 and 3 at weight 0, so the later
        // duplicate wins.
        if (value < hi) {
            pick.first = i;
            pick.second = i + 1;
            pick.weight = hi > lo ? (value - lo) / (hi - lo) : 1.0f;
            return pick;
        }
    }
    return pick;
}

}  // namespace engine
