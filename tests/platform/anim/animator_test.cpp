// The animation state machine: parameters and transitions, triggers, play-by-name, exit times, state
// behaviours, enabling and disabling, layers, cross-fades and blends.
#include "platform/anim/animator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/math/math.h"
#include "tests/support/harness.h"

using namespace engine;

namespace {

// The tests take one harness step as 1/60 s of clip time, so step(30) is half a second.
constexpr float kFrame = 1.0f / 60.0f;

// A clip that holds the "Arm" joint at a fixed turn about x.
Clip holdArm(std::string name, float degrees, float length = 1, bool loop = true) {
    // The angle is captured by value because the clip keeps calling the lambda long after this
    // function has returned.
    return Clip(std::move(name), length, loop, [degrees](float, Pose& p) {
        p.setEuler("Arm", {degrees, 0, 0});
    });
}

// Measures the turn between the identity rotation and the arm's local rotation in degrees. The
// result is the size of the turn alone, so it can't tell a turn about x from the same turn about
// another axis.
float armAngle(Transform* arm) {
    return quatAngle(Quat{1, 0, 0, 0}, arm->localRotation());
}

// A root with an Animator and one child joint "Arm".
struct Rig {
    GameObject* root = GameObject::create("Rig");
    // Reads root in its initialiser, which works only because members are initialised in
    // declaration order. Keep root declared first.
    Transform* arm = GameObject::create("Arm", root->transform())->transform();
    Animator* animator = nullptr;

