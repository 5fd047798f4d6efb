#pragma once
// The guard and the skill wheel of the red-light game, which the glass bridge reuses as they are.
#include "minigames/redlight/skill_wheel.h"
#include "minigames/redlight/soilder.h"

namespace Game10 {

using Game2::SkillWheel;
using Game2::SkillWheelHost;
using Game2::Soilder;

// A guard fires at `target` (a shot never decides a death: the caller does).
inline void ShootAt(Soilder& guard, const engine::Transform* target) {
    guard.Shoot(target);
}

}  // namespace Game10
