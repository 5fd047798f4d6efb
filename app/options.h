#pragma once
// The command line of the game executable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/services_config.h"

namespace app {

struct Options {
    bool headless = false;
    std::optional<long long> frames;
    std::optional<double> seconds;  // seconds of the run (game time, and any time in the background)
    uint64_t seed = 1;
    std::optional<double> fixedDt;
    std::string dataDir;
    std::string scene;
    std::string autoplay;  // "", "win", "lose", "random"
    std::string language;  // "", "zh", "en" (--lang)
    std::string inputFile;
    std::string recordFile;
    std::string dumpStateFile;
    bool offline = false;
    std::string logLevel = "info";
    std::string window = "540x960";
    std::string font;
    bool showFps = false;
    std::optional<int> fps;  // the window's frame-rate cap; 0: uncapped; unset: the display's refresh rate
    bool inputOnly = false;  // with --input: the window's pointer, key and focus events are not heard
    std::vector<std::string> screenshots;  // FRAME:FILE
    bool version = false;
    // The local outside services.
    std::optional<double> adsFill;     // fill rate 0..1 of advertisement loads
    std::optional<double> adsLatency;  // seconds an advertisement load takes
    std::string adsFail;               // "", "none", "load" or "display"
    std::string remoteConfigStatus;    // "", "ok", "fail", "throttled" or "pending"
    std::string servicesConfig;  // the services' keys file (default: config/services.json of the source tree)
};

// Parses argv. On --help or --version prints and sets `exitCode` 0; on a wrong option prints a clear message
// and sets `exitCode` 2. Returns the options when the game should run.
std::optional<Options> parseOptions(int argc, char** argv, int& exitCode);

// How the local outside services behave in this run.
engine::ServicesConfig servicesConfigFrom(const Options& options);

// The player's data folder: $XDG_DATA_HOME/survival-arcade, else ~/.local/share/survival-arcade.
std::string defaultDataDir();

}  // namespace app
