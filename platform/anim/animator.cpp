/*
 * Plays a controller's states on named joints. Setters, play requests and transitions only change
 * stored data; evaluate then takes each layer through pending enter and exit calls, one transition
 * at most, the time step and the update call, and applyPose finally mixes the layers and writes
 * the joints. Behaviours run in the middle of this and may switch states, swap the controller, or
 * disable or destroy the animator, so the steps that call them return false when the pass has to
 * stop. A layer's revision counts its state changes, and controllerGeneration_ counts controller
 * changes.
 */
#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/animation_system.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/math/math.h"

namespace engine {
namespace {

// currentStateName returns a reference, so the empty answer needs an object that outlives the
// call.
const std::string kNoName;
constexpr int kEnter = 0, kUpdate = 1, kExit = 2;
constexpr int kMaxChainedEnters = 8;  // a behaviour that plays a state from every enter call cannot loop us

const char* typeName(ParameterType t) {
    switch (t) {
        case ParameterType::Trigger:
            return "trigger";
        case ParameterType::Bool:
            return "bool";
        case ParameterType::Int:
            return "int";
        case ParameterType::Float:
            return "float";
    }
    return "?";
}

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
    setController(std::move(controller));
}

Animator::~Animator() = default;

// Rebuilds all that is sized by the controller; parameter and layer indices match the controller's
// own order, so one index serves both. States of the old controller get no exit call. Joint
// bindings stay, since they depend on joint names and not on the controller.
void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    // Lets a pass already in progress notice that the layers it was working on are gone.
    ++controllerGeneration_;
    parameters_.clear();
    layers_.clear();
    if (!controller_) return;
    controller_->validate();
    for (const Parameter& p : controller_->parameters()) parameters_.push_back(ParameterSlot{p.defaultValue});
    layers_.resize(static_cast<size_t>(controller_->layerCount()));
    for (int li = 0; li < controller_->layerCount(); ++li) {
        const AnimatorLayer& source = controller_->layer(li);
        LayerRuntime& l = layers_[static_cast<size_t>(li)];
        l.weight = clamp01(source.defaultWeight);
        // The controller is shared, so each animator makes its own behaviours from the factories.
        // An empty factory, or one that returns null, adds nothing.
        l.behaviours.resize(source.states.size());
        for (size_t si = 0; si < source.states.size(); ++si)
            for (const StateBehaviourFactory& make : source.states[si].behaviours)
                if (auto b = make ? make() : nullptr) l.behaviours[si].push_back(std::move(b));
    }
    startDefaultStates();
}

// Leaves l.entered alone on purpose of order: after a restart, the state that was entered before
// still gets its exit call at the next evaluation, ahead of the default state's enter call.
// Parameters keep their values.
void Animator::startDefaultStates() {
    for (int li = 0; li < layerCount(); ++li) {
        LayerRuntime& l = layers_[static_cast<size_t>(li)];
        const AnimatorLayer& source = controller_->layer(li);
        // A layer without states gets -1, which evaluateLayer and applyPose both skip.
        l.current = source.states.empty() ? -1 : source.defaultState;
        l.time = 0;
        l.fadeFrom = -1;
        l.needsEnter = l.current >= 0;
        ++l.revision;
    }
}

// ---- Lifecycle -----------------------------------------------------------------------------------

void Animator::onCreate() {
    // Registration lasts from creation to destruction; while disabled, the animator stays in the
    // list and evaluate returns early.
    Engine::current().ensureSystem<AnimationSystem>().add(*this);
    registered_ = true;
}

void Animator::onEnable() {
    // The first enable must not restart anything: setController has already started the default
    // states, and a play() made before that enable would be lost.
    if (enabledBefore_ && restartOnEnable && controller_) startDefaultStates();
    enabledBefore_ = true;
}

void Animator::onDestroy() {
    if (!registered_) return;
    registered_ = false;
    // Looks the engine and the system up without creating either, since both may be absent when
    // the object is destroyed.
    if (Engine* e = Engine::currentOrNull())
        if (auto* system = e->system<AnimationSystem>()) system->remove(*this);
}

