/*
 * Writes the fields common to arcade games into a state dump and turns a list of numbers into one
 * comma-separated string.
 */
#include "minigames/arcade/common/state_report.h"

namespace arcade {

void DescribeArcadeState(engine::StateFields& out, const char* stateName, int level, float counter) {
    out.set("state", stateName);
    out.set("level", level);
    out.set("clock", counter);
}

std::string JoinNumbers(const std::vector<int>& numbers) {
    std::string joined;
    // Only the first number finds the string empty, so no comma leads or trails.
    for (const int n : numbers) joined += (joined.empty() ? "" : ",") + std::to_string(n);
    return joined;
}

}  // namespace arcade
