/*
 * Expands a seed into four words of state and turns 64-bit draws into integers, floats and points
 * in a disc or ball. The shaped results all rest on next(), so the order of calls decides what
 * later draws give. The static functions look up the current engine on each call and use its
 * generator, or a fixed-seed one when there is no engine.
 */
#include "platform/core/random.h"

#include <cmath>

#include "platform/core/engine.h"

namespace engine {
namespace {

// Advances x on each call, and distinct x give distinct outputs, so at most one state word can be
// zero. An all-zero state would make next() return 0 forever.
uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

// A fresh generator for code that runs without an engine (never shared with one).
RandomGenerator& fallback() {
    static RandomGenerator g(12345);
    return g;
}

RandomGenerator& shared() {
    Engine* e = Engine::currentOrNull();
    return e ? e->random() : fallback();
}

}  // namespace

void RandomGenerator::setSeed(uint64_t seed) {
    seed_ = seed;
    uint64_t x = seed;
    for (auto& s : state_) s = splitmix(x);
}

// xoshiro256**: fast, good quality, and the same sequence on every platform.
uint64_t RandomGenerator::next() {
    const uint64_t result = rotl(state_[1] * 5, 7) * 9;
    const uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
}

int RandomGenerator::range(int min, int max) {
    // An empty range returns without drawing, so it does not advance the sequence.
    if (max <= min) return min;
    // Widened before subtracting, since the full int range overflows an int. With min 3 and max 7
    // the span is 4, and a draw of 2^63 picks 2 and returns 5.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Multiply-shift maps 64 bits onto the span without modulo bias worth speaking of.
    const uint64_t pick = static_cast<uint64_t>((static_cast<unsigned __int128>(next()) * span) >> 64);
    return static_cast<int>(min + static_cast<int64_t>(pick));
}

float RandomGenerator::value() {
    // 24 random bits over 2^24 - 1 steps, so both 0 and 1 can come out.
    return static_cast<float>(next() >> 40) / static_cast<float>((1u << 24) - 1);
}

float RandomGenerator::range(float min, float max) {
    return min + (max - min) * value();
}

Vec2 RandomGenerator::insideUnitCircle() {
    const float angle = range(0.0f, 6.2831853f);
    // Area grows with the square of the radius, so without the root points would crowd the centre.
    // A value of 0.25 gives radius 0.5, which encloses a quarter of the area.
    const float radius = std::sqrt(value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

Vec3 RandomGenerator::onUnitSphere() {
    const float z = range(-1.0f, 1.0f);
    const float angle = range(0.0f, 6.2831853f);
    const float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

Vec3 RandomGenerator::insideUnitSphere() {
    // Volume grows with the cube of the radius, hence the cube root: 0.125 gives 0.5.
    return onUnitSphere() * std::cbrt(value());
}

void Random::setSeed(uint64_t seed) {
    shared().setSeed(seed);
}
int Random::range(int min, int max) {
    return shared().range(min, max);
}
float Random::range(float min, float max) {
    return shared().range(min, max);
}
float Random::value() {
    return shared().value();
}
Vec2 Random::insideUnitCircle() {
    return shared().insideUnitCircle();
}
Vec3 Random::insideUnitSphere() {
    return shared().insideUnitSphere();
}
Vec3 Random::onUnitSphere() {
    return shared().onUnitSphere();
}

}  // namespace engine
