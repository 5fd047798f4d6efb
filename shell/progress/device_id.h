#pragma once
// Where the progress store gets the device's identifier from (16 hexadecimal digits on phones).
#include <optional>
#include <string>

namespace shell {

// The device identifier the platform reports, or "" when it has none.
std::string ReadDeviceIdentifier();

// Replaces what the platform reports while it lives (tests and tools); nesting restores the previous one.
class ScopedDeviceIdentifier {
  public:
    explicit ScopedDeviceIdentifier(std::string identifier);
    ~ScopedDeviceIdentifier();
    ScopedDeviceIdentifier(const ScopedDeviceIdentifier&) = delete;
    ScopedDeviceIdentifier& operator=(const ScopedDeviceIdentifier&) = delete;
    // How many times the identifier was read while this override lived.
    int reads() const { return reads_; }

  private:
    friend std::string ReadDeviceIdentifier();
    std::string identifier_;
    ScopedDeviceIdentifier* previous_ = nullptr;
    int reads_ = 0;
};

}  // namespace shell
