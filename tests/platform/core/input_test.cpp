// Input events: handlers in priority order, taps as press and release, object taps through locators.
#include <gtest/gtest.h>

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/storage/settings.h"
#include "tests/support/harness.h"
#include "tests/support/log_capture.h"

using namespace engine;

// Events are injected into a headless engine, the harness steps frames, and the tests look at what
// handlers, polled input state and behaviours saw. An injected event takes effect when a frame is
// stepped, so checks follow a step. Handlers run from the lowest priority number up until one
// returns true, whatever order they were added in. Here the handler at 0 takes the press at y
// 1500, so the one at 100 sees nothing, while at y 100 it declines and both see press and release.
TEST(Input, APressGoesToTheFirstHandlerThatTakesItAndReleasesOnTheNextFrame) {
    test::Harness h;
    std::vector<std::string> seen;
    h.engine().input().addPointerHandler(100, [&](const PointerEvent& e) {
        seen.push_back(e.phase == PointerEvent::Phase::Down ? "world-down" : "world-up");
        return true;
    });
    h.engine().input().addPointerHandler(0, [&](const PointerEvent& e) {
        seen.push_back(e.phase == PointerEvent::Phase::Down ? "ui-down" : "ui-up");
        return e.screen.y > 960;  // the interface covers the top half
    });
    InputEvent tap;
    tap.type = InputEvent::Type::Tap;
    tap.position = {540, 1500};
    h.engine().input().inject(tap);
    h.step(1);
    EXPECT_TRUE(Input::getPointerDown());
    EXPECT_TRUE(Input::getPointer());
    h.step(1);
    EXPECT_TRUE(Input::getPointerUp());
    EXPECT_FALSE(Input::getPointer());
    EXPECT_EQ(seen, (std::vector<std::string>{"ui-down", "ui-up"}));
    seen.clear();
    h.tap(Vec2{540, 100});
    EXPECT_EQ(seen, (std::vector<std::string>{"ui-down", "world-down", "ui-up", "world-up"}));
}

TEST(Input, CanvasUnitsMapToScreenPixels) {
    test::Harness h;
    // Half the 1080 x 1920 canvas in each direction, so the canvas corner lands on pixel (540,
    // 960), and pixel (270, 480) maps back to canvas (540, 960).
    h.engine().setScreenSize(540, 960);
    Vec2 at{};
    h.engine().input().addPointerHandler(0, [&](const PointerEvent& e) {
        at = e.screen;
        return true;
    });
    h.tap(Vec2{1080, 1920});
    EXPECT_EQ(at, Vec2(540, 960));
    EXPECT_EQ(h.engine().screenToCanvas({270, 480}), Vec2(540, 960));
}

TEST(Input, ObjectTapsUseTheLocatorAndUnknownNamesAreRefusedQuietly) {
    test::Harness h;
    auto* target = GameObject::create("OnClickNext");
    // A position no tap here produces, so an unchanged value shows that the handler was not
    // called.
    Vec2 at{-1, -1};
    h.engine().input().addObjectLocator([&](GameObject& g) -> std::optional<Vec2> {
        if (&g == target) return Vec2{10, 20};
        return std::nullopt;
    });
    h.engine().input().addPointerHandler(0, [&](const PointerEvent& e) {
        at = e.screen;
        return true;
    });
    h.tap("OnClickNext");
    EXPECT_EQ(at, Vec2(10, 20));
    at = {-1, -1};
    h.tapMissing("NoSuchButton");
    // The locator would still give a position for this object, so it is being inactive that has
    // the tap refused.
    target->setActive(false);
    h.tapMissing("OnClickNext");
    EXPECT_EQ(at, Vec2(-1, -1));
}

