/*
 * Builds the JSON picture of a running engine, as a string or written to a file. The engine's
 * clock, frame statistics, scenes, settings and behaviours are read in turn into an ordered
 * document, with scene names, keys and text values escaped on the way in. The file writer only
 * wraps the string builder, so both give the same document.
 */
#include "app/state_dump.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <string_view>
#include <type_traits>

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/utf8.h"
#include "platform/render/render_system.h"
#include "platform/storage/settings.h"

namespace app {

namespace {

// Texts come from the stored settings and the scenes; what is not UTF-8 is written as \xNN.
std::string printable(std::string_view text) {
    return engine::text::escapeInvalidUtf8(text);
}

// Text is escaped, while numbers and booleans keep their JSON type. The choice has to be made at
// compile time, since printable() would not compile for a number.
template <typename T>
nlohmann::ordered_json printableValue(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>)
        return printable(value);
    else
        return value;
}

// What the renderer did in a frame (see engine::RenderStats).
nlohmann::ordered_json renderCounts(const engine::RenderStats& s) {
    // Every element is a pair that starts with a string, so nlohmann makes an object of the list
    // and not an array. Times go from seconds to microseconds: 0.00025 s is written as 250.
    return {{"draw_calls", s.drawCalls},
            {"instances", s.instances},
            {"triangles", s.triangles},
            {"state_changes", s.stateChanges},
            {"program_changes", s.programChanges},
            {"ui_draw_calls", s.uiDrawCalls},
            {"materials", s.materials},
            {"meshes_gathered", s.meshesGathered},
            {"meshes_culled", s.meshesCulled},
            {"gather_us", s.gatherSeconds * 1e6},
            {"render_us", s.renderSeconds * 1e6}};
}

}  // namespace

std::string stateDumpJson(engine::Engine& e) {
    nlohmann::ordered_json j;
    j["frame"] = e.clock().frameCount;
    j["time"] = e.clock().time;
    j["unscaled_time"] = e.clock().unscaledTime;
    j["run_time"] = e.clock().runTime;
    const engine::FrameStats& frames = e.frameStats();
    j["frame_times"] = {{"frames", e.clock().runFrames},
                        {"wall_seconds", frames.totalSeconds()},
                        {"mean_ms", frames.meanSeconds() * 1000.0},
                        {"p99_ms", frames.percentileSeconds(0.99) * 1000.0},
                        {"worst_ms", frames.worstSeconds() * 1000.0}};
    // An engine without a render system gets no "render" key at all, so a reader must allow for
    // its absence.
    if (engine::RenderSystem* renderer = e.system<engine::RenderSystem>())
        j["frame_times"]["render"] = {{"last", renderCounts(renderer->stats())},
                                      {"peak", renderCounts(renderer->peakStats())}};
    j["scenes"] = nlohmann::ordered_json::array();
    for (engine::Scene* s : e.scenes().loadedScenes()) j["scenes"].push_back(printable(s->name()));
    // With no active scene this is an empty string, not null.
    j["active_scene"] = printable(e.scenes().activeScene() ? e.scenes().activeScene()->name() : "");
    nlohmann::ordered_json settings = nlohmann::ordered_json::object();
    for (const auto& entry : e.settings().entries()) {
        nlohmann::ordered_json v;
        v["kind"] = entry.kind;
        // The stored value is a variant; the generic lambda is instantiated for each type it can
        // hold, and "value" takes the matching JSON type.
        std::visit([&](const auto& value) { v["value"] = printableValue(value); }, entry.value);
        settings[printable(entry.key)] = v;
    }
    j["settings"] = settings;
    nlohmann::ordered_json controllers = nlohmann::ordered_json::object();
    for (engine::Behaviour* b : e.behaviours()) {
        // The list can hold empty slots and behaviours no longer alive, and neither may be asked
        // for its state.
        if (!b || !b->alive()) continue;
        const std::string key = b->stateKey();
        // An empty key keeps a behaviour out of the dump. Keys should be unique among live
        // behaviours, as a later one replaces an earlier one's whole section.
        if (key.empty()) continue;
        engine::StateFields fields;
        b->describeState(fields);
        nlohmann::ordered_json c = nlohmann::ordered_json::object();
        for (const auto& field : fields.fields()) {
            const std::string name = printable(field.first);
            std::visit([&](const auto& v) { c[name] = printableValue(v); }, field.second);
        }
        controllers[printable(key)] = c;
    }
    j["controllers"] = controllers;
    // Indents by two and leaves non-ASCII text readable. With `replace`, a stray invalid byte
    // becomes a replacement character; the default handler would throw and lose the whole dump.
    return j.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool writeStateDump(engine::Engine& e, const std::string& path) {
    std::ofstream out(path, std::ios::trunc);
    if (out) out << stateDumpJson(e) << "\n";
    // Catches a failed open as well as a write that put the stream into an error state; the
    // document is not even built when the open failed.
    if (!out) {
        engine::log::error("the state dump cannot be written to '" + path + "'");
        return false;
    }
    return true;
}

}  // namespace app
