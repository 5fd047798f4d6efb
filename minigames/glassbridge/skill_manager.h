#pragma once
// The glass bridge's skills. Before the match a skill wheel may be offered (free, for stars or an
// advertisement, or none, by the match record); the skill won is stored under "Game10_Skill_index" and used
// once from the skill button, in this match or a later one:
//   0 time bonus   TimeBonus seconds more on the clock
//   1 drone        flies along the left or the right lane (even odds) and shatters every breaking panel on it
//   2 scan         stops the path display and colours every safe panel green for the rest of the match
//   3 teleport     the player vanishes from the bridge and comes back at the goal, where the closing follows
// The teleport is refused (and the skill kept) while the player is falling, mid-jump, arrived, or before
// play: it could only end the crossing. "Game10_Game_Record" counts the matches that ended.
#include <memory>
#include <string>
#include <vector>

#include "minigames/glassbridge/guard_and_wheel.h"
#include "platform/core/behaviour.h"
#include "platform/core/instance_ref.h"
#include "platform/core/object.h"
#include "platform/core/sequence.h"
#include "platform/math/types.h"

namespace engine {
class GameObject;
class Texture;
class Transform;
}  // namespace engine

namespace Game10 {

class SkillManager : public engine::Behaviour, public SkillWheelHost {
  public:
    using SKILL_WHEEL_TYPE = minigames::SKILL_WHEEL_TYPE;
    enum Skill { TimeSkill = 0, DroneSkill = 1, ScanSkill = 2, TeleportSkill = 3, SkillCount = 4 };

    static constexpr const char* KEY_SKILL_INDEX = "Game10_Skill_index";
    static constexpr const char* KEY_GAME_RECORD = "Game10_Game_Record";
    static constexpr float kDroneClimb = 20.0f;   // the drone's climb out at the end of its flight
    static constexpr float kDroneArrive = 0.1f;   // it has arrived this close to the lane's end
    static constexpr float kTeleportRise = 2.5f;  // the player floats up this far before vanishing
    static constexpr engine::Color kScanGreen{0, 1, 0, 1};

    // The live skill manager, set at creation when none is live.
    static engine::InstanceRef<SkillManager> Instance;

    std::vector<SKILL_WHEEL_TYPE> ListShowWheel;  // the wheel offered, by match record (record modulo count)
    float TimeBonus = 15;
    engine::Ref<engine::Transform> TFLeftLaneStartPos, TFLeftLaneEndPos;
    engine::Ref<engine::Transform> TFRightLaneStartPos, TFRightLaneEndPos;
    engine::Ref<engine::GameObject> GODrone;           // hidden while idle
    float SpeedDroneFly = 10;                          // units per second
    float IntervalBrokeGlass = 0;                      // not used by the game
    engine::Ref<engine::Transform> TFWinPos;           // where the teleported player comes back
    engine::Ref<engine::GameObject> GOPort2, GOPort1;  // the departure and arrival effects

    // When first active, in this order.
    void ShowWheelSkillAndBoostSpin();
    void DisplaySkillSection();
    void ShowSkill() override;
    void HideBoostSpin() override;

    bool HasSkill() const override;
    // The stored skill, or -1.
    int GetCurrentSkillIndex() const;
    void StoreSkill(int skillIndex) override;
    void ClearSkills();
    // The icon of a skill, or null for an index with none.
    std::shared_ptr<engine::Texture> GetSkillSpriteByIndex(int index) const;
    void AddSkillDrone() { StoreSkill(DroneSkill); }
    void AddSkillScan() { StoreSkill(ScanSkill); }
    void AddSkillTeleport() { StoreSkill(TeleportSkill); }

    // Whether the stored skill can be used now (only the teleport ever waits).
    bool CanPerformCurrentSkill() const;
    // Uses the stored skill and deletes it; a stored index that names no skill is deleted with no effect.
    void PerformCurrentSkill();
    engine::Sequence FlyDrone(engine::Vec3 endPos, bool isRight);
    engine::Sequence TeleportSequence();
    bool DroneFlying() const { return droneFlying_; }

    void HandleGameEnd() { AddRecord(1); }
    int GetRecord() const;
    void AddRecord(int add);
    void IncreaseRecord() { AddRecord(1); }

    // The wheel chosen for this match (NONE while a skill is stored).
    SKILL_WHEEL_TYPE OfferedWheel() const { return offered_; }

    void onCreate() override;
    void onStart() override;

  private:
    SKILL_WHEEL_TYPE offered_ = SKILL_WHEEL_TYPE::NONE;
    bool droneFlying_ = false;
};

}  // namespace Game10
