// The ads manager over a fake ad service: refusals, the rewarded guard, the interstitial interval, reload
// delays, rewards, time scale and the banner.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/services/outside_services.h"
#include "platform/storage/settings.h"
#include "services/ads/ads_manager.h"
#include "services/analytics/analytics_manager.h"
#include "shell/progress/data_manager.h"
#include "tests/services/support/services_fixture.h"

namespace {

using test::ServicesGame;
using test::ServicesSetup;

// What a requester heard.
struct Heard {
    // The count tells silence from an answer: a requester that is still waiting, or whose
    // advertisement was closed early, has calls at 0 and last empty, while a refused one has calls
    // at 1 and last false.
    int calls = 0;
    std::optional<bool> last;
    // The callback captures this object's address, so a Heard must not be moved or destroyed while
    // an event that could answer it may still be raised.
    RewardedAdsCallback rewarded() {
        return [this](RewardedAdsType, bool paid) {
            ++calls;
            last = paid;
        };
    }
};

// Three reasons for refusal, one to a block. The scopes end one game before the next is built,
// because the static calls under test take no game and reach whichever manager exists at that
// moment.
TEST(AdsManager, RefusesWithoutAManagerBeforeTheServiceIsReadyAndWithoutNetwork) {
    {
        test::Harness h;  // no manager at all
        Heard heard;
        AdsManager::ShowRewardedAds(RewardedAdsType::RV_Revive, heard.rewarded());
        // An empty optional does not equal false, so this check fails both when the callback was
        // paid and when it was never called.
        EXPECT_EQ(heard.last, false);
        EXPECT_FALSE(AdsManager::ShowInterstitalAds(InterstitalType::IV_Result, nullptr));
        AdsManager::ShowBanner();  // does nothing, no crash
    }
    {
        ServicesGame game;  // initialising: the service has not answered
        // Stops in the gap after the manager has asked the service to initialise and before the
        // fake reports that it has finished; readyAds() takes the other tests past this gap.
        ASSERT_TRUE(game.h.stepUntil([&] { return game.ads->initializeCalled; }, 2));
        Heard heard;
        AdsManager::ShowRewardedAds(RewardedAdsType::RV_Revive, heard.rewarded());
        EXPECT_EQ(heard.last, false);
        EXPECT_FALSE(AdsManager::ShowInterstitalAds(InterstitalType::IV_Result, nullptr));
        AdsManager::ShowBanner();
        EXPECT_EQ(game.ads->bannerShows, 0);
        EXPECT_TRUE(game.ads->rewardedShows.empty());
    }
    {
        ServicesGame game;
        game.readyAds();
        game.h.engine().setOffline(true);
        Heard heard;
        AdsManager::ShowRewardedAds(RewardedAdsType::RV_Medal, heard.rewarded());
        EXPECT_EQ(heard.last, false);
        EXPECT_FALSE(AdsManager::ShowInterstitalAds(InterstitalType::IV_Result, nullptr));
        EXPECT_TRUE(game.ads->rewardedShows.empty());
        EXPECT_TRUE(game.ads->interstitialShows.empty());
    }
}

TEST(AdsManager, StartsTheServiceWithTheUserIdAndSetsUpEveryFormat) {
    ServicesGame game;
    game.readyAds();
    EXPECT_EQ(game.ads->sdkKey, test::testKeys().adsApplicationKey);
    EXPECT_EQ(game.ads->userId, DataManager::Instance->GetUserId());
    EXPECT_EQ(game.ads->bannerUnit, test::testKeys().adUnitBanner);
    EXPECT_EQ(game.ads->bannerBackground, engine::Color(0, 0, 0, 0));
    EXPECT_EQ(game.ads->bannerAdaptive, "true");
    // No test code asked for this banner: finishing initialisation shows it once and starts one
    // load for the rewarded and one for the interstitial format.
    EXPECT_EQ(game.ads->bannerShows, 1);
    EXPECT_EQ(game.ads->rewardedLoadTimes.size(), 1u);
    EXPECT_EQ(game.ads->interstitialLoadTimes.size(), 1u);
    EXPECT_TRUE(AdsManager::Instance->isReady);
}

TEST(AdsManager, MalformedKeysKeepTheServiceOff) {
    ServicesSetup setup;
    // The game is built without starting, since the keys must be replaced before the manager reads
    // them. The other keys stay well formed, so one bad unit is enough to keep the whole service
    // from initialising.
    setup.start = false;
    ServicesGame game(setup);
    auto keys = test::testKeys();
    keys.adUnitRewarded = "00000000000000AA";  // upper case is not the unit's form
    engine::OutsideServices::of(game.h.engine()).setKeys(keys);
    game.start();
    game.h.stepSeconds(1);
    EXPECT_FALSE(game.ads->initializeCalled);
    Heard heard;
    AdsManager::ShowRewardedAds(RewardedAdsType::RV_Revive, heard.rewarded());
    EXPECT_EQ(heard.last, false);
}

TEST(AdsManager, ASecondRewardedRequestWithinThreeSecondsIsRefusedWithTheDebugLine) {
    test::TempDir logDir;
    const auto logFile = logDir.path() / "log.txt";
    // The refusal is written at debug level, so the level has to be changed before the requests.
    // Level and file belong to the whole process, hence the return to Info below, before other
    // tests run.
    engine::log::setLevel(engine::log::Level::Debug);
    engine::log::setFile(logFile.string());
    ServicesGame game;
    game.readyAds();
    Heard first, second, third;
    AdsManager::ShowRewardedAds(RewardedAdsType::RV_X2Rewards, first.rewarded());
    AdsManager::ShowRewardedAds(RewardedAdsType::RV_X2Rewards, second.rewarded());
    engine::log::setFile("");
    engine::log::setLevel(engine::log::Level::Info);
    EXPECT_EQ(first.calls, 0);  // waiting for the advertisement
    EXPECT_EQ(second.last, false);
    EXPECT_EQ(game.ads->rewardedShows, std::vector<std::string>{"RV_X2Rewards"});
    EXPECT_NE(test::readFile(logFile).find("Please do not harat Video Ads"), std::string::npos);

    // The guard counts real time: it runs out even while the game stands still.
    engine::Time::setTimeScale(0);
    // 2.9 seconds after the first request is just inside the three second guard. The next wait is
    // 3.1 seconds by itself, so the last request gets through whether or not the refused one
    // started the guard again.
    game.h.stepSeconds(2.9);
    AdsManager::ShowRewardedAds(RewardedAdsType::RV_Revive, third.rewarded());
    EXPECT_EQ(third.last, false);
    game.h.stepSeconds(3.1);
    AdsManager::ShowRewardedAds(RewardedAdsType::RV_Revive, third.rewarded());
    EXPECT_EQ(game.ads->rewardedShows.size(), 2u);
    EXPECT_EQ(game.ads->rewardedShows.back(), "RV_Revive");
}

TEST(AdsManager, NoRewardedReadyAnswersFalseOnceAndNeverLater) {
    ServicesGame game;
    game.readyAds();
    // The manager is ready and online but has no advertisement to show, so it must answer the
    // requester at once and forget the callback; keeping it would let the reward raised below
    // answer a second time.
    game.ads->rewardedReady = false;
    Heard heard;
    AdsManager::ShowRewardedAds(RewardedAdsType::RV_TrialGame, heard.rewarded());
    EXPECT_EQ(heard.calls, 1);
    EXPECT_EQ(heard.last, false);
    // Even a reward reported later does not reach the requester that was told no.
    game.ads->rewarded.rewardReceived("", game.ads->info());
    EXPECT_EQ(heard.calls, 1);
}

// Traced with the default interval of 30 seconds: shown at 0, refused at 10, shown at 30.1. The
// refused request does not restart the interval, or the third one, only 20.1 seconds after it,
// would be refused as well.
TEST(AdsManager, InterstitialsKeepTheRemoteIntervalFromTheLastRequest) {
    ServicesGame game;
    game.readyAds();
    EXPECT_TRUE(
        AdsManager::ShowInterstitalAds(InterstitalType::IV_Result, nullptr));  // the first: readiness only
    game.h.stepSeconds(10);
    EXPECT_FALSE(AdsManager::ShowInterstitalAds(InterstitalType::IV_Result_Retry, nullptr));
    game.h.stepSeconds(20.1);
    EXPECT_TRUE(AdsManager::ShowInterstitalAds(InterstitalType::IV_BackHome, nullptr));
    EXPECT_EQ(game.ads->interstitialShows, (std::vector<std::string>{"IV_Result", "IV_BackHome"}));

    game.ads->interstitialReady = false;
    game.h.stepSeconds(31);
    EXPECT_FALSE(AdsManager::ShowInterstitalAds(InterstitalType::IV_Result, nullptr));

    // A remote interval of 0: every request with one ready shows one.
    game.h.engine().settings().setInt(AnalyticsManager::kCacheIntervalInstertital, 0);
    game.ads->interstitialReady = true;
    // The interval is read from the settings at the time of the request, so the change to 0 works
    // without a restart. Two requests in the same instant both show, which with the two earlier
    // shows makes four.
    EXPECT_TRUE(AdsManager::ShowInterstitalAds(InterstitalType::IV_Result, nullptr));
    EXPECT_TRUE(AdsManager::ShowInterstitalAds(InterstitalType::IV_Result, nullptr));
    EXPECT_EQ(game.ads->interstitialShows.size(), 4u);
}

TEST(AdsManager, RegainingFocusRequestsAnIdleInterstitialUnderTheSameRule) {
    ServicesGame game;
    game.readyAds();
    game.h.engine().sendFocus(false);  // losing focus does nothing
    EXPECT_TRUE(game.ads->interstitialShows.empty());
    game.h.engine().sendFocus(true);
    EXPECT_EQ(game.ads->interstitialShows, std::vector<std::string>{"IV_Idle"});
    game.h.stepSeconds(5);
    game.h.engine().sendFocus(true);  // within the interval
    EXPECT_EQ(game.ads->interstitialShows.size(), 1u);
    // 5 + 26 = 31 seconds since the idle interstitial was shown, past the 30, although only 26
    // have gone by since the refused request.
    game.h.stepSeconds(26);
    game.h.engine().sendFocus(true);
    EXPECT_EQ(game.ads->interstitialShows.size(), 2u);
}

// Delays between a failed load and the next load, for seven failures in a row.
std::vector<double> reloadDelays(ServicesGame& game, bool rewarded) {
    auto& loads = rewarded ? game.ads->rewardedLoadTimes : game.ads->interstitialLoadTimes;
    auto& events = rewarded ? game.ads->rewarded : game.ads->interstitial;
    std::vector<double> delays;
    // Seven failures cover 2, 4, 8, 16 and 32 seconds, then 64 twice to show that the delay stops
    // growing.
    for (int failure = 0; failure < 7; ++failure) {
        const size_t before = loads.size();
        const double failedAt = engine::Time::timeAsDouble();
        events.loadFailed("", {204, "No fill"});
        // The limit of 100 lies above the longest delay of 64. If no load comes, the list stays
        // short and the caller's comparison fails instead of the loop running on.
        if (!game.h.stepUntil([&] { return loads.size() > before; }, 100)) break;
        // The load starts on a frame, which can fall slightly after the delay has run out;
        // rounding turns a value such as 2.01 into 2 for the exact comparison.
        delays.push_back(std::round(loads.back() - failedAt));
    }
    return delays;
}

TEST(AdsManager, FailedLoadsRetryAfterDoublingDelaysCappedAt64AndALoadResetsThem) {
    for (const bool rewarded : {false, true}) {
        SCOPED_TRACE(rewarded ? "rewarded" : "interstitial");
        ServicesGame game;
        game.readyAds();
        EXPECT_EQ(reloadDelays(game, rewarded), (std::vector<double>{2, 4, 8, 16, 32, 64, 64}));
        auto& events = rewarded ? game.ads->rewarded : game.ads->interstitial;
        events.loaded("", game.ads->info());
        EXPECT_EQ((rewarded ? AdsManager::Instance->retryAttemptRewarded
                            : AdsManager::Instance->retryAttemptInterstital),
                  0);
        EXPECT_EQ(reloadDelays(game, rewarded).front(), 2);
    }
    // The delay is 2 to the power of the attempt, capped at 64: attempt 0 gives 1, attempt 1 gives
    // 2. The counter is therefore already 1 when the first failure picks its delay. Attempt 100
    // checks that a large count meets the cap rather than overflowing.
    EXPECT_EQ(AdsManager::ReloadDelaySeconds(0), 1);
    EXPECT_EQ(AdsManager::ReloadDelaySeconds(100), 64);
}

TEST(AdsManager, TheRewardIsPaidOnceWhateverOrderTheRewardAndTheCloseCome) {
    for (const bool rewardFirst : {true, false}) {
        SCOPED_TRACE(rewardFirst ? "reward, then close" : "close, then reward");
        ServicesGame game;
        game.readyAds();
        const int before = DataManager::Instance->TotalRewardedAds;
        Heard heard;
        AdsManager::ShowRewardedAds(RewardedAdsType::RV_Revive, heard.rewarded());
        game.ads->rewarded.displayed("", game.ads->info("RV_Revive"));
        const size_t loadsBefore = game.ads->rewardedLoadTimes.size();
        if (rewardFirst) game.ads->rewarded.rewardReceived("", game.ads->info("RV_Revive"));
        game.ads->rewarded.hidden("", game.ads->info("RV_Revive"));
        // In this order the requester has to survive the close: hidden must start the next load
        // without dropping the callback that the late reward will answer.
        if (!rewardFirst) game.ads->rewarded.rewardReceived("", game.ads->info("RV_Revive"));
        EXPECT_EQ(heard.calls, 1);
        EXPECT_EQ(heard.last, true);
        EXPECT_EQ(game.ads->rewardedLoadTimes.size(), loadsBefore + 1);  // the close loads the next one
        EXPECT_EQ(DataManager::Instance->TotalRewardedAds, before + 1);
        EXPECT_FALSE(game.h.engine().settings().dirty());  // saved at once
        EXPECT_EQ(game.h.engine().settings().getInt("TotalRewardedAds"), before + 1);
    }
}

TEST(AdsManager, ARewardedAdvertisementClosedEarlyCallsNothing) {
    ServicesGame game;
    game.readyAds();
    Heard heard;
    AdsManager::ShowRewardedAds(RewardedAdsType::RV_UnlockGame, heard.rewarded());
    game.ads->rewarded.displayed("", game.ads->info());
    game.ads->rewarded.hidden("", game.ads->info());
    // Extra frames give a delayed answer the chance to show up. Closing early is silence, not a
    // refusal: calls stays at 0, where a refused requester would have heard false.
    game.h.step(10);
    EXPECT_EQ(heard.calls, 0);
    EXPECT_EQ(game.count("af_ad_complete"), 0);
}

TEST(AdsManager, WithoutAShellAPaidRewardCountsNothingInTheStore) {
    ServicesSetup setup;
    setup.shell = false;
    ServicesGame game(setup);
    game.readyAds();
    Heard heard;
    AdsManager::ShowRewardedAds(RewardedAdsType::RV_Revive, heard.rewarded());
    game.ads->rewarded.rewardReceived("", game.ads->info());
    EXPECT_EQ(heard.last, true);
    EXPECT_EQ(DataManager::Instance->TotalRewardedAds, 0);
}

TEST(AdsManager, TheGameStandsStillUnderAnInterstitialAndGoesOnWhenItCloses) {
    ServicesGame game;
    game.readyAds();
    std::optional<InterstitalType> closed;
    ASSERT_TRUE(AdsManager::ShowInterstitalAds(InterstitalType::IV_Result,
                                               [&](InterstitalType type, bool) { closed = type; }));
    game.ads->interstitial.displayed("", game.ads->info("IV_Result"));
    EXPECT_EQ(engine::Time::timeScale(), 0);
    const float gameTime = engine::Time::time();
    game.h.stepSeconds(2);
    EXPECT_FLOAT_EQ(engine::Time::time(), gameTime);
    EXPECT_FALSE(closed);
    game.ads->interstitial.hidden("", game.ads->info("IV_Result"));
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(closed, InterstitalType::IV_Result);

    // A paid reward also gives the game its speed back.
    engine::Time::setTimeScale(0);
    // No hidden event is raised for this advertisement, so the reward alone must restore the
    // speed. The null callback stands for a requester that wants no answer.
    AdsManager::ShowRewardedAds(RewardedAdsType::RV_Revive, nullptr);
    game.ads->rewarded.rewardReceived("", game.ads->info());
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST(AdsManager, AnInterstitialWhoseDisplayFailsCallsNothingAndLoadsAgain) {
    ServicesGame game;
    game.readyAds();
    bool called = false;
    ASSERT_TRUE(AdsManager::ShowInterstitalAds(InterstitalType::IV_BackHome,
                                               [&](InterstitalType, bool) { called = true; }));
    const size_t loads = game.ads->interstitialLoadTimes.size();
    // The reload follows inside the event, with no time stepped in between, unlike a failed load,
    // which waits for its doubling delay.
    game.ads->interstitial.displayFailed("", {-4205, "display failed"}, game.ads->info());
    EXPECT_FALSE(called);
    EXPECT_EQ(game.ads->interstitialLoadTimes.size(), loads + 1);
    // The next request falls inside the interval, so the caller goes on at once.
    EXPECT_FALSE(AdsManager::ShowInterstitalAds(InterstitalType::IV_BackHome, nullptr));
}

TEST(AdsManager, TheMenuBannerFollowsTheRemoteFlagButTheFirstShowDoesNot) {
    ServicesGame game;
    // Set to 0 before the ads become ready, so the single show counted below proves that the first
    // one ignores the flag.
    game.h.engine().settings().setInt(AnalyticsManager::kCacheBannerActive, 0);
    game.readyAds();
    EXPECT_EQ(game.ads->bannerShows, 1);  // shown when the service finished initialising
    AdsManager::ShowBanner();
    EXPECT_EQ(game.ads->bannerShows, 1);
    game.h.engine().settings().setInt(AnalyticsManager::kCacheBannerActive, 1);
    AdsManager::ShowBanner();
    EXPECT_EQ(game.ads->bannerShows, 2);
    // A failed banner load shows it again.
    game.ads->banner.loadFailed("", {204, "No fill"});
    EXPECT_EQ(game.ads->bannerShows, 3);
}

}  // namespace
