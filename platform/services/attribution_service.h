#pragma once
// The install-attribution service as the game sees it: started with a developer key, it takes the game's
// events (a name and text values) and reports how the app was installed and opened.
#include <functional>
#include <map>
#include <string>

namespace engine {

// The four reports of the service, delivered on the main thread. Unset handlers are skipped.
struct AttributionListener {
    std::function<void(const std::string& conversionData)> conversionDataReceived;
    std::function<void(const std::string& error)> conversionDataFailed;
    std::function<void(const std::string& attributionData)> appOpenAttributionReceived;
    std::function<void(const std::string& error)> appOpenAttributionFailed;
};

using AttributionValues = std::map<std::string, std::string>;

class AttributionService {
  public:
    virtual ~AttributionService() = default;
    // The service's own debug lines (never with the key).
    virtual void setIsDebug(bool debug) = 0;
    // `devKey` is a secret of the deployment: never logged. `appId` may be empty.
    virtual void initSDK(const std::string& devKey, const std::string& appId,
                         AttributionListener listener) = 0;
    virtual void startSDK() = 0;
    virtual bool started() const = 0;
    // Sends one event. Events sent before the start are kept and delivered once the service has started.
    virtual void sendEvent(const std::string& name, const AttributionValues& values) = 0;
    // Writes a line to the service's log under a tag.
    virtual void log(const std::string& tag, const std::string& text) = 0;
    // Turns a report's text (a JSON object) into keys and text values; empty when it is not one.
    virtual AttributionValues conversionDataToMap(const std::string& text) = 0;

    // Main thread, once per frame: delivers the reports that are due.
    virtual void frame(double unscaledDeltaTime) = 0;
    virtual void shutdown() {}
};

}  // namespace engine
