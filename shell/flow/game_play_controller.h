#pragma once
// The base of every mini-game controller: the contract between a mini-game and the shell.
//
//  1. At creation the controller registers itself as `GamePlayController::Instance` (this class's onCreate
//     does it: an override calls GamePlayController::onCreate() first).
//  2. It reads its level from `MainGameController::Instance->GetCurGamePlayData()`: level = Win + 1.
//  3. The shell calls StartGame() when the player taps the tap-to-play panel, once per loaded level.
//  4. When the level is decided the controller calls WinGame() or LoseGame(). They record the result in
//     the progress store (flushed) and then open the overlay's victory or failure panel.
//  5. After a loss with `HaveRevive` set, a paid revive makes the shell call Revive(); an override calls
//     GamePlayController::Revive() first (it closes the failure panel) and then restores its player.
//  6. Next level and retry reload the scene, which makes a fresh controller; nothing else is kept.
//  7. A mini-game that celebrates before WinGame() calls DecideWin() the moment the level is won: a player
//     who leaves during the celebration (home, quit) still has the win recorded and paid.
#include "platform/core/behaviour.h"
#include "platform/core/instance_ref.h"
#include "platform/core/object.h"

class GamePlayController : public engine::Behaviour {
  public:
    // The controller of the mini-game loaded now, or empty.
    static engine::InstanceRef<GamePlayController> Instance;

    // The mini-game can be revived after a loss (set in its scene).
    bool HaveRevive = false;

    // Begins play; called by the shell once per loaded level.
    virtual void StartGame() = 0;
    // Reports a won level. Not virtual: the base records it, and only the first result of a level counts.
    void WinGame();
    // Reports a lost level; a later result counts only after Revive().
    void LoseGame();
    // Continues after a loss (granted by a rewarded advertisement).
    virtual void Revive();
    // The level is won; its celebration may still run before WinGame(). Records nothing by itself.
    void DecideWin();
    // Records a decided win that WinGame() has not reported yet (the player leaves during the
    // celebration): the star, the cash and the win count, without the victory panel. True when it did.
    bool SettleDecidedWin();
    // A win is decided and not yet reported.
    bool WinDecided() const { return winDecided_ && result_ == LevelResult::Open; }

    void onCreate() override;
    // A scene unloaded (or a game quit) during the celebration keeps the decided win.
    void onDestroy() override;

    // The level's result so far.
    enum class LevelResult { Open, Won, Lost };
    LevelResult CurrentResult() const { return result_; }

  private:
    // A result reported while none may be: logged the first time only, so a per-frame call cannot flood.
    void IgnoreResult(const char* operation);

    // Stores the win under the current scene and marks the level won.
    void RecordWin();

    LevelResult result_ = LevelResult::Open;
    bool winDecided_ = false;
    bool ignoredLogged_ = false;
};
