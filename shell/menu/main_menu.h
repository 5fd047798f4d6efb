#pragma once
// The main menu: the player's stars (medals) and cash, one entry per mini-game, the spin wheel with its
// five-minute countdown between free spins, and the medal popup where stars are earned by an advertisement
// or bought with cash.
#include <string_view>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "shell/flow/service_links.h"

namespace engine {
class GameObject;
class Text;
class SpinWheel;
}  // namespace engine
class MainMenuItem;
class TimeCounter;

class MainMenu : public engine::Behaviour {
  public:
    static constexpr float kFreeSpinSeconds = 300;  // between two free spins
    static constexpr int kMedalCashPrice = 10000;   // cash for a pack of medals
    static constexpr int kMedalCashStars = 5;       // stars in that pack
    static constexpr int kMedalAdsStars = 3;        // stars for one advertisement

    engine::Ref<engine::Text> TxtStar, TxtCash;
    engine::Ref<engine::GameObject> ObjSpin;   // the spin popup
    engine::Ref<TimeCounter> TimeCounterSpin;  // countdown after a free spin; covers the free-spin control
    engine::Ref<engine::GameObject> PopupSpinReward;  // announces a spin's reward
    engine::Ref<engine::Text> TxtSpinReward;
    engine::Ref<engine::GameObject> ObjPopupMedalEarn;  // the medal popup
    engine::Ref<engine::SpinWheel> Wheel;
    std::vector<engine::Ref<MainMenuItem>> MainMenuItems;  // in the scene's order
    bool spinning = false;  // when set the spin popup does not open; nothing sets it

    // Counters, every entry, the spin popup closed, the banner.
    void Init();
    // true: opens the medal popup and nothing else; false: rewrites the counters and re-runs every entry.
    void RefreshUI(bool popupMedal);
    void OnclickSpin();
    void OnclickSpinClose();
    // The free spin, then a 300-second countdown.
    void OnclickSpinAction();
    // A spin paid by a rewarded advertisement.
    void OnclickSpinAds();
    void ProcessSpin();
    void OnclickOpenPopupMedal();
    void OnclickClosePopupMedal();
    void OnclickMedalAds();
    // 10,000 cash for 5 stars; does nothing with 9,999 or less.
    void OnclickMedalCash();
    void CallbackRewardedAds(RewardedAdsType type, bool result);

    // The entry of `sceneName`, or null.
    MainMenuItem* FindItem(std::string_view sceneName) const;

    // State dumps: the cards in the order the player sees them, with their star and advertisement prices.
    std::string stateKey() const override { return "menu"; }
    void describeState(engine::StateFields& out) const override;

  private:
    // True (with a log line) while the wheel turns: a new spin would be lost.
    bool WheelBusy() const;
    // Every entry's Init, then the cards in the remote list's order.
    void InitEntries();
    // Puts each card the remote list names at its position in that list.
    void ApplyRemoteOrder();
};
