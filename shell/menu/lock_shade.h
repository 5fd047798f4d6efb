#pragma once
// The shade over a locked card: shown whenever either lock overlay is, so the whole card is covered (and
// cannot be tapped to play) while each overlay keeps its own controls visible beside the other's.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace engine {
class GameObject;
}

class LockShade : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> Shade;               // covers the card, takes presses
    std::vector<engine::Ref<engine::GameObject>> Locks;  // the lock overlays it follows
    // Parts of the card hidden while the shade shows: texts would show through it as ghosts.
    std::vector<engine::Ref<engine::GameObject>> Covered;

    void Follow();

    void onLateUpdate() override { Follow(); }
};
