#pragma once
// Private to platform/physics: finds the touches that began in a step and reports them to behaviours.
#include <cstdint>
#include <vector>

#include "platform/core/object.h"
#include "platform/math/types.h"
#include "platform/physics/bullet.h"

namespace engine {
class Collider;
}

namespace engine::physics_detail {

class ContactReporter {
  public:
    // Reads every contact manifold after a step; remembers the pairs that touch and queues those that began.
    void collect(btCollisionDispatcher& dispatcher);
    // Calls onTriggerEnter / onCollisionEnter for the queued pairs, skipping whatever died meanwhile.
    void deliver();
    // Forgets every touch (the world is being torn down).
    void clear();

  private:
    struct PairKey {
        uint64_t a = 0, b = 0;  // collider instance ids, a < b
        bool trigger = false;
        friend auto operator<=>(const PairKey&, const PairKey&) = default;
    };
    struct Began {
        bool trigger = false;
        Ref<Collider> a, b;
        Vec3 point{0, 0, 0};
        Vec3 normalTowardA{0, 1, 0};
        Vec3 velocityA{0, 0, 0}, velocityB{0, 0, 0};
    };
    void deliverSide(const Began& contact, bool toA);

    std::vector<PairKey> touching_;  // sorted
    std::vector<PairKey> scratch_;
    std::vector<Began> began_;
};

}  // namespace engine::physics_detail