// ---- Parameters ----------------------------------------------------------------------------------

void Animator::warnOnce(const std::string& message) const {
    // The set remembers each message text, so a wrong call repeated every frame logs once per
    // animator.
    if (warned_.insert(message).second) log::warn("animator on '" + name() + "': " + message);
}

// Shared by the getters and setters: returns the parameter's index, or -1 after a warning. On -1 a
// setter changes nothing and a getter gives false or 0, so setBool on an Int parameter leaves the
// number as it was.
int Animator::parameterSlot(int id, ParameterType type, std::string_view name) const {
    // Built only on the error paths: parameters are set every frame.
    auto label = [&] { return name.empty() ? "#" + std::to_string(id) : "'" + std::string(name) + "'"; };
    if (!controller_) {
        warnOnce("no controller, so no parameter " + label());
        return -1;
    }
    const int index = controller_->parameterIndex(id);
    if (index < 0) {
        warnOnce("controller '" + controller_->name() + "' has no parameter " + label() + "; ignored");
        return -1;
    }
    const ParameterType actual = controller_->parameters()[static_cast<size_t>(index)].type;
    if (actual != type) {
        warnOnce("parameter " + label() + " is a " + typeName(actual) + ", not a " + typeName(type) +
                 "; ignored");
        return -1;
    }
    return index;
}

void Animator::setTrigger(std::string_view name) {
    const int i = parameterSlot(animationHash(name), ParameterType::Trigger, name);
    if (i < 0) return;
    parameters_[static_cast<size_t>(i)].value.b = true;
    // The serial tells one setting from the next. If a transition used the trigger at serial 4 and
    // a behaviour sets it again in the same pass, the serial is 5 and evaluate leaves the trigger
    // set.
    ++parameters_[static_cast<size_t>(i)].serial;
}
void Animator::setTrigger(int id) {
    const int i = parameterSlot(id, ParameterType::Trigger, {});
    if (i < 0) return;
    parameters_[static_cast<size_t>(i)].value.b = true;
    ++parameters_[static_cast<size_t>(i)].serial;
}
void Animator::resetTrigger(std::string_view name) {
    const int i = parameterSlot(animationHash(name), ParameterType::Trigger, name);
    if (i >= 0) parameters_[static_cast<size_t>(i)].value.b = false;
}
void Animator::resetTrigger(int id) {
    const int i = parameterSlot(id, ParameterType::Trigger, {});
    if (i >= 0) parameters_[static_cast<size_t>(i)].value.b = false;
}
bool Animator::isTriggerSet(std::string_view name) const {
    const int i = parameterSlot(animationHash(name), ParameterType::Trigger, name);
    return i >= 0 && parameters_[static_cast<size_t>(i)].value.b;
}

void Animator::setBool(std::string_view name, bool value) {
    const int i = parameterSlot(animationHash(name), ParameterType::Bool, name);
    if (i >= 0) parameters_[static_cast<size_t>(i)].value.b = value;
}
void Animator::setBool(int id, bool value) {
    const int i = parameterSlot(id, ParameterType::Bool, {});
    if (i >= 0) parameters_[static_cast<size_t>(i)].value.b = value;
}
bool Animator::getBool(std::string_view name) const {
    const int i = parameterSlot(animationHash(name), ParameterType::Bool, name);
    return i >= 0 && parameters_[static_cast<size_t>(i)].value.b;
}
bool Animator::getBool(int id) const {
    const int i = parameterSlot(id, ParameterType::Bool, {});
    return i >= 0 && parameters_[static_cast<size_t>(i)].value.b;
}

void Animator::setInteger(std::string_view name, int value) {
    const int i = parameterSlot(animationHash(name), ParameterType::Int, name);
    if (i >= 0) parameters_[static_cast<size_t>(i)].value.i = value;
}
void Animator::setInteger(int id, int value) {
    const int i = parameterSlot(id, ParameterType::Int, {});
    if (i >= 0) parameters_[static_cast<size_t>(i)].value.i = value;
}
int Animator::getInteger(std::string_view name) const {
    const int i = parameterSlot(animationHash(name), ParameterType::Int, name);
    return i >= 0 ? parameters_[static_cast<size_t>(i)].value.i : 0;
}
int Animator::getInteger(int id) const {
    const int i = parameterSlot(id, ParameterType::Int, {});
    return i >= 0 ? parameters_[static_cast<size_t>(i)].value.i : 0;
}

