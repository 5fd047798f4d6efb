#include "app/state_dump.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <string_view>
#include <type_traits>

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/utf8.h"
#include "platform/storage/settings.h"

namespace app {

namespace {

// Texts come from the stored settings and the scenes; what is not UTF-8 is written as \xNN.
std::string printable(std::string_view text) {
    return engine::text::escapeInvalidUtf8(text);
}

template <typename T>
nlohmann::json printableValue(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>)
        return printable(value);
    else
        return value;
}

}  // namespace

std::string stateDumpJson(engine::Engine& e) {
    nlohmann::json j;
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
    j["scenes"] = nlohmann::json::array();
    for (engine::Scene* s : e.scenes().loadedScenes()) j["scenes"].push_back(printable(s->name()));
    j["active_scene"] = printable(e.scenes().activeScene() ? e.scenes().activeScene()->name() : "");
    nlohmann::json settings = nlohmann::json::object();
    for (const auto& entry : e.settings().entries()) {
        nlohmann::json v;
        v["kind"] = entry.kind;
        std::visit([&](const auto& value) { v["value"] = printableValue(value); }, entry.value);
        settings[printable(entry.key)] = v;
    }
    j["settings"] = settings;
    nlohmann::json controllers = nlohmann::json::object();
    for (engine::Behaviour* b : e.behaviours()) {
        if (!b || !b->alive()) continue;
        const std::string key = b->stateKey();
        if (key.empty()) continue;
        engine::StateFields fields;
        b->describeState(fields);
        nlohmann::json c = nlohmann::json::object();
        for (const auto& field : fields.fields()) {
            const std::string name = printable(field.first);
            std::visit([&](const auto& v) { c[name] = printableValue(v); }, field.second);
        }
        controllers[printable(key)] = c;
    }
    j["controllers"] = controllers;
    return j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool writeStateDump(engine::Engine& e, const std::string& path) {
    std::ofstream out(path, std::ios::trunc);
    if (out) out << stateDumpJson(e) << "\n";
    if (!out) {
        engine::log::error("the state dump cannot be written to '" + path + "'");
        return false;
    }
    return true;
}

}  // namespace app
