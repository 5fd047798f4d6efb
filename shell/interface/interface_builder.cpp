#include "shell/interface/interface_builder.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "shell/flow/run_options.h"
#include "shell/interface/focus_cover.h"
#include "shell/interface/main_ui.h"
#include "shell/interface/screen_builders.h"
#include "shell/interface/ui_kit.h"
#include "shell/menu/main_menu.h"
#include "shell/menu/menu_bot.h"
#include "shell/overlay/in_game_ui.h"
#include "shell/overlay/loading_ui.h"
#include "shell/sound/sound_library.h"
#include "shell/sound/sound_manager.h"

namespace {

// ---- Designer values of the interface root ---------------------------------------------------------------
constexpr const char* kRootName = "MainUI";
constexpr const char* kSoundObjectName = "SoundManager";
constexpr int kRootSortingOrder = 10;  // above a mini-game's own interface (order 0)
// The whole portrait layout stays on screen on any window shape.
constexpr engine::CanvasScaleMode kScaleMode = engine::CanvasScaleMode::Expand;
// -----------------------------------------------------------------------------------------------------------

// The kept-alive sound manager with the game's clips, unless one already lives.
void AddSoundManager(engine::Scene& scene) {
    if (SoundManager::Instance) return;
    auto* sound = engine::GameObject::create(kSoundObjectName, scene)->addComponent<SoundManager>();
    sound->Musics.assign(kMusicCount, nullptr);  // each track is made when it first plays
    sound->MakeMusic = gameMusicClip;
    sound->SfxMenu = gameSfxClips();
}

}  // namespace

engine::GameObject* buildInterfaceRoot(engine::Scene& scene) {
    AddSoundManager(scene);

    engine::GameObject* root = engine::GameObject::create(kRootName, scene);
    root->addComponent<engine::RectTransform>()->fillParent();
    auto* canvas = root->addComponent<engine::Canvas>();
    canvas->sortingOrder = kRootSortingOrder;
    canvas->scaleMode = kScaleMode;
    auto* mainUI = root->addComponent<MainUI>();
    mainUI->CanvasScaler = canvas;

    mainUI->MainMenu = BuildMainMenu(root->transform());
    mainUI->InGameUI = BuildInGameOverlay(root->transform());
    mainUI->InGameUI->gameObject()->setActive(false);
    mainUI->LoadingUI = BuildLoadingCurtain(root->transform());
    mainUI->AnimFake = BuildFocusCover(root->transform());

    kit::Label("GameInfo", root->transform(), {{0, 0}, {12, 2}, {260, 36}}, "", 24, kit::colour::kInk,
               engine::TextAnchor::MiddleLeft);

    // The menu's autoplay bot; it only acts in runs started with --autoplay.
    if (!shell::CurrentRunOptions().autoplay.empty()) root->addComponent<MenuBot>();
    return root;
}
