// The main menu of the main scene, built in code.
#include <string>
#include <utility>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/spin_wheel.h"
#include "platform/ui/text.h"
#include "shell/interface/feedback.h"
#include "shell/interface/motion.h"
#include "shell/interface/pictures.h"
#include "shell/interface/screen_builders.h"
#include "shell/interface/ui_kit.h"
#include "shell/menu/card_grid.h"
#include "shell/menu/language_toggle.h"
#include "shell/menu/lock_shade.h"
#include "shell/menu/main_menu.h"
#include "shell/menu/main_menu_item.h"
#include "shell/menu/time_counter.h"
#include "shell/text/language.h"
#include "shell/text/language_follower.h"

namespace {

using engine::Color;

// ---- Designer values of the main menu --------------------------------------------------------------------
// One entry per mini-game, in menu order. Four games are free from the start; the others open with the
// stars of a few wins (3, 5, 8, 10) or with rewarded advertisements, so a new player unlocks a game every
// few levels during the first hour. Floor topic brings its own music, so the shell stops its track.
// A card's title is the text "game.<scene>" of the game's text table.
struct MenuEntryValues {
    const char* scene;
    MusicID music;
    // 0 means no lock of this kind. Both kinds may be set at once, as for Floor Topic with 10
    // stars and 3 advertisements.
    int starUnlock;
    int adsUnlock;
    bool notPlayBGM;
    bool showTapToPlay;  // drag-started games show their own hand hint instead of the caption
    Color colour;
};
const MenuEntryValues kMenuEntries[] = {
    {"14_Match_Two", MusicID::Puzzle_Run, 0, 0, false, true, {1.00f, 0.47f, 0.26f, 1}},
    {"2_Red_Light", MusicID::Velor_Game, 0, 0, false, true, {0.91f, 0.30f, 0.38f, 1}},
    {"15_Dodge_Bullets", MusicID::Dodge_Bullets, 0, 0, false, false, {0.20f, 0.62f, 0.95f, 1}},
    {"13_Tug_Of_War", MusicID::Pull, 0, 0, false, true, {0.95f, 0.62f, 0.10f, 1}},
    {"16_Memorize", MusicID::MSGame09, 3, 0, false, true, {0.30f, 0.75f, 0.45f, 1}},
    {"10_Glass_Bridge", MusicID::Glass_Brigde, 5, 0, false, true, {0.25f, 0.72f, 0.85f, 1}},
    {"17_Imposter", MusicID::Imposter, 8, 0, false, false, {0.58f, 0.36f, 0.85f, 1}},
    {"1_Floor_Topic", MusicID::MSGamel07, 10, 3, true, true, {0.95f, 0.42f, 0.65f, 1}},
    {"18_Baby_Run", MusicID::Baby_Run, 0, 2, false, false, {0.40f, 0.55f, 0.95f, 1}},
};

// The wheel: indices 0, 1, 3, 5 pay cash and 2, 4 pay stars. About 250 cash and half a star a spin.
// A star piece's label is the text "spin.piece_medals" with its amount, in the player's language.
struct WheelPieceValues {
    // BuildSpinPopup picks the picture by this number (2 and 4 get the star), so a prize moved to
    // another index needs that test changed too.
    int index;
    int amount;
    const char* label;
    float chance;
};
const WheelPieceValues kWheelPieces[] = {
    {0, 100, "100 $", 30}, {1, 300, "300 $", 20}, {2, 1, "", 20},
    {3, 500, "500 $", 12}, {4, 3, "", 8},         {5, 1000, "1000 $", 10},
};

bool PaysStars(const WheelPieceValues& p) {
    return p.index == 2 || p.index == 4;
}

std::string PieceLabel(const WheelPieceValues& p) {
    return PaysStars(p) ? lang::TrCount("spin.piece_medals", p.amount) : std::string(p.label);
}
constexpr float kWheelSpinSeconds = 4.0f;
const std::vector<Color> kWheelColours = {
    {0.98f, 0.45f, 0.30f, 1}, {0.25f, 0.65f, 0.95f, 1}, {1.00f, 0.75f, 0.15f, 1},
    {0.35f, 0.78f, 0.45f, 1}, {0.70f, 0.40f, 0.90f, 1}, {0.95f, 0.35f, 0.55f, 1},
};

// Layout on the 1080 x 1920 portrait canvas.
// Top to bottom: header, three rows of cards, the spin and medal controls, then the room the banner
// advertisement takes at the bottom edge.
constexpr float kHeaderHeight = 230;
constexpr engine::Vec2 kCardSize{330, 440};
constexpr engine::Vec2 kCardSpacing{24, 20};
constexpr float kCardsTop = kHeaderHeight + 16;
constexpr float kBannerRoom = 160;
constexpr float kBottomControlsY = kBannerRoom + 14;
constexpr int kCardColumns = 3;
const Color kHeaderColour{0.20f, 0.36f, 0.85f, 1};
const Color kSkyTop{0.45f, 0.75f, 1.0f, 1};
const Color kSkyBottom{0.85f, 0.95f, 1.0f, 1};
const Color kSpinColour{0.62f, 0.35f, 0.92f, 1};
const kit::Place kCardRefusalPlace{
    {0.5f, 0.5f}, {0, -40}, {316, 50}};  // between the unlock and trial controls
constexpr int kFlyingCoins = 8;
constexpr int kBurstPieces = 12;
const kit::Place kLanguagePlace{{1, 1}, {-18, -18}, {140, 64}};
const Color kLanguageColour{0.12f, 0.22f, 0.60f, 1};
// -----------------------------------------------------------------------------------------------------------

using kit::Place;
using kit::T;
namespace colour = kit::colour;

// A pill with an icon and a number, for the header's counters.
engine::Text* Counter(const char* name, const char* labelName, engine::Transform* header, float x,
                      std::shared_ptr<engine::Texture> icon) {
    engine::Image* pill = kit::Panel(name, header, {{0.5f, 1}, {x, -110}, {440, 100}}, colour::kWhite, 50);
    engine::Image* picture = kit::Icon("Icon", T(pill), {{0, 0.5f}, {14, 0}, {84, 84}}, std::move(icon));
    engine::Text* label = kit::Label(labelName, T(pill), {{0, 0.5f}, {110, 0}, {310, 90}}, "0", 52,
                                     colour::kInk, engine::TextAnchor::MiddleLeft);
    auto* rise = pill->gameObject()->addComponent<CounterRise>();  // its coins are made with the flight layer
    rise->Label = label;
    rise->Target = engine::RectTransform::of(*picture->gameObject());
    return label;
}

void BuildHeader(MainMenu& menu, engine::Transform* root) {
    engine::Image* header =
        kit::Panel("Header", root, {{0.5f, 1}, {0, 0}, {1080, kHeaderHeight}}, kHeaderColour);
    kit::Label("Title", T(header), {{0.5f, 1}, {0, -16}, {740, 80}}, kit::Key("menu.title"), 52,
               colour::kWhite);
    // The language control names the language it switches to, in that language.
    auto* toggle = header->gameObject()->addComponent<LanguageToggle>();
    kit::Button("LanguageToggle", T(header), kLanguagePlace, kLanguageColour, kit::Key("menu.language"), 30,
                kit::Bind(toggle, &LanguageToggle::OnClickToggle));
    menu.TxtStar = Counter("Stars", "TxtStar", T(header), -262, pictures::Star());
    menu.TxtCash = Counter("Cash", "TxtCash", T(header), 262, pictures::Cash());
}

// The numbers row at the bottom of a card: a caption over each value.
engine::Text* Stat(engine::Transform* row, const char* name, const char* captionKey, float x) {
    kit::Label(std::string(name) + "Caption", row, {{0.5f, 1}, {x, -10}, {100, 36}}, kit::Key(captionKey), 26,
               Color{0.45f, 0.47f, 0.55f, 1});
    return kit::Label(name, row, {{0.5f, 0}, {x, 8}, {100, 56}}, "0", 42);
}

kit::Key TitleKey(const MenuEntryValues& v) {
    return kit::Key(std::string("game.") + v.scene);
}

MainMenuItem* BuildCard(const MenuEntryValues& v, engine::Transform* cards) {
    engine::Image* face = kit::Panel(v.scene, cards, {{0.5f, 1}, {0, 0}, kCardSize}, v.colour, 40);
    engine::GameObject* card = face->gameObject();
    auto* item = card->addComponent<MainMenuItem>();
    item->SceneName = v.scene;
    item->MusicID = v.music;
    item->StarUnlock = v.starUnlock;
    item->AdsUnlock = v.adsUnlock;
    item->NotPlayBGM = v.notPlayBGM;
    item->ShowTapToPlay = v.showTapToPlay;
    card->addComponent<engine::Button>()->onClick.addListener(kit::Bind(item, &MainMenuItem::OnClickMe));

    engine::Image* plate =
        kit::Panel("EmblemPlate", T(card), {{0.5f, 1}, {0, -18}, {164, 164}}, Color{1, 1, 1, 0.3f}, 82);
    plate->raycastTarget = false;
    kit::Icon("Emblem", T(plate), {{0.5f, 0.5f}, {0, 0}, {138, 138}}, pictures::GameEmblem(v.scene));
    engine::Text* title =
        kit::Label("Title", T(card), {{0.5f, 1}, {0, -186}, {316, 96}}, TitleKey(v), 36, colour::kWhite);
    engine::Image* stats = kit::Panel("Stats", T(card), {{0.5f, 0}, {0, 14}, {300, 120}}, colour::kWhite, 30);
    stats->raycastTarget = false;
    item->Win = Stat(T(stats), "Win", "menu.win", -98);
    item->Lose = Stat(T(stats), "Lose", "menu.lose", 0);
    item->Level = Stat(T(stats), "Level", "menu.level", 98);

    // While locked: a shade over the whole card (with the lock and the trial control), the star lock with
    // its price and unlock control, and the advertisement lock with its count and control.
    engine::Image* shade = kit::Cover("Shade", T(card), Color{0.08f, 0.09f, 0.16f, 0.78f});
    pictures::ShowRoundedPanel(*shade, kCardSize, 40);
    // The shade takes the presses meant for the card's own button: a tap on it says what the lock still
    // wants, and the shade shakes.
    shade->gameObject()->addComponent<engine::Button>()->onClick.addListener(
        kit::Bind(item, &MainMenuItem::OnClickLocked));
    auto* refusal = shade->gameObject()->addComponent<Refusal>();
    refusal->Message = kit::Label("Refusal", T(shade), kCardRefusalPlace, "", 30, colour::kGold);
    refusal->Message->gameObject()->setActive(false);
    // The shade keeps the game's name readable above the locks.
    kit::Label("Title", T(shade), {{0.5f, 1}, {0, -10}, {316, 58}}, TitleKey(v), 34, colour::kWhite);
    kit::Icon("Lock", T(shade), {{0.5f, 1}, {0, -70}, {60, 60}}, pictures::Lock());
    engine::Button* trial =
        kit::Button("OnClickTrial", T(shade), {{0.5f, 0}, {0, 14}, {290, 64}}, colour::kBack,
                    kit::Key("menu.trial"), 34, kit::Bind(item, &MainMenuItem::OnClickTrial));
    kit::Icon("Ad", T(trial), {{0, 0.5f}, {12, 0}, {50, 50}}, pictures::AdBadge());

    engine::RectTransform* lock = kit::Stretch("ObjLock", T(card));
    kit::Icon("Star", T(lock), {{0.5f, 1}, {-80, -134}, {42, 42}}, pictures::Star());
    item->TxtProcessUnlock =
        kit::Label("TxtProcessUnlock", T(lock), {{0.5f, 1}, {30, -132}, {180, 46}}, "0/0", 38, colour::kGold);
    kit::Button("OnClickUnlock", T(lock), {{0.5f, 0}, {0, 196}, {250, 64}}, colour::kGo,
                kit::Key("menu.unlock"), 36, kit::Bind(item, &MainMenuItem::OnClickUnlock));

    engine::RectTransform* lockAds = kit::Stretch("ObjLockAds", T(card));
    item->TxtProcessUnlockAds = kit::Label("TxtProcessUnlockAds", T(lockAds),
                                           {{0.5f, 0}, {0, 154}, {290, 36}}, "", 30, colour::kWhite);
    engine::Button* unlockAds =
        kit::Button("OnClickUnlockAds", T(lockAds), {{0.5f, 0}, {0, 86}, {290, 64}}, colour::kAds,
                    kit::Key("menu.unlock_ads"), 32, kit::Bind(item, &MainMenuItem::OnClickUnlockAds));
    kit::Icon("Ad", T(unlockAds), {{0, 0.5f}, {8, 0}, {46, 46}}, pictures::AdBadge());

    item->ObjLock = lock->gameObject();
    item->ObjLockAds = lockAds->gameObject();
    auto* follow = card->addComponent<LockShade>();
    follow->Shade = shade->gameObject();
    follow->Locks = {item->ObjLock, item->ObjLockAds};
    follow->Covered = {title->gameObject(), stats->gameObject()};
    // Locked until the first Init says otherwise, so no frame shows a locked game open.
    lock->gameObject()->setActive(v.starUnlock > 0);
    lockAds->gameObject()->setActive(v.adsUnlock > 0);
    shade->gameObject()->setActive(v.starUnlock > 0 || v.adsUnlock > 0);
    follow->Follow();
    auto* burst = card->addComponent<UnlockBurst>();
    burst->Shade = shade->gameObject();
    burst->Build(kBurstPieces, pictures::Star());
    return item;
}

// Returns the shade, not the panel: the panel is its child, so switching the returned object shows
// or hides the whole popup. `panel` is written without a check and must not be null; the caller
// hangs its content on what it receives.
engine::GameObject* Modal(const char* name, engine::Transform* root, engine::Vec2 panelSize,
                          engine::Image** panel) {
    engine::Image* shade =
        kit::Cover(name, root, colour::kShade);  // takes the presses meant for what is below
    *panel = kit::Panel("Panel", T(shade), {{0.5f, 0.5f}, {0, 0}, panelSize}, colour::kPanel, 56);
    return shade->gameObject();
}

void BuildSpinPopup(MainMenu& menu, engine::Transform* root) {
    engine::Image* panel = nullptr;
    engine::GameObject* popup = Modal("ObjSpin", root, {960, 1420}, &panel);
    kit::Label("Title", T(panel), {{0.5f, 1}, {0, -36}, {760, 90}}, kit::Key("spin.title"), 64, kSpinColour);
    kit::Button("OnclickSpinClose", T(panel), {{1, 1}, {-24, -24}, {100, 100}}, colour::kDanger, "X", 52,
                kit::Bind(&menu, &MainMenu::OnclickSpinClose));

    engine::RectTransform* wheelRect = kit::Rect("Wheel", T(panel), {{0.5f, 1}, {0, -150}, {820, 820}});
    auto* wheel = wheelRect->gameObject()->addComponent<engine::SpinWheel>();
    for (const auto& p : kWheelPieces)
        wheel->pieces.push_back(
            {p.index, p.amount, PieceLabel(p), PaysStars(p) ? pictures::Star() : pictures::Cash(), p.chance});
    engine::Ref<engine::SpinWheel> wheelRef = wheel;
    wheelRect->gameObject()->addComponent<lang::LanguageFollower>()->Refresh = [wheelRef] {
        engine::SpinWheel* w = wheelRef.get();
        for (size_t i = 0; w && i < w->pieces.size() && i < std::size(kWheelPieces); ++i)
            w->pieces[i].Label = PieceLabel(kWheelPieces[i]);
    };
    wheel->spinDuration = kWheelSpinSeconds;
    wheel->segmentColors = kWheelColours;
    menu.Wheel = wheel;

    engine::Image* reward =
        kit::Panel("PopupSpinReward", T(panel), {{0.5f, 0}, {0, 330}, {800, 110}}, colour::kGold, 55);
    reward->raycastTarget = false;  // an announcement: the controls below it stay usable
    menu.PopupSpinReward = reward->gameObject();
    menu.TxtSpinReward = kit::Label("TxtSpinReward", T(reward), {{0.5f, 0.5f}, {0, 0}, {780, 100}}, "", 48);

    kit::Button("OnclickSpinAction", T(panel), {{0.5f, 0}, {-220, 120}, {400, 150}}, colour::kGo,
                kit::Key("spin.free"), 50, kit::Bind(&menu, &MainMenu::OnclickSpinAction));
    // The countdown covers the free-spin control while it runs, so the free spin cannot be taken twice.
    engine::Image* counterFace = kit::Panel("TimeCounterSpin", T(panel), {{0.5f, 0}, {-220, 120}, {400, 150}},
                                            Color{0.55f, 0.58f, 0.66f, 1}, 45);
    auto* counter = counterFace->gameObject()->addComponent<TimeCounter>();
    counter->TxtLocalizeID = "spin_next_free";
    kit::Label("Caption", T(counterFace), {{0.5f, 1}, {0, -8}, {380, 50}}, kit::Key("spin.next_free"), 32,
               colour::kWhite);
    counter->TxtCounter = kit::Label("TxtCounter", T(counterFace), {{0.5f, 0}, {0, 12}, {380, 80}}, "05:00",
                                     58, colour::kWhite);
    counterFace->gameObject()->setActive(false);
    menu.TimeCounterSpin = counter;

    engine::Button* paid =
        kit::Button("OnclickSpinAds", T(panel), {{0.5f, 0}, {220, 120}, {400, 150}}, colour::kAds,
                    kit::Key("spin.ads"), 50, kit::Bind(&menu, &MainMenu::OnclickSpinAds));
    kit::Icon("Ad", T(paid), {{0, 0.5f}, {18, 0}, {64, 64}}, pictures::AdBadge());
    kit::Label("Hint", T(panel), {{0.5f, 0}, {0, 40}, {900, 60}}, kit::Key("spin.hint"), 32,
               Color{0.45f, 0.47f, 0.55f, 1});
    menu.ObjSpin = popup;
}

void BuildMedalPopup(MainMenu& menu, engine::Transform* root) {
    engine::Image* panel = nullptr;
    engine::GameObject* popup = Modal("ObjPopupMedalEarn", root, {900, 980}, &panel);
    kit::Label("Title", T(panel), {{0.5f, 1}, {0, -40}, {700, 90}}, kit::Key("medal.title"), 64,
               Color{0.85f, 0.55f, 0.05f, 1});
    kit::Button("OnclickClosePopupMedal", T(panel), {{1, 1}, {-24, -24}, {100, 100}}, colour::kDanger, "X",
                52, kit::Bind(&menu, &MainMenu::OnclickClosePopupMedal));
    kit::Icon("Medal", T(panel), {{0.5f, 1}, {0, -150}, {260, 260}}, pictures::Star());
    engine::Button* ads =
        kit::Button("OnclickMedalAds", T(panel), {{0.5f, 0}, {0, 260}, {700, 150}}, colour::kAds,
                    kit::Key("medal.ads"), 48, kit::Bind(&menu, &MainMenu::OnclickMedalAds));
    kit::Icon("Ad", T(ads), {{0, 0.5f}, {24, 0}, {70, 70}}, pictures::AdBadge());
    engine::Button* cash =
        kit::Button("OnclickMedalCash", T(panel), {{0.5f, 0}, {0, 70}, {700, 150}}, colour::kGo,
                    kit::Key("medal.cash"), 48, kit::Bind(&menu, &MainMenu::OnclickMedalCash));
    auto* refusal = cash->gameObject()->addComponent<Refusal>();
    refusal->Message =
        kit::Label("Refusal", T(panel), {{0.5f, 0}, {0, 14}, {800, 52}}, "", 36, colour::kDanger);
    refusal->Message->gameObject()->setActive(false);
    popup->setActive(false);
    menu.ObjPopupMedalEarn = popup;
}

}  // namespace

