#pragma once
// AdsManager: the game's one gateway to the ad service. It starts the service with the player's user
// identifier once the progress store exists, keeps one rewarded advertisement and one interstitial loaded
// (reloading after 2, 4, 8 ... 64 seconds of game time after failed loads in a row), shows the banner, and
// serves three requests: a rewarded advertisement for a purpose, an interstitial at a moment unless one was
// requested too recently, and the banner. Every advertisement shown is reported to the attribution and
// analytics managers; a paid reward advances the store's count of rewarded advertisements.
//
// One instance lives at a time, kept alive across scene loads. Everything runs on the main thread.
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/instance_ref.h"
#include "platform/core/object.h"
#include "platform/core/sequence.h"
#include "services/ads/ads_types.h"

namespace engine {
class AdService;
struct AdInfo;
struct AdError;
}  // namespace engine

class AdsManager : public engine::Behaviour {
  public:
    // Seconds during which a second rewarded request is refused.
    static constexpr float kRewardedGuardSeconds = 3.0f;

    // The live ads manager, or empty.
    static engine::InstanceRef<AdsManager> Instance;

    // Settings of the deployment, read at creation (secrets: never logged, dumped or sent).
    std::string sdkKey;
    std::string adUnitRewarded;
    std::string adUnitInterstital;
    std::string adUnitBanner;

    int retryAttemptRewarded = 0;     // failed rewarded loads in a row
    int retryAttemptInterstital = 0;  // failed interstitial loads in a row
    float timeInterstial = 0;         // real time since start of the last interstitial request; 0: none yet
    float delayClickNextVideo = 0;    // seconds left during which a rewarded request is refused
    RewardedAdsCallback callBackVideoAds;
    InterstitalAdsCallback callBackInterstital;
    RewardedAdsType rewardedType = RewardedAdsType::RV_X2Rewards;
    InterstitalType intersType = InterstitalType::IV_Result;
    bool isReady = false;  // the service reported that it is initialised

    // `callback(placement, true)` when the reward is paid, `(placement, false)` when refused or none is
    // ready; nothing when the advertisement is closed without reward. Without a manager: false at once.
    static void ShowRewardedAds(RewardedAdsType placement, RewardedAdsCallback callback);
    // True when an interstitial is being shown; `callback(placement, true)` follows when it closes. False
    // (and no callback) when none is shown: no manager, no network, not ready, within the interval.
    static bool ShowInterstitalAds(InterstitalType placement, InterstitalAdsCallback callback);
    // Shows the banner unless remote configuration switches it off.
    static void ShowBanner();

    // True when the device reports no network connection.
    bool IsOffline() const;
    // Seconds before loading again after `retryAttempt` failed loads in a row: 2 ^ min(6, retryAttempt).
    static float ReloadDelaySeconds(int retryAttempt);

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onApplicationFocus(bool hasFocus) override;
    void onDestroy() override;

    std::string stateKey() const override { return "ads"; }
    void describeState(engine::StateFields& out) const override;

  private:
    engine::AdService& Service() const;
    // Waits for the progress store, then starts the service.
    engine::Sequence Init();
    void CallbackInitSDK();
    void InitializeBannerAds();
    void InitializeRewardedAds();
    void InitializeInterstitialAds();
    void LoadRewardedAd();
    void LoadInterstitial();
    bool KeysWellFormed() const;

    void RequestRewarded(RewardedAdsType placement, RewardedAdsCallback callback);
    bool RequestInterstitial(InterstitalType placement, InterstitalAdsCallback callback);
    void RequestBanner();

    // Service events.
    void OnRewardedAdLoadFailed();
    void OnRewardedAdDisplayed();
    void OnRewardedAdReceivedReward(const engine::AdInfo& info);
    void OnInterstitialLoadFailed();
    void OnInterstitialDisplayed();
    void OnInterstitialHidden(const engine::AdInfo& info);
    void OnBannerLoaded();
    void OnBannerLoadFailed();
    void OnBannerRevenuePaid(const engine::AdInfo& info);

    // Tracking: attribution first, then analytics.
    static void TrackAdStart(AdsType type, const std::string& placement);
    static void TrackAdComplete(AdsType type, const std::string& placement, const engine::AdInfo& info);
};
