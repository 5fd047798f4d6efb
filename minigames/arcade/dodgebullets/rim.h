#pragma once
// The edge of Dodge Bullets' round arena: a low wall just outside the floor, in blocks of two colours that
// stand out from the grass and the sand, so the play area reads as a ring with a border. It has no
// collider: balls fly over it and thrown figures through it, as before there was a wall.
#include "platform/math/types.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

struct DodgeBulletsRimLook {
    float innerRadius = 7.55f;  // just outside the floor's edge
    float thickness = 0.35f;
    float height = 0.45f;  // under the balls' line of flight
    int blocks = 36;       // an even number, so the colours alternate all round
    engine::Color first{0.96f, 0.96f, 0.93f, 1};
    engine::Color second{0.16f, 0.36f, 0.82f, 1};
};

// "Rim" under `map`: the wall's blocks round the map's middle.
engine::GameObject* AddDodgeBulletsRim(engine::Transform* map, const DodgeBulletsRimLook& look = {});
