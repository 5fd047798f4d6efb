// Imposter's furnished room and what a loss shows: the props stand where the rooms promise, the same for a
// level and seed, the figures walk round them and never stand in one; the figure whose bite comes for the
// player is marked while it winds up, and the one that ended the run stays marked until the failure panel,
// which comes when it always did.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "minigames/arcade/imposter/arena.h"
#include "minigames/arcade/imposter/biter_mark.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/math/math.h"
#include "platform/nav/nav_system.h"
#include "platform/render/mesh_renderer.h"
#include "shell/interface/main_ui.h"
#include "shell/interface/widgets.h"
#include "shell/overlay/in_game_ui.h"
#include "tests/minigames/imposter/imposter_fixture.h"

namespace test {
namespace {

bool SameRoom(const std::vector<ImposterProp>& a, const std::vector<ImposterProp>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const ImposterProp& x, const ImposterProp& y) {
                          return x.kind == y.kind && x.centre == y.centre && x.halfSize == y.halfSize;
                      });
}

// How far apart two props stand: the wider of the gaps between them along x and along z.
float Gap(const ImposterProp& a, const ImposterProp& b) {
    const float gx = std::abs(a.centre.x - b.centre.x) - a.halfSize.x - b.halfSize.x;
    const float gz = std::abs(a.centre.y - b.centre.y) - a.halfSize.y - b.halfSize.y;
    return std::max(gx, gz);
}

// Every room keeps the middle, the aisles through it and the walkway along the walls free, and leaves room
// to pass between any two props; the same level and seed always bring the same room.
TEST(ImposterFurniture, EveryRoomIsTheSameForItsLevelAndSeedAndKeepsItsPassagesFree) {
    std::set<std::string> rooms;
    for (int level = 0; level < 8; ++level) {
        for (uint64_t seed = 1; seed <= 24; ++seed) {
            SCOPED_TRACE("level " + std::to_string(level) + " seed " + std::to_string(seed));
            const std::vector<ImposterProp> props = ImposterFurniture(level, seed);
            ASSERT_GE(props.size(), 10u);
            EXPECT_TRUE(SameRoom(props, ImposterFurniture(level, seed)));
            std::string key;
            for (const ImposterProp& p : props) {
                const float nearX = std::abs(p.centre.x) - p.halfSize.x;
                const float nearZ = std::abs(p.centre.y) - p.halfSize.y;
                EXPECT_LE(std::abs(p.centre.x) + p.halfSize.x, 9.3f + 1e-4f) << "in the walkway";
                EXPECT_LE(std::abs(p.centre.y) + p.halfSize.y, 9.3f + 1e-4f) << "in the walkway";
                EXPECT_GE(std::min(nearX, nearZ), 1.75f - 1e-4f) << "in an aisle";
                EXPECT_GE(std::hypot(nearX, nearZ), 3.5f) << "in the middle";
                key += std::to_string(static_cast<int>(p.centre.x * 10)) + "," +
                       std::to_string(static_cast<int>(p.centre.y * 10)) + ";";
            }
            for (size_t i = 0; i < props.size(); ++i)
                for (size_t j = i + 1; j < props.size(); ++j)
                    EXPECT_GE(Gap(props[i], props[j]), 1.0f) << "props " << i << " and " << j << " too close";
            rooms.insert(key);
        }
    }
    EXPECT_GE(rooms.size(), 12u) << "levels and seeds furnish the room in many ways";
}

// How close `point` comes to the nearest prop's footprint (0 inside one).
float Clearance(const Imposter_Arena& room, engine::Vec3 point) {
    float nearest = 1e9f;
    for (const ImposterProp& p : room.Props) {
        const float dx = std::max(std::abs(point.x - p.centre.x) - p.halfSize.x, 0.0f);
        const float dz = std::max(std::abs(point.z - p.centre.y) - p.halfSize.y, 0.0f);
        nearest = std::min(nearest, std::hypot(dx, dz));
    }
    return nearest;
}

// Figures keep their radius (0.4) from a prop, less the floor's grain.
constexpr float kKeptClear = 0.2f;

