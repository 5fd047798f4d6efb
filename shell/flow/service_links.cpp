/*
 * Passes the shell's ad, analytics and attribution requests to whichever manager is connected.
 * Each link has one Connection in the current engine's local storage; Connect fills it, and a
 * request takes a copy of its hook from there and calls that copy. An empty hook means that no
 * manager lives or that the manager left it unset. The request then falls back: tracking does
 * nothing, ads are refused and remote information is absent.
 */
#include "shell/flow/service_links.h"

#include <array>

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"

namespace {

// One connected manager and what it offers; it serves only while its manager lives.
template <class Hooks>
struct Connection {
    engine::Ref<engine::Behaviour> manager;
    Hooks hooks;

    // The latest manager wins: it replaces the earlier one and all its hooks, with no Disconnect
    // needed first.
    void connect(engine::Behaviour& m, Hooks h) {
        manager = &m;
        hooks = std::move(h);
    }
    void disconnect(const engine::Behaviour& m) {
        if (manager.get() != &m) return;  // a later manager took over: leave it connected
        manager.reset();
        // Lets go of whatever the hooks captured.
        hooks = {};
    }
    // A copy of one hook, so a manager that goes away during the call does not pull it from under us.
    template <class Fn>
    Fn hook(Fn Hooks::*member) const {
        // Hooks of a manager destroyed without Disconnect are still stored, but the empty
        // reference keeps them from being handed out.
        return manager ? hooks.*member : Fn{};
    }
    bool live() const { return static_cast<bool>(manager); }
};

// Each engine keeps its own connections, so a manager never serves another engine's game.
Connection<AdsLink::Hooks>& ads() {
    return engine::Engine::current().local<Connection<AdsLink::Hooks>>();
}
Connection<AnalyticsLink::Hooks>& analytics() {
    return engine::Engine::current().local<Connection<AnalyticsLink::Hooks>>();
}
Connection<AttributionLink::Hooks>& attribution() {
    return engine::Engine::current().local<Connection<AttributionLink::Hooks>>();
}

template <class Enum, size_t N>
const char* NameOf(Enum value, const std::array<const char*, N>& names) {
    // The sign is checked before the cast to size_t, where -1 would become a huge index. With 7
    // names, 6 gives the last one and 7 (Total) gives "".
    const int i = static_cast<int>(value);
    return i >= 0 && i < static_cast<int>(N) ? names[static_cast<size_t>(i)] : "";
}

}  // namespace

const char* RewardedAdsTypeName(RewardedAdsType type) {
    // The order must follow the enumeration values, as the value is the index. A new purpose needs
    // its name here and a larger array size; a size raised without a name leaves a null pointer in
    // the gap.
    static constexpr std::array<const char*, 7> kNames = {"RV_X2Rewards",   "RV_Revive",    "RV_FreesSpin",
                                                          "RV_BoosterSpin", "RV_TrialGame", "RV_Medal",
                                                          "RV_UnlockGame"};
    return NameOf(type, kNames);
}

const char* InterstitalTypeName(InterstitalType type) {
    static constexpr std::array<const char*, 4> kNames = {"IV_Result", "IV_BackHome", "IV_Idle",
                                                          "IV_Result_Retry"};
    return NameOf(type, kNames);
}

const char* AdsTypeName(AdsType type) {
    static constexpr std::array<const char*, 3> kNames = {"RewardedAds", "InterstitalAds", "Banner"};
    return NameOf(type, kNames);
}

// ---- AdsLink ----

void AdsLink::Connect(engine::Behaviour& manager, Hooks hooks) {
    ads().connect(manager, std::move(hooks));
}
void AdsLink::Disconnect(const engine::Behaviour& manager) {
    ads().disconnect(manager);
}
bool AdsLink::Connected() {
    return ads().live();
}

void AdsLink::ShowRewardedAds(RewardedAdsType placement, RewardedAdsCallback callback) {
    // Once a hook takes the callback, answering is the manager's task; the return keeps the
    // refusal below from being a second answer.
    if (auto show = ads().hook(&Hooks::ShowRewardedAds)) {
        show(placement, std::move(callback));
        return;
    }
    // Runs before this function returns, so the caller must be ready for its answer by then. The
    // test is needed because calling an empty std::function throws.
    if (callback) callback(placement, false);
}

bool AdsLink::ShowInterstitalAds(InterstitalType placement, InterstitalAdsCallback callback) {
    auto show = ads().hook(&Hooks::ShowInterstitalAds);
    // Without a hook the right side is not evaluated: the result is false and the callback is
    // dropped uncalled.
    return show && show(placement, std::move(callback));
}

void AdsLink::ShowBanner() {
    if (auto show = ads().hook(&Hooks::ShowBanner)) show();
}

// ---- AnalyticsLink ----

void AnalyticsLink::Connect(engine::Behaviour& manager, Hooks hooks) {
    analytics().connect(manager, std::move(hooks));
}
void AnalyticsLink::Disconnect(const engine::Behaviour& manager) {
    analytics().disconnect(manager);
}
bool AnalyticsLink::Connected() {
    return analytics().live();
}

std::optional<RemoteMenuItemInfo> AnalyticsLink::GetGetRemoteMiniGameInfo(std::string_view sceneName) {
    auto get = analytics().hook(&Hooks::GetGetRemoteMiniGameInfo);
    return get ? get(sceneName) : std::nullopt;
}

void AnalyticsLink::TrackingMiniGameEnd(int duration, std::string_view result) {
    // `result` is handed on as a view, so a hook that keeps it beyond the call needs its own copy.
    if (auto track = analytics().hook(&Hooks::TrackingMiniGameEnd)) track(duration, result);
}

void AnalyticsLink::TrackingMiniGameStart() {
    if (auto track = analytics().hook(&Hooks::TrackingMiniGameStart)) track();
}

// ---- AttributionLink ----

void AttributionLink::Connect(engine::Behaviour& manager, Hooks hooks) {
    attribution().connect(manager, std::move(hooks));
}
void AttributionLink::Disconnect(const engine::Behaviour& manager) {
    attribution().disconnect(manager);
}
bool AttributionLink::Connected() {
    return attribution().live();
}

// Independent of the analytics event of the same name: neither link forwards to the other, so
// reporting to both takes two calls.
void AttributionLink::TrackingMiniGameStart() {
    if (auto track = attribution().hook(&Hooks::TrackingMiniGameStart)) track();
}

void AttributionLink::TrackingMiniGameEnd(int duration, std::string_view result) {
    if (auto track = attribution().hook(&Hooks::TrackingMiniGameEnd)) track(duration, result);
}
