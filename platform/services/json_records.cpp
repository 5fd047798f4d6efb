/*
 * Turns JSON text into records or a flat map, so callers handle plain strings and integers. Both
 * readers pass the text through the same gates in order: nesting depth, syntax, then the top-level
 * type. A failed gate sets the error and returns false. The array reader fails on a member it
 * cannot hold, while the map reader steps over it.
 */
#include "platform/services/json_records.h"

#include <nlohmann/json.hpp>

#include "platform/core/format.h"

namespace engine {

// Scans the raw characters in one loop, so its stack use does not grow with the nesting. Whether
// brackets match is left to the parser. With maxDepth 2, "[[1]]" passes and "[[[1]]]" fails at its
// third bracket.
bool jsonDepthWithin(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;  // the escaped character cannot end the string
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

std::string jsonTooDeepError() {
    return "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
}

std::string JsonRecord::getString(std::string_view name) const {
    if (auto it = texts_.find(name); it != texts_.end()) return it->second;
    if (auto it = integers_.find(name); it != integers_.end()) return std::to_string(it->second);
    return {};
}

int JsonRecord::getInt(std::string_view name) const {
    if (auto it = integers_.find(name); it != integers_.end()) {
        const long long v = it->second;
        // Values outside the int range are held at the nearest limit: 3000000000 reads as
        // 2147483647.
        return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : static_cast<int>(v);
    }
    if (auto it = texts_.find(name); it != texts_.end()) return text::parseIntOr0(it->second);
    return 0;
}

bool JsonRecord::has(std::string_view name) const {
    return texts_.count(name) > 0 || integers_.count(name) > 0;
}

bool readJsonRecords(std::string_view text, std::vector<JsonRecord>& out, std::string& error) {
    out.clear();
    if (!jsonDepthWithin(text)) {
        error = jsonTooDeepError();
        return false;
    }
    // The false turns exceptions off, so bad syntax comes back as a discarded value.
    const auto parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    if (!parsed.is_array()) {
        error = "not a JSON array";
        return false;
    }
    // Records gather here and reach `out` only at the end, so a bad third element does not leave
    // the first two behind.
    std::vector<JsonRecord> records;
    for (size_t i = 0; i < parsed.size(); ++i) {
        const auto& element = parsed[i];
        if (!element.is_object()) {
            error = "element " + std::to_string(i) + " is not an object";
            return false;
        }
        JsonRecord record;
        for (const auto& [key, value] : element.items()) {
            // A null member enters neither map, so has() is false for it.
            if (value.is_null()) continue;
            if (value.is_string()) {
                record.texts_[key] = value.get<std::string>();
            } else if (value.is_number_integer()) {
                // The library holds parsed non-negative integers as unsigned 64-bit, so a value
                // above INT64_MAX is capped before the cast.
                record.integers_[key] =
                    value.is_number_unsigned()
                        ? static_cast<long long>(std::min<uint64_t>(value.get<uint64_t>(), INT64_MAX))
                        : value.get<long long>();
            } else {
                // Booleans, nested values and floating-point numbers end here, even 2.0.
                error = "element " + std::to_string(i) + ": member '" + key +
                        "' is neither a text nor an integer";
                return false;
            }
        }
        records.push_back(std::move(record));
    }
    out = std::move(records);
    return true;
}

bool readJsonTextMap(std::string_view text, std::map<std::string, std::string>& out, std::string& error,
                     std::vector<std::string>* skipped) {
    out.clear();
    if (!jsonDepthWithin(text)) {
        error = jsonTooDeepError();
        return false;
    }
    const auto parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    if (!parsed.is_object()) {
        error = "not a JSON object";
        return false;
    }
    for (const auto& [key, value] : parsed.items()) {
        if (value.is_string()) {
            out[key] = value.get<std::string>();
        } else if (value.is_number() || value.is_boolean()) {
            out[key] = value.dump();
        } else if (skipped) {
            // A null value lands here too. Keys are appended; earlier entries in `skipped` stay.
            skipped->push_back(key);
        }
    }
    return true;
}

}  // namespace engine
