#include "app/events_command.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <iomanip>
#include <iostream>

#include "app/options.h"
#include "platform/core/format.h"
#include "platform/services/event_store.h"

namespace app {
namespace {

// Local date and time with milliseconds.
std::string timeText(long long epochMs) {
    char ms[8];
    std::snprintf(ms, sizeof ms, ".%03lld", epochMs % 1000);
    return engine::text::localDateTime(epochMs) + ms;
}

int printEvents(const std::filesystem::path& file, size_t tail) {
    std::vector<engine::RecordedEvent> events;
    std::string error;
    if (!engine::EventStore::readLast(file, tail, events, error)) {
        std::cerr << "survival-arcade events: " << error << "\n";
        return 1;
    }
    for (const auto& e : events)
        std::cout << timeText(e.atMs) << "  " << std::left << std::setw(12) << e.service << std::setw(22)
                  << e.name << " " << e.params << "\n";
    if (events.empty()) std::cout << "no events recorded in " << file.string() << "\n";
    return 0;
}

int printSummary(const std::filesystem::path& file) {
    std::vector<engine::EventCount> counts;
    std::string error;
    if (!engine::EventStore::countByName(file, counts, error)) {
        std::cerr << "survival-arcade events: " << error << "\n";
        return 1;
    }
    long long total = 0;
    for (const auto& c : counts) total += c.count;
    std::cout << total << " events in " << file.string() << "\n";
    for (const auto& c : counts)
        std::cout << std::right << std::setw(8) << c.count << "  " << std::left << std::setw(12) << c.service
                  << c.name << "\n";
    return 0;
}

}  // namespace

int runEventsCommand(int argc, char** argv) {
    CLI::App cli{"Prints the events recorded by the local analytics and attribution services."};
    cli.name("survival-arcade events");
    size_t tail = 0;
    bool summary = false;
    std::string dataDir;
    cli.add_option("--tail", tail, "Only the last N events (default: all)")->check(CLI::PositiveNumber);
    cli.add_flag("--summary", summary, "Counts of each event name instead of the events");
    cli.add_option("--data-dir", dataDir, "The player's data folder (default: " + defaultDataDir() + ")");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "survival-arcade events: " << e.what() << "\n(see events --help)\n";
        return 2;
    }
    if (dataDir.empty()) dataDir = defaultDataDir();
    const std::filesystem::path file = std::filesystem::path(dataDir) / "events.sqlite3";
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        std::cout << "no events recorded yet (no " << file.string() << ")\n";
        return 0;
    }
    return summary ? printSummary(file) : printEvents(file, tail);
}

}  // namespace app
