#pragma once
// The texts the local advertisement card and banner show. English until the game gives its own (in the
// player's language); kept per engine, so a fresh engine shows the defaults.
#include <string>

namespace engine {

class Engine;

struct AdCaptions {
    std::string rewardedTitle = "Rewarded advertisement";
    std::string title = "Advertisement";
    std::string rewardEarned = "Reward earned";
    std::string bannerPrefix = "Advertisement - ";  // followed by the creative's id
};

// The captions of `engine`, to fill or read.
AdCaptions& AdCaptionsOf(Engine& engine);
// Those of the current engine; the defaults when no engine runs.
AdCaptions CurrentAdCaptions();

}  // namespace engine
