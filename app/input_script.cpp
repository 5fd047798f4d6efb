/*
 * Turns lines of JSON into input events and events back into such lines, with the same field names
 * both ways. Reading takes the whole file at once, then puts each line through checks that run
 * from its nesting depth to its single fields, and the first line that fails ends the load with
 * its path and number in the error. Writing gives only the fields that the event's type uses.
 */
#include "app/input_script.h"

#include <nlohmann/json.hpp>

#include <set>
#include <sstream>

#include "platform/core/file_text.h"
#include "platform/core/utf8.h"
#include "platform/services/json_records.h"

namespace app {

// Events are appended to out as their lines pass, so after a failed check it still holds those
// from the lines before the bad one.
bool loadInputScript(const std::string& path, std::vector<engine::InputEvent>& out, std::string& error) {
    std::string text;
    if (!engine::readFileText(path, text, error)) {
        error = "cannot read input file '" + path + "': " + error;
        return false;
    }
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Blank lines are skipped after being counted, so reported numbers match the file. The \r
        // covers files with Windows line ends, where getline can leave it on the line.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        const std::string where = path + ":" + std::to_string(number) + ": ";
        if (!engine::jsonDepthWithin(line)) {
            error = where + engine::jsonTooDeepError();
            return false;
        }
        // A field given twice would silently take its last value: it is named instead.
        std::set<std::string> fields;
        std::string repeated;
        // The parser reports keys of the outermost object at depth 1, so repeats inside nested
        // values are ignored. For {"t":1,"x":2,"t":3} the third insert fails and repeated becomes
        // "t"; a later repeat does not replace it. Returning true keeps each value in the result.
        const auto noteField = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
            if (event == nlohmann::json::parse_event_t::key && depth == 1 && parsed.is_string() &&
                !fields.insert(parsed.get<std::string>()).second && repeated.empty())
                repeated = parsed.get<std::string>();
            return true;
        };
        // The false turns parse exceptions off: malformed text comes back as a discarded value.
        nlohmann::json j = nlohmann::json::parse(line, noteField, false);
        if (j.is_discarded() || !j.is_object()) {
            error = where + "not a JSON object";
            return false;
        }
        if (!repeated.empty()) {
            error = where + "\"" + engine::text::displayField(repeated) + "\" is given more than once";
            return false;
        }
        engine::InputEvent e;
        if (!j.contains("type") || !j["type"].is_string() ||
            !engine::InputEvent::parseType(j["type"].get<std::string>(), e.type)) {
            error = where + "\"type\" must be one of down, up, tap, hold, joystick, key, focus, pause";
            return false;
        }
        // An optional number of the wrong type counts as absent: "x": "5" gives 0.
        auto number_of = [&](const char* key, double fallback) {
            return j.contains(key) && j[key].is_number() ? j[key].get<double>() : fallback;
        };
        if (!j.contains("t")) {
            error = where + "\"t\" (seconds) is missing";
            return false;
        }
        if (!j["t"].is_number()) {
            error = where + "\"t\" must be a number of seconds, not " + j["t"].type_name();
            return false;
        }
        e.t = j["t"].get<double>();
        e.position = {static_cast<float>(number_of("x", 0)), static_cast<float>(number_of("y", 0))};
        e.axes = {static_cast<float>(number_of("h", 0)), static_cast<float>(number_of("v", 0))};
        e.duration = number_of("d", 0);
        if (j.contains("object") && j["object"].is_string()) e.object = j["object"].get<std::string>();
        if (j.contains("key") && j["key"].is_string()) e.key = j["key"].get<std::string>();
        if (j.contains("value") && j["value"].is_boolean()) e.value = j["value"].get<bool>();
        const bool keyEvent = e.type == engine::InputEvent::Type::Key ||
                              e.type == engine::InputEvent::Type::KeyDown ||
                              e.type == engine::InputEvent::Type::KeyUp;
        if (keyEvent && e.key.empty()) {
            error = where + "a key event needs \"key\"";
            return false;
        }
        out.push_back(std::move(e));
    }
    return true;
}

std::string inputEventToJson(const engine::InputEvent& e) {
    using Type = engine::InputEvent::Type;
    nlohmann::json j;
    j["t"] = e.t;
    j["type"] = engine::InputEvent::typeName(e.type);
    switch (e.type) {
        case Type::Down:
        case Type::Up:
        case Type::Tap:
        case Type::Hold:
        case Type::Move:
            if (!e.object.empty()) {
                j["object"] = e.object;
            } else {
                j["x"] = e.position.x;
                j["y"] = e.position.y;
            }
            if (e.type == Type::Hold) j["d"] = e.duration;
            break;
        case Type::Joystick:
            j["h"] = e.axes.x;
            j["v"] = e.axes.y;
            break;
        case Type::Key:
        case Type::KeyDown:
        case Type::KeyUp:
            j["key"] = e.key;
            break;
        case Type::Focus:
        case Type::Pause:
            j["value"] = e.value;
            break;
    }
    // Without an indent, dump writes a single line and escapes line breaks inside strings, which
    // the line-by-line reader relies on.
    return j.dump();
}

}  // namespace app
