#pragma once
// The menu's autoplay bot (runs started with --autoplay): from the menu it spins the wheel when a free spin
// is ready, unlocks games it can afford, and enters each unlocked mini-game in turn; in a level it taps
// tap-to-play (the mini-game's own bot then plays), takes the multiplier or revive offers when advertisements
// can be shown, and then goes on with next, retry or home. It acts only through taps on the interface's
// objects (by their path), as a player would, one tap at a time and never behind the curtain.
#include <string>

#include "platform/core/behaviour.h"

namespace engine {
class GameObject;
}
class MainUI;
class MainMenu;
class InGameUI;

class MenuBot : public engine::Behaviour {
  public:
    static constexpr float kActionGap = 0.5f;             // real seconds between two taps
    static constexpr int kLevelsPerVisit = 2;             // levels won in a row before the bot goes home
    static constexpr int kRetriesPerVisit = 1;            // retries after a loss before it goes home
    static constexpr float kNoGiveUpSeconds = 6.0f;       // playing with no mini-game controller: home
    static constexpr float kLevelGiveUpSeconds = 180.0f;  // a level still undecided after this: home
    static constexpr float kResultLinger = 2.5f;  // a one-level run shows its result this long before home

    // How many times the bot tapped a card, won or lost a level, unlocked, spun (for logs and tests).
    int GamesEntered = 0;
    int LevelsWon = 0;
    int LevelsLost = 0;
    int Unlocks = 0;
    int Spins = 0;
    const std::string& LastTap() const { return lastTap_; }

    void onUpdate() override;

    std::string stateKey() const override { return "menu_bot"; }
    void describeState(engine::StateFields& out) const override;

  private:
    void ActInMenu(MainMenu& menu);
    void ActInGame(InGameUI& overlay);
    bool ActInSpinPopup(MainMenu& menu);
    bool TryUnlock(MainMenu& menu);
    void EnterNextGame(MainMenu& menu);
    void Tap(const engine::GameObject& target);
    // A run that entered one scene directly (--scene) is a test of that level: the bot plays it once,
    // takes no reward offers, goes home with the result and rests there.
    bool SingleLevelRun() const;
    void GoHomeOnce(InGameUI& overlay);

    float wait_ = 1.0f;
    std::string lastTap_;
    int nextCard_ = 0;
    int levelsThisVisit_ = 0;
    int retriesThisVisit_ = 0;
    float playingFor_ = 0;
    bool resultCounted_ = false;
    bool x2Tried_ = false;
    bool reviveTried_ = false;
    bool paidSpinTried_ = false;
    bool adUnlockTried_ = false;
    bool nothingToPlayLogged_ = false;
    bool singleLevelDone_ = false;
};
