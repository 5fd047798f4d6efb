#include <gtest/gtest.h>

#include "tests/platform/physics/physics_scene.h"
#include "tests/support/harness.h"

// The physics library's process-wide filter of compound parts (declared here: tests do not see its headers).
class btCollisionShape;
using CompoundPairFilter = bool (*)(const btCollisionShape*, const btCollisionShape*);
extern CompoundPairFilter gCompoundChildShapePairCallback;
extern CompoundPairFilter gCompoundCompoundChildShapePairCallback;

using namespace engine;
using physics_test::body;
using physics_test::ContactLog;
using physics_test::floorBox;
using physics_test::staticBox;

TEST(Contacts, KinematicBodyMovedByItsTransformEntersAStaticTriggerOnce) {
    test::Harness h;
    GameObject* zone = staticBox("Zone", {0, 0, 0}, {2, 2, 2});
    zone->getComponent<BoxCollider>()->setIsTrigger(true);
    auto* zoneLog = zone->addComponent<ContactLog>();

    // The runner's body is on the parent, its collider on a child: the parent hears of its child's touches.
    GameObject* runner = GameObject::create("Runner");
    runner->transform()->setPosition({-5, 0, 0});
    runner->addComponent<Rigidbody>()->setIsKinematic(true);
    auto* runnerLog = runner->addComponent<ContactLog>();
    GameObject* feet = GameObject::create("Feet", runner->transform());
    feet->addComponent<SphereCollider>()->setRadius(0.5f);
    auto* feetLog = feet->addComponent<ContactLog>();

    // Walk through the zone and out the other side, as a tween or an agent would move it.
    for (int frame = 0; frame < 120; ++frame) {
        runner->transform()->translate({0.1f, 0, 0}, Space::World);
        h.step();
    }
    EXPECT_EQ(zoneLog->triggers, std::vector<std::string>{"Feet"});
    EXPECT_EQ(feetLog->triggers, std::vector<std::string>{"Zone"});
    EXPECT_EQ(runnerLog->triggers, std::vector<std::string>{"Zone"});
    EXPECT_TRUE(zoneLog->collisions.empty());

    // Coming back in is a new touch.
    runner->transform()->setPosition({0, 0, 0});
    h.step(3);
    EXPECT_EQ(zoneLog->triggers.size(), 2u);
}

TEST(Contacts, TwoStaticsNeverReport) {
    test::Harness h;
    GameObject* zone = staticBox("Zone", {0, 0, 0}, {2, 2, 2});
    zone->getComponent<BoxCollider>()->setIsTrigger(true);
    auto* log = zone->addComponent<ContactLog>();
    staticBox("Wall", {0.5f, 0, 0}, {1, 1, 1});
    h.stepSeconds(0.2);
    EXPECT_TRUE(log->triggers.empty());
}

TEST(Contacts, FreeBodiesReportCollisionEnterOnBothSidesOnce) {
    test::Harness h;
    floorBox();
    Rigidbody* ball = body("Ball", {0, 3, 0}, 0.5f);
    Rigidbody* crate = body("Crate", {0, 0.5f, 0}, 0.5f, true);
    auto* ballLog = ball->gameObject()->addComponent<ContactLog>();
    auto* crateLog = crate->gameObject()->addComponent<ContactLog>();
    h.stepSeconds(3);

    ASSERT_EQ(ballLog->collisions, std::vector<std::string>{"Crate"});
    ASSERT_EQ(crateLog->collisions, (std::vector<std::string>{"Floor", "Ball"}));
    const Collision& hit = ballLog->details[0];
    EXPECT_EQ(hit.rigidbody, crate);
    EXPECT_EQ(hit.collider, crate->gameObject()->getComponent<BoxCollider>());
    EXPECT_GT(hit.normal.y, 0.9f);  // the ball is pushed up, away from the crate
    EXPECT_NEAR(hit.point.y, 1.0f, 0.05f);
    EXPECT_GT(hit.relativeVelocity.y, 4.0f);  // the ball came down onto the resting crate
    EXPECT_LT(crateLog->details[1].relativeVelocity.y, -4.0f);
}

