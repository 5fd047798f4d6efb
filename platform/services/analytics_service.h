#pragma once
// The analytics service with remote configuration, as the game sees it.
//
// Threads: checkDependencies() answers on a background thread; setAnalyticsCollectionEnabled(), defaultApp()
// and RemoteConfig::fetch() may be called from that thread. Every other completion is delivered on the main
// thread, from frame().
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// Result of the dependency check: 0 means the service can run; the others name why it cannot.
enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled = 1,
    UnavailableInvalid = 2,
    UnavailableMissing = 3,
    UnavailablePermission = 4,
    UnavailableUpdateRequired = 5,
    UnavailableUpdating = 6,
    UnavailableOther = 7,
};
const char* dependencyStatusName(DependencyStatus status);

enum class FetchStatus { Success = 0, Failure = 1, Pending = 2 };
enum class FetchFailureReason { Invalid = 0, Throttled = 1, Error = 2 };

// One named parameter of an analytics event: a text or an integer.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, long long> value;
};

// The remote configuration of an application.
class RemoteConfig {
  public:
    virtual ~RemoteConfig() = default;
    // Fetches the values from the server; `cacheExpirationSeconds` 0 always asks the server. The completion
    // runs on the main thread. Callable from the dependency-check thread.
    virtual void fetch(double cacheExpirationSeconds, std::function<void()> onComplete) = 0;
    // About the last fetch that completed.
    virtual FetchStatus lastFetchStatus() const = 0;
    virtual FetchFailureReason lastFetchFailureReason() const = 0;
    // Milliseconds since the Unix epoch until which fetches are throttled (after a throttled fetch).
    virtual long long throttledEndTimeMs() const = 0;
    // Makes the fetched values the active ones; the completion (true when values changed) runs on the main
    // thread.
    virtual void activate(std::function<void(bool changed)> onComplete) = 0;
    // The active values.
    virtual std::vector<std::string> keys() const = 0;
    virtual bool hasKey(const std::string& key) const = 0;
    virtual std::string getString(const std::string& key) const = 0;
};

// The service's application object, handed out once the dependency check said available.
class AnalyticsApp {
  public:
    virtual ~AnalyticsApp() = default;
    virtual const std::string& name() const = 0;
    virtual RemoteConfig& remoteConfig() = 0;
};

class AnalyticsService {
  public:
    virtual ~AnalyticsService() = default;
    // Checks whether the service can run; `onResult` is called once, on a background thread.
    virtual void checkDependencies(std::function<void(DependencyStatus)> onResult) = 0;
    virtual void setAnalyticsCollectionEnabled(bool enabled) = 0;
    // The default application; null before the dependency check said available.
    virtual AnalyticsApp* defaultApp() = 0;
    // Logs one event with its parameters (dropped while collection is off).
    virtual void logEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
    // The service's predefined level-end event, without parameters.
    virtual void logLevelEnd() = 0;

    // Main thread, once per frame: delivers the completions that are due.
    virtual void frame(double unscaledDeltaTime) = 0;
    // Engine shutdown: waits for the background thread.
    virtual void shutdown() {}
};

}  // namespace engine
