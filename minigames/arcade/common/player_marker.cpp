/*
 * Marks the player with a translucent ring at its feet and a box floating over its head.
 * AddPlayerMarker makes both as children of the player, so they move with it, and puts the
 * PlayerMarkerBob on the player itself; its onUpdate then poses the box from its own unscaled
 * clock.
 */
#include "minigames/arcade/common/player_marker.h"

#include <cmath>

#include "minigames/arcade/common/scene_parts.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/render/material.h"

namespace arcade {

void PlayerMarkerBob::onUpdate() {
    if (!Marker) return;
    time_ += engine::Time::unscaledDeltaTime();
    Marker->setLocalPosition({0, Height + 0.12f * std::sin(time_ * 4.0f), 0});
    // The tilt about x and z stays fixed while the y angle runs, one turn in three seconds.
    Marker->setLocalEulerAngles({45, time_ * 120.0f, 45});
}

PlayerMarkerBob* AddPlayerMarker(engine::GameObject* player, const PlayerMarkerLook& look) {
    auto ring = engine::Material::make({look.colour.r, look.colour.g, look.colour.b, 0.6f}, "Player Ring");
    ring->transparent = true;
    Shape("MarkerRing", player->transform(), engine::PrimitiveType::Cylinder,
          {0, 0.09f, 0},  // above a floor slab of a few centimetres
          {2 * look.ringRadius, 0.02f, 2 * look.ringRadius}, ring);
    auto solid = engine::Material::make(look.colour, "Player Marker");
    engine::GameObject* marker = Shape("MarkerAbove", player->transform(), engine::PrimitiveType::Box,
                                       {0, look.headHeight + 0.5f, 0}, {0.32f, 0.32f, 0.32f}, solid);
    auto* bob = player->addComponent<PlayerMarkerBob>();
    bob->Marker = marker->transform();
    // Must match the height the box was built at, since onUpdate overwrites its local position;
    // the default look gives 1.8 + 0.5 = 2.3.
    bob->Height = look.headHeight + 0.5f;
    return bob;
}

}  // namespace arcade
