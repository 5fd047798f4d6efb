#pragma once
// Memorize, the lamp-sequence game: three coloured lamps stand in front of the player figure. Each wave the
// game flashes a random sequence of lamps (each flash with its colour's sound, a particle burst and a short
// press of the lamp), and the player taps the lamps back in the same order while the row of marks fills
// with their colours. Repeating every wave wins the level; the first wrong tap loses it. There is no clock.
//
// Level L (the number of levels of this game won) picks the waves and the lamps per sequence from the two
// tables, the last entry of each serving every higher level.
//
// Each frame (update), by state; the frame time comes off `counter` first:
//   Waiting             nothing, until StartGame()
//   MoveCamera          the figure turns to the lamps                          → MoveItemUp
//   MoveItemUp          the lamps rise from 0.3 below their places; "remember"  → GenLights
//   GenLights           a fresh sequence is drawn, the marks emptied           → ShowLights
//   ShowLights          one flash every TimeDelayLight; after the last         → WaitingPlayerInput
//   WaitingPlayerInput  "your turn" for 3 s; taps are judged as they come → GenLights, WaitingWin,
//   WaitingLose WaitingWin, Win, WaitingLose, Lose, Stopped: the arcade ending
//   (minigames/arcade/common/level_ending.h)
#include <array>
#include <string>
#include <vector>

#include "minigames/arcade/common/controller.h"
#include "minigames/arcade/memorize/camera.h"
#include "minigames/arcade/memorize/item.h"
#include "minigames/arcade/memorize/ui.h"
#include "platform/core/instance_ref.h"
#include "platform/core/object.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine

// The states of the Memorize controller (its MyState).
enum class MemorizeState {
    Waiting = 0,             // waiting for the player to start
    MoveCamera = 1,          // camera travels to the lamps, figure turns to them
    MoveItemUp = 2,          // lamps rise into place
    GenLights = 3,           // a new wave's sequence is about to be drawn
    ShowLights = 4,          // the sequence is being flashed
    WaitingPlayerInput = 5,  // the player repeats the sequence
    WaitingWin = 6,          // camera travels to the win view, figure turns back
    Win = 7,                 // win animation and sound
    WaitingLose = 8,         // camera travels to the lose view
    Lose = 9,                // lose effect, sounds and animation
    Stopped = 10,            // result handed to the shell
};

class Memorize_Controller : public arcade::Controller<Memorize_Controller, MemorizeState> {
  public:
    static constexpr const char* kSceneName = "16_Memorize";
    static constexpr std::array<const char*, 11> kStateNames = {
        "Waiting",    "MoveCamera", "MoveItemUp",  "GenLights", "ShowLights", "WaitingPlayerInput",
        "WaitingWin", "Win",        "WaitingLose", "Lose",      "Stopped"};
    static constexpr int kLampCount = 3;             // lamp numbers 1 to 3
    static constexpr float kRiseDepth = 0.3f;        // the lamps rise from this far below their places
    static constexpr float kTurnMessageSeconds = 3;  // the "your turn" message shows this long

    // The running controller, set at creation.
    static engine::InstanceRef<Memorize_Controller> MyInstance;

    engine::Ref<Memorize_Camera> Camera;
    engine::Ref<engine::Transform> DesGamePlayCamera;  // camera view while playing
    engine::Ref<engine::Transform> DesWinCamera;       // camera view before the start and after a win
    engine::Ref<engine::Transform> DesLoseCamera;      // camera view after a loss
    std::vector<int> ListLightsBylevel{3};  // lamps per sequence by level; the last entry for higher levels
    std::vector<int> ListWavesBylevel{2};   // waves by level; the last entry for higher levels
    float TimeMoveCamera = 1.5f;            // seconds of the camera step and of each result step
    float TimeWaiting = 1.0f;               // seconds of the lamps' rise
    float TimeDelayLight = 0.7f;            // seconds before the first flash and between flashes
    engine::Ref<Memorize_UI> UI;
    std::vector<int> ListVal;                               // this wave's sequence, lamp numbers 1 to 3
    std::vector<engine::Ref<Memorize_Item>> MemorizeItems;  // lamp k carries Val k + 1
    engine::Ref<engine::Animator> AnimatorPlayer;           // the player figure ("Win", "Lose")
    engine::Ref<engine::GameObject> EffectDead;             // shown when the level is lost
    int numberWave = 0;                                     // waves of this level
    int numberLight = 0;                                    // lamps per sequence in this level
    int curIndexVal = 0;  // position in ListVal of the next flash or of the next expected tap
    int curWave = 0;      // waves repeated

    // Begins the level (only in Waiting): the camera heads for the lamps.
    void StartGame() override;
    // A lamp the player tapped (it has flashed already): the right one fills the next mark and may end the
    // wave or the level; a wrong one loses the level.
    void OnMemorizeItemClick(Memorize_Item& memorizeItem);
    bool IsWaitingPlayerInput() const { return MyStateVal == MyState::WaitingPlayerInput; }

    // The live lamp with number `val`, or null.
    Memorize_Item* Lamp(int val) const;

    // Registers, names the scene, sets the in-game state, reads the level's tables, readies the marks and
    // points the camera at the win view.
    void onCreate() override;
    void onUpdate() override;

    void describeOwnState(engine::StateFields& out) const override;

  private:
    // Tables, lamps and times the game cannot use are replaced, with a log line.
    void CheckLimits();
    void RaiseLamps();
    void DrawWave();
    void UpdateFlashes();
    void UpdatePlayerTurn();
    // Lamp numbers a sequence may use: 1 to 3, or only the lamps present when some are missing.
    int DrawLamp() const;

    std::vector<int> drawableLamps_;  // set when some lamps are missing
};
