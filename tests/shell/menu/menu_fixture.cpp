#include "tests/shell/menu/menu_fixture.h"

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/ui/text.h"

// Each callback keeps an engine::Ref to this component and tests it before use, so a call that
// comes after the component is gone does nothing or reports that no interstitial was shown.
void FakeServices::ConnectAds() {
    engine::Ref<FakeServices> self = this;
    AdsLink::Connect(*this, {
                                [self](RewardedAdsType placement, RewardedAdsCallback callback) {
                                    if (!self) return;
                                    self->rewardedAsked.push_back(placement);
                                    // The answer is given inside the request itself, so a test can
                                    // check the reward right after the tap. The value of
                                    // payRewarded is read at that moment, so it can change between
                                    // requests.
                                    if (callback) callback(placement, self->payRewarded);
                                },
                                [self](InterstitalType placement, InterstitalAdsCallback callback) {
                                    if (!self) return false;
                                    // The request is logged before the refusal below, so
                                    // interstitialAsked also holds the placements that were never
                                    // shown.
                                    self->interstitialAsked.push_back(placement);
                                    if (!self->showInterstitial) return false;
                                    self->openInterstitial = std::move(callback);
                                    self->openPlacement = placement;
                                    return true;
                                },
                                [self] {
                                    if (self) ++self->banners;
                                },
                            });
}

void FakeServices::DisconnectAds() {
    AdsLink::Connect(*this, {});
    AdsLink::Disconnect(*this);
}

void FakeServices::ConnectTracking() {
    engine::Ref<FakeServices> self = this;
    // Makes a sender for one event name. The result goes before the duration in the text, although
    // the callback takes them the other way round.
    auto log = [self](const char* name) {
        return [self, name](int duration, std::string_view result) {
            if (self)
                self->events.push_back(std::string(name) + " " + std::string(result) + " " +
                                       std::to_string(duration));
        };
    };
    AnalyticsLink::Connect(*this, {
                                      [self](std::string_view scene) -> std::optional<RemoteMenuItemInfo> {
                                          if (!self) return std::nullopt;
                                          auto it = self->remote.find(std::string(scene));
                                          // A scene without a remote entry gives nullopt, which is
                                          // not the same as an entry whose prices are 0.
                                          if (it == self->remote.end()) return std::nullopt;
                                          return it->second;
                                      },
                                      log("fb_game_end"),
                                      [] {},
                                  });
    AttributionLink::Connect(*this, {[self] {
                                         if (self) self->events.push_back("af_game_start");
                                     },
                                     log("af_game_end")});
}

void FakeServices::CloseInterstitial() {
    // The callback is moved out and the field cleared before the call, so a callback that opens
    // another interstitial keeps the new one, and a second close does nothing.
    auto callback = std::move(openInterstitial);
    openInterstitial = nullptr;
    if (callback) callback(openPlacement, true);
}

MenuFixture::MenuFixture() {
    services = engine::GameObject::create("FakeServices", h.engine().scenes().keepAliveScene())
                   ->addComponent<FakeServices>();
    services->ConnectTracking();
    services->DisconnectAds();
    EXPECT_TRUE(MainUI::Instance) << "the main scene has no interface root";
}

MainMenuItem& MenuFixture::item(const std::string& scene) {
    // A missing entry is reported by the expectation but does not stop here: the dereference below
    // then fails, so the scene name must exist.
    MainMenuItem* found = menu().FindItem(scene);
    EXPECT_TRUE(found) << "no menu entry for " << scene;
    return *found;
}

bool MenuFixture::Shown(const std::string& path) {
    const engine::GameObject* g = h.findObject(path);
    return g && g->activeInHierarchy();
}

std::string MenuFixture::TextAt(const std::string& path) {
    const engine::GameObject* g = h.findObject(path);
    const auto* text = g ? g->getComponent<engine::Text>() : nullptr;
    return text ? text->text : "<no text at " + path + ">";
}

MainMenuItem& MenuFixture::Lock(const std::string& scene, int stars, int ads) {
    // The entry is looked up by its current SceneName, so call this before a test gives the entry
    // another scene.
    MainMenuItem& entry = item(scene);
    entry.StarUnlock = stars;
    entry.AdsUnlock = ads;
    menu().RefreshUI(false);
    h.step();
    return entry;
}

void MenuFixture::SetWallet(int stars, int cash) {
    // The store takes amounts to add, so the difference is passed: going from 7 stars to 10
    // collects 3, and a smaller target collects a negative amount.
    store().CollectStar(stars - store().Star);
    store().CollectCash(cash - store().Cash);
    menu().RefreshUI(false);
    h.step();
}

void MenuFixture::WaitForCurtain() {
    // Gives up after five seconds with a failure that does not end the test, so later checks still
    // run.
    if (!h.stepUntil([&] { return !curtain().gameObject()->activeInHierarchy(); }, 5))
        ADD_FAILURE() << "the curtain stays on screen";
}
