// Frame order and object lifecycle: the order hooks run in, synchronous creation, refs emptied by
// destruction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "tests/support/harness.h"

using namespace engine;

namespace {

// Kept outside the objects so that lines written by onDestroy() can still be read once their
// recorder is gone.
std::vector<std::string> g_log;

// Logs each hook as tag:hook. The tag is read when the hook runs, so a hook that runs before the
// tag is set logs an empty one.
class Recorder : public Behaviour {
  public:
    std::string tag;
    void onCreate() override { g_log.push_back(tag + ":create"); }
    void onEnable() override { g_log.push_back(tag + ":enable"); }
    void onDisable() override { g_log.push_back(tag + ":disable"); }
    void onStart() override { g_log.push_back(tag + ":start"); }
    void onUpdate() override {
        g_log.push_back(tag + ":update");
        if (startChildInUpdate) {
            // Cleared before the sequence starts, so that later updates do not start another.
            startChildInUpdate = false;
            startSequence(step());
        }
    }
    void onLateUpdate() override { g_log.push_back(tag + ":late"); }
    void onFixedUpdate() override { g_log.push_back(tag + ":fixed"); }
    void onDestroy() override { g_log.push_back(tag + ":destroy"); }
    bool startChildInUpdate = false;
    // Runs at once up to its first wait, inside the update that starts it. It resumes in the next
    // frame between update and late update, then once more after the late updates.
    Sequence step() {
        g_log.push_back(tag + ":seq0");
        co_await NextFrame();
        g_log.push_back(tag + ":seq1");
        co_await EndOfFrame();
        g_log.push_back(tag + ":eof");
    }
};

// On an active object outside a prefab or scene builder, the creation hooks have already run
// inside addComponent() when the tag is set.
Recorder* makeRecorder(const std::string& tag, Transform* parent = nullptr) {
    auto* g = GameObject::create(tag, parent);
    auto* r = g->addComponent<Recorder>();
    r->tag = tag;
    return r;
}

class Lifecycle : public ::testing::Test {
  protected:
    // Drops whatever an earlier test left in the shared log.
    void SetUp() override { g_log.clear(); }
    test::Harness h;
};

}  // namespace

TEST_F(Lifecycle, FrameRunsHooksInTheHouseOrder) {
    // The tag is set after addComponent, so creation hooks log an empty tag; only the frame matters here.
    Recorder* a = makeRecorder("a");
    a->startChildInUpdate = true;
    g_log.clear();
    // 1/60 s frames: the first fixed step (0.02 s) falls in the second frame.
    h.step(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a:start", "a:update", "a:seq0", "a:late"}));
    g_log.clear();
    // Two frames make 0.0333 s, enough for one fixed step, which runs before the update. The start
    // hook is not repeated.
    h.step(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a:fixed", "a:update", "a:seq1", "a:late", "a:eof"}));
}

TEST_F(Lifecycle, CreationRunsInsideActivationAndStartWaitsForTheFrame) {
    auto* g = GameObject::create("obj");
    // Has to come before addComponent(): on an active object the creation hooks would run there,
    // before the tag is set.
    g->setActive(false);
    auto* r = g->addComponent<Recorder>();
    r->tag = "r";
    EXPECT_TRUE(g_log.empty()) << "an inactive object runs no hooks";
    g->setActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"r:create", "r:enable"}));
    EXPECT_FALSE(r->started());
    h.step(1);
    EXPECT_TRUE(r->started());
    // Switching off and on again repeats the enable hook but not the creation hook.
    g->setActive(false);
    g->setActive(true);
    EXPECT_EQ(g_log.back(), "r:enable");
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "r:create"), 1);
}

TEST_F(Lifecycle, PrefabHooksRunAfterTheBuilderHasSetEveryField) {
    Prefab prefab = [](Transform* parent) {
        auto* root = GameObject::create("root", parent);
        auto* r = root->addComponent<Recorder>();
        r->tag = "built";  // set after addComponent: creation must not have run yet
        makeRecorder("child", root->transform());
        return root;
    };
    // Hooks are held back until the builder returns, then run from the root down, with an object's
    // create and enable both done before its child's begin.
    GameObject* made = instantiate(prefab);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"built:create", "built:enable", "child:create", "child:enable"}));
    // An existing object can serve as the pattern too, and its children are copied with it.
    GameObject* copy = instantiate(*made, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->childCount(), 1);
}

