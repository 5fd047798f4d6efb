#include "tests/e2e/arcade_autoplay_run.h"

#include "platform/storage/settings.h"
#include "tests/support/harness.h"

namespace test {

int AutoplayRun::Setting(const std::string& key) const {
    const auto& settings = dump["settings"];
    return settings.contains(key) ? settings[key]["value"].get<int>() : 0;
}

::testing::AssertionResult RunForStateDump(const std::vector<std::string>& args,
                                           const std::filesystem::path& dump, nlohmann::json& state) {
    const auto run = runGameExe(args);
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

::testing::AssertionResult RandomRunsKeepOneResultPerLevel(const char* scene,
                                                           const std::vector<const char*>& seeds,
                                                           const char* seconds) {
    for (const char* seed : seeds) {
        TempDir dir;
        const auto run = runGameExe(FixedStepArgs(scene, dir.path(), "random", seed, seconds));
        if (run.exitCode != 0)
            return ::testing::AssertionFailure() << "seed " << seed << ": exit " << run.exitCode << "\n"
                                                 << run.err;
        if (run.err.find("ignored: the level is already") != std::string::npos ||
            run.out.find("ignored: the level is already") != std::string::npos)
            return ::testing::AssertionFailure() << "seed " << seed << ": a level reported a second result";
        nlohmann::json dump;
        try {
            dump = nlohmann::json::parse(readFile(dir.path() / "s.json"));
        } catch (const std::exception& e) {
            return ::testing::AssertionFailure() << "seed " << seed << ": the dump is not JSON: " << e.what();
        }
    }
    return ::testing::AssertionSuccess();
}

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
    std::vector<std::string> record = FixedStepArgs(scene, dir.path() / "a", "win", seed, seconds);
    record.insert(record.end(), {"--record", inputs.string()});
    nlohmann::json first, second;
    if (auto ran = RunForStateDump(record, dir.path() / "a" / "s.json", first); !ran) return ran;
    if (!first["settings"].contains(std::string(scene) + "_Win"))
        return ::testing::AssertionFailure() << "the recorded run did not win";
    std::vector<std::string> replay = FixedStepArgs(scene, dir.path() / "b", "win", seed, seconds);
    replay.erase(replay.begin() + 4, replay.begin() + 6);  // no bots: the recorded inputs play
    replay.insert(replay.end(), {"--input", inputs.string()});
    if (auto ran = RunForStateDump(replay, dir.path() / "b" / "s.json", second); !ran) return ran;
    for (auto* dump : {&first, &second})
        for (const char* key : {"UserID", "SessionStart"}) (*dump)["settings"].erase(key);
    if (first["settings"] != second["settings"])
        return ::testing::AssertionFailure()
               << "recorded " << first["settings"].dump() << "\nreplayed " << second["settings"].dump();
    return ::testing::AssertionSuccess();
}

}  // namespace test
