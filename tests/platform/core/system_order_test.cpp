// The systems' place in the frame: every engine system sorts by the one order list in engine.h, whatever
// order they were made in, and each phase walks them between the behaviours' hooks as the frame order says.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/anim/animation_system.h"
#include "platform/audio/audio_system.h"
#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/nav/nav_system.h"
#include "platform/physics/physics_world.h"
#include "platform/render/render_system.h"
#include "platform/services/outside_services.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/ui_system.h"
#include "tests/support/harness.h"

using namespace engine;

namespace {

// One log shared by the probe systems and the behaviour, so their calls can be compared as a
// single sequence. It outlives the harness, so a test that uses it has to clear it first.
std::vector<std::string> g_phases;

// Logs the phases it is walked in, under its name.
class Probe : public System {
  public:
    Probe(std::string name, int order) : name_(std::move(name)), order_(order) {}
    // The engine sorts by this number; the probes take theirs from the constructor so that a test
    // can place them anywhere in the list.
    int order() const override { return order_; }
    void fixedStep(float) override { g_phases.push_back(name_ + ":fixedStep"); }
    void animate(float) override { g_phases.push_back(name_ + ":animate"); }
    void lateUpdate() override { g_phases.push_back(name_ + ":lateUpdate"); }
    void render() override { g_phases.push_back(name_ + ":render"); }

  private:
    std::string name_;
    int order_;
};

struct Hooks : Behaviour {
    void onFixedUpdate() override { g_phases.push_back("onFixedUpdate"); }
    void onUpdate() override { g_phases.push_back("onUpdate"); }
    void onLateUpdate() override { g_phases.push_back("onLateUpdate"); }
};

}  // namespace

TEST(SystemOrder, TheEnginesSystemsSortByTheOrderListWhateverOrderTheyWereMadeIn) {
    test::Harness h;
    Engine& e = h.engine();
    // The systems are asked for in exactly the reverse of the expected order, so a list kept in
    // order of creation would come out backwards.
    OutsideServices::of(e);
    e.ensureSystem<RenderSystem>();
    e.ensureSystem<UiSystem>();
    e.ensureSystem<TweenSystem>();
    e.ensureSystem<AnimationSystem>();
    e.ensureSystem<AudioSystem>();
    e.ensureSystem<NavSystem>();
    e.ensureSystem<PhysicsWorld>();
    std::vector<std::string> order;
    // Dereferencing gives the dynamic type of each system. The text of these names depends on the
    // compiler, so they are only compared with names from the same build.
    for (const auto& system : e.systems()) order.push_back(typeid(*system).name());
    const std::vector<std::string> expected = {typeid(PhysicsWorld).name(), typeid(NavSystem).name(),
                                               typeid(AudioSystem).name(),  typeid(AnimationSystem).name(),
                                               typeid(TweenSystem).name(),  typeid(UiSystem).name(),
                                               typeid(RenderSystem).name(), typeid(OutsideServices).name()};
    // Comparing whole lists also catches a system that is missing, made twice or not expected at
    // all.
    EXPECT_EQ(order, expected);
}

TEST(SystemOrder, EachPhaseWalksTheSystemsByOrderBetweenTheBehavioursHooks) {
    test::Harness h;
    g_phases.clear();
    // Added before "early" but ordered one past the last listed system, while "early" sits one
    // before the first. Seeing "early" first in each phase proves that order() decides and not the
    // order of adding.
    h.engine().addSystem<Probe>("late", system_order::kOutsideServices + 1);
    h.engine().addSystem<Probe>("early", system_order::kPhysics - 1);
    GameObject::create("hooks")->addComponent<Hooks>();
    h.step(2);  // 1/60 s frames: the first fixed step falls in the second
    // Drops what the first frame logged, so that one complete frame remains. If no fixed step had
    // run, find would return the end and the erase would empty the log, and the comparison below
    // would fail plainly.
    g_phases.erase(g_phases.begin(), std::find(g_phases.begin(), g_phases.end(), "onFixedUpdate"));
    // In a phase that has a behaviour hook, the hook runs before the systems: onFixedUpdate before
    // fixedStep, onUpdate before animate, onLateUpdate before lateUpdate. Rendering closes the
    // frame.
    EXPECT_EQ(g_phases,
              (std::vector<std::string>{"onFixedUpdate", "early:fixedStep", "late:fixedStep", "onUpdate",
                                        "early:animate", "late:animate", "onLateUpdate", "early:lateUpdate",
                                        "late:lateUpdate", "early:render", "late:render"}));
}
