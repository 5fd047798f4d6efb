#pragma once
// Random helpers of the floor game, over the engine's one shared generator.
#include <vector>

namespace Game1 {

struct Utils {
    // Fills `listResult` with `n` numbers from min … max (both included), shuffled; when n exceeds the count
    // of numbers the shuffled list repeats from its start. An empty range (max < min) leaves it empty.
    static void FindNRandomNum(std::vector<int>& listResult, int min, int max, int n);
    // A random offset in [-boundary, boundary].
    static float FindRandomByBoundary(float boundary);
    // -1 or +1.
    static float FindRandomSign();

  private:
    // The scratch list every FindNRandomNum call shares, so dealing and shaking allocate nothing.
    static std::vector<int>& listAllNum();
};

}  // namespace Game1
