#pragma once
// AttributionManager: starts the install-attribution service and reports the game's own events to it: the
// start and end of every level, every advertisement displayed and completed with its revenue details, and
// the end of a session when the app is paused. All values are sent as text. The service's conversion
// reports are only logged.
//
// One instance lives at a time, kept alive across scene loads.
#include <string>
#include <string_view>

#include "platform/core/behaviour.h"
#include "platform/core/instance_ref.h"
#include "platform/core/object.h"
#include "platform/services/attribution_service.h"
#include "services/ads/ads_types.h"

namespace engine {
struct AdInfo;
}

class AttributionManager : public engine::Behaviour {
  public:
    // The fixed game code sent with every completed advertisement.
    static constexpr const char* kGameId = "KVT";

    // The live manager, or empty.
    static engine::InstanceRef<AttributionManager> Instance;

    std::string devKey;   // setting of the deployment, read at creation (a secret: never logged or sent)
    bool isDebug = true;  // the service's own debug lines

    // "af_game_start" when a manager exists (the menu entry's scene is already current).
    static void TrackingMiniGameStart();
    // "af_game_end" when a manager exists: `duration` whole seconds, `result` "Win", "Lose" or "BackHome".
    static void TrackingMiniGameEnd(int duration, std::string_view result);
    // "af_ad_start": an advertisement was displayed, or the banner loaded.
    void TrackingRewardedAdsStart(AdsType type, std::string_view adsPlacement);
    // "af_viewad_complete": a reward was paid, an interstitial closed, or the banner earned revenue.
    void TrackingViewRewardedAdsComplete(AdsType type, std::string_view adsPlacement);
    // "af_ad_complete" with the advertisement's details (just before "af_viewad_complete").
    void TrackingRewardedAdsComplete(const engine::AdInfo& adInfo);
    // Hands the event to the service, started or not.
    void SendTracking(const std::string& eventName, const engine::AttributionValues& eventValues);

    void onCreate() override;
    void onStart() override;
    void onApplicationPause(bool paused) override;
    void onDestroy() override;

    std::string stateKey() const override { return "attribution"; }
    void describeState(engine::StateFields& out) const override;

  private:
    engine::AttributionService& Service() const;
    void onConversionDataSuccess(const std::string& conversionData);
    void onConversionDataFail(const std::string& error);
    void onAppOpenAttribution(const std::string& attributionData);
    void onAppOpenAttributionFailure(const std::string& error);

    bool started_ = false;
};