MainMenu* BuildMainMenu(engine::Transform* canvas) {
    engine::Image* background = kit::Cover("MainMenu", canvas, colour::kWhite);
    background->setTexture(pictures::Gradient(kSkyTop, kSkyBottom));
    engine::GameObject* root = background->gameObject();
    auto* menu = root->addComponent<MainMenu>();

    BuildHeader(*menu, root->transform());
    engine::RectTransform* cardsRect =
        kit::Rect("Cards", root->transform(),
                  {{0.5f, 1}, {0, -kCardsTop}, {1080, 3 * kCardSize.y + 2 * kCardSpacing.y}});
    auto* grid = cardsRect->gameObject()->addComponent<CardGrid>();
    grid->Columns = kCardColumns;
    grid->CellSize = kCardSize;
    grid->Spacing = kCardSpacing;
    for (const auto& entry : kMenuEntries) {
        MainMenuItem* card = BuildCard(entry, T(cardsRect));
        // The cards ease into place one after another each time the menu shows.
        card->gameObject()->addComponent<EaseIn>()->Delay =
            0.03f * static_cast<float>(menu->MainMenuItems.size());
        menu->MainMenuItems.push_back(card);
    }

    engine::Button* spin =
        kit::Button("OnclickSpin", root->transform(), {{0.5f, 0}, {-262, kBottomControlsY}, {440, 120}},
                    kSpinColour, kit::Key("menu.spin"), 50, kit::Bind(menu, &MainMenu::OnclickSpin));
    kit::Icon("Icon", T(spin), {{0, 0.5f}, {20, 0}, {80, 80}}, pictures::WheelIcon());
    engine::Button* medal =
        kit::Button("OnclickOpenPopupMedal", root->transform(),
                    {{0.5f, 0}, {262, kBottomControlsY}, {440, 120}}, Color{0.95f, 0.62f, 0.10f, 1},
                    kit::Key("menu.medal"), 50, kit::Bind(menu, &MainMenu::OnclickOpenPopupMedal));
    kit::Icon("Icon", T(medal), {{0, 0.5f}, {20, 0}, {80, 80}}, pictures::Star());

    BuildSpinPopup(*menu, root->transform());
    BuildMedalPopup(*menu, root->transform());
    // Coins fly over everything, popups included, into the counters.
    engine::RectTransform* flight = kit::Stretch("Flight", root->transform());
    const std::pair<engine::Text*, std::shared_ptr<engine::Texture>> counters[] = {
        {menu->TxtStar.get(), pictures::Star()}, {menu->TxtCash.get(), pictures::Cash()}};
    for (const auto& [label, picture] : counters) {
        auto* rise = label->gameObject()->parent()->getComponent<CounterRise>();
        rise->Layer = flight;
        rise->Build(kFlyingCoins, picture);
    }
    return menu;
}