TEST(Contacts, ATriggerSensesButNeverCollides) {
    test::Harness h;
    floorBox();
    GameObject* gap = staticBox("Gap", {0, 2, 0}, {3, 1, 3});
    gap->getComponent<BoxCollider>()->setIsTrigger(true);
    Rigidbody* ball = body("Ball", {0, 4, 0}, 0.5f);
    auto* ballLog = ball->gameObject()->addComponent<ContactLog>();
    h.stepSeconds(3);
    EXPECT_EQ(ballLog->triggers, std::vector<std::string>{"Gap"});
    EXPECT_EQ(ballLog->collisions, std::vector<std::string>{"Floor"});  // fell through the trigger
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.02f);
}

TEST(Contacts, SwitchingABodysColliderToTriggerLetsItPassThrough) {
    test::Harness h;
    floorBox();
    Rigidbody* ball = body("Ball", {0, 0.5f, 0}, 0.5f);
    h.stepSeconds(0.5);
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.02f);
    ball->gameObject()->getComponent<SphereCollider>()->setIsTrigger(true);
    h.stepSeconds(0.5);
    EXPECT_LT(ball->transform()->position().y, -0.5f);
}

TEST(Contacts, ABallTouchingSeveralFiguresReportsEachPair) {
    test::Harness h;
    floorBox();
    staticBox("Left", {-0.5f, 0.5f, 0}, {1, 1, 1});
    staticBox("Right", {0.5f, 0.5f, 0}, {1, 1, 1});
    Rigidbody* ball = body("Ball", {0, 2, 0}, 0.5f);
    auto* log = ball->gameObject()->addComponent<ContactLog>();
    h.stepSeconds(1);
    std::vector<std::string> names = log->collisions;
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Left", "Right"}));
}

TEST(Contacts, LayerMatrixBlocksThenAllowsAPair) {
    constexpr int kBallLayer = 8, kFloorLayer = 9;
    test::Harness h;
    floorBox()->setLayer(kFloorLayer);
    Rigidbody* first = body("First", {0, 0.5f, 0}, 0.5f);
    first->gameObject()->setLayer(kBallLayer);
    auto* firstLog = first->gameObject()->addComponent<ContactLog>();
    h.stepSeconds(0.5);
    EXPECT_EQ(firstLog->collisions, std::vector<std::string>{"Floor"});

    // Switched off while touching: it drops through at once.
    auto& world = PhysicsWorld::get();
    world.setLayerCollision(kBallLayer, kFloorLayer, false);
    EXPECT_FALSE(world.layersCollide(kFloorLayer, kBallLayer));
    h.stepSeconds(0.5);
    EXPECT_LT(first->transform()->position().y, -0.5f);

    // Allowed again: the next ball lands and reports.
    world.setLayerCollision(kFloorLayer, kBallLayer, true);
    Rigidbody* second = body("Second", {5, 2, 0}, 0.5f);
    second->gameObject()->setLayer(kBallLayer);
    auto* secondLog = second->gameObject()->addComponent<ContactLog>();
    h.stepSeconds(2);
    EXPECT_NEAR(second->transform()->position().y, 0.5f, 0.02f);
    EXPECT_EQ(secondLog->collisions, std::vector<std::string>{"Floor"});

    // Moving an object to a blocked layer at run time counts too.
    world.setLayerCollision(kBallLayer + 1, kFloorLayer, false);
    second->gameObject()->setLayer(kBallLayer + 1);
    h.stepSeconds(0.5);
    EXPECT_LT(second->transform()->position().y, -0.5f);
}

TEST(Contacts, AFastBodyIsStoppedOnlyByWallsOnLayersItTouches) {
    // 60 m/s is 1.2 m a step, far more than the ball's size: only the swept test can catch it.
    constexpr int kBallLayer = 8, kWallLayer = 9;
    for (const bool touches : {true, false}) {
        SCOPED_TRACE(touches ? "layers touch" : "layers kept apart");
        test::Harness h;
        staticBox("Wall", {0, 0, 5}, {4, 4, 0.05f})->setLayer(kWallLayer);
        PhysicsWorld::get().setLayerCollision(kBallLayer, kWallLayer, touches);
        Rigidbody* ball = body("Ball", {0, 0, 0}, 0.1f);
        ball->gameObject()->setLayer(kBallLayer);
        ball->setUseGravity(false);
        ball->setVelocity({0, 0, 60});
        auto* log = ball->gameObject()->addComponent<ContactLog>();
        h.stepSeconds(0.2);
        if (touches) {
            EXPECT_LT(ball->transform()->position().z, 5.0f);
            EXPECT_EQ(log->collisions, std::vector<std::string>{"Wall"});
        } else {
            EXPECT_GT(ball->transform()->position().z, 11.0f) << "it flies on at full speed";
            EXPECT_TRUE(log->collisions.empty());
        }
    }
}

