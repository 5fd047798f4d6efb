#include "tests/e2e/arcade_autoplay_run.h"

#include "tests/support/harness.h"

namespace test {

int AutoplayRun::Setting(const std::string& key) const {
    const auto& settings = dump["settings"];
    return settings.contains(key) ? settings[key]["value"].get<int>() : 0;
}

int LevelsPlayed(const std::string& out, const std::string& scene) {
    const auto at = out.find(scene);
    if (at == std::string::npos) return 0;
    const auto rest = out.substr(at + scene.size());
    return rest.rfind(" x", 0) == 0 ? std::stoi(rest.substr(2)) : 1;
}

::testing::AssertionResult RunForStateDump(const std::vector<std::string>& args,
                                           const std::filesystem::path& dump, nlohmann::json& state,
                                           int timeoutSeconds) {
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

::testing::AssertionResult RandomRunStoresAtMostOneResultPerLevel(const std::string& scene, int seed) {
    TempDir dir;
    const auto dump = dir.path() / "s.json";
    const auto run =
        runGameExe({"--headless", "--offline", "--scene", scene, "--autoplay", "random", "--seed",
                    std::to_string(seed), "--fixed-dt", "0.02", "--seconds", "200", "--data-dir",
                    (dir.path() / "data").string(), "--dump-state", dump.string()});
    if (run.exitCode != 0) return ::testing::AssertionFailure() << "exit " << run.exitCode << "\n" << run.err;
    AutoplayRun state{nlohmann::json::parse(readFile(dump), nullptr, false)};
    if (state.dump.is_discarded()) return ::testing::AssertionFailure() << "the dump is not JSON";
    const int results = state.Setting(scene + "_Win") + state.Setting(scene + "_Lose");
    const int levels = LevelsPlayed(run.out, scene);
    if (results > levels)
        return ::testing::AssertionFailure() << results << " results stored for " << levels << " levels\n"
                                             << run.out;
    return ::testing::AssertionSuccess();
}

}  // namespace test
