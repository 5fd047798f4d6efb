#pragma once
// The designer assets of red light, green light and the scene component that holds them.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/instance_ref.h"
#include "platform/core/object.h"

namespace engine {
class Texture;
}

namespace Game2 {

// The match: how long a green phase lasts and the remaining-players figure of each wave.
struct ConfigLevelDesign {
    // One wave of the remaining-players counter (index 0 = before the first red light).
    struct EnemyQuant {
        std::string Name;  // a label for the author; not read by the game
        int Min = 0;
        int Max = 0;
    };
    float TimeGreenLight = 4.0f;  // seconds of each green phase
    std::vector<EnemyQuant> ListEnemyQuants;
};

// The computer runners.
struct ConfigEnemy {
    float MinRunSpeed = 3.2f;  // units per second
    float MaxRunSpeed = 5.6f;
    float ArriveDistance = 1.0f;  // a runner this close to its destination has arrived
};

// The skills' icons, by skill index.
struct ConfigSkill {
    std::vector<std::shared_ptr<engine::Texture>> ListSpriteSkills;
    std::shared_ptr<engine::Texture> Skill1_Sprite;  // not read by the game
    float Skill1_BonusTime = 15.0f;                  // read only by SkillAddTime
};

class ManagerConfigs : public engine::Behaviour {
  public:
    // The scene's configs, set at creation.
    static engine::InstanceRef<ManagerConfigs> Instance;

    Game2::ConfigEnemy ConfigEnemy;
    Game2::ConfigLevelDesign ConfigLevelDesign;
    Game2::ConfigSkill ConfigSkill;

    void onCreate() override;
};

// The live configs' level design, enemy and skill assets, or the defaults when the scene has no configs.
const ConfigLevelDesign& LevelDesign();
const ConfigEnemy& EnemyConfig();
const ConfigSkill& SkillConfig();

}  // namespace Game2
