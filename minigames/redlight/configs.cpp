/*
 * Gives the game its settings from the live ManagerConfigs, or from built-in defaults when there
 * is none.
 */
#include "minigames/redlight/configs.h"

namespace Game2 {

engine::InstanceRef<ManagerConfigs> ManagerConfigs::Instance;

void ManagerConfigs::onCreate() {
    // The latest one created takes over.
    Instance = this;
}

const ConfigLevelDesign& LevelDesign() {
    // Static, since the caller gets a reference that must outlive the call.
    static const ConfigLevelDesign fallback;
    return ManagerConfigs::Instance ? ManagerConfigs::Instance->ConfigLevelDesign : fallback;
}

const ConfigEnemy& EnemyConfig() {
    static const ConfigEnemy fallback;
    return ManagerConfigs::Instance ? ManagerConfigs::Instance->ConfigEnemy : fallback;
}

const ConfigSkill& SkillConfig() {
    static const ConfigSkill fallback;
    return ManagerConfigs::Instance ? ManagerConfigs::Instance->ConfigSkill : fallback;
}

}  // namespace Game2