void Animator::setFloat(std::string_view name, float value) {
    storeFloat(parameterSlot(animationHash(name), ParameterType::Float, name), value);
}
void Animator::setFloat(int id, float value) {
    storeFloat(parameterSlot(id, ParameterType::Float, {}), value);
}
void Animator::storeFloat(int index, float value) {
    if (index < 0) return;
    // Infinity is refused as well as NaN. A stored NaN would fail both Greater and Less and would
    // spoil blend weights and speeds.
    if (!std::isfinite(value)) {
        warnOnce("float '" + controller_->parameters()[static_cast<size_t>(index)].name +
                 "' set to a value that is not a number; stored as 0");
        value = 0;
    }
    parameters_[static_cast<size_t>(index)].value.f = value;
}
float Animator::getFloat(std::string_view name) const {
    const int i = parameterSlot(animationHash(name), ParameterType::Float, name);
    return i >= 0 ? parameters_[static_cast<size_t>(i)].value.f : 0.0f;
}
float Animator::getFloat(int id) const {
    const int i = parameterSlot(id, ParameterType::Float, {});
    return i >= 0 ? parameters_[static_cast<size_t>(i)].value.f : 0.0f;
}

// Asks without a warning, unlike the getters, so it suits parameters that a controller may lack.
bool Animator::hasParameter(std::string_view name) const {
    return controller_ && controller_->parameterIndex(animationHash(name)) >= 0;
}

// ---- States --------------------------------------------------------------------------------------

const State* Animator::stateAt(int layer, int index) const {
    // The index test also covers -1, which current and fadeFrom use for no state.
    if (!controller_ || layer < 0 || layer >= controller_->layerCount() || index < 0) return nullptr;
    const auto& states = controller_->layer(layer).states;
    return index < static_cast<int>(states.size()) ? &states[static_cast<size_t>(index)] : nullptr;
}

// The one place where a running layer switches state. It calls no behaviour; needsEnter leaves
// that to runPendingEnters, so a switch may be asked for from inside a callback. The caller has
// checked both indices.
void Animator::changeState(int layer, int state, float normalizedTime, float fadeSeconds) {
    LayerRuntime& l = layers_[static_cast<size_t>(layer)];
    // A fade needs a state to come from. With zero seconds or no current state this is a cut,
    // which also ends any fade still running.
    if (fadeSeconds > 0 && l.current >= 0) {
        if (l.fadeFrom >= 0) {
            // Interrupting a fade: freeze what is on screen now and fade from that.
            sampleLayer(layer, l.snapshot);
            // The sample has to be taken before the fields below change, because sampleLayer reads
            // the current state, its time and the old fade's progress.
            l.fadeFromSnapshot = true;
        } else {
            l.fadeFromSnapshot = false;
            l.fadeFromTime = l.time;
        }
        // Set even when fading from a snapshot: fadeFrom >= 0 is what marks a fade as running,
        // though the state itself is then not sampled.
        l.fadeFrom = l.current;
        l.fadeElapsed = 0;
        l.fadeDuration = fadeSeconds;
    } else {
        l.fadeFrom = -1;
    }
    l.current = state;
    // Time counts in lengths of the state and is not clamped: 1.25 on a 2 second clip samples it
    // at 2.5 seconds.
    l.time = std::isfinite(normalizedTime) ? normalizedTime : 0.0f;
    l.needsEnter = true;
    ++l.revision;
}

void Animator::play(std::string_view state, int layer, float normalizedTime) {
    requestState(animationHash(state), state, layer, normalizedTime, 0);
}

void Animator::play(int stateHash, int layer, float normalizedTime) {
    requestState(stateHash, {}, layer, normalizedTime, 0);
}

// Negative or NaN seconds become 0, which makes the change a cut.
void Animator::crossFade(std::string_view state, float seconds, int layer, float normalizedTime) {
    requestState(animationHash(state), state, layer, normalizedTime, std::max(0.0f, seconds));
}

