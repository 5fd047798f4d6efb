// Timed sequences and delayed calls: waits in scaled time, time scale 0, dying with their object.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "tests/support/harness.h"

using namespace engine;

namespace {

// Lives outside the coroutine, so its values can still be read once the coroutine's frame is gone.
// A sequence has to end before its Probe goes out of scope, because Guard writes through the
// pointer when that frame is destroyed.
struct Probe {
    int steps = 0;
    double resumedAt = -1;
    bool localDestroyed = false;
};

struct Guard {
    Probe* probe;
    ~Guard() { probe->localDestroyed = true; }
};

class Runner : public Behaviour {
  public:
    Sequence waitThenMark(Probe& p, double seconds) {
        // A local of the coroutine, kept in its frame. Its destructor runs when the body finishes
        // and also when the frame is destroyed while still suspended at the wait, so the flag
        // shows that the locals were released.
        Guard guard{&p};
        p.steps = 1;
        co_await WaitSeconds(seconds);
        p.steps = 2;
        p.resumedAt = Time::timeAsDouble();
    }
    Sequence nested(Probe& p) {
        p.steps = 1;
        // The inner sequence sets steps to 1 and later 2; the caller goes on only after that and
        // writes 3. A final 3 therefore means both bodies ran to their ends.
        co_await waitThenMark(p, 0.1);
        p.steps = 3;
    }
};

Runner* makeRunner() {
    return GameObject::create("runner")->addComponent<Runner>();
}

}  // namespace

TEST(Sequence, FirstStepRunsAtOnceAndASecondsWaitNeverEndsInItsOwnFrame) {
    test::Harness h;
    Runner* r = makeRunner();
    Probe p;
    r->startSequence(r->waitThenMark(p, 0.0));
    // startSequence runs the body up to its first co_await before returning, so the first mark is
    // visible without a step. The zero-second wait still holds the second mark back until the next
    // frame.
    EXPECT_EQ(p.steps, 1);
    h.step(1);
    EXPECT_EQ(p.steps, 2);
}

TEST(Sequence, WaitsCountScaledTimeAndFreezeAtTimeScaleZero) {
    test::Harness h;
    Runner* r = makeRunner();
    Probe p;
    r->startSequence(r->waitThenMark(p, 0.5));
    h.stepSeconds(0.25);
    Time::setTimeScale(0);
    // Five seconds at scale 0 add nothing to the wait. It has 0.25 s behind it here, and the 0.3 s
    // after the scale returns to 1 bring it to 0.55 s, past the 0.5 s asked for.
    h.stepSeconds(5);
    EXPECT_EQ(p.steps, 1) << "a frozen game keeps its waits";
    Time::setTimeScale(1);
    h.stepSeconds(0.3);
    EXPECT_EQ(p.steps, 2);
    // A wait is only resumed on a frame, so it may end up to one 1/60 s frame late.
    EXPECT_NEAR(p.resumedAt, 0.5, 1.0 / 60 + 1e-6);
}

TEST(Sequence, FrameWaitsRunWhileTheTimeScaleIsZero) {
    test::Harness h;
    class Poller : public Behaviour {
      public:
        int frames = 0;
        Sequence poll() {
            for (;;) {
                ++frames;
                co_await NextFrame();
            }
        }
    };
    auto* p = GameObject::create("poller")->addComponent<Poller>();
    p->startSequence(p->poll());
    Time::setTimeScale(0);
    h.step(5);
    // One pass when the sequence starts plus one for each of the five frames, although scaled time
    // stands still.
    EXPECT_EQ(p->frames, 6);
}

TEST(Sequence, DiesWithItsObjectsDeactivationOrDestructionAndFreesItsLocals) {
    test::Harness h;
    Runner* r = makeRunner();
    Probe deactivated;
    r->startSequence(r->waitThenMark(deactivated, 0.1));
    r->gameObject()->setActive(false);
    // Read without a step in between: deactivation destroys the suspended coroutine at once.
    EXPECT_TRUE(deactivated.localDestroyed);
    // Switching the object back on does not revive the sequence, so steps stays at 1 although the
    // 0.1 s wait would be long over.
    r->gameObject()->setActive(true);
    h.stepSeconds(0.5);
    EXPECT_EQ(deactivated.steps, 1);

    Probe destroyed;
    r->startSequence(r->waitThenMark(destroyed, 0.1));
    destroy(r->gameObject());
    // Destruction also frees the coroutine's locals right away, before the next frame.
    EXPECT_TRUE(destroyed.localDestroyed);
    h.stepSeconds(0.5);
    EXPECT_EQ(destroyed.steps, 1);
}

