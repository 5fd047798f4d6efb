/*
 * Furnishes a square room from a level and a seed, and tests points against the furniture. The two
 * numbers are mixed into one value, which picks one of three hand-made layouts and then its
 * mirroring and turn, so the same pair gives the same room. Imposter_Arena answers from its own
 * Props list, treating each prop as an upright box seen from above.
 */
#include "minigames/arcade/imposter/arena.h"

#include <cmath>
#include <utility>

namespace {

using Kind = ImposterPropKind;

// Half extents of each kind, long side along x (a turned room swaps them).
constexpr engine::Vec2 kCrate{0.5f, 0.5f};
constexpr engine::Vec2 kCratePair{1.05f, 0.5f};
constexpr engine::Vec2 kBarrel{0.45f, 0.45f};
constexpr engine::Vec2 kTable{1.0f, 0.55f};
constexpr engine::Vec2 kPillar{0.45f, 0.45f};
constexpr engine::Vec2 kPlant{0.42f, 0.42f};
constexpr engine::Vec2 kLowWall{1.2f, 0.4f};

engine::Vec2 Along(engine::Vec2 size, bool alongZ) {
    return alongZ ? engine::Vec2(size.y, size.x) : size;
}

ImposterProp Prop(Kind kind, float x, float z, engine::Vec2 half, bool alongZ = false) {
    // The centre is a Vec2 on the floor, so its y holds the world's z; halfSize follows the same
    // rule.
    return {kind, {x, z}, Along(half, alongZ)};
}

// The hand-made rooms. Each keeps its props inside 9.3 of the middle on both axes (a walkway along the
// walls), 1.75 or more off both axes (the aisles) and 3.5 or more from the middle.
std::vector<ImposterProp> Storeroom() {
    return {
        Prop(Kind::Table, 5.6f, 5.4f, kTable),
        Prop(Kind::Barrel, 3.0f, 8.2f, kBarrel),
        Prop(Kind::Barrel, 8.2f, 2.8f, kBarrel),
        Prop(Kind::LowWall, -5.6f, 3.0f, kLowWall),
        Prop(Kind::CratePair, -3.8f, 7.0f, kCratePair),
        Prop(Kind::Plant, -8.2f, 8.2f, kPlant),
        Prop(Kind::Pillar, -4.6f, -4.6f, kPillar),
        Prop(Kind::Pillar, -8.0f, -2.8f, kPillar),
        Prop(Kind::Crate, -3.0f, -8.0f, kCrate),
        Prop(Kind::Plant, -7.6f, -7.6f, kPlant),
        Prop(Kind::CratePair, 4.8f, -3.4f, kCratePair, true),
        Prop(Kind::Barrel, 7.8f, -6.8f, kBarrel),
        Prop(Kind::LowWall, 3.6f, -7.8f, kLowWall),
    };
}

std::vector<ImposterProp> PillarHall() {
    // The four pillars stand alike in each quarter, so mirroring or turning leaves them in place
    // and shows in the other props.
    return {
        Prop(Kind::Pillar, 4.2f, 4.2f, kPillar),
        Prop(Kind::Pillar, -4.2f, 4.2f, kPillar),
        Prop(Kind::Pillar, 4.2f, -4.2f, kPillar),
        Prop(Kind::Pillar, -4.2f, -4.2f, kPillar),
        Prop(Kind::LowWall, 7.4f, 5.4f, kLowWall, true),
        Prop(Kind::LowWall, -5.4f, 7.4f, kLowWall),
        Prop(Kind::LowWall, -7.4f, -5.4f, kLowWall, true),
        Prop(Kind::LowWall, 5.4f, -7.4f, kLowWall),
        Prop(Kind::Barrel, 2.6f, 7.6f, kBarrel),
        Prop(Kind::Crate, -7.6f, 2.6f, kCrate),
        Prop(Kind::Barrel, -2.6f, -7.6f, kBarrel),
        Prop(Kind::Crate, 7.6f, -2.6f, kCrate),
        Prop(Kind::Plant, 8.4f, 8.4f, kPlant),
        Prop(Kind::Plant, -8.4f, -8.4f, kPlant),
    };
}

std::vector<ImposterProp> Canteen() {
    return {
        Prop(Kind::Table, 4.6f, 4.4f, kTable),           Prop(Kind::Table, 4.6f, 7.6f, kTable),
        Prop(Kind::Table, -4.6f, 4.4f, kTable),          Prop(Kind::Table, -4.6f, 7.6f, kTable),
        Prop(Kind::Plant, 8.2f, 5.8f, kPlant),           Prop(Kind::Plant, -8.2f, 5.8f, kPlant),
        Prop(Kind::CratePair, -5.0f, -4.2f, kCratePair), Prop(Kind::Crate, -7.8f, -7.4f, kCrate),
        Prop(Kind::Barrel, -3.0f, -7.6f, kBarrel),       Prop(Kind::Barrel, 5.0f, -4.8f, kBarrel),
        Prop(Kind::Crate, 7.6f, -3.0f, kCrate),          Prop(Kind::LowWall, 5.2f, -7.8f, kLowWall),
    };
}

// A 64-bit mix of the seed and the level (splitmix64's finaliser): neighbouring seeds pick unrelated rooms.
uint64_t Mix(uint64_t seed, int level) {
    // Without the added 1, seed 0 with level 0 would give 0, which the steps below leave at 0. The
    // unsigned product wraps round on overflow, which is well defined.
    uint64_t z = seed * 0x9E3779B97F4A7C15ull + static_cast<uint64_t>(static_cast<uint32_t>(level)) + 1;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

std::vector<ImposterProp> ImposterFurniture(int level, uint64_t seed) {
    // The remainder by 3 picks the layout and bits 8 to 10 its orientation, which allows at most
    // 24 arrangements.
    const uint64_t pick = Mix(seed, level);
    std::vector<ImposterProp> props;
    switch (pick % 3) {
        case 0:
            props = Storeroom();
            break;
        case 1:
            props = PillarHall();
            break;
        default:
            props = Canteen();
            break;
    }
    // Mirrored and turned: the room's promises (aisles, walkway, free middle) hold in every orientation.
    const bool mirrorX = (pick >> 8) & 1, mirrorZ = (pick >> 9) & 1, turn = (pick >> 10) & 1;
    // Mirroring comes before the turn, and swapping them would change the result. A table at (5.6,
    // 5.4) mirrored in x and then turned ends at (5.4, -5.6), its half size going from (1.0, 0.55)
    // to (0.55, 1.0).
    for (ImposterProp& prop : props) {
        if (mirrorX) prop.centre.x = -prop.centre.x;
        if (mirrorZ) prop.centre.y = -prop.centre.y;
        if (turn) {
            std::swap(prop.centre.x, prop.centre.y);
            std::swap(prop.halfSize.x, prop.halfSize.y);
        }
    }
    return props;
}

// Height is ignored, and the margin widens each box on both axes, leaving its corners square. A
// crate of half size 0.5 with a margin of 0.4 covers points less than 0.9 from its centre on both
// axes; exactly 0.9 is outside. Without props the answer is false.
bool Imposter_Arena::Inside(engine::Vec3 point, float margin) const {
    for (const ImposterProp& prop : Props)
        if (std::abs(point.x - prop.centre.x) < prop.halfSize.x + margin &&
            std::abs(point.z - prop.centre.y) < prop.halfSize.y + margin)
            return true;
    return false;
}

bool Imposter_Arena::Blocks(engine::Vec3 point) const {
    return Inside(point, Clearance);
}
