#pragma once
// The three outside services of one run (ads, analytics with remote configuration, attribution), owned by
// the engine as one of its systems. Made with the local implementations, configured from the run's services
// options (`install`, before the game asks for them; default options when made on first use), the engine's
// configuration and the player's data folder; a test may put its own in place before the game asks for them.
//
// Each frame, after the late update, the services deliver their due events on the main thread.
#include <memory>

#include "platform/core/engine.h"
#include "platform/services/ad_service.h"
#include "platform/services/analytics_service.h"
#include "platform/services/attribution_service.h"
#include "platform/services/service_keys.h"
#include "platform/services/services_config.h"

namespace engine {

class EventStore;

class OutsideServices final : public System {
  public:
    // The services of `engine`, made with the local implementations (and default options) on first use.
    static OutsideServices& of(Engine& engine);
    // Makes the services of `engine` with these options; when they exist already, logs and keeps them.
    static OutsideServices& install(Engine& engine, const ServicesConfig& options);
    // The services of the current engine.
    static OutsideServices& current();

    OutsideServices(Engine& engine, const ServicesConfig& options);
    ~OutsideServices() override;

    AdService& ads() { return *ads_; }
    AnalyticsService& analytics() { return *analytics_; }
    AttributionService& attribution() { return *attribution_; }
    // The keys of the deployment (secrets: never log them).
    const ServiceKeys& keys() const { return keys_; }
    void setKeys(ServiceKeys keys) { keys_ = std::move(keys); }
    // The events file the local analytics and attribution services write (shared by both).
    EventStore& events() { return *events_; }

    // Replace a service (tests). Call before any manager uses it.
    void setAds(std::unique_ptr<AdService> service) { ads_ = std::move(service); }
    void setAnalytics(std::unique_ptr<AnalyticsService> service) { analytics_ = std::move(service); }
    void setAttribution(std::unique_ptr<AttributionService> service) { attribution_ = std::move(service); }

    int order() const override { return system_order::kOutsideServices; }
    void lateUpdate() override;
    void shutdown() override;

  private:
    Engine& engine_;
    ServiceKeys keys_;
    std::unique_ptr<EventStore> events_;
    std::unique_ptr<AdService> ads_;
    std::unique_ptr<AnalyticsService> analytics_;
    std::unique_ptr<AttributionService> attribution_;
    bool shutDown_ = false;
};

}  // namespace engine
