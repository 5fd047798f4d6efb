/*
 * Builds the room's props from simple shapes, blocks their footprints on the navigation floor and
 * returns the Imposter_Arena that keeps their list. For each prop, LookOf supplies a name, an
 * obstacle height and a draw function. The draw functions work in the prop's local space, with y =
 * 0 on the floor and `half` holding half the footprint in x and z. BuildFurniture feeds the same
 * half size to the drawing and to the obstacle, so a change of footprint reaches both.
 */
#include "minigames/arcade/imposter/furniture.h"

#include <memory>
#include <string>

#include "minigames/arcade/common/scene_parts.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/nav/nav_mesh_surface.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"

namespace {

using engine::Color;
using engine::PrimitiveType;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;
using Material = std::shared_ptr<engine::Material>;

// Woods, olive drums, stone and plants, all muted: a prop never reads as a figure (the crowd wears bright
// skins, the player red).
struct Palette {
    // One Palette is made per BuildFurniture call and passed by reference, so all props of a room
    // share these materials instead of making their own.
    Material wood = engine::Material::make({0.66f, 0.46f, 0.26f, 1}, "Imposter Crate");
    Material woodDark = engine::Material::make({0.40f, 0.26f, 0.14f, 1}, "Imposter Crate Frame");
    Material barrel = engine::Material::make({0.52f, 0.54f, 0.30f, 1}, "Imposter Barrel");
    Material hoop = engine::Material::make({0.26f, 0.26f, 0.30f, 1}, "Imposter Hoop");
    Material tableTop = engine::Material::make({0.88f, 0.82f, 0.70f, 1}, "Imposter Table");
    Material stone = engine::Material::make({0.66f, 0.68f, 0.76f, 1}, "Imposter Stone");
    Material stoneDark = engine::Material::make({0.44f, 0.47f, 0.58f, 1}, "Imposter Stone Base");
    Material brick = engine::Material::make({0.62f, 0.40f, 0.34f, 1}, "Imposter Brick");
    Material pot = engine::Material::make({0.80f, 0.46f, 0.26f, 1}, "Imposter Pot");
    Material leaf = engine::Material::make({0.18f, 0.56f, 0.30f, 1}, "Imposter Leaf");
    Material leafLight = engine::Material::make({0.34f, 0.70f, 0.34f, 1}, "Imposter Leaf Light");
    // The low alpha goes with the transparent flag, which has to be set separately after make().
    Material shadow = [] {
        auto m = engine::Material::make({0, 0, 0, 0.22f}, "Imposter Prop Shadow");
        m->transparent = true;
        return m;
    }();
};

// Heights of the props, floor to top.
constexpr float kCrateHeight = 0.9f;
// These heights serve twice: the draw functions build to them and LookOf hands them on as obstacle
// heights.
constexpr float kBarrelHeight = 1.0f;
constexpr float kTableHeight = 0.8f;
constexpr float kPillarHeight = 1.8f;
constexpr float kPlantHeight = 1.3f;
constexpr float kLowWallHeight = 0.65f;

// A cylinder `diameter` across and `height` tall whose bottom stands at `base`.
engine::GameObject* Drum(const std::string& name, Transform* parent, Vec3 base, float diameter, float height,
                         Material material) {
    // The cylinder shape is 2 units tall at scale 1, so its y scale is half the height, unlike a
    // box. A drum 1.0 tall on the floor gets centre y 0.5 and y scale 0.5.
    return arcade::Shape(name, parent, PrimitiveType::Cylinder, base + Vec3(0, height * 0.5f, 0),
                         {diameter, height * 0.5f, diameter}, std::move(material));
}

// A crate `size` across (x, z) standing at `base`: the box, a dark frame round its lid and its boards.
void Crate(Transform* parent, Vec3 base, Vec2 size, float height, const Palette& look) {
    // The body is 4% narrower than the footprint, so the frame and the band stand proud of it and
    // their side faces do not coincide.
    arcade::Box("Body", parent, base + Vec3(0, height * 0.5f, 0), {size.x * 0.96f, height, size.y * 0.96f},
                look.wood);
    // The tops are stepped for the same reason: at height 0.9 the body ends at 0.90, this frame at
    // 0.91 and the lid at 0.945.
    arcade::Box("Frame", parent, base + Vec3(0, height - 0.03f, 0), {size.x, 0.08f, size.y}, look.woodDark);
    arcade::Box("Lid", parent, base + Vec3(0, height + 0.005f, 0), {size.x * 0.74f, 0.08f, size.y * 0.74f},
                look.wood);
    arcade::Box("Band", parent, base + Vec3(0, height * 0.35f, 0), {size.x, 0.1f, size.y}, look.woodDark);
}

void DrawCrate(Transform* prop, Vec2 half, const Palette& look) {
    Crate(prop, {0, 0, 0}, half * 2.0f, kCrateHeight, look);
}

void DrawCratePair(Transform* prop, Vec2 half, const Palette& look) {
    // The pair lies along the longer side, and the shorter side sets the crate size. With half
    // (1.0, 0.5), side is 1.0 and offset 0.5, so the first crate covers x from -1 to 0 and the
    // second, at 90%, from 0.05 to 0.95. A footprint less than about twice as long as wide makes
    // them overlap; a square one puts both on the same centre.
    const bool alongX = half.x >= half.y;
    const float side = alongX ? half.y * 2 : half.x * 2;
    const float offset = (alongX ? half.x : half.y) - side * 0.5f;
    const Vec3 a = alongX ? Vec3(-offset, 0, 0) : Vec3(0, 0, -offset);
    Transform* first = engine::GameObject::create("CrateA", prop)->transform();
    Crate(first, a, {side, side}, kCrateHeight, look);
    Transform* second = engine::GameObject::create("CrateB", prop)->transform();
    Crate(second, -a, {side * 0.9f, side * 0.9f}, kCrateHeight * 0.85f, look);
    // A small crate on the first, turned a little, so the pair reads as a stack of goods.
    Transform* top = engine::GameObject::create("CrateTop", prop)->transform();
    // The first crate's lid ends at 0.945, so a base at 0.95 just clears it.
    top->setLocalPosition(a + Vec3(0, kCrateHeight + 0.05f, 0));
    // Turning the parent turns all the small crate's parts together. At 62% of the side and 20
    // degrees, its corners stay within the crate below.
    top->setLocalEulerAngles({0, 20, 0});
    Crate(top, {0, 0, 0}, {side * 0.62f, side * 0.62f}, kCrateHeight * 0.6f, look);
}

void DrawBarrel(Transform* prop, Vec2 half, const Palette& look) {
    // Round props read half.x alone, so they expect a square footprint. The hoops are 1.05 times
    // the body, which is 0.95 of the width, so they reach 0.9975 of it and stay inside.
    const float d = half.x * 2 * 0.95f;
    Drum("Body", prop, {0, 0, 0}, d, kBarrelHeight, look.barrel);
    Drum("HoopLow", prop, {0, kBarrelHeight * 0.2f, 0}, d * 1.05f, 0.07f, look.hoop);
    Drum("HoopHigh", prop, {0, kBarrelHeight * 0.75f, 0}, d * 1.05f, 0.07f, look.hoop);
    Drum("Lid", prop, {0, kBarrelHeight, 0}, d * 0.8f, 0.03f, look.hoop);
}

void DrawTable(Transform* prop, Vec2 half, const Palette& look) {
    // The top spans 0.7 to 0.8 in height, and the legs are 0.7 tall, so they end exactly at its
    // underside.
    arcade::Box("Top", prop, {0, kTableHeight - 0.05f, 0}, {half.x * 2, 0.1f, half.y * 2}, look.tableTop);
    // Leg centres sit 0.12 in from the edge; with legs 0.12 thick, their outer faces are 0.06
    // inside the top. Each half size must exceed 0.12 or the legs cross over.
    const float legX = half.x - 0.12f, legZ = half.y - 0.12f;
    int leg = 0;
    for (float x : {-legX, legX})
        for (float z : {-legZ, legZ})
            arcade::Box("Leg" + std::to_string(leg++), prop, {x, (kTableHeight - 0.1f) * 0.5f, z},
                        {0.12f, kTableHeight - 0.1f, 0.12f}, look.woodDark);
    // A cup and a plate on it.
    Drum("Cup", prop, {half.x * 0.4f, kTableHeight, half.y * 0.2f}, 0.18f, 0.2f, look.barrel);
    // Positions on the table scale with it, but the cup and plate keep their sizes, so a very
    // small table would not hold them.
    Drum("Plate", prop, {-half.x * 0.35f, kTableHeight, -half.y * 0.1f}, 0.42f, 0.03f, look.stone);
}

void DrawPillar(Transform* prop, Vec2 half, const Palette& look) {
    arcade::Box("Base", prop, {0, 0.12f, 0}, {half.x * 2, 0.24f, half.y * 2}, look.stoneDark);
    // The 0.46 is the base's 0.24 plus the cap's 0.22: the shaft runs from 0.24 to 1.58, where the
    // cap begins, and the cap ends at 1.8.
    Drum("Shaft", prop, {0, 0.24f, 0}, half.x * 2 * 0.72f, kPillarHeight - 0.46f, look.stone);
    arcade::Box("Cap", prop, {0, kPillarHeight - 0.11f, 0}, {half.x * 2, 0.22f, half.y * 2}, look.stoneDark);
}

void DrawPlant(Transform* prop, Vec2 half, const Palette& look) {
    const float d = half.x * 2;
    Drum("Pot", prop, {0, 0, 0}, d * 0.8f, 0.55f, look.pot);
    // The bush spans 0.5 to 1.3 and so sinks 0.05 into the pot, leaving no gap. Its height is
    // fixed here; changing kPlantHeight moves just the lighter leaves.
    arcade::Shape("Bush", prop, PrimitiveType::Sphere, {0, 0.9f, 0}, {d * 1.05f, 0.8f, d * 1.05f}, look.leaf);
    arcade::Shape("Leaves", prop, PrimitiveType::Sphere, {0.08f, kPlantHeight - 0.2f, -0.06f},
                  {d * 0.62f, 0.5f, d * 0.62f}, look.leafLight);
}

void DrawLowWall(Transform* prop, Vec2 half, const Palette& look) {
    arcade::Box("Wall", prop, {0, kLowWallHeight * 0.5f, 0}, {half.x * 2, kLowWallHeight, half.y * 2},
                look.brick);
    // The coping starts 0.01 below the wall's top to close the seam and overhangs 0.04 on each
    // side, which the navigation obstacle does not include.
    arcade::Box("Coping", prop, {0, kLowWallHeight + 0.03f, 0},
                {half.x * 2 + 0.08f, 0.08f, half.y * 2 + 0.08f}, look.stone);
}

struct KindLook {
    const char* name;
    // The height of the navigation obstacle; the draw function is not given it and uses the
    // constants itself.
    float height;
    void (*draw)(Transform*, Vec2, const Palette&);
};

KindLook LookOf(ImposterPropKind kind) {
    switch (kind) {
        case ImposterPropKind::Crate:
            return {"Crate", kCrateHeight, DrawCrate};
        case ImposterPropKind::CratePair:
            // One full crate plus the small one at 0.6 of its height: 0.9 * 1.6 = 1.44.
            return {"Crates", kCrateHeight * 1.6f, DrawCratePair};
        case ImposterPropKind::Barrel:
            return {"Barrel", kBarrelHeight, DrawBarrel};
        case ImposterPropKind::Table:
            return {"Table", kTableHeight, DrawTable};
        case ImposterPropKind::Pillar:
            return {"Pillar", kPillarHeight, DrawPillar};
        case ImposterPropKind::Plant:
            return {"Plant", kPlantHeight, DrawPlant};
        case ImposterPropKind::LowWall:
            return {"LowWall", kLowWallHeight, DrawLowWall};
    }
    // A value outside the listed kinds is treated as a crate, so the prop is still drawn and still
    // blocks the way.
    return {"Crate", kCrateHeight, DrawCrate};
}

}  // namespace

