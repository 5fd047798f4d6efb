// Game time in a windowed run follows the wall clock: each frame advances by the time measured since the
// previous one (capped after a stall); runs on a fixed frame time ignore the wall clock.
#include <gtest/gtest.h>

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"

using namespace engine;

namespace {

// A wall clock the test moves by hand.
struct FakeWall {
    double now = 100.0;  // any origin: only differences count
};

class Timer : public Behaviour {};

EngineConfig MeasuredConfig(FakeWall& wall) {
    EngineConfig config;
    config.fixedFrameTime = 0;
    config.wallClock = [&wall] { return wall.now; };
    return config;
}

TEST(MeasuredFrameTime, GameTimeFollowsAnUnevenWallClock) {
    FakeWall wall;
    Engine engine(MeasuredConfig(wall));
    double fired = -1;
    auto* holder = GameObject::create("Timer")->addComponent<Timer>();
    holder->invoke("OneSecond", 1.0f, [&] { fired = wall.now - 100.0; });

    double elapsed = 0;
    const double steps[] = {0.004, 0.031, 0.016, 0.090, 0.001, 0.045, 0.0167, 0.25, 0.012, 0.3, 0.2, 0.07};
    for (double step : steps) {
        wall.now += step;
        elapsed += step;
        engine.frame();
        EXPECT_NEAR(Time::unscaledDeltaTime(), step, 1e-6);
        EXPECT_NEAR(Time::timeAsDouble(), elapsed, 1e-9);
        EXPECT_NEAR(Time::unscaledTime(), elapsed, 1e-5);
        EXPECT_NEAR(Time::realtimeSinceStartup(), elapsed, 1e-5);
    }
    // The one-second call fired on the first frame at or past one second of wall time.
    EXPECT_NEAR(fired, 1.0357, 1e-9);
}

TEST(MeasuredFrameTime, AStallAdvancesGameTimeByTheCapOnly) {
    FakeWall wall;
    Engine engine(MeasuredConfig(wall));
    wall.now += 0.02;
    engine.frame();
    wall.now += 5.0;  // the window was dragged, or the machine slept
    engine.frame();
    EXPECT_NEAR(Time::unscaledDeltaTime(), Clock::kMaxFrameTime, 1e-6);
    EXPECT_NEAR(Time::timeAsDouble(), 0.02 + Clock::kMaxFrameTime, 1e-9);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 5.02, 1e-5) << "the real time still reads the wall clock";
    wall.now += 0.016;
    engine.frame();
    EXPECT_NEAR(Time::unscaledDeltaTime(), 0.016, 1e-6) << "the next frame is measured as usual";
}

TEST(MeasuredFrameTime, AFixedFrameTimeIgnoresTheWallClock) {
    FakeWall wall;
    EngineConfig config = MeasuredConfig(wall);
    config.fixedFrameTime = 1.0 / 60.0;
    Engine engine(config);
    for (int i = 0; i < 60; ++i) {
        wall.now += 0.1 * (i % 3);
        engine.frame();
    }
    EXPECT_NEAR(Time::timeAsDouble(), 1.0, 1e-9);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 1.0, 1e-5) << "a repeatable run reads its own time";
}

}  // namespace
