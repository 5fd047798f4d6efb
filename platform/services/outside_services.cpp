/*
 * Builds the ad, analytics and attribution services for an engine and drives them as one of its
 * systems. The constructor reads the keys, opens the event store and hands it to analytics and
 * attribution, so the store has to outlive both. Each service gets the same network test. From
 * then on lateUpdate() passes the frame time to the three until shutdown() stops them for good.
 */
#include "platform/services/outside_services.h"

#include "platform/core/log.h"
#include "platform/services/event_store.h"
#include "platform/services/local/ad_surface.h"
#include "platform/services/local/local_ad_service.h"
#include "platform/services/local/local_analytics_service.h"
#include "platform/services/local/local_attribution_service.h"

namespace engine {

OutsideServices& OutsideServices::of(Engine& engine) {
    if (auto* found = engine.system<OutsideServices>()) return *found;
    return *engine.addSystem<OutsideServices>(engine, ServicesConfig{});
}

// Has to run before the first of() call, which would already have made the services with default
// options. When they exist, these options are ignored and the existing services are returned.
OutsideServices& OutsideServices::install(Engine& engine, const ServicesConfig& options) {
    if (auto* found = engine.system<OutsideServices>()) {
        log::warn("the outside services were already made; the run's services options came too late");
        return *found;
    }
    return *engine.addSystem<OutsideServices>(engine, options);
}

OutsideServices& OutsideServices::current() {
    return of(Engine::current());
}

OutsideServices::OutsideServices(Engine& engine, const ServicesConfig& services) : engine_(engine) {
    const EngineConfig& config = engine.config();
    const std::filesystem::path dataDir = config.dataDir;

    const std::filesystem::path keysFile =
        services.keysFile.empty() ? findServiceKeysFile() : services.keysFile;
    keys_ = loadServiceKeys(keysFile);

    // Without a data folder the events live in an in-memory SQLite database and are gone after the
    // run, so each such run reports a first launch.
    events_ =
        EventStore::open(dataDir.empty() ? std::filesystem::path(":memory:") : dataDir / "events.sqlite3");
    // Asked anew on each call, so a network change in the middle of a run is noticed. The engine
    // is held by reference and must outlive the services.
    const auto reachable = [&engine] { return !engine.offline(); };

    auto ads = std::make_unique<LocalAdService>(
        LocalAdSettings::load(dataDir.empty() ? std::filesystem::path() : dataDir / "ads.json", services),
        config.headless, config.seed, makeInterfaceAdSurface());
    // Set through the concrete type, before the pointer is stored as the general service
    // interface.
    ads->setReachable(reachable);
    ads_ = std::move(ads);

    LocalAnalyticsSettings analytics;
    if (!dataDir.empty()) analytics.remoteConfigFile = dataDir / "remote_config.json";
    // An empty option skips the parser and gives no warning. For an unknown text the parser leaves
    // the outcome alone, so the default Ok stays in force after the warning.
    if (!services.remoteConfigStatus.empty() &&
        !LocalAnalyticsSettings::parseFetchOutcome(services.remoteConfigStatus, analytics.fetchOutcome))
        log::warn("--remote-config-status wants ok, fail, throttled or pending; got '" +
                  services.remoteConfigStatus + "'");
    auto local = std::make_unique<LocalAnalyticsService>(analytics, *events_);
    local->setReachable(reachable);
    analytics_ = std::move(local);

    auto attribution = std::make_unique<LocalAttributionService>(*events_);
    attribution->setReachable(reachable);
    attribution_ = std::move(attribution);
}

OutsideServices::~OutsideServices() {
    shutdown();
}

void OutsideServices::lateUpdate() {
    if (shutDown_) return;
    // Unscaled time, so latencies keep running in real seconds when the game is slowed or paused.
    const double dt = engine_.clock().unscaledDeltaTime;
    ads_->frame(dt);
    analytics_->frame(dt);
    attribution_->frame(dt);
}

// The flag makes the second call, from the destructor, do nothing, and it stops lateUpdate() from
// ticking services that have been shut down.
void OutsideServices::shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    ads_->shutdown();
    analytics_->shutdown();
    attribution_->shutdown();
}

}  // namespace engine
