#pragma once
// What the menu answers a tap or a reward with, only looks (no rule of the game reads them): a control that
// shakes and says what is missing when the player cannot afford it, coins that fly into a counter that then
// counts up, and a burst on a card the moment it unlocks. Unscaled time, their own randomness.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/math/types.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
class Texture;
}  // namespace engine

// On a control the player may not afford: Play shakes the control sideways and shows Message (a label
// above it, hidden until then) with what is missing, fading out after a moment.
class Refusal : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> Message;
    float ShakeSeconds = 0.45f;
    float MessageSeconds = 1.8f;

    void Play(const std::string& text);
    bool Playing() const { return time_ >= 0; }

    void onDisable() override;
    void onUpdate() override;

  private:
    void Stop();
    engine::Vec2 rest_{0, 0};
    float time_ = -1;  // below 0: still
};

// Plays the Refusal of the object at `path` under `root` (nothing when there is none).
void Refuse(engine::GameObject* root, const std::string& path, const std::string& text);

// On a counter label with a grouped number ("12,345"): when the number rises, coins fly from the middle of
// `Layer` into `Target` and a ticker over the label counts from the old number to the new one as they land
// (the label keeps its text; it is see-through meanwhile). A number that falls shows at once.
class CounterRise : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> Label;
    engine::Ref<engine::RectTransform> Target;  // where the coins land (the counter's icon)
    engine::Ref<engine::RectTransform> Layer;   // full-screen layer the coins fly over
    float FlightSeconds = 0.55f;
    float StaggerSeconds = 0.06f;

    // Makes `count` coins (hidden) with `picture`; called once by the builder.
    void Build(int count, std::shared_ptr<engine::Texture> picture);
    // True while coins fly or the ticker counts.
    bool Rising() const { return time_ >= 0; }

    void onDisable() override;
    void onLateUpdate() override;

  private:
    void Start(long long from, long long to);
    void Finish();

    std::vector<engine::Ref<engine::RectTransform>> coins_;
    engine::Ref<engine::Text> ticker_;
    bool seen_ = false;
    long long shown_ = 0;  // the number the player last saw settle
    long long from_ = 0, to_ = 0;
    float alpha_ = 1;
    float time_ = -1;  // below 0: still
    engine::Vec2 source_{0, 0}, target_{0, 0};
};

// On a menu card: a ring of stars bursts out of it and it pops the moment its lock shade goes (an unlock
// seen while the menu shows; a card already open when the menu first shows stays still).
class UnlockBurst : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> Shade;
    float Seconds = 0.7f;

    void Build(int count, std::shared_ptr<engine::Texture> picture);
    bool Bursting() const { return time_ >= 0; }

    void onDisable() override;
    void onLateUpdate() override;

  private:
    std::vector<engine::Ref<engine::RectTransform>> pieces_;
    bool seen_ = false, wasLocked_ = false;
    float time_ = -1;
};
