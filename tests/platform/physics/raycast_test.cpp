/*
 * Checks ray queries against the physics world, and taps that reach the object behind a collider.
 * The Lane fixture lines up static boxes along +z in front of one fixed ray, and its tests change
 * the ray length, the layer mask or the scene to see which collider is reported. The later tests
 * build scenes of their own: a kinematic body with colliders on child objects, and a camera
 * looking down on two panels.
 */
#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "tests/platform/physics/physics_scene.h"
#include "tests/support/harness.h"

using namespace engine;
using physics_test::staticBox;

namespace {

// Three unit boxes along +z at 5, 10 and 15, and a trigger slab in front of the first on layer 4.
struct Lane : ::testing::Test {
    // Must stay the first member: members initialise in declaration order, and the boxes below are
    // created while the harness exists.
    test::Harness h;
    GameObject* near = staticBox("Near", {0, 0, 5}, {1, 1, 1});
    GameObject* mid = staticBox("Mid", {0, 0, 10}, {1, 1, 1});
    GameObject* far = staticBox("Far", {0, 0, 15}, {1, 1, 1});
    // The slab is 0.2 thick around z = 2, so its front face is at 1.9, ahead of Near's at 4.5.
    GameObject* sensor = [] {
        GameObject* g = staticBox("Sensor", {0, 0, 2}, {2, 2, 0.2f});
        g->getComponent<BoxCollider>()->setIsTrigger(true);
        g->setLayer(4);
        return g;
    }();
    // Runs from the origin along +z, whatever its name suggests, through the centre of all four
    // boxes.
    const Ray down{{0, 0, 0}, {0, 0, 1}};
};

}  // namespace

TEST_F(Lane, NearestHitIncludesTriggersUnlessMaskedOut) {
    auto& world = PhysicsWorld::get();
    RaycastHit hit;
    ASSERT_TRUE(world.raycast(down, 100, hit));
    EXPECT_EQ(hit.collider->gameObject(), sensor);
    EXPECT_NEAR(hit.distance, 1.9f, 1e-3f);

    // Clearing bit 4 hides only the sensor's layer, so the ray goes on to Near's front face at 5 -
    // 0.5 = 4.5. The normal points back at the ray.
    ASSERT_TRUE(world.raycast(down, 100, hit, kAllLayers & ~(1u << 4)));
    EXPECT_EQ(hit.collider->gameObject(), near);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);

    EXPECT_FALSE(world.raycast(down, 1.5f, hit));                   // too short to reach anything
    EXPECT_FALSE(world.raycast({{0, 5, 0}, {0, 0, 1}}, 100, hit));  // passes above them all
}

TEST_F(Lane, RaycastAllListsEveryColliderNearestFirst) {
    std::vector<std::string> names;
    // Length 12 reaches Mid's front at 9.5 but not Far's at 14.5.
    for (const RaycastHit& hit : PhysicsWorld::get().raycastAll(down, 12))
        names.push_back(hit.collider->gameObject()->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Sensor", "Near", "Mid"}));
}

TEST_F(Lane, SeesObjectsMovedThisFrameBeforeAnyStep) {
    h.step();
    near->transform()->setPosition({0, 0, 2.8f});
    // The centre is local, so the sphere sits at z = 10 - 7 = 3, inside Near's new span of 2.3 to
    // 3.3. It can be hit first only once Near is inactive.
    mid->addComponent<SphereCollider>()->setCenter({0, 0, -7});  // a second part, made this frame
    RaycastHit hit;
    ASSERT_TRUE(PhysicsWorld::get().raycast(down, 100, hit, 1u << 0));
    EXPECT_NEAR(hit.distance, 2.3f, 1e-3f);
    EXPECT_EQ(hit.collider->gameObject(), near);
    near->setActive(false);
    ASSERT_TRUE(PhysicsWorld::get().raycast(down, 100, hit, 1u << 0));
    // Compares the collider, not the object, because Mid's box belongs to the same object.
    EXPECT_EQ(hit.collider, mid->getComponent<SphereCollider>());
}

TEST(Raycast, FindsThePartOfACompoundBody) {
    test::Harness h;
    GameObject* figure = GameObject::create("Figure");
    figure->addComponent<Rigidbody>()->setIsKinematic(true);
    GameObject* head = GameObject::create("Head", figure->transform());
    head->transform()->setLocalPosition({0, 2, 0});
    head->addComponent<SphereCollider>()->setRadius(0.3f);
    GameObject* body = GameObject::create("Body", figure->transform());
    body->transform()->setLocalPosition({0, 1, 0});
    // Spans y 0.3 to 1.7 and the head 1.7 to 2.3, so each ray below can meet only one part.
    body->addComponent<CapsuleCollider>()->setHeight(1.4f);
    h.step(2);
    RaycastHit hit;
    ASSERT_TRUE(PhysicsWorld::get().raycast({{0, 2, -5}, {0, 0, 1}}, 10, hit));
    EXPECT_EQ(hit.collider->gameObject(), head);
    ASSERT_TRUE(PhysicsWorld::get().raycast({{0, 1, -5}, {0, 0, 1}}, 10, hit));
    EXPECT_EQ(hit.collider->gameObject(), body);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
}

namespace {

struct TapCounter : Behaviour {
    int taps = 0;
    void onTap() override { ++taps; }
};

}  // namespace

TEST(WorldTaps, APressOnACollidersObjectCallsItsOnTap) {
    test::Harness h;
    GameObject* camera = GameObject::create("Camera");
    camera->setTag("MainCamera");
    camera->transform()->setPosition({0, 5, -10});
    camera->transform()->lookAt(Vec3(0, 0, 0));
    camera->addComponent<Camera>();

    GameObject* left = staticBox("LeftPanel", {-2, 0, 0}, {1, 0.2f, 1});
    GameObject* right = staticBox("RightPanel", {2, 0, 0}, {1, 0.2f, 1});
    auto* leftTaps = left->addComponent<TapCounter>();
    auto* rightTaps = right->addComponent<TapCounter>();
    h.step();

    h.tap("RightPanel");
    EXPECT_EQ(rightTaps->taps, 1);
    EXPECT_EQ(leftTaps->taps, 0);

    h.tap(Vec2(20, 20));  // a corner of the screen: empty sky
    EXPECT_EQ(rightTaps->taps + leftTaps->taps, 1);

    // A disabled behaviour gets no tap, though its collider is still there to be pressed.
    rightTaps->setEnabled(false);
    h.tap("RightPanel");
    EXPECT_EQ(rightTaps->taps, 1);
}
