#pragma once
// The keys of the outside services: settings of the deployment, read from a JSON file and overridable by
// environment variables. They are secrets: nothing may log, record or dump them; use keyFingerprint() where
// one must be told apart from another.
//
// File (config/services.json):
//   { "ads": { "application_key": "...", "ad_unit_rewarded": "...", "ad_unit_interstitial": "...",
//              "ad_unit_banner": "..." },
//     "attribution": { "developer_key": "..." } }
// Environment: SURVIVAL_ARCADE_ADS_APPLICATION_KEY, SURVIVAL_ARCADE_AD_UNIT_REWARDED,
//   SURVIVAL_ARCADE_AD_UNIT_INTERSTITIAL, SURVIVAL_ARCADE_AD_UNIT_BANNER,
//   SURVIVAL_ARCADE_ATTRIBUTION_DEV_KEY.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct ServiceKeys {
    std::string adsApplicationKey;
    std::string adUnitRewarded;
    std::string adUnitInterstitial;
    std::string adUnitBanner;
    std::string attributionDeveloperKey;
};

// Reads `file` (when it can), then applies the environment. A missing or malformed file is an error line
// and leaves its keys empty; `getenv` is the environment lookup (tests pass their own).
ServiceKeys loadServiceKeys(const std::filesystem::path& file,
                            const std::function<std::optional<std::string>(const char*)>& getenv);
// The same with the process environment.
ServiceKeys loadServiceKeys(const std::filesystem::path& file);

// Finds the services' keys file of the running executable (see findServiceKeysFileFor).
std::filesystem::path findServiceKeysFile();
// The keys file of an executable at `executable`: share/survival-arcade/config/services.json of its install
// prefix (<prefix>/bin/<executable>), else config/services.json in its folder or one of its parents (a build
// folder sits inside the source tree); empty when there is none.
std::filesystem::path findServiceKeysFileFor(const std::filesystem::path& executable);

// 86 characters of letters, digits, "_" and "-".
bool isWellFormedAdsApplicationKey(std::string_view key);
// 16 lowercase hexadecimal characters.
bool isWellFormedAdUnit(std::string_view unit);
// 22 letters and digits.
bool isWellFormedAttributionKey(std::string_view key);

// A short stand-in for a key or an identifier ("id-" and 8 hexadecimal digits of a hash): the same key
// always gives the same text, and the text does not give the key away.
std::string keyFingerprint(std::string_view key);

}  // namespace engine
