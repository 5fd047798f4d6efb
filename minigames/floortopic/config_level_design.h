#pragma once
// The level designs of the floor game: the floor's size, the bots, how the pictures are dealt and the
// round's timings, one design per level, and the levels whose rounds include the tutorial step.
#include <optional>
#include <string>
#include <vector>

namespace Game1 {

struct ConfigLevelDesign {
    // The round's timings, in seconds.
    struct Time {
        float TimeToRandomizeImageOnFloor = 0;  // wait in PREPARE before the pictures are dealt
        float TimeToShowTopic = 0;              // wait in RANDOMIZE before the topic is shown
        float TimeToShakeFloor = 0;             // countdown in SHOW_TOPIC before the floor shakes
        float TimeShakingFloor = 0;             // length of EARTHQUAKE
        float TiemToShowResult = 0;             // wait in BEFORE_SHOW_RESULT before the round is judged
    };

    struct Data {
        std::string Name;                // for the designer only
        int Level = 0;                   // level number the design is for
        int FloorSize = 0;               // cells per side
        int BotsQuantity = 10;           // bots spawned when the level is built
        int MatchCellMaxQuantity = 2;    // upper bound of the cells that show the topic in a round
        int NoTopicCellQuantity = 4;     // cells left without a picture in a round
        int UnmatchTopicQuantity = 2;    // other topics dealt onto the floor
        std::optional<Time> ConfigTime;  // every design must have one
    };

    std::vector<Data> LevelDesigns;
    std::vector<int> ListLevelsHaveTutorial;

    // The first design for `level`; the last design when none matches (later levels replay it); null when
    // there is no design at all.
    const Data* GetLevelDesignByLevel(int level) const;
    bool HasTutorial(int level) const;
};

}  // namespace Game1
