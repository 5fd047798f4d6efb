/*
 * Counts scene arrivals by comparing the loaded scenes of one frame with those of the frame
 * before, then words the totals as one line. observe() has to run after each frame, as a scene
 * counts again only once a call has found it gone.
 */
#include "app/run_summary.h"

#include <cstdio>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "shell/progress/data_manager.h"

namespace app {

RunSummary::RunSummary(engine::Engine& engine) : engine_(engine) {}

void RunSummary::observe() {
    std::set<std::string> now;
    for (engine::Scene* scene : engine_.scenes().loadedScenes()) {
        const std::string& name = scene->name();
        if (!engine_.scenes().registry().byName(name)) continue;  // only scenes of the build list are played
        // The insert must come first: it keeps a scene that stays loaded in `now`, or the next
        // frame would count it as new. It also drops a second copy of the same name.
        if (!now.insert(name).second || present_.count(name)) continue;
        if (loads_[name]++ == 0) order_.push_back(name);
    }
    present_ = std::move(now);
}

std::string RunSummary::line(bool stored) const {
    // Without a data manager both results read 0.
    const DataManager* store = DataManager::Instance.get();
    const int wins = store ? store->WinsThisRun : 0, losses = store ? store->LossesThisRun : 0;
    std::string played;
    for (const std::string& name : order_) {
        if (!played.empty()) played += ", ";
        played += name;
        if (const int n = loads_.at(name); n > 1) played += " x" + std::to_string(n);
    }
    // Scene names stay out of this fixed buffer because their total length has no bound.
    char head[160];
    std::snprintf(head, sizeof head, "headless run: %llu frames, %.1f s of game time; played ",
                  static_cast<unsigned long long>(engine_.clock().frameCount), engine_.clock().unscaledTime);
    const std::string results = std::to_string(wins) + (wins == 1 ? " win, " : " wins, ") +
                                std::to_string(losses) + (losses == 1 ? " loss" : " losses");
    return std::string(head) + (played.empty() ? "no scene" : played) +
           (stored ? "; stored " + results : "; " + results + ", not stored");
}

}  // namespace app