TEST(Input, ALongBinaryObjectNameFromAnInputFileReachesTheLogEscapedAndCut) {
    test::TempDir dir;
    // Declared before the harness so that it outlives the engine: locals are destroyed in reverse
    // order.
    test::LogCapture log(dir.path() / "log.txt");
    test::Harness h;
    // The length 9 is passed explicitly because the literal contains a zero byte, where a plain C
    // string would end. Adding the three million letters gives the 3000009 bytes that the log line
    // must report.
    std::string name = std::string("Bad\0\x1b[2J\xFF", 9) + std::string(3'000'000, 'A');
    h.tapMissing(name);
    const std::string text = log.text();
    const auto line = text.find("there is no active object named 'Bad\\x00\\x1B[2J\\xFF");
    ASSERT_NE(line, std::string::npos) << text.substr(0, 500);
    const std::string logged = text.substr(line, text.find('\n', line) - line);
    EXPECT_TRUE(logged.ends_with("... (3000009 bytes)' to tap")) << logged;
    EXPECT_LT(logged.size(), 400u);
    // The cast matters where char is signed: bytes from 0x80 up would otherwise be negative and
    // look like control characters.
    for (const char c : text) EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20) << int(c);
}

TEST(Input, HoldsKeysAndTheScriptedJoystick) {
    test::Harness h;
    h.engine().input().addPointerHandler(0, [](const PointerEvent&) { return true; });
    InputEvent hold;
    hold.type = InputEvent::Type::Hold;
    hold.position = {100, 100};
    hold.duration = 0.5;
    h.engine().input().inject(hold);
    // The 0.5 s hold is checked at 0.25 s, still down, and again at 0.75 s, released.
    h.stepSeconds(0.25);
    EXPECT_TRUE(Input::getPointer());
    h.stepSeconds(0.5);
    EXPECT_FALSE(Input::getPointer());

    InputEvent key;
    // A Key event is a single press: it reads as down for one frame and needs no release event.
    key.type = InputEvent::Type::Key;
    key.key = "F1";
    h.engine().input().inject(key);
    h.step(1);
    EXPECT_TRUE(Input::getKeyDown("F1"));
    h.step(1);
    EXPECT_FALSE(Input::getKeyDown("F1"));

    // A held key stays held until its release, whatever the frames between.
    key.type = InputEvent::Type::KeyDown;
    key.key = "Space";
    h.engine().input().inject(key);
    h.step(1);
    // getKeyDown is true only on the frame of the press, while getKey stays true for as long as
    // the key is held.
    EXPECT_TRUE(Input::getKeyDown("Space"));
    EXPECT_TRUE(Input::getKey("Space"));
    h.step(10);
    EXPECT_FALSE(Input::getKeyDown("Space"));
    EXPECT_TRUE(Input::getKey("Space"));
    key.type = InputEvent::Type::KeyUp;
    h.engine().input().inject(key);
    h.step(1);
    EXPECT_FALSE(Input::getKey("Space"));

    h.joystick(2.0f, -0.5f);
    // Each axis is limited to 1, so 2.0 becomes 1.0 and -0.5 passes unchanged.
    EXPECT_EQ(*Input::scriptedJoystick(), Vec2(1.0f, -0.5f));
    h.joystick(0, 0);
    // A centred stick clears the scripted value altogether, so callers see no value instead of (0,
    // 0).
    EXPECT_FALSE(Input::scriptedJoystick().has_value());
}

TEST(Input, FocusAndPauseReachBehavioursAndAPauseFlushesSettings) {
    test::Harness h;
    // Counts only losing focus and entering pause; the opposite changes add nothing.
    class Watcher : public Behaviour {
      public:
        int focusLost = 0, paused = 0;
        void onApplicationFocus(bool has) override { focusLost += has ? 0 : 1; }
        void onApplicationPause(bool p) override { paused += p ? 1 : 0; }
    };
    auto* w = GameObject::create("w")->addComponent<Watcher>();
    // Leaves an unsaved change, so that dirty() being false at the end shows the pause wrote it
    // out.
    h.engine().settings().setInt("SessionStart", 3);
    InputEvent e;
    e.type = InputEvent::Type::Focus;
    e.value = false;
    h.engine().input().inject(e);
    // The same event object is refilled after being injected, which relies on inject having taken
    // its values already. Both events are then delivered by the one step below.
    e.type = InputEvent::Type::Pause;
    e.value = true;
    h.engine().input().inject(e);
    h.step(1);
    EXPECT_EQ(w->focusLost, 1);
    EXPECT_EQ(w->paused, 1);
    EXPECT_FALSE(h.engine().settings().dirty());
}
