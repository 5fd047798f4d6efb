#pragma once
// How the local ad service behaves: read from "<data dir>/ads.json", then the command line's overrides.
//   { "init_latency": 0.5, "load_latency": 1.0, "fill": 1.0, "fail": "none",
//     "interstitial_seconds": 5, "rewarded_seconds": 5, "reward_after_close": false,
//     "banner_refresh_seconds": 30, "revenue": { "rewarded": 0.012, "interstitial": 0.006, "banner": 0.0004 }
//     }
// Times are seconds of real time. A missing file means the defaults; a malformed one (or a value out of
// range) is a log line and the default for what could not be read.
#include <filesystem>
#include <string>

#include "platform/services/services_config.h"

namespace engine {

struct LocalAdSettings {
    enum class Failure { None, Load, Display };

    double initLatency = 0.5;  // initialisation
    double loadLatency = 1.0;  // one load of any format
    double fill = 1.0;         // chance that a load gets an advertisement
    Failure fail = Failure::None;
    double interstitialSeconds = 5;  // countdown before the close control
    double rewardedSeconds = 5;      // watching time that earns the reward
    bool rewardAfterClose = false;   // report the reward after the close instead of before it
    double bannerRefreshSeconds = 30;
    double revenueRewarded = 0.012;
    double revenueInterstitial = 0.006;
    double revenueBanner = 0.0004;

    // The file's values (defaults where it has none), then those of `config`.
    static LocalAdSettings load(const std::filesystem::path& file, const ServicesConfig& config);
    // "none", "load", "display"; false when unknown.
    static bool parseFailure(const std::string& text, Failure& out);
};

}  // namespace engine
