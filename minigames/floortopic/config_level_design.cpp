/*
 * Plain searches through the configured lists; a returned design points into LevelDesigns, so it
 * is valid only until that vector changes.
 */
#include "minigames/floortopic/config_level_design.h"

#include <algorithm>

namespace Game1 {

const ConfigLevelDesign::Data* ConfigLevelDesign::GetLevelDesignByLevel(int level) const {
    if (LevelDesigns.empty()) return nullptr;
    for (const Data& data : LevelDesigns)
        if (data.Level == level) return &data;
    return &LevelDesigns.back();
}

bool ConfigLevelDesign::HasTutorial(int level) const {
    return std::find(ListLevelsHaveTutorial.begin(), ListLevelsHaveTutorial.end(), level) !=
           ListLevelsHaveTutorial.end();
}

}  // namespace Game1
