// The local analytics service: the dependency check on its own thread, the fetch outcomes, and events.
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "platform/services/event_store.h"
#include "platform/services/local/local_analytics_service.h"
#include "platform/services/local/local_attribution_service.h"
#include "tests/support/harness.h"

namespace {

using engine::LocalAnalyticsService;
using engine::LocalAnalyticsSettings;
using Outcome = LocalAnalyticsSettings::FetchOutcome;

// Drives a service without an engine, in frames of 1/60 s. Time is rounded up to whole frames, so
// 0.02 s runs two of them.
void run(engine::AnalyticsService& service, double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60) service.frame(1.0 / 60);
}

TEST(LocalAnalyticsService, TheDependencyCheckAnswersOnItsOwnThreadAtAFixedPointOfTheFrame) {
    // SQLite's in-memory database, so nothing is left on disk. It is declared before the service
    // and therefore destroyed after it.
    auto events = engine::EventStore::open(":memory:");
    LocalAnalyticsService service({}, *events);
    std::thread::id answeredOn;
    // Written by the answering thread and read by this one. The thread id is stored before the
    // flag is set, so once the flag reads true the id can be read without a race.
    std::atomic<bool> answered{false};
    service.checkDependencies([&](engine::DependencyStatus status) {
        EXPECT_EQ(status, engine::DependencyStatus::Available);
        answeredOn = std::this_thread::get_id();
        answered = true;
    });
    run(service, 0.05);
    EXPECT_FALSE(answered);  // not before its latency, however fast the thread is
    run(service, 0.1);
    // There is no wait for the other thread here, so frame() must not return from the answering
    // frame until the callback has finished.
    ASSERT_TRUE(answered);
    EXPECT_NE(answeredOn, std::this_thread::get_id());
    EXPECT_TRUE(service.defaultApp());

    // Shutting down while a check waits ends its thread without an answer.
    LocalAnalyticsService early({}, *events);
    // A plain bool will do because no checking thread may still be running once shutdown()
    // returns.
    bool called = false;
    early.checkDependencies([&](engine::DependencyStatus) { called = true; });
    early.shutdown();
    EXPECT_FALSE(called);
}

TEST(LocalAnalyticsService, TheFetchEndsAsItIsTold) {
    test::TempDir dir;
    const auto file = dir.path() / "remote_config.json";
    // One value of each kind that matters: a text, a number, and an object that has no plain text
    // form.
    std::ofstream(file) << R"({"interval_instertital": "10", "banner_active": 0, "nested": {"a": 1}})";
    struct Case {
        Outcome outcome;
        engine::FetchStatus status;
        engine::FetchFailureReason reason;
    };
    // The reason is compared only when the status is Failure, so Invalid in the first and last
    // case is just a filler.
    for (const Case c :
         {Case{Outcome::Ok, engine::FetchStatus::Success, engine::FetchFailureReason::Invalid},
          Case{Outcome::Fail, engine::FetchStatus::Failure, engine::FetchFailureReason::Error},
          Case{Outcome::Throttled, engine::FetchStatus::Failure, engine::FetchFailureReason::Throttled},
          Case{Outcome::Pending, engine::FetchStatus::Pending, engine::FetchFailureReason::Invalid}}) {
        SCOPED_TRACE(static_cast<int>(c.outcome));
        auto events = engine::EventStore::open(":memory:");
        LocalAnalyticsSettings settings;
        settings.remoteConfigFile = file;
        settings.fetchOutcome = c.outcome;
        LocalAnalyticsService service(settings, *events);
        // The check has to be answered before defaultApp() is used; 0.2 s is longer than its
        // latency.
        service.checkDependencies([](engine::DependencyStatus) {});
        run(service, 0.2);
        auto& config = service.defaultApp()->remoteConfig();
        bool fetched = false, activated = false;
        // The callback reports that the fetch has ended, not that it worked, so it is expected for
        // all four outcomes. Callers must look at the status.
        config.fetch(0, [&] { fetched = true; });
        run(service, 0.4);
        ASSERT_TRUE(fetched);
        EXPECT_EQ(config.lastFetchStatus(), c.status);
        if (c.status == engine::FetchStatus::Failure) {
            EXPECT_EQ(config.lastFetchFailureReason(), c.reason);
        }
        if (c.outcome == Outcome::Throttled) {
            // An end time in wall-clock milliseconds, not a remaining duration.
            EXPECT_GT(config.throttledEndTimeMs(), 1600000000000LL);
        }
        // Activating calls back even when nothing was fetched; only the Ok case leaves values to
        // read.
        config.activate([&](bool) { activated = true; });
        run(service, 0.05);
        EXPECT_TRUE(activated);
        EXPECT_EQ(config.hasKey("interval_instertital"), c.outcome == Outcome::Ok);
        if (c.outcome == Outcome::Ok) {
            EXPECT_EQ(config.getString("interval_instertital"), "10");
            EXPECT_EQ(config.getString("banner_active"), "0");  // a number is taken as its text
            EXPECT_FALSE(config.hasKey("nested"));
        }
    }
}

TEST(LocalAnalyticsService, EventsAreDroppedWhileCollectionIsOffAndWaitForTheNetwork) {
    auto events = engine::EventStore::open(":memory:");
    LocalAnalyticsService service({}, *events);
    bool online = false;
    // Holds the flag by reference, so setting it later is enough to bring the network back.
    service.setReachable([&] { return online; });
    // Collection is still off, so the event is thrown away and not queued. The count of one
    // waiting event below shows it.
    service.logEvent("dropped", {});
    service.setAnalyticsCollectionEnabled(true);
    service.logEvent("fb_ad_start", {{"ad_type", std::string("Banner")}, {"session_order", 2LL}});
    EXPECT_EQ(service.waitingEvents(), 1u);
    EXPECT_EQ(events->countFor("analytics"), 0);
    online = true;
    // Waiting events are sent from frame(), so a returning network has no effect until a frame
    // runs.
    run(service, 0.02);
    EXPECT_EQ(events->countFor("analytics"), 1);
}

TEST(LocalAttributionService, KeepsEventsUntilItStartsThenReportsOneOrganicInstall) {
    auto events = engine::EventStore::open(":memory:");
    engine::LocalAttributionService service(*events, 0.5);
    std::vector<std::string> reports;
    engine::AttributionListener listener;
    listener.conversionDataReceived = [&](const std::string& data) { reports.push_back(data); };
    // Sent before the service is even initialised, so it can only be kept for later.
    service.sendEvent("af_game_start", {{"level_id", "1"}});
    service.initSDK("abcdefghijKLMNOPQR0123", "", listener);
    // Initialising alone releases nothing; startSDK() does, at once and without a frame.
    EXPECT_EQ(events->countFor("attribution"), 0);
    service.startSDK();
    EXPECT_EQ(events->countFor("attribution"), 1);
    // Forty frames are about 0.67 s, past the 0.5 s delay, with time left for a wrong second
    // report to appear.
    for (int i = 0; i < 40; ++i) service.frame(1.0 / 60);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], R"({"status":"Organic","is_first_launch":true})");
    EXPECT_EQ(service.conversionDataToMap(reports[0]).at("status"), "Organic");
    // Text that cannot be parsed gives an empty map, so callers should look a key up before
    // relying on it.
    EXPECT_TRUE(service.conversionDataToMap("not json").empty());
}

}  // namespace
