#include "shell/progress/device_id.h"

namespace shell {
namespace {

ScopedDeviceIdentifier* g_override = nullptr;

// What the platform itself reports. Desktop and headless runs have no phone identifier.
std::string PlatformDeviceIdentifier() {
    return "";
}

}  // namespace

std::string ReadDeviceIdentifier() {
    if (g_override) {
        ++g_override->reads_;
        return g_override->identifier_;
    }
    return PlatformDeviceIdentifier();
}

ScopedDeviceIdentifier::ScopedDeviceIdentifier(std::string identifier)
    : identifier_(std::move(identifier)), previous_(g_override) {
    g_override = this;
}

ScopedDeviceIdentifier::~ScopedDeviceIdentifier() {
    g_override = previous_;
}

}  // namespace shell
