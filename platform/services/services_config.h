#pragma once
// How the local outside services of one run behave, from the command line. Plain data, handed to
// OutsideServices::install; every field left at its default means "as the files in the data folder say".
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

struct ServicesConfig {
    // The services' keys (config/services.json); empty: found beside the executable's source tree.
    std::filesystem::path keysFile;
    std::optional<double> adsFill;     // fill rate 0..1 of every advertisement load
    std::optional<double> adsLatency;  // seconds an advertisement load takes
    std::string adsFail;             // "", "none", "load" or "display": which step of an advertisement fails
    std::string remoteConfigStatus;  // "", "ok", "fail", "throttled" or "pending": how a fetch ends
};

}  // namespace engine
