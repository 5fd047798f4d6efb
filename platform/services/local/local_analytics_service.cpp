#include "platform/services/local/local_analytics_service.h"

#include <chrono>
#include <utility>

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
// Where this stays undefined, the #if tests below read it as 0 and choose the thread.
#define ANALYTICS_CHECK_INLINE 1  // a build without threads
#endif

#include "platform/core/file_text.h"
#include "platform/core/log.h"
#include "platform/core/utf8.h"
#include "platform/services/event_store.h"
#include "platform/services/json_records.h"

namespace engine {
namespace {

constexpr size_t kMaxWaitingEvents = 1000;  // kept in memory while there is no network

// Wall-clock milliseconds since the epoch, used for the throttle end time; the latencies count
// frame time instead.
long long nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

// The switch has no default, so a compiler can warn when a new status is not handled; the return
// after it catches values outside the enumeration. The texts are literals, so callers need not
// free or copy them.
const char* dependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdateRequired:
            return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "Unknown";
}

// Matching is exact and case-sensitive. On an unknown text `out` keeps its earlier value, so a
// caller's default survives.
bool LocalAnalyticsSettings::parseFetchOutcome(const std::string& text, FetchOutcome& out) {
    if (text == "ok")
        out = FetchOutcome::Ok;
    else if (text == "fail")
        out = FetchOutcome::Fail;
    else if (text == "throttled")
        out = FetchOutcome::Throttled;
    else if (text == "pending")
        out = FetchOutcome::Pending;
    else
        return false;
    return true;
}

// The remote configuration: fetches are asked for from any thread and completed in frame().
class LocalAnalyticsService::Config final : public RemoteConfig {
  public:
    explicit Config(LocalAnalyticsService& owner) : owner_(owner) {}

    // The cache expiration is ignored: an accepted fetch always waits the full latency and reads
    // the file again. One fetch runs at a time, and the callback of a dropped one is never called.
    void fetch(double /*cacheExpirationSeconds*/, std::function<void()> onComplete) override {
        std::lock_guard lock(mutex_);
        if (fetching_) {
            log::warn("remote configuration: a fetch is already running; this one is dropped");
            return;
        }
        fetching_ = true;
        fetchLeft_ = owner_.settings_.fetchLatency;
        fetchDone_ = std::move(onComplete);
    }
    FetchStatus lastFetchStatus() const override {
        std::lock_guard lock(mutex_);
        return status_;
    }
    FetchFailureReason lastFetchFailureReason() const override {
        std::lock_guard lock(mutex_);
        return reason_;
    }
    long long throttledEndTimeMs() const override {
        std::lock_guard lock(mutex_);
        return throttleEndMs_;
    }
    // Only queues the request; the values change in the next frame(), and the callback runs there.
    void activate(std::function<void(bool)> onComplete) override {
        std::lock_guard lock(mutex_);
        activations_.push_back(std::move(onComplete));
    }
    std::vector<std::string> keys() const override {
        std::lock_guard lock(mutex_);
        std::vector<std::string> out;
        for (const auto& [key, value] : active_) out.push_back(key);
        return out;
    }
    bool hasKey(const std::string& key) const override {
        std::lock_guard lock(mutex_);
        return active_.count(key) > 0;
    }
    // A missing key and a key with an empty text both give an empty string; hasKey() tells them
    // apart.
    std::string getString(const std::string& key) const override {
        std::lock_guard lock(mutex_);
        auto it = active_.find(key);
        return it == active_.end() ? std::string() : it->second;
    }

    // Main thread.
    void frame(double dt) {
        // Callbacks are collected under the lock and run after it is released. The mutex is not
        // recursive, so a callback that called fetch() or getString() with it held would deadlock.
        std::vector<std::function<void()>> done;
        {
            std::lock_guard lock(mutex_);
            // Activations come before the fetch completes, so one queued earlier does not see
            // values that arrive in this frame. An activation asked for in the fetch callback
            // takes effect in the next frame. With two queued after new values arrived, the first
            // reports true and the second false.
            for (auto& activation : activations_) {
                const bool changed = active_ != fetched_;
                active_ = fetched_;
                done.push_back([activation = std::move(activation), changed] {
                    if (activation) activation(changed);
                });
            }
            activations_.clear();
            if (fetching_) {
                fetchLeft_ -= dt;
                // The small tolerance absorbs rounding from repeated subtraction. A latency of 0.3
                // with frames of 0.1 ends on the third frame even if a tiny remainder is left.
                if (fetchLeft_ <= 1e-9) {
                    fetching_ = false;
                    completeFetch();
                    done.push_back(std::move(fetchDone_));
                    // A moved-from std::function has an unspecified state, so it is emptied
                    // explicitly.
                    fetchDone_ = nullptr;
                }
            }
        }
        for (auto& fn : done)
            if (fn) fn();
    }

