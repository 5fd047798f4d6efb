// Cost of one durable flush of the stored settings: 50 keys changed since the last flush (about what a
// level end with its progress record and counters writes), over a profile of 300 stored values.
// Run: build/bench/bench_settings_flush   (the median is among the reported aggregates)
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/storage/settings.h"

namespace {

namespace fs = std::filesystem;

void BM_SettingsFlush50ChangedKeys(benchmark::State& state) {
    std::string pattern = (fs::temp_directory_path() / "settings-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const fs::path folder = pattern;
    {
        auto settings = engine::Settings::open(folder / "settings.sqlite3");
        for (int i = 0; i < 300; ++i) settings->setInt("profile_" + std::to_string(i), i);
        if (!settings->flush()) state.SkipWithError("first flush failed");

        int round = 0;
        for (auto _ : state) {
            ++round;
            for (int i = 0; i < 50; ++i) {
                const std::string key = "changed_" + std::to_string(i);
                switch (i % 3) {
                    case 0:
                        settings->setInt(key, round + i);
                        break;
                    case 1:
                        settings->setFloat(key, static_cast<float>(round) * 0.5f + static_cast<float>(i));
                        break;
                    default:
                        settings->setString(key, "value " + std::to_string(round));
                }
            }
            const auto start = std::chrono::steady_clock::now();
            const bool flushed = settings->flush();
            const auto stop = std::chrono::steady_clock::now();
            if (!flushed) {
                state.SkipWithError("flush failed");
                break;
            }
            state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
        }
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
}

BENCHMARK(BM_SettingsFlush50ChangedKeys)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
