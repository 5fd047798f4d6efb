#pragma once
// What an arcade controller reports about itself in state dumps: the fields every arcade game has (its
// state by name, its level, the seconds left in the state) and its own board or sequence as "4,0,-1".
// A controller's describeState begins with DescribeArcadeState, then adds what is its own; a game whose
// states include the usual opening and ending (Waiting, MoveCamera, WaitingWin ... Stopped) names only its
// own in StateName and leaves the others to CommonStateName.
#include <string>
#include <vector>

#include "platform/core/state_fields.h"

namespace arcade {

void DescribeArcadeState(engine::StateFields& out, const char* stateName, int level, float counter);
// The name of a state every arcade game has (Waiting, MoveCamera and the ending's, see level_ending.h);
// "" for any other.
template <class MyState>
const char* CommonStateName(MyState state) {
    switch (state) {
        case MyState::Waiting:
            return "Waiting";
        case MyState::MoveCamera:
            return "MoveCamera";
        case MyState::WaitingWin:
            return "WaitingWin";
        case MyState::Win:
            return "Win";
        case MyState::WaitingLose:
            return "WaitingLose";
        case MyState::Lose:
            return "Lose";
        case MyState::Stopped:
            return "Stopped";
        default:
            return "";
    }
}

// The numbers in order, joined by commas ("" for none).
std::string JoinNumbers(const std::vector<int>& numbers);

}  // namespace arcade
