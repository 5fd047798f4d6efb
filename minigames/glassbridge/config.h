#pragma once
// The glass bridge's configuration records: which rows a level has and how long its clock runs, how the bots
// pace themselves, and the skill icons.
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Texture;
}

namespace Game10 {

class ConfigLevelDesign {
  public:
    // One level entry: the inclusive range of row counts it draws from.
    struct Data {
        std::string Name;  // for the author
        int MinGlass = 2;
        int MaxGlass = 2;
    };
    // The clock for one row count.
    struct MapTimeGlass {
        int Time = 0;   // seconds on the clock
        int Glass = 0;  // the row count it applies to
    };

    std::vector<Data> ListData;  // chosen by the number of wins (see LevelFor)
    std::vector<MapTimeGlass> ListMapTimeGlass;
    Data TestData;  // not used by the game

    // The first entry for exactly `glass` rows, or null.
    const MapTimeGlass* FindTimeByGlass(int glass) const;
    // Seconds on the clock for `glass` rows: the exact entry, else the entry of the nearest row count (the
    // smaller on a tie), logged; with no entry at all 12 + 4 s per row, logged.
    int TimeForGlass(int glass) const;
    // The level entry after `wins` levels won: ListData[min(wins + 1, count - 1)] (the first entry serves
    // only a list of one). A range given upside down is swapped and one below 1 row raised, both logged; an
    // empty list gives a 2-row entry, logged.
    Data LevelFor(int wins) const;
};

class ConfigBots {
  public:
    float MinTimeStart = 5;   // a bot waits this long at least before it sets off
    float MaxTimeStart = 25;  // and this long at most
    float TimeNextJump = 5;   // seconds between a bot's jumps (and before its first one)
};

class ConfigSkill {
  public:
    std::vector<std::shared_ptr<engine::Texture>> ListSpriteSkills;  // the skill icons by skill index
};

}  // namespace Game10
