/*
 * Lists what the event store holds for one data folder, either event by event or as totals per
 * name. The command line is parsed first, then the folder is settled and the file looked for, and
 * only then does one of the two printers read it through the event store. Output goes to stdout
 * and errors to stderr, and the printer's result becomes the exit code.
 */
#include "app/events_command.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <limits>

#include "app/option_checks.h"
#include "app/options.h"
#include "platform/core/format.h"
#include "platform/core/utf8.h"
#include "platform/services/event_store.h"

namespace app {
namespace {

// A file written by another program may hold bytes that are not UTF-8 or control bytes (an escape that
// would drive the terminal, a NUL): both are printed as \xNN.
std::string printable(const std::string& text) {
    return engine::text::escapeForDisplay(text);
}

// Local date and time with milliseconds. A time before 1970 (a clock set wrong) is still a time: the
// milliseconds count forward from the second below it.
std::string timeText(long long epochMs) {
    // In C++ the remainder of a negative number is negative, hence the second step. For epochMs =
    // -1 it gives -1, then 999, and the date is taken from -1000, so the text ends in .999.
    const long long ms = ((epochMs % 1000) + 1000) % 1000;
    char digits[8];
    std::snprintf(digits, sizeof digits, ".%03lld", ms);
    return engine::text::localDateTime(epochMs - ms) + digits;
}

int printEvents(const std::filesystem::path& file, size_t tail) {
    std::vector<engine::RecordedEvent> events;
    std::string error;
    if (!engine::EventStore::readLast(file, tail, events, error)) {
        std::cerr << "survival-arcade events: " << error << "\n";
        return 1;
    }
    // Escaping comes before padding, so the column width counts the characters really printed.
    for (const auto& e : events)
        std::cout << timeText(e.atMs) << "  " << std::left << std::setw(12) << printable(e.service)
                  << std::setw(22) << printable(e.name) << " " << printable(e.params) << "\n";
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
        std::cout << std::right << std::setw(8) << c.count << "  " << std::left << std::setw(12)
                  << printable(c.service) << printable(c.name) << "\n";
    return 0;
}

}  // namespace

int runEventsCommand(int argc, char** argv) {
    CLI::App cli{"Prints the events recorded by the local analytics and attribution services."};
    cli.name("survival-arcade events");
    size_t tail = 0;
    bool summary = false;
    std::string dataDir;
    // The range starts at 1, so a tail of 0 can only be the untouched default, meaning no limit.
    cli.add_option("--tail", tail, "Only the last N events (default: all)")
        ->check(WholeNumberIn(1, std::numeric_limits<size_t>::max()));
    cli.add_flag("--summary", summary, "Counts of each event name instead of the events")->check(FlagValue());
    cli.add_option("--data-dir", dataDir, "The player's data folder (default: " + defaultDataDir() + ")")
        ->check(NonEmptyPath());
    // CallForHelp is itself a ParseError, so it has to be caught first; otherwise asking for help
    // would end as a wrong option with code 2.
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
    // The counts cover the whole file; tail reaches only printEvents.
    return summary ? printSummary(file) : printEvents(file, tail);
}

}  // namespace app
