/*
 * Turns the look's measures into one ring of boxes under a "Rim" object, which is returned to the
 * caller.
 */
#include "minigames/arcade/dodgebullets/rim.h"

#include "minigames/arcade/common/scene_parts.h"
#include "platform/core/game_object.h"
#include "platform/render/material.h"

engine::GameObject* AddDodgeBulletsRim(engine::Transform* map, const DodgeBulletsRimLook& look) {
    // The ring is given by the middle of its wall, so half the thickness is added: 7.55 + 0.175 =
    // 7.725 keeps the inner face at 7.55.
    auto* rim = engine::GameObject::create("Rim", map);
    // A hair longer than their share of the circle, so that no gap shows between neighbours.
    arcade::AddBoxRing("Block", rim->transform(),
                       {.radius = look.innerRadius + look.thickness * 0.5f,
                        .boxes = look.blocks,
                        .height = look.height,
                        .thickness = look.thickness,
                        .centreY = look.height * 0.5f,
                        .overlap = 1.03f},
                       {engine::Material::make(look.first, "DodgeBullets Rim A"),
                        engine::Material::make(look.second, "DodgeBullets Rim B")});
    return rim;
}