  private:
    // Decides how the fetch ends (mutex held).
    void completeFetch() {
        using Outcome = LocalAnalyticsSettings::FetchOutcome;
        const auto fail = [&](FetchFailureReason reason) {
            status_ = FetchStatus::Failure;
            reason_ = reason;
        };
        // Reachability counts at the moment of completion, not when the fetch was asked for. The
        // check runs with the mutex held, so the reachability function must not call into this
        // configuration.
        if (!owner_.reachable()) return fail(FetchFailureReason::Error);
        switch (owner_.settings_.fetchOutcome) {
            case Outcome::Fail:
                return fail(FetchFailureReason::Error);
            case Outcome::Throttled:
                // With the default of 3600 seconds the end lies 3,600,000 ms ahead of now.
                throttleEndMs_ = nowMs() + static_cast<long long>(owner_.settings_.throttleSeconds * 1000);
                return fail(FetchFailureReason::Throttled);
            // The completion callback still runs, but finds the status Pending and the fetched
            // values unchanged.
            case Outcome::Pending:
                status_ = FetchStatus::Pending;
                return;
            case Outcome::Ok:
                break;
        }
        // Values are read into a local map and moved in only on success, so a failed fetch keeps
        // those of the previous one.
        std::map<std::string, std::string> values;
        if (!readValues(values)) return fail(FetchFailureReason::Error);
        fetched_ = std::move(values);
        status_ = FetchStatus::Success;
    }

    // Returns false only when an existing file cannot be read or parsed. No file counts as success
    // with an empty map, so the next activation clears all active values. The error code keeps
    // exists() from throwing; a failed lookup is treated as no file.
    bool readValues(std::map<std::string, std::string>& out) const {
        const auto& file = owner_.settings_.remoteConfigFile;
        std::error_code ec;
        if (file.empty() || !std::filesystem::exists(file, ec)) {
            log::debug("remote configuration: no remote_config.json; the server has no values");
            return true;
        }
        std::string text, error;
        if (!readFileText(file, text, error)) {
            log::error("remote configuration: '" + file.string() + "' cannot be read (" + error +
                       "); the fetch fails");
            return false;
        }
        std::vector<std::string> skipped;
        if (!readJsonTextMap(text, out, error, &skipped)) {
            log::error("remote configuration: '" + file.string() + "' is not a flat JSON object of texts (" +
                       error + "); the fetch fails");
            return false;
        }
        // A value of the wrong type costs only its own key; the rest of the file is still used.
        for (const auto& key : skipped)
            log::warn("remote configuration: the value of '" + text::displayField(key) +
                      "' is not a text and is left out");
        return true;
    }

    LocalAnalyticsService& owner_;
    mutable std::mutex mutex_;
    bool fetching_ = false;
    double fetchLeft_ = 0;
    std::function<void()> fetchDone_;
    std::vector<std::function<void(bool)>> activations_;
    FetchStatus status_ = FetchStatus::Success;
    FetchFailureReason reason_ = FetchFailureReason::Invalid;
    long long throttleEndMs_ = 0;
    std::map<std::string, std::string> fetched_;
    std::map<std::string, std::string> active_;
};

class LocalAnalyticsService::App final : public AnalyticsApp {
  public:
    explicit App(LocalAnalyticsService& owner) : config_(owner) {}
    const std::string& name() const override { return name_; }
    RemoteConfig& remoteConfig() override { return config_; }
    Config& config() { return config_; }

