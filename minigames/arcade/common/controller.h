#pragma once
// What every arcade controller has: its state (`MyStateVal`, of the game's `MyState`, named by the game's
// kStateNames table), the seconds left in that state (`counter`), the level it was made for, and the
// opening of its state dump (state, level, clock; see state_report.h) before the game's own fields.
//
//   class MatchTwo_Controller : public arcade::Controller<MatchTwo_Controller, MatchTwoState> {
//       static constexpr const char* kSceneName = "14_Match_Two";
//       static constexpr std::array<const char*, 9> kStateNames = {"Waiting", "MoveCamera", ...};
//       void describeOwnState(engine::StateFields& out) const override;
//   };
#include <string>

#include "minigames/arcade/common/state_report.h"
#include "minigames/common/state_names.h"
#include "platform/core/state_fields.h"
#include "shell/flow/game_play_controller.h"

namespace arcade {

template <class Game, class State>
class Controller : public GamePlayController {
  public:
    using MyState = State;

    MyState MyStateVal = MyState::Waiting;
    float counter = 0;  // seconds left in the current state

    bool IsPlaying() const { return MyStateVal == MyState::Playing; }
    // The level this controller was made for (levels won so far).
    int Level() const { return level_; }

    static const char* StateName(MyState state) { return minigames::NameIn(Game::kStateNames, state); }
    std::string stateKey() const override { return Game::kSceneName; }
    void describeState(engine::StateFields& out) const final {
        DescribeArcadeState(out, StateName(MyStateVal), level_, Clock());
        describeOwnState(out);
    }

  protected:
    // The clock of the dump: the seconds left in the state, unless the game keeps them elsewhere.
    virtual float Clock() const { return counter; }
    // The game's own fields of the dump, after the shared opening.
    virtual void describeOwnState(engine::StateFields& out) const = 0;

    int level_ = 0;
};

// The game's running controller (its MyInstance), or null while none is live.
template <class Game>
Game* Live() {
    return Game::MyInstance.get();
}

}  // namespace arcade
