/*
 * Answers identifier reads from the innermost live override, counting them, or else from the
 * platform. Overrides link through previous_, so they must be destroyed in reverse order of
 * creation for g_override to stay valid.
 */
#include "shell/progress/device_id.h"

#include "platform/device/device.h"

namespace shell {
namespace {

ScopedDeviceIdentifier* g_override = nullptr;

std::string PlatformDeviceIdentifier() {
    return engine::Device::deviceId();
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