  private:
    std::string name_ = "[DEFAULT]";
    Config config_;
};

// App receives the service while it is still being constructed, so its constructor and Config's
// may only store the reference.
LocalAnalyticsService::LocalAnalyticsService(LocalAnalyticsSettings settings, EventStore& events)
    : settings_(std::move(settings)), events_(events), app_(std::make_unique<App>(*this)) {}

LocalAnalyticsService::~LocalAnalyticsService() {
    shutdown();
}

void LocalAnalyticsService::checkDependencies(std::function<void(DependencyStatus)> onResult) {
    if (checkThread_.joinable()) {
        log::warn("analytics service: a dependency check is already running");
        return;
    }
    {
        std::lock_guard lock(checkMutex_);
        // The flags are cleared before the thread starts; one left over from an earlier check
        // would release or cancel the new one at once.
        checkGo_ = checkDone_ = checkCancel_ = false;
    }
    checkPending_ = true;
    checkLeft_ = settings_.checkLatency;
#if ANALYTICS_CHECK_INLINE
    inlineAnswer_ = [this, onResult = std::move(onResult)] {
        const DependencyStatus status = settings_.dependencyStatus;
        available_ = status == DependencyStatus::Available;
        if (onResult) onResult(status);
    };
    return;
#endif
    checkThread_ = std::thread([this, onResult = std::move(onResult)] {
        {
            std::unique_lock lock(checkMutex_);
            // Waiting on flags, not on the bare signal, means a go or cancel set before the thread
            // gets here is not lost, and a spurious wake-up does nothing.
            checkSignal_.wait(lock, [this] { return checkGo_ || checkCancel_; });
            if (checkCancel_) return;
        }
        const DependencyStatus status = settings_.dependencyStatus;
        // Set before the callback, so that defaultApp() already gives the app inside it.
        available_ = status == DependencyStatus::Available;
        // Runs on the check's thread while the main thread is blocked in answerCheck(), so the
        // callback must not wait for the main thread. A new checkDependencies() from here is
        // refused, since this thread is still joinable.
        if (onResult) onResult(status);
        {
            std::lock_guard lock(checkMutex_);
            checkDone_ = true;
        }
        checkSignal_.notify_all();
    });
}

void LocalAnalyticsService::answerCheck() {
#if ANALYTICS_CHECK_INLINE
    checkPending_ = false;
    // The exchange empties the member before the call, so an answer is given once, and one cleared
    // by shutdown() is skipped.
    if (auto answer = std::exchange(inlineAnswer_, {})) answer();
    return;
#endif
    // The answer is given on the check's own thread; the main thread waits here until it has been, so the
    // frame in which it lands is always the same.
    {
        std::unique_lock lock(checkMutex_);
        checkGo_ = true;
        checkSignal_.notify_all();
        // The wait releases the mutex, which lets the check's thread see checkGo_ and later set
        // checkDone_.
        checkSignal_.wait(lock, [this] { return checkDone_; });
    }
    joinCheck();
}

void LocalAnalyticsService::joinCheck() {
    if (checkThread_.joinable()) checkThread_.join();
    checkPending_ = false;
}

// Null until a check has answered Available. The service keeps ownership of the app.
AnalyticsApp* LocalAnalyticsService::defaultApp() {
    return available_ ? app_.get() : nullptr;
}

// Collection starts switched off, so events are dropped until it is enabled. waiting_ has no lock
// of its own.
void LocalAnalyticsService::logEvent(const std::string& name,
                                     const std::vector<AnalyticsParameter>& parameters) {
    if (!collecting_) {
        log::debug("analytics service: collection is off; '" + name + "' is dropped");
        return;
    }
    if (!reachable()) {
        // At the limit the oldest event makes room: the 1001st pushes out the first.
        if (waiting_.size() >= kMaxWaitingEvents) waiting_.erase(waiting_.begin());
        waiting_.push_back({name, parameters});
        return;
    }
    // Waiting events go first, so the store receives them in the order they were logged.
    for (const auto& w : waiting_) write(w.name, w.parameters);
    waiting_.clear();
    write(name, parameters);
}

void LocalAnalyticsService::logLevelEnd() {
    logEvent("level_end", {});
}

void LocalAnalyticsService::write(const std::string& name,
                                  const std::vector<AnalyticsParameter>& parameters) {
    std::vector<EventValue> values;
    values.reserve(parameters.size());
    for (const auto& p : parameters) {
        EventValue v;
        v.name = p.name;
        if (const auto* text = std::get_if<std::string>(&p.value))
            v.value = *text;
        else
            v.value = std::get<long long>(p.value);
        values.push_back(std::move(v));
    }
    events_.record("analytics", name, values);
}

void LocalAnalyticsService::frame(double dt) {
    // The check is answered before the configuration's frame, so callbacks run there already see
    // the app when both land in one frame.
    if (checkPending_) {
        checkLeft_ -= dt;
        if (checkLeft_ <= 1e-9) answerCheck();
    }
    app_->config().frame(dt);
    if (!waiting_.empty() && reachable()) {
        for (const auto& w : waiting_) write(w.name, w.parameters);
        waiting_.clear();
    }
}

// A cancelled check ends without calling its callback. The join is essential: destroying a
// joinable std::thread terminates the program. A second call finds nothing left to do.
void LocalAnalyticsService::shutdown() {
    inlineAnswer_ = {};
    if (checkThread_.joinable()) {
        {
            std::lock_guard lock(checkMutex_);
            checkCancel_ = true;
        }
        checkSignal_.notify_all();
        joinCheck();
    }
    if (!waiting_.empty()) {
        log::info("analytics service: " + std::to_string(waiting_.size()) +
                  " events were not sent (no network until the end of the run)");
        waiting_.clear();
    }
}

}  // namespace engine
