#pragma once
// AnalyticsManager: the analytics service with its remote configuration. At start it checks the service
// (the answer comes on a background thread), switches collection on and fetches the remote values once.
// Three remote values steer the game, each cached in the stored settings so a run without network uses the
// last ones fetched:
//   "interval_instertital" -> "remote_interval_instertital" (int, 30 when absent): seconds between
//                             interstitials;
//   "banner_active"        -> "remote_banner_active" (int, 1 when absent): the menu shows the banner when >
//   0; "mini_game_info"       -> "remote_mini_game_info" (text, a JSON list of menu entries).
// It also sends the game's analytics events: level end, advertisement start and completion, session end.
//
// One instance lives at a time, kept alive across scene loads.
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/instance_ref.h"
#include "platform/core/object.h"
#include "platform/services/analytics_service.h"
#include "services/ads/ads_types.h"
#include "services/analytics/remote_menu_item_info.h"

class AnalyticsManager : public engine::Behaviour {
  public:
    // Stored-settings caches of the remote values, and their values when absent.
    static constexpr const char* kCacheIntervalInstertital = "remote_interval_instertital";
    static constexpr const char* kCacheBannerActive = "remote_banner_active";
    static constexpr const char* kCacheMiniGameInfo = "remote_mini_game_info";
    static constexpr int kDefaultIntervalInstertital = 30;
    static constexpr int kDefaultBannerActive = 1;
    // What GetRemoteConfigINT gives for a key the server does not have.
    static constexpr int kMissingRemoteInt = 30;

    // The live manager, or empty.
    static engine::InstanceRef<AnalyticsManager> Instance;

    bool remoteConfigFetched = false;  // a fetch completed and its values are active
    std::string keyIntervalInstertital = "interval_instertital";
    std::string keyBannerActive = "banner_active";
    std::string keyMiniGameInfo = "mini_game_info";
    std::vector<RemoteMenuItemInfo> listCached;  // the parsed menu list, kept once it has entries

    // The service is available: events are sent only then. Written once by the dependency check's thread.
    bool isReady() const { return state_->ready; }

    // Static operations, usable without a manager.
    // The cached interstitial interval in seconds (30 without a manager).
    static int GetRemoteIntervalInstertial();
    // The cached banner flag (1 without a manager).
    static int GetRemoteBannerActive();
    // The first entry of the remote menu list for `sceneName` (exact match), its SiblingIndex set to its
    // index in the list; none without a manager or without such an entry.
    static std::optional<RemoteMenuItemInfo> GetGetRemoteMiniGameInfo(std::string_view sceneName);
    // "fb_game_end": `duration` in whole seconds, `result` "Win", "Lose" or "BackHome".
    static void TrackingMiniGameEnd(int duration, std::string_view result);
    // "fb_game_start".
    static void TrackingMiniGameStart();

    // "fb_ad_start": an advertisement was displayed, or the banner loaded.
    void TrackingRewardedAdsStart(AdsType type, std::string_view adsPlacement);
    // "fb_ad_complete": a reward was paid, an interstitial closed, or the banner earned revenue.
    void TrackingRewardedAdsComplete(AdsType type, std::string_view adsPlacement);
    // Sends one event when the service is available (a "[TRK]" debug line names it); dropped otherwise.
    void SendTracking(std::string_view eventName, std::vector<engine::AnalyticsParameter> dataTracking);

    bool IsFetchDone() const { return remoteConfigFetched; }
    // The menu list: parsed from the cached text once and then kept (see the .cpp for when it is read again).
    std::vector<RemoteMenuItemInfo> GetRemoteMiniGameInfo();
    // One fetched value: 0 / "" before a fetch; for a key the server lacks, 30 / "".
    int GetRemoteConfigINT(const std::string& key) const;
    std::string GetRemoteConfigSTRING(const std::string& key) const;
    // Caches all three remote values.
    void InitData();
    void InitRemoteIntervalInstertial(const std::string& key);
    void InitRemoteBannerActive(const std::string& key);
    void InitRemoteMiniGameInfo(const std::string& key);

    void onCreate() override;
    void onStart() override;
    void onApplicationPause(bool paused) override;
    void onDestroy() override;

    std::string stateKey() const override { return "analytics"; }
    void describeState(engine::StateFields& out) const override;

  private:
    // What the dependency check's thread shares with the main thread; it outlives the manager if need be.
    struct SharedState {
        std::atomic<bool> ready{false};
        std::atomic<engine::AnalyticsApp*> app{nullptr};
    };

    engine::AnalyticsService& Service() const;
    void OnFetchComplete();
    void OnActivateComplete();
    // A cached int: the remote value, or `fallback` when it is negative or empty.
    void CacheRemoteInt(const std::string& key, const char* cacheKey, int fallback);

    std::shared_ptr<SharedState> state_ = std::make_shared<SharedState>();
};
