#pragma once
// How the shell reaches the outside-service managers: ads, remote configuration with analytics, and
// attribution. The managers live in a layer above the shell, so each connects itself here when it becomes
// the live instance. While a manager is missing (or its object is gone) its requests quietly do nothing, and
// the advertisement requests refuse: a mini-game scene also runs on its own.
//
// The purposes and moments of advertisements are named by the enumerations below; their names are the
// placements sent to the ad service and appear in the tracking events.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/object.h"

namespace engine {
class Behaviour;
}

// Purpose of a rewarded advertisement.
enum class RewardedAdsType : int {
    RV_X2Rewards = 0,    // multiply a level's reward
    RV_Revive = 1,       // revive after a loss
    RV_FreesSpin = 2,    // paid spin of the menu wheel
    RV_BoosterSpin = 3,  // paid spin of the red-light skill wheel
    RV_TrialGame = 4,    // trial play of a locked mini-game
    RV_Medal = 5,        // earn medals in the medal popup
    RV_UnlockGame = 6,   // one step of an advertisement unlock
    Total = 7,
};

// Moment of an interstitial advertisement.
enum class InterstitalType : int {
    IV_Result = 0,        // the next-level control after a win
    IV_BackHome = 1,      // a home control in a level
    IV_Idle = 2,          // the app regaining focus
    IV_Result_Retry = 3,  // the retry control after a loss
    Total = 4,
};

// Format of an advertisement, in tracking events.
enum class AdsType : int {
    RewardedAds = 0,
    InterstitalAds = 1,
    Banner = 2,
    Total = 3,
};

// The enumeration names ("RV_Revive", "IV_Result", "Banner"); "" outside 0 .. Total - 1.
const char* RewardedAdsTypeName(RewardedAdsType type);
const char* InterstitalTypeName(InterstitalType type);
const char* AdsTypeName(AdsType type);

// One remote menu entry.
struct RemoteMenuItemInfo {
    std::string SceneName;
    int StarUnlock = 0;
    int AdsUnlock = 0;
    int RewardedAds = 0;   // the reward multiplier offered on the victory panel
    int SiblingIndex = 0;  // the entry's position in the remote list
};

using RewardedAdsCallback = std::function<void(RewardedAdsType placement, bool rewarded)>;
using InterstitalAdsCallback = std::function<void(InterstitalType placement, bool closed)>;

// The ads manager.
class AdsLink {
  public:
    struct Hooks {
        std::function<void(RewardedAdsType, RewardedAdsCallback)> ShowRewardedAds;
        std::function<bool(InterstitalType, InterstitalAdsCallback)> ShowInterstitalAds;
        std::function<void()> ShowBanner;
    };
    // The ads manager connects itself when it becomes the live instance; the hooks serve while `manager`
    // lives (a destroyed manager counts as missing even without Disconnect).
    static void Connect(engine::Behaviour& manager, Hooks hooks);
    static void Disconnect(const engine::Behaviour& manager);
    static bool Connected();

    // Calls `callback(placement, true)` when the reward is paid, `(placement, false)` when refused; without
    // an ads manager the callback gets false at once.
    static void ShowRewardedAds(RewardedAdsType placement, RewardedAdsCallback callback);
    // The same, handing the result to `receiver.CallbackRewardedAds(placement, rewarded)` unless the
    // receiver is gone by then (an advertisement may outlive the screen that asked for it).
    template <class Receiver>
    static void ShowRewardedAdsTo(RewardedAdsType placement, Receiver& receiver) {
        engine::Ref<Receiver> self = &receiver;
        ShowRewardedAds(placement, [self](RewardedAdsType type, bool rewarded) {
            if (self) self->CallbackRewardedAds(type, rewarded);
        });
    }
    // True when an interstitial is being shown; `callback(placement, true)` then follows when it closes.
    // False, and the callback is never called, when none is shown (always without an ads manager).
    static bool ShowInterstitalAds(InterstitalType placement, InterstitalAdsCallback callback);
    static void ShowBanner();
};

// The remote-configuration and analytics manager.
class AnalyticsLink {
  public:
    struct Hooks {
        std::function<std::optional<RemoteMenuItemInfo>(std::string_view sceneName)> GetGetRemoteMiniGameInfo;
        std::function<void(int duration, std::string_view result)> TrackingMiniGameEnd;
        std::function<void()> TrackingMiniGameStart;
    };
    static void Connect(engine::Behaviour& manager, Hooks hooks);
    static void Disconnect(const engine::Behaviour& manager);
    static bool Connected();

    // The remote menu entry of `sceneName`; none without a manager or without such an entry.
    static std::optional<RemoteMenuItemInfo> GetGetRemoteMiniGameInfo(std::string_view sceneName);
    // The game-end event: `duration` in whole seconds, `result` "Win", "Lose" or "BackHome".
    static void TrackingMiniGameEnd(int duration, std::string_view result);
    static void TrackingMiniGameStart();
};

// The attribution manager.
class AttributionLink {
  public:
    struct Hooks {
        std::function<void()> TrackingMiniGameStart;
        std::function<void(int duration, std::string_view result)> TrackingMiniGameEnd;
    };
    static void Connect(engine::Behaviour& manager, Hooks hooks);
    static void Disconnect(const engine::Behaviour& manager);
    static bool Connected();

    static void TrackingMiniGameStart();
    static void TrackingMiniGameEnd(int duration, std::string_view result);
};
