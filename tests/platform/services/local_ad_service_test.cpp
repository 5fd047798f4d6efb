// The local ad service: latencies, fill, failures, the full-screen card in a headless run and on screen,
// and the banner.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/services/local/ad_surface.h"
#include "platform/services/local/local_ad_service.h"
#include "platform/services/outside_services.h"
#include "tests/support/harness.h"

namespace {

using engine::LocalAdService;
using engine::LocalAdSettings;

// 86 characters: 80 letters, then underscores and hyphens. The rig needs a key that passes the
// service's check, or it would never initialise.
const std::string kKey = std::string(80, 'k') + "_-_-_-";
const std::string kUnit = "0123456789abcdef";

// The service's events as one line each, in the order they came.
struct Journal {
    std::vector<std::string> lines;
    // Builds handlers that write into this journal, with the format name copied into each one.
    // They keep a pointer to the journal, so it must stay at its address while the service can
    // still call them.
    engine::FullscreenAdEvents fullscreen(const std::string& format) {
        engine::FullscreenAdEvents e;
        e.loaded = [this, format](const std::string&, const engine::AdInfo&) {
            lines.push_back(format + " loaded");
        };
        // The code goes into the line so that a test can tell the causes of a failed load apart.
        e.loadFailed = [this, format](const std::string&, const engine::AdError& error) {
            lines.push_back(format + " load failed " + std::to_string(error.code));
        };
        e.displayed = [this, format](const std::string&, const engine::AdInfo& info) {
            lines.push_back(format + " displayed " + info.placement);
        };
        e.displayFailed = [this, format](const std::string&, const engine::AdError&, const engine::AdInfo&) {
            lines.push_back(format + " display failed");
        };
        e.hidden = [this, format](const std::string&, const engine::AdInfo&) {
            lines.push_back(format + " hidden");
        };
        e.revenuePaid = [this, format](const std::string&, const engine::AdInfo& info) {
            lines.push_back(format + " revenue " + info.networkName);
        };
        e.rewardReceived = [this, format](const std::string&, const engine::AdInfo&) {
            lines.push_back(format + " reward");
        };
        return e;
    }
    // Looks for a whole, exact line anywhere in the journal. Tests that care about order compare
    // positions or the last line instead.
    bool has(const std::string& line) const {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

// A local ad service installed in a fresh engine, initialised, with both full-screen formats loaded.
struct AdRig {
    // The raw pointer is taken before the service is moved into the engine's services, because the
    // unique_ptr is empty afterwards. The handlers are set before initialize(), so no event can
    // come before there is something to record it.
    explicit AdRig(LocalAdSettings settings, bool withSurface = false) {
        auto service = std::make_unique<LocalAdService>(
            settings, true, 1, withSurface ? engine::makeInterfaceAdSurface() : nullptr);
        ads = service.get();
        engine::Engine* e = &h.engine();
        // Asks the engine on each call instead of storing an answer, so a test may switch the
        // network off after the rig is built.
        ads->setReachable([e] { return !e->offline(); });
        engine::OutsideServices::of(h.engine()).setAds(std::move(service));
        ads->setRewardedEvents(journal.fullscreen("rewarded"));
        ads->setInterstitialEvents(journal.fullscreen("interstitial"));
        ads->setInitializedHandler([this] { journal.lines.push_back("initialised"); });
        ads->setSdkKey(kKey);
        ads->initialize();
    }
    // Steps just past the load latency, so with quick() it takes 0.6 s. It does not check the
    // result, since some tests expect the loads to fail. The start-up latency must have passed
    // before it is called.
    void loadBoth() {
        ads->loadRewarded(kUnit);
        ads->loadInterstitial(kUnit);
        h.stepSeconds(ads->settings().loadLatency + 0.1);
    }
    test::Harness h;
    LocalAdService* ads = nullptr;
    Journal journal;
};

// Short, round times on which the waits in the tests depend: 0.6 s covers a start or a load, and a
// card runs for 2 s. Changing a value here means checking those waits.
LocalAdSettings quick() {
    LocalAdSettings s;
    s.initLatency = 0.5;
    s.loadLatency = 0.5;
    s.rewardedSeconds = 2;
    s.interstitialSeconds = 2;
    return s;
}

TEST(LocalAdService, InitialisesAfterItsLatencyAndOnlyWithAWellFormedKey) {
    AdRig rig(quick());
    // 0.4 s is still short of the 0.5 s latency; the next 0.2 s carry the total past it.
    rig.h.stepSeconds(0.4);
    EXPECT_FALSE(rig.ads->isInitialized());
    rig.h.stepSeconds(0.2);
    EXPECT_TRUE(rig.journal.has("initialised"));

    test::Harness h;
    // Built without the rig, which would set the well-formed key, and so driven by hand.
    LocalAdService bad(quick(), true, 1, nullptr);
    bad.setSdkKey("not-a-key");
    bad.initialize();
    // Sixty frames make one second, twice the start-up latency, so a missing start is due to the
    // key and not to time.
    for (int i = 0; i < 60; ++i) bad.frame(1.0 / 60);
    EXPECT_FALSE(bad.isInitialized());
}

TEST(LocalAdService, LoadsFailWithoutFillWhenToldToOrWithoutNetwork) {
    struct Case {
        const char* name;
        double fill;
        LocalAdSettings::Failure fail;
        bool offline;
        int code;
    };
    // Each case changes one thing only, and each has its own code, so a load that fails for the
    // wrong reason is noticed.
    for (const Case c : {Case{"no fill", 0.0, LocalAdSettings::Failure::None, false, 204},
                         Case{"told to fail", 1.0, LocalAdSettings::Failure::Load, false, -5001},
                         Case{"offline", 1.0, LocalAdSettings::Failure::None, true, -1009}}) {
        SCOPED_TRACE(c.name);
        LocalAdSettings s = quick();
        s.fill = c.fill;
        s.fail = c.fail;
        AdRig rig(s);
        rig.h.engine().setOffline(c.offline);
        rig.h.stepSeconds(0.6);
        rig.loadBoth();
        EXPECT_TRUE(rig.journal.has("rewarded load failed " + std::to_string(c.code)));
        EXPECT_TRUE(rig.journal.has("interstitial load failed " + std::to_string(c.code)));
        EXPECT_FALSE(rig.ads->isRewardedReady(kUnit));
    }
}

TEST(LocalAdService, AHeadlessRewardedCardPaysAtItsEndInRealTimeAndCloses) {
    // The reward may come on either side of the close, so code that listens must not depend on one
    // order.
    for (const bool rewardAfterClose : {false, true}) {
        SCOPED_TRACE(rewardAfterClose ? "reward after the close" : "reward before the close");
        LocalAdSettings s = quick();
        s.rewardAfterClose = rewardAfterClose;
        AdRig rig(s);
        rig.h.stepSeconds(0.6);
        rig.loadBoth();
        ASSERT_TRUE(rig.ads->isRewardedReady(kUnit));
        rig.ads->showRewarded(kUnit, "RV_Revive");
        engine::Time::setTimeScale(0);  // the card counts real time
        rig.h.step();
        EXPECT_TRUE(rig.journal.has("rewarded displayed RV_Revive"));
        EXPECT_TRUE(rig.journal.has("rewarded revenue Local House Ads"));
        // 1.5 s of the card's 2 s have passed, too early for the reward. The second wait brings it
        // to about 3 s, past the end.
        rig.h.stepSeconds(1.5);
        EXPECT_FALSE(rig.journal.has("rewarded reward"));
        rig.h.stepSeconds(1.5);
        EXPECT_FALSE(rig.ads->cardShown());
        const auto reward = std::find(rig.journal.lines.begin(), rig.journal.lines.end(), "rewarded reward");
        const auto hidden = std::find(rig.journal.lines.begin(), rig.journal.lines.end(), "rewarded hidden");
        // Both lines must be present before their positions are compared: a missing hidden line
        // would be the end iterator, and any reward would seem to come before it.
        ASSERT_NE(reward, rig.journal.lines.end());
        ASSERT_NE(hidden, rig.journal.lines.end());
        EXPECT_EQ(reward < hidden, !rewardAfterClose);
        EXPECT_FALSE(rig.ads->isRewardedReady(kUnit));  // used up; the next needs a load
    }
}

TEST(LocalAdService, ARewardedCardClosedEarlyPaysNothing) {
    AdRig rig(quick());
    rig.h.stepSeconds(0.6);
    rig.loadBoth();
    rig.ads->showRewarded(kUnit, "RV_Medal");
    rig.h.stepSeconds(1);
    // About one second into a two-second card, so the reward has not been earned yet.
    rig.ads->closeCard();
    // Waits beyond the card's full length, so that a reward still due after the close would show
    // up.
    rig.h.stepSeconds(3);
    EXPECT_TRUE(rig.journal.has("rewarded hidden"));
    EXPECT_FALSE(rig.journal.has("rewarded reward"));
}

TEST(LocalAdService, ShowsThatCannotHappenReportADisplayFailure) {
    LocalAdSettings s = quick();
    // This setting lets loads succeed and fails only the show, so the test meets two causes:
    // nothing loaded, then a loaded ad that cannot be shown.
    s.fail = LocalAdSettings::Failure::Display;
    AdRig rig(s);
    rig.h.stepSeconds(0.6);
    rig.ads->showInterstitial(kUnit, "IV_Result");  // nothing loaded yet
    rig.h.step();
    EXPECT_EQ(rig.journal.lines.back(), "interstitial display failed");
    // The loads add their own lines, so a display failure in last place afterwards must come from
    // the second show.
    rig.loadBoth();
    rig.ads->showInterstitial(kUnit, "IV_Result");
    rig.h.step();
    EXPECT_EQ(rig.journal.lines.back(), "interstitial display failed");
    EXPECT_FALSE(rig.journal.has("interstitial displayed IV_Result"));
    // The failed show has used up the ad; another attempt needs a new load.
    EXPECT_FALSE(rig.ads->isInterstitialReady(kUnit));
}

TEST(LocalAdService, TheCardsCloseControlIsANamedInterfaceObject) {
    // Asks for the interface surface, without which there would be no card objects to find.
    AdRig rig(quick(), true);
    rig.h.stepSeconds(0.6);
    rig.loadBoth();
    rig.ads->showInterstitial(kUnit, "IV_BackHome");
    rig.h.step();
    // The pointer is used again for the second card below, so the control is hidden between cards
    // and not destroyed.
    engine::GameObject* close = rig.h.findObject("AdCardClose");
    ASSERT_TRUE(close);
    EXPECT_FALSE(close->activeInHierarchy());   // an interstitial is closable only after its countdown
    rig.ads->showRewarded(kUnit, "RV_Revive");  // a second card while one shows
    rig.h.step();
    // The rewarded ad was loaded, so it is the card already on screen that makes this show fail.
    EXPECT_EQ(rig.journal.lines.back(), "rewarded display failed");
    rig.h.stepSeconds(3);
    EXPECT_FALSE(rig.ads->cardShown());  // headless: it closed itself

    rig.ads->loadRewarded(kUnit);
    rig.h.stepSeconds(0.6);
    rig.ads->showRewarded(kUnit, "RV_Revive");
    rig.h.step();
    ASSERT_TRUE(close->activeInHierarchy());  // a rewarded card can be left at once
    rig.h.tap("AdCardClose");
    // The tap closes the card at once, while the hidden event is checked only after another step.
    EXPECT_FALSE(rig.ads->cardShown());
    rig.h.step();
    EXPECT_FALSE(rig.journal.has("rewarded reward"));
    EXPECT_EQ(rig.journal.lines.back(), "rewarded hidden");
}

TEST(LocalAdService, TheBannerLoadsShowsAtTheBottomAndRefreshes) {
    LocalAdSettings s = quick();
    s.bannerRefreshSeconds = 10;
    AdRig rig(s, true);
    int loads = 0, revenues = 0;
    engine::BannerAdEvents banner;
    banner.loaded = [&](const std::string&, const engine::AdInfo&) { ++loads; };
    banner.revenuePaid = [&](const std::string&, const engine::AdInfo& info) {
        ++revenues;
        EXPECT_EQ(info.adFormat, "BANNER");
    };
    // Set before the banner is created so that its first load is counted.
    rig.ads->setBannerEvents(banner);
    rig.h.stepSeconds(0.6);
    rig.ads->createBanner(kUnit, engine::BannerPosition::BottomCenter);
    rig.ads->setBannerBackgroundColor(kUnit, engine::Color(0, 0, 0, 0));
    rig.ads->showBanner(kUnit);
    rig.ads->showBanner(kUnit);  // a second show while loading loads nothing more
    // Just past the 0.5 s load latency and far from the 10 s refresh, so exactly one load is due.
    rig.h.stepSeconds(0.6);
    EXPECT_TRUE(rig.ads->bannerShown());
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(revenues, 1);
    ASSERT_TRUE(rig.h.findObject("AdBannerStrip"));
    EXPECT_TRUE(rig.h.findObject("AdBannerStrip")->activeInHierarchy());
    // Leaves room for the 10 s wait and the 0.5 s load after it, but ends well before a third
    // load.
    rig.h.stepSeconds(10.6);
    EXPECT_EQ(loads, 2);
}

}  // namespace
