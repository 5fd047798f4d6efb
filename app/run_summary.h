#pragma once
// What a headless run did, as one line at its end (a run without a window would otherwise end silently):
// the scenes it played, its frames and game time, and the levels it won and lost (counted as played, so a
// count already at its limit still shows the win).
#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace app {

class RunSummary {
  public:
    explicit RunSummary(engine::Engine& engine);
    // After each frame: notes the scenes that came in since the last one.
    void observe();
    // "headless run: 3600 frames, 60.0 s of game time; played Boot, 0_Main, 14_Match_Two x2; stored 1 win, 0
    // losses"; with `stored` false the results end "..., not stored".
    std::string line(bool stored = true) const;

  private:
    engine::Engine& engine_;
    std::set<std::string> present_;     // the scenes loaded after the last frame
    std::vector<std::string> order_;    // every scene played, in the order first seen
    std::map<std::string, int> loads_;  // how many times each came in
};

}  // namespace app
