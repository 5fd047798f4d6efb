#pragma once
// A private X display for tests and benchmarks that open the game's window: an Xvfb server started on a
// free display number and stopped with this object. The game finds it through DISPLAY.
#include <memory>
#include <string>

namespace test {

class VirtualDisplay {
  public:
    // Starts Xvfb (1280 x 1024, 24-bit) and points DISPLAY at it. Null, with `why` set, when Xvfb is
    // missing or does not come up.
    static std::unique_ptr<VirtualDisplay> start(std::string& why);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    const std::string& name() const { return name_; }

  private:
    VirtualDisplay() = default;
    int pid_ = -1;
    std::string name_;
    std::string previous_;
    bool hadPrevious_ = false;
};

}  // namespace test