// Takes effect at once for the getters, while behaviours hear of it at the next evaluation.
// Playing the state that is already current restarts it, with an exit and an enter call. Of two
// requests made between evaluations, the first state gets neither call. Unlike parameter mistakes,
// a bad request is logged each time.
void Animator::requestState(int hash, std::string_view name, int layer, float normalizedTime,
                            float fadeSeconds) {
    const std::string label = name.empty() ? "#" + std::to_string(hash) : "'" + std::string(name) + "'";
    if (!controller_) {
        log::warn("animator on '" + this->name() + "': no controller, cannot play state " + label);
        return;
    }
    if (layer < 0 || layer >= layerCount()) {
        log::warn("animator on '" + this->name() + "': no layer " + std::to_string(layer) + " to play " +
                  label);
        return;
    }
    const int index = controller_->stateIndex(layer, hash);
    if (index < 0) {
        log::warn("animator on '" + this->name() + "': no state " + label + " in layer '" +
                  controller_->layer(layer).name + "'; nothing played");
        return;
    }
    changeState(layer, index, normalizedTime, fadeSeconds);
}

// During a cross fade this is already the state being faded to.
const std::string& Animator::currentStateName(int layer) const {
    if (layer < 0 || layer >= layerCount()) return kNoName;
    const State* s = stateAt(layer, layers_[static_cast<size_t>(layer)].current);
    return s ? s->name : kNoName;
}

float Animator::currentNormalizedTime(int layer) const {
    if (layer < 0 || layer >= layerCount()) return 0;
    // Not wrapped at 1: a looping state at 2.3 has played twice and is 30 percent into the third
    // round.
    return layers_[static_cast<size_t>(layer)].time;
}

StateInfo Animator::currentStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    return makeInfo(layer, layers_[static_cast<size_t>(layer)].current);
}

bool Animator::isInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && layers_[static_cast<size_t>(layer)].fadeFrom >= 0;
}

int Animator::layerIndex(std::string_view name) const {
    return controller_ ? controller_->layerIndex(name) : -1;
}

float Animator::layerWeight(int layer) const {
    if (layer < 0 || layer >= layerCount()) return 0;
    return layers_[static_cast<size_t>(layer)].weight;
}

void Animator::setLayerWeight(int layer, float weight) {
    if (layer < 0 || layer >= layerCount()) {
        log::warn("animator on '" + name() + "': no layer " + std::to_string(layer) + " to weigh; ignored");
        return;
    }
    // Weight affects the pose only. A layer at 0 still runs its states, transitions and
    // behaviours.
    layers_[static_cast<size_t>(layer)].weight = std::isfinite(weight) ? clamp01(weight) : 0.0f;
}

// The animator owns the behaviour; the returned pointer holds until the next setController or the
// animator's end. Added to a state that has already been entered, it gets no enter call until that
// state is entered again.
StateBehaviour* Animator::addStateBehaviour(std::string_view state, std::unique_ptr<StateBehaviour> behaviour,
                                            int layer) {
    if (!behaviour) return nullptr;
    const int index = controller_ && layer >= 0 && layer < layerCount()
                          ? controller_->stateIndex(layer, animationHash(state))
                          : -1;
    if (index < 0) {
        log::warn("animator on '" + name() + "': no state '" + std::string(state) + "' in layer " +
                  std::to_string(layer) + " for a state behaviour; not added");
        return nullptr;
    }
    auto& list = layers_[static_cast<size_t>(layer)].behaviours[static_cast<size_t>(index)];
    list.push_back(std::move(behaviour));
    return list.back().get();
}

// ---- Evaluation ----------------------------------------------------------------------------------

float Animator::stateLength(const State& s) const {
    // A blend state's length follows its parameter: between clips of 1 and 2 seconds at weight
    // 0.25 it is 1.25 seconds.
    if (!s.isBlend()) return s.clip.length;
    const int index = controller_->parameterIndex(s.blendParameterId);
    const float value = index >= 0 ? parameters_[static_cast<size_t>(index)].value.f : 0.0f;
    const BlendPick pick = pickBlend(s.blend, value);
    return lerpUnclamped(s.blend[static_cast<size_t>(pick.first)].clip.length,
                         s.blend[static_cast<size_t>(pick.second)].clip.length, pick.weight);
}

