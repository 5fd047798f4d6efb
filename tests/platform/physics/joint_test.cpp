#include <gtest/gtest.h>

#include "tests/platform/physics/physics_scene.h"
#include "tests/support/harness.h"

using namespace engine;
using physics_test::floorBox;

namespace {

// A limb hanging below its parent's object: a 1 m capsule whose top end is at the object's origin.
Rigidbody* limb(const std::string& name, Transform* parent, Vec3 localPosition) {
    GameObject* g = GameObject::create(name, parent);
    g->transform()->setLocalPosition(localPosition);
    auto* capsule = g->addComponent<CapsuleCollider>();
    capsule->setRadius(0.15f);
    capsule->setHeight(1.0f);
    capsule->setCenter({0, -0.5f, 0});
    return g->addComponent<Rigidbody>();
}

Joint* tie(Rigidbody& body, Rigidbody* connected, JointType type) {
    auto* joint = body.gameObject()->addComponent<Joint>();
    joint->type = type;
    joint->connectedBody = connected;
    joint->axis = {0, 0, 1};
    joint->lowerLimit = -120;
    joint->upperLimit = 120;
    return joint;
}

}  // namespace

TEST(Joint, AChainHangsTogetherAndSwings) {
    test::Harness h;
    GameObject* root = GameObject::create("Root");
    root->transform()->setPosition({0, 5, 0});
    Rigidbody* upper = limb("Upper", root->transform(), {0, 0, 0});
    Rigidbody* lower = limb("Lower", upper->transform(), {0, -1, 0});
    Joint* shoulder = tie(*upper, nullptr, JointType::ConeTwist);
    Joint* elbow = tie(*lower, upper, JointType::Hinge);
    h.step(2);
    ASSERT_TRUE(shoulder->isConnected());
    ASSERT_TRUE(elbow->isConnected());

    // Start it swinging sideways; the ties hold while it swings under gravity.
    lower->addForce({3, 0, 0}, ForceMode::VelocityChange);
    float lowestTip = 10;
    for (int i = 0; i < 120; ++i) {
        h.step();
        const Vec3 upperTip = upper->transform()->transformPoint({0, -1, 0});
        EXPECT_LT(glm::distance(upper->transform()->position(), Vec3(0, 5, 0)), 0.05f) << "frame " << i;
        EXPECT_LT(glm::distance(upperTip, lower->transform()->position()), 0.05f) << "frame " << i;
        lowestTip = std::min(lowestTip, lower->transform()->transformPoint({0, -1, 0}).y);
    }
    EXPECT_GT(glm::length(lower->velocity()) + glm::length(upper->velocity()), 0.1f);
    EXPECT_GT(lowestTip, 2.9f);  // never longer than the two limbs

    // Losing the upper limb breaks the elbow; it is not pinned to the world instead.
    destroy(upper->gameObject()->getComponent<Joint>());
    upper->setEnabled(false);
    h.step(2);
    EXPECT_FALSE(elbow->isConnected());
    const float y = lower->transform()->position().y;
    h.stepSeconds(0.5);
    EXPECT_LT(lower->transform()->position().y, y - 0.5f);
}

TEST(Joint, KinematicRagdollFollowsItsFigureThenFallsWhenFreed) {
    test::Harness h;
    floorBox();
    GameObject* figure = GameObject::create("Figure");
    figure->transform()->setPosition({0, 3, 0});
    Rigidbody* torso = limb("Torso", figure->transform(), {0, 1, 0});
    Rigidbody* leg = limb("Leg", torso->transform(), {0, -1, 0});
    tie(*leg, torso, JointType::ConeTwist);
    Rigidbody* head = limb("Head", torso->transform(), {0, 0.5f, 0});
    tie(*head, torso, JointType::Fixed);
    for (Rigidbody* rb : {torso, leg, head}) rb->setIsKinematic(true);

    // While kinematic, the parts go wherever the figure goes.
    for (int i = 0; i < 30; ++i) {
        figure->transform()->translate({0.05f, 0, 0}, Space::World);
        h.step();
    }
    EXPECT_NEAR(leg->transform()->position().x, 1.5f, 1e-4f);
    EXPECT_NEAR(leg->transform()->position().y, 3.0f, 1e-4f);

    const Vec3 headOffset = head->transform()->position() - torso->transform()->position();
    for (Rigidbody* rb : {torso, leg, head}) rb->setIsKinematic(false);
    h.stepSeconds(3);
    // It has dropped onto the floor (from 2 m up), its parts still tied.
    EXPECT_LT(torso->transform()->position().y, 2.1f);
    const Vec3 foot = leg->transform()->transformPoint({0, -1, 0});
    EXPECT_GT(foot.y, -0.05f);
    EXPECT_LT(foot.y, 0.35f);
    const Vec3 nowOffset = head->transform()->position() - torso->transform()->position();
    EXPECT_NEAR(glm::length(nowOffset), glm::length(headOffset), 0.05f);
}