TEST(Contacts, EachPartOfABodyCollidesByItsOwnLayer) {
    test::Harness h;
    floorBox()->setLayer(9);
    PhysicsWorld::get().setLayerCollision(8, 9, false);
    // A bar with an end on each side: the left end's layer passes through the floor, the right end's does
    // not.
    GameObject* bar = GameObject::create("Bar");
    bar->transform()->setPosition({0, 1, 0});
    Transform* ends[2];
    for (int i = 0; i < 2; ++i) {
        GameObject* end = GameObject::create(i == 0 ? "Left" : "Right", bar->transform());
        end->transform()->setLocalPosition({i == 0 ? -1.0f : 1.0f, 0, 0});
        end->addComponent<BoxCollider>()->setSize({0.5f, 0.5f, 0.5f});
        end->setLayer(i == 0 ? 8 : 0);
        ends[i] = end->transform();
    }
    bar->addComponent<Rigidbody>();
    // The filter that keeps parts apart is ours only while a world steps; whatever was there comes back.
    const CompoundPairFilter theirs = [](const btCollisionShape*, const btCollisionShape*) { return true; };
    gCompoundChildShapePairCallback = gCompoundCompoundChildShapePairCallback = theirs;
    h.stepSeconds(1.5);
    EXPECT_LT(ends[0]->position().y, -0.2f);
    EXPECT_GT(ends[1]->position().y, 0.0f);
    EXPECT_EQ(gCompoundChildShapePairCallback, theirs);
    EXPECT_EQ(gCompoundCompoundChildShapePairCallback, theirs);
    gCompoundChildShapePairCallback = gCompoundCompoundChildShapePairCallback = nullptr;
}

// Destroys what it hits and turns its own collider into a trigger.
struct Counter : Behaviour {
    int* count = nullptr;
    void onCollisionEnter(const Collision&) override { ++*count; }
};

struct Smasher : Behaviour {
    int hits = 0;
    void onCollisionEnter(const Collision& c) override {
        ++hits;
        destroy(c.gameObject);
        gameObject()->getComponent<SphereCollider>()->setIsTrigger(true);
    }
};

TEST(Contacts, CallbacksMayDestroyAndSwitchWhatTheyTouch) {
    test::Harness h;
    GameObject* floor = floorBox();
    int floorHits = 0;
    floor->addComponent<Counter>()->count = &floorHits;
    std::vector<Smasher*> smashers;
    for (int i = 0; i < 5; ++i) {
        Rigidbody* ball = body("Ball" + std::to_string(i), {static_cast<float>(i) * 1.5f, 0.6f, 0}, 0.5f);
        smashers.push_back(ball->gameObject()->addComponent<Smasher>());
    }
    h.stepSeconds(1);
    // All five land in one step; the first ball to hear of it destroys the floor, so every later report of
    // that step, which names the dead floor, is dropped.
    int hits = 0;
    for (Smasher* s : smashers) hits += s->hits;
    EXPECT_EQ(hits, 1);
    EXPECT_LE(floorHits, 1);
    EXPECT_EQ(h.findObject("Floor"), nullptr);
    EXPECT_LT(smashers[4]->transform()->position().y, 0.0f);  // nothing holds the balls up any more
}

TEST(LayerNames, AScriptFindsTheLayerASceneNamed) {
    test::Harness h;
    auto& world = PhysicsWorld::get();
    EXPECT_EQ(world.nameToLayer("Default"), 0);
    EXPECT_EQ(world.nameToLayer("Dirty"), -1);
    world.setLayerName(8, "Dirty");
    EXPECT_EQ(world.nameToLayer("Dirty"), 8);
    world.setLayerName(8, "Clean");  // renamed: the old name is gone
    EXPECT_EQ(world.nameToLayer("Dirty"), -1);
    world.setLayerName(32, "Beyond");  // no such layer: ignored
    world.setLayerName(3, "");
    EXPECT_EQ(world.nameToLayer("Beyond"), -1);
    EXPECT_EQ(world.nameToLayer(""), -1);
}
