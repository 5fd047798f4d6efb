// The app in the background, as a phone app: focus and pause events (the window's or a script's) reach the
// behaviours in the phone's order, game time stands still meanwhile, and window events never wait behind
// a replay's timed events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "tests/support/harness.h"

using namespace engine;

namespace {

// Checks how the engine goes into the background and comes back. The tests inject focus, pause and
// input events, step the harness so that they are handled, then look at what the behaviour heard,
// the clocks and the pointer presses. Events carrying a time wait for that moment of the run, and
// those without one apply on the next step. The run's time goes on in the background while game
// time, frames and updates stop, so the two clocks drift apart by the time spent away.
class Watcher : public Behaviour {
  public:
    std::vector<std::string> heard;
    int updates = 0;
    void onUpdate() override { ++updates; }
    void onApplicationFocus(bool has) override { heard.push_back(has ? "focus" : "unfocus"); }
    void onApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
};

// A time of -1 means the event applies as soon as it is handled; otherwise it is in seconds of the
// run, not of game time.
InputEvent AppEvent(InputEvent::Type type, bool value, double t = -1) {
    InputEvent e;
    e.type = type;
    e.value = value;
    e.t = t;
    return e;
}

InputEvent Focus(bool value, double t = -1) {
    return AppEvent(InputEvent::Type::Focus, value, t);
}

TEST(Background, LeavingAndComingBackReachTheBehavioursAsOnAPhone) {
    test::Harness h;
    auto* w = GameObject::create("w")->addComponent<Watcher>();
    h.engine().input().inject(Focus(true));  // the launch's first focus: the app is already in front
    h.step(2);
    // The engine starts out in front, so gaining focus changes nothing and is not reported.
    EXPECT_TRUE(w->heard.empty());

    h.engine().input().inject(Focus(false));
    h.step();
    // One lost focus brings both calls, and coming back brings their opposites in reverse order:
    // resume before focus.
    EXPECT_EQ(w->heard, (std::vector<std::string>{"unfocus", "pause"}));
    EXPECT_TRUE(h.engine().inBackground());
    h.engine().input().inject(Focus(false));  // minimised after losing focus: still the one departure
    h.step();
    h.engine().input().inject(Focus(true));
    h.step();
    EXPECT_EQ(w->heard, (std::vector<std::string>{"unfocus", "pause", "resume", "focus"}));
    EXPECT_FALSE(h.engine().inBackground());

    // A pause alone (the system's) pauses and resumes without a focus change.
    w->heard.clear();
    h.engine().input().inject(AppEvent(InputEvent::Type::Pause, true));
    h.step();
    EXPECT_TRUE(h.engine().inBackground());
    h.engine().input().inject(AppEvent(InputEvent::Type::Pause, false));
    h.step();
    EXPECT_EQ(w->heard, (std::vector<std::string>{"pause", "resume"}));
    EXPECT_FALSE(h.engine().inBackground());
}

TEST(Background, GameTimeStandsStillWhileTheRunsTimeGoesOn) {
    test::Harness h;
    auto* w = GameObject::create("w")->addComponent<Watcher>();
    int calls = 0;
    w->invoke("Later", 0.5f, [&] { ++calls; });
    // Six frames at 60 a second put the run at 0.1 s, before the departure.
    h.step(6);
    // Scripted: away from 0.2 s of the run to 3.2 s.
    h.engine().input().inject(Focus(false, 0.2));
    h.engine().input().inject(Focus(true, 3.2));
    h.stepSeconds(0.25);
    ASSERT_TRUE(h.engine().inBackground());
    const double gameTime = Time::timeAsDouble();
    const uint64_t frames = Time::frameCount();
    const int updates = w->updates;
    // From 0.35 s to 2.85 s of the run, still short of the return at 3.2. Game time stopped near
    // 0.2 s, so the call due at 0.5 s has not come up although the run is long past it.
    h.stepSeconds(2.5);
    EXPECT_TRUE(h.engine().inBackground());
    EXPECT_DOUBLE_EQ(Time::timeAsDouble(), gameTime);
    EXPECT_EQ(Time::frameCount(), frames);
    EXPECT_EQ(w->updates, updates);
    EXPECT_EQ(calls, 0) << "a delayed call waits in game time";
    EXPECT_NEAR(Time::realtimeSinceStartup(), 2.85, 0.02) << "the run's time goes on";

    h.stepSeconds(0.5);
    EXPECT_FALSE(h.engine().inBackground());
    EXPECT_GT(w->updates, updates);
    // The run reaches 3.75 s. Less the 3 s away, that is 0.75 s of game time, past the 0.5 s the
    // delayed call was waiting for.
    h.stepSeconds(0.4);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(Time::timeAsDouble(), 3.75 - 3.0, 0.05) << "the three seconds away are not game time";
}

TEST(Background, PressesThatFallDueInTheBackgroundAreDropped) {
    test::Harness h;
    bool pressed = false;
    h.engine().input().addPointerHandler(0, [&](const PointerEvent& e) {
        // Latched with |=, so that a later phase of the same tap can't clear a press already seen.
        pressed |= e.phase == PointerEvent::Phase::Down;
        return true;
    });
    h.engine().input().inject(Focus(false, 0.1));
    InputEvent tap;
    tap.type = InputEvent::Type::Tap;
    // Due at 0.5 s, between leaving at 0.1 and returning at 1.0.
    tap.position = {540, 960};
    tap.t = 0.5;
    h.engine().input().inject(tap);
    h.engine().input().inject(Focus(true, 1.0));
    // Runs half a second past the return, so a tap that had merely been held back would show up as
    // a press.
    h.stepSeconds(1.5);
    EXPECT_FALSE(h.engine().inBackground());
    EXPECT_FALSE(pressed);
    // The tap has left the queue as well; it is not kept for later.
    EXPECT_FALSE(h.engine().input().hasPending());
}

TEST(Background, WindowEventsDoNotWaitBehindAReplaysTimedEvents) {
    test::Harness h;
    std::vector<double> pressedAt;
    h.engine().input().addPointerHandler(0, [&](const PointerEvent& e) {
        if (e.phase == PointerEvent::Phase::Down) pressedAt.push_back(Time::realtimeSinceStartup());
        return true;
    });
    // Queued before the key, so in order of arrival the key would come after both taps.
    for (double t : {0.5, 1.0}) {
        InputEvent tap;
        tap.type = InputEvent::Type::Tap;
        tap.position = {540, 960};
        tap.t = t;
        h.engine().input().inject(tap);
    }
    // Moves the run on by one frame, with both taps still waiting.
    h.step();
    InputEvent key;  // from the window, on frame 2
    key.type = InputEvent::Type::Key;
    key.key = "F1";
    h.engine().input().inject(key);
    h.step();
    EXPECT_TRUE(Input::getKeyDown("F1")) << "applied when it came, not after the last scripted tap";
    h.stepSeconds(1.2);
    // The checks below index both entries, so a missing or extra press stops the test here.
    ASSERT_EQ(pressedAt.size(), 2u);
    // Events are applied on frames, so a press may come up to one frame away from its set time.
    EXPECT_NEAR(pressedAt[0], 0.5, 1.0 / 60);
    EXPECT_NEAR(pressedAt[1], 1.0, 1.0 / 60);
}

}  // namespace
