#pragma once
// A bot: a computer rival that wanders about the floor between rounds, runs to a random place when the topic
// is shown (it does not look for the topic), calls out while running, is thrown along its path when the
// running player bumps into it, and dies when no intact cell is under it.
//
// Each frame: the state's update; then, over no intact cell (and not in a flight still under way) DEAD; then
// a pending hit by the player → FALL; the running dust shows in the two running states.
//
//   RESET           ragdoll off, blood hidden, solid            (each spawn)
//   WANDER_IDLE     idle for TimeSwitchFromIdleToRunWander      → WANDER_RUN
//   WANDER_RUN      runs to a random place                      → WANDER_IDLE on arrival
//   IN_BATTLE_RUN   runs to its battle place (a random place)   → IN_BATTLE_STAY on arrival
//   IN_BATTLE_STAY  idle until the next round
//   FALL            knocked over: flies along its path for TimeFall, gets up after TimeBeHit → WANDER_IDLE
//   DEAD            sinks; at DeadThreshold blood and ragdoll, once
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "minigames/floortopic/human.h"
#include "minigames/floortopic/sound_manager.h"

namespace engine {
class SplineComponent;
}

namespace Game1 {

class Bot;
class Player;

class IBotState {
  public:
    virtual ~IBotState() = default;
    virtual void EnterState(Bot& bot) = 0;
    virtual void UpdateState(Bot& bot) = 0;
};

class Bot : public Human {
  public:
    enum class STATE { RESET = 0, WANDER_IDLE, WANDER_RUN, IN_BATTLE_RUN, IN_BATTLE_STAY, DEAD, FALL, Total };
    using ActionFindPos = std::function<engine::Vec3()>;

    static constexpr float ARRIVED_DISTANCE = 0.01f;

    ActionFindPos ActionFindNextWanderPos, ActionFindNextInBattlePos;
    engine::Vec3 NextWanderPos{0, 0, 0}, NextInBattlePos{0, 0, 0};
    bool IsBeHit = false;
    engine::Vec3 PlayerHitPos{0, 0, 0};
    engine::Ref<engine::SplineComponent> HitSpline;  // the knock-back flight's curve
    engine::Ref<engine::GameObject> GOSmoke;
    std::vector<SoundManager::SoundID> listWooSoundIDs;

    Bot();
    ~Bot() override;

    bool IsDead() const override { return currentStateType == STATE::DEAD; }
    STATE CurrentState() const { return currentStateType; }
    void SwitchState(STATE stateType);
    // One frame of running toward the destination (at the bot's own height); true on arrival.
    bool MoveBotToDes(engine::Vec3 destination);
    // A hit by the player: it counts only while the player runs.
    void OnBeHit(const Player* player, engine::Vec3 hitPos);
    void PlayWooSound();
    // The flight's progress in FALL (0 in any other state).
    float PercentFall() const;

    // Keeps the bot on the intact cell under it (not while it flies); true when dead or over an intact cell.
    bool UpdateStandOnFloor();
    // Used by the state objects.
    void SetHeightTo(float y) { SetHeight(y); }
    void FaceToward(engine::Vec3 direction) { FaceAlong(direction); }
    void SetForwardOrZero(engine::Vec3 direction);

    void onUpdate() override;
    void onCollisionEnter(const engine::Collision& collision) override;

    static const char* StateName(STATE state);

  private:
    void UpdateAnyState();
    void UpdateFootSmoke();

    STATE currentStateType = STATE::RESET;
    IBotState* botState = nullptr;
    std::map<STATE, std::unique_ptr<IBotState>> dicBotStates;
};

}  // namespace Game1
