#pragma once
// The glass bridge entered the way --scene enters it (the main scene, then the mini-game through the shell),
// on a fixed frame time and seed, with helpers that play it through the real taps.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "minigames/glassbridge/canvas_manager.h"
#include "minigames/glassbridge/game_manager.h"
#include "minigames/glassbridge/glass_bot.h"
#include "minigames/glassbridge/glass_cntrl.h"
#include "minigames/glassbridge/glass_player.h"
#include "minigames/glassbridge/skill_manager.h"
#include "tests/support/harness.h"

namespace test {

// Changes made to the scene after it is built and before it comes alive.
using GlassTweak = std::function<void(engine::Scene&)>;

class GlassBridgeTest : public ::testing::Test {
  protected:
    // Enters the glass bridge with `wins` levels of it already won; `tweak` may change the scene first;
    // `autoplay` names the bots' mode ("" for none). The level is set up, waiting for tap to play.
    void Open(int wins = 0, GlassTweak tweak = {}, std::string autoplay = {});

    Game10::GameManager& game() const { return *Game10::GameManager::MyInstance; }
    Game10::glassCntrl& bridge() const { return *Game10::glassCntrl::Instance; }
    Game10::glassPlayer& player() const { return *Game10::glassPlayer::Instance; }
    Game10::SkillManager& skills() const { return *Game10::SkillManager::Instance; }
    Game10::CanvasManager& canvas() const { return *Game10::CanvasManager::Instance; }
    Game10::glassBot& bot(int i) const { return *bridge().ListBots.at(static_cast<size_t>(i)); }

    // The shell's tap-to-play.
    void Start();
    // Starts and steps until play is on (startGame).
    void StartAndPlay();
    // The safe side of a row (true: right).
    bool SafeRight(int row) const;
    // Taps the left or right panel of a row through the input, as a finger on it.
    void TapPanel(int row, bool right);
    // Steps until the player stands ready to jump again (false after 10 s).
    bool Land();
    // Crosses every row on the safe panels.
    void CrossSafely();
    // Keeps every bot at the start for the whole match.
    void HoldBots();
    int Stored(const std::string& key) const;

    std::unique_ptr<Harness> h;
};

// The tweak that gives every level entry exactly `rows` rows.
GlassTweak Rows(int rows);

}  // namespace test
