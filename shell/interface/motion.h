#pragma once
// The shell's small motions, only looks (no rule of the game reads them): the pulsing call to action with
// its tapping hand, confetti over the victory panel, the cash counting up and the star popping in, and
// cards easing into place. They run on unscaled time, so they move while an advertisement holds the game,
// and draw their randomness from their own generator, never the game's shared one.
#include <random>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/math/types.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

// The tap-to-play call: the caption's pill breathes, and a hand under it taps toward it. Pill and hand show
// exactly while the caption does (the chosen menu entry shows or hides the caption).
class TapToPlayCall : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> Caption;
    engine::Ref<engine::RectTransform> Pill;
    engine::Ref<engine::RectTransform> Hand;
    float PulsesPerSecond = 1.2f;

    void onEnable() override;
    void onLateUpdate() override;

  private:
    float time_ = 0;
    engine::Vec2 handRest_{0, 0};
};

// A burst of paper pieces falling over the screen each time its object is shown.
class Confetti : public engine::Behaviour {
  public:
    float Seconds = 3.2f;  // from the burst until the last piece has fallen out of view

    // Makes `count` pieces (hidden) in the given colours; called once by the builder.
    void Build(int count, const std::vector<engine::Color>& colours);

    void onEnable() override;
    void onUpdate() override;

  private:
    struct Piece {
        engine::Ref<engine::RectTransform> rect;
        engine::Vec2 start, velocity;
        float spin = 0, sway = 0, phase = 0;
    };
    std::vector<Piece> pieces_;
    std::mt19937 random_{20240601};
    float time_ = 0;
};

// Counts a "+N" label up from +0 when its object is shown (a label of one only pops). The label keeps its
// text: the counting is shown by a ticker over it while the label itself is see-through, and stops as soon
// as anything else writes the label.
class CountUp : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> Label;
    float Seconds = 0.9f;

    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

  private:
    void Stop();

    engine::Ref<engine::Text> ticker_;
    std::string target_;
    float alpha_ = 1;  // the label's own opacity, given back at the end
    long long value_ = 0;
    float time_ = -1;  // below 0: not counting
};

// Grows its object into place from a little smaller each time it is shown, `Delay` seconds late.
class EaseIn : public engine::Behaviour {
  public:
    float Delay = 0;
    float Seconds = 0.3f;

    void onEnable() override;
    void onUpdate() override;

  private:
    float time_ = 0;
};
