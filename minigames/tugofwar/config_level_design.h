#pragma once
// The tug of war's level table: one entry per level, by the number of levels won (the last entry serves
// every later level).
#include <string>
#include <vector>

namespace Game13 {

struct ConfigLevelDesign {
    struct Data {
        std::string Name;   // for the author
        float TapDuration;  // seconds the power bar's indicator takes to cross the bar once
    };
    std::vector<Data> ListData;
};

}  // namespace Game13
