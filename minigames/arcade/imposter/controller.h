#pragma once
// Imposter, the hunt in a crowd: the player steers a figure with the joystick among figures that wander at
// random. Every figure bites whatever comes into the area in front of it: the player bites the others, the
// others bite the player and each other. Clearing the crowd before the clock runs out wins; being bitten,
// or the clock reaching zero, loses. A revive brings the player back with two seconds of protection.
//
// Level L (the number of levels of this game won) sets the figures, BaseNumberEnemy + L *
// IncreaseNumberEnemyByLevel up to MaxNumberEnemy, and the play seconds, BaseTime + L *
// IncreaseTimeByLevel up to MaxTime. Figures are placed between MinDistance and InitRadius from the world
// origin, where the player starts, and on free floor: a place drawn on one of the room's props is drawn
// again.
//
// Each frame (update), by state:
//   Waiting   nothing, until StartGame()
//   Playing   the player bitten → Lose; no figure left → Win; else the player walks by the joystick and
//             the clock runs (at zero → Lose)
//   Win       sound Laugh, the result to the shell, the player stops            → Stopped
//   Lose      the result to the shell                                            → Stopped
//   Stopped   nothing; a revive                                                  → Playing
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "minigames/arcade/common/controller.h"
#include "platform/core/instance_ref.h"
#include "platform/core/object.h"

namespace engine {
class Material;
}
class Imposter_Arena;
class Imposter_Enemy;
class Imposter_Player;
class Imposter_UI;

// The states of the Imposter controller (its MyState).
enum class ImposterState { Waiting = 0, Playing = 1, Win = 2, Lose = 3, Stopped = 4 };

class Imposter_Controller : public arcade::Controller<Imposter_Controller, ImposterState> {
  public:
    static constexpr const char* kSceneName = "17_Imposter";
    static constexpr std::array<const char*, 5> kStateNames = {"Waiting", "Playing", "Win", "Lose",
                                                               "Stopped"};
    // A revive after the clock ran out gives it this much, so the paid revive is not lost at once.
    static constexpr float kReviveSeconds = 10.0f;

    // The running controller, set at creation.
    static engine::InstanceRef<Imposter_Controller> MyInstance;

    float TimePlay = 0;  // play seconds of this level, then the seconds left
    float BaseTime = 45;
    float IncreaseTimeByLevel = 5;
    float MaxTime = 80;
    int NumberEnemy = 0;  // figures to hunt in this level
    int BaseNumberEnemy = 6;
    int IncreaseNumberEnemyByLevel = 2;
    int MaxNumberEnemy = 20;
    float InitRadius = 10;  // figures are placed within this distance of the world origin
    float MinDistance = 3;  // and not closer than this to it
    engine::Ref<Imposter_UI> UI;
    engine::Ref<Imposter_Player> Player;
    engine::Ref<Imposter_Arena> Arena;                         // the room's props (none: an empty floor)
    std::vector<std::shared_ptr<engine::Material>> Materials;  // the skins a figure may get
    std::vector<engine::Ref<Imposter_Enemy>> Enemies;          // the figures still alive

    void StartGame() override;
    void Revive() override;
    // Decides the level: true (and the state changed) when the player is dead or no figure is left.
    bool CheckWinLose();
    // A figure was bitten: it vanishes and leaves the list (only while the level is played).
    void EnemyDead(Imposter_Enemy& enemy);

    // The live figures of the list, in order (a figure destroyed from outside is skipped).
    std::vector<Imposter_Enemy*> LiveEnemies() const;

    // Registers, scales the level, places and skins the crowd.
    void onCreate() override;
    void onUpdate() override;

    void describeOwnState(engine::StateFields& out) const override;

  protected:
    // The dump's clock: the play seconds left (this game keeps no other).
    float Clock() const override { return TimePlay; }

  private:
    void ApplyLevelScaling(int level);
    // Placement values that could never succeed are replaced, with a log line.
    void CheckPlacementLimits();
    void PlaceCrowd();
    // A place in the ring round the start, off the props (draws from the shared generator).
    engine::Vec2 DrawPlace(int figure);
    void UpdatePlaying();
    void ShowCount();
    void ShowClock();
};
