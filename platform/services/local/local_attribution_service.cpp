/*
 * Collects attribution events and answers with one conversion report, driven by a per-frame tick.
 * initSDK() must succeed before startSDK() has an effect; sendEvent() may come earlier, since
 * events queue until the service has started and the network is there. Sending, starting and each
 * frame all go through deliverWaiting(), which empties the queue in order into the event store.
 * The start also begins the countdown after which frame() calls one of the listener's two report
 * callbacks.
 */
#include "platform/services/local/local_attribution_service.h"

#include "platform/core/log.h"
#include "platform/services/event_store.h"
#include "platform/services/json_records.h"
#include "platform/services/service_keys.h"

namespace engine {
namespace {
constexpr size_t kMaxWaitingEvents = 1000;
}

LocalAttributionService::LocalAttributionService(EventStore& events, double reportLatency)
    : events_(events), reportLatency_(reportLatency) {}

// A rejected key changes nothing: the listener is not stored, and without an earlier success
// startSDK() goes on being ignored.
void LocalAttributionService::initSDK(const std::string& devKey, const std::string& /*appId*/,
                                      AttributionListener listener) {
    // The key is only checked for its form; the local service keeps no copy of it.
    if (!isWellFormedAttributionKey(devKey)) {
        engine::log::error(
            "attribution service: the developer key is missing or malformed; the service does not start");
        return;
    }
    listener_ = std::move(listener);
    initialised_ = true;
}

void LocalAttributionService::startSDK() {
    if (!initialised_) {
        engine::log::warn("attribution service: start without a successful initialisation is ignored");
        return;
    }
    // A repeated start must not run on, as it would schedule a second report.
    if (started_) return;
    started_ = true;
    // Counted before the queue is delivered. Events sent ahead of the start would otherwise be
    // recorded first and make a first launch look like a later one.
    firstLaunch_ = events_.countFor("attribution") == 0;
    if (debug_) engine::log::debug("[attribution] started");
    deliverWaiting();
    reportDue_ = true;
    reportLeft_ = reportLatency_;
}

void LocalAttributionService::sendEvent(const std::string& name, const AttributionValues& values) {
    // With 1000 events queued the oldest is given up for the new one.
    if (waiting_.size() >= kMaxWaitingEvents) waiting_.erase(waiting_.begin());
    waiting_.push_back({name, values});
    deliverWaiting();
}

void LocalAttributionService::deliverWaiting() {
    if (!started_ || !reachable()) return;
    for (const auto& event : waiting_) write(event);
    waiting_.clear();
}

void LocalAttributionService::write(const WaitingEvent& event) {
    std::vector<EventValue> values;
    for (const auto& [key, value] : event.values) values.push_back({key, value});
    events_.record("attribution", event.name, values);
    if (debug_)
        engine::log::debug("[attribution] sent " + event.name + " (" + std::to_string(values.size()) +
                           " values)");
}

void LocalAttributionService::log(const std::string& tag, const std::string& text) {
    engine::log::debug("[attribution] " + tag + ": " + text);
}

// Text that cannot be read as a flat map gives an empty map, so the caller sees no difference
// between bad data and no data.
AttributionValues LocalAttributionService::conversionDataToMap(const std::string& text) {
    std::map<std::string, std::string> out;
    std::string error;
    if (!readJsonTextMap(text, out, error)) return {};
    return out;
}

void LocalAttributionService::frame(double dt) {
    deliverWaiting();
    if (!reportDue_) return;
    reportLeft_ -= dt;
    // The tolerance absorbs rounding: 0.5 seconds with frames of 0.25 ends in the second frame.
    if (reportLeft_ > 1e-9) return;
    // Cleared before the network test, so the report is given once. If the network is away at that
    // moment the failure is final and is not tried again.
    reportDue_ = false;
    if (!reachable()) {
        if (listener_.conversionDataFailed) listener_.conversionDataFailed("No network connection");
        return;
    }
    // A local install always comes from no campaign.
    const std::string data =
        std::string("{\"status\":\"Organic\",\"is_first_launch\":") + (firstLaunch_ ? "true" : "false") + "}";
    if (listener_.conversionDataReceived) listener_.conversionDataReceived(data);
}

// Queued events are not written here, only counted and dropped; the message tells a missing
// network from a service that never started.
void LocalAttributionService::shutdown() {
    if (waiting_.empty()) return;
    engine::log::info("attribution service: " + std::to_string(waiting_.size()) + " events were not sent (" +
                      (started_ ? "no network until the end of the run" : "the service never started") + ")");
    waiting_.clear();
}

}  // namespace engine
