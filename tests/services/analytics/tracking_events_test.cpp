// The analytics and attribution events with their parameters, as recorded by the local services.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/services/outside_services.h"
#include "services/ads/ads_manager.h"
#include "services/analytics/analytics_manager.h"
#include "services/attribution/attribution_manager.h"
#include "shell/flow/main_game_controller.h"
#include "shell/progress/data_manager.h"
#include "tests/services/support/services_fixture.h"

namespace {

using test::ServicesGame;
using test::ServicesSetup;

// The expected parameters below spell this name out, so a change here must be made there too.
constexpr const char* kScene = "14_Match_Two";

// A shell whose current record is Match Two with `win` wins and `lose` losses, the events service ready.
void playedBefore(ServicesGame& game, int win, int lose) {
    // A fatal assertion ends only the function it stands in, so if the service does not become
    // ready this helper returns early and the calling test still goes on.
    ASSERT_TRUE(game.waitForAnalyticsReady());
    // The events take their scene from the controller's current scene, and the play orders and the
    // level from the recorded wins and losses.
    MainGameController::Instance->CurScene = kScene;
    for (int i = 0; i < win; ++i) DataManager::Instance->WinSceneName(kScene);
    for (int i = 0; i < lose; ++i) DataManager::Instance->LoseSceneName(kScene);
}

struct GameEndCase {
    const char* result;
    int win, lose;            // the record before the level
    bool counted;             // the level's result is in the record when the events go out
    const char* analytics;    // fb_game_end
    const char* attribution;  // af_game_end
};

// Both services derive their numbers from the record of wins and losses. With 2 wins and 0 losses
// before a counted win, the record holds 3 and 0: the play order is 3 + 0 = 3 and the level is 3 +
// 1 = 4. A counted loss after 2 and 1 gives 2 + 2 = 4 plays and leaves the level at 2 + 1 = 3.
TEST(TrackingEvents, GameEndInTheWinLossAndHomeCases) {
    // Leaving for home records no result, and the services differ there: with 2 wins, analytics
    // counts the unfinished play and sends order 3, attribution sends the recorded 2. Attribution
    // writes its values as text with the names in alphabetical order, while analytics sends the
    // counts here as numbers.
    const GameEndCase cases[] = {
        {"Win", 2, 0, true,
         R"({"minigame_id":"14_Match_Two","session_order":1,"play_order":3,"play_minigame_order":3,"level_id":4,"play_duration":12,"minigame_result":"Win"})",
         R"({"level_id":"4","minigame_id":"14_Match_Two","minigame_result":"Win","play_duration":"12","play_minigame_order":"3","play_order":"3","session_order":"1"})"},
        {"Lose", 2, 1, true,
         R"({"minigame_id":"14_Match_Two","session_order":1,"play_order":4,"play_minigame_order":4,"level_id":3,"play_duration":12,"minigame_result":"Lose"})",
         R"({"level_id":"3","minigame_id":"14_Match_Two","minigame_result":"Lose","play_duration":"12","play_minigame_order":"4","play_order":"4","session_order":"1"})"},
        {"BackHome", 2, 0, false,
         R"({"minigame_id":"14_Match_Two","session_order":1,"play_order":3,"play_minigame_order":3,"level_id":3,"play_duration":12,"minigame_result":"BackHome"})",
         R"({"level_id":"3","minigame_id":"14_Match_Two","minigame_result":"BackHome","play_duration":"12","play_minigame_order":"2","play_order":"2","session_order":"1"})"},
        {"Win", 0, 0, true,  // level 1 of an empty record
         R"({"minigame_id":"14_Match_Two","session_order":1,"play_order":1,"play_minigame_order":1,"level_id":2,"play_duration":12,"minigame_result":"Win"})",
         R"({"level_id":"2","minigame_id":"14_Match_Two","minigame_result":"Win","play_duration":"12","play_minigame_order":"1","play_order":"1","session_order":"1"})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.result) + " after " + std::to_string(c.win) + "/" +
                     std::to_string(c.lose));
        ServicesGame game;
        playedBefore(game, c.win, c.lose);
        // The result must be in the record before the events are sent, because they count from it;
        // sent earlier, the first case would give level 3 instead of 4.
        if (c.counted && std::string(c.result) == "Win") DataManager::Instance->WinSceneName(kScene);
        if (c.counted && std::string(c.result) == "Lose") DataManager::Instance->LoseSceneName(kScene);
        // The overlay's order: attribution, then analytics.
        AttributionManager::TrackingMiniGameEnd(12, c.result);
        AnalyticsManager::TrackingMiniGameEnd(12, c.result);
        EXPECT_EQ(game.lastParams("fb_game_end"), c.analytics);
        EXPECT_EQ(game.lastParams("af_game_end"), c.attribution);
    }
}

TEST(TrackingEvents, GameStartCountsTheLevelAboutToBePlayed) {
    ServicesGame game;
    // One win and one loss make two finished plays, so the play about to begin is number 3, and
    // the level is 1 win + 1 = 2. The comparison is exact: session_order is text in the analytics
    // event here, a number in fb_game_end.
    playedBefore(game, 1, 1);
    AttributionManager::TrackingMiniGameStart();
    AnalyticsManager::TrackingMiniGameStart();
    EXPECT_EQ(
        game.lastParams("af_game_start"),
        R"({"level_id":"2","minigame_id":"14_Match_Two","play_minigame_order":"3","play_order":"3","session_order":"1"})");
    EXPECT_EQ(
        game.lastParams("fb_game_start"),
        R"({"minigame_id":"14_Match_Two","session_order":"1","play_order":3,"play_minigame_order":3,"level_id":2})");
}

TEST(TrackingEvents, WithoutAShellTheRecordValuesAreEmptyAndZero) {
    ServicesSetup setup;
    // Without a record nothing is added to the counts: the level is 0, not 1, and the scene is
    // empty. The duration and the result still arrive, since the caller passes them in.
    setup.shell = false;
    ServicesGame game(setup);
    ASSERT_TRUE(game.waitForAnalyticsReady());
    AttributionManager::TrackingMiniGameEnd(7, "Lose");
    AnalyticsManager::TrackingMiniGameEnd(7, "Lose");
    EXPECT_EQ(
        game.lastParams("fb_game_end"),
        R"({"minigame_id":"","session_order":0,"play_order":0,"play_minigame_order":0,"level_id":0,"play_duration":7,"minigame_result":"Lose"})");
    EXPECT_EQ(
        game.lastParams("af_game_end"),
        R"({"level_id":"0","minigame_id":"","minigame_result":"Lose","play_duration":"7","play_minigame_order":"0","play_order":"0","session_order":"0"})");
}

TEST(TrackingEvents, AnAdvertisementIsReportedToAttributionFirstWithItsDetails) {
    ServicesGame game;
    ASSERT_TRUE(game.waitForAnalyticsReady());
    game.readyAds();
    AdsManager::ShowRewardedAds(RewardedAdsType::RV_Revive, nullptr);
    game.ads->rewarded.displayed("", game.ads->info("RV_Revive"));
    game.ads->rewarded.rewardReceived("", game.ads->info("RV_Revive"));

    std::vector<std::string> order;
    for (const auto& e : game.events()) order.push_back(e.name);
    // The whole list is compared, so it also shows that readyAds() recorded nothing, although it
    // showed the banner: a banner is reported when it has loaded, an event the test raises further
    // down.
    EXPECT_EQ(order, (std::vector<std::string>{"af_ad_start", "fb_ad_start", "af_ad_complete",
                                               "af_viewad_complete", "fb_ad_complete"}));
    EXPECT_EQ(
        game.lastParams("fb_ad_start"),
        R"({"minigame_id":"0_Main","session_order":1,"ad_placement":"RV_Revive","ad_type":"RewardedAds"})");
    EXPECT_EQ(
        game.lastParams("af_viewad_complete"),
        R"({"ad_placement":"RV_Revive","ad_type":"RewardedAds","minigame_id":"0_Main","session_order":"1"})");
    // The unit goes out as its fingerprint, never as itself.
    EXPECT_EQ(
        game.lastParams("af_ad_complete"),
        R"({"AdFormat":"INTER","AdUnitIdentifier":")" + engine::keyFingerprint("0123456789abcdef") +
            R"(","CreativeIdentifier":"creative-1","NetworkName":"Test Network","NetworkPlacement":"test_placement","Placement":"RV_Revive","Revenue":"0.0125","RevenuePrecision":"exact","WaterfallInfo_LatencyMillis":"250","WaterfallInfo_Name":"Default Waterfall","WaterfallInfo_TestName":"Control","af_game_id":"KVT","af_session":"1"})");

    // The rewarded advertisement has already sent an af_ad_start, and lastParams() reads the
    // newest event of a name, so the banner's parameters can be checked only after this load.
    game.ads->banner.loaded("", game.ads->info());
    EXPECT_EQ(
        game.lastParams("af_ad_start"),
        R"({"ad_placement":"BA_Bottom","ad_type":"Banner","minigame_id":"0_Main","session_order":"1"})");
}

