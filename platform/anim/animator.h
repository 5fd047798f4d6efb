#pragma once
// Animator: plays an AnimatorController on the joints below its object.
//
// Each frame, in the animation phase (after update and sequences, before late update), the AnimationSystem
// evaluates every active, enabled Animator, layer by layer:
//   1. a state made current by play() (or the default state, the first time) gets its enter call;
//   2. at most one transition per layer is taken: Any State transitions first, then the current state's
//      own, each list in order; taking one calls the old state's exit, then the new state's enter;
//   3. time advances by the scaled frame time × speed × the state's speed × its multiplier parameter
//      (the unscaled frame time with `unscaledTime`);
//   4. the current state's behaviours get their update call;
// then the triggers consumed by the transitions taken are cleared (every layer of the same evaluation sees
// a trigger before it is cleared), and the pose is applied: layer 0 at its weight over the rest pose, each
// further layer moving the joints it names toward its own pose by its weight; cross-fades blend the
// outgoing and incoming states.
//
// Joints are found by name among the object and its descendants the first time a pose names them (their
// local pose at that moment is their rest pose). Call rebind() after changing the hierarchy. A joint the
// animator posed last frame and no state poses now goes back to rest; joints it never posed are left alone.
//
// Disabled (setEnabled(false), or the object inactive): nothing is evaluated and the joints stay exactly
// where they are. Parameters can still be set meanwhile: a trigger set while disabled stays set and acts on
// the first evaluation after the animator is enabled again. On re-enabling, the animator carries on from its
// current states and times; with `restartOnEnable` it starts its layers' default states instead. A freshly
// made Animator always starts in the default states.
//
// Bad input is logged, never fatal: an unknown parameter or a parameter of another type (logged once per
// name and animator), an unknown state or layer.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include "platform/anim/controller.h"
#include "platform/anim/pose.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/math/types.h"

namespace engine {

class Transform;

class Animator final : public Component {
  public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    ~Animator() override;

    // The id of a parameter or state name, for the by-id calls (stable across runs).
    static int stringToHash(std::string_view name) { return animationHash(name); }

    // Takes a controller: parameters at their defaults, every layer in its default state from the start,
    // layer weights at their defaults (the old states get no exit calls). Null stops all animation. A state
    // behaviour may call it: the evaluation in progress stops there.
    void setController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

    // Parameters.
    void setTrigger(std::string_view name);
    void setTrigger(int id);
    void resetTrigger(std::string_view name);
    void resetTrigger(int id);
    void setBool(std::string_view name, bool value);
    void setBool(int id, bool value);
    bool getBool(std::string_view name) const;
    bool getBool(int id) const;
    void setInteger(std::string_view name, int value);
    void setInteger(int id, int value);
    int getInteger(std::string_view name) const;
    int getInteger(int id) const;
    void setFloat(std::string_view name, float value);
    void setFloat(int id, float value);
    float getFloat(std::string_view name) const;
    float getFloat(int id) const;
    // True while a trigger is set and not yet consumed.
    bool isTriggerSet(std::string_view name) const;
    bool hasParameter(std::string_view name) const;

    // Makes `state` the layer's current state at once, starting at `normalizedTime`, with no fade. Playing
    // the current state restarts it (its exit and enter calls run again). The enter call runs in the next
    // animation phase.
    void play(std::string_view state, int layer = 0, float normalizedTime = 0);
    void play(int stateHash, int layer = 0, float normalizedTime = 0);
    // As play(), but fading from the current pose over `seconds`.
    void crossFade(std::string_view state, float seconds, int layer = 0, float normalizedTime = 0);

    // The layer's current state ("" without a controller or for a layer that does not exist). During a
    // cross-fade that is the incoming state.
    const std::string& currentStateName(int layer = 0) const;
    float currentNormalizedTime(int layer = 0) const;
    StateInfo currentStateInfo(int layer = 0) const;
    bool isInTransition(int layer = 0) const;

    int layerCount() const { return static_cast<int>(layers_.size()); }
    int layerIndex(std::string_view name) const;
    float layerWeight(int layer) const;
    // Clamped to [0, 1]. Weight 0 removes the layer's effect on the pose (its state machine still runs).
    void setLayerWeight(int layer, float weight);

