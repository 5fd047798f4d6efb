#pragma once
// Shared rules of the game's one-instance components (the store, the shell controller, the managers).
#include <string_view>

namespace engine {
class Behaviour;
}

namespace shell {

// A second instance of a one-instance component: it is disabled at once and its own scene object goes on
// the next frame (destroying an object while its scene is still switching objects on would disturb that).
void RetireDuplicate(engine::Behaviour& newcomer, std::string_view className);

// Moves the root of `member`'s hierarchy into the kept-alive scene, so it survives later scene loads. Safe to
// call at creation: the move happens at the end of the frame (at once for an inactive member).
void KeepRootAlive(engine::Behaviour& member);

}  // namespace shell
