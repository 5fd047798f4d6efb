#pragma once
// Match Two, the memory-pairs game: a board of covered pictures in front of the player figure. When play
// starts the camera swings to the board and the figure turns to it; every lid opens while a countdown runs,
// then the lids shut and the play clock runs down. Lids are opened two at a time: two equal pictures stay
// uncovered, two different ones shut again. Uncovering every pair before the clock reaches zero wins.
//
// Level L (the number of levels of this game won) sets the rows, BaseRow + L * IncreaseRowByLevel up to
// MaxRow, and the play seconds, BaseTime + L * IncreaseTimeByLevel up to MaxTime.
//
// Each frame (update), by state:
//   Waiting      nothing, until StartGame()
//   MoveCamera   the figure turns to the board; then every lid opens              → Countdown
//   Countdown    the countdown ticks each whole second; in its last second the lids shut → Playing
//   Playing      the clock runs; every pair found → WaitingWin; clock at zero     → WaitingLose
//   WaitingWin, Win, WaitingLose, Lose, Stopped: the arcade ending (minigames/arcade/common/level_ending.h)
#include <array>
#include <string>
#include <vector>

#include "minigames/arcade/common/controller.h"
#include "minigames/arcade/matchtwo/camera.h"
#include "minigames/arcade/matchtwo/item.h"
#include "minigames/arcade/matchtwo/ui.h"
#include "platform/core/instance_ref.h"
#include "platform/core/object.h"
#include "platform/math/types.h"
#include "platform/render/sprite.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine

// The states of the Match Two controller (its MyState).
enum class MatchTwoState {
    Waiting = 0,      // level prepared, waiting for the player to start
    MoveCamera = 1,   // camera travels to the board, figure turns to it
    Countdown = 2,    // all pictures shown, countdown running
    Playing = 3,      // the player opens lids, the play clock runs
    WaitingWin = 4,   // camera travels to the win view, figure turns back
    Win = 5,          // win animation and sound
    WaitingLose = 6,  // camera travels to the lose view
    Lose = 7,         // lose effect, sounds and animation
    Stopped = 8,      // result handed to the shell
};

class MatchTwo_Controller : public arcade::Controller<MatchTwo_Controller, MatchTwoState> {
  public:
    static constexpr const char* kSceneName = "14_Match_Two";
    static constexpr std::array<const char*, 9> kStateNames = {"Waiting",     "MoveCamera", "Countdown",
                                                               "Playing",     "WaitingWin", "Win",
                                                               "WaitingLose", "Lose",       "Stopped"};

    // The running controller, set at creation.
    static engine::InstanceRef<MatchTwo_Controller> MyInstance;

    engine::Ref<MatchTwo_UI> UI;
    int BaseRow = 2;              // rows at level 0
    int IncreaseRowByLevel = 1;   // rows added per level won
    int MaxRow = 6;               // upper bound for rows
    int BaseTime = 40;            // play seconds at level 0
    int IncreaseTimeByLevel = 4;  // play seconds added per level won
    int MaxTime = 60;             // upper bound for play seconds
    int NumberColumn = 4;         // columns of the board, the same at every level
    int NumberRow = 0;            // rows of this level, set at creation
    float TimeMoveCamera = 1.5f;  // seconds of the camera step and of each result step
    float TimeWaiting = 5.0f;     // seconds of the memorize countdown
    float TimePlay = 0;           // play seconds of this level, set at creation
    float Distance = 1.0f;        // spacing of the cells in the board's local units
    std::vector<engine::Ref<MatchTwo_Item>> MatchTwoItems;  // the cells; the first is the template of more
    std::vector<engine::Sprite> Sprites;                    // the distinct pictures
    std::vector<int> ListMatchTwos;  // by cell index: its picture number, or -1 once matched
    engine::Ref<MatchTwo_Camera> Camera;
    engine::Ref<engine::Transform> DesGamePlayCamera;  // camera view while playing
    engine::Ref<engine::Transform> DesWinCamera;       // camera view before the start and after a win
    engine::Ref<engine::Transform> DesLoseCamera;      // camera view after a loss
    engine::Ref<MatchTwo_Item> ItemSelected;           // the first open cell of the current attempt
    engine::Ref<engine::Animator> AnimatorPlayer;      // the player figure ("Win", "Lose")
    engine::Ref<engine::GameObject> EffectDead;        // shown when the level is lost
    std::vector<int> indexAvailable;                   // cells not yet given a picture (pair assignment)
    std::vector<int> numberAvailable;                  // pictures not yet used in this pass (pair assignment)
    int cacheCounter = 0;                              // the whole second of the next countdown tick

    // Begins the level (only in Waiting): the camera heads for the board.
    void StartGame() override;
    // Builds the board: the pictures drawn in pairs onto the cells, and the cells laid out in a grid
    // centred on their parent.
    void Init();
    // True when every pair has been found.
    bool CheckWin() const;
    // A tapped cell has finished opening: the first of an attempt is kept, the second is compared with it.
    void OnMatchTwoItemClick(MatchTwo_Item& matchTwoItem);

    // Pairs not found yet (cells still holding a picture, halved).
    int PairsLeft() const;
    // Where cell (column i, row j) lies, local to the cells' parent.
    engine::Vec3 CellPosition(int i, int j) const;
    // The live cell with this index, or null.
    MatchTwo_Item* CellAt(int index) const;

    // Registers, names the scene, scales the level, points the camera at the win view, builds the board.
    void onCreate() override;
    void onUpdate() override;

    void describeOwnState(engine::StateFields& out) const override;

  private:
    void ApplyLevelScaling(int level);
    // Board sizes and pictures the pair assignment cannot use are replaced, with a log line.
    void CheckBoardLimits();
    void AssignPairs();
    void LayOutBoard();
    void ShowPlayClock(float seconds);
    void OpenEveryLid();
    void ShutEveryLid();
    void BeginCountdown();
    void UpdateCountdown();
    void UpdatePlaying();
};