float PathLength(const std::vector<engine::Vec3>& corners) {
    float length = 0;
    for (size_t i = 1; i < corners.size(); ++i) length += engine::distance(corners[i - 1], corners[i]);
    return length;
}

TEST_F(ImposterTest, ThePropsStandInTheRoomAndAWalkAcrossOneGoesRoundIt) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_TRUE(game().Arena);
    const Imposter_Arena& room = *game().Arena;
    ASSERT_FALSE(room.Props.empty());
    EXPECT_TRUE(SameRoom(room.Props, ImposterFurniture(game().Level(), h->engine().config().seed)));
    // Every prop is drawn.
    const engine::GameObject* furniture = room.gameObject();
    ASSERT_EQ(furniture->name(), "Furniture");
    EXPECT_EQ(furniture->transform()->childCount(), static_cast<int>(room.Props.size()));
    EXPECT_GE(furniture->getComponentsInChildren<engine::MeshRenderer>().size(), room.Props.size() * 3);
    // Nobody was placed on a prop.
    for (const Imposter_Enemy* figure : game().LiveEnemies())
        EXPECT_FALSE(room.Blocks(figure->transform()->position())) << figure->name();

    // From just before each prop to just behind it, the way leads round it and never over it.
    engine::NavSystem& nav = engine::NavSystem::get();
    int walked = 0;
    for (const ImposterProp& prop : room.Props) {
        const engine::Vec3 centre{prop.centre.x, 0, prop.centre.y};
        const engine::Vec3 across = prop.halfSize.x <= prop.halfSize.y
                                        ? engine::Vec3(1, 0, 0)  // the short way
                                        : engine::Vec3(0, 0, 1);
        const float reach = (across.x != 0 ? prop.halfSize.x : prop.halfSize.y) + 0.7f;
        const engine::Vec3 from = centre - across * reach, to = centre + across * reach;
        if (room.Blocks(from) || room.Blocks(to)) continue;
        SCOPED_TRACE("round the prop at " + std::to_string(prop.centre.x) + ", " +
                     std::to_string(prop.centre.y));
        std::vector<engine::Vec3> corners;
        ASSERT_TRUE(nav.calculatePath(from, to, corners));
        ASSERT_GE(corners.size(), 3u) << "a straight way through the prop";
        EXPECT_GT(PathLength(corners), engine::distance(from, to) + 0.5f);
        for (size_t i = 1; i < corners.size(); ++i)
            for (float t = 0; t <= 1; t += 0.05f)
                EXPECT_GE(Clearance(room, engine::lerp(corners[i - 1], corners[i], t)), kKeptClear);
        ++walked;
    }
    EXPECT_GE(walked, 4);
}

// A crowd of a later level wandering and biting while the random bot drags the player anywhere: at no
// frame does a figure stand in a prop.
TEST_F(ImposterTest, NoFigureEverStandsInAPropDuringPlay) {
    ASSERT_NO_FATAL_FAILURE(Open(3, {}, "random"));
    int frames = 0;
    // The bot may retry or go on after a result: each frame reads the level that is running.
    h->stepUntil(
        [&] {
            const Imposter_Controller* level = Imposter_Controller::MyInstance.get();
            if (!level || !level->Arena) return false;
            const Imposter_Arena& room = *level->Arena;
            for (const Imposter_Enemy* figure : level->LiveEnemies())
                EXPECT_GE(Clearance(room, figure->transform()->position()), kKeptClear)
                    << figure->name() << " at frame " << frames << " at " << figure->transform()->position().x
                    << ", " << figure->transform()->position().z << " state "
                    << Imposter_Controller::StateName(level->MyStateVal) << " figure "
                    << Imposter_Character::StateName(figure->MyStateVal);
            const Imposter_Player* player = level->Player.get();
            if (player && !player->IsDead) {
                EXPECT_GE(Clearance(room, player->transform()->position()), kKeptClear)
                    << "the player at frame " << frames;
            }
            ++frames;
            return ::testing::Test::HasFailure();
        },
        25);
    EXPECT_GT(frames, 600);
}

