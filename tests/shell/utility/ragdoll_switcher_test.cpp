// Switching a figure between its animation and free physics.
#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "shell/utility/ragdoll_switcher.h"
#include "tests/support/harness.h"

namespace {

// The animator stays null for a figure built without one; the parts keep their order, Hips then
// Head.
struct Figure {
    RagdollSwitcher* switcher = nullptr;
    engine::Animator* animator = nullptr;
    std::vector<engine::Rigidbody*> parts;
};

Figure MakeFigure(bool withAnimator) {
    Figure f;
    auto* root = engine::GameObject::create("Figure");
    if (withAnimator) f.animator = root->addComponent<engine::Animator>();
    for (const char* name : {"Hips", "Head"}) {
        auto* part = engine::GameObject::create(name, root->transform());
        auto* body = part->addComponent<engine::Rigidbody>();
        // Bodies start kinematic, so that EnableRagdoll has a state to change.
        body->setIsKinematic(true);
        f.parts.push_back(body);
    }
    f.switcher = root->addComponent<RagdollSwitcher>();
    f.switcher->SetData(f.animator, f.parts);
    return f;
}

TEST(RagdollSwitcher, SwitchesTheAnimationAndEveryBodyBothWays) {
    for (bool withAnimator : {true, false}) {
        // A new harness for each pass keeps the second figure apart from the first.
        test::Harness h;
        Figure f = MakeFigure(withAnimator);
        SCOPED_TRACE(withAnimator ? "with an animator" : "without an animator");
        f.switcher->EnableRagdoll();
        for (auto* body : f.parts) EXPECT_FALSE(body->isKinematic());
        if (f.animator) {
            EXPECT_FALSE(f.animator->enabled());
        }
        // Lets a few frames run with the bodies free before the way back is tested.
        h.step(3);
        f.switcher->DisableRagdoll();
        for (auto* body : f.parts) EXPECT_TRUE(body->isKinematic());
        if (f.animator) {
            EXPECT_TRUE(f.animator->enabled());
        }
    }
}

TEST(RagdollSwitcher, PartsDestroyedMeanwhileAreSkipped) {
    test::Harness h;
    Figure f = MakeFigure(true);
    // The switcher was given this part, and no frame runs between its destruction and the switch.
    // Only the surviving part is read afterwards.
    engine::destroy(f.parts[1]->gameObject());
    f.switcher->EnableRagdoll();
    EXPECT_FALSE(f.parts[0]->isKinematic());
}

}  // namespace
