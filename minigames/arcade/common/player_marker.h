#pragma once
// "You are here": a ring on the floor under the player's feet and a marker bobbing above its head, in one
// bright colour no other figure wears, so the player stands out in a crowd of small figures.
#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/math/types.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace arcade {

struct PlayerMarkerLook {
    float headHeight = 1.8f;  // the marker floats this far above the feet, plus its bob
    float ringRadius = 0.75f;
    engine::Color colour{1.0f, 0.86f, 0.10f, 1};
};

// Bobs and turns the marker above the head; the ring stays flat on the floor.
class PlayerMarkerBob : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> Marker;
    float Height = 2.3f;

    void onUpdate() override;

  private:
    float time_ = 0;
};

// Adds the ring ("MarkerRing") and the marker ("MarkerAbove") under `player`; returns the marker's bob.
PlayerMarkerBob* AddPlayerMarker(engine::GameObject* player, const PlayerMarkerLook& look = {});

}  // namespace arcade