Imposter_Arena* BuildFurniture(engine::Scene& scene, engine::NavMeshSurface& floor,
                               std::vector<ImposterProp> props) {
    auto* room = engine::GameObject::create("Furniture", scene);
    const Palette look;
    int index = 0;
    for (const ImposterProp& prop : props) {
        const KindLook kind = LookOf(prop.kind);
        // The index runs across all kinds, giving names such as "Crate_0" and "Barrel_1", so no
        // two props share a name.
        auto* object = engine::GameObject::create(std::string(kind.name) + "_" + std::to_string(index++),
                                                  room->transform());
        // Footprints are flat: the y of centre and halfSize is the world's z.
        object->transform()->setPosition({prop.centre.x, 0, prop.centre.y});
        // A soft shadow a little wider than the footprint grounds the prop on the checkerboard.
        arcade::Box("Shadow", object->transform(), {0.06f, 0.012f, -0.06f},
                    {prop.halfSize.x * 2 + 0.2f, 0.01f, prop.halfSize.y * 2 + 0.2f}, look.shadow);
        kind.draw(object->transform(), prop.halfSize, look);
        // The obstacle takes world coordinates, a centre at half height and full sizes. A barrel
        // at (2, -3) with half size (0.5, 0.5) gives centre (2, 0.5, -3) and size (1, 1, 1).
        floor.addObstacleBox({prop.centre.x, kind.height * 0.5f, prop.centre.y},
                             {prop.halfSize.x * 2, kind.height, prop.halfSize.y * 2});
    }
    engine::markStatic(*room);  // the room never moves: drawn as one merged set
    auto* arena = room->addComponent<Imposter_Arena>();
    // Moved after the loop that reads it. An empty list still yields a room, with no props in it.
    arena->Props = std::move(props);
    return arena;
}
