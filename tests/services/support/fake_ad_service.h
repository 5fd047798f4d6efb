/*
 * Setters keep the key, user id and event callbacks they receive, load and show calls append to
 * vectors, and the ready flags answer the readiness queries, so a test reads and writes public
 * fields and needs no network. A load or show gets no answer by itself: the test invokes a
 * callback held in rewarded, interstitial or banner, and can use info() for the ad's details.
 * Initialisation has two steps: initialize() only raises a flag, and finishInit() later runs the
 * stored handler.
 */
#pragma once
// An ad service the test drives by hand: it records what the manager asks of it and fires the events the
// test tells it to, on the main thread, at once.
#include <string>
#include <vector>

#include "platform/core/time.h"
#include "platform/services/ad_service.h"

namespace test {

class FakeAdService final : public engine::AdService {
  public:
    std::string sdkKey, userId;
    // Empty until setInitializedHandler() fills it; calling an empty std::function throws, so
    // finishInit() must come after that.
    std::function<void()> initializedHandler;
    bool initializeCalled = false;
    engine::FullscreenAdEvents rewarded, interstitial;
    engine::BannerAdEvents banner;
    // No load or show changes the ready flags; a test clears one to play the case of no ad being
    // available.
    bool rewardedReady = true;
    bool interstitialReady = true;
    // The size counts the loads and neighbouring entries give the delay between them: 1.0 and 3.0
    // mean two loads, 2 s apart.
    std::vector<double> rewardedLoadTimes, interstitialLoadTimes;  // game time of each load
    std::vector<std::string> rewardedShows, interstitialShows;     // placements
    std::string bannerUnit;
    engine::Color bannerBackground = engine::Color::white();
    std::string bannerAdaptive;
    int bannerShows = 0;

    // The service says it is initialised.
    void finishInit() { initializedHandler(); }
    // Apart from the placement the values are fixed, so a test can compare what the manager passes
    // on with known numbers.
    engine::AdInfo info(const std::string& placement = "") const {
        engine::AdInfo i;
        i.adUnitIdentifier = "0123456789abcdef";
        i.adFormat = "INTER";
        i.networkName = "Test Network";
        i.networkPlacement = "test_placement";
        i.placement = placement;
        i.creativeIdentifier = "creative-1";
        i.revenue = 0.0125;
        i.revenuePrecision = "exact";
        i.waterfallName = "Default Waterfall";
        i.waterfallTestName = "Control";
        i.waterfallLatencyMillis = 250;
        return i;
    }

    void setSdkKey(const std::string& key) override { sdkKey = key; }
    void setUserId(const std::string& id) override { userId = id; }
    void setInitializedHandler(std::function<void()> handler) override {
        initializedHandler = std::move(handler);
    }
    void initialize() override { initializeCalled = true; }
    // Follows initialize(), not finishInit(), so it is already true before the handler has run.
    bool isInitialized() const override { return initializeCalled; }
    void setRewardedEvents(engine::FullscreenAdEvents events) override { rewarded = std::move(events); }
    void loadRewarded(const std::string&) override {
        rewardedLoadTimes.push_back(engine::Time::timeAsDouble());
    }
    bool isRewardedReady(const std::string&) const override { return rewardedReady; }
    void showRewarded(const std::string&, const std::string& placement) override {
        rewardedShows.push_back(placement);
    }
    void setInterstitialEvents(engine::FullscreenAdEvents events) override {
        interstitial = std::move(events);
    }
    void loadInterstitial(const std::string&) override {
        interstitialLoadTimes.push_back(engine::Time::timeAsDouble());
    }
    bool isInterstitialReady(const std::string&) const override { return interstitialReady; }
    void showInterstitial(const std::string&, const std::string& placement) override {
        interstitialShows.push_back(placement);
    }
    void setBannerEvents(engine::BannerAdEvents events) override { banner = std::move(events); }
    void createBanner(const std::string& unit, engine::BannerPosition) override { bannerUnit = unit; }
    void setBannerBackgroundColor(const std::string&, engine::Color color) override {
        bannerBackground = color;
    }
    // Only the adaptive_banner value is kept, and a later call overwrites it; other keys are
    // ignored.
    void setBannerExtraParameter(const std::string&, const std::string& key,
                                 const std::string& value) override {
        if (key == "adaptive_banner") bannerAdaptive = value;
    }
    void showBanner(const std::string&) override { ++bannerShows; }
    void frame(double) override {}
};

}  // namespace test
