#pragma once
// Takes a figure's ragdoll parts out of the physics world, or puts them back. A figure that only ever runs
// on its animation (a runner until it is shot, the player, a guard) needs no bodies following its pose every
// physics step; a crowd of them would cost more than the rest of the frame.
namespace engine {
class GameObject;
}

namespace Game2 {

// Enables or disables every rigidbody, collider and joint at or below `figure`.
void SetRagdollInWorld(engine::GameObject& figure, bool inWorld);

}  // namespace Game2
