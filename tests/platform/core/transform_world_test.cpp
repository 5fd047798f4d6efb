// The world matrix a transform keeps between asks: every change above or at a transform shows in it.
#include <gtest/gtest.h>

#include <functional>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/math/math.h"
#include "tests/support/harness.h"

namespace {

using namespace engine;

// The world matrix worked out from scratch, walking up the parents.
Mat4 walkedWorld(const Transform& t) {
    // GLM applies the rightmost factor to a point first, so this scales, then rotates, then
    // translates; another order would give a different matrix once the scale is uneven or the
    // position is not zero.
    const Mat4 local = glm::translate(Mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                       glm::scale(Mat4(1.0f), t.localScale());
    // Only local values and parent links are read here, so a stale kept matrix cannot slip into
    // the expected result. The recursion ends at the transform with no parent.
    return t.parent() ? walkedWorld(*t.parent()) * local : local;
}

void expectNear(const Mat4& a, const Mat4& b, const std::string& what) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            EXPECT_NEAR(a[c][r], b[c][r], 1e-5f) << what << " [" << c << "][" << r << "]";
}

TEST(TransformWorld, EveryChangeAboveOrAtATransformReachesItsKeptMatrix) {
    test::Harness h;
    Transform* root = GameObject::create("Root")->transform();
    Transform* arm = GameObject::create("Arm", root)->transform();
    Transform* hand = GameObject::create("Hand", arm)->transform();
    Transform* other = GameObject::create("Other")->transform();
    other->setPosition({5, 0, 0});
    hand->setLocalPosition({0, 1, 0});

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes add up: each starts from the pose the one before it left. The last entry leaves
    // the arm without a parent, which the checks after the loop rely on.
    const Change changes[] = {
        {"root moved",
         [&] {
             root->setPosition({1, 2, 3});
         }},
        {"root turned by euler angles",
         [&] {
             root->setLocalEulerAngles({0, 90, 0});
         }},
        {"root scaled",
         [&] {
             root->setLocalScale({2, 1, 1});
         }},
        {"arm turned",
         [&] {
             arm->setLocalRotation(eulerToQuat({30, 0, 0}));
         }},
        {"arm translated",
         [&] {
             arm->translate({0, 0, 1});
         }},
        {"arm looks at a point", [&] { arm->lookAt(Vec3(4, 0, 4)); }},
        {"hand moved in world space",
         [&] {
             hand->setPosition({0, 0, 9});
         }},
        {"arm moved under another parent, keeping its pose", [&] { arm->setParent(other, true); }},
        {"arm moved back, keeping its local pose", [&] { arm->setParent(root, false); }},
        {"arm made a root", [&] { arm->setParent(nullptr, false); }},
    };
    for (const Change& c : changes) {
        const uint64_t before = hand->worldRevision();  // asked, so kept
        c.apply();
        // The hand is asked before the arm, so its own ask has to notice a change one or two
        // levels up.
        expectNear(hand->localToWorldMatrix(), walkedWorld(*hand), c.what);
        expectNear(arm->localToWorldMatrix(), walkedWorld(*arm), c.what);
        // The revision must differ even when the arm changes parent but keeps its pose, where the
        // hand's matrix stays about the same.
        EXPECT_NE(hand->worldRevision(), before) << c.what;
    }

    // Nothing changed: the same matrix, not worked out again.
    const uint64_t kept = hand->worldRevision();
    // Compared exactly, without the tolerance used above, so the kept matrix must come from the
    // same order of multiplication as walkedWorld.
    EXPECT_EQ(hand->localToWorldMatrix(), walkedWorld(*hand));
    EXPECT_EQ(hand->worldRevision(), kept);
    other->setPosition({7, 7, 7});  // not above the hand any more
    EXPECT_EQ(hand->worldRevision(), kept);
}

}  // namespace