    float speed = 1;               // multiplies every layer's time
    bool restartOnEnable = false;  // re-enabling starts the default states instead of carrying on
    bool unscaledTime = false;     // run on the unscaled frame time (ignoring the time scale)

    // Finds the joints again by name (after the hierarchy changed). A joint that is still the same
    // transform keeps its rest pose; a new one takes its current local pose as rest.
    void rebind();

    // One evaluation of `dt` seconds (already scaled). The AnimationSystem calls it each frame; nothing
    // happens while the animator is not active and enabled.
    void evaluate(float dt);

    // Behaviours on states, per animator (in addition to those the controller makes for each animator).
    StateBehaviour* addStateBehaviour(std::string_view state, std::unique_ptr<StateBehaviour> behaviour,
                                      int layer = 0);
    template <class T>
    T* getBehaviour() const {
        for (const auto& layer : layers_)
            for (const auto& list : layer.behaviours)
                for (const auto& b : list)
                    if (auto* t = dynamic_cast<T*>(b.get())) return t;
        return nullptr;
    }

    void onCreate() override;
    void onEnable() override;
    void onDestroy() override;

  private:
    struct LayerRuntime {
        int current = 0;
        float time = 0;    // normalised time of the current state
        int entered = -1;  // the state whose enter call ran and whose exit has not yet
        bool needsEnter = true;
        uint32_t revision = 0;  // moves on every change of the current state
        // Cross-fade: from `fadeFrom` (or a frozen snapshot when a fade was interrupted) to `current`.
        int fadeFrom = -1;
        float fadeFromTime = 0;
        bool fadeFromSnapshot = false;
        float fadeElapsed = 0;
        float fadeDuration = 0;
        float weight = 1;
        std::vector<std::vector<std::unique_ptr<StateBehaviour>>> behaviours;  // by state index
        Pose pose, from, to, scratchA, scratchB, snapshot;
    };
    struct Binding {
        std::string name;
        int id = 0;
        Ref<Transform> transform;
        Quat restRotation{1, 0, 0, 0};
        Vec3 restPosition{0, 0, 0};
        bool posed = false;    // written by the last applied pose
        bool touched = false;  // written by the pose being applied
    };
    struct ParameterSlot {
        ParameterValue value;
        uint32_t serial = 0;  // moves on every setTrigger, so a trigger set again after use is kept
    };
    struct ConsumedTrigger {
        int index;
        uint32_t serial;
    };

    const State* stateAt(int layer, int index) const;
    int parameterSlot(int id, ParameterType type, std::string_view name) const;
    void warnOnce(const std::string& message) const;
    void storeFloat(int index, float value);
    void startDefaultStates();
    void requestState(int hash, std::string_view name, int layer, float normalizedTime, float fadeSeconds);
    void changeState(int layer, int state, float normalizedTime, float fadeSeconds);
    bool evaluateLayer(int layer, float dt);
    bool runPendingEnters(int layer);
    bool call(int layer, int state, int which);  // which: 0 enter, 1 update, 2 exit; false when stopped
    bool conditionsHold(const Transition& t) const;
    const Transition* findTransition(int layer) const;
    void takeTransition(int layer, const Transition& t);
    float stateLength(const State& s) const;
    float multiplierOf(const State& s) const;
    float speedFactor(const State& s) const;
    StateInfo makeInfo(int layer, int state) const;
    void sampleState(LayerRuntime& l, const State& s, float normalizedTime, Pose& out);
    void sampleLayer(int layer, Pose& out);
    void applyPose();
    Binding* bind(const JointPose& joint);
    Transform* findJoint(std::string_view name) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<ParameterSlot> parameters_;
    std::vector<LayerRuntime> layers_;
    std::vector<Binding> bindings_;
    std::vector<ConsumedTrigger> consumed_;
    Pose finalPose_;
    mutable std::unordered_set<std::string> warned_;
    uint32_t controllerGeneration_ = 0;  // moves on every setController
    bool registered_ = false;
    bool enabledBefore_ = false;
};

}  // namespace engine
