#pragma once
// What the game may ask about the device it runs on. Reads the current engine.
//
// The device id names this installation's machine for the player's user id. On a phone it stands for the
// system's secure per-device setting "android_id", read through the host activity; on the desktop it is
// the machine id of the operating system (/etc/machine-id, else /var/lib/dbus/machine-id), trimmed, hashed
// with 64-bit FNV-1a and written as 16 lowercase hex digits, so the raw machine id never leaves this module.
// With neither file readable, a random id is made once and kept in the stored settings under
// "device.fallback_id" (flushed at once), so it stays the same from run to run.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Settings;

class Device {
  public:
    // False in an offline run (--offline); otherwise true, as the game's services are local.
    static bool internetReachable();
    // 16 lowercase hex digits, stable for this machine (see the top of this file).
    static std::string deviceId();
    static std::string productName() { return "Survival Arcade"; }
    static std::string platformName() { return "desktop"; }
    // The screen (window drawable, or headless canvas) in pixels; 0 with no engine.
    static int screenWidth();
    static int screenHeight();
    // The language the device is set to, as its frontend reported it (a locale such as "en_US.UTF-8" or a
    // browser tag such as "zh-CN"); empty when none was reported or no engine runs.
    static std::string language();
    // Set by the frontend at start (the desktop's LANG, the browser's navigator.language).
    static void setLanguage(std::string tag);

    // The parts of deviceId(), for tests and tools.
    static uint64_t fnv1a64(std::string_view bytes);
    static std::string toHex16(uint64_t value);
    // The id from the first of `machineIdFiles` that holds a non-empty id, else the fallback kept in
    // `settings` (made and flushed when missing or not a valid id).
    static std::string deviceIdFrom(const std::vector<std::filesystem::path>& machineIdFiles,
                                    Settings& settings);

    static constexpr std::string_view kFallbackIdKey = "device.fallback_id";
};

}  // namespace engine
