/*
 * Checks how bodies move under gravity, forces, drag, explosions and script moves, and what
 * happens when they are kinematic, frozen, disabled or fed NaN. Each test creates a harness,
 * builds bodies with the scene helpers, advances time and compares transforms and velocities with
 * values worked out by hand. Where a push matters, the body is usually stepped into the world
 * first and pushed afterwards. Tolerances leave room for fixed-step integration, while exact
 * comparisons mark cases where nothing at all may move.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/platform/physics/physics_scene.h"
#include "tests/support/harness.h"

using namespace engine;
using physics_test::body;
using physics_test::floorBox;

TEST(Rigidbody, FallsUnderGravityLandsOnTheFloorAndRests) {
    test::Harness h;
    floorBox();
    Rigidbody* box = body("Crate", {0, 5, 0}, 0.5f, true);

    // Gives a height of about 3.77 and a speed of about 4.9 downwards, still well clear of the
    // floor.
    h.stepSeconds(0.5);
    // Free fall for 0.5 s: 5 - g t² / 2.
    EXPECT_NEAR(box->transform()->position().y, 5.0f - 0.5f * 9.81f * 0.25f, 0.1f);
    EXPECT_NEAR(box->velocity().y, -9.81f * 0.5f, 0.2f);

    h.stepSeconds(4);
    // The floor's top is at y = 0 (centre -0.5, thickness 1), so the crate's centre rests at half
    // its side.
    EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.02f);
    EXPECT_NEAR(box->transform()->position().x, 0.0f, 0.01f);
    EXPECT_LT(glm::length(box->velocity()), 0.05f);
}

TEST(Rigidbody, ChildCollidersAreOnePartOfTheBody) {
    test::Harness h;
    floorBox();
    // A dumbbell: two boxes on child objects, the body on the parent.
    GameObject* bar = GameObject::create("Bar");
    bar->transform()->setPosition({0, 3, 0});
    for (float x : {-1.0f, 1.0f}) {
        GameObject* end = GameObject::create("End", bar->transform());
        end->transform()->setLocalPosition({x, 0, 0});
        end->addComponent<BoxCollider>()->setSize({0.5f, 0.5f, 0.5f});
    }
    // Added after the children, so the body has to gather colliders that already exist below it.
    Rigidbody* rb = bar->addComponent<Rigidbody>();
    h.stepSeconds(4);
    // Half of an end's 0.5 side. The equal ends at x = -1 and x = 1 balance, which keeps the
    // centre of mass at x = 0.
    EXPECT_NEAR(bar->transform()->position().y, 0.25f, 0.03f);
    EXPECT_NEAR(rb->worldCenterOfMass().x, 0.0f, 0.05f);
    EXPECT_EQ(bar->transform()->child(0)->gameObject()->getComponent<BoxCollider>()->attachedRigidbody(), rb);
}

TEST(Rigidbody, ObjectScaleSizesTheShape) {
    test::Harness h;
    floorBox();
    Rigidbody* ball = body("Ball", {0, 3, 0}, 0.5f);
    // Radius 0.5 times scale 2 gives 1.0, the height at which the centre comes to rest.
    ball->transform()->setLocalScale({2, 2, 2});
    h.stepSeconds(3);
    EXPECT_NEAR(ball->transform()->position().y, 1.0f, 0.03f);
}

TEST(Rigidbody, KinematicBodiesIgnoreGravityAndForcesUntilFreed) {
    test::Harness h;
    Rigidbody* rb = body("Limb", {0, 2, 0});
    rb->setIsKinematic(true);
    h.stepSeconds(0.5);
    rb->addForce({0, 0, 100}, ForceMode::Impulse);
    h.stepSeconds(0.5);
    // Exact on purpose: neither gravity nor the impulse may shift a kinematic body even slightly.
    EXPECT_EQ(rb->transform()->position(), Vec3(0, 2, 0));

    // A script carries it; freeing it starts it at rest from there, then gravity takes it.
    rb->transform()->setPosition({1, 4, 0});
    // Lets the physics side take up the new position before the body is freed. The jump from y = 2
    // to y = 4 must not turn into velocity.
    h.step();
    rb->setIsKinematic(false);
    EXPECT_EQ(rb->velocity(), Vec3(0));
    h.stepSeconds(0.5);
    // Half a second of falling from 4 covers about 1.23 m, ending near 2.77.
    EXPECT_LT(rb->transform()->position().y, 3.0f);
    EXPECT_NEAR(rb->transform()->position().x, 1.0f, 1e-3f);

    // And back to kinematic: stopped dead, held where it is.
    rb->setIsKinematic(true);
    // Read without a step in between, so any leftover falling speed would show as a difference
    // below.
    const Vec3 held = rb->transform()->position();
    h.stepSeconds(0.5);
    EXPECT_EQ(rb->transform()->position(), held);
}

TEST(Rigidbody, ScriptMovesTeleportAFreeBodyKeepingItsVelocity) {
    test::Harness h;
    Rigidbody* rb = body("Ball", {0, 0, 0});
    rb->setUseGravity(false);
    rb->setVelocity({1, 0, 0});
    h.stepSeconds(0.5);
    EXPECT_NEAR(rb->transform()->position().x, 0.5f, 0.05f);
    // The jump sets a new starting point and leaves the velocity alone: 10 + 1 * 0.5 = 10.5.
    rb->transform()->setPosition({10, 0, 0});
    h.stepSeconds(0.5);
    EXPECT_NEAR(rb->transform()->position().x, 10.5f, 0.05f);
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-3f);
}

TEST(Rigidbody, ForceModesAndFreezeFlags) {
    test::Harness h;
    // Impulse and Force divide by the mass, VelocityChange and Acceleration do not. Force and
    // Acceleration also scale with the step time, so 4 units on mass 2 give 0.04 and 0.08.
    struct Case {
        ForceMode mode;
        float mass;
        float expectedSpeed;  // after one push of 4 units
    };
    const Case cases[] = {
        {ForceMode::Impulse, 2.0f, 2.0f},
        {ForceMode::VelocityChange, 2.0f, 4.0f},
        {ForceMode::Force, 2.0f, 4.0f / 2.0f * 0.02f},  // one step of 0.02 s
        {ForceMode::Acceleration, 2.0f, 4.0f * 0.02f},
    };
    std::vector<Rigidbody*> bodies;
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Spaced 3 apart with radius 0.5, so the balls cannot touch and disturb each other's
        // speed.
        Rigidbody* rb = body("Ball" + std::to_string(i), {static_cast<float>(i) * 3, 0, 0});
        rb->setUseGravity(false);
        rb->setMass(cases[i].mass);
        bodies.push_back(rb);
    }
    h.step(2);  // in the world
    for (size_t i = 0; i < std::size(cases); ++i) bodies[i]->addForce({0, 0, 4}, cases[i].mode);
    // Run exactly one physics step.
    auto& world = PhysicsWorld::get();
    // Waits on the step counter rather than on frames, because a frame and a physics step need not
    // coincide and the table assumes one step's worth of push.
    const uint64_t before = world.stepCount();
    h.stepUntil([&] { return world.stepCount() > before; });
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_NEAR(bodies[i]->velocity().z, cases[i].expectedSpeed, 1e-3f) << "case " << i;

    Rigidbody* frozen = body("Frozen", {0, 5, 0});
    // Gravity stays on here, so holding y = 5 is the work of the constraint, while x remains free
    // to move.
    frozen->setConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    h.step();
    frozen->addForce({1, 0, 0}, ForceMode::VelocityChange);
    h.stepSeconds(1);
    EXPECT_NEAR(frozen->transform()->position().y, 5.0f, 1e-4f);
    EXPECT_NEAR(frozen->transform()->position().x, 1.0f, 0.05f);
}

TEST(Rigidbody, DragSlowsTheBody) {
    test::Harness h;
    Rigidbody* rb = body("Ball", {0, 0, 0});
    rb->setUseGravity(false);
    rb->setDrag(1.0f);
    // Puts the body in the world before its speed is set, so the drag count starts from there.
    h.step();
    rb->setVelocity({10, 0, 0});
    h.stepSeconds(1);
    // 50 steps, each dividing the speed by 1.02.
    EXPECT_NEAR(rb->velocity().x, 10.0f / std::pow(1.02f, 50.0f), 0.3f);
}

TEST(Rigidbody, ExplosionPushesAwayAndUpWithinTheRadiusOnly) {
    test::Harness h;
    const Vec3 centre{0, 0, 0};
    const float force = 10, radius = 5, upwards = 1;
    struct Case {
        Vec3 position;
        bool pushed;
    };
    const Case cases[] = {
        {{2, 0, 0}, true},   // beside the blast: away along +x and up
        {{0, 0, -3}, true},  // behind: along -z and up
        {{0, 2, 0}, true},   // above: straight up
        {{6, 0, 0}, false},  // beyond the radius
        {{0, 0, 5}, false},  // on the edge
    };
    std::vector<Rigidbody*> bodies;
    for (size_t i = 0; i < std::size(cases); ++i) {
        Rigidbody* rb = body("Member" + std::to_string(i), cases[i].position, 0.25f);
        rb->setUseGravity(false);
        bodies.push_back(rb);
    }
    // About 1.41 from the centre, well inside the radius, so only being kinematic keeps it still.
    Rigidbody* kinematic = body("Kinematic", {1, 0, 1}, 0.25f);
    kinematic->setIsKinematic(true);
    h.step(2);
    // No step follows before the velocities are read, so the push has to show in them at once.
    for (Rigidbody* rb : bodies) rb->addExplosionForce(force, centre, radius, upwards);
    kinematic->addExplosionForce(force, centre, radius, upwards);

    for (size_t i = 0; i < std::size(cases); ++i) {
        const Vec3 v = bodies[i]->velocity();
        if (!cases[i].pushed) {
            // The body at distance 5 gets 10 * (1 - 5 / 5) = 0, even though its 0.25 radius
            // reaches inside the blast. Distance is taken to the body's position, not its surface.
            EXPECT_EQ(v, Vec3(0)) << "case " << i;
            continue;
        }
        const Vec3 p = cases[i].position;
        // Strength fades linearly with distance from the true centre, but the direction is taken
        // from a point lowered by `upwards`. For the body at (2, 0, 0) that is 10 * (1 - 2 / 5) =
        // 6 along (2, 1, 0) normalised, about (5.37, 2.68, 0).
        const float magnitude = force * (1 - glm::length(p - centre) / radius);
        const Vec3 expected = glm::normalize(p - (centre - Vec3(0, upwards, 0))) * magnitude;
        EXPECT_NEAR(v.x, expected.x, 1e-4f) << "case " << i;
        EXPECT_NEAR(v.y, expected.y, 1e-4f) << "case " << i;
        EXPECT_NEAR(v.z, expected.z, 1e-4f) << "case " << i;
        EXPECT_GT(v.y, 0) << "case " << i;
        EXPECT_GT(glm::dot(v, p - centre), 0) << "case " << i;
    }
    EXPECT_EQ(kinematic->velocity(), Vec3(0));
}

TEST(Rigidbody, DisablingTakesTheBodyOutAndColliderTurnsStatic) {
    test::Harness h;
    Rigidbody* rb = body("Ball", {0, 3, 0});
    h.stepSeconds(0.2);
    rb->setEnabled(false);
    const Vec3 held = rb->transform()->position();
    h.stepSeconds(0.5);
    EXPECT_EQ(rb->transform()->position(), held);
    // The collider outlives the body's place in the world but no longer reports an owner.
    EXPECT_EQ(rb->gameObject()->getComponent<SphereCollider>()->attachedRigidbody(), nullptr);
    // A ray still finds the collider, now static.
    RaycastHit hit;
    EXPECT_TRUE(PhysicsWorld::get().raycast({{0, 10, 0}, {0, -1, 0}}, 20, hit));
    rb->setEnabled(true);
    h.stepSeconds(0.3);
    // Falling from rest for 0.3 s covers about 0.44 m, so 0.2 shows it is simulated again.
    EXPECT_LT(rb->transform()->position().y, held.y - 0.2f);
}

TEST(Rigidbody, BrokenNumbersAreRefusedAndTheWorldCarriesOn) {
    test::Harness h;
    floorBox();
    Rigidbody* good = body("Good", {0, 2, 0});
    Rigidbody* bad = body("Bad", {3, 2, 0});
    h.step(2);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // One NaN goes in through each entry point: position, velocity, force and explosion. Both
    // bodies are already in the world, so there is a good state to keep.
    bad->transform()->setPosition({nan, 0, 0});
    good->setVelocity({nan, 0, 0});
    good->addForce({0, nan, 0}, ForceMode::Impulse);
    good->addExplosionForce(nan, {0, 0, 0}, 5);
    h.stepSeconds(2);
    // Good lands just as it would have without the three refused calls.
    EXPECT_NEAR(good->transform()->position().y, 0.5f, 0.02f);
    // The broken teleport was refused: the body carried on from where it was and wrote that back.
    const Vec3 p = bad->transform()->position();
    // One check covers all three components, since a NaN or infinity in any of them makes the sum
    // non-finite.
    EXPECT_TRUE(std::isfinite(p.x + p.y + p.z));
    EXPECT_NEAR(p.x, 3.0f, 0.01f);
}