float Animator::multiplierOf(const State& s) const {
    // An id of 0 means no speed parameter. That and an unknown parameter both give 1, while a
    // parameter at 0 holds the state still.
    if (s.speedParameterId == 0) return 1;
    const int index = controller_->parameterIndex(s.speedParameterId);
    return index >= 0 ? parameters_[static_cast<size_t>(index)].value.f : 1.0f;
}

float Animator::speedFactor(const State& s) const {
    return s.speed * multiplierOf(s);
}

StateInfo Animator::makeInfo(int layer, int state) const {
    StateInfo info;
    const State* s = stateAt(layer, state);
    if (!s) return info;
    info.name = s->name;
    info.layer = layer;
    const LayerRuntime& l = layers_[static_cast<size_t>(layer)];
    // The current state is tested first, so a state fading into itself reports its new time. A
    // state left by a cut is neither of the two and reports 0 in its exit call.
    info.normalizedTime = state == l.current ? l.time : (state == l.fadeFrom ? l.fadeFromTime : 0.0f);
    info.length = stateLength(*s);
    info.speed = s->speed;
    info.speedMultiplier = multiplierOf(*s);
    info.loop = s->loop;
    return info;
}

// Tells the behaviours of one state about one event. False means the animator is gone or inactive,
// or has a new controller; callers must then return at once without touching the layer.
bool Animator::call(int layer, int state, int which) {
    auto& lists = layers_[static_cast<size_t>(layer)].behaviours;
    if (state < 0 || state >= static_cast<int>(lists.size()) || lists[static_cast<size_t>(state)].empty())
        return true;
    // Notices if a callback destroys this animator, which is why it is tested below before any
    // member is read.
    Ref<Animator> self(this);
    const uint32_t generation = controllerGeneration_;
    // By index: a callback may add behaviours to this very list.
    for (size_t i = 0; i < lists[static_cast<size_t>(state)].size(); ++i) {
        // Made afresh for each behaviour, because the one before may have changed a parameter or
        // the state.
        const StateInfo info = makeInfo(layer, state);
        StateBehaviour* b = lists[static_cast<size_t>(state)][i].get();
        if (which == kEnter) b->onStateEnter(*this, info);
        if (which == kUpdate) b->onStateUpdate(*this, info);
        if (which == kExit) b->onStateExit(*this, info);
        // A new controller means new layers: nothing of this evaluation may be touched any more.
        if (!self || !isActiveAndEnabled() || controllerGeneration_ != generation) return false;
    }
    return true;
}

// Brings l.entered in line with l.current. With A entered and B current, A gets its exit call and
// B its enter call; if B's enter call plays C, needsEnter is set again and the next round exits B
// and enters C.
bool Animator::runPendingEnters(int layer) {
    LayerRuntime& l = layers_[static_cast<size_t>(layer)];
    for (int guard = 0; l.needsEnter && guard < kMaxChainedEnters; ++guard) {
        l.needsEnter = false;
        const uint32_t revision = l.revision;
        if (l.entered >= 0) {
            const int old = l.entered;
            // Cleared before the call, so that an exit callback which plays another state does not
            // lead to a second exit call for the old one.
            l.entered = -1;
            if (!call(layer, old, kExit)) return false;
            if (l.revision != revision) continue;  // the exit call chose another state: enter that one
        }
        l.entered = l.current;
        if (!call(layer, l.current, kEnter)) return false;
    }
    // Rounds used up: the last state chosen is kept and counts as entered without an enter call,
    // so the layer goes on playing.
    if (l.needsEnter) {
        log::warn("animator on '" + name() + "': state behaviours keep switching states; settled on '" +
                  currentStateName(layer) + "'");
        l.needsEnter = false;
        l.entered = l.current;
    }
    return true;
}

