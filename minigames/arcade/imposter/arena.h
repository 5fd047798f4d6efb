#pragma once
// Imposter's furnished room: crates, barrels, tables, pillars, plants and low walls stand on the floor, and
// the figures walk round them (each prop cuts its footprint out of the navigation floor).
//
// The furniture of a level is one of a few hand-made rooms, mirrored and turned, picked from the level and
// the run's seed: the same level on the same seed always has the same room. Every room keeps the middle
// (where the player starts), a cross of aisles through it and a walkway along the walls free, and no two
// props stand so close that a figure cannot pass between them.
#include <cstdint>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/math/types.h"

enum class ImposterPropKind { Crate, CratePair, Barrel, Table, Pillar, Plant, LowWall };

// One prop: what it is and the rectangle of floor it stands on (world x and z, axis-aligned).
struct ImposterProp {
    ImposterPropKind kind = ImposterPropKind::Crate;
    engine::Vec2 centre{0, 0};
    engine::Vec2 halfSize{0.5f, 0.5f};  // half its extent along x and along z
};

// The furniture of level `level` on seed `seed`.
std::vector<ImposterProp> ImposterFurniture(int level, uint64_t seed);

// The room's props in play: where they stand, for placing the crowd clear of them.
class Imposter_Arena : public engine::Behaviour {
  public:
    std::vector<ImposterProp> Props;
    float Clearance = 0.45f;  // how far a figure's centre keeps from a prop (its radius and a little)

    // True when a figure standing at `point` (its centre) would overlap a prop.
    bool Blocks(engine::Vec3 point) const;
    // True when `point` lies on a prop's own footprint, widened by `margin`.
    bool Inside(engine::Vec3 point, float margin = 0) const;
};
