#pragma once
// The one shared random generator (seedable with --seed), through the static facade `Random`.
// An integer range excludes its upper bound (and gives `min` when max <= min); a float range includes both.
#include <cstdint>

#include "platform/math/types.h"

namespace engine {

class RandomGenerator {
  public:
    explicit RandomGenerator(uint64_t seed = 1) { setSeed(seed); }
    void setSeed(uint64_t seed);
    uint64_t seed() const { return seed_; }
    uint64_t next();                    // 64 random bits
    int range(int min, int max);        // [min, max)
    float range(float min, float max);  // [min, max]
    float value();                      // [0, 1]
    Vec2 insideUnitCircle();            // uniform in the unit disc
    Vec3 insideUnitSphere();
    Vec3 onUnitSphere();

  private:
    uint64_t seed_ = 1;
    uint64_t state_[4]{};
};

class Random {
  public:
    static void setSeed(uint64_t seed);
    static int range(int min, int max);
    static float range(float min, float max);
    static float value();
    static Vec2 insideUnitCircle();
    static Vec3 insideUnitSphere();
    static Vec3 onUnitSphere();
};

}  // namespace engine