// Every condition has to hold, so an empty list is true and leaves the transition to its exit
// time, if it has one. An unknown parameter, or a mode that does not fit the parameter's type,
// counts as not holding.
bool Animator::conditionsHold(const Transition& t) const {
    for (const Condition& c : t.conditions) {
        const int index = controller_->parameterIndex(c.parameterId);
        if (index < 0) return false;
        const ParameterType type = controller_->parameters()[static_cast<size_t>(index)].type;
        const ParameterValue& v = parameters_[static_cast<size_t>(index)].value;
        const float number = type == ParameterType::Int ? static_cast<float>(v.i) : v.f;
        bool holds = false;
        switch (c.mode) {
            case ConditionMode::If:
                holds = (type == ParameterType::Trigger || type == ParameterType::Bool) && v.b;
                break;
            case ConditionMode::IfNot:
                holds = type == ParameterType::Bool && !v.b;
                break;
            case ConditionMode::Equals:
                // Thresholds are floats, so they are rounded to the nearest whole number before
                // comparing: 2.9999 matches 3.
                holds = type == ParameterType::Int && v.i == static_cast<int>(std::lround(c.threshold));
                break;
            case ConditionMode::NotEqual:
                holds = type == ParameterType::Int && v.i != static_cast<int>(std::lround(c.threshold));
                break;
            case ConditionMode::Greater:
                holds = (type == ParameterType::Int || type == ParameterType::Float) && number > c.threshold;
                break;
            case ConditionMode::Less:
                holds = (type == ParameterType::Int || type == ParameterType::Float) && number < c.threshold;
                break;
        }
        if (!holds) return false;
    }
    return true;
}

const Transition* Animator::findTransition(int layer) const {
    const LayerRuntime& l = layers_[static_cast<size_t>(layer)];
    const AnimatorLayer& source = controller_->layer(layer);
    auto ready = [&](const Transition& t) {
        // Compared with the unwrapped time: an exit time of 0.9 stays passed in all later loops
        // and does not wait for 0.9 of each one.
        if (t.hasExitTime && l.time < t.exitTime) return false;
        return conditionsHold(t);
    };
    // Any-state transitions come before the current state's own, and within each list the first
    // ready one wins, so list order is priority.
    for (const Transition& t : source.anyState) {
        // Without this, a condition that stays true would restart the current state every frame.
        if (t.to == l.current && !t.canTransitionToSelf) continue;
        if (ready(t)) return &t;
    }
    const State* current = stateAt(layer, l.current);
    if (!current) return nullptr;
    for (const Transition& t : current->transitions)
        if (ready(t)) return &t;
    return nullptr;
}

// Notes the triggers used instead of clearing them, so layers evaluated later in this pass can
// still react to the same trigger. evaluate clears them once the layers are done.
void Animator::takeTransition(int layer, const Transition& t) {
    for (const Condition& c : t.conditions) {
        const int index = controller_->parameterIndex(c.parameterId);
        if (index >= 0 &&
            controller_->parameters()[static_cast<size_t>(index)].type == ParameterType::Trigger)
            consumed_.push_back(ConsumedTrigger{index, parameters_[static_cast<size_t>(index)].serial});
    }
    changeState(layer, t.to, t.offset, t.duration);
}

