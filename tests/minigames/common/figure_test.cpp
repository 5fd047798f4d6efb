// The human figure: its parts, the states its shared controller reaches by the names the mini-games use,
// and the ragdoll switch there and back.
#include "minigames/common/figure.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/anim/ragdoll.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/math/math.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "tests/support/harness.h"

using namespace engine;
using namespace minigames;

namespace {

// The walk goes on while the callback returns true, so the first object with that name ends it. A
// name that matches nothing gives null, and the tests use the result directly, so they may ask
// only for joints the figure has.
Transform* joint(GameObject* figure, const char* name) {
    Transform* found = nullptr;
    figure->visit(true, [&](const GameObject& g) {
        if (g.name() == name) found = g.transform();
        return found == nullptr;
    });
    return found;
}

TEST(Figure, PartsAreNamedJointsInChildOrderScaledToTheHeight) {
    test::Harness h;
    FigureStyle style;
    style.height = 1.2f;
    style.head = Color::red();
    GameObject* figure = makeFigure(nullptr, style);
    h.step();

    auto* ragdoll = figure->getComponent<Ragdoll>();
    ASSERT_NE(ragdoll, nullptr);
    const auto bodies = ragdoll->bodies();
    // Sizes are asserted first because the loop indexes kFigureJoints by the body's position,
    // which also ties the order of bodies() to the order of the names.
    ASSERT_EQ(bodies.size(), kFigureJoints.size());
    for (size_t i = 0; i < bodies.size(); ++i) {
        EXPECT_EQ(bodies[i]->gameObject()->name(), kFigureJoints[i]);
        EXPECT_TRUE(bodies[i]->isKinematic()) << kFigureJoints[i];
        EXPECT_NE(bodies[i]->gameObject()->getComponent<Collider>(), nullptr) << kFigureJoints[i];
    }
    // Joints are pivots: the mesh hangs from the joint, not centred on it.
    Transform* knee = joint(figure, "LowerLeg.L");
    // Child 0 of a joint is its mesh object. Its origin must lie below the knee, so that turning
    // the joint swings the shin from its upper end.
    EXPECT_LT(knee->child(0)->position().y, knee->position().y);

    // Proportions are written for a figure 1.8 tall. At 1.2 the scale is 0.667, so the hips belong
    // at about 0.613.
    const float scale = 1.2f / 1.8f;
    EXPECT_NEAR(joint(figure, "Hips")->position().y, 0.92f * scale, 0.03f);
    const auto* headMesh = joint(figure, "Head")->child(0)->gameObject()->getComponent<MeshRenderer>();
    ASSERT_NE(headMesh, nullptr);
    EXPECT_EQ(headMesh->sharedMaterial()->color, Color::red());
    EXPECT_NEAR(headMesh->bounds().max().y, 1.2f, 0.05f) << "the top of the head is the figure's height";

    // The second colour is the head's. The material is read again through the mesh found earlier,
    // so the new colour must reach the existing figure without rebuilding it.
    figure->getComponent<Figure>()->setColors(Color::blue(), Color::green(), Color::white());
    EXPECT_EQ(headMesh->sharedMaterial()->color, Color::green());
}

TEST(Figure, ControllerReachesTheStatesTheGamesName) {
    struct Case {
        std::string what;
        std::function<void(Animator&)> set;
        std::string state;
        FigureAttack attack = FigureAttack::Bool;
    };
    // The returned setter keeps only the pointer to the name, which is enough because the names
    // passed in are string literals.
    auto trigger = [](const char* name) { return [name](Animator& a) { a.setTrigger(name); }; };
    std::vector<Case> cases;
    // For these the trigger and the state it leads to share one name, so a single entry serves as
    // label, input and expectation.
    for (const char* name : {"Win", "Victory", "Lose", "Dance", "Jump", "Fall", "Dead", "Pull", "SweepFall",
                             "Idle1", "Idle2", "Idle3"})
        cases.push_back({name, trigger(name), name});
    const std::vector<Case> more = {
        {"Idle trigger back to idle",
         [](Animator& a) {
             // Starts away from Idle. From a fresh figure, which idles anyway, the expectation
             // would hold even if the trigger did nothing.
             a.play("Dance");
             a.setTrigger("Idle");
         },
         "Idle"},
        {"WinType 1", [](Animator& a) { a.setTrigger("Win"), a.setFloat("WinType", 1); }, "Victory"},
        {"WinType 2", [](Animator& a) { a.setTrigger("Win"), a.setFloat("WinType", 2); }, "Dance"},
        {"WinType 3", [](Animator& a) { a.setTrigger("Win"), a.setFloat("WinType", 3); }, "Cheer"},
        {"JumpGoal", trigger("JumpGoal"), "Victory"},
        {"Speed", [](Animator& a) { a.setFloat("Speed", 3); }, "Locomotion"},
        {"IsRunning", [](Animator& a) { a.setBool("IsRunning", true); }, "Run"},
        {"IsRunning cleared",
         [](Animator& a) {
             // Run is entered first for the same reason: clearing a flag that was never set has to
             // be seen to move the figure out of a state.
             a.play("Run");
             a.setBool("IsRunning", false);
         },
         "Idle"},
        {"Attack bool", [](Animator& a) { a.setBool("Attack", true); }, "Attack"},
        {"Attack bool cleared",
         [](Animator& a) {
             a.play("Attack");
             a.setBool("Attack", false);
         },
         "Idle"},
        {"Attack trigger", trigger("Attack"), "Attack", FigureAttack::Trigger},
        {"ChangeAnim RUN", [](Animator& a) { a.setInteger("Param_Anim", 1), a.setTrigger("ChangeAnim"); },
         "Run"},
        {"ChangeAnim STOP blend 1",
         [](Animator& a) {
             // The number and the blend are both in place before the next step looks at the
             // trigger. Param_Anim 2 alone does not name the state; Blend 1 makes it Idle2.
             a.setInteger("Param_Anim", 2), a.setFloat("Blend", 1), a.setTrigger("ChangeAnim");
         },
         "Idle2"},
        {"ChangeAnim SCROLL_DANCE",
         [](Animator& a) { a.setInteger("Param_Anim", 3), a.setTrigger("ChangeAnim"); }, "Dance"},
        {"ChangeAnim DEAD", [](Animator& a) { a.setInteger("Param_Anim", 4), a.setTrigger("ChangeAnim"); },
         "Dead"},
        {"Apply AnimNum 0",
         [](Animator& a) {
             // AnimNum is not set here, so the case rests on the value the controller starts with,
             // and Pull gives the trigger a state to leave.
             a.play("Pull");
             a.setTrigger("Apply");
         },
         "Idle"},
    };
    cases.insert(cases.end(), more.begin(), more.end());

    test::Harness h;
    for (const Case& c : cases) {
        GameObject* figure = makeFigure(nullptr);
        auto* animator = figure->getComponent<Animator>();
        // Each case gets a new figure and the controller for its kind of attack, since "Attack" is
        // a bool in one and a trigger in the other. One step runs before the input and two after
        // it, so the transition is taken by the time the state name is read.
        animator->setController(figureController(c.attack));
        h.step();
        c.set(*animator);
        h.step(2);
        EXPECT_EQ(animator->currentStateName(), c.state) << c.what;
        destroy(figure);
    }
}

TEST(Figure, PosesMoveTheJoints) {
    test::Harness h;
    GameObject* figure = makeFigure(nullptr);
    auto* animator = figure->getComponent<Animator>();
    Transform* hips = joint(figure, "Hips");
    h.step(10);
    EXPECT_NEAR(hips->position().y, 0.92f, 0.03f);
    animator->setTrigger("Dead");
    // Long enough for the fall to play out; the hips drop from about 0.92 to under 0.3.
    h.stepSeconds(1.5);
    EXPECT_LT(hips->position().y, 0.3f) << "lying down";
    EXPECT_GT(joint(figure, "Head")->position().z, -0.2f - 1.0f);
    // An unturned figure faces +z, so a head at a smaller z than the hips lies behind them.
    EXPECT_LT(joint(figure, "Head")->position().z, hips->position().z) << "fallen on its back";

    animator->setTrigger("Win");
    h.stepSeconds(0.5);  // mid jump
    // This joint is the elbow, the pivot of the lower arm. For it to be above the head's joint,
    // the upper arm has to be raised.
    Transform* hand = joint(figure, "LowerArm.R");
    EXPECT_GT(hand->position().y, joint(figure, "Head")->position().y) << "arms up";
}

TEST(Figure, RagdollFallsOntoTheFloorAndStandsBackUpWhereItLies) {
    test::Harness h;
    auto* floor = GameObject::create("Floor");
    floor->transform()->setPosition({0, -0.5f, 0});
    // One unit thick and centred at -0.5, the box has its top at exactly y = 0, the height the
    // later checks count from.
    floor->addComponent<BoxCollider>()->setSize({20, 1, 20});
    GameObject* figure = makeFigure(nullptr);
    // A quarter turn makes forward +x instead of +z, so the shove shows in x and the heading kept
    // on standing up is not just the default 0.
    figure->transform()->setEulerAngles({0, 90, 0});
    auto* animator = figure->getComponent<Animator>();
    auto* ragdoll = figure->getComponent<Ragdoll>();
    Transform* hips = joint(figure, "Hips");
    h.step(5);

    ragdoll->setRagdoll(true);
    EXPECT_FALSE(animator->enabled());
    for (Rigidbody* body : ragdoll->bodies()) {
        EXPECT_FALSE(body->isKinematic());
        body->addForce(figure->transform()->forward() * 1.5f, ForceMode::VelocityChange);  // a shove
    }
    h.stepSeconds(3);
    // A copy, because the hips move again once the animator takes the figure back.
    const Vec3 lying = hips->position();
    EXPECT_LT(lying.y, 0.45f) << "down on the floor";
    EXPECT_GT(lying.y, 0.0f) << "not through it";
    EXPECT_GT(lying.x, 0.2f) << "pushed forward (+x after the turn)";

    ragdoll->setRagdoll(false);
    EXPECT_TRUE(animator->enabled());
    for (Rigidbody* body : ragdoll->bodies()) EXPECT_TRUE(body->isKinematic());
    const Transform* root = figure->transform();
    // No step has run since the switch, so setRagdoll(false) itself must move the root under the
    // hips, set it on the floor and keep it upright with its old heading.
    EXPECT_NEAR(root->position().x, lying.x, 1e-4f);
    EXPECT_NEAR(root->position().z, lying.z, 1e-4f);
    EXPECT_NEAR(root->position().y, 0.0f, 0.01f) << "on the floor's top";
    EXPECT_NEAR(root->up().y, 1.0f, 1e-4f);
    EXPECT_NEAR(root->eulerAngles().y, 90.0f, 0.01f);
    // The animator needs frames to pose the joints again; only then are the hips back at standing
    // height, above the place where they lay.
    h.step(3);
    EXPECT_NEAR(hips->position().y, 0.92f, 0.03f) << "standing again";
    EXPECT_NEAR(hips->position().x, lying.x, 0.05f);
}

}  // namespace