TEST_F(Lifecycle, DestroyEmptiesRefsAtOnceAndStopsCallbacks) {
    Recorder* parent = makeRecorder("p");
    Recorder* child = makeRecorder("c", parent->transform());
    Ref<Recorder> refChild = child;
    Ref<GameObject> refObject = parent->gameObject();
    h.step(1);
    g_log.clear();
    // Disabling goes from parent to child, destroying from child to parent, so a parent still
    // exists while its children clean up. From here on the test reads only the refs and the log,
    // not the raw pointers.
    destroy(parent->gameObject());
    EXPECT_FALSE(refChild);
    EXPECT_FALSE(refObject);
    EXPECT_EQ(g_log, (std::vector<std::string>{"p:disable", "c:disable", "c:destroy", "p:destroy"}));
    g_log.clear();
    h.step(2);
    EXPECT_TRUE(g_log.empty());
}

TEST_F(Lifecycle, DestroyingDuringUpdateSkipsTheRestOfTheFrame) {
    class Killer : public Behaviour {
      public:
        Ref<GameObject> victim;
        void onUpdate() override { destroy(victim.get()); }
    };
    // The killer is created before its victim and so updates first; the victim is gone before its
    // own update comes round in the same frame.
    auto* k = GameObject::create("killer")->addComponent<Killer>();
    Recorder* v = makeRecorder("v");
    k->victim = v->gameObject();
    g_log.clear();
    h.step(1);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "v:update"), 0);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "v:destroy"), 1);
}

TEST_F(Lifecycle, ReparentingKeepsWorldPoseAndMovesLaterSiblingsDown) {
    auto* a = GameObject::create("a");
    a->transform()->setPosition({10, 0, 0});
    auto* b = GameObject::create("b", a->transform());
    auto* c = GameObject::create("c", a->transform());
    b->transform()->setLocalPosition({1, 2, 3});
    // The parent sits at (10, 0, 0) and the local position is (1, 2, 3), so the world position is
    // (11, 2, 3) and must survive the move to the root. The remaining child slides from index 1 to
    // 0.
    b->transform()->setParent(nullptr);
    EXPECT_EQ(b->transform()->position(), Vec3(11, 2, 3));
    EXPECT_EQ(a->childCount(), 1);
    EXPECT_EQ(a->child(0), c);
    EXPECT_EQ(c->transform()->siblingIndex(), 0);
    a->transform()->setParent(c->transform());  // would make a cycle
    EXPECT_EQ(a->transform()->parent(), nullptr);
}

TEST_F(Lifecycle, LocalEulerAnglesReadBackAsSet) {
    auto* g = GameObject::create("g");
    g->transform()->setLocalEulerAngles({0, -0.1f, 0});
    EXPECT_FLOAT_EQ(g->transform()->localEulerAngles().y, -0.1f);
    // Angles set directly are remembered as given. Writing a rotation, even the same one, drops
    // that memory, and the angle is then worked out from the rotation in the range 0 to 360: -0.1
    // comes back as 359.9.
    g->transform()->setLocalRotation(g->transform()->localRotation());
    EXPECT_NEAR(g->transform()->localEulerAngles().y, 359.9f, 1e-3);
}

TEST_F(Lifecycle, ACreationHookThatMovesItsObjectAwayDoesNotSkipTheNextSibling) {
    class Mover : public Behaviour {
      public:
        // Takes the object out of the scene while that scene's creation hooks are still being run.
        // If the walk went by index, the next object would slide into the freed place and be
        // passed over.
        void onCreate() override { Engine::current().scenes().keepAlive(*gameObject()); }
    };
    h.engine().scenes().registry().add("S", [](Scene&) {
        GameObject::create("service")->addComponent<Mover>();
        auto* r = GameObject::create("next")->addComponent<Recorder>();
        r->tag = "next";
    });
    // The check follows without a step, so loading must build the scene and run its creation hooks
    // before it returns.
    h.engine().scenes().loadScene("S", LoadMode::Additive);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "next:create"), 1);
}
