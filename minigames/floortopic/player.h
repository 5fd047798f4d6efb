#pragma once
// The player's character: steered with the level's joystick, it knocks over the bots it runs into, falls
// through a broken cell and dies below its death height as a ragdoll, which loses the level.
//
// Each frame: the on-screen marker follows the figure; the state's update; then, over no intact cell and
// not dead, FALL (entered again every frame while it hangs over a hole); the tutorial arrow keeps its world
// direction; the running dust shows while it is steered in IN_BATTLE.
//
//   RESET        ragdoll off, blood hidden                 (each spawn)
//   FREEZE       idle, a trigger                           (until the first round's PREPARE)
//   IN_BATTLE    steered by the stick; solid while running, a trigger while standing
//   POST_BATTLE  idle; the stick only plays the run animation on the spot (every bot is gone)
//   VICTORY      the victory animation
//   FALL         falls at FallSpeed; at DeadThreshold → DEAD
//   DEAD         blood, ragdoll; the flow goes to BEFORE_SHOW_RESULT (until the level has been judged)
#include <map>
#include <memory>
#include <string>

#include "minigames/floortopic/human.h"

namespace Game1 {

class Player;

class IPlayerState {
  public:
    virtual ~IPlayerState() = default;
    virtual void EnterState(Player& player) = 0;
    virtual void UpdateState(Player& player) = 0;
};

class Player : public Human {
  public:
    enum class STATE { NONE = 0, RESET, FREEZE, IN_BATTLE, VICTORY, FALL, DEAD, POST_BATTLE, Total };

    engine::Ref<engine::GameObject> GOTutorial;         // the tutorial arrow, part of the figure
    engine::Ref<engine::GameObject> GOPlayerIndicator;  // the point the on-screen marker follows
    engine::Ref<engine::GameObject> GOSmoke;            // running dust
    bool IsMoving = false;                              // steered this frame
    engine::Vec3 tutorialDir{0, 0, 0};

    Player();
    ~Player() override;

    bool IsDead() const override { return currentStateType == STATE::DEAD; }
    STATE CurrentState() const { return currentStateType; }
    void SwitchState(STATE stateType);
    // Shows the arrow from here toward `destination` (kept fixed in the world afterwards).
    void TurnOnTutorial(engine::Vec3 destination);
    void TurnOffTutorial();

    // The steering of IN_BATTLE and the stick animation of POST_BATTLE.
    void UpdateMoving();
    void UpdateStickAnimation();
    // The fall of FALL: DEAD at the death height, else down at FallSpeed.
    void UpdateFall();

    void onUpdate() override;

    static const char* StateName(STATE state);

  private:
    void UpdatePlayerIndicator();
    void UpdateAnyState();
    void UpdateTutorialDirection();
    void UpdateSmoke();
    // The stick's axes (0, 0 without the level's joystick).
    bool ReadStick(float& h, float& v) const;

    STATE currentStateType = STATE::NONE;
    IPlayerState* playerState = nullptr;
    std::map<STATE, std::unique_ptr<IPlayerState>> dicPlayerStates;
};

}  // namespace Game1
