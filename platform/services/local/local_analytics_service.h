#pragma once
// The analytics service of a local run. The dependency check answers on a background thread (a real
// thread); the answer is given at a fixed point of the frame loop (the main thread waits for it there), so
// runs on a fixed frame time stay repeatable. Remote configuration is read from "<data dir>/
// remote_config.json", a flat object of key to text value; the fetch can be told to fail, be throttled or
// stay pending. Events are written to the shared events file under the service name "analytics"; without a
// network they wait in memory and are written once it is back.
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/analytics_service.h"

namespace engine {

class EventStore;

struct LocalAnalyticsSettings {
    enum class FetchOutcome { Ok, Fail, Throttled, Pending };
    std::filesystem::path remoteConfigFile;  // empty: no remote values
    FetchOutcome fetchOutcome = FetchOutcome::Ok;
    DependencyStatus dependencyStatus = DependencyStatus::Available;
    double checkLatency = 0.1;  // real seconds until the dependency check answers
    double fetchLatency = 0.3;  // real seconds until a fetch completes
    double throttleSeconds = 3600;

    // "ok", "fail", "throttled", "pending"; false when unknown.
    static bool parseFetchOutcome(const std::string& text, FetchOutcome& out);
};

class LocalAnalyticsService final : public AnalyticsService {
  public:
    LocalAnalyticsService(LocalAnalyticsSettings settings, EventStore& events);
    ~LocalAnalyticsService() override;

    void checkDependencies(std::function<void(DependencyStatus)> onResult) override;
    void setAnalyticsCollectionEnabled(bool enabled) override { collecting_ = enabled; }
    AnalyticsApp* defaultApp() override;
    void logEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
    void logLevelEnd() override;
    void frame(double unscaledDeltaTime) override;
    void shutdown() override;

    void setReachable(std::function<bool()> reachable) { reachable_ = std::move(reachable); }
    // Events waiting for the network.
    size_t waitingEvents() const { return waiting_.size(); }

  private:
    class App;
    class Config;
    struct WaitingEvent {
        std::string name;
        std::vector<AnalyticsParameter> parameters;
    };
    bool reachable() const { return !reachable_ || reachable_(); }
    void write(const std::string& name, const std::vector<AnalyticsParameter>& parameters);
    void answerCheck();
    void joinCheck();

    LocalAnalyticsSettings settings_;
    EventStore& events_;
    std::function<bool()> reachable_;
    std::unique_ptr<App> app_;
    std::atomic<bool> available_{false};
    std::atomic<bool> collecting_{false};
    std::vector<WaitingEvent> waiting_;

    // The dependency check's thread and its hand-over.
    std::thread checkThread_;
    std::mutex checkMutex_;
    std::condition_variable checkSignal_;
    bool checkGo_ = false;       // the main thread lets the check answer
    bool checkDone_ = false;     // the answer has been given
    bool checkCancel_ = false;   // shutdown before the answer
    bool checkPending_ = false;  // main thread: a check runs and has not answered yet
    // Where there are no threads (the browser build), the answer waits here to be given on the main thread.
    std::function<void()> inlineAnswer_;
    double checkLeft_ = 0;
};

}  // namespace engine
