/*
 * Moves the player between the menu and the mini-game scenes. SetMyState records the new state and
 * scene at once, then starts a sequence for the slow part: wait for its turn, close the curtain,
 * load or unload, refresh the interface, open the curtain. The sequences share changingScene_ as
 * the sign that one of them is at work, and they read GameStateVal when they finish, not when they
 * start. LoadAndActivate is the common tail of entering and reloading; a failed load there falls
 * back to the menu.
 */
#include "shell/flow/main_game_controller.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "shell/flow/game_play_controller.h"
#include "shell/flow/shell_links.h"
#include "shell/flow/singleton.h"
#include "shell/progress/data_manager.h"

engine::InstanceRef<MainGameController> MainGameController::Instance;

namespace {

bool IsMainScene(std::string_view sceneName) {
    return sceneName == MainGameController::kMainSceneName;
}

// The menu entry the home control stands for.
struct HomeEntry {
    // Not read on the way home: the switch to MainMenu unloads CurScene. The field is here because
    // MenuEntryChoice requires it.
    std::string SceneName{MainGameController::kMainSceneName};
    ::MusicID MusicID = ::MusicID::BG_Main;
    bool ShowTapToPlay = true;
    bool NotPlayBGM = false;
};

// Clears the running mark of a scene change when its sequence ends or is stopped.
class SceneChangeMark {
  public:
    // Tied to the lifetime of the sequence's frame, so the flag is cleared on a normal end, an
    // early return and a stop alike.
    explicit SceneChangeMark(bool& flag) : flag_(flag) { flag_ = true; }
    ~SceneChangeMark() { flag_ = false; }
    // A copy would clear the flag when it died, while the first mark's scene change was still
    // running.
    SceneChangeMark(const SceneChangeMark&) = delete;
    SceneChangeMark& operator=(const SceneChangeMark&) = delete;

  private:
    bool& flag_;
};

}  // namespace

void MainGameController::onCreate() {
    // A copy that loses the claim stops here, so it neither counts a session nor touches the
    // interface or the music.
    if (!shell::ClaimInstance(Instance, *this, "MainGameController")) return;
    shell::KeepRootAlive(*this);  // a quick-started shell copy goes whole: its store and interface with it
    if (DataManager::Instance) {
        DataManager::Instance->LoadData();
        DataManager::Instance->SetSesstionStart();
    } else {
        engine::log::error(
            "MainGameController: no progress store in this run; progress is neither read nor kept");
    }
    // Set before PlayBGM, which picks the track by this state.
    GameStateVal = GameState::MainMenu;
    CurScene = std::string(kMainSceneName);
    links::SetInterfaceState(GameState::MainMenu);
    PlayBGM(MusicID::BG_Main);
}

void MainGameController::describeState(engine::StateFields& out) const {
    out.set("GameStateVal", GameStateName(GameStateVal));
    out.set("CurScene", CurScene);
    // A won level still celebrating: its win is recorded when it ends, even by leaving or quitting.
    const GamePlayController* game = GamePlayController::Instance.get();
    out.set("winDecided", game && game->WinDecided());
}

GamePlayData* MainGameController::GetGamePlayData(std::string_view sceneName) const {
    return DataManager::Instance ? DataManager::Instance->GetGamePlayData(sceneName) : nullptr;
}

GamePlayData* MainGameController::GetCurGamePlayData() const {
    return GetGamePlayData(CurScene);
}

void MainGameController::SetMyState(GameState myState, std::string_view sceneName) {
    // Also drops a switch from one mini-game straight to another: the state is Ingame both times,
    // so CurScene stays and nothing loads.
    if (myState == GameStateVal) return;
    GameStateVal = myState;
    if (myState == GameState::Ingame) {
        // Changed before the load begins, so GetCurGamePlayData already answers for the new scene
        // while the curtain closes.
        CurScene = std::string(sceneName);
        startSequence(LoadScene(CurScene));
    } else if (myState == GameState::MainMenu) {
        startSequence(UnloadScene(CurScene));
    }
}

// Called right after the state switch without waiting for the scene change, so the music changes
// while the curtain is still closing. With notPlayBGM set, `id` is ignored.
void MainGameController::PlayEntryMusic(MusicID id, bool notPlayBGM) {
    if (notPlayBGM)
        links::StopMusic();
    else
        links::PlayMusic(id, true);
}

void MainGameController::PlayBGM(MusicID id) {
    if (GameStateVal == GameState::MainMenu)
        links::PlayMusic(MusicID::BG_Main, true);
    else if (GameStateVal == GameState::Ingame)
        links::PlayMusic(id, true);
}

