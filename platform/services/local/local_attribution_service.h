#pragma once
// The attribution service of a local run: events go to the shared events file under the service name
// "attribution" (kept in memory until the start, and while there is no network); after the start it reports
// one organic install through the conversion report.
#include <functional>
#include <string>
#include <vector>

#include "platform/services/attribution_service.h"

namespace engine {

class EventStore;

class LocalAttributionService final : public AttributionService {
  public:
    // The conversion report follows the start after `reportLatency` real seconds; it tells a first launch
    // when no attribution event was ever recorded in `events`.
    LocalAttributionService(EventStore& events, double reportLatency = 0.5);

    void setIsDebug(bool debug) override { debug_ = debug; }
    void initSDK(const std::string& devKey, const std::string& appId, AttributionListener listener) override;
    void startSDK() override;
    bool started() const override { return started_; }
    void sendEvent(const std::string& name, const AttributionValues& values) override;
    void log(const std::string& tag, const std::string& text) override;
    AttributionValues conversionDataToMap(const std::string& text) override;
    void frame(double unscaledDeltaTime) override;
    void shutdown() override;

    void setReachable(std::function<bool()> reachable) { reachable_ = std::move(reachable); }
    size_t waitingEvents() const { return waiting_.size(); }

  private:
    struct WaitingEvent {
        std::string name;
        AttributionValues values;
    };
    bool reachable() const { return !reachable_ || reachable_(); }
    void write(const WaitingEvent& event);
    void deliverWaiting();

    EventStore& events_;
    double reportLatency_;
    std::function<bool()> reachable_;
    AttributionListener listener_;
    bool debug_ = false;
    bool initialised_ = false;
    bool started_ = false;
    bool reportDue_ = false;
    double reportLeft_ = 0;
    bool firstLaunch_ = true;
    std::vector<WaitingEvent> waiting_;
};

}  // namespace engine