// One layer's step for a frame, without touching joints. False is passed up from call() and ends
// the whole pass.
bool Animator::evaluateLayer(int layer, float dt) {
    LayerRuntime& l = layers_[static_cast<size_t>(layer)];
    if (l.current < 0) return true;
    // Defaults and play requests made since the last frame are entered first, so a transition
    // never leaves a state whose enter call is still due.
    if (!runPendingEnters(layer)) return false;

    if (const Transition* t = findTransition(layer)) {
        takeTransition(layer, *t);
        if (!runPendingEnters(layer)) return false;
    }

    if (const State* s = stateAt(layer, l.current)) {
        const float length = stateLength(*s);
        // Turns seconds into lengths of the state: 0.05 s at state speed 2 on a 0.5 s clip is 0.05
        // * 2 / 0.5 = 0.2. A length of 0 counts as 1 to avoid dividing by zero.
        float advance = dt * speed * speedFactor(*s) / (length > 0 ? length : 1.0f);
        if (!std::isfinite(advance)) advance = 0;
        l.time += advance;
        // Played backwards, a state that does not loop stops at its start. There is no stop at 1,
        // so exit times above 1 work as well.
        if (!s->loop && l.time < 0) l.time = 0;
    }
    if (l.fadeFrom >= 0) {
        // The state being left keeps moving during the fade, at its own speed; a snapshot is
        // frozen and has no time to advance.
        if (const State* from = stateAt(layer, l.fadeFrom); from && !l.fadeFromSnapshot) {
            const float length = stateLength(*from);
            const float advance = dt * speed * speedFactor(*from) / (length > 0 ? length : 1.0f);
            if (std::isfinite(advance)) l.fadeFromTime += advance;
            if (!from->loop && l.fadeFromTime < 0) l.fadeFromTime = 0;
        }
        // The absolute value lets fades finish when the animator runs backwards. At speed 2 a 0.25
        // s fade takes 0.125 s, and at speed 0 it stands still.
        l.fadeElapsed += dt * std::abs(speed);
        if (l.fadeElapsed >= l.fadeDuration) l.fadeFrom = -1;
    }

    if (!call(layer, l.current, kUpdate)) return false;
    // A state chosen in the update call is entered now, so the pose drawn this frame belongs to a
    // state that has been entered.
    return runPendingEnters(layer);
}

void Animator::evaluate(float dt) {
    if (!controller_ || !isActiveAndEnabled()) return;
    if (!std::isfinite(dt)) dt = 0;
    Ref<Animator> self(this);
    const uint32_t generation = controllerGeneration_;
    consumed_.clear();
    bool running = true;
    for (int li = 0; li < layerCount() && running; ++li) running = evaluateLayer(li, dt);
    // A trigger set again during this evaluation (by a behaviour) has a newer serial and is kept.
    if (controllerGeneration_ == generation) {
        for (const ConsumedTrigger& c : consumed_) {
            ParameterSlot& slot = parameters_[static_cast<size_t>(c.index)];
            if (slot.serial == c.serial) slot.value.b = false;
        }
    }
    consumed_.clear();
    // A pass that was stopped writes no pose, so the joints keep the last one; a new controller
    // first shows at the next evaluation.
    if (!running || !self || !isActiveAndEnabled()) return;
    applyPose();
}

// ---- Poses ---------------------------------------------------------------------------------------

void Animator::sampleState(LayerRuntime& l, const State& s, float normalizedTime, Pose& out) {
    // Clips take seconds, hence the multiplication by length. Blended clips share the same
    // fraction, so at 0.5 a 1 s clip is read at 0.5 s and a 2 s clip at 1 s, which keeps their
    // cycles in step.
    if (!s.isBlend()) {
        s.clip.evaluate(normalizedTime * s.clip.length, s.loop, out);
        return;
    }
    const int index = controller_->parameterIndex(s.blendParameterId);
    const float value = index >= 0 ? parameters_[static_cast<size_t>(index)].value.f : 0.0f;
    const BlendPick pick = pickBlend(s.blend, value);
    const Clip& a = s.blend[static_cast<size_t>(pick.first)].clip;
    const Clip& b = s.blend[static_cast<size_t>(pick.second)].clip;
    // When only the first clip counts, the second sample and the mix are spared.
    if (pick.first == pick.second || pick.weight <= 0) {
        a.evaluate(normalizedTime * a.length, s.loop, out);
        return;
    }
    a.evaluate(normalizedTime * a.length, s.loop, l.scratchA);
    b.evaluate(normalizedTime * b.length, s.loop, l.scratchB);
    Pose::blend(l.scratchA, l.scratchB, pick.weight, out);
}

