#pragma once
// AnimatorController: the plain data of an animation state machine, built in code and shared (read-only)
// by every Animator that plays it. Each Animator keeps its own parameter values, state times and state
// behaviour instances.
//
// Build order: parameters and states first, then the transitions between them (a transition names states
// that already exist). Mistakes (an unknown state, a repeated name, a condition that does not fit its
// parameter) are logged and the faulty piece is left out, so a game still runs.
//
//   auto c = std::make_shared<AnimatorController>("Runner");
//   c->addFloat("Speed");
//   c->addTrigger("Win");
//   c->addState("Idle", idleClip);                       // the first state of a layer is its default
//   c->addState("Run", runClip);
//   c->addState("Win", winClip);
//   c->addTransition("Idle", "Run").when(Condition::greater("Speed", 0.1f)).fade(0.2f);
//   c->addAnyStateTransition("Win").when(Condition::trigger("Win"));
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/anim/clip.h"
#include "platform/anim/state_behaviour.h"

namespace engine {

// The id of a parameter or state name (stable across runs; what Animator::stringToHash returns).
int animationHash(std::string_view name);

enum class ParameterType { Trigger, Bool, Int, Float };

struct ParameterValue {
    bool b = false;  // triggers and bools
    int i = 0;
    float f = 0;
};

struct Parameter {
    std::string name;
    int id = 0;
    ParameterType type = ParameterType::Float;
    ParameterValue defaultValue;
};

enum class ConditionMode {
    If,     // trigger set, or bool true
    IfNot,  // bool false
    Equals,
    NotEqual,  // ints only
    Greater,
    Less,  // ints and floats
};

struct Condition {
    std::string parameter;
    int parameterId = 0;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;

    static Condition trigger(std::string name) { return make(std::move(name), ConditionMode::If, 0); }
    static Condition isTrue(std::string name) { return make(std::move(name), ConditionMode::If, 0); }
    static Condition isFalse(std::string name) { return make(std::move(name), ConditionMode::IfNot, 0); }
    static Condition equals(std::string name, int v) {
        return make(std::move(name), ConditionMode::Equals, v);
    }
    static Condition notEqual(std::string name, int v) {
        return make(std::move(name), ConditionMode::NotEqual, static_cast<float>(v));
    }
    static Condition greater(std::string name, float v) {
        return make(std::move(name), ConditionMode::Greater, v);
    }
    static Condition less(std::string name, float v) { return make(std::move(name), ConditionMode::Less, v); }

  private:
    static Condition make(std::string name, ConditionMode mode, float threshold) {
        const int id = animationHash(name);
        return Condition{std::move(name), id, mode, threshold};
    }
};

// A transition is taken when all its conditions hold (and, with an exit time, once the source state's
// normalised time has reached it). Taking it consumes every trigger it tests.
struct Transition {
    int from = -1;  // state index within the layer; -1 for Any State
    int to = -1;
    std::vector<Condition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // normalised time of the source state (a loop counts its passes: 2.5 is mid third)
    float duration = 0;  // seconds of cross-fade (0: a cut)
    float offset = 0;    // normalised time at which the destination starts
    bool canTransitionToSelf = false;  // Any State only: may restart the state it leads to

    Transition& when(Condition condition);
    Transition& withExitTime(float normalizedTime);
    Transition& fade(float seconds);
    Transition& startingAt(float normalizedTime);
    Transition& allowSelf(bool allow = true);
};

// One clip of a 1-D blend, placed at a value of the blend parameter.
struct BlendMotion {
    float threshold = 0;
    Clip clip;
};

using StateBehaviourFactory = std::function<std::unique_ptr<StateBehaviour>()>;

struct State {
    std::string name;
    int nameHash = 0;
    Clip clip;  // what plays (unless the state is a blend)
    // A 1-D blend: the float parameter picks the two neighbouring clips and their weights; they play
    // in step (at the same normalised time). Motions are kept sorted by threshold.
    std::string blendParameter;
    int blendParameterId = 0;
    std::vector<BlendMotion> blend;
    float speed = 1;
    std::string speedParameter;  // a float parameter multiplying the speed ("" for none)
    int speedParameterId = 0;
    bool loop = false;
    std::vector<StateBehaviourFactory> behaviours;  // each Animator makes its own instances
    std::deque<Transition> transitions;             // leaving this state, checked in order

