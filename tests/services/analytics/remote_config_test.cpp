// Remote configuration: the fetch over the local service, the three caches, and the menu list.
#include <gtest/gtest.h>

#include <optional>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/storage/settings.h"
#include "services/analytics/analytics_manager.h"
#include "tests/services/support/services_fixture.h"

namespace {

using test::ServicesGame;
using test::ServicesSetup;
using Outcome = engine::LocalAnalyticsSettings::FetchOutcome;

// The caches live in the engine's settings, so the tests can plant a value before the start and
// read back what a fetch wrote without going through the manager.
engine::Settings& store(ServicesGame& game) {
    return game.h.engine().settings();
}

// The last two fields are the cached numbers expected after the fetch, not what the server sent.
struct CacheCase {
    const char* name;
    const char* remoteConfig;  // remote_config.json
    int interval;
    int banner;
};

TEST(RemoteConfig, AFetchCachesTheIntervalAndTheBannerFlagByTheirRules) {
    // The values arrive as text. For the interval, 45 is taken as it is, a negative, blank or
    // absent value gives the default 30, and text that is no number gives 0, as a real 0 does. For
    // the banner flag, -1 and a blank give 1, "yes" gives 0 and 2 stays 2.
    const CacheCase cases[] = {
        {"numbers", R"({"interval_instertital": "45", "banner_active": "0"})", 45, 0},
        {"negative", R"({"interval_instertital": "-5", "banner_active": "-1"})", 30, 1},
        {"empty", R"({"interval_instertital": "", "banner_active": " "})", 30, 1},
        {"missing on the server", R"({"other": "1"})", 30, 30},
        {"not numbers", R"({"interval_instertital": "soon", "banner_active": "yes"})", 0, 0},
        {"zero", R"({"interval_instertital": "0", "banner_active": "2"})", 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ServicesSetup setup;
        setup.remoteConfig = c.remoteConfig;
        ServicesGame game(setup);
        EXPECT_EQ(AnalyticsManager::GetRemoteIntervalInstertial(), 30);  // before the fetch: the default
        ASSERT_TRUE(game.waitForFetch());
        // The fallback of -99 is expected in no case, so a key that was never written cannot pass
        // for a cached 0 or 30.
        EXPECT_EQ(store(game).getInt(AnalyticsManager::kCacheIntervalInstertital, -99), c.interval);
        EXPECT_EQ(store(game).getInt(AnalyticsManager::kCacheBannerActive, -99), c.banner);
        EXPECT_EQ(AnalyticsManager::GetRemoteIntervalInstertial(), c.interval);
        EXPECT_EQ(AnalyticsManager::GetRemoteBannerActive(), c.banner);
        EXPECT_FALSE(store(game).dirty());  // kept even if the run ends badly
    }
}

TEST(RemoteConfig, TheMenuListIsCachedAsTextAndAnEmptyOrMissingOneDeletesTheCache) {
    for (const char* remote : {R"({"mini_game_info": ""})", R"({"interval_instertital": "30"})"}) {
        SCOPED_TRACE(remote);
        ServicesSetup setup;
        setup.remoteConfig = remote;
        setup.start = false;
        ServicesGame game(setup);
        // Planted before the start, so the check after the fetch sees a deletion and not just a
        // key that was never there. The two remote files cover a list sent as empty text and a
        // list not sent at all.
        store(game).setString(AnalyticsManager::kCacheMiniGameInfo, R"([{"SceneName":"14_Match_Two"}])");
        game.start();
        ASSERT_TRUE(game.waitForFetch());
        EXPECT_FALSE(store(game).hasKey(AnalyticsManager::kCacheMiniGameInfo));
    }
    ServicesSetup setup;
    // The list is JSON inside a JSON string, hence the escaped quotes. The cache receives the
    // inner text with the escapes removed.
    setup.remoteConfig = R"({"mini_game_info": "[{\"SceneName\":\"16_Memorize\",\"StarUnlock\":3}]"})";
    ServicesGame game(setup);
    ASSERT_TRUE(game.waitForFetch());
    EXPECT_EQ(store(game).getString(AnalyticsManager::kCacheMiniGameInfo),
              R"([{"SceneName":"16_Memorize","StarUnlock":3}])");
}

TEST(RemoteConfig, AFailedThrottledOrPendingFetchKeepsTheCachedValues) {
    for (const Outcome outcome : {Outcome::Fail, Outcome::Throttled, Outcome::Pending}) {
        SCOPED_TRACE(static_cast<int>(outcome));
        ServicesSetup setup;
        setup.remoteConfig = R"({"interval_instertital": "5"})";
        setup.fetch = outcome;
        setup.start = false;
        ServicesGame game(setup);
        // 12 differs from the remote 5 and from the default 30, so the number read back tells
        // which source it came from.
        store(game).setInt(AnalyticsManager::kCacheIntervalInstertital, 12);
        game.start();
        EXPECT_FALSE(game.waitForFetch(3));
        EXPECT_EQ(AnalyticsManager::GetRemoteIntervalInstertial(), 12);
        EXPECT_EQ(AnalyticsManager::Instance->GetRemoteConfigINT("interval_instertital"), 0);  // not fetched
    }
}

TEST(RemoteConfig, AMalformedRemoteFileFailsTheFetch) {
    ServicesSetup setup;
    setup.remoteConfig = R"(["not", "an", "object"])";
    ServicesGame game(setup);
    // The file is valid JSON but its top level is an array, not an object. Only the fetch fails:
    // the manager stays ready and the interval is not cached.
    EXPECT_FALSE(game.waitForFetch(2));
    EXPECT_TRUE(AnalyticsManager::Instance->isReady());
    EXPECT_FALSE(store(game).hasKey(AnalyticsManager::kCacheIntervalInstertital));
}

TEST(RemoteConfig, WithoutAManagerTheDefaultsServe) {
    test::Harness h;
    EXPECT_EQ(AnalyticsManager::GetRemoteIntervalInstertial(), 30);
    EXPECT_EQ(AnalyticsManager::GetRemoteBannerActive(), 1);
    EXPECT_FALSE(AnalyticsManager::GetGetRemoteMiniGameInfo("16_Memorize"));
}

TEST(RemoteConfig, AMenuEntryIsFoundByExactNameWithItsPositionInTheList) {
    ServicesSetup setup;
    setup.start = false;
    ServicesGame game(setup);
    store(game).setString(
        AnalyticsManager::kCacheMiniGameInfo,
        R"([{"SceneName":"14_Match_Two","StarUnlock":5,"AdsUnlock":2,"RewardedAds":3,"SiblingIndex":9},
                              {"SceneName":"16_Memorize","StarUnlock":0,"SiblingIndex":7,"Extra":"ignored"}])");
    game.start();
    const auto memorize = AnalyticsManager::GetGetRemoteMiniGameInfo("16_Memorize");
    ASSERT_TRUE(memorize);
    // The position in the list replaces the SiblingIndex in the text: the second entry reads 1
    // although its JSON says 7, and the first reads 0 instead of 9.
    EXPECT_EQ(memorize->SiblingIndex, 1);
    EXPECT_EQ(memorize->StarUnlock, 0);
    EXPECT_EQ(memorize->AdsUnlock, 0);  // a missing member reads 0
    const auto match = AnalyticsManager::GetGetRemoteMiniGameInfo("14_Match_Two");
    ASSERT_TRUE(match);
    EXPECT_EQ(match->SiblingIndex, 0);
    EXPECT_EQ(match->StarUnlock, 5);
    EXPECT_EQ(match->AdsUnlock, 2);
    EXPECT_EQ(match->RewardedAds, 3);
    EXPECT_FALSE(AnalyticsManager::GetGetRemoteMiniGameInfo("16_memorize"));  // case matters

    // Once parsed, the list stays for the run even when a newer text is cached.
    store(game).setString(AnalyticsManager::kCacheMiniGameInfo, R"([{"SceneName":"17_Imposter"}])");
    // The first lookup above parsed the list and kept the result, so text cached later is not
    // looked at again in this run.
    EXPECT_TRUE(AnalyticsManager::GetGetRemoteMiniGameInfo("16_Memorize"));
    EXPECT_FALSE(AnalyticsManager::GetGetRemoteMiniGameInfo("17_Imposter"));
}

TEST(RemoteConfig, AMalformedMenuListIsAnErrorLineAtEveryLookupAndFindsNothing) {
    // Three ways to be malformed: an array cut off before its end, an object where a list is
    // expected, and a proper list whose StarUnlock is an array and not a number.
    for (const char* list : {"[{\"SceneName\": \"16_Memorize\"", R"({"SceneName":"16_Memorize"})",
                             R"([{"SceneName":"16_Memorize","StarUnlock":[1]}])"}) {
        SCOPED_TRACE(list);
        ServicesSetup setup;
        setup.start = false;
        ServicesGame game(setup);
        store(game).setString(AnalyticsManager::kCacheMiniGameInfo, list);
        game.start();
        test::TempDir logDir;
        const auto logFile = logDir.path() / "log.txt";
        engine::log::setFile(logFile.string());
        EXPECT_FALSE(AnalyticsManager::GetGetRemoteMiniGameInfo("16_Memorize"));
        EXPECT_FALSE(AnalyticsManager::GetGetRemoteMiniGameInfo("16_Memorize"));
        engine::log::setFile("");
        const std::string log = test::readFile(logFile);
        const std::string line = "[GetRemoteMiniGameInfo] DeserializeObject - RemoteMenuItemInfo-- ex: ";
        const size_t first = log.find(line);
        ASSERT_NE(first, std::string::npos) << log;
        // Searching on from one past the first match finds a second line, one per lookup. A failed
        // parse is not remembered, unlike a successful one, so the next lookup tries again.
        EXPECT_NE(log.find(line, first + 1), std::string::npos) << log;
    }
}

TEST(RemoteConfig, AFirstRunWithoutNetworkUsesTheDefaultsAndSendsNoEvents) {
    ServicesSetup setup;
    setup.offline = true;
    setup.remoteConfig = R"({"interval_instertital": "5", "banner_active": "0"})";
    ServicesGame game(setup);
    game.readyAds();
    game.h.stepSeconds(3);
    // The remote file offers 5 and 0, so reading 30 and 1 below shows that neither value was taken
    // from it.
    EXPECT_FALSE(AnalyticsManager::Instance->IsFetchDone());
    EXPECT_EQ(AnalyticsManager::GetRemoteIntervalInstertial(), 30);
    EXPECT_EQ(AnalyticsManager::GetRemoteBannerActive(), 1);
    AnalyticsManager::TrackingMiniGameEnd(3, "Lose");
    EXPECT_TRUE(game.events().empty());
}

TEST(RemoteConfig, AnUnavailableServiceSendsNothingAndFetchesNothing) {
    ServicesSetup setup;
    setup.dependency = engine::DependencyStatus::UnavailableUpdateRequired;
    setup.remoteConfig = R"({"interval_instertital": "5"})";
    ServicesGame game(setup);
    game.h.stepSeconds(2);
    // Here the manager itself does not become ready, whereas a failed fetch leaves it ready. The
    // event sent below is therefore dropped; the filter looks at the analytics service alone.
    EXPECT_FALSE(AnalyticsManager::Instance->isReady());
    EXPECT_FALSE(AnalyticsManager::Instance->IsFetchDone());
    EXPECT_EQ(AnalyticsManager::GetRemoteIntervalInstertial(), 30);
    AnalyticsManager::TrackingMiniGameEnd(3, "Win");
    EXPECT_TRUE(game.events("analytics").empty());
}

}  // namespace
