// The in-game overlay of the main scene, built in code.
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "shell/interface/motion.h"
#include "shell/interface/pictures.h"
#include "shell/interface/screen_builders.h"
#include "shell/interface/ui_kit.h"
#include "shell/overlay/delay_menu.h"
#include "shell/overlay/in_game_ui.h"
#include "shell/text/language.h"

namespace {

using engine::Color;
using kit::T;
namespace colour = kit::colour;

// ---- Designer values of the in-game overlay -------------------------------------------------------------
constexpr const char* kTapToPlayCaption = "overlay.tap_to_play";  // keys of the text table
constexpr const char* kVictoryTitle = "overlay.victory";
constexpr const char* kFailedTitle = "overlay.failed";
// The result panels hold back their way out (next level, retry) while the multiplier or revive offer is new.
constexpr bool kDelayNext = true;
constexpr bool kDelayRetry = true;
const Color kTapVeil{0.0f, 0.0f, 0.1f, 0.28f};
const Color kLevelPill{0.10f, 0.12f, 0.25f, 0.75f};
// The call, its pill and the hand share one anchor, 0.5 across and 0.3 up, so moving the group
// means changing all three places together.
const kit::Place kTapCallPlace{{0.5f, 0.3f}, {0, 0}, {900, 140}};
const kit::Place kTapPillPlace{{0.5f, 0.3f}, {0, 0}, {640, 180}};
const kit::Place kTapHandPlace{{0.5f, 0.3f}, {230, -170}, {190, 190}};
const Color kTapPill{1.0f, 0.55f, 0.15f, 1};
const std::vector<Color> kConfettiColours = {
    colour::kGold, colour::kGo, colour::kDanger, colour::kBack, Color{0.85f, 0.4f, 0.95f, 1}, colour::kWhite};
constexpr int kConfettiPieces = 48;
// -----------------------------------------------------------------------------------------------------------

engine::Image* ResultPanel(const char* name, engine::Transform* root, const char* title, Color titleColour) {
    // The shade carries the given name and is the panel's parent. Showing or hiding it therefore
    // takes the dimming, the panel and everything on it together.
    engine::Image* shade = kit::Cover(name, root, colour::kShade);
    engine::Image* panel =
        kit::Panel("Panel", T(shade), {{0.5f, 0.5f}, {0, -40}, {900, 1000}}, colour::kPanel, 60);
    // The positive 60 lifts the ribbon past the panel's top edge, where the other top-anchored
    // children use negative offsets to hang down inside. Its corner radius of 75 is half the
    // height of 150, which keeps the ends fully round, so change the two together.
    engine::Image* ribbon = kit::Panel("Ribbon", T(panel), {{0.5f, 1}, {0, 60}, {700, 150}}, titleColour, 75);
    ribbon->raycastTarget = false;
    kit::Label("Title", T(ribbon), {{0.5f, 0.5f}, {0, 0}, {680, 140}}, kit::Key(title), 80, colour::kWhite);
    // Hidden before the callers add their contents, because the confetti and the count-up start on
    // being shown and must wait for a result.
    shade->gameObject()->setActive(false);
    // Returns the inner panel for the callers to fill; they reach the shade through its parent.
    return panel;
}

void BuildVictory(InGameUI& overlay, engine::Transform* root) {
    engine::Image* panel = ResultPanel("Victory", root, kVictoryTitle, colour::kGo);
    kit::Icon("Star", T(panel), {{0.5f, 1}, {-200, -170}, {150, 150}}, pictures::Star());
    overlay.TxtStar = kit::Label("TxtStar", T(panel), {{0.5f, 1}, {-200, -330}, {240, 90}}, "+1", 72);
    kit::Icon("Cash", T(panel), {{0.5f, 1}, {200, -170}, {150, 150}}, pictures::Cash());
    overlay.TxtCash = kit::Label("TxtCash", T(panel), {{0.5f, 1}, {200, -330}, {240, 90}}, "+100", 72);
    // CountUp expects a "+N" text: "+100" counts up from +0, while "+1" only pops.
    for (engine::Text* earned : {overlay.TxtStar.get(), overlay.TxtCash.get()})
        earned->gameObject()->addComponent<CountUp>()->Label = earned;

    // The button's own caption is empty because its face is made of three children: the badge, the
    // factor and the word. The factor needs a label of its own, since the overlay keeps a
    // reference to it.
    engine::Button* ads = kit::Button("ObjBtnAds", T(panel), {{0.5f, 0}, {0, 250}, {640, 150}}, colour::kAds,
                                      "", 0, kit::Bind(&overlay, &InGameUI::OnClickAds));
    kit::Icon("Ad", T(ads), {{0, 0.5f}, {30, 0}, {90, 90}}, pictures::AdBadge());
    overlay.TxtRewardedAdsXX = kit::Label("TxtRewardedAdsXX", T(ads), {{0.5f, 0.5f}, {-20, 0}, {200, 130}},
                                          "X2", 76, colour::kWhite);
    kit::Label("Caption", T(ads), {{0.5f, 0.5f}, {150, 0}, {220, 130}}, kit::Key("overlay.reward"), 56,
               colour::kWhite);
    overlay.ObjBtnAds = ads->gameObject();

    engine::Button* next =
        kit::Button("OnClickNext", T(panel), {{0.5f, 0}, {0, 60}, {640, 150}}, colour::kGo,
                    kit::Key("overlay.next"), 64, kit::Bind(&overlay, &InGameUI::OnClickNext));
    // The overlay holds the shade, not the panel, so that one switch covers the whole screen.
    overlay.Victory = panel->gameObject()->parent();
    // Hung on the shade after the panel, so the pieces fall in front of it, and each showing of
    // Victory starts a new burst.
    engine::RectTransform* confetti = kit::Stretch("Confetti", T(overlay.Victory.get()));
    confetti->gameObject()->addComponent<Confetti>()->Build(kConfettiPieces, kConfettiColours);
    // Only the next button is listed, so the advertisement offer is not held back. With the
    // constant off no DelayMenu is added at all.
    if (kDelayNext) {
        auto* delay = overlay.Victory->addComponent<DelayMenu>();
        delay->ListObjDelay = {next->gameObject()};
    }
}

// The three buttons stand at 60, 250 and 440 from the bottom: steps of 190 that leave 40 between
// buttons 150 high. A new button or another height has to keep that step.
void BuildFailed(InGameUI& overlay, engine::Transform* root) {
    engine::Image* panel = ResultPanel("Failed", root, kFailedTitle, colour::kDanger);
    kit::Label("Message", T(panel), {{0.5f, 1}, {0, -200}, {800, 120}}, kit::Key("overlay.try_again"), 60);
    engine::Button* revive =
        kit::Button("ObjBtnReviveAds", T(panel), {{0.5f, 0}, {0, 440}, {640, 150}}, colour::kAds,
                    kit::Key("overlay.revive"), 64, kit::Bind(&overlay, &InGameUI::OnClickReviveAds));
    kit::Icon("Ad", T(revive), {{0, 0.5f}, {30, 0}, {90, 90}}, pictures::AdBadge());
    engine::Button* retry =
        kit::Button("OnClickRetry", T(panel), {{0.5f, 0}, {0, 250}, {640, 150}}, colour::kGo,
                    kit::Key("overlay.retry"), 64, kit::Bind(&overlay, &InGameUI::OnClickRetry));
    engine::Button* home =
        kit::Button("ObjBtnGoHome", T(panel), {{0.5f, 0}, {0, 60}, {640, 150}}, colour::kBack,
                    kit::Key("overlay.home"), 64, kit::Bind(&overlay, &InGameUI::OnClickBtnHome));
    kit::Icon("Icon", T(home), {{0, 0.5f}, {30, 0}, {90, 90}}, pictures::HomeIcon());
    overlay.ObjBtnReviveAds = revive->gameObject();
    overlay.ObjBtnGoHome = home->gameObject();
    overlay.Failed = panel->gameObject()->parent();
    if (kDelayRetry) {
        auto* delay = overlay.Failed->addComponent<DelayMenu>();
        // Marks this DelayMenu as the losing panel's; BuildVictory leaves the flag at its default.
        delay->IsLose = true;
        // Revive and home stay out of the list, so only retry is held back.
        delay->ListObjDelay = {retry->gameObject()};
    }
}

}  // namespace

