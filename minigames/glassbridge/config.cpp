/*
 * Supplies the level set-up with a range of row counts and with the seconds for the count drawn
 * from it. The level entry follows from the number of wins; the caller draws a row count and then
 * asks the clock table about it. Missing entries and upside-down ranges are logged and replaced by
 * usable values, and the stored records stay unchanged.
 */
#include "minigames/glassbridge/config.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "platform/core/log.h"

namespace Game10 {

const ConfigLevelDesign::MapTimeGlass* ConfigLevelDesign::FindTimeByGlass(int glass) const {
    for (const MapTimeGlass& entry : ListMapTimeGlass)
        if (entry.Glass == glass) return &entry;
    return nullptr;
}

int ConfigLevelDesign::TimeForGlass(int glass) const {
    if (const MapTimeGlass* exact = FindTimeByGlass(glass)) return exact->Time;
    if (ListMapTimeGlass.empty()) {
        // A bridge of 5 rows gets 12 + 4 * 5 = 32 s here.
        const int time = 12 + 4 * glass;
        engine::log::warn("Glass bridge: the clock table is empty; " + std::to_string(glass) + " rows get " +
                          std::to_string(time) + " s");
        return time;
    }
    const MapTimeGlass* nearest = &ListMapTimeGlass.front();
    for (const MapTimeGlass& entry : ListMapTimeGlass) {
        // The subtraction is done in long long because two distant int values could overflow. With
        // entries for 4 and 8 rows, a request for 6 finds a gap of 2 both times and settles on 4.
        const long long gap = std::llabs(static_cast<long long>(entry.Glass) - glass);
        const long long best = std::llabs(static_cast<long long>(nearest->Glass) - glass);
        if (gap < best || (gap == best && entry.Glass < nearest->Glass)) nearest = &entry;
    }
    engine::log::warn("Glass bridge: no clock entry for " + std::to_string(glass) +
                      " rows; using the one for " + std::to_string(nearest->Glass) + " rows (" +
                      std::to_string(nearest->Time) + " s)");
    return nearest->Time;
}

ConfigLevelDesign::Data ConfigLevelDesign::LevelFor(int wins) const {
    if (ListData.empty()) {
        engine::log::error("Glass bridge: there are no level entries; playing 2 rows");
        return {"fallback", 2, 2};
    }
    const int last = static_cast<int>(ListData.size()) - 1;
    // With four entries, 0 wins gives index 1, 2 wins gives 3, and 10 wins still gives 3.
    // Comparing first keeps wins + 1 from overflowing, and the clamp lifts a negative count to
    // entry 0.
    const int index = wins >= last ? last : std::clamp(wins + 1, 0, last);
    // A copy, so the repairs below do not alter ListData.
    Data level = ListData[static_cast<size_t>(index)];
    if (level.MinGlass > level.MaxGlass) {
        engine::log::warn("Glass bridge: level entry " + std::to_string(index) + " runs from " +
                          std::to_string(level.MinGlass) + " down to " + std::to_string(level.MaxGlass) +
                          " rows; swapped");
        std::swap(level.MinGlass, level.MaxGlass);
    }
    // After the swap MinGlass is the smaller end, so testing it is enough: -3 to 4 becomes 1 to 4,
    // and 0 to 0 becomes 1 to 1.
    if (level.MinGlass < 1) {
        engine::log::warn("Glass bridge: level entry " + std::to_string(index) +
                          " allows fewer than 1 row; " + "raised to 1");
        level.MinGlass = 1;
        level.MaxGlass = std::max(level.MaxGlass, 1);
    }
    // The draw takes MaxGlass + 1 as its open end.
    level.MaxGlass = std::min(level.MaxGlass, std::numeric_limits<int>::max() - 1);
    return level;
}

}  // namespace Game10
