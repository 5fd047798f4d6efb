/*
 * Turns the command line into an Options value, or into an exit code when the game should not run.
 * Parsing goes in stages: CLI11 checks and converts each option into its field, then --version may
 * end the run, then the formats that have no validator (--screenshot and --window) are checked by
 * hand, and last the data folder gets its default. A failure at any stage prints to stderr, sets
 * exit code 2 and returns nothing, so a caller reads the exit code only when no options come back.
 * The two other functions work out the default data folder and pass the service choices on to the
 * engine.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <limits>

#include "app/option_checks.h"

namespace app {

// A variable that is set but empty counts as unset, otherwise the folder would land at the root of
// the file system. With XDG_DATA_HOME empty and HOME=/home/u the result is
// /home/u/.local/share/survival-arcade; with neither, a folder relative to the working directory.
std::string defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/survival-arcade";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/survival-arcade";
    return ".survival-arcade";
}

// Fills in no defaults: an unset fill rate or an empty status goes on as it is, so that "not
// given" stays distinct from a given 0.
engine::ServicesConfig servicesConfigFrom(const Options& o) {
    engine::ServicesConfig c;
    c.keysFile = o.servicesConfig;
    c.adsFill = o.adsFill;
    c.adsLatency = o.adsLatency;
    c.adsFail = o.adsFail;
    c.remoteConfigStatus = o.remoteConfigStatus;
    return c;
}

std::optional<Options> parseOptions(int argc, char** argv, int& exitCode) {
    // The count validator works in uint64_t but --frames is stored in a long long, so this bound
    // refuses what the field could not hold.
    constexpr uint64_t kLongMax = std::numeric_limits<long long>::max();
    constexpr double kMaxSeconds = 1e9;     // some 30 years of game time
    constexpr double kMinFrameTime = 1e-4;  // 10000 frames a second
    constexpr double kMaxFrameTime = 1.0;   // one frame a second (a frame's step is capped at 1/3 s anyway)
    Options o;
    // Options are bound to the fields of `o` by reference and written only during cli.parse, so
    // `o` must be declared first and outlive `cli`.
    CLI::App cli{"Survival Arcade: short survival mini-games, one menu, stars and cash."};
    cli.add_flag("--headless", o.headless, "Run without a window or sound device (null backends)")
        ->check(FlagValue());
    cli.add_option("--frames", o.frames, "Stop after N frames")->check(WholeNumberIn(0, kLongMax));
    cli.add_option("--seconds", o.seconds,
                   "Stop after S seconds of the run (game time, and any time in the background)")
        ->check(FiniteNumberIn(0, kMaxSeconds));
    // capture_default_str copies the field's value at this moment for the help text, so the
    // default has to be in Options already.
    cli.add_option("--seed", o.seed, "Seed of the shared random generator")
        ->check(WholeNumberIn(0, std::numeric_limits<uint64_t>::max()))
        ->capture_default_str();
    cli.add_option("--fixed-dt", o.fixedDt, "Advance every frame by S seconds (default headless: 1/60)")
        ->check(FiniteNumberIn(kMinFrameTime, kMaxFrameTime));
    cli.add_option("--data-dir", o.dataDir, "The player's data folder (default: " + defaultDataDir() + ")")
        ->check(NonEmptyPath());
    cli.add_option("--scene", o.scene, "Enter one scene directly, as if chosen from the menu");
    // expected(0, 1) lets the option stand bare; the fallback after parsing covers a value left
    // empty.
    cli.add_option("--autoplay", o.autoplay, "Let the bots play: win, lose or random")
        ->expected(0, 1)
        ->default_str("win")
        ->check(CLI::IsMember({"win", "lose", "random"}));
    cli.add_option("--lang", o.language,
                   "The game's language: zh or en (default: the stored choice, else LANG)")
        ->check(CLI::IsMember({"zh", "en"}));
    cli.add_option("--input", o.inputFile, "Replay recorded inputs from a JSON-lines file")
        ->check(CLI::ExistingFile);
    // A recording is output, so the path need not exist yet, unlike the file of --input.
    cli.add_option("--record", o.recordFile, "Record the inputs of this run to a JSON-lines file")
        ->check(NonEmptyPath());
    cli.add_option("--dump-state", o.dumpStateFile,
                   "Write settings, scenes and controller states as JSON at exit")
        ->check(NonEmptyPath());
    cli.add_flag("--offline", o.offline, "Act as if the network were unreachable")->check(FlagValue());
    cli.add_option("--log-level", o.logLevel, "trace, debug, info, warn, error or off")
        ->check(CLI::IsMember({"trace", "debug", "info", "warn", "error", "off"}))
        ->capture_default_str();
    cli.add_option("--window", o.window, "Window size WxH")->capture_default_str();
    cli.add_option("--font", o.font, "A font file with CJK glyphs (default: found through fontconfig)");
    cli.add_flag("--show-fps", o.showFps, "Show the frame-time readout (F1 toggles it)")->check(FlagValue());
    cli.add_option("--fps", o.fps,
                   "Cap the window's frame rate at N frames a second; 0: uncapped (default: the display's "
                   "refresh rate, else 60; with --fixed-dt: uncapped)")
        ->check(WholeNumberIn(0, 1000));
    cli.add_flag("--input-only", o.inputOnly,
                 "With --input: play the file's events only; the window's pointer, key and focus events are "
                 "not heard (a replay for screenshots)")
        ->check(FlagValue());
    cli.add_option("--screenshot", o.screenshots,
                   "Capture frame FRAME of a windowed run to FILE (FRAME:FILE)");
    cli.add_option("--ads-fill", o.adsFill,
                   "Fill rate 0..1 of the local ad service's loads (default: ads.json, else 1)")
        ->check(FiniteNumberIn(0, 1));
    cli.add_option("--ads-latency", o.adsLatency,
                   "Seconds one advertisement load takes (default: ads.json, else 1)")
        ->check(FiniteNumberIn(0, kMaxSeconds));
    cli.add_option("--ads-fail", o.adsFail, "Make advertisements fail: display, load or none")
        ->check(CLI::IsMember({"display", "load", "none"}));
    cli.add_option("--remote-config-status", o.remoteConfigStatus,
                   "How the remote-configuration fetch ends: ok, fail, throttled or pending")
        ->check(CLI::IsMember({"ok", "fail", "throttled", "pending"}));
    cli.add_option("--services-config", o.servicesConfig,
                   "The services' keys file (default: config/services.json beside the build)")
        ->check(CLI::ExistingFile);
    cli.add_flag("--version", o.version, "Print the version and exit")->check(FlagValue());
    // CLI11 derives CallForHelp from ParseError, so its handler must come first; the other way
    // round, --help would be reported as a wrong option with exit code 2.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        exitCode = cli.exit(e);
        return std::nullopt;
    } catch (const CLI::ParseError& e) {
        std::cerr << "survival-arcade: " << e.what() << "\n(see --help)\n";
        exitCode = 2;
        return std::nullopt;
    }
    // Comes after the parse, so a wrong option beside --version still gives 2, but before the
    // checks below, so a bad --window does not stop the version from printing.
    if (o.version) {
        std::cout << "survival-arcade " << SURVIVAL_ARCADE_VERSION << "\n";
        exitCode = 0;
        return std::nullopt;
    }
    // An empty string means no autoplay, so a bare --autoplay has to become "win"; the count tells
    // it from an option never given.
    if (cli.count("--autoplay") && o.autoplay.empty()) o.autoplay = "win";
    for (const auto& shot : o.screenshots) {
        const auto colon = shot.find(':');
        // Needs digits, a colon and a file name. In 120:a.png the first non-digit is at 3, as is
        // the first colon, so it passes; 12a:b fails with 2 against 3, and "5:" has nothing after
        // the colon. Later colons belong to the file name.
        if (colon == std::string::npos || colon == 0 || colon + 1 >= shot.size() ||
            shot.find_first_not_of("0123456789") != colon) {
            std::cerr << "survival-arcade: --screenshot wants FRAME:FILE, got '" << shot << "'\n";
            exitCode = 2;
            return std::nullopt;
        }
    }
    // The default 540x960 goes through this check too. The numbers serve only the check: the
    // options keep the window size as text.
    int w = 0, h = 0;
    if (std::sscanf(o.window.c_str(), "%dx%d", &w, &h) != 2 || w < 64 || h < 64 || w > 8192 || h > 8192) {
        std::cerr << "survival-arcade: --window wants WxH (64..8192), got '" << o.window << "'\n";
        exitCode = 2;
        return std::nullopt;
    }
    // Empty here can only mean that --data-dir was not given, since its validator refuses an empty
    // path.
    if (o.dataDir.empty()) o.dataDir = defaultDataDir();
    exitCode = 0;
    return o;
}

}  // namespace app