// Only waits, looking again once a frame; the caller sets the mark right after it. `sceneName` may
// be a view because the awaiting caller's frame keeps the string alive.
engine::Sequence MainGameController::BeginSceneChange(const char* what, std::string_view sceneName) {
    if (changingScene_) {
        // Two changes at once would load a scene twice (two controllers); the later one waits its turn.
        engine::log::debug(std::string("MainGameController: ") + what + " of '" + std::string(sceneName) +
                           "' waits for the scene change under way");
        while (changingScene_) co_await engine::NextFrame();
    }
}

// Takes the name by value: the sequence runs over many frames, and CurScene may change before it
// ends.
engine::Sequence MainGameController::LoadScene(std::string sceneName) {
    co_await BeginSceneChange("LoadScene", sceneName);
    SceneChangeMark mark(changingScene_);
    links::CurtainZoomIn();
    // Gives the curtain its half second to close, so the scene swap is not seen.
    co_await engine::WaitSeconds(kCurtainCloseSeconds);
    co_await LoadAndActivate(sceneName);
}

engine::Sequence MainGameController::UnloadScene(std::string sceneName) {
    co_await BeginSceneChange("UnloadScene", sceneName);
    SceneChangeMark mark(changingScene_);
    links::CurtainZoomIn();
    co_await engine::WaitSeconds(kCurtainCloseSeconds);
    if (IsMainScene(sceneName))
        engine::log::warn("MainGameController: the main scene stays loaded; only the menu comes back");
    else if (!engine::Engine::current().scenes().unloadScene(sceneName))
        engine::log::warn("MainGameController: '" + sceneName +
                          "' was not loaded, so there was nothing to unload");
    // Reads the state as it is now, after the waits, not as it was when the unload was asked for.
    links::SetInterfaceState(GameStateVal);
    links::CurtainZoomOut();
}

engine::Sequence MainGameController::ReloadScene(std::string sceneName) {
    // Refused before waiting or closing the curtain, so there is nothing to undo.
    if (IsMainScene(sceneName)) {
        // Reloading the main scene beside itself would make a second shell: there is no mini-game to reload.
        engine::log::error("MainGameController: no mini-game to reload; the main scene is never reloaded");
        co_return;
    }
    co_await BeginSceneChange("ReloadScene", sceneName);
    SceneChangeMark mark(changingScene_);
    links::CurtainZoomIn();
    co_await engine::WaitSeconds(kCurtainCloseSeconds);
    // A scene that was not loaded is only logged; the load below still goes ahead.
    if (!engine::Engine::current().scenes().unloadScene(sceneName))
        engine::log::warn("MainGameController: '" + sceneName + "' was not loaded before its reload");
    co_await LoadAndActivate(sceneName);
}

engine::Sequence MainGameController::LoadAndActivate(std::string sceneName) {
    auto load = engine::Engine::current().scenes().loadSceneAsync(sceneName, engine::LoadMode::Additive);
    // Holds the scene back while it loads. The loop below then waits for progress 0.9, not 1: at
    // 0.6 it waits another frame, at 0.9 it goes on to activation.
    load->allowSceneActivation = false;
    while (load->progress() < 0.9f && !load->failed()) co_await engine::NextFrame();
    // The loop ends on failure as well as on progress, so the two are told apart here, before
    // activation.
    if (load->failed()) {
        RecoverFromFailedLoad(sceneName);
        // The recovery has already set the interface and opened the curtain.
        co_return;
    }
    load->allowSceneActivation = true;
    // Comes before the curtain opens, so the player first sees the overlay that fits the state.
    links::SetInterfaceState(GameStateVal);
    links::CurtainZoomOut();
}

void MainGameController::RecoverFromFailedLoad(const std::string& sceneName) {
    // Waiting on a load that never comes would leave the curtain closed for good: back to the menu instead.
    engine::log::error("MainGameController: '" + sceneName + "' cannot be loaded; back to the main menu");
    // Written directly, since SetMyState would start an unload of a scene that never loaded.
    GameStateVal = GameState::MainMenu;
    // Drops the failed name, so a later next or retry meets ReloadScene's refusal instead of
    // trying that scene again.
    CurScene = std::string(kMainSceneName);
    links::SetInterfaceState(GameState::MainMenu);
    links::CurtainZoomOut();
    PlayBGM(MusicID::BG_Main);
}

bool MainGameController::OnClickTapToPlay() {
    if (!GamePlayController::Instance) {
        engine::log::warn("MainGameController: tap to play with no mini-game controller registered");
        return false;
    }
    GamePlayController::Instance->StartGame();
    return true;
}

void MainGameController::OnClickBtnHome() {
    // The entry overload also restarts the main theme, even when the state is already MainMenu and
    // the switch is ignored.
    SetMyState(GameState::MainMenu, HomeEntry{});
}

void MainGameController::OnClickNext() {
    // Starts the reload directly: the state stays Ingame, so SetMyState would ignore the request.
    startSequence(ReloadScene(CurScene));
}

void MainGameController::OnClickRetry() {
    startSequence(ReloadScene(CurScene));
}
