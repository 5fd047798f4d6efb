#pragma once
// A small game for the managers' tests: the real build list, a main scene with the progress store, the three
// managers and (unless told otherwise) the shell controller, over a fake ad service and the local analytics
// and attribution services writing to the test's data folder.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/services/event_store.h"
#include "platform/services/local/local_analytics_service.h"
#include "platform/services/service_keys.h"
#include "tests/services/support/fake_ad_service.h"
#include "tests/support/harness.h"

namespace test {

struct ServicesSetup {
    bool shell = true;  // make the shell controller
    bool offline = false;
    std::string remoteConfig;  // written to remote_config.json when not empty
    engine::LocalAnalyticsSettings::FetchOutcome fetch = engine::LocalAnalyticsSettings::FetchOutcome::Ok;
    engine::DependencyStatus dependency = engine::DependencyStatus::Available;
    std::filesystem::path dataDir;  // reuse a data folder (a second run)
    bool start = true;              // load the main scene at once
};

// Well-formed keys that only the tests use.
engine::ServiceKeys testKeys();

class ServicesGame {
  public:
    explicit ServicesGame(ServicesSetup setup = {});

    // Loads the test main scene (done by the constructor unless `start` is false).
    void start();
    // Steps until the ads manager is ready (the fake service's initialisation finished).
    void readyAds();
    // Steps until the analytics manager's fetch has completed and been applied, or the time runs out.
    bool waitForFetch(double seconds = 5);
    bool waitForAnalyticsReady(double seconds = 5);

    // Events recorded so far (service "analytics" or "attribution"; "" for both), oldest first.
    std::vector<engine::RecordedEvent> events(const std::string& service = "") const;
    // The params of the last event of that name, "" when there is none.
    std::string lastParams(const std::string& name) const;
    int count(const std::string& name) const;

    Harness h;
    FakeAdService* ads = nullptr;
};

}  // namespace test
