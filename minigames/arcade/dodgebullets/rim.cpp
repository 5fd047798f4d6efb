#include "minigames/arcade/dodgebullets/rim.h"

#include <cmath>

#include "minigames/arcade/common/scene_parts.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/material.h"

engine::GameObject* AddDodgeBulletsRim(engine::Transform* map, const DodgeBulletsRimLook& look) {
    constexpr float kPi = 3.14159265f;
    auto* rim = engine::GameObject::create("Rim", map);
    auto first = engine::Material::make(look.first, "DodgeBullets Rim A");
    auto second = engine::Material::make(look.second, "DodgeBullets Rim B");
    const float middle = look.innerRadius + look.thickness * 0.5f;
    // A hair longer than their share of the circle, so that no gap shows between neighbours.
    const float length = 2 * kPi * middle / static_cast<float>(look.blocks) * 1.03f;
    for (int i = 0; i < look.blocks; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(look.blocks);
        engine::GameObject* block = arcade::Box(
            "Block", rim->transform(), {middle * std::sin(a), look.height * 0.5f, middle * std::cos(a)},
            {length, look.height, look.thickness}, i % 2 ? second : first);
        block->transform()->setLocalEulerAngles({0, a * 180.0f / kPi, 0});
    }
    return rim;
}
