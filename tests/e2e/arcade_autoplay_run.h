#pragma once
// An arcade mini-game played by its autoplay bot in the real executable: headless, entered with --scene, from
// a fresh data folder, with the state dump read back.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace test {

struct AutoplayRun {
    nlohmann::json dump;
    // A stored int setting of the run (0 when it was never written).
    int Setting(const std::string& key) const;
};

// Runs the game executable with `args`, which make it write its state dump to `dump`, and reads the dump.
// `timeoutSeconds` bounds the run (window runs take longer than headless ones).
::testing::AssertionResult RunForStateDump(const std::vector<std::string>& args,
                                           const std::filesystem::path& dump, nlohmann::json& state,
                                           int timeoutSeconds = 120);

// A headless, offline run of `scene` played `seconds` by the random bots (which tap anything, retry and next
// included, so several levels may be played), as FixedStepArgs sets it up in `folder`; `levels` is how many
// levels of the scene it played.
::testing::AssertionResult PlayRandom(const char* scene, const std::filesystem::path& folder,
                                      const std::string& seed, const char* seconds, AutoplayRun& out,
                                      int& levels);

// How many times a headless run's closing line says `scene` came in ("13_Tug_Of_War x3", or once; 0 when
// it never did).
int LevelsPlayed(const std::string& out, const std::string& scene);

::testing::AssertionResult RunAutoplay(const char* scene, const char* mode, const char* seed,
                                       const char* seconds, AutoplayRun& out);

// The options of a bot run of `scene` as a studio checks it: headless, offline, on a fixed frame time of
// 0.02 s, its data in `folder`/data and its state dump in `folder`/s.json.
std::vector<std::string> FixedStepArgs(const char* scene, const std::filesystem::path& folder,
                                       const char* mode, const char* seed, const char* seconds);
::testing::AssertionResult PlayFixedStep(const char* scene, const std::filesystem::path& folder,
                                         const char* mode, const char* seed, AutoplayRun& out,
                                         const char* seconds = "200");
// Writes one stored int setting into the data folder `folder`/data before a run.
void StoreSetting(const std::filesystem::path& folder, const std::string& key, int value);
// A level of `scene` recorded with --record during a win-bot run, then replayed with --input on the same
// seed and frame time: true when the recording wins the level and both end with the same stored settings (the
// run's identity aside).
::testing::AssertionResult ReplaysToTheSameSettings(const char* scene, const char* seed, const char* seconds);

}  // namespace test
