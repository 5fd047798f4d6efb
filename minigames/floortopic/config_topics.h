#pragma once
// The topic pictures of the floor game: the default picture a reset cell shows, and the topics. A topic's ID
// is its place in the list counted from 1 (the dealing finds the round's topic among the list's indexes by
// ID - 1).
#include <optional>
#include <string>
#include <vector>

#include "platform/render/sprite.h"

namespace Game1 {

struct ConfigTopics {
    struct ConfigTopicsData {
        int ID = 0;
        std::string Name;                      // for the designer and the logs
        std::optional<engine::Sprite> Sprite;  // none: the cell shows no picture
    };

    ConfigTopicsData DefaultTopic;
    std::vector<std::optional<ConfigTopicsData>> ListData;  // an entry may be missing (none)
};

}  // namespace Game1