    explicit Rig(std::shared_ptr<AnimatorController> controller) {
        // The component is added in the constructor body, when the "Arm" child already hangs under
        // the root.
        animator = root->addComponent<Animator>(std::move(controller));
    }
};

// A controller with states "A" (default, arm at 0) and "B" (arm at 90) and one parameter of each kind.
std::shared_ptr<AnimatorController> twoStates() {
    auto c = std::make_shared<AnimatorController>("TwoStates");
    c->addTrigger("Go");
    c->addBool("Flag");
    c->addInt("Count");
    c->addFloat("Level");
    c->addState("A", holdArm("A", 0));
    c->addState("B", holdArm("B", 90));
    return c;
}

// Each row gets its own controller and rig inside one shared harness. The row's condition guards
// the only transition, A to B, so the state after one step shows directly whether the condition
// held.
TEST(AnimatorTransitions, ConditionsOnEachParameterKind) {
    struct Case {
        const char* what;
        Condition condition;
        // Runs once before the first step, so the very first evaluation already sees the values it
        // sets.
        std::function<void(Animator&)> set;
        bool taken;
    };
    // The rows sit on both sides of each limit. With a limit of 3, greater holds for 4 but not for
    // 3 itself, so the comparison is strict. The float limit 0.5 has an exact binary form, which
    // makes its "equal" row a true equality and not a rounding accident.
    const std::vector<Case> cases = {
        {"trigger set", Condition::trigger("Go"), [](Animator& a) { a.setTrigger("Go"); }, true},
        {"trigger not set", Condition::trigger("Go"), [](Animator&) {}, false},
        {"trigger set then reset", Condition::trigger("Go"),
         [](Animator& a) {
             // Both calls happen before any evaluation, so the state machine never gets to see the
             // trigger set.
             a.setTrigger("Go");
             a.resetTrigger("Go");
         },
         false},
        {"bool true", Condition::isTrue("Flag"), [](Animator& a) { a.setBool("Flag", true); }, true},
        {"bool true, is false", Condition::isTrue("Flag"), [](Animator&) {}, false},
        {"bool false", Condition::isFalse("Flag"), [](Animator&) {}, true},
        {"bool false, is true", Condition::isFalse("Flag"), [](Animator& a) { a.setBool("Flag", true); },
         false},
        {"int equals", Condition::equals("Count", 3), [](Animator& a) { a.setInteger("Count", 3); }, true},
        {"int equals, differs", Condition::equals("Count", 3), [](Animator& a) { a.setInteger("Count", 2); },
         false},
        {"int not equal", Condition::notEqual("Count", 3), [](Animator& a) { a.setInteger("Count", 4); },
         true},
        {"int not equal, same", Condition::notEqual("Count", 3),
         [](Animator& a) { a.setInteger("Count", 3); }, false},
        {"int greater", Condition::greater("Count", 3), [](Animator& a) { a.setInteger("Count", 4); }, true},
        {"int greater, equal", Condition::greater("Count", 3), [](Animator& a) { a.setInteger("Count", 3); },
         false},
        {"int less", Condition::less("Count", 3), [](Animator& a) { a.setInteger("Count", 2); }, true},
        {"float greater", Condition::greater("Level", 0.5f), [](Animator& a) { a.setFloat("Level", 0.6f); },
         true},
        {"float greater, equal", Condition::greater("Level", 0.5f),
         [](Animator& a) { a.setFloat("Level", 0.5f); }, false},
        {"float less", Condition::less("Level", 0.5f), [](Animator& a) { a.setFloat("Level", 0.4f); }, true},
        {"float less, above", Condition::less("Level", 0.5f), [](Animator& a) { a.setFloat("Level", 0.7f); },
         false},
        {"set by hashed id", Condition::equals("Count", 7),
         [](Animator& a) { a.setInteger(Animator::stringToHash("Count"), 7); }, true},
        {"wrong kind of parameter is ignored", Condition::trigger("Go"),
         [](Animator& a) { a.setBool("Go", true); }, false},
        {"undeclared parameter never holds", Condition::isTrue("Missing"),
         [](Animator& a) { a.setBool("Missing", true); }, false},
    };
    test::Harness h;
    for (const Case& c : cases) {
        auto controller = twoStates();
        controller->addTransition("A", "B").when(c.condition);
        Rig rig(controller);
        c.set(*rig.animator);
        // One step is enough for both checks: the transition has no fade, so the frame that takes
        // it also poses the arm fully at 90.
        h.step();
        EXPECT_EQ(rig.animator->currentStateName(), c.taken ? "B" : "A") << c.what;
        EXPECT_NEAR(armAngle(rig.arm), c.taken ? 90 : 0, 0.01f) << c.what;
        // Removes this row's rig so that its animator doesn't go on running in the harness during
        // the following rows.
        destroy(rig.root);
    }
}

// The two transitions form a loop on the same trigger. A trigger that outlived its transition
// would send the machine back and forth, one change per step.
TEST(AnimatorTriggers, ConsumedOnceByTheTransitionThatTakesThem) {
    test::Harness h;
    auto c = twoStates();
    c->addTransition("A", "B").when(Condition::trigger("Go"));
    c->addTransition("B", "A").when(Condition::trigger("Go"));
    Rig rig(c);
    rig.animator->setTrigger("Go");
    h.step();
    EXPECT_EQ(rig.animator->currentStateName(), "B");
    EXPECT_FALSE(rig.animator->isTriggerSet("Go"));
    // The odd count matters. If "Go" were still set, five changes starting from B would end in A
    // and the next check would fail; an even count would land on B again and hide it.
    h.step(5);
    EXPECT_EQ(rig.animator->currentStateName(), "B") << "one trigger takes one transition";
    rig.animator->setTrigger("Go");
    h.step();
    EXPECT_EQ(rig.animator->currentStateName(), "A");
}

// State A has a way out, but only on "Flag", so "Go" has no reader until B is current. The trigger
// has to survive evaluations that don't use it.
TEST(AnimatorTriggers, UnusedTriggerStaysSetUntilAStateUsesIt) {
    test::Harness h;
    auto c = twoStates();
    c->addState("C", holdArm("C", 45));
    c->addTransition("A", "B").when(Condition::isTrue("Flag"));
    c->addTransition("B", "C").when(Condition::trigger("Go"));
    Rig rig(c);
    rig.animator->setTrigger("Go");  // nothing in A uses it
    // Three evaluations pass without a reader, which shows that a trigger isn't cleared merely
    // because a frame has ended.
    h.step(3);
    EXPECT_EQ(rig.animator->currentStateName(), "A");
    EXPECT_TRUE(rig.animator->isTriggerSet("Go"));
    rig.animator->setBool("Flag", true);
    h.step();  // A -> B (one transition per evaluation)
    EXPECT_EQ(rig.animator->currentStateName(), "B");
    // "Go" was already set when B was entered, yet it waits for this second evaluation, where B's
    // own transition reads it and uses it up.
    h.step();
    EXPECT_EQ(rig.animator->currentStateName(), "C");
    EXPECT_FALSE(rig.animator->isTriggerSet("Go"));
}

// Both layers have an any-state transition on the same trigger. If the base layer cleared it the
// moment it took its transition, the upper layer would stay in "Rest", so the clearing has to wait
// until the layers have been evaluated.
TEST(AnimatorTriggers, EveryLayerOfTheSameEvaluationSeesTheTrigger) {
    test::Harness h;
    auto c = twoStates();
    c->addAnyStateTransition("B").when(Condition::trigger("Go"));
    // addLayer returns the index that later calls take to address the layer. Calls without one
    // work on layer 0.
    const int upper = c->addLayer("Upper");
    // An empty clip is enough here, since the test reads only state names and no pose.
    c->addState("Rest", Clip{}, upper);
    c->addState("Wave", Clip{}, upper);
    c->addAnyStateTransition("Wave", upper).when(Condition::trigger("Go"));
    Rig rig(c);
    rig.animator->setTrigger("Go");
    h.step();
    EXPECT_EQ(rig.animator->currentStateName(0), "B");
    EXPECT_EQ(rig.animator->currentStateName(upper), "Wave");
    EXPECT_FALSE(rig.animator->isTriggerSet("Go"));
}

// play takes effect inside the call and doesn't wait for the next step, so name and time are
// checked straight after it.
TEST(AnimatorPlay, SwitchesAtOnceAndRestartsTheCurrentState) {
    test::Harness h;
    auto c = twoStates();
    // A length of 2 s makes normalized time differ from seconds. Half a second then reads 0.5 / 2
    // = 0.25, which a 1 s clip would not tell apart from plain time.
    c->findState("B")->clip.length = 2;
    Rig rig(c);
    rig.animator->play("B");
    EXPECT_EQ(rig.animator->currentStateName(), "B");
    h.step(30);  // half a second of a 2 s clip
    EXPECT_NEAR(rig.animator->currentNormalizedTime(), 0.25f, 1e-3f);
    rig.animator->play("B");
    EXPECT_EQ(rig.animator->currentNormalizedTime(), 0.0f);
    // The first frame after a restart counts in full: 1/60 s of a 2 s clip is about 0.0083.
    h.step();
    EXPECT_NEAR(rig.animator->currentNormalizedTime(), kFrame / 2, 1e-5f);

    // The arguments are state, layer and normalized start time, so 0.5 means halfway through the
    // clip and not half a second.
    rig.animator->play("A", 0, 0.5f);
    EXPECT_EQ(rig.animator->currentStateName(), "A");
    EXPECT_EQ(rig.animator->currentNormalizedTime(), 0.5f);

    rig.animator->play("Nowhere");  // logged, nothing changes
    // "B" exists, but the controller has only layer 0, so the call is refused for its layer index
    // and A stays current.
    rig.animator->play("B", 7);
    EXPECT_EQ(rig.animator->currentStateName(), "A");
}

// The first transition has an exit time and no condition, so time alone decides when it is taken.
TEST(AnimatorExitTime, WaitsForTheSourceToReachIt) {
    test::Harness h;
    auto c = twoStates();
    // The state has a loop flag of its own, separate from the one given to the clip, and this
    // turns off looping for the state.
    c->findState("A")->loop = false;
    c->addTransition("A", "B").withExitTime(1.0f);
    Rig rig(c);
    // 50 frames are 0.83 of the 1 s clip, short of the exit time. The 12 frames after them bring
    // the total to 62, or 1.03, which is past it.
    h.step(50);
    EXPECT_EQ(rig.animator->currentStateName(), "A");
    h.step(12);
    EXPECT_EQ(rig.animator->currentStateName(), "B");

    // A looping state counts its passes: 1.5 is halfway through the second.
    test::Harness h2;
    auto looping = twoStates();
    looping->addTransition("A", "B").withExitTime(1.5f).when(Condition::isTrue("Flag"));
    Rig rig2(looping);
    // The flag is true from the start, so only the exit time holds the transition back. 80 frames
    // are 1.33 passes, still below 1.5, and 92 frames are 1.53. If the time wrapped at each pass,
    // it would never get to 1.5.
    rig2.animator->setBool("Flag", true);
    h2.step(80);
    EXPECT_EQ(rig2.animator->currentStateName(), "A");
    h2.step(12);
    EXPECT_EQ(rig2.animator->currentStateName(), "B");
}

// Records every call with the state's name and keeps the last info it saw.
struct Recorder : StateBehaviour {
    std::vector<std::string>* log;
    StateInfo last;
    explicit Recorder(std::vector<std::string>* log) : log(log) {}
    void onStateEnter(Animator&, const StateInfo& s) override { log->push_back(s.name + ":enter"), last = s; }
    void onStateUpdate(Animator&, const StateInfo& s) override {
        log->push_back(s.name + ":update"), last = s;
    }
    void onStateExit(Animator&, const StateInfo& s) override { log->push_back(s.name + ":exit"), last = s; }
};

TEST(AnimatorStateBehaviours, EnterUpdateExitInOrderAcrossATransition) {
    test::Harness h;
    std::vector<std::string> log;
    auto c = twoStates();
    // Both recorders write to one log. Two separate logs would lose the order of A's exit against
    // B's enter.
    c->findState("A")->addBehaviour<Recorder>(&log);
    c->findState("B")->addBehaviour<Recorder>(&log);
    c->addTransition("A", "B").when(Condition::trigger("Go"));
    Rig rig(c);
    h.step(2);
    rig.animator->setTrigger("Go");
    // In the frame that takes the transition, A gets its exit but no further update, and B gets
    // both its enter and its first update.
    h.step();
    rig.animator->play("B");  // a restart of the current state exits and enters it again
    h.step();
    const std::vector<std::string> expected = {"A:enter",  "A:update", "A:update", "A:exit",  "B:enter",
                                               "B:update", "B:exit",   "B:enter",  "B:update"};
    // Comparing the whole list also catches an extra or repeated call, which checks on single
    // entries would miss.
    EXPECT_EQ(log, expected);
}

// Length, speed and multiplier reach the behaviour as separate values, so code that plans by
// length must apply the multiplier itself.
TEST(AnimatorStateBehaviours, LengthIsAtSpeedOneWhateverTheMultiplier) {
    test::Harness h;
    std::vector<std::string> log;
    auto c = std::make_shared<AnimatorController>();
    c->addFloat("SpeedAttack", 1);
    c->addState("Bite", holdArm("Bite", 30, 2.0f, false))
        .multipliedBy("SpeedAttack")
        .addBehaviour<Recorder>(&log);
    Rig rig(c);
    // Overrides the default of 1 before the first step, so all six frames run at four times speed.
    rig.animator->setFloat("SpeedAttack", 4);
    h.step(6);
    auto* recorder = rig.animator->getBehaviour<Recorder>();
    // Stops the test here if the behaviour wasn't found, because the lines below dereference it.
    ASSERT_NE(recorder, nullptr);
    // Stays 2.0 and doesn't shrink to 2 / 4 = 0.5, the time the clip really takes at this
    // multiplier.
    EXPECT_FLOAT_EQ(recorder->last.length, 2.0f);
    EXPECT_FLOAT_EQ(recorder->last.speedMultiplier, 4.0f);
    EXPECT_FLOAT_EQ(recorder->last.speed, 1.0f);
    // Six frames at four times speed through a two-second clip.
    EXPECT_NEAR(recorder->last.normalizedTime, 6 * kFrame * 4 / 2, 1e-4f);
}

// The enter callback runs while the animator is still working through its transition. The animator
// must therefore cope with its own object being destroyed before the callback returns.
TEST(AnimatorStateBehaviours, ABehaviourMayDestroyItsAnimator) {
    struct Destroyer : StateBehaviour {
        void onStateEnter(Animator& a, const StateInfo&) override { destroy(a.gameObject()); }
    };
    test::Harness h;
    auto c = twoStates();
    c->findState("B")->addBehaviour<Destroyer>();
    c->addTransition("A", "B").when(Condition::trigger("Go"));
    Rig rig(c);
    // The reference turns false once the object is gone. The raw pointers in the rig can't tell,
    // so they are not used after the steps.
    Ref<GameObject> root(rig.root);
    rig.animator->setTrigger("Go");
    // The first step takes the transition and destroys the object; the other two show that later
    // frames run without it.
    h.step(3);
    EXPECT_FALSE(root);
}

// The swap happens inside B's enter callback, so the animator loses the controller, and with it
// the state being entered, in the middle of its own evaluation.
TEST(AnimatorStateBehaviours, ABehaviourMaySwapTheController) {
    struct Swapper : StateBehaviour {
        std::shared_ptr<AnimatorController> next;
        // The parameter hides the member of the same name: the outer next is the member, the one
        // inside std::move is the parameter.
        explicit Swapper(std::shared_ptr<AnimatorController> next) : next(std::move(next)) {}
        void onStateEnter(Animator& a, const StateInfo&) override { a.setController(next); }
    };
    test::Harness h;
    auto other = std::make_shared<AnimatorController>("Other");
    other->addState("Only", holdArm("Only", 30));
    auto c = twoStates();
    c->findState("B")->addBehaviour<Swapper>(other);
    c->addTransition("A", "B").when(Condition::trigger("Go"));
    Rig rig(c);
    rig.animator->setTrigger("Go");
    h.step(3);
    EXPECT_EQ(rig.animator->currentStateName(), "Only");
    // 30 can only come from the new controller's clip; the old one would give 0 or 90.
    EXPECT_NEAR(armAngle(rig.arm), 30, 0.01f);
}

TEST(AnimatorEnabled, DisabledKeepsThePoseAndATriggerSetMeanwhileActsLater) {
    test::Harness h;
    auto c = std::make_shared<AnimatorController>();
    c->addTrigger("Go");
    // A moving clip is needed, since a held pose couldn't reveal an animator that went on running.
    // The arm turns 60 degrees per second, so it stands near 30 after half a second.
    c->addState("Swing", Clip("Swing", 1, true, [](float t, Pose& p) { p.setEuler("Arm", {60 * t, 0, 0}); }));
    c->addState("Still", holdArm("Still", 10));
    c->addTransition("Swing", "Still").when(Condition::trigger("Go"));
    Rig rig(c);
    h.step(30);
    // Pose and time are kept as exact values and later compared without tolerance: a disabled
    // animator must write nothing at all.
    const Quat held = rig.arm->localRotation();
    const float time = rig.animator->currentNormalizedTime();

    rig.animator->setEnabled(false);
    rig.animator->setTrigger("Go");
    // Had it kept running, 20 more frames would have turned the arm by another 20 degrees, or
    // taken the trigger and left "Swing".
    h.step(20);
    EXPECT_EQ(rig.arm->localRotation(), held);
    EXPECT_EQ(rig.animator->currentNormalizedTime(), time);
    EXPECT_EQ(rig.animator->currentStateName(), "Swing");
    EXPECT_TRUE(rig.animator->isTriggerSet("Go"));

    rig.animator->setEnabled(true);
    // The first evaluation after enabling finds the stored trigger and acts on it in that same
    // frame.
    h.step();
    EXPECT_EQ(rig.animator->currentStateName(), "Still");
    EXPECT_NEAR(armAngle(rig.arm), 10, 0.01f);
}

// Switches the whole object off and on, where the test above switches only the component. The same
// steps run once for each value of the flag.
TEST(AnimatorEnabled, ReEnablingCarriesOnUnlessToldToRestart) {
    for (bool restart : {false, true}) {
        test::Harness h;
        auto c = twoStates();
        c->addTransition("A", "B").when(Condition::trigger("Go"));
        Rig rig(c);
        rig.animator->restartOnEnable = restart;
        // The trigger is used up within the first ten frames, so it can't carry a restarted
        // machine from A to B again before the check.
        rig.animator->setTrigger("Go");
        h.step(10);
        rig.root->setActive(false);
        h.step();
        rig.root->setActive(true);
        h.step();
        EXPECT_EQ(rig.animator->currentStateName(), restart ? "A" : "B") << restart;
    }
}

TEST(AnimatorLayers, WeightScalesAnUpperLayersEffect) {
    test::Harness h;
    auto c = twoStates();  // layer 0 holds the arm at 0
    const int upper = c->addLayer("Upper");
    c->addState("Raise", holdArm("Raise", 80), upper);
    Rig rig(c);
    // The base holds 0 and the upper layer 80, so the expected angle is 80 times the weight: 0.5
    // gives 40, and 0 leaves the base pose alone.
    const std::vector<std::pair<float, float>> weights = {{1, 80}, {0.5f, 40}, {0, 0}};
    for (auto [weight, angle] : weights) {
        rig.animator->setLayerWeight(upper, weight);
        h.step();
        EXPECT_NEAR(armAngle(rig.arm), angle, 0.05f) << weight;
    }
    EXPECT_EQ(rig.animator->currentStateName(upper), "Raise") << "a weightless layer still runs";
}

TEST(AnimatorLayers, AnUpperLayerFadingOutRevealsTheLayerBelowNotRest) {
    test::Harness h;
    auto c = twoStates();
    const int upper = c->addLayer("Upper");
    // This state poses nothing, so fading into it must uncover whatever the base layer does with
    // the arm.
    c->addState("Empty", Clip{}, upper);
    c->addState("Raise", holdArm("Raise", 80), upper);
    c->addTransition("Raise", "Empty", upper).when(Condition::trigger("Go")).fade(0.5f);
    Rig rig(c);
    rig.animator->play("B");  // the base layer holds the arm at 90
    rig.animator->play("Raise", upper);
    // The new layer's weight was never set, yet it covers the base pose completely: the arm reads
    // 80 and not 90.
    h.step();
    EXPECT_NEAR(armAngle(rig.arm), 80, 0.05f);
    rig.animator->setTrigger("Go");
    // 15 frames are 0.25 s of the 0.5 s fade. Halfway between 80 and the base layer's 90 is 85; a
    // fade towards the rest pose would give 40 instead.
    h.step(15);  // half way out
    EXPECT_NEAR(armAngle(rig.arm), 85, 0.5f);
    // 35 frames in all, past the 30 that the fade lasts, so only the base layer's 90 is left.
    h.step(20);
    EXPECT_NEAR(armAngle(rig.arm), 90, 0.05f);
}

TEST(AnimatorCrossFade, BlendsOverTheTransitionsDuration) {
    test::Harness h;
    auto c = twoStates();
    c->addTransition("A", "B").when(Condition::trigger("Go")).fade(0.5f);
    Rig rig(c);
    rig.animator->setTrigger("Go");
    h.step();  // fade starts: one frame in
    h.step(14);
    EXPECT_TRUE(rig.animator->isInTransition());
    // The target counts as the current state from the start of the fade, although the pose is
    // still a mix of both.
    EXPECT_EQ(rig.animator->currentStateName(), "B");
    // 15 frames are 0.25 s, half of the fade, so the arm is expected near 45.
    EXPECT_NEAR(armAngle(rig.arm), 90 * 15 * kFrame / 0.5f, 0.5f);
    h.step(20);
    EXPECT_FALSE(rig.animator->isInTransition());
    EXPECT_NEAR(armAngle(rig.arm), 90, 0.01f);
}

TEST(AnimatorBlend, FloatParameterMixesNeighbouringClips) {
    test::Harness h;
    auto c = std::make_shared<AnimatorController>();
    c->addFloat("Speed");
    // The thresholds are given in falling order on purpose: the mix must not depend on the order
    // in which the clips are listed.
    c->addBlendState("Move", "Speed", {{4, holdArm("Run", 60)}, {1, holdArm("Walk", 20)}});
    Rig rig(c);
    // 2.5 lies halfway between the thresholds 1 and 4, so the angle is halfway between 20 and 60.
    // Values outside the range, 0 and 9, hold the nearest clip and don't extrapolate.
    const std::vector<std::pair<float, float>> cases = {{0, 20}, {1, 20}, {2.5f, 40}, {4, 60}, {9, 60}};
    for (auto [speed, angle] : cases) {
        rig.animator->setFloat("Speed", speed);
        h.step();
        EXPECT_NEAR(armAngle(rig.arm), angle, 0.05f) << speed;
    }
}

TEST(AnimatorPose, AJointNoLongerPosedReturnsToRest) {
    test::Harness h;
    auto c = twoStates();
    c->addState("Empty", Clip{});
    c->addTransition("B", "Empty").when(Condition::trigger("Go"));
    Rig rig(c);
    // Set before the first step and touched by no clip. It must come through the return to rest
    // unchanged, so resetting the joint to a zero position would be wrong.
    rig.arm->setLocalPosition({0.5f, 1, 0});
    rig.animator->play("B");
    h.step();
    EXPECT_NEAR(armAngle(rig.arm), 90, 0.01f);
    rig.animator->setTrigger("Go");
    h.step();
    // "Empty" says nothing about the arm, so the 90 from B must be undone; otherwise the last pose
    // would stick.
    EXPECT_NEAR(armAngle(rig.arm), 0, 0.01f);
    EXPECT_EQ(rig.arm->localPosition(), Vec3(0.5f, 1, 0));
}

}  // namespace
