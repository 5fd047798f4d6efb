#pragma once
// Game time. Read through the static facade `Time`, which reaches the current engine.
//
// - deltaTime: scaled frame time (frame time × time scale); every per-frame timer uses it.
// - unscaledDeltaTime: frame time, ignoring the time scale.
// - time: scaled game time since start; unscaledTime: unscaled since start.
// - realtimeSinceStartup: the wall clock since start in a windowed run with measured frame times; in a run on
// a
//   fixed frame time (tests, headless, replays) it is the unscaled time, so results are repeatable.
// - timeSinceLevelLoad: scaled time since the last single-mode scene load.
// Frame time is capped at 1/3 s so a resume after a stall does not jump every timer.
#include <cstdint>

namespace engine {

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
    uint64_t frameCount = 0;
    bool inFixedStep = false;

    // Starts a frame of `frameSeconds` (capped); `wallSeconds` is the real time since start, or negative to
    // follow the unscaled clock.
    void beginFrame(double frameSeconds, double wallSeconds);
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
