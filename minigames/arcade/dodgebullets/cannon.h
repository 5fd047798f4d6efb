#pragma once
// The hazard of Dodge Bullets: cannons that pop up on free spots around the arena, grow out of the ground,
// fire one ball each, shrink away and free their spot. The pause before the next cannon is random, at most
// the MaxTime curve's value at the share of play time left. Each arena map has its own spots and its own
// list of the spots in use. Cannons and balls are pools: the first inactive one is reused, the first of each
// list is the template of more.
//
// A cannon's life:  Start (grows 0 → 1 in 1 s) → BeginShoot (0.5 s) → Shoot (fires, one frame) →
//                   EndShoot (0.5 s) → End (shrinks 1 → 0 in 1 s, frees its spot) → inactive
// A ball flies straight along its muzzle's forward at Speed for TimeLife seconds; every live figure its path
// passes through this frame is hit (the test sweeps the whole step, so no frame length lets a ball through).
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/math/curve.h"
#include "platform/math/types.h"

namespace engine {
class GameObject;
class Trail;
class Transform;
}  // namespace engine
class Dodge_Bullets_Character;

// Marks a cannon spot: its world pose is the pose of a cannon placed there.
class Dodge_Bullets_Pos final : public engine::Component {
  public:
    bool Snap = false;  // a layout aid; the game does not read it
};

// Which spots of one map are used, and which of those hold no cannon now.
struct Dodge_Bullets_CannonPos {
    std::vector<int> ListIndexUse;        // the spot indices this map uses
    std::vector<int> ListIndexAvailable;  // the spots in use that are free now

    // Every spot in use is free.
    void Init();
    // A free spot at random, or -1 when none is free.
    int GetRandomIndex() const;
    // Frees a spot (once).
    void AddAvailiable(int val);
    // Takes a spot (its first entry).
    void RemoveAvailiable(int val);
};

class Dodge_Bullets_CannonBall final : public engine::Behaviour {
  public:
    float Speed = 7.0f;     // units per second
    float TimeLife = 3.0f;  // seconds left
    float Radius = 0.18f;   // the ball's size as far as hits go
    engine::Ref<engine::Trail> TrailRenderer;

    // Fired from `firingPos`: at the muzzle, flying along its forward, trail cleared, three seconds to live.
    void Init(const engine::Transform& firingPos);
    void onUpdate() override;

    // True when a ball going from `from` to `to` this frame touches `figure`.
    bool Touches(engine::Vec3 from, engine::Vec3 to, const Dodge_Bullets_Character& figure) const;
};

class Dodge_Bullets_Cannon final : public engine::Behaviour {
  public:
    enum class MyState { None = 0, Start = 1, BeginShoot = 2, Shoot = 3, EndShoot = 4, End = 5 };

    MyState MyStateVal = MyState::None;
    engine::Ref<engine::Transform> FiringPos;  // the muzzle
    int Index = -1;                            // the spot it holds
    float counter = 0;

    // Placed on spot `index` at `pos`, grown from nothing.
    void Init(int index, const Dodge_Bullets_Pos& pos);
    // Sound and a ball from the muzzle.
    void Fire();
    void onUpdate() override;

    static const char* StateName(MyState state);

  private:
    void SetScale(float scale);
};

class Dodge_Bullets_CannonController final : public engine::Behaviour {
  public:
    enum class MyState { Waiting = 0, Playing = 1 };

    std::vector<engine::Ref<Dodge_Bullets_Cannon>> Cannons;          // the cannon pool
    std::vector<engine::Ref<Dodge_Bullets_CannonBall>> CannonBalls;  // the ball pool
    std::vector<engine::Ref<engine::GameObject>> Maps;               // the arena layouts
    std::vector<engine::Ref<engine::GameObject>> CannonPosMaps;      // per map, the parent of its spots
    std::vector<Dodge_Bullets_CannonPos> ListDodgeBulletsCannonPos;  // per map, the spots in use
    engine::AnimationCurve MaxTime;  // share of play time left (1 .. 0) → the longest pause, seconds
    MyState MyStateVal = MyState::Waiting;
    float counter = 0;                                            // seconds to the next cannon
    std::vector<engine::Ref<Dodge_Bullets_Pos>> dodgeBulletsPos;  // the current map's spots, by index
    Dodge_Bullets_CannonPos* dodgeBulletsCannonPos = nullptr;     // the current map's entry

    // Shows the level controller's map and frees its spots; Waiting.
    void Init();
    void PlayGame() { MyStateVal = MyState::Playing; }
    // The first inactive cannon (or ball) of the pool, else a new copy of the first.
    Dodge_Bullets_Cannon* CreateCannon();
    Dodge_Bullets_CannonBall* CreateCannonBall();
    // A cannon has shrunk away: its spot is free again.
    void RemoveCannon(Dodge_Bullets_Cannon& dodgeBulletsCannon);

    void onUpdate() override;

    // Cannons and balls out now (for bots, dumps and tests).
    int ActiveCannons() const;
    int ActiveBalls() const;
};
