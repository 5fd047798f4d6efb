#pragma once
// What an arcade controller reports about itself in state dumps: the fields every arcade game has (its
// state by name, its level, the seconds left in the state) and its own board or sequence as "4,0,-1".
// arcade::Controller (controller.h) begins every arcade controller's dump with DescribeArcadeState; the
// game adds what is its own after it.
#include <string>
#include <vector>

#include "platform/core/state_fields.h"

namespace arcade {

void DescribeArcadeState(engine::StateFields& out, const char* stateName, int level, float counter);
// The numbers in order, joined by commas ("" for none).
std::string JoinNumbers(const std::vector<int>& numbers);

}  // namespace arcade
