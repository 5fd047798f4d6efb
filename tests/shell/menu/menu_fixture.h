#pragma once
// The running shell with its interface, and fake outside services: a rewarded-ad forwarder that pays or
// refuses, interstitials that never show (or wait to be closed), remote menu entries, and a log of the
// game-end events in the order they were sent.
#include <map>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "shell/flow/service_links.h"
#include "shell/interface/main_ui.h"
#include "shell/menu/main_menu.h"
#include "shell/menu/main_menu_item.h"
#include "shell/overlay/in_game_ui.h"
#include "shell/overlay/loading_ui.h"
#include "tests/shell/support/shell_fixture.h"

class FakeServices : public engine::Behaviour {
  public:
    bool payRewarded = true;        // else every rewarded request is refused
    bool showInterstitial = false;  // else no interstitial is ever shown
    std::vector<RewardedAdsType> rewardedAsked;
    std::vector<InterstitalType> interstitialAsked;
    InterstitalAdsCallback openInterstitial;  // the callback of the interstitial on screen
    InterstitalType openPlacement = InterstitalType::IV_Result;
    int banners = 0;
    std::map<std::string, RemoteMenuItemInfo> remote;  // remote menu entries by scene
    std::vector<std::string> events;                   // "af_game_end Win 3", "fb_game_end Win 3", ...

    void ConnectAds();
    // Leaves the game without an ads manager: every rewarded request is refused at once.
    void DisconnectAds();
    void ConnectTracking();
    // Closes the interstitial on screen (its callback with true).
    void CloseInterstitial();
};

// The path of a menu card (named after its scene).
inline std::string CardPath(const std::string& scene) {
    return "MainUI/MainMenu/Cards/" + scene;
}

class MenuFixture : public test::ShellFixture {
  protected:
    MenuFixture();

    MainUI& ui() { return *MainUI::Instance; }
    MainMenu& menu() { return *ui().MainMenu; }
    InGameUI& overlay() { return *ui().InGameUI; }
    LoadingUI& curtain() { return *ui().LoadingUI; }
    MainMenuItem& item(const std::string& scene);
    // True when the object at `path` is active in the hierarchy (shown, as far as its parents go).
    bool Shown(const std::string& path);
    std::string TextAt(const std::string& path);
    // Makes `scene`'s entry a locked one with these prices and refreshes the menu.
    MainMenuItem& Lock(const std::string& scene, int stars, int ads);
    // Steps until the curtain has opened and hidden itself (it covers the screen until then).
    void WaitForCurtain();
    // Gives the player exactly this many stars and this much cash.
    void SetWallet(int stars, int cash);

    FakeServices* services = nullptr;
};