TEST(TrackingEvents, PausingSendsTheSessionEventsOnlyWhileTheShellExists) {
    {
        ServicesGame game;
        ASSERT_TRUE(game.waitForAnalyticsReady());
        // The duration is cut to whole seconds: 5.5 and the frames spent getting ready give 5,
        // where rounding would give 6. The half second leaves room for those frames.
        game.h.stepSeconds(5.5);
        game.h.engine().sendPause(false);  // resuming sends nothing
        EXPECT_EQ(game.count("fb_session_result"), 0);
        game.h.engine().sendPause(true);
        EXPECT_EQ(game.lastParams("fb_session_result"), R"({"session_duration":5,"session_order":1})");
        EXPECT_EQ(game.lastParams("af_session_result"), R"({"session_duration":"5","session_order":"1"})");
    }
    {
        ServicesSetup setup;
        setup.shell = false;  // as during the splash
        ServicesGame game(setup);
        ASSERT_TRUE(game.waitForAnalyticsReady());
        game.h.engine().sendPause(true);
        EXPECT_EQ(game.count("fb_session_result"), 0);
        EXPECT_EQ(game.count("af_session_result"), 0);
    }
}

TEST(TrackingEvents, TheLevelEndEventGoesOutWhenTheManagerIsDestroyed) {
    // Outlives the game in the inner block, so the event file can be opened after the manager and
    // its game are gone.
    test::TempDir data;
    {
        ServicesSetup setup;
        setup.dataDir = data.path();
        ServicesGame game(setup);
        ASSERT_TRUE(game.waitForAnalyticsReady());
    }
    std::vector<engine::RecordedEvent> events;
    std::string error;
    // Reading one event from the end proves that level_end was the very last one recorded in the
    // run.
    ASSERT_TRUE(engine::EventStore::readLast(data.path() / "events.sqlite3", 1, events, error)) << error;
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "level_end");
    EXPECT_EQ(events[0].params, "{}");
}

TEST(TrackingEvents, AttributionStartsOnlyWithAWellFormedDeveloperKey) {
    ServicesGame game;
    game.h.stepSeconds(1);
    ASSERT_TRUE(engine::OutsideServices::of(game.h.engine()).attribution().started());
    // A malformed developer key keeps it off.
    ServicesSetup setup;
    // Not started yet, so the manager meets the short developer key at its first start. The
    // remaining keys stay well formed, and the event sent at the end is dropped without being
    // recorded.
    setup.start = false;
    ServicesGame off(setup);
    auto keys = test::testKeys();
    keys.attributionDeveloperKey = "short";
    engine::OutsideServices::of(off.h.engine()).setKeys(keys);
    off.start();
    off.h.stepSeconds(1);
    EXPECT_FALSE(engine::OutsideServices::of(off.h.engine()).attribution().started());
    AttributionManager::TrackingMiniGameStart();
    EXPECT_TRUE(off.events("attribution").empty());
}

}  // namespace
