/*
 * Builds the settings of the simulated advertisement service in three layers: built-in defaults,
 * then a JSON file, then command-line values. Each layer overwrites only what it supplies in valid
 * form, so a bad value leaves the result of the layer below in place. Problems are logged rather
 * than returned, and the caller always gets a usable set.
 */
#include "platform/services/local/local_ad_settings.h"

#include <nlohmann/json.hpp>

#include "platform/core/file_text.h"
#include "platform/core/log.h"
#include "platform/services/json_records.h"

namespace engine {
namespace {

// Reads a number member within [low, high]; a missing member keeps `out`, a bad one is a line.
void readNumber(const nlohmann::json& object, const char* name, double low, double high, double& out) {
    // Tested first because the const operator[] of the library must not be used with a missing
    // key.
    if (!object.contains(name)) return;
    const auto& value = object[name];
    // Both bounds are included. With a range of 0 to 1, a value of 1 is taken, while 1.5 is logged
    // and `out` keeps what it had.
    if (!value.is_number() || value.get<double>() < low || value.get<double>() > high) {
        log::warn(std::string("ads.json: '") + name + "' wants a number from " + std::to_string(low) +
                  " to " + std::to_string(high) + "; keeping " + std::to_string(out));
        return;
    }
    out = value.get<double>();
}

}  // namespace

// The match is exact, including case. An unknown word leaves `out` untouched, and load() relies on
// that to keep the earlier choice.
bool LocalAdSettings::parseFailure(const std::string& text, Failure& out) {
    if (text == "none")
        out = Failure::None;
    else if (text == "load")
        out = Failure::Load;
    else if (text == "display")
        out = Failure::Display;
    else
        return false;
    return true;
}

LocalAdSettings LocalAdSettings::load(const std::filesystem::path& file, const ServicesConfig& config) {
    LocalAdSettings s;
    std::error_code ec;
    // The error_code overload does not throw; a path that cannot be examined counts as missing and
    // gives the defaults.
    if (!file.empty() && std::filesystem::exists(file, ec)) {
        std::string text, error;
        const bool read = readFileText(file, text, error);
        const bool shallow = read && jsonDepthWithin(text);
        // The depth check has to come before the parse, which recurses into nested values. The
        // null value is a placeholder: the next branch handles that case without looking at it.
        const auto parsed = shallow ? nlohmann::json::parse(text, nullptr, false) : nlohmann::json();
        if (!read || !shallow) {
            log::error("ads.json: '" + file.string() + "' cannot be read (" +
                       (read ? jsonTooDeepError() : error) + "); the ad service keeps its defaults");
        } else if (parsed.is_discarded() || !parsed.is_object()) {
            log::error("ads.json: '" + file.string() +
                       "' is not a JSON object; the ad service keeps its defaults");
        } else {
            readNumber(parsed, "init_latency", 0, 600, s.initLatency);
            readNumber(parsed, "load_latency", 0, 600, s.loadLatency);
            readNumber(parsed, "fill", 0, 1, s.fill);
            readNumber(parsed, "interstitial_seconds", 0, 600, s.interstitialSeconds);
            readNumber(parsed, "rewarded_seconds", 0, 600, s.rewardedSeconds);
            // The lower limit is 1 because an interval of 0 would start a new load as soon as the
            // last one finished.
            readNumber(parsed, "banner_refresh_seconds", 1, 3600, s.bannerRefreshSeconds);
            if (parsed.contains("fail")) {
                const auto& fail = parsed["fail"];
                // The type is tested first because get<std::string>() throws on a value that is
                // not a string.
                if (!fail.is_string() || !parseFailure(fail.get<std::string>(), s.fail))
                    log::warn("ads.json: 'fail' wants \"none\", \"load\" or \"display\"; keeping none");
            }
            if (parsed.contains("reward_after_close")) {
                if (parsed["reward_after_close"].is_boolean())
                    s.rewardAfterClose = parsed["reward_after_close"].get<bool>();
                else
                    log::warn("ads.json: 'reward_after_close' wants true or false");
            }
            if (parsed.contains("revenue") && parsed["revenue"].is_object()) {
                const auto& revenue = parsed["revenue"];
                // The same reader works on the nested object, so a revenue left out keeps its own
                // default.
                readNumber(revenue, "rewarded", 0, 1000, s.revenueRewarded);
                readNumber(revenue, "interstitial", 0, 1000, s.revenueInterstitial);
                readNumber(revenue, "banner", 0, 1000, s.revenueBanner);
            }
        }
    }
    // Runs after the file so that the command line wins: with 0.5 in the file, an override of 0.2
    // gives 0.2, while 1.5 is refused and 0.5 stays.
    if (config.adsFill) {
        if (*config.adsFill >= 0 && *config.adsFill <= 1)
            s.fill = *config.adsFill;
        else
            log::warn("--ads-fill wants a value from 0 to 1; keeping " + std::to_string(s.fill));
    }
    if (config.adsLatency) {
        if (*config.adsLatency >= 0)
            s.loadLatency = *config.adsLatency;
        else
            log::warn("--ads-latency wants seconds of 0 or more");
    }
    // An empty text means no override, so the file's choice stands.
    if (!config.adsFail.empty() && !parseFailure(config.adsFail, s.fail))
        log::warn("--ads-fail wants none, load or display; got '" + config.adsFail + "'");
    return s;
}

}  // namespace engine
