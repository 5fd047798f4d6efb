/*
 * Drives rewarded, interstitial and banner advertisements through the engine's ad service.
 * onCreate claims the single instance and copies the keys; onStart runs Init, which configures the
 * service. Its initialized event attaches the handlers, requests the first loads and sets isReady,
 * and requests are refused until then. A request stores its placement and callback in members, and
 * the service events that follow read them back to report and to answer the requester. Failed
 * loads of the two full-screen kinds are retried after growing delays.
 */
#include "services/ads/ads_manager.h"

#include <algorithm>
#include <optional>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/services/outside_services.h"
#include "services/analytics/analytics_manager.h"
#include "services/attribution/attribution_manager.h"
#include "shell/flow/main_game_controller.h"
#include "shell/flow/singleton.h"
#include "shell/progress/data_manager.h"

engine::InstanceRef<AdsManager> AdsManager::Instance;

namespace {

std::string NameOf(RewardedAdsType type) {
    return RewardedAdsTypeName(type);
}
std::string NameOf(InterstitalType type) {
    return InterstitalTypeName(type);
}

}  // namespace

// ---- Static requests ----

void AdsManager::ShowRewardedAds(RewardedAdsType placement, RewardedAdsCallback callback) {
    // The requester is answered even without a manager, so it is not left waiting for a result.
    if (!Instance) {
        if (callback) callback(placement, false);
        return;
    }
    Instance->RequestRewarded(placement, std::move(callback));
}

bool AdsManager::ShowInterstitalAds(InterstitalType placement, InterstitalAdsCallback callback) {
    // Here the return value is the refusal and the callback is not called; RequestInterstitial
    // does the same.
    if (!Instance) return false;
    return Instance->RequestInterstitial(placement, std::move(callback));
}

void AdsManager::ShowBanner() {
    // A remote value of 0 or less keeps the banner hidden. Without an AnalyticsManager the flag is
    // not consulted.
    if (AnalyticsManager::Instance && AnalyticsManager::GetRemoteBannerActive() <= 0) return;
    if (!Instance) return;
    Instance->RequestBanner();
}

bool AdsManager::IsOffline() const {
    return engine::Engine::current().offline();
}

float AdsManager::ReloadDelaySeconds(int retryAttempt) {
    // Delays double up to a limit: attempt 1 waits 2 seconds, attempt 3 waits 8, and attempt 6 or
    // later 64. The clamp also keeps the shift in range for a negative or very large count.
    const int exponent = std::clamp(retryAttempt, 0, 6);
    return static_cast<float>(1 << exponent);
}

engine::AdService& AdsManager::Service() const {
    return engine::OutsideServices::current().ads();
}

// ---- Life cycle ----

void AdsManager::onCreate() {
    // If the claim fails, this object reads no keys and does not connect the link, so it cannot
    // displace the manager already in place.
    if (!shell::ClaimInstance(Instance, *this, "AdsManager")) return;
    const engine::ServiceKeys& keys = engine::OutsideServices::current().keys();
    sdkKey = keys.adsApplicationKey;
    adUnitRewarded = keys.adUnitRewarded;
    adUnitInterstital = keys.adUnitInterstitial;
    adUnitBanner = keys.adUnitBanner;
    // The link gets the static functions, which check Instance on each call.
    AdsLink::Connect(*this, {.ShowRewardedAds = &AdsManager::ShowRewardedAds,
                             .ShowInterstitalAds = &AdsManager::ShowInterstitalAds,
                             .ShowBanner = &AdsManager::ShowBanner});
}

void AdsManager::onStart() {
    // An object that did not win the claim must not initialise the service a second time.
    if (Instance.get() != this) return;
    // Kept alive from the first active frame: moving an object while its scene switches its objects on
    // would skip the next one.
    shell::KeepRootAlive(*this);
    startSequence(Init());
}

void AdsManager::onDestroy() {
    if (Instance.get() == this) AdsLink::Disconnect(*this);
}

void AdsManager::onUpdate() {
    // Counted in unscaled time, because the time scale is 0 while an interstitial is shown and the
    // guard would otherwise stand still.
    if (delayClickNextVideo > 0)
        delayClickNextVideo = std::max(0.0f, delayClickNextVideo - engine::Time::unscaledDeltaTime());
}

