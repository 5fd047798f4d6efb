/*
 * Sends the game's messages to one spdlog logger that writes to standard error and, if set, a
 * file. The level functions all go through write(), which drops lines below g_level, makes the
 * text one bounded printable line and hands it on. The threshold lives both in g_level and in the
 * logger, and setLevel() changes the two together under g_mutex.
 */
#include "platform/core/log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <mutex>

#include "platform/core/engine.h"
#include "platform/core/utf8.h"

namespace engine::log {
namespace {

std::mutex g_mutex;
Level g_level = Level::Info;

// Built on first use. Its first sink is standard error, which setFile() relies on.
spdlog::logger& logger() {
    static std::shared_ptr<spdlog::logger> instance = [] {
        auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        auto made = std::make_shared<spdlog::logger>("game", sink);
        made->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        // Matches the starting value of g_level; if the two differed, the stricter one would win.
        made->set_level(spdlog::level::info);
        made->flush_on(spdlog::level::warn);
        return made;
    }();
    return *instance;
}

spdlog::level::level_enum toSpd(Level level) {
    switch (level) {
        case Level::Trace:
            return spdlog::level::trace;
        case Level::Debug:
            return spdlog::level::debug;
        case Level::Info:
            return spdlog::level::info;
        case Level::Warn:
            return spdlog::level::warn;
        case Level::Error:
            return spdlog::level::err;
        case Level::Off:
            return spdlog::level::off;
    }
    return spdlog::level::info;
}

// A line longer than this is cut: a field from outside that slipped through unbounded cannot flood the log.
constexpr size_t kLineBytes = 4096;

// The level is tested first, so suppressed messages cost no text processing.
void write(Level level, std::string_view message) {
    if (level < g_level) return;
    // One entry is one printable line, whatever text from outside it carries.
    const std::string line = text::displayField(message, kLineBytes);
    // The line is passed as an argument, not as the format, so braces in a message print as they
    // are.
    logger().log(toSpd(level), "{}", line);
}

}  // namespace

void setLevel(Level level) {
    std::lock_guard lock(g_mutex);
    g_level = level;
    logger().set_level(toSpd(level));
}

Level level() {
    return g_level;
}

// Exact, lower-case match; `out` is unchanged on failure.
bool parseLevel(std::string_view text, Level& out) {
    static constexpr std::pair<std::string_view, Level> names[] = {
        {"trace", Level::Trace}, {"debug", Level::Debug}, {"info", Level::Info},
        {"warn", Level::Warn},   {"error", Level::Error}, {"off", Level::Off}};
    for (const auto& [name, value] : names) {
        if (name == text) {
            out = value;
            return true;
        }
    }
    return false;
}

void setFile(const std::string& path) {
    std::lock_guard lock(g_mutex);
    auto& sinks = logger().sinks();
    // Keeps only standard error, so setting a second file replaces the first.
    if (sinks.size() > 1) sinks.resize(1);
    if (!path.empty()) {
        try {
            sinks.push_back(std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, false));
        } catch (const spdlog::spdlog_ex& e) {
            // The failed sink was never added, so this goes to standard error and logging
            // continues without a file.
            logger().error("log file {} cannot be opened: {}", path, e.what());
        }
    }
}

void trace(std::string_view message) {
    write(Level::Trace, message);
}
void debug(std::string_view message) {
    write(Level::Debug, message);
}
void info(std::string_view message) {
    write(Level::Info, message);
}
void warn(std::string_view message) {
    write(Level::Warn, message);
}
void error(std::string_view message) {
    write(Level::Error, message);
}

// The engine remembers which keys were reported; with none running there is no such memory.
bool firstOccurrence(std::string_view key) {
    Engine* engine = Engine::currentOrNull();
    return !engine || engine->firstReport(key);
}

}  // namespace engine::log