    bool isBlend() const { return !blend.empty(); }

    State& withSpeed(float value);
    State& multipliedBy(std::string floatParameter);
    State& looping(bool value);
    template <class T, class... Args>
    State& addBehaviour(Args... args) {
        behaviours.push_back(
            [args...]() -> std::unique_ptr<StateBehaviour> { return std::make_unique<T>(args...); });
        return *this;
    }
};

struct AnimatorLayer {
    std::string name;
    float defaultWeight = 1;
    std::deque<State> states;
    int defaultState = 0;
    std::deque<Transition> anyState;  // Any State transitions, checked before the current state's own
    std::unordered_map<int, int> stateByHash;
};

class AnimatorController {
  public:
    // Layer 0, "Base Layer", exists from the start.
    explicit AnimatorController(std::string name = "Controller");

    const std::string& name() const { return name_; }

    // Parameters: each name once (a repeat is logged and ignored).
    void addTrigger(std::string name);
    void addBool(std::string name, bool defaultValue = false);
    void addInt(std::string name, int defaultValue = 0);
    void addFloat(std::string name, float defaultValue = 0);
    const std::vector<Parameter>& parameters() const { return parameters_; }
    // Index into parameters() of the parameter with this id, -1 when there is none.
    int parameterIndex(int id) const;

    // Adds a layer drawn over the ones before it; returns its index.
    int addLayer(std::string name, float defaultWeight = 1);
    int layerCount() const { return static_cast<int>(layers_.size()); }
    const AnimatorLayer& layer(int index) const { return layers_.at(static_cast<size_t>(index)); }
    // -1 when there is no layer of that name.
    int layerIndex(std::string_view name) const;

    // States: the reference stays valid while more states are added. The first state of a layer is its
    // default. A state with an empty clip leaves every joint at rest (in an upper layer: changes nothing).
    State& addState(std::string name, Clip clip, int layer = 0);
    State& addBlendState(std::string name, std::string floatParameter, std::vector<BlendMotion> motions,
                         int layer = 0);
    // A state to add behaviours to after building; null (and logged) when missing.
    State* findState(std::string_view name, int layer = 0);
    const State* findState(std::string_view name, int layer = 0) const;
    // Index of the state with this name hash in the layer, -1 when missing.
    int stateIndex(int layer, int nameHash) const;
    void setDefaultState(std::string_view name, int layer = 0);

    Transition& addTransition(std::string_view from, std::string_view to, int layer = 0);
    Transition& addAnyStateTransition(std::string_view to, int layer = 0);

    // Logs every condition that names an undeclared parameter or does not fit its type (such a condition
    // never holds). Runs once per controller, when the first Animator takes it.
    void validate() const;

  private:
    void addParameter(std::string name, ParameterType type, ParameterValue value);
    State& insertState(State state, int layer);
    bool validLayer(int layer, std::string_view what) const;
    Transition& discarded();

    std::string name_;
    std::vector<Parameter> parameters_;
    std::vector<std::pair<int, int>> parameterById_;  // (id, index), sorted by id: looked up every frame
    std::deque<AnimatorLayer> layers_;
    std::deque<State> discardedStates_;            // what a faulty addState hands back
    std::deque<Transition> discardedTransitions_;  // what a faulty addTransition hands back
    mutable bool validated_ = false;
};

// Weights of a 1-D blend at `value`: the two neighbouring motions and how far toward the second.
struct BlendPick {
    int first = 0;
    int second = 0;
    float weight = 0;  // 0: all first, 1: all second
};
BlendPick pickBlend(const std::vector<BlendMotion>& motions, float value);

}  // namespace engine
