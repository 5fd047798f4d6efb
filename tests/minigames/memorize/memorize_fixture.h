#pragma once
// Memorize entered the way --scene enters it (the main scene, then the mini-game through the shell), on a
// fixed frame time and seed, with helpers that play it through the real taps and a log of the effects heard.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "minigames/arcade/memorize/controller.h"
#include "minigames/arcade/memorize/item.h"
#include "minigames/arcade/memorize/ui.h"
#include "tests/support/harness.h"

namespace test {

using LevelState = Memorize_Controller::MyState;

// Changes made to the scene's controller after the scene is built and before it comes alive.
using MemorizeTweak = std::function<void(Memorize_Controller&)>;

// The effect name of lamp number `val` ("Red", "Yellow", "Green").
std::string LampSound(int val);

class MemorizeTest : public ::testing::Test {
  protected:
    // Enters Memorize with `wins` levels of it already won; `tweak` may change the controller's values first;
    // `autoplay` names the bots' mode ("" for none).
    void Open(int wins = 0, MemorizeTweak tweak = {}, std::string autoplay = {});

    Memorize_Controller& game() const { return *Memorize_Controller::MyInstance; }
    Memorize_UI& ui() const { return *game().UI; }
    // The shell's tap-to-play.
    void Start();
    // Steps until the level reaches `state` (false after 60 s of game time).
    bool StepTo(LevelState state);
    // Taps lamp number `val` through the input, as a finger on it.
    void TapLamp(int val);
    // The colour mark `index` shows.
    engine::Color MarkColor(int index) const;
    // The names of the effect clips started since the last ClearSounds(), in order.
    const std::vector<std::string>& Sounds() const { return *sounds_; }
    void ClearSounds() { sounds_->clear(); }

    std::unique_ptr<Harness> h;

  private:
    std::shared_ptr<std::vector<std::string>> sounds_ = std::make_shared<std::vector<std::string>>();
};

}  // namespace test
