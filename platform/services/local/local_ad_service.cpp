/*
 * Simulates an advertisement service with timers that frame() runs down for initialisation, loads,
 * the full-screen card and the banner. Rewarded and interstitial advertisements have a slot each
 * but share the same code and a single card, so one is on screen at a time. A slot goes from Idle
 * through Loading, Ready and Showing back to Idle, or straight back when a load fails. Outcomes
 * are queued with post(), and frame() delivers them after moving the timers, so game handlers do
 * not run inside the call that caused them.
 */
#include "platform/services/local/local_ad_service.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/utf8.h"
#include "platform/services/local/ad_captions.h"
#include "platform/services/local/ad_surface.h"
#include "platform/services/service_keys.h"

namespace engine {
namespace {

constexpr double kHeadlessLingerSeconds = 0.5;  // a finished card stays this long before it closes itself
constexpr double kBannerMinRetrySeconds = 5;    // a failed banner load is not tried again sooner

// Error codes in the way mediation services number them: negative for the service's own reasons.
constexpr int kNoFill = 204;
constexpr int kNoNetwork = -1009;
constexpr int kNotInitialised = -1;
constexpr int kToldToFail = -5001;
constexpr int kNotReady = -24;
constexpr int kOtherAdOnScreen = -23;
constexpr int kDisplayFailed = -4205;

template <class Fn, class... Args>
void fire(const Fn& handler, const Args&... args) {
    // Calling an empty std::function throws, so an unset handler has to be tested for.
    if (handler) handler(args...);
}

}  // namespace

LocalAdService::LocalAdService(LocalAdSettings settings, bool headless, uint64_t seed,
                               std::unique_ptr<AdSurface> surface)
    : settings_(settings), headless_(headless), random_(seed ^ 0xad5eed), surface_(std::move(surface)) {}

LocalAdService::~LocalAdService() = default;

void LocalAdService::initialize() {
    // A repeated call must not restart the countdown or announce initialisation twice. A refused
    // key leaves both flags false, so a later call with a well-formed key can still start.
    if (initialized_ || initializing_) return;
    // The key itself is never written anywhere; only whether it has the right form.
    if (!isWellFormedAdsApplicationKey(sdkKey_)) {
        log::error("ad service: the application key is missing or malformed; the service does not start");
        return;
    }
    initializing_ = true;
    initLeft_ = settings_.initLatency;
    log::debug("ad service: initialising");
}

void LocalAdService::load(FullscreenSlot& slot, const std::string& adUnit) {
    if (!initialized_) {
        // The unit is copied because the event outlives the caller's string; the slot can be held
        // by reference because it lives as long as the service that owns the queue.
        post([&slot, adUnit] {
            fire(slot.events.loadFailed, adUnit, AdError{kNotInitialised, "Not initialised"});
        });
        return;
    }
    // A slot holds one advertisement, so while it is occupied a request is dropped without an
    // event, even one for another unit.
    if (slot.state == SlotState::Loading || slot.state == SlotState::Ready ||
        slot.state == SlotState::Showing) {
        log::debug(std::string("ad service: a ") + slot.formatName +
                   " advertisement is already loading or loaded");
        return;
    }
    slot.state = SlotState::Loading;
    slot.adUnit = adUnit;
    slot.loadLeft = settings_.loadLatency;
}

bool LocalAdService::ready(const FullscreenSlot& slot, const std::string& adUnit) const {
    return slot.state == SlotState::Ready && slot.adUnit == adUnit;
}

// The random draw comes last, so a missing network or a forced failure does not use up a number
// from the sequence.
bool LocalAdService::fills(AdError& reason) {
    if (reachable_ && !reachable_()) {
        reason = {kNoNetwork, "No network connection"};
        return false;
    }
    if (settings_.fail == LocalAdSettings::Failure::Load) {
        reason = {kToldToFail, "Load failed (the service was told to fail loads)"};
        return false;
    }
    const double draw = std::uniform_real_distribution<double>(0.0, 1.0)(random_);
    // The draw lies from 0 up to but not including 1: a fill of 1 succeeds and a fill of 0 fails
    // whatever is drawn, and with 0.9 a draw of 0.95 gives no fill.
    if (draw >= settings_.fill) {
        reason = {kNoFill, "No fill"};
        return false;
    }
    return true;
}

AdInfo LocalAdService::makeInfo(const char* format, const std::string& adUnit, double revenue) {
    AdInfo info;
    info.adUnitIdentifier = adUnit;
    info.adFormat = format;
    info.networkName = "Local House Ads";
    info.networkPlacement = std::string("house_") + format;
    // The counter is shared by the three formats, so no two loads carry the same creative
    // identifier.
    info.creativeIdentifier = "creative-" + std::to_string(++creativeCounter_);
    info.revenue = revenue;
    info.revenuePrecision = "estimated";
    info.waterfallName = "Default Waterfall";
    info.waterfallTestName = "Control";
    info.waterfallLatencyMillis = std::llround(settings_.loadLatency * 1000.0);
    return info;
}

void LocalAdService::finishLoad(FullscreenSlot& slot) {
    AdError reason;
    // Copied so that the queued event still names this unit if the slot is loaded for another
    // before delivery.
    const std::string unit = slot.adUnit;
    if (!fills(reason)) {
        slot.state = SlotState::Idle;
        post([&slot, unit, reason] { fire(slot.events.loadFailed, unit, reason); });
        return;
    }
    slot.state = SlotState::Ready;
    slot.info = makeInfo(slot.formatName, unit,
                         slot.rewarded ? settings_.revenueRewarded : settings_.revenueInterstitial);
    post([&slot, unit, info = slot.info] { fire(slot.events.loaded, unit, info); });
}

void LocalAdService::showRewarded(const std::string& adUnit, const std::string& placement) {
    show(rewarded_, adUnit, placement);
}

void LocalAdService::showInterstitial(const std::string& adUnit, const std::string& placement) {
    show(interstitial_, adUnit, placement);
}

void LocalAdService::show(FullscreenSlot& slot, const std::string& adUnit, const std::string& placement) {
    // A copy, so that a failed display can report the placement while the slot's own record
    // changes just when the card really shows.
    AdInfo info = slot.info;
    info.placement = placement;
    const auto failDisplay = [&](int code, const char* message) {
        // The message is kept as a pointer until delivery, so callers must pass string literals.
        post([&slot, adUnit, info, code, message] {
            fire(slot.events.displayFailed, adUnit, AdError{code, message}, info);
        });
    };
    // This refusal and the next leave the slot's state alone, so an advertisement that was ready
    // stays ready for a later show.
    if (card_.active) return failDisplay(kOtherAdOnScreen, "Another advertisement is on screen");
    if (!ready(slot, adUnit)) return failDisplay(kNotReady, "No advertisement is ready");
    if (settings_.fail == LocalAdSettings::Failure::Display) {
        slot.state = SlotState::Idle;  // a failed display uses the advertisement up
        return failDisplay(kDisplayFailed, "Display failed (the service was told to fail displays)");
    }
    slot.state = SlotState::Showing;
    slot.info = info;
    // Starts from a blank card, or the elapsed time and the watched and reward flags of the
    // previous one would carry over.
    card_ = Card{};
    card_.active = true;
    card_.slot = &slot;
    card_.countdown = slot.rewarded ? settings_.rewardedSeconds : settings_.interstitialSeconds;
    if (surface_) {
        surface_->showCard(
            slot.rewarded ? CurrentAdCaptions().rewardedTitle : CurrentAdCaptions().title,
            [this] { closeCard(); },
            [this] {
                // A tap may still arrive after the card has closed, when there is no slot to
                // report for.
                if (!card_.active) return;
                FullscreenSlot& s = *card_.slot;
                post([&s, info = s.info] { fire(s.events.clicked, s.adUnit, info); });
            });
    }
    // Queued before advanceCard, so that a countdown of 0, which can earn the reward at once,
    // still reports the display first.
    post([&slot, adUnit, info] {
        fire(slot.events.displayed, adUnit, info);
        fire(slot.events.revenuePaid, adUnit, info);
    });
    // A step of zero sets the caption and close control now instead of a frame later.
    advanceCard(0);
}

void LocalAdService::advanceCard(double dt) {
    if (!card_.active) return;
    FullscreenSlot& slot = *card_.slot;
    card_.elapsed += dt;
    const double left = card_.countdown - card_.elapsed;
    // The small tolerance absorbs rounding in the summed frame times. The watched flag lets this
    // block run once per card, so the reward is not queued again on later frames.
    if (!card_.watched && left <= 1e-9) {
        card_.watched = true;
        card_.lingerLeft = kHeadlessLingerSeconds;
        if (slot.rewarded && !settings_.rewardAfterClose) {
            card_.rewardSent = true;
            post([&slot, unit = slot.adUnit, info = slot.info] {
                fire(slot.events.rewardReceived, unit, info);
            });
        }
    }
    if (surface_) {
        // Remaining seconds are rounded up, so 4.2 shows "5"; taking off the tolerance keeps a sum
        // a hair above 4 from showing "5" as well.
        const std::string caption = card_.watched ? (slot.rewarded ? CurrentAdCaptions().rewardEarned : "")
                                                  : std::to_string(static_cast<int>(std::ceil(left - 1e-9)));
        // A rewarded card can be left early (without its reward); an interstitial only after its countdown.
        surface_->updateCard(caption, card_.watched || slot.rewarded);
    }
    // Without a player to tap the close control, the card closes itself. The frame that ends the
    // countdown already counts towards the wait: a step of 0.1 leaves 0.4 of the 0.5 seconds.
    if (headless_ && card_.watched) {
        card_.lingerLeft -= dt;
        if (card_.lingerLeft <= 1e-9) closeCard();
    }
}

void LocalAdService::closeCard() {
    if (!card_.active) return;
    FullscreenSlot& slot = *card_.slot;
    // Worked out before the card is reset below. It holds just for a watched rewarded card whose
    // reward was held back by rewardAfterClose; one closed early earns nothing.
    const bool rewardAfter = slot.rewarded && card_.watched && !card_.rewardSent;
    if (slot.rewarded && !card_.watched)
        log::debug("ad service: rewarded advertisement closed before its end");
    // Reset before the surface is told to hide, so a second close finds no active card and does
    // not report hidden twice.
    card_ = Card{};
    slot.state = SlotState::Idle;
    if (surface_) surface_->hideCard();
    post([&slot, unit = slot.adUnit, info = slot.info, rewardAfter] {
        fire(slot.events.hidden, unit, info);
        if (rewardAfter) fire(slot.events.rewardReceived, unit, info);
    });
}

// Records the unit and place without loading or drawing; the first showBanner starts the load.
void LocalAdService::createBanner(const std::string& adUnit, BannerPosition position) {
    banner_.created = true;
    banner_.adUnit = adUnit;
    banner_.position = position;
}

void LocalAdService::setBannerBackgroundColor(const std::string& adUnit, Color color) {
    if (!banner_.created || adUnit != banner_.adUnit) {
        log::warn("ad service: background colour for a banner that was not created");
        return;
    }
    // The strip takes this colour when finishBannerLoad next draws it, so a change during display
    // waits for the next refresh.
    banner_.background = color;
}

void LocalAdService::setBannerExtraParameter(const std::string& adUnit, const std::string& key,
                                             const std::string& value) {
    if (!banner_.created || adUnit != banner_.adUnit) {
        log::warn("ad service: extra parameter for a banner that was not created");
        return;
    }
    // The local strip always spans the screen's width, adaptive or not.
    log::debug("ad service: banner parameter '" + text::displayField(key) + "' = '" +
               text::displayField(value) + "'");
}

void LocalAdService::showBanner(const std::string& adUnit) {
    if (!initialized_ || !banner_.created || adUnit != banner_.adUnit) {
        log::warn("ad service: show for a banner that was not created");
        return;
    }
    banner_.visible = true;
    // During a retry wait this call just marks the banner visible, and advanceBanner starts the
    // load when the wait ends; otherwise repeated shows would get round the wait.
    if (!banner_.loaded && !banner_.loading && banner_.retryWait <= 0) startBannerLoad();
}

void LocalAdService::startBannerLoad() {
    banner_.loading = true;
    banner_.loadLeft = settings_.loadLatency;
}

void LocalAdService::finishBannerLoad() {
    banner_.loading = false;
    AdError reason;
    const std::string unit = banner_.adUnit;
    if (!fills(reason)) {
        // A latency of 2 seconds waits 5, one of 8 waits 8. This wait matters while no creative
        // has loaded; after that, the refresh timer decides when to try again.
        banner_.retryWait = std::max(kBannerMinRetrySeconds, settings_.loadLatency);
        banner_.refreshLeft = settings_.bannerRefreshSeconds;  // a failed refresh keeps the old creative
        post([this, unit, reason] { fire(banner_.events.loadFailed, unit, reason); });
        return;
    }
    banner_.loaded = true;
    banner_.refreshLeft = settings_.bannerRefreshSeconds;
    banner_.info = makeInfo("BANNER", unit, settings_.revenueBanner);
    if (surface_ && banner_.visible)
        surface_->showBanner(banner_.position == BannerPosition::BottomCenter, banner_.background,
                             CurrentAdCaptions().bannerPrefix + banner_.info.creativeIdentifier);
    post([this, unit, info = banner_.info] {
        fire(banner_.events.loaded, unit, info);
        fire(banner_.events.revenuePaid, unit, info);
    });
}

void LocalAdService::advanceBanner(double dt) {
    if (!banner_.created) return;
    if (banner_.retryWait > 0) {
        banner_.retryWait -= dt;
        if (banner_.retryWait <= 0 && banner_.visible && !banner_.loaded && !banner_.loading)
            startBannerLoad();
    }
    // A refresh leaves loaded set while it runs, so loading is tested first; the refresh timer
    // stands still until the load ends.
    if (banner_.loading) {
        banner_.loadLeft -= dt;
        if (banner_.loadLeft <= 1e-9) finishBannerLoad();
    } else if (banner_.loaded && banner_.visible) {
        banner_.refreshLeft -= dt;
        if (banner_.refreshLeft <= 1e-9) startBannerLoad();
    }
}

void LocalAdService::frame(double dt) {
    if (initializing_) {
        initLeft_ -= dt;
        if (initLeft_ <= 1e-9) {
            initializing_ = false;
            initialized_ = true;
            log::debug("ad service: initialised");
            post([this] { fire(onInitialized_); });
        }
    }
    // Runs before the queue is taken below, so a load that ends in this frame is also reported in
    // it.
    for (FullscreenSlot* slot : {&rewarded_, &interstitial_}) {
        if (slot->state != SlotState::Loading) continue;
        slot->loadLeft -= dt;
        if (slot->loadLeft <= 1e-9) finishLoad(*slot);
    }
    advanceCard(dt);
    advanceBanner(dt);
    // What the handlers cause now is delivered next frame.
    auto due = std::move(queue_);
    // A moved-from container has no guaranteed contents, so it is emptied before handlers queue
    // new events.
    queue_.clear();
    // Handlers may call back into the service, for example to load again; walking a separate list
    // keeps their new events from changing it mid-loop.
    for (auto& event : due) event();
}

void LocalAdService::shutdown() {
    // Events not yet delivered are dropped, so no game handler is called for them during shutdown.
    queue_.clear();
    if (surface_) {
        if (card_.active) surface_->hideCard();
        surface_->hideBanner();
    }
    card_ = Card{};
    // The other methods test for a surface before drawing, so they can run without one after this.
    surface_.reset();
}

}  // namespace engine
