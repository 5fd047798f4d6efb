/*
 * Fills a ServiceKeys value in two passes: first the JSON settings file, then the environment, so
 * a variable wins over the file. Problems with the file are logged and loading goes on, so the
 * result may hold empty fields. The file path comes from a separate search that starts at the
 * running executable, and an empty path means none was found. Loading does not check the shape of
 * a key; the well-formedness tests are separate calls for the caller.
 */
#include "platform/services/service_keys.h"

#include <unistd.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "platform/core/file_text.h"
#include "platform/core/log.h"
#include "platform/services/json_records.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

bool allOf(std::string_view text, size_t length, bool (*allowed)(char)) {
    if (text.size() != length) return false;
    for (char c : text)
        if (!allowed(c)) return false;
    return true;
}

// Spelled out as ranges because std::isalnum depends on the locale and is undefined for negative
// char values.
bool isAsciiAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Reads one key of the file; what is not a text stays empty, with a line that names the field (never a
// value).
void readField(const nlohmann::json& section, const char* sectionName, const char* field, std::string& out) {
    // An absent field or a section that is not an object leaves `out` as it was, without a log
    // line.
    if (!section.is_object() || !section.contains(field)) return;
    const auto& value = section[field];
    if (value.is_string()) {
        out = value.get<std::string>();
    } else {
        log::error(std::string("services settings: ") + sectionName + "." + field + " is not a text");
    }
}

}  // namespace

ServiceKeys loadServiceKeys(const fs::path& file,
                            const std::function<std::optional<std::string>(const char*)>& getenv) {
    ServiceKeys keys;
    if (file.empty()) {
        log::warn(
            "services settings: no services settings file found; the services need their keys from the "
            "environment");
    } else {
        std::string text, error;
        const bool read = readFileText(file, text, error);
        // The depth is checked before parsing, so deeply nested text never reaches the parser.
        const bool shallow = read && jsonDepthWithin(text);
        // With exceptions turned off, malformed text gives a discarded value, which is tested
        // below.
        const auto parsed = shallow ? nlohmann::json::parse(text, nullptr, false) : nlohmann::json();
        // The order matters: after a failed read or depth check `parsed` is null and would
        // otherwise be reported as not an object.
        if (!read) {
            log::error("services settings: '" + file.string() + "' cannot be read (" + error + ")");
        } else if (!shallow) {
            log::error("services settings: '" + file.string() + "' is " + jsonTooDeepError() +
                       "; its keys are not used");
        } else if (parsed.is_discarded() || !parsed.is_object()) {
            log::error("services settings: '" + file.string() +
                       "' is not a JSON object; its keys are not used");
        } else {
            const auto ads = parsed.value("ads", nlohmann::json::object());
            const auto attribution = parsed.value("attribution", nlohmann::json::object());
            readField(ads, "ads", "application_key", keys.adsApplicationKey);
            readField(ads, "ads", "ad_unit_rewarded", keys.adUnitRewarded);
            readField(ads, "ads", "ad_unit_interstitial", keys.adUnitInterstitial);
            readField(ads, "ads", "ad_unit_banner", keys.adUnitBanner);
            readField(attribution, "attribution", "developer_key", keys.attributionDeveloperKey);
            log::debug("services settings read from '" + file.string() + "'");
        }
    }
    // The targets point into `keys`, and this pass runs even when the file was missing or
    // rejected.
    const std::pair<const char*, std::string*> overrides[] = {
        {"SURVIVAL_ARCADE_ADS_APPLICATION_KEY", &keys.adsApplicationKey},
        {"SURVIVAL_ARCADE_AD_UNIT_REWARDED", &keys.adUnitRewarded},
        {"SURVIVAL_ARCADE_AD_UNIT_INTERSTITIAL", &keys.adUnitInterstitial},
        {"SURVIVAL_ARCADE_AD_UNIT_BANNER", &keys.adUnitBanner},
        {"SURVIVAL_ARCADE_ATTRIBUTION_DEV_KEY", &keys.attributionDeveloperKey},
    };
    for (const auto& [name, target] : overrides) {
        // Tests whether the variable is set, not whether it has text: one set to "" replaces the
        // file's key with an empty one.
        if (auto value = getenv(name)) {
            *target = *value;
            log::debug(std::string("services settings: ") + name + " taken from the environment");
        }
    }
    return keys;
}

ServiceKeys loadServiceKeys(const fs::path& file) {
    return loadServiceKeys(file, [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        // Building a std::string from a null pointer is undefined, and nullopt keeps unset apart
        // from empty.
        if (!value) return std::nullopt;
        return std::string(value);
    });
}

fs::path findServiceKeysFile() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return findServiceKeysFileFor(exe);
}

fs::path findServiceKeysFileFor(const fs::path& executable) {
    std::error_code ec;
    // An installed game: <prefix>/bin/survival-arcade beside <prefix>/share/survival-arcade/.
    const fs::path installed =
        executable.parent_path().parent_path() / "share" / "survival-arcade" / "config" / "services.json";
    // The error_code overload returns false for a missing or unreachable path instead of throwing.
    if (fs::is_regular_file(installed, ec)) return installed;
    // For /src/build/game this tries /src/build/config, /src/config and then /config; the nearest
    // file wins.
    for (fs::path dir = executable.parent_path(); !dir.empty(); dir = dir.parent_path()) {
        const fs::path candidate = dir / "config" / "services.json";
        if (fs::is_regular_file(candidate, ec)) return candidate;
        // The parent of the root is the root itself, so without this the loop would not end; a
        // relative path ends when it becomes empty.
        if (dir == dir.root_path()) break;
    }
    return {};
}

bool isWellFormedAdsApplicationKey(std::string_view key) {
    return allOf(key, 86, [](char c) { return isAsciiAlnum(c) || c == '_' || c == '-'; });
}

bool isWellFormedAdUnit(std::string_view unit) {
    return allOf(unit, 16, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool isWellFormedAttributionKey(std::string_view key) {
    return allOf(key, 22, isAsciiAlnum);
}

std::string keyFingerprint(std::string_view key) {
    // FNV-1a, 64 bits, folded to 32: enough to tell units apart, far too little to recover one.
    uint64_t hash = 1469598103934665603ull;
    // Read as unsigned: a negative char would be sign-extended and flip the upper bits of the hash
    // too.
    for (unsigned char c : key) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    // The upper half is XORed into the lower one, and the cast keeps the low 32 bits.
    const auto folded = static_cast<uint32_t>(hash ^ (hash >> 32));
    char buffer[16];
    // Zero padding fixes the width: 0x2a gives "id-0000002a", 11 characters plus the terminator,
    // which fits the buffer.
    std::snprintf(buffer, sizeof buffer, "id-%08x", folded);
    return buffer;
}

}  // namespace engine