void AdsManager::onApplicationFocus(bool hasFocus) {
    // Coming back to the game asks for an idle interstitial. RequestInterstitial still applies its
    // checks, so a return before the service is ready or within the interval shows nothing.
    if (hasFocus && Instance.get() == this) ShowInterstitalAds(InterstitalType::IV_Idle, nullptr);
}

bool AdsManager::KeysWellFormed() const {
    bool ok = true;
    // Only which setting is wrong is written, never its value.
    const auto check = [&ok](bool wellFormed, const char* what) {
        if (wellFormed) return;
        engine::log::error(std::string("AdsManager: the ") + what +
                           " in the services settings is missing or malformed; ads stay off");
        ok = false;
    };
    // All four settings are checked before returning, so one run reports each bad one.
    check(engine::isWellFormedAdsApplicationKey(sdkKey), "application key (86 letters, digits, '_' or '-')");
    check(engine::isWellFormedAdUnit(adUnitRewarded), "rewarded unit (16 lowercase hexadecimal digits)");
    check(engine::isWellFormedAdUnit(adUnitInterstital),
          "interstitial unit (16 lowercase hexadecimal digits)");
    check(engine::isWellFormedAdUnit(adUnitBanner), "banner unit (16 lowercase hexadecimal digits)");
    return ok;
}

engine::Sequence AdsManager::Init() {
    // DataManager supplies the user id below, so the sequence waits frame by frame until it
    // exists.
    co_await engine::EndOfFrame();
    while (!DataManager::Instance) co_await engine::EndOfFrame();
    // Leaving here keeps isReady false, so later requests are refused and the service is not
    // started.
    if (!KeysWellFormed()) co_return;

    engine::AdService& service = Service();
    // The service may hold its handlers longer than this object lives, so they capture a Ref and
    // test it instead of capturing this.
    engine::Ref<AdsManager> self = this;
    // Handler, key and user id are set before initialize(), so a service that reports back at once
    // finds them in place.
    service.setInitializedHandler([self] {
        if (self) self->CallbackInitSDK();
    });
    const std::string userId = DataManager::Instance->GetUserId();
    service.setSdkKey(sdkKey);
    service.setUserId(userId);
    service.initialize();
}

void AdsManager::CallbackInitSDK() {
    InitializeBannerAds();
    InitializeRewardedAds();
    InitializeInterstitialAds();
    // Set after the three setups, so no request reaches the service before its event handlers are
    // attached.
    isReady = true;
    // The first show does not consult the remote banner flag.
    Service().showBanner(adUnitBanner);
}

void AdsManager::InitializeBannerAds() {
    engine::Ref<AdsManager> self = this;
    engine::BannerAdEvents events;
    events.loaded = [self](const std::string&, const engine::AdInfo&) {
        if (self) self->OnBannerLoaded();
    };
    events.loadFailed = [self](const std::string&, const engine::AdError&) {
        if (self) self->OnBannerLoadFailed();
    };
    events.revenuePaid = [self](const std::string&, const engine::AdInfo& info) {
        if (self) self->OnBannerRevenuePaid(info);
    };
    engine::AdService& service = Service();
    // The handlers go in before the banner is created, so its first load event is not missed.
    service.setBannerEvents(std::move(events));
    service.createBanner(adUnitBanner, engine::BannerPosition::BottomCenter);
    service.setBannerBackgroundColor(adUnitBanner, engine::Color(0, 0, 0, 0));
    service.setBannerExtraParameter(adUnitBanner, "adaptive_banner", "true");
}

void AdsManager::InitializeRewardedAds() {
    engine::Ref<AdsManager> self = this;
    engine::FullscreenAdEvents events;
    events.loaded = [self](const std::string&, const engine::AdInfo&) {
        // A successful load ends the series of failures, so the next failure starts again from the
        // shortest retry delay.
        if (self) self->retryAttemptRewarded = 0;
    };
    events.loadFailed = [self](const std::string&, const engine::AdError&) {
        if (self) self->OnRewardedAdLoadFailed();
    };
    events.displayed = [self](const std::string&, const engine::AdInfo&) {
        if (self) self->OnRewardedAdDisplayed();
    };
    // A failed display and a closed advertisement both request the next load, so one can be ready
    // for the next request.
    events.displayFailed = [self](const std::string&, const engine::AdError&, const engine::AdInfo&) {
        if (self) self->LoadRewardedAd();
    };
    events.hidden = [self](const std::string&, const engine::AdInfo&) {
        if (self) self->LoadRewardedAd();
    };
    events.rewardReceived = [self](const std::string&, const engine::AdInfo& info) {
        if (self) self->OnRewardedAdReceivedReward(info);
    };
    Service().setRewardedEvents(std::move(events));
    LoadRewardedAd();
}

