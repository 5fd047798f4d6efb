/*
 * Runs the game's analytics and keeps the remotely configured values available between runs.
 * Start-up is a chain: onStart asks for a dependency check, a good answer sets the ready flag and
 * starts a fetch, and a successful fetch is activated and then copied into the stored settings.
 * The static getters read those stored copies and not the service, so they answer before or
 * without a fetch. Events take a shorter path: each tracking method reads the current
 * TrackingContext, builds its parameters and hands them to SendTracking, which drops them until
 * the ready flag is set. The flag and the app pointer sit in a shared block of atomics because the
 * check answers on another thread.
 */
#include "services/analytics/analytics_manager.h"

#include "platform/core/engine.h"
#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/services/json_records.h"
#include "platform/services/outside_services.h"
#include "platform/storage/settings.h"
#include "services/tracking_context.h"
#include "shell/flow/main_game_controller.h"
#include "shell/flow/singleton.h"

engine::InstanceRef<AnalyticsManager> AnalyticsManager::Instance;

namespace {

using Params = std::vector<engine::AnalyticsParameter>;

engine::Settings& Store() {
    return engine::Engine::current().settings();
}

engine::AnalyticsParameter Text(std::string name, std::string value) {
    return {std::move(name), std::move(value)};
}
engine::AnalyticsParameter Integer(std::string name, long long value) {
    return {std::move(name), value};
}

// Empty text counts as blank too, since the search finds no character in it either.
bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace

// ---- Static operations ----

int AnalyticsManager::GetRemoteIntervalInstertial() {
    // Without a manager the default is returned and the settings are not read, even if an earlier
    // run stored a value.
    if (!Instance) return kDefaultIntervalInstertital;
    return Store().getInt(kCacheIntervalInstertital, kDefaultIntervalInstertital);
}

int AnalyticsManager::GetRemoteBannerActive() {
    if (!Instance) return kDefaultBannerActive;
    return Store().getInt(kCacheBannerActive, kDefaultBannerActive);
}

std::optional<RemoteMenuItemInfo> AnalyticsManager::GetGetRemoteMiniGameInfo(std::string_view sceneName) {
    if (!Instance) return std::nullopt;
    // Called for its side effect of filling listCached; the copy it returns is dropped, and the
    // search below works on the member itself.
    Instance->GetRemoteMiniGameInfo();
    auto& list = Instance->listCached;
    for (size_t i = 0; i < list.size(); ++i) {
        // The first match ends the search, so a later entry with the same SceneName is never
        // reached.
        if (list[i].SceneName != sceneName) continue;
        // The list's order is the menu's order, whatever the entry itself says.
        list[i].SiblingIndex = static_cast<int>(i);
        return list[i];
    }
    return std::nullopt;
}

void AnalyticsManager::TrackingMiniGameEnd(int duration, std::string_view result) {
    if (!Instance) return;
    const TrackingContext c = TrackingContext::Current();
    // A level left with the home control has not been counted in the record yet.
    const int b = result == "BackHome" ? 1 : 0;
    Instance->SendTracking(
        "fb_game_end", {Text("minigame_id", c.sceneName), Integer("session_order", c.sessionStart),
                        Integer("play_order", c.hasShell ? c.totalPlays + b : 0),
                        Integer("play_minigame_order", c.hasShell ? c.win + c.lose + b : 0),
                        Integer("level_id", c.hasShell ? c.win + 1 : 0), Integer("play_duration", duration),
                        Text("minigame_result", std::string(result))});
}

// The level being started is in no count yet, hence the + 1 on each: 5 wins and 3 losses give
// play_minigame_order 9 and level_id 6. Without a shell the three counts are sent as 0.
void AnalyticsManager::TrackingMiniGameStart() {
    if (!Instance) return;
    const TrackingContext c = TrackingContext::Current();
    Instance->SendTracking(
        "fb_game_start",
        {Text("minigame_id", c.sceneName), Text("session_order", std::to_string(c.sessionStart)),
         Integer("play_order", c.hasShell ? c.totalPlays + 1 : 0),
         Integer("play_minigame_order", c.hasShell ? c.win + c.lose + 1 : 0),
         Integer("level_id", c.hasShell ? c.win + 1 : 0)});
}

// ---- Events ----

void AnalyticsManager::TrackingRewardedAdsStart(AdsType type, std::string_view adsPlacement) {
    const TrackingContext c = TrackingContext::Current();
    SendTracking("fb_ad_start",
                 {Text("minigame_id", c.sceneName), Integer("session_order", c.sessionStart),
                  Text("ad_placement", std::string(adsPlacement)), Text("ad_type", AdsTypeName(type))});
}

void AnalyticsManager::TrackingRewardedAdsComplete(AdsType type, std::string_view adsPlacement) {
    const TrackingContext c = TrackingContext::Current();
    SendTracking("fb_ad_complete",
                 {Text("minigame_id", c.sceneName), Integer("session_order", c.sessionStart),
                  Text("ad_placement", std::string(adsPlacement)), Text("ad_type", AdsTypeName(type))});
}

void AnalyticsManager::SendTracking(std::string_view eventName,
                                    std::vector<engine::AnalyticsParameter> dataTracking) {
    // Events that come before the dependency check has succeeded are lost, not queued, and leave
    // no debug line.
    if (!isReady()) return;
    engine::log::debug(engine::text::format("[TRK] +++ SendTracking - eventName: {0}", {eventName}));
    Service().logEvent(std::string(eventName), dataTracking);
}

void AnalyticsManager::onApplicationPause(bool paused) {
    // Only going into pause sends the event, only from the live instance, and only while a
    // MainGameController exists; resuming sends nothing.
    if (!paused || Instance.get() != this || !MainGameController::Instance) return;
    const TrackingContext c = TrackingContext::Current();
    SendTracking("fb_session_result",
                 {Integer("session_duration", static_cast<long long>(engine::Time::timeSinceLevelLoad())),
                  Integer("session_order", c.sessionStart)});
}

// ---- Life cycle and remote configuration ----

engine::AnalyticsService& AnalyticsManager::Service() const {
    return engine::OutsideServices::current().analytics();
}

void AnalyticsManager::onCreate() {
    // An instance that fails to claim the slot must not connect the link, or the shell's calls
    // would be tied to an object that is not the live one.
    if (!shell::ClaimInstance(Instance, *this, "AnalyticsManager")) return;
    AnalyticsLink::Connect(*this, {.GetGetRemoteMiniGameInfo = &AnalyticsManager::GetGetRemoteMiniGameInfo,
                                   .TrackingMiniGameEnd = &AnalyticsManager::TrackingMiniGameEnd,
                                   .TrackingMiniGameStart = &AnalyticsManager::TrackingMiniGameStart});
}

void AnalyticsManager::onStart() {
    if (Instance.get() != this) return;
    shell::KeepRootAlive(*this);  // from the first active frame, as the ads manager does
    engine::log::debug("AnalyticsManager: starting; checking the analytics service");
    // The callback holds its own share of the state, so its writes to the flag and the pointer
    // stay valid even if the manager is destroyed before the answer arrives.
    std::shared_ptr<SharedState> state = state_;
    engine::AnalyticsService* service = &Service();
    engine::Ref<AnalyticsManager> self = this;  // made here: a Ref is only resolved on the main thread
    // The answer arrives on the service's background thread: only the ready flag, the application and the
    // start of the fetch happen there; the fetch's completion comes back on the main thread.
    service->checkDependencies([state, service, self](engine::DependencyStatus status) {
        engine::log::debug(std::string("AnalyticsManager: dependency check answered ") +
                           engine::dependencyStatusName(status));
        if (status != engine::DependencyStatus::Available) {
            engine::log::error(std::string("AnalyticsManager: the analytics service cannot run (") +
                               engine::dependencyStatusName(status) + "); no analytics events in this run");
            return;
        }
        service->setAnalyticsCollectionEnabled(true);
        // Set after collection is switched on, because from this moment the main thread may send
        // events.
        state->ready = true;
        engine::AnalyticsApp* app = service->defaultApp();
        state->app = app;
        // Without an app there is no remote configuration to fetch, but events still go out since
        // the ready flag is already set.
        if (!app) return;
        app->remoteConfig().fetch(0, [self] {
            // The manager may be gone when the fetch ends, so the reference is tested before use.
            if (self) self->OnFetchComplete();
        });
    });
}

void AnalyticsManager::OnFetchComplete() {
    engine::AnalyticsApp* app = state_->app;
    if (!app) return;
    engine::RemoteConfig& config = app->remoteConfig();
    // Only Success goes on to activation. In the other cases remoteConfigFetched stays as it was
    // and the settings keep the values of an earlier run; nothing here starts another fetch.
    switch (config.lastFetchStatus()) {
        case engine::FetchStatus::Success: {
            engine::Ref<AnalyticsManager> self = this;
            config.activate([self](bool) {
                if (self) self->OnActivateComplete();
            });
            break;
        }
        case engine::FetchStatus::Failure:
            if (config.lastFetchFailureReason() == engine::FetchFailureReason::Throttled)
                engine::log::debug("Fetch throttled until " +
                                   engine::text::localDateTime(config.throttledEndTimeMs()));
            else if (config.lastFetchFailureReason() == engine::FetchFailureReason::Error)
                engine::log::debug("Fetch failed for unknown reason");
            break;
        case engine::FetchStatus::Pending:
            engine::log::debug("Latest Fetch call still pending.");
            break;
    }
}

void AnalyticsManager::OnActivateComplete() {
    engine::log::debug("Fetch completed successfully!");
    // Must precede InitData: the readers it uses return 0 or empty text while this flag is false.
    remoteConfigFetched = true;
    InitData();
}

int AnalyticsManager::GetRemoteConfigINT(const std::string& key) const {
    engine::AnalyticsApp* app = state_->app;
    if (!remoteConfigFetched || !app) return 0;
    // Tested before reading, so that a key the server lacks gives kMissingRemoteInt and not the
    // result of parsing text that is not there.
    if (!app->remoteConfig().hasKey(key)) return kMissingRemoteInt;
    return engine::text::parseIntOr0(app->remoteConfig().getString(key));
}

std::string AnalyticsManager::GetRemoteConfigSTRING(const std::string& key) const {
    engine::AnalyticsApp* app = state_->app;
    if (!remoteConfigFetched || !app || !app->remoteConfig().hasKey(key)) return {};
    return app->remoteConfig().getString(key);
}

// Blank text needs its own test, as the parsed number alone could not tell it from a real 0. For
// the interval, "45" is stored as 45, while "-5" and "  " are stored as 30. A plain "0" is kept,
// which is how the banner can be switched off remotely.
void AnalyticsManager::CacheRemoteInt(const std::string& key, const char* cacheKey, int fallback) {
    engine::AnalyticsApp* app = state_->app;
    const bool empty =
        remoteConfigFetched && app && app->remoteConfig().hasKey(key) && IsBlank(GetRemoteConfigSTRING(key));
    int value = GetRemoteConfigINT(key);
    if (empty || value < 0) value = fallback;
    Store().setInt(cacheKey, value);
}

void AnalyticsManager::InitRemoteIntervalInstertial(const std::string& key) {
    CacheRemoteInt(key, kCacheIntervalInstertital, kDefaultIntervalInstertital);
}

void AnalyticsManager::InitRemoteBannerActive(const std::string& key) {
    CacheRemoteInt(key, kCacheBannerActive, kDefaultBannerActive);
}

void AnalyticsManager::InitRemoteMiniGameInfo(const std::string& key) {
    const std::string text = GetRemoteConfigSTRING(key);
    // Empty text here also means that the server lacks the key, so a fetch without a menu list
    // removes the one stored earlier. A list already parsed into listCached is unaffected and
    // serves until the run ends.
    if (text.empty())
        Store().deleteKey(kCacheMiniGameInfo);
    else
        Store().setString(kCacheMiniGameInfo, text);
}

// Call only once fetched values are active. Before that, both integers would be stored as 0 and
// the stored menu list deleted, losing what an earlier run had saved.
void AnalyticsManager::InitData() {
    InitRemoteIntervalInstertial(keyIntervalInstertital);
    InitRemoteBannerActive(keyBannerActive);
    InitRemoteMiniGameInfo(keyMiniGameInfo);
    // Fetched values are worth keeping even if the run ends badly.
    engine::Engine::current().flushSettings();
}

std::vector<RemoteMenuItemInfo> AnalyticsManager::GetRemoteMiniGameInfo() {
    // Once a non-empty list is parsed it stays for the run; an empty or failed one is read again next time.
    if (!listCached.empty()) return listCached;
    const std::string text = Store().getString(kCacheMiniGameInfo, "");
    if (text.empty()) return {};
    std::vector<engine::JsonRecord> records;
    std::string error;
    if (!engine::readJsonRecords(text, records, error)) {
        engine::log::error(engine::text::format(
            "[GetRemoteMiniGameInfo] DeserializeObject - RemoteMenuItemInfo-- ex: {0}", {error}));
        listCached.clear();
        return {};
    }
    std::vector<RemoteMenuItemInfo> list;
    for (const auto& record : records) {
        RemoteMenuItemInfo item;
        item.SceneName = record.getString("SceneName");
        item.StarUnlock = record.getInt("StarUnlock");
        item.AdsUnlock = record.getInt("AdsUnlock");
        item.RewardedAds = record.getInt("RewardedAds");
        // The entry's own index is kept here; GetGetRemoteMiniGameInfo replaces it with the list
        // position, and only for the entry it looks up.
        item.SiblingIndex = record.getInt("SiblingIndex");
        list.push_back(std::move(item));
    }
    listCached = list;
    return list;
}

void AnalyticsManager::onDestroy() {
    // An instance that is not the live one leaves without touching the link, which belongs to the
    // live manager.
    if (Instance.get() != this) return;
    AnalyticsLink::Disconnect(*this);
    // The level-end event goes straight to the service, ready or not.
    if (auto* services = engine::Engine::current().system<engine::OutsideServices>())
        services->analytics().logLevelEnd();
}

void AnalyticsManager::describeState(engine::StateFields& out) const {
    out.set("isReady", isReady());
    out.set("remoteConfigFetched", remoteConfigFetched);
    // Stays 0 until something asks for the menu list, because a completed fetch stores only its
    // text and does not parse it.
    out.set("listCached", static_cast<int>(listCached.size()));
}
