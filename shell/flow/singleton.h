#pragma once
// Shared rules of the game's one-instance components (the store, the shell controller, the managers).
#include <string_view>

#include "platform/core/instance_ref.h"

namespace engine {
class Behaviour;
}

namespace shell {

// A second instance of a one-instance component: it is disabled at once and its own scene object goes on
// the next frame (destroying an object while its scene is still switching objects on would disturb that).
void RetireDuplicate(engine::Behaviour& newcomer, std::string_view className);

// The claim of a one-instance component, first thing in its onCreate: it becomes `instance`, or, when
// another live one holds it already, retires as a duplicate (false: the caller stops there).
//     if (!shell::ClaimInstance(Instance, *this, "DataManager")) return;
template <class T>
bool ClaimInstance(engine::InstanceRef<T>& instance, T& self, std::string_view className) {
    if (instance && instance.get() != &self) {
        RetireDuplicate(self, className);
        return false;
    }
    instance = &self;
    return true;
}

// Moves the root of `member`'s hierarchy into the kept-alive scene, so it survives later scene loads. Safe to
// call at creation: the move happens at the end of the frame (at once for an inactive member).
void KeepRootAlive(engine::Behaviour& member);

}  // namespace shell
