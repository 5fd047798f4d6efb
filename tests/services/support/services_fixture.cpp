/*
 * Assembles a game around the service managers: the constructor installs the fake ad service and a
 * local analytics service in the harness's engine, then registers a main scene whose builder
 * creates the manager objects. The services go in before start() loads that scene, so the managers
 * find them when they come alive. Tests then step the harness through the wait helpers and read
 * recorded events back from the SQLite file in the data folder.
 */
#include "tests/services/support/services_fixture.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/services/outside_services.h"
#include "services/ads/ads_manager.h"
#include "services/analytics/analytics_manager.h"
#include "services/service_objects.h"
#include "shell/flow/main_game_controller.h"
#include "shell/progress/data_manager.h"

namespace test {
namespace {
constexpr const char* kTestMainScene = "ServicesTestMain";

HarnessOptions optionsFor(const ServicesSetup& setup) {
    HarnessOptions options;
    options.buildList = true;
    options.offline = setup.offline;
    options.dataDir = setup.dataDir;
    return options;
}
}  // namespace

engine::ServiceKeys testKeys() {
    engine::ServiceKeys keys;
    keys.adsApplicationKey = std::string(40, 'A') + std::string(40, 'z') + "_-0123";
    keys.adUnitRewarded = "00000000000000aa";
    keys.adUnitInterstitial = "00000000000000bb";
    keys.adUnitBanner = "00000000000000cc";
    keys.attributionDeveloperKey = "TestDevKey0123456789ab";
    return keys;
}

ServicesGame::ServicesGame(ServicesSetup setup) : h(optionsFor(setup)) {
    // The temporary stream closes at the end of the statement, so the content is on disk before
    // the analytics service gets the path. An empty setting leaves a file from an earlier run in
    // place.
    if (!setup.remoteConfig.empty()) std::ofstream(h.dataDir() / "remote_config.json") << setup.remoteConfig;
    auto& services = engine::OutsideServices::of(h.engine());
    services.setKeys(testKeys());
    auto fake = std::make_unique<FakeAdService>();
    // Taken before the move: the services own the fake from then on, and this pointer only borrows
    // it.
    ads = fake.get();
    services.setAds(std::move(fake));
    engine::LocalAnalyticsSettings analytics;
    analytics.remoteConfigFile = h.dataDir() / "remote_config.json";
    analytics.fetchOutcome = setup.fetch;
    analytics.dependencyStatus = setup.dependency;
    auto local = std::make_unique<engine::LocalAnalyticsService>(analytics, services.events());
    engine::Engine* engine = &h.engine();
    // Asks the engine on each call, so a test that changes the offline state later is followed.
    local->setReachable([engine] { return !engine->offline(); });
    services.setAnalytics(std::move(local));

    const bool withShell = setup.shell;
    // The flag is captured by value because the builder is stored and can run after the
    // constructor has returned, as when start is false.
    h.engine().scenes().registry().add(kTestMainScene, [withShell](engine::Scene& scene) {
        engine::GameObject::create("DataManager", scene)->addComponent<DataManager>();
        addServiceObjects(scene);
        if (withShell)
            engine::GameObject::create("MainGameController", scene)->addComponent<MainGameController>();
    });
    if (setup.start) start();
}

void ServicesGame::start() {
    h.engine().scenes().loadScene(kTestMainScene, engine::LoadMode::Single);
    h.step();
}

// Gives up after 2 seconds with a failure that does not stop the test, and returns early because
// the handler may still be empty.
void ServicesGame::readyAds() {
    if (!h.stepUntil([&] { return ads->initializeCalled; }, 2)) {
        ADD_FAILURE() << "the ads manager never started the service";
        return;
    }
    ads->finishInit();
}

bool ServicesGame::waitForAnalyticsReady(double seconds) {
    return h.stepUntil([] { return AnalyticsManager::Instance && AnalyticsManager::Instance->isReady(); },
                       seconds);
}

bool ServicesGame::waitForFetch(double seconds) {
    return h.stepUntil([] { return AnalyticsManager::Instance && AnalyticsManager::Instance->IsFetchDone(); },
                       seconds);
}

std::vector<engine::RecordedEvent> ServicesGame::events(const std::string& service) const {
    std::vector<engine::RecordedEvent> all, out;
    std::string error;
    engine::EventStore::readLast(h.dataDir() / "events.sqlite3", 0, all, error);
    for (auto& e : all)
        if (service.empty() || e.service == service) out.push_back(std::move(e));
    return out;
}

// Each match overwrites the previous one, so the newest stays. An event with empty params looks
// the same as no event.
std::string ServicesGame::lastParams(const std::string& name) const {
    std::string params;
    for (const auto& e : events())
        if (e.name == name) params = e.params;
    return params;
}

// Reads the store anew on each call and counts both services together.
int ServicesGame::count(const std::string& name) const {
    int n = 0;
    for (const auto& e : events()) n += e.name == name ? 1 : 0;
    return n;
}

}  // namespace test
