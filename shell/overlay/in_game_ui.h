#pragma once
// The in-game overlay over a mini-game: the level label, the tap-to-play panel that starts play, the victory
// panel with its reward and the offer to multiply it for an advertisement, the failure panel with its home
// control or a revive for an advertisement, and the home control. It measures a level's play time and sends
// the game-end events.
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "shell/flow/service_links.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class InGameUI : public engine::Behaviour {
  public:
    // The two kinds of start hint; no operation reads it.
    enum class MyStartGameType { TapToPlay = 0, Infinity = 1 };

    engine::Ref<engine::GameObject> Home;       // home control, bound to OnClickBtnHome
    engine::Ref<engine::Text> TxtLevel;         // "关卡 " + level
    engine::Ref<engine::GameObject> TapToPlay;  // its tap calls OnClickTapToPlay
    engine::Ref<engine::Text> TxtTapToPlay;     // caption; the chosen menu entry shows or hides it
    engine::Ref<engine::GameObject> Victory;
    engine::Ref<engine::GameObject> Failed;
    engine::Ref<engine::Text> TxtStar;                // stars earned by the level
    engine::Ref<engine::Text> TxtCash;                // cash earned by the level
    engine::Ref<engine::GameObject> ObjBtnAds;        // reward multiplier offer (OnClickAds)
    engine::Ref<engine::GameObject> ObjBtnReviveAds;  // revive offer (OnClickReviveAds)
    engine::Ref<engine::GameObject> ObjBtnGoHome;     // home control of the failure panel
    engine::Ref<engine::Text> TxtRewardedAdsXX;       // "X2"
    // 0 while the level waits for the tap; real time since start when play began; -1 once the end is sent.
    float durationPlay = 0;
    int rewardedAdsX2 = 2;  // reward multiplier offered for the advertisement
    // The largest multiplier a remote entry may set: an advertisement pays at most 10 levels' worth.
    static constexpr int kMaxRewardMultiplier = 10;

    // Prepares the overlay for a new level (after every scene load and reload); it also shows the level
    // label again, which a mini-game may hide during play.
    void Init();
    // "关卡 " followed by Win + 1 of the current record.
    std::string GetLevelText() const;
    void OnClickTapToPlay();
    // Victory panel and its multiplier offer; the game-end events with "Win".
    void WinGame();
    // Failure panel with the home control, or the revive offer when the mini-game has one; "Lose".
    void LoseGame();
    // Closes the failure panel.
    void Revive();
    void OnClickNext();
    void OnClickRetry();
    void OnClickBtnHome();
    void OnClickAds();
    void OnClickReviveAds();
    void CallbackRewardedAds(RewardedAdsType type, bool result);
    void CallbackInterstital(InterstitalType type, bool result);
    // The multiplier of the scene: 2, or the remote entry's RewardedAds when above 0.
    void CheckRemoteConfigItem(const std::string& sceneName);

    std::string stateKey() const override { return "overlay"; }
    void describeState(engine::StateFields& out) const override;

  private:
    void ShowLevelLabel();
    // Whole seconds played since `durationPlay` (or since the revive, for a revived level).
    int PlayedSeconds() const;
    void SendGameEnd(int duration, const char* result);
    void ReloadCurrentScene();

    float reviveStart_ = -1;  // real time at which a revived level went on (-1: not revived)
};
