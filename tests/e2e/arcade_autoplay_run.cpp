/*
 * Runs the game executable headless with bots or recorded inputs and judges it by the JSON state
 * it dumps at the end. FixedStepArgs builds the command line, and RunForStateDump runs it and
 * parses the dump, which AutoplayRun::Setting then reads. Each run keeps its saved data under
 * "data" in a folder, so runs given the same folder share their settings.
 */
#include "tests/e2e/arcade_autoplay_run.h"

#include "platform/storage/settings.h"
#include "tests/support/harness.h"

namespace test {

// A setting absent from the dump reads as 0, just like one stored as 0. The dump must hold a
// "settings" object, so call this only after a run that succeeded.
int AutoplayRun::Setting(const std::string& key) const {
    const auto& settings = dump["settings"];
    return settings.contains(key) ? settings[key]["value"].get<int>() : 0;
}

// Reads the count after the scene's first mention in the output: "<scene> x3" gives 3, the bare
// name 1, and no mention 0.
int LevelsPlayed(const std::string& out, const std::string& scene) {
    const auto at = out.find(scene);
    if (at == std::string::npos) return 0;
    const auto rest = out.substr(at + scene.size());
    return rest.rfind(" x", 0) == 0 ? std::stoi(rest.substr(2)) : 1;
}

::testing::AssertionResult RunForStateDump(const std::vector<std::string>& args,
                                           const std::filesystem::path& dump, nlohmann::json& state,
                                           int timeoutSeconds) {
    // The exit code is checked before the dump, so a crashed run fails with its own error output
    // and not with a JSON error.
    const auto run = runGameExe(args, timeoutSeconds);
    if (run.exitCode != 0) return ::testing::AssertionFailure() << "exit " << run.exitCode << "\n" << run.err;
    try {
        state = nlohmann::json::parse(readFile(dump));
    } catch (const std::exception& e) {
        return ::testing::AssertionFailure() << "the dump is not JSON: " << e.what();
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult RunAutoplay(const char* scene, const char* mode, const char* seed,
                                       const char* seconds, AutoplayRun& out) {
    TempDir dir;
    const auto dump = dir.path() / "s.json";
    return RunForStateDump(
        {"--headless", "--scene", scene, "--autoplay", mode, "--seed", seed, "--seconds", seconds,
         "--data-dir", (dir.path() / "data").string(), "--dump-state", dump.string()},
        dump, out.dump);
}

// The order counts: ReplaysToTheSameSettings removes the "--autoplay" pair by its position, 4 and
// 5. A step of 0.02 makes 50 updates to a game second, whatever the machine's speed.
std::vector<std::string> FixedStepArgs(const char* scene, const std::filesystem::path& folder,
                                       const char* mode, const char* seed, const char* seconds) {
    return {"--headless",   "--offline",
            "--scene",      scene,
            "--autoplay",   mode,
            "--seed",       seed,
            "--fixed-dt",   "0.02",
            "--seconds",    seconds,
            "--data-dir",   (folder / "data").string(),
            "--dump-state", (folder / "s.json").string()};
}

::testing::AssertionResult PlayFixedStep(const char* scene, const std::filesystem::path& folder,
                                         const char* mode, const char* seed, AutoplayRun& out,
                                         const char* seconds) {
    return RunForStateDump(FixedStepArgs(scene, folder, mode, seed, seconds), folder / "s.json", out.dump);
}

// Writes to the same "data" folder that FixedStepArgs passes to the game, so a value stored before
// PlayFixedStep with that folder is there when the run starts.
void StoreSetting(const std::filesystem::path& folder, const std::string& key, int value) {
    HarnessOptions options;
    options.dataDir = folder / "data";
    Harness h(options);
    h.engine().settings().setInt(key, value);
    h.engine().settings().flush();
}

::testing::AssertionResult ReplaysToTheSameSettings(const char* scene, const char* seed,
                                                    const char* seconds) {
    TempDir dir;
    const auto inputs = dir.path() / "inputs.jsonl";
    // The two runs use separate folders, "a" and "b", so the replay doesn't start with the
    // progress the recorded run saved.
    std::vector<std::string> record = FixedStepArgs(scene, dir.path() / "a", "win", seed, seconds);
    record.insert(record.end(), {"--record", inputs.string()});
    nlohmann::json first, second;
    if (auto ran = RunForStateDump(record, dir.path() / "a" / "s.json", first); !ran) return ran;
    if (readFile(inputs).empty()) return ::testing::AssertionFailure() << "nothing was recorded";
    // The data folder is new, so one win leaves the counter at exactly 1. Without this check, two
    // runs that both achieved nothing would compare as equal.
    if (AutoplayRun{first}.Setting(std::string(scene) + "_Win") != 1)
        return ::testing::AssertionFailure() << "the recorded run did not win";
    std::vector<std::string> replay = FixedStepArgs(scene, dir.path() / "b", "win", seed, seconds);
    // Erases the half-open range 4 to 6, which is "--autoplay" and its mode; the seed and step
    // stay, as the replay needs the same ones.
    replay.erase(replay.begin() + 4, replay.begin() + 6);  // no bots: the recorded inputs play
    replay.insert(replay.end(), {"--input", inputs.string()});
    if (auto ran = RunForStateDump(replay, dir.path() / "b" / "s.json", second); !ran) return ran;
    // These two entries are dropped from both dumps, so they can't make otherwise equal runs
    // differ.
    for (auto* dump : {&first, &second})
        for (const char* key : {"UserID", "SessionStart"}) (*dump)["settings"].erase(key);
    if (first["settings"] != second["settings"])
        return ::testing::AssertionFailure()
               << "recorded " << first["settings"].dump() << "\nreplayed " << second["settings"].dump();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult PlayRandom(const char* scene, const std::filesystem::path& folder,
                                      const std::string& seed, const char* seconds, AutoplayRun& out,
                                      int& levels) {
    // Runs the game directly because RunForStateDump doesn't hand back the standard output, which
    // LevelsPlayed needs.
    const auto run = runGameExe(FixedStepArgs(scene, folder, "random", seed.c_str(), seconds));
    if (run.exitCode != 0) return ::testing::AssertionFailure() << "exit " << run.exitCode << "\n" << run.err;
    // With exceptions turned off, a bad dump comes back as a discarded value, tested next. On that
    // failure `levels` keeps the caller's value.
    out.dump = nlohmann::json::parse(readFile(folder / "s.json"), nullptr, false);
    if (out.dump.is_discarded()) return ::testing::AssertionFailure() << "the dump is not JSON";
    levels = LevelsPlayed(run.out, scene);
    return ::testing::AssertionSuccess();
}

}  // namespace test