void Animator::sampleLayer(int layer, Pose& out) {
    LayerRuntime& l = layers_[static_cast<size_t>(layer)];
    const State* current = stateAt(layer, l.current);
    if (!current) {
        out.clear();
        return;
    }
    // The duration test also guards the division below.
    if (l.fadeFrom < 0 || l.fadeDuration <= 0) {
        sampleState(l, *current, l.time, out);
        return;
    }
    if (l.fadeFromSnapshot) {
        // Copied because out may be l.snapshot itself, when a fade from a snapshot is interrupted
        // again.
        l.from = l.snapshot;
    } else if (const State* from = stateAt(layer, l.fadeFrom)) {
        sampleState(l, *from, l.fadeFromTime, l.from);
    } else {
        l.from.clear();
    }
    sampleState(l, *current, l.time, l.to);
    // The weight grows evenly with time: 0.1 s into a 0.25 s fade it is 0.4.
    Pose::blend(l.from, l.to, clamp01(l.fadeElapsed / l.fadeDuration), out);
}

Transform* Animator::findJoint(std::string_view name) const {
    Transform* found = nullptr;
    gameObject()->visit(true, [&](const GameObject& g) {
        if (g.name() == name) found = g.transform();
        return found == nullptr;
    });
    return found;
}

// Finds the joint's binding, or makes it the first time a pose names the joint. The rest pose is
// whatever the transform holds at that moment, so a joint moved beforehand is animated around its
// moved place. The pointer is good only until the next new binding, as the vector may grow.
Animator::Binding* Animator::bind(const JointPose& joint) {
    const std::string& name = joint.joint;
    for (Binding& b : bindings_)
        if (b.id == joint.id && b.name == name) return &b;
    Binding b;
    b.name = name;
    b.id = joint.id;
    if (Transform* t = findJoint(name)) {
        b.transform = t;
        b.restRotation = t->localRotation();
        b.restPosition = t->localPosition();
    } else {
        log::warn("animator on '" + this->name() + "': no joint named '" + name +
                  "' below it; that part stays still");
    }
    // Stored even when no joint was found, so the search and the warning are not repeated every
    // frame.
    bindings_.push_back(std::move(b));
    return &bindings_.back();
}

// Looks up every bound joint again after the objects below have changed. This is also how a joint
// that was missing at first gets found, since bind does not search twice.
void Animator::rebind() {
    for (Binding& b : bindings_) {
        Transform* now = gameObject() ? findJoint(b.name) : nullptr;
        // An unchanged joint keeps its rest pose. Reading it again here would take the current
        // animated pose for the rest.
        if (now && now == b.transform.get()) continue;
        b.transform = now;
        // The new transform has not been posed yet, so applyPose has nothing to undo on it.
        b.posed = false;
        if (now) {
            b.restRotation = now->localRotation();
            b.restPosition = now->localPosition();
        }
    }
}

// Layers are combined in index order, layer 0 as the base and the others laid over it by weight,
// so their order matters. Only the finished mix reaches the transforms.
void Animator::applyPose() {
    finalPose_.clear();
    for (int li = 0; li < layerCount(); ++li) {
        LayerRuntime& l = layers_[static_cast<size_t>(li)];
        if (l.weight <= 0 || l.current < 0) continue;
        sampleLayer(li, l.pose);
        if (li == 0) {
            finalPose_ = l.pose;
            finalPose_.settleOnRest(l.weight);
        } else {
            finalPose_.overlay(l.pose, l.weight);
        }
    }
    for (Binding& b : bindings_) b.touched = false;
    for (const JointPose& j : finalPose_.joints()) {
        Binding* b = bind(j);
        Transform* t = b->transform.get();
        if (!t) continue;
        // Worked out from the rest pose and not from the present one, so nothing adds up over
        // frames: rest height 1.0 with an offset of 0.2 gives 1.2 each time. It also overwrites
        // what other code did to the joint before this point.
        t->setLocalRotation(b->restRotation * j.rotation);
        t->setLocalPosition(b->restPosition + j.offset);
        b->touched = true;
    }
    for (Binding& b : bindings_) {
        // A joint posed last frame but absent now, say after a state change, goes back to rest
        // once. From then on it is left alone and other code may move it.
        if (b.posed && !b.touched)
            if (Transform* t = b.transform.get()) {
                t->setLocalRotation(b.restRotation);
                t->setLocalPosition(b.restPosition);
            }
        b.posed = b.touched;
    }
}

}  // namespace engine
