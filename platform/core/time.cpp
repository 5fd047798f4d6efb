/*
 * Advances the clock at the start of each frame, foreground or background, and lets the static
 * getters read the current engine's clock. Without an engine they return 0, or 1 for the time
 * scale.
 */
#include "platform/core/time.h"

#include <algorithm>
#include <chrono>

#include "platform/core/engine.h"

namespace engine {

double steadyClockSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void Clock::beginFrame(double frameSeconds, double wallSeconds) {
    unscaledDeltaTime = std::clamp(frameSeconds, 0.0, kMaxFrameTime);
    // Scaled after the cap: a frame of 0.5 s at scale 0.5 is cut to 1/3 s, then gives 1/6 s.
    deltaTime = unscaledDeltaTime * timeScale;
    time += deltaTime;
    unscaledTime += unscaledDeltaTime;
    runTime = wallSeconds < 0 ? runTime + unscaledDeltaTime : wallSeconds;
    realtimeSinceStartup = runTime;
    ++frameCount;
    ++runFrames;
}

void Clock::beginBackgroundFrame(double frameSeconds, double wallSeconds) {
    // Cleared so that a timer reading either delta in the background adds nothing; time,
    // unscaledTime and frameCount keep their values.
    unscaledDeltaTime = deltaTime = 0;
    runTime = wallSeconds < 0 ? runTime + std::clamp(frameSeconds, 0.0, kMaxFrameTime) : wallSeconds;
    realtimeSinceStartup = runTime;
    ++runFrames;
}

namespace {
Clock* clock() {
    Engine* e = Engine::currentOrNull();
    return e ? &e->clock() : nullptr;
}
}  // namespace

float Time::deltaTime() {
    Clock* c = clock();
    if (!c) return 0;
    // Code run inside a fixed step gets 0.02 here, so one timer works in both kinds of update.
    return static_cast<float>(c->inFixedStep ? Clock::kFixedStep : c->deltaTime);
}
float Time::unscaledDeltaTime() {
    return clock() ? static_cast<float>(clock()->unscaledDeltaTime) : 0;
}
float Time::timeScale() {
    return clock() ? static_cast<float>(clock()->timeScale) : 1;
}
void Time::setTimeScale(float scale) {
    // A negative scale becomes 0, so game time cannot run backwards.
    if (Clock* c = clock()) c->timeScale = std::max(0.0f, scale);
}
float Time::time() {
    return static_cast<float>(timeAsDouble());
}
double Time::timeAsDouble() {
    return clock() ? clock()->time : 0;
}
float Time::unscaledTime() {
    return clock() ? static_cast<float>(clock()->unscaledTime) : 0;
}
float Time::realtimeSinceStartup() {
    return clock() ? static_cast<float>(clock()->realtimeSinceStartup) : 0;
}
float Time::timeSinceLevelLoad() {
    Clock* c = clock();
    return c ? static_cast<float>(c->time - c->levelLoadTime) : 0;
}
uint64_t Time::frameCount() {
    return clock() ? clock()->frameCount : 0;
}

}  // namespace engine