// ---- The loss shows the biter ----------------------------------------------------------------------------

class ImposterBiterTest : public ImposterTest {
  protected:
    Imposter_BiterMark& marks() const {
        return *game().gameObject()->scene()->findByName("BiterMarks")->getComponent<Imposter_BiterMark>();
    }
    bool Marked(const Imposter_Enemy& figure) const {
        const auto marked = marks().Marked();
        return marked[0].get() == &figure && marks().Marks[0].root->activeSelf();
    }
    bool PanelUp() const { return ui::IsShown(MainUI::Instance->InGameUI->Failed); }
};

TEST_F(ImposterBiterTest, TheBiterIsMarkedAsItsBiteComesAndStaysMarkedWhenTheFailurePanelOpens) {
    ASSERT_NO_FATAL_FAILURE(Open());
    Start();
    ParkCrowd();
    Imposter_Enemy& biter = enemy(0);
    Stand(biter, 0, 0, 0);
    StandPlayer(-0.3f, 0.9f, 270);  // in front of the biter, facing away
    int markedFrames = 0, framesToPanel = -1;
    bool caughtBeforePanel = false;
    for (int frame = 0; frame < 120 && framesToPanel < 0; ++frame) {
        h->step();
        if (!player().IsDead) {
            EXPECT_FALSE(PanelUp());
            if (Marked(biter)) ++markedFrames;
            continue;
        }
        if (!PanelUp()) {
            caughtBeforePanel = caughtBeforePanel || (marks().ShowsTheBiter() && Marked(biter));
            continue;
        }
        framesToPanel = 0;
    }
    ASSERT_TRUE(player().IsDead);
    EXPECT_EQ(player().Biter.get(), &biter);
    // The bite takes TimeAttack from its start to its landing: the biter is marked for most of it.
    EXPECT_GE(markedFrames, static_cast<int>(player().TimeAttack * 60 * 0.8f));
    EXPECT_TRUE(caughtBeforePanel) << "the frames between the bite and the panel show the biter";
    ASSERT_TRUE(PanelUp());
    EXPECT_TRUE(Marked(biter)) << "still on the biter behind the panel";
    EXPECT_EQ(game().MyStateVal, LevelState::Stopped);

    // A revive clears it: the protected player is not anybody's prey.
    game().Revive();
    h->step();
    EXPECT_FALSE(player().Biter);
    EXPECT_FALSE(marks().ShowsTheBiter());
    EXPECT_FALSE(marks().Marks[0].root->activeSelf()) << "no bite can land while protected";
}

// The loss is handed over as soon as it always was: the panel is up two frames after the bite lands
// (the level sees the death in the next frame and hands the result over in the one after).
TEST_F(ImposterBiterTest, TheFailurePanelComesTwoFramesAfterTheBiteLands) {
    ASSERT_NO_FATAL_FAILURE(Open());
    Start();
    ParkCrowd();
    Stand(enemy(0), 0, 0, 0);
    StandPlayer(-0.3f, 0.9f, 270);
    ASSERT_TRUE(h->stepUntil([&] { return player().IsDead; }, 2));
    EXPECT_FALSE(PanelUp());
    h->step();
    EXPECT_FALSE(PanelUp());
    h->step();
    EXPECT_TRUE(PanelUp());
}

// A figure biting another of its own is not marked: the marks are for bites that come for the player.
TEST_F(ImposterBiterTest, ABiteAmongTheCrowdIsNotMarked) {
    ASSERT_NO_FATAL_FAILURE(Open());
    Start();
    ParkCrowd();
    Imposter_Enemy& biter = enemy(0);
    Imposter_Enemy& prey = enemy(1);
    StandPlayer(0, -4, 0);
    Stand(biter, 0, 1, 90);
    Stand(prey, 1.0f, 1, 90);
    bool marked = false;
    ASSERT_TRUE(h->stepUntil(
        [&] {
            marked = marked || marks().Marked()[0];
            return prey.IsDead;
        },
        2));
    EXPECT_FALSE(marked);
}

}  // namespace
}  // namespace test
