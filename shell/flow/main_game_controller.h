#pragma once
// The shell controller: the one object that moves the player between the main menu and the mini-games.
// It lives in the main scene and survives every scene load. A mini-game is a scene of its own, loaded
// additively beside the main scene behind the loading curtain, unloaded to go home, and unloaded and loaded
// again for the next level and for a retry.
//
// At creation: becomes `Instance`, loads the progress store and counts the session, enters the menu state
// with `CurScene` "0_Main", applies the menu to the interface and plays the main theme. The progress store
// must exist before.
#include <concepts>
#include <string>
#include <string_view>

#include "platform/core/behaviour.h"
#include "platform/core/instance_ref.h"
#include "platform/core/object.h"
#include "platform/core/sequence.h"
#include "shell/flow/game_state.h"
#include "shell/interface/main_ui.h"
#include "shell/progress/game_play_data.h"
#include "shell/sound/sound_ids.h"

// What the shell reads from a main-menu entry when it is chosen.
template <class T>
concept MenuEntryChoice = requires(const T& entry) {
    { entry.SceneName } -> std::convertible_to<std::string_view>;
    { entry.MusicID } -> std::convertible_to<MusicID>;
    { entry.NotPlayBGM } -> std::convertible_to<bool>;
};

class MainGameController : public engine::Behaviour {
  public:
    // The name of the main scene, the record current at start.
    static constexpr std::string_view kMainSceneName = "0_Main";
    // Seconds the closed curtain covers the screen before a scene change.
    static constexpr double kCurtainCloseSeconds = 0.5;

    // The live shell controller, or empty.
    static engine::InstanceRef<MainGameController> Instance;

    // The interface root of the shell (menu, overlay, curtain), set by the scene; empty without an interface.
    engine::Ref<::MainUI> MainUI;

    // The scene whose progress record is current: "0_Main" at start, then the mini-game entered last (kept
    // after going home).
    std::string CurScene;
    GameState GameStateVal = GameState::MainMenu;

    // The record of `sceneName`, or null (no store, or a scene outside the build).
    GamePlayData* GetGamePlayData(std::string_view sceneName) const;
    // The record of `CurScene`: a mini-game's level is its Win + 1.
    GamePlayData* GetCurGamePlayData() const;

    // The state switch with the entry's scene, then the entry's music (also when the switch was ignored, so
    // the track restarts).
    template <MenuEntryChoice Entry>
    void SetMyState(GameState myState, const Entry& menuItem) {
        SetMyState(myState, std::string_view(menuItem.SceneName));
        PlayEntryMusic(static_cast<MusicID>(menuItem.MusicID), static_cast<bool>(menuItem.NotPlayBGM));
    }
    // The state switch alone: into Ingame loads `sceneName` (now `CurScene`); into MainMenu unloads
    // `CurScene`. A switch to the current state is ignored.
    void SetMyState(GameState myState, std::string_view sceneName);

    // Scene changes behind the curtain; each returns a sequence to start on this controller. One runs at a
    // time: a change asked for while another runs waits for it to end.
    engine::Sequence LoadScene(std::string sceneName);
    engine::Sequence UnloadScene(std::string sceneName);
    engine::Sequence ReloadScene(std::string sceneName);
    bool IsChangingScene() const { return changingScene_; }

    // Plays the main theme in the menu state, `id` in game, both looping.
    void PlayBGM(MusicID id);

    // Starts play on the registered mini-game controller; false (logged) when none is registered yet.
    bool OnClickTapToPlay();
    // Goes home: unloads the mini-game behind the curtain, shows the menu, restarts the main theme.
    void OnClickBtnHome();
    // Reload the current mini-game, without an advertisement.
    void OnClickNext();
    void OnClickRetry();
    void OnClickAds() {}

    void onCreate() override;

    std::string stateKey() const override { return "shell"; }
    void describeState(engine::StateFields& out) const override;

  private:
    void PlayEntryMusic(MusicID id, bool notPlayBGM);
    // Steps shared by LoadScene and ReloadScene: the held-back load, then its activation.
    engine::Sequence LoadAndActivate(std::string sceneName);
    // Waits while another scene change runs, then marks this one as running.
    engine::Sequence BeginSceneChange(const char* what, std::string_view sceneName);
    // Back to the menu after a scene that could not be loaded.
    void RecoverFromFailedLoad(const std::string& sceneName);

    bool changingScene_ = false;
};