// Builds the overlay under the canvas and returns its InGameUI with the references filled in.
// Later siblings lie over earlier ones, so the order of the steps below is also the layering.
InGameUI* BuildInGameOverlay(engine::Transform* canvas) {
    engine::RectTransform* rootRect = kit::Stretch("InGameUI", canvas);  // no picture: taps reach the game
    engine::GameObject* root = rootRect->gameObject();
    auto* overlay = root->addComponent<InGameUI>();

    engine::Image* tap = kit::Cover("TapToPlay", T(root), kTapVeil);
    // The button sits on the full-screen veil itself, so a tap anywhere on it counts, not just one
    // on the pill.
    tap->gameObject()->addComponent<engine::Button>()->onClick.addListener(
        kit::Bind(overlay, &InGameUI::OnClickTapToPlay));
    // The call to action: the caption on a bright pill that breathes, a hand tapping at it.
    engine::Image* tapPill = kit::Panel("TapPill", T(tap), kTapPillPlace, kTapPill, 90);
    // The pill and the hand are decoration over the veil's button, so neither may catch the press.
    tapPill->raycastTarget = false;
    overlay->TxtTapToPlay =
        kit::Label("TxtTapToPlay", T(tap), kTapCallPlace, kit::Key(kTapToPlayCaption), 96, colour::kWhite);
    engine::Image* hand = kit::Icon("TapHand", T(tap), kTapHandPlace, pictures::Hand());
    hand->raycastTarget = false;
    // Sits on the veil rather than on the caption: it has to keep updating while the caption is
    // hidden, to hide the pill and the hand with it.
    auto* call = tap->gameObject()->addComponent<TapToPlayCall>();
    call->Caption = overlay->TxtTapToPlay->gameObject();
    call->Pill = engine::RectTransform::of(*tapPill->gameObject());
    call->Hand = engine::RectTransform::of(*hand->gameObject());
    overlay->TapToPlay = tap->gameObject();

    BuildVictory(*overlay, T(root));
    BuildFailed(*overlay, T(root));

    // The top bar stays above the panels: the level and the home control are there for the whole level.
    engine::RectTransform* bar = kit::Rect("TopBar", T(root), {{0.5f, 1}, {0, 0}, {1080, 200}});
    engine::Image* pill = kit::Panel("LevelPill", T(bar), {{0.5f, 1}, {0, -40}, {420, 110}}, kLevelPill, 55);
    pill->raycastTarget = false;
    // This text takes a number, so it is formatted here with 1 as the starting level instead of
    // being passed as a plain key like the fixed captions.
    overlay->TxtLevel = kit::Label("TxtLevel", T(pill), {{0.5f, 0.5f}, {0, 0}, {400, 100}},
                                   lang::Tr("overlay.level", {1}), 64, colour::kWhite);
    engine::Button* home = kit::Button("Home", T(bar), {{0, 1}, {30, -34}, {120, 120}}, colour::kBack, "", 0,
                                       kit::Bind(overlay, &InGameUI::OnClickBtnHome));
    kit::Icon("Icon", T(home), {{0.5f, 0.5f}, {0, 0}, {84, 84}}, pictures::HomeIcon());
    // A different control from ObjBtnGoHome on the failed panel, though both call OnClickBtnHome.
    overlay->Home = home->gameObject();
    return overlay;
}
