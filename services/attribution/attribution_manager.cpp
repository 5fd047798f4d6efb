/*
 * Turns game moments into named events with text values and passes them to the attribution
 * service. onCreate claims Instance, reads the developer key and connects the two level trackers
 * to AttributionLink; onStart then starts the service with that key. The tracking methods take a
 * fresh TrackingContext, build a map of text values and go through SendTracking to Service(). The
 * level trackers are static and look up Instance themselves, while the advertisement trackers run
 * on a manager the caller already holds. A duplicate that fails to claim Instance stays passive:
 * it does not connect, start, report a pause or disconnect.
 */
#include "services/attribution/attribution_manager.h"

#include "platform/core/engine.h"
#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/services/outside_services.h"
#include "services/tracking_context.h"
#include "shell/flow/main_game_controller.h"
#include "shell/flow/singleton.h"

engine::InstanceRef<AttributionManager> AttributionManager::Instance;

namespace {
// Event values are text, so the counters pass through here; long long takes both the context's
// wide counts and plain int durations.
std::string Decimal(long long v) {
    return std::to_string(v);
}
}  // namespace

// Static so that AttributionLink can hold it as a plain function; without a manager the event is
// dropped, not queued.
void AttributionManager::TrackingMiniGameStart() {
    if (!Instance) return;
    const TrackingContext c = TrackingContext::Current();
    // The record counts finished plays only, so the play now starting is one more. With 3 wins and
    // 2 losses it is play 6 of this mini-game, at level 4. Without a shell the orders are sent as
    // 0 rather than 1, which keeps such runs apart from a real first play.
    Instance->SendTracking("af_game_start",
                           {{"minigame_id", c.sceneName},
                            {"session_order", Decimal(c.sessionStart)},
                            {"play_order", Decimal(c.hasShell ? c.totalPlays + 1 : 0)},
                            {"play_minigame_order", Decimal(c.hasShell ? c.win + c.lose + 1 : 0)},
                            {"level_id", Decimal(c.hasShell ? c.win + 1 : 0)}});
}

// No 1 is added to the play orders here, unlike at the start. From 3 wins and 2 losses the start
// sends play_minigame_order 6; a loss raises the record to 3 and 3, so the end sends 6 as well,
// while a home tap leaves it at 5.
void AttributionManager::TrackingMiniGameEnd(int duration, std::string_view result) {
    if (!Instance) return;
    const TrackingContext c = TrackingContext::Current();
    // At a win or a loss the record already counts the result; a home tap counts nothing.
    Instance->SendTracking("af_game_end", {{"minigame_id", c.sceneName},
                                           {"session_order", Decimal(c.sessionStart)},
                                           {"play_order", Decimal(c.totalPlays)},
                                           {"play_minigame_order", Decimal(c.win + c.lose)},
                                           {"level_id", Decimal(c.hasShell ? c.win + 1 : 0)},
                                           {"play_duration", Decimal(duration)},
                                           {"minigame_result", std::string(result)}});
}

// Unlike the level trackers this does not test Instance, since it runs on the object it is called
// on.
void AttributionManager::TrackingRewardedAdsStart(AdsType type, std::string_view adsPlacement) {
    const TrackingContext c = TrackingContext::Current();
    SendTracking("af_ad_start", {{"minigame_id", c.sceneName},
                                 {"session_order", Decimal(c.sessionStart)},
                                 {"ad_placement", std::string(adsPlacement)},
                                 {"ad_type", AdsTypeName(type)}});
}

// Carries the same four values as the start event, so the two can be matched by placement and
// type.
void AttributionManager::TrackingViewRewardedAdsComplete(AdsType type, std::string_view adsPlacement) {
    const TrackingContext c = TrackingContext::Current();
    SendTracking("af_viewad_complete", {{"minigame_id", c.sceneName},
                                        {"session_order", Decimal(c.sessionStart)},
                                        {"ad_placement", std::string(adsPlacement)},
                                        {"ad_type", AdsTypeName(type)}});
}

// Takes its details from adInfo alone, without the mini-game or the AdsType, and sends the session
// counter under "af_session" instead of "session_order".
void AttributionManager::TrackingRewardedAdsComplete(const engine::AdInfo& adInfo) {
    const TrackingContext c = TrackingContext::Current();
    // The unit identifier is a setting of the deployment: it is sent as its fingerprint, never as itself.
    SendTracking("af_ad_complete", {{"AdUnitIdentifier", engine::keyFingerprint(adInfo.adUnitIdentifier)},
                                    {"AdFormat", adInfo.adFormat},
                                    {"NetworkName", adInfo.networkName},
                                    {"NetworkPlacement", adInfo.networkPlacement},
                                    {"Placement", adInfo.placement},
                                    {"CreativeIdentifier", adInfo.creativeIdentifier},
                                    {"Revenue", engine::text::defaultDouble(adInfo.revenue)},
                                    {"RevenuePrecision", adInfo.revenuePrecision},
                                    {"WaterfallInfo_Name", adInfo.waterfallName},
                                    {"WaterfallInfo_TestName", adInfo.waterfallTestName},
                                    {"WaterfallInfo_LatencyMillis", Decimal(adInfo.waterfallLatencyMillis)},
                                    {"af_game_id", kGameId},
                                    {"af_session", Decimal(c.sessionStart)}});
}