void AdsManager::InitializeInterstitialAds() {
    engine::Ref<AdsManager> self = this;
    engine::FullscreenAdEvents events;
    events.loaded = [self](const std::string&, const engine::AdInfo&) {
        if (self) self->retryAttemptInterstital = 0;
    };
    events.loadFailed = [self](const std::string&, const engine::AdError&) {
        if (self) self->OnInterstitialLoadFailed();
    };
    events.displayed = [self](const std::string&, const engine::AdInfo&) {
        if (self) self->OnInterstitialDisplayed();
    };
    // Only the displayed event stops the game's time, so a failed display has no time scale to
    // restore.
    events.displayFailed = [self](const std::string&, const engine::AdError&, const engine::AdInfo&) {
        if (self) self->LoadInterstitial();
    };
    events.hidden = [self](const std::string&, const engine::AdInfo& info) {
        if (self) self->OnInterstitialHidden(info);
    };
    // Attached before the first load is requested, for the same reason as with the other kinds.
    Service().setInterstitialEvents(std::move(events));
    LoadInterstitial();
}

void AdsManager::LoadRewardedAd() {
    Service().loadRewarded(adUnitRewarded);
}

void AdsManager::LoadInterstitial() {
    Service().loadInterstitial(adUnitInterstital);
}

// ---- Requests ----

void AdsManager::RequestRewarded(RewardedAdsType placement, RewardedAdsCallback callback) {
    // Each refusal answers the callback with false before any member changes, so an earlier
    // request's placement and callback stay intact.
    if (IsOffline() || !isReady) {
        if (callback) callback(placement, false);
        return;
    }
    if (delayClickNextVideo > 0) {
        engine::log::debug("Please do not harat Video Ads");
        if (callback) callback(placement, false);
        return;
    }
    // The guard starts before readiness is known, so a request that finds nothing loaded also
    // holds back quick repeats.
    delayClickNextVideo = kRewardedGuardSeconds;
    const bool ready = Service().isRewardedReady(adUnitRewarded);
    if (!ready && callback) callback(placement, false);
    // Placement and callback are stored before showRewarded, so events raised during that call
    // already see this request.
    rewardedType = placement;
    // A requester already told "no" is not kept: it must never hear "yes" for the same request later.
    callBackVideoAds = ready ? std::move(callback) : nullptr;
    Service().showRewarded(adUnitRewarded, NameOf(placement));
}

bool AdsManager::RequestInterstitial(InterstitalType placement, InterstitalAdsCallback callback) {
    if (IsOffline() || !isReady) return false;
    const float now = engine::Time::realtimeSinceStartup();
    // With a remote interval of 30, a show at second 100 blocks requests until second 130. The
    // first request skips the test because timeInterstial is still 0.
    if (timeInterstial != 0 &&
        now - timeInterstial < static_cast<float>(AnalyticsManager::GetRemoteIntervalInstertial()))
        return false;
    // Checked before the time is stamped, so a request that finds nothing loaded does not use up
    // the interval.
    if (!Service().isInterstitialReady(adUnitInterstital)) return false;
    intersType = placement;
    timeInterstial = std::max(now, 1e-6f);  // 0 means "none yet", even for a request in the first frame
    Service().showInterstitial(adUnitInterstital, NameOf(placement));
    callBackInterstital = std::move(callback);
    return true;
}

void AdsManager::RequestBanner() {
    if (isReady) Service().showBanner(adUnitBanner);
}

// ---- Service events ----

void AdsManager::OnRewardedAdLoadFailed() {
    // Counted up before the delay is computed, so the first retry waits 2 seconds, not 1.
    ++retryAttemptRewarded;
    invoke("LoadRewardedAd", ReloadDelaySeconds(retryAttemptRewarded), [this] { LoadRewardedAd(); });
}

void AdsManager::OnRewardedAdDisplayed() {
    TrackAdStart(AdsType::RewardedAds, NameOf(rewardedType));
}

