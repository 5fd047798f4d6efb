#pragma once
// Developer aids; no game logic depends on them.
#include <string>

#include "platform/core/behaviour.h"

// Captures the screen to a PNG: key A at normal size, key H at five times the size. The files are numbered
// by the stored counter "number".
class takeScreenShot : public engine::Behaviour {
  public:
    int key = 103;           // kept from the scene; no operation uses it
    std::string resolution;  // "<width>X<height>" of the last capture

    void onUpdate() override;
    // The file name of a capture: "<product>_ScreenShot-" or "<product>_HIGH_ScreenShot-", then
    // "<width>X<height>-<number>.png".
    static std::string FileName(bool high, int width, int height, int number);

  private:
    void Capture(bool high);
};

// A button handler that writes "hello" to the error log.
class Testgame10 : public engine::Behaviour {
  public:
    void OnClick();
};

// Time-scale and frame-rate switches: key 1 slows the game to 0.1, key 2 restores 1; the flags can be set by
// hand as well.
class TestTimeScale : public engine::Behaviour {
  public:
    bool reset = false;
    bool limitFrame = false;
    bool test = false;
    int framerate = 30;
    float timeScale = 0.1f;

    void onUpdate() override;
};
