#pragma once
// The ad service of a local run. It behaves like a mediation service from the game's side: it initialises
// after a latency, loads each format with a latency and a fill rate, shows a full-screen card above the game
// (a countdown, then a close control; a rewarded card pays when watched to the end and can be closed early
// without reward) and a banner strip at the bottom of the screen, and reports every event on the main thread
// with an information record. In a headless run a card plays out by itself; the close control is the
// interface object "AdCardClose", so a replayed tap can close it early. Showing a card never moves the
// window's focus.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "platform/services/ad_service.h"
#include "platform/services/local/local_ad_settings.h"

namespace engine {

class AdSurface;

class LocalAdService final : public AdService {
  public:
    // `headless`: cards close by themselves. `seed` drives the fill rate. `surface` draws the card and the
    // banner (null: nothing is drawn, as in tests of the service alone).
    LocalAdService(LocalAdSettings settings, bool headless, uint64_t seed,
                   std::unique_ptr<AdSurface> surface);
    ~LocalAdService() override;

    void setSdkKey(const std::string& key) override { sdkKey_ = key; }
    void setUserId(const std::string& userId) override { userId_ = userId; }
    void setInitializedHandler(std::function<void()> handler) override {
        onInitialized_ = std::move(handler);
    }
    void initialize() override;
    bool isInitialized() const override { return initialized_; }

    void setRewardedEvents(FullscreenAdEvents events) override { rewarded_.events = std::move(events); }
    void loadRewarded(const std::string& adUnit) override { load(rewarded_, adUnit); }
    bool isRewardedReady(const std::string& adUnit) const override { return ready(rewarded_, adUnit); }
    void showRewarded(const std::string& adUnit, const std::string& placement) override;

    void setInterstitialEvents(FullscreenAdEvents events) override {
        interstitial_.events = std::move(events);
    }
    void loadInterstitial(const std::string& adUnit) override { load(interstitial_, adUnit); }
    bool isInterstitialReady(const std::string& adUnit) const override {
        return ready(interstitial_, adUnit);
    }
    void showInterstitial(const std::string& adUnit, const std::string& placement) override;

    void setBannerEvents(BannerAdEvents events) override { banner_.events = std::move(events); }
    void createBanner(const std::string& adUnit, BannerPosition position) override;
    void setBannerBackgroundColor(const std::string& adUnit, Color color) override;
    void setBannerExtraParameter(const std::string& adUnit, const std::string& key,
                                 const std::string& value) override;
    void showBanner(const std::string& adUnit) override;

    void frame(double unscaledDeltaTime) override;
    void shutdown() override;

    // Network reachability as the service sees it (loads fail without it).
    void setReachable(std::function<bool()> reachable) { reachable_ = std::move(reachable); }
    // Closes the card on screen as the close control would (also what a tap on "AdCardClose" does).
    void closeCard();
    bool cardShown() const { return card_.active; }
    bool bannerShown() const { return banner_.visible && banner_.loaded; }
    const LocalAdSettings& settings() const { return settings_; }

  private:
    enum class SlotState { Idle, Loading, Ready, Showing };
    struct FullscreenSlot {
        FullscreenSlot(const char* name, bool isRewarded) : formatName(name), rewarded(isRewarded) {}
        const char* formatName;  // the service's name of the format
        bool rewarded;
        FullscreenAdEvents events;
        SlotState state = SlotState::Idle;
        std::string adUnit;
        double loadLeft = 0;
        AdInfo info;
    };
    struct Card {
        bool active = false;
        FullscreenSlot* slot = nullptr;
        double elapsed = 0;
        double countdown = 0;
        bool watched = false;  // countdown over
        bool rewardSent = false;
        double lingerLeft = 0;  // headless: time after the countdown before it closes by itself
    };
    struct Banner {
        BannerAdEvents events;
        bool created = false;
        std::string adUnit;
        BannerPosition position = BannerPosition::BottomCenter;
        Color background = Color::clear();
        bool visible = false;
        bool loading = false;
        bool loaded = false;
        double loadLeft = 0;
        double refreshLeft = 0;
        double retryWait = 0;  // after a failed load, the next load waits this long at least
        AdInfo info;
    };

    void load(FullscreenSlot& slot, const std::string& adUnit);
    bool ready(const FullscreenSlot& slot, const std::string& adUnit) const;
    void show(FullscreenSlot& slot, const std::string& adUnit, const std::string& placement);
    void finishLoad(FullscreenSlot& slot);
    void startBannerLoad();
    void finishBannerLoad();
    void advanceCard(double dt);
    void advanceBanner(double dt);
    // Decides one load: false (with the reason) when it gets no advertisement.
    bool fills(AdError& reason);
    AdInfo makeInfo(const char* format, const std::string& adUnit, double revenue);
    // Events are delivered from frame(), never inside the call that caused them.
    void post(std::function<void()> event) { queue_.push_back(std::move(event)); }

    LocalAdSettings settings_;
    bool headless_;
    std::mt19937_64 random_;
    std::unique_ptr<AdSurface> surface_;
    std::function<bool()> reachable_;
    std::string sdkKey_;
    std::string userId_;
    std::function<void()> onInitialized_;
    bool initializing_ = false;
    bool initialized_ = false;
    double initLeft_ = 0;
    FullscreenSlot rewarded_{"REWARDED", true};
    FullscreenSlot interstitial_{"INTER", false};
    Banner banner_;
    Card card_;
    std::deque<std::function<void()>> queue_;
    uint64_t creativeCounter_ = 0;
};

}  // namespace engine
