#pragma once
// Private to platform/physics: world taps (a press that hits a collider calls its object's onTap) and the
// object locator that finds a collider's object on screen.
namespace engine {
class PhysicsWorld;
}

namespace engine::physics_detail {

// Registers the pointer handler (priority 100, after the interface) and the locator with the current
// engine's input.
void installWorldTaps(PhysicsWorld& world);

}  // namespace engine::physics_detail
