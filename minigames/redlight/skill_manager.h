#pragma once
// The skills of red light, green light: which skill wheel a match offers, the skill won and stored, and
// using it once from the skill button.
//
//   0 add time     the clock and the head-turn time both + AddTimeSeconds (the green phase keeps its length)
//   1 speed boost  the player's speed factor doubled, its effect shown while running; the flag and effect go
//                  at a win or at the player's death (the factor stays for the match)
//   2 shield       holding under red light does not kill; gone 2 s after the first red phase held through,
//                  or at a win
//   3 invisible    the doll does not see the player hold; gone at a win
//
// The skill won is stored under "Game2_Skill_index" (flushed) until used, so a skill not used is offered
// again at the next match instead of a wheel. The wheel offered follows the match record
// ("Game2_Game_Record", the matches ended) through ListShowWheel.
#include <memory>
#include <utility>
#include <vector>

#include "minigames/common/skill_wheel.h"
#include "platform/core/behaviour.h"
#include "platform/core/instance_ref.h"
#include "platform/core/object.h"

namespace engine {
class Material;
class MeshRenderer;
class Texture;
}  // namespace engine

namespace Game2 {

using minigames::SKILL_WHEEL_TYPE;

class Player;

// A skill that acts on the player's match.
class ISkill {
  public:
    virtual ~ISkill() = default;
    virtual void PerformSkill(Player& player) = 0;
};

// Adds ConfigSkill.Skill1_BonusTime to the clock (the wheel's skills do not use it).
class SkillAddTime final : public ISkill {
  public:
    void PerformSkill(Player& player) override;
};

class SkillManager : public engine::Behaviour {
  public:
    using SKILL_WHEEL_TYPE = Game2::SKILL_WHEEL_TYPE;
    static constexpr const char* KEY_SKILL_INDEX = "Game2_Skill_index";
    static constexpr const char* KEY_GAME_RECORD = "Game2_Game_Record";
    // The skills by index: the wheel's pieces and the stored index.
    enum Skill { AddTimeSkill = 0, SpeedBoostSkill = 1, ShieldSkill = 2, InvisibleSkill = 3 };
    static constexpr int kSkillCount = 4;  // the wheel's pieces, skill indices 0 to 3
    static constexpr float kShieldGraceSeconds = 2.0f;

    // The scene's skill manager, set at creation when none is live.
    static engine::InstanceRef<SkillManager> Instance;

    std::shared_ptr<engine::Material> MatInvisible;  // the look of an invisible player
    std::vector<SKILL_WHEEL_TYPE> ListShowWheel{SKILL_WHEEL_TYPE::FREE, SKILL_WHEEL_TYPE::FEE,
                                                SKILL_WHEEL_TYPE::NONE};
    // The player's body materials before invisibility.
    std::vector<std::pair<engine::Ref<engine::MeshRenderer>, std::shared_ptr<engine::Material>>> originalMat;
    float AddTimeSeconds = 15.0f;

    // Chooses the wheel by the record and shows it (none while a skill is stored).
    void ShowWheelSkillAndBtnBoostSpin();
    bool HasSkill() const;
    // The stored skill, or -1.
    int GetCurrentSkillIndex() const;
    // Stores a skill won (flushed); an index that names no skill is refused with a log line.
    void StoreSkill(int skillIndex);
    // Deletes the stored skill (flushed).
    void ClearSkills();
    std::shared_ptr<engine::Texture> GetSkillSpriteByIndex(int index) const;
    // Uses the stored skill once and deletes it.
    void PerformCurrentSkill();
    void RemoveSpeedBoostSkill();
    void RemoveShieldSkill();
    // The shield goes 2 s from now.
    void RemoveShieldSkillDelay();
    void RemoveInvisibleSkill();

    // The match record: matches of this game ended, won or lost.
    static int GetRecord();
    // Adds to the record and flushes it at once.
    static void AddRecord(int add);
    static void IncreaseRecord() { AddRecord(1); }

    // The wheel this match offers (NONE while a skill is stored), as chosen when first active.
    SKILL_WHEEL_TYPE OfferedWheel() const { return offered_; }
    // The skill used last in this match (-1: none).
    int UsedSkill() const { return used_; }

    void onCreate() override;
    void onStart() override;

  private:
    // A stored index that names no skill of the wheel is cleared, with a log line.
    void CheckStoredSkill();

    SKILL_WHEEL_TYPE offered_ = SKILL_WHEEL_TYPE::NONE;
    int used_ = -1;
};

const char* SkillName(int skillIndex);

}  // namespace Game2
