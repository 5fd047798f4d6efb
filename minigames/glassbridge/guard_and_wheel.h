#pragma once
// The guard and the skill wheel the mini-games share, under the glass bridge's names.
#include "minigames/common/skill_wheel.h"
#include "minigames/common/soilder.h"

namespace Game10 {

using minigames::SkillWheel;
using minigames::SkillWheelHost;
using minigames::Soilder;

// A guard fires at `target` (a shot never decides a death: the caller does).
inline void ShootAt(Soilder& guard, const engine::Transform* target) {
    guard.Shoot(target);
}

}  // namespace Game10
