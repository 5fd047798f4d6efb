#pragma once
// Game time. Read through the static facade `Time`, which reaches the current engine.
//
// - deltaTime: scaled frame time (frame time × time scale); every per-frame timer uses it.
// - unscaledDeltaTime: frame time, ignoring the time scale.
// - time: scaled game time since start; unscaledTime: unscaled since start.
// - realtimeSinceStartup: the run's time (`runTime`): the wall clock since start in a windowed run with
//   measured frame times; in a run on a fixed frame time (tests, headless, replays) the sum of its frame
//   steps, so results are repeatable. Unlike game time it goes on while the app is in the background.
// - timeSinceLevelLoad: scaled time since the last single-mode scene load.
// Frame time is capped at kMaxFrameTime so a resume after a stall does not jump every timer.
// While the app is in the background (Engine::inBackground) game time stands still: frames advance only the
// run's time and frame count.
#include <cstdint>

namespace engine {

// The system's steady clock in seconds (any origin): for measuring wall time, never game time.
double steadyClockSeconds();

struct Clock {
    static constexpr double kMaxFrameTime = 1.0 / 3.0;
    static constexpr double kFixedStep = 0.02;

    double deltaTime = 0;
    double unscaledDeltaTime = 0;
    double timeScale = 1;
    double time = 0;
    double unscaledTime = 0;
    double realtimeSinceStartup = 0;
    double levelLoadTime = 0;  // `time` at the last single load
    double fixedAccumulator = 0;
    uint64_t frameCount = 0;  // frames of game time
    double runTime = 0;       // seconds of the run, the time in the background included
    uint64_t runFrames = 0;   // frames of the run, those in the background included
    bool inFixedStep = false;

    // Starts a frame of `frameSeconds` (capped); `wallSeconds` is the real time since start, or negative to
    // follow the unscaled clock.
    void beginFrame(double frameSeconds, double wallSeconds);
    // A frame in the background: only the run's time and frame count move.
    void beginBackgroundFrame(double frameSeconds, double wallSeconds);
};

class Time {
  public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime() { return static_cast<float>(Clock::kFixedStep); }
    static float timeScale();
    static void setTimeScale(float scale);
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static float timeSinceLevelLoad();
    static uint64_t frameCount();
};

}  // namespace engine