void AdsManager::OnRewardedAdReceivedReward(const engine::AdInfo& info) {
    // Copied because the callback may start another request, which overwrites rewardedType before
    // the tracking below uses it.
    const RewardedAdsType type = rewardedType;
    // Taken out before the call, so a request made by the callback keeps its own callback.
    RewardedAdsCallback callback = std::move(callBackVideoAds);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    callBackVideoAds = nullptr;
    {
        // The count of paid advertisements and what the reward gives reach the device as one change.
        std::optional<DataManager::ChangeScope> oneChange;
        // The scope opens only when both objects exist. Without them the advertisement is not
        // counted, but the callback still gives its reward.
        if (MainGameController::Instance && DataManager::Instance) {
            oneChange.emplace(*DataManager::Instance);
            DataManager::Instance->InscreaseTotalRewardedAds();
        }
        // Runs while the scope is open, so what it changes in DataManager is joined with the
        // count.
        if (callback) callback(type, true);
    }
    engine::Time::setTimeScale(1);
    TrackAdComplete(AdsType::RewardedAds, NameOf(type), info);
}

void AdsManager::OnInterstitialLoadFailed() {
    // This kind has its own counter, so failed rewarded loads do not lengthen its delays.
    ++retryAttemptInterstital;
    invoke("LoadInterstitial", ReloadDelaySeconds(retryAttemptInterstital), [this] { LoadInterstitial(); });
}

void AdsManager::OnInterstitialDisplayed() {
    engine::Time::setTimeScale(0);  // the game stands still under the advertisement
    TrackAdStart(AdsType::InterstitalAds, NameOf(intersType));
}

void AdsManager::OnInterstitialHidden(const engine::AdInfo& info) {
    LoadInterstitial();
    engine::Time::setTimeScale(1);
    const InterstitalType type = intersType;
    TrackAdComplete(AdsType::InterstitalAds, NameOf(type), info);
    // The callback comes last, when time runs again and the completion has been tracked, so a
    // pause it sets is not undone here. It is taken out first, so a request made inside it keeps
    // its own callback.
    InterstitalAdsCallback callback = std::move(callBackInterstital);
    callBackInterstital = nullptr;
    if (callback) callback(type, true);
}

void AdsManager::OnBannerLoaded() {
    engine::log::debug("AdsManager: banner ad loaded event");
    TrackAdStart(AdsType::Banner, kBannerPlacement);
}

void AdsManager::OnBannerLoadFailed() {
    engine::log::debug("AdsManager: banner ad load failed event");
    // Goes straight to the service, so the remote flag tested in ShowBanner is not consulted here.
    Service().showBanner(adUnitBanner);
}

void AdsManager::OnBannerRevenuePaid(const engine::AdInfo& info) {
    // A banner has no hidden or reward event here, so paid revenue is what marks it as complete.
    TrackAdComplete(AdsType::Banner, kBannerPlacement, info);
}

void AdsManager::TrackAdStart(AdsType type, const std::string& placement) {
    // Despite the method names, all three kinds pass through here and the type tells them apart.
    // Each tracker is tested separately, so one works without the other.
    if (AttributionManager::Instance) AttributionManager::Instance->TrackingRewardedAdsStart(type, placement);
    if (AnalyticsManager::Instance) AnalyticsManager::Instance->TrackingRewardedAdsStart(type, placement);
}

void AdsManager::TrackAdComplete(AdsType type, const std::string& placement, const engine::AdInfo& info) {
    if (AttributionManager::Instance) {
        // Attribution gets two reports, one with the service's ad details and one with type and
        // placement; analytics gets only the latter.
        AttributionManager::Instance->TrackingRewardedAdsComplete(info);
        AttributionManager::Instance->TrackingViewRewardedAdsComplete(type, placement);
    }
    if (AnalyticsManager::Instance) AnalyticsManager::Instance->TrackingRewardedAdsComplete(type, placement);
}

void AdsManager::describeState(engine::StateFields& out) const {
    out.set("isReady", isReady);
    out.set("retryAttemptRewarded", retryAttemptRewarded);
    out.set("retryAttemptInterstital", retryAttemptInterstital);
    out.set("timeInterstial", timeInterstial);
    out.set("delayClickNextVideo", delayClickNextVideo);
    out.set("rewardedType", NameOf(rewardedType));
    out.set("intersType", NameOf(intersType));
}