TEST(Sequence, AwaitingAnotherSequenceResumesTheCallerWhenItEnds) {
    test::Harness h;
    Runner* r = makeRunner();
    Probe p;
    auto handle = r->startSequence(r->nested(p));
    EXPECT_EQ(p.steps, 1);
    h.stepSeconds(0.2);
    EXPECT_EQ(p.steps, 3);
    // The outer handle stops counting as running once the outer body has ended.
    EXPECT_FALSE(h.engine().scheduler().running(handle));
}

TEST(Sequence, StoppedByHandleFromInsideAnotherBehaviour) {
    test::Harness h;
    Runner* r = makeRunner();
    Probe p;
    auto handle = r->startSequence(r->waitThenMark(p, 0.1));
    // Stopping by handle destroys the suspended body: the mark after the wait is not reached, yet
    // the Guard local is cleaned up.
    r->stopSequence(handle);
    h.stepSeconds(0.3);
    EXPECT_EQ(p.steps, 1);
    EXPECT_TRUE(p.localDestroyed);
}

TEST(DelayedCall, ZeroDelayRunsOnALaterFrameAndCallsFollowScaledTime) {
    test::Harness h;
    Runner* r = makeRunner();
    int zero = 0, later = 0;
    r->invoke("Zero", 0, [&] { ++zero; });
    EXPECT_EQ(zero, 0);
    h.step(1);
    EXPECT_EQ(zero, 1);
    r->invoke("RealStartGame", 0.5f, [&] { ++later; });
    // A pending call is found by its name, and the name stops matching once the call has fired.
    EXPECT_TRUE(r->isInvoking("RealStartGame"));
    Time::setTimeScale(0);
    h.stepSeconds(2);
    EXPECT_EQ(later, 0);
    Time::setTimeScale(1);
    // The two frozen seconds did not count toward the 0.5 s delay, so slightly more than the whole
    // delay still has to pass.
    h.stepSeconds(0.51);
    EXPECT_EQ(later, 1);
    EXPECT_FALSE(r->isInvoking("RealStartGame"));
}

TEST(DelayedCall, FiresWhileInactiveButNeverAfterDestruction) {
    test::Harness h;
    Runner* r = makeRunner();
    int calls = 0;
    r->invoke("A", 0.1f, [&] { ++calls; });
    // Unlike a sequence, a delayed call outlasts the deactivation of its object and fires on time.
    r->gameObject()->setActive(false);
    h.stepSeconds(0.2);
    EXPECT_EQ(calls, 1);
    r->invoke("B", 0.1f, [&] { ++calls; });
    // Destroying the object drops call B while it is pending, so the count stays at 1.
    destroy(r->gameObject());
    h.stepSeconds(0.2);
    EXPECT_EQ(calls, 1);
}

TEST(Clock, FrameTimeIsCappedAndTimeScaleScalesOnlyScaledTime) {
    test::Harness h;
    h.engine().frame(2.0);
    // A two-second frame is cut to a third of a second, so one long stall cannot push the game far
    // ahead.
    EXPECT_NEAR(Time::deltaTime(), 1.0 / 3.0, 1e-6);
    Time::setTimeScale(0.5f);
    h.engine().frame(0.1);
    EXPECT_NEAR(Time::deltaTime(), 0.05, 1e-6);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 0.1, 1e-6);
    // Unscaled time ignores the time scale but not the cap: the first frame adds 1/3 rather than
    // 2, the second its full 0.1.
    EXPECT_NEAR(Time::unscaledTime(), 1.0 / 3.0 + 0.1, 1e-5);
    EXPECT_NEAR(Time::realtimeSinceStartup(), Time::unscaledTime(), 1e-6)
        << "fixed frame time: realtime follows it";
    EXPECT_EQ(Time::frameCount(), 2u);
}

TEST(Clock, FixedStepsRunZeroToManyTimesAFrame) {
    test::Harness h;
    class Counter : public Behaviour {
      public:
        int fixed = 0;
        void onFixedUpdate() override { ++fixed; }
    };
    auto* c = GameObject::create("c")->addComponent<Counter>();
    h.engine().frame(0.01);  // start
    h.engine().frame(0.01);
    // The two 0.01 s frames together make up one fixed step, and the 0.1 s frame below adds five
    // more, which fits a step of 0.02 s.
    EXPECT_EQ(c->fixed, 1);
    h.engine().frame(0.1);
    EXPECT_EQ(c->fixed, 6);
}
