/*
 * Answers questions about the machine the game runs on, mostly by asking the current engine, with
 * zero, false or an empty string when there is none. The device id takes more steps: the first
 * non-blank machine id file is hashed and written as hex; failing that, an id kept in the settings
 * is reused, or a random one is made and stored there.
 */
#include "platform/device/device.h"

#include <cctype>
#include <fstream>
#include <random>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/storage/settings.h"

namespace engine {
namespace {

const std::vector<std::filesystem::path>& systemMachineIdFiles() {
    static const std::vector<std::filesystem::path> files{"/etc/machine-id", "/var/lib/dbus/machine-id"};
    return files;
}

std::string trimmed(const std::string& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return text.substr(begin, end - begin);
}

// The machine id in `path`, or empty when the file is missing, unreadable or blank.
std::string readMachineId(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    // Only the first line counts, and trimming it keeps stray whitespace, such as a carriage
    // return, from changing the hashed id.
    std::string line;
    std::getline(in, line);
    return trimmed(line);
}

// The device language reported to this engine.
struct DeviceLanguage {
    std::string tag;
};

// Accepts just the form toHex16 writes, so an id with uppercase digits is refused.
bool isHex16(std::string_view text) {
    if (text.size() != 16) return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)) && (c < 'a' || c > 'f')) return false;
    return true;
}

uint64_t freshRandomId() {
    std::random_device device;  // not the game's seeded generator: the id must differ between machines
    return (static_cast<uint64_t>(device()) << 32) ^ device();
}

}  // namespace

bool Device::internetReachable() {
    const Engine* engine = Engine::currentOrNull();
    return engine && !engine->offline();
}

int Device::screenWidth() {
    const Engine* engine = Engine::currentOrNull();
    return engine ? engine->screenWidth() : 0;
}

int Device::screenHeight() {
    const Engine* engine = Engine::currentOrNull();
    return engine ? engine->screenHeight() : 0;
}

uint64_t Device::fnv1a64(std::string_view bytes) {
    uint64_t hash = 0xcbf29ce484222325ull;
    // Unsigned bytes matter: a negative char would be sign-extended and disturb the upper bits of
    // the hash. The multiplication wraps modulo 2^64.
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

std::string Device::toHex16(uint64_t value) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out(16, '0');
    // Fills from the last digit back, lowest four bits first, so leading zeros stay: 255 gives
    // 00000000000000ff.
    for (int i = 15; i >= 0; --i, value >>= 4) out[static_cast<size_t>(i)] = kDigits[value & 0xf];
    return out;
}

std::string Device::deviceIdFrom(const std::vector<std::filesystem::path>& machineIdFiles,
                                 Settings& settings) {
    // The id follows from the file order, the trimming and the hash, so a change to any of them
    // can give existing machines a new id.
    for (const auto& path : machineIdFiles)
        if (const std::string id = readMachineId(path); !id.empty()) return toHex16(fnv1a64(id));

    const std::string kept = settings.getString(kFallbackIdKey);
    if (isHex16(kept)) return kept;
    // Both cases go on to make a new id; the key's presence only picks the message.
    if (settings.hasKey(kFallbackIdKey))
        log::warn("device: the stored device id is damaged; a new one is made");
    else
        log::info("device: no machine id on this system; a device id is made and kept in the settings");
    const std::string made = toHex16(freshRandomId());
    settings.setString(kFallbackIdKey, made);
    if (!settings.flush())
        log::warn("device: the new device id could not be saved yet; it is kept in memory");
    return made;
}

std::string Device::deviceId() {
    if (Engine* engine = Engine::currentOrNull())
        return deviceIdFrom(systemMachineIdFiles(), engine->settings());
    // Without an engine there are no stored settings to keep a fallback in; only the machine id can serve.
    for (const auto& path : systemMachineIdFiles())
        if (const std::string id = readMachineId(path); !id.empty()) return toHex16(fnv1a64(id));
    log::warn("device: no machine id and no engine; the device id is made for this call only");
    // Nothing is stored here, so two calls in a row can return different ids.
    return toHex16(freshRandomId());
}

std::string Device::language() {
    Engine* engine = Engine::currentOrNull();
    return engine ? engine->local<DeviceLanguage>().tag : std::string();
}

void Device::setLanguage(std::string tag) {
    // Without an engine the tag is dropped, so a frontend has to call this once the engine exists.
    if (Engine* engine = Engine::currentOrNull()) engine->local<DeviceLanguage>().tag = std::move(tag);
}

}  // namespace engine
