/*
 * Deals shuffled numbers and draws random signs and offsets, all from the engine's shared
 * generator.
 */
#include "minigames/floortopic/utils.h"

#include <utility>

#include "platform/core/random.h"

namespace Game1 {

std::vector<int>& Utils::listAllNum() {
    static std::vector<int> scratch;
    return scratch;
}

void Utils::FindNRandomNum(std::vector<int>& listResult, int min, int max, int n) {
    listResult.clear();
    std::vector<int>& all = listAllNum();
    all.clear();
    // Counts in a wider type: with max at the largest int, an int counter would overflow before
    // the loop could end.
    for (long long v = min; v <= max; ++v) all.push_back(static_cast<int>(v));
    const int count = static_cast<int>(all.size());
    if (count == 0) return;
    for (int i = 0; i < count; ++i)
        std::swap(all[static_cast<size_t>(i)], all[static_cast<size_t>(engine::Random::range(0, count))]);
    // With 1 to 3 shuffled to 2, 3, 1 and n = 5, the result is 2, 3, 1, 2, 3.
    for (int i = 0; i < n; ++i) listResult.push_back(all[static_cast<size_t>(i % count)]);
}

float Utils::FindRandomByBoundary(float boundary) {
    const float sign = FindRandomSign();
    return sign * (engine::Random::value() - 0.5f) * 2.0f * boundary;
}

float Utils::FindRandomSign() {
    return engine::Random::value() < 0.5f ? -1.0f : 1.0f;
}

}  // namespace Game1
