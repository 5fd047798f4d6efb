#pragma once
// One entry of the main menu: a mini-game's card with its wins, losses and level, and while the mini-game is
// locked the star-lock and advertisement-lock overlays that cover it and carry the unlock and trial
// controls. Remote configuration may replace the prices and move the card.
#include <functional>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "shell/flow/service_links.h"
#include "shell/progress/game_play_data.h"
#include "shell/sound/sound_ids.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class MainMenuItem : public engine::Behaviour {
  public:
    std::string SceneName;                       // the mini-game's scene: key of its record and remote entry
    engine::Ref<engine::Text> Win;               // the record's wins
    engine::Ref<engine::Text> Lose;              // the record's losses
    engine::Ref<engine::Text> Level;             // Win + 1
    int StarUnlock = 0;                          // star price; 0 or less: none
    int AdsUnlock = 0;                           // advertisements that unlock; 0 or less: none
    engine::Ref<engine::GameObject> ObjLock;     // star-lock overlay with its unlock control
    engine::Ref<engine::Text> TxtProcessUnlock;  // optional: stars owned / price
    engine::Ref<engine::GameObject> ObjLockAds;  // advertisement-lock overlay with its control
    engine::Ref<engine::Text> TxtProcessUnlockAds;  // optional: advertisements watched / needed
    ::MusicID MusicID = ::MusicID::BG_Main;         // the mini-game's music
    bool NotPlayBGM = false;                        // stop the music instead of playing MusicID
    bool ShowTapToPlay = true;            // show the overlay's tap-to-play caption for this mini-game
    GamePlayData gamePlayData;            // the record of SceneName, as read at Init
    std::function<void(bool)> refreshUI;  // the menu's RefreshUI, given at Init
    int countUnlockAds = 0;               // advertisements watched toward the unlock in this run; not stored

    // Remote overrides, the record's labels and the lock overlays (a free game is unlocked for good here).
    void Init(std::function<void(bool)> refreshAction);
    // Tap on the card: enters the mini-game (the lock overlays cover a locked card).
    void OnClickMe();
    // Star unlock: pays the price, or opens the medal popup when the stars do not reach it.
    void OnClickUnlock();
    // A tap on the lock shade: it shakes and says how many stars the star lock still wants.
    void OnClickLocked();
    // One advertisement toward the advertisement unlock.
    void OnClickUnlockAds();
    // One trial play of the locked mini-game for one advertisement.
    void OnClickTrial();
    void CallbackRewardedAds(RewardedAdsType type, bool result);

    // True when the record is unlocked (as of the last Init or unlock).
    bool IsUnlocked() const { return gamePlayData.IsUnlocked; }

  private:
    void ShowAdsProgress();
};