// The one way out for every event of this class; a value to be added to all events belongs here.
void AttributionManager::SendTracking(const std::string& eventName,
                                      const engine::AttributionValues& eventValues) {
    Service().sendEvent(eventName, eventValues);
}

void AttributionManager::onApplicationPause(bool paused) {
    // Acts on entering the pause, not on resuming. Without a shell controller there is no session
    // to report, and the Instance test keeps a duplicate from sending the event a second time.
    if (!paused || Instance.get() != this || !MainGameController::Instance) return;
    const TrackingContext c = TrackingContext::Current();
    // The duration comes from the time since the last level load and is cut to whole seconds: 75.9
    // is sent as 75.
    SendTracking("af_session_result",
                 {{"session_duration", Decimal(static_cast<long long>(engine::Time::timeSinceLevelLoad()))},
                  {"session_order", Decimal(c.sessionStart)}});
}

// Looked up again on each call instead of being stored, so the manager holds no reference that
// could outlive the current set of services.
engine::AttributionService& AttributionManager::Service() const {
    return engine::OutsideServices::current().attribution();
}

void AttributionManager::onCreate() {
    // A duplicate leaves before reading the key or touching the link, so the first manager stays
    // connected.
    if (!shell::ClaimInstance(Instance, *this, "AttributionManager")) return;
    devKey = engine::OutsideServices::current().keys().attributionDeveloperKey;
    // Connected at creation, ahead of onStart, so a level event can already reach SendTracking
    // before the service is started.
    AttributionLink::Connect(*this, {.TrackingMiniGameStart = &AttributionManager::TrackingMiniGameStart,
                                     .TrackingMiniGameEnd = &AttributionManager::TrackingMiniGameEnd});
}

void AttributionManager::onStart() {
    // The service is started once per manager, and by the claimed one only.
    if (Instance.get() != this || started_) return;
    // Set before the key is checked: it records that this method has run, not that the service is
    // running. With a malformed key describeState still reports started as true.
    started_ = true;
    shell::KeepRootAlive(*this);  // from the first active frame, as the ads manager does
    engine::AttributionService& service = Service();
    // Set ahead of initSDK, so the debug choice already holds while the service initialises.
    service.setIsDebug(isDebug);
    if (!engine::isWellFormedAttributionKey(devKey)) {
        // Only that the key is wrong is written, never the key.
        engine::log::error(
            "AttributionManager: the developer key in the services settings is missing or malformed "
            "(22 letters and digits); attribution stays off");
        return;
    }
    // The callbacks may arrive after the manager is destroyed. They capture this reference instead
    // of a bare pointer, and each one tests it before calling into the manager.
    engine::Ref<AttributionManager> self = this;
    engine::AttributionListener listener;
    listener.conversionDataReceived = [self](const std::string& data) {
        if (self) self->onConversionDataSuccess(data);
    };
    listener.conversionDataFailed = [self](const std::string& error) {
        if (self) self->onConversionDataFail(error);
    };
    listener.appOpenAttributionReceived = [self](const std::string& data) {
        if (self) self->onAppOpenAttribution(data);
    };
    listener.appOpenAttributionFailed = [self](const std::string& error) {
        if (self) self->onAppOpenAttributionFailure(error);
    };
    // The listener goes in with the initialisation, before startSDK, so no report can arrive
    // without a receiver. It is moved from here and must not be used afterwards.
    service.initSDK(devKey, "", std::move(listener));
    service.startSDK();
}

void AttributionManager::onConversionDataSuccess(const std::string& conversionData) {
    Service().log("didReceiveConversionData", conversionData);
    // The returned map is dropped; code that needs the conversion values would take them from
    // here.
    Service().conversionDataToMap(conversionData);  // nothing uses the values further
}

void AttributionManager::onConversionDataFail(const std::string& error) {
    Service().log("didReceiveConversionDataWithError", error);
}

void AttributionManager::onAppOpenAttribution(const std::string& attributionData) {
    Service().log("onAppOpenAttribution", attributionData);
    Service().conversionDataToMap(attributionData);
}

void AttributionManager::onAppOpenAttributionFailure(const std::string& error) {
    Service().log("onAppOpenAttributionFailure", error);
}

void AttributionManager::onDestroy() {
    // Only the claimed manager disconnects. Without the test, destroying a duplicate would cut the
    // live manager off from the level events.
    if (Instance.get() == this) AttributionLink::Disconnect(*this);
}

// Reports the two flags only; devKey is a secret and must stay out of these fields.
void AttributionManager::describeState(engine::StateFields& out) const {
    out.set("isDebug", isDebug);
    out.set("started", started_);
}
