#pragma once
// The ad-mediation service as the game sees it: initialised with an application key and a user identifier,
// it loads, checks and shows full-screen advertisements (rewarded and interstitial) per advertisement unit,
// and shows a banner. It reports what happens through the event handlers below, always on the main thread,
// most with the information record of the advertisement concerned.
//
// A rewarded advertisement reports its reward and its close as two events that may come in either order.
#include <functional>
#include <string>

#include "platform/math/types.h"

namespace engine {

// What the service tells about one advertisement.
struct AdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;  // the service's name of the format: "REWARDED", "INTER" or "BANNER"
    std::string networkName;
    std::string networkPlacement;
    std::string placement;  // the placement name given when it was shown ("" for loads)
    std::string creativeIdentifier;
    double revenue = 0;            // in currency units of one impression
    std::string revenuePrecision;  // "exact", "estimated", "publisher_defined" or "undefined"
    std::string waterfallName;
    std::string waterfallTestName;
    long long waterfallLatencyMillis = 0;
};

struct AdError {
    int code = 0;  // negative: the service's own reasons (no fill, timeout, not ready...)
    std::string message;
};

enum class BannerPosition { TopCenter, BottomCenter };

// The events of one full-screen format (rewarded or interstitial). Unset handlers are skipped.
struct FullscreenAdEvents {
    std::function<void(const std::string& adUnit, const AdInfo& info)> loaded;
    std::function<void(const std::string& adUnit, const AdError& error)> loadFailed;
    std::function<void(const std::string& adUnit, const AdInfo& info)> displayed;
    std::function<void(const std::string& adUnit, const AdError& error, const AdInfo& info)> displayFailed;
    std::function<void(const std::string& adUnit, const AdInfo& info)> clicked;
    std::function<void(const std::string& adUnit, const AdInfo& info)> hidden;
    std::function<void(const std::string& adUnit, const AdInfo& info)> revenuePaid;
    // Rewarded only: the advertisement was watched to the end.
    std::function<void(const std::string& adUnit, const AdInfo& info)> rewardReceived;
};

struct BannerAdEvents {
    std::function<void(const std::string& adUnit, const AdInfo& info)> loaded;
    std::function<void(const std::string& adUnit, const AdError& error)> loadFailed;
    std::function<void(const std::string& adUnit, const AdInfo& info)> clicked;
    std::function<void(const std::string& adUnit, const AdInfo& info)> expanded;
    std::function<void(const std::string& adUnit, const AdInfo& info)> collapsed;
    std::function<void(const std::string& adUnit, const AdInfo& info)> revenuePaid;
};

class AdService {
  public:
    virtual ~AdService() = default;

    // Before initialize(). The key and the identifier are secrets of the deployment: never logged.
    virtual void setSdkKey(const std::string& key) = 0;
    virtual void setUserId(const std::string& userId) = 0;
    // Handler of the initialised event (replaces an earlier one).
    virtual void setInitializedHandler(std::function<void()> handler) = 0;
    // Starts initialisation; the initialised event follows later (never inside this call).
    virtual void initialize() = 0;
    virtual bool isInitialized() const = 0;

    virtual void setRewardedEvents(FullscreenAdEvents events) = 0;
    virtual void loadRewarded(const std::string& adUnit) = 0;
    virtual bool isRewardedReady(const std::string& adUnit) const = 0;
    virtual void showRewarded(const std::string& adUnit, const std::string& placement) = 0;

    virtual void setInterstitialEvents(FullscreenAdEvents events) = 0;
    virtual void loadInterstitial(const std::string& adUnit) = 0;
    virtual bool isInterstitialReady(const std::string& adUnit) const = 0;
    virtual void showInterstitial(const std::string& adUnit, const std::string& placement) = 0;

    virtual void setBannerEvents(BannerAdEvents events) = 0;
    virtual void createBanner(const std::string& adUnit, BannerPosition position) = 0;
    virtual void setBannerBackgroundColor(const std::string& adUnit, Color color) = 0;
    virtual void setBannerExtraParameter(const std::string& adUnit, const std::string& key,
                                         const std::string& value) = 0;
    virtual void showBanner(const std::string& adUnit) = 0;

    // Main thread, once per frame: delivers the events that are due. `unscaledDeltaTime` is real frame time,
    // so advertisements run on while the game's time scale is 0.
    virtual void frame(double unscaledDeltaTime) = 0;
    // Engine shutdown: takes down what the service shows.
    virtual void shutdown() {}
};

}  // namespace engine
