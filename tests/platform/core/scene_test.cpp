// Scene loads: held activation at 0.9, single and additive loads, immediate unloads, kept-alive objects.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "tests/support/harness.h"

using namespace engine;

namespace {

class Marker : public Behaviour {
  public:
    // The counters are static, so a test can read them when no Marker exists. They also outlive
    // each test, which is why SetUp has to reset them.
    static inline int created = 0;
    static inline int started = 0;
    // Holds how many creations had run when the first onStart came; -1 means no start has happened
    // yet. With two markers in a scene, 2 shows that both onCreate calls came before either
    // onStart, while 1 would mean they were interleaved.
    static inline int createdWhenFirstStarted = -1;
    void onCreate() override { ++created; }
    void onStart() override {
        // The post-increment lets only the first start take the snapshot, so later starts cannot
        // overwrite it.
        if (started++ == 0) createdWhenFirstStarted = created;
    }
};

void twoMarkers(Scene&) {
    GameObject::create("first")->addComponent<Marker>();
    GameObject::create("second")->addComponent<Marker>();
}

class Scenes : public ::testing::Test {
  protected:
    void SetUp() override {
        Marker::created = Marker::started = 0;
        Marker::createdWhenFirstStarted = -1;
        auto& reg = h.engine().scenes().registry();
        // The order of these calls sets the build index: Boot gets 0, 0_Main gets 1 and
        // 14_Match_Two gets 2. Tests look scenes up by these numbers, so a new entry belongs at
        // the end.
        reg.add("Boot", [](Scene&) { GameObject::create("splash"); });
        reg.add("0_Main", twoMarkers);
        reg.add("14_Match_Two", twoMarkers);
    }
    test::Harness h;
    SceneManager& scenes() { return h.engine().scenes(); }
};

}  // namespace

TEST_F(Scenes, BuildListGivesIndexesNamesAndPaths) {
    const auto* entry = scenes().registry().byIndex(2);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->name, "14_Match_Two");
    EXPECT_EQ(entry->path, "scenes/build/14_Match_Two.scene");
    EXPECT_EQ(scenes().registry().byName("0_Main")->buildIndex, 1);
    EXPECT_EQ(scenes().registry().byIndex(99), nullptr);
}

TEST_F(Scenes, HeldActivationStopsAtPointNineThenActivatesAllCreationsBeforeAnyStart) {
    auto load = scenes().loadSceneAsync("0_Main", LoadMode::Additive);
    // Cleared before any frame is stepped, so the load cannot activate during the ten frames
    // below.
    load->allowSceneActivation = false;
    h.step(10);
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(Marker::created, 0);
    load->allowSceneActivation = true;
    h.step(1);
    EXPECT_TRUE(load->isDone());
    EXPECT_FLOAT_EQ(load->progress(), 1.0f);
    // Two markers exist in the scene, and both were counted when the first one started.
    EXPECT_EQ(Marker::createdWhenFirstStarted, 2);
    ASSERT_NE(scenes().sceneByName("0_Main"), nullptr);
}

TEST_F(Scenes, ProgressRisesOverSeveralFrames) {
    auto load = scenes().loadSceneAsync(0, LoadMode::Single);
    float last = load->progress();
    int rises = 0;
    while (!load->isDone()) {
        h.step(1);
        // Counts the frames that moved the bar forward. A load that jumped from 0 to 1 would give
        // a single rise and fail the check for at least 3.
        if (load->progress() > last) ++rises;
        last = load->progress();
    }
    EXPECT_GE(rises, 3);
}

TEST_F(Scenes, ImmediateUnloadEmptiesRefsBeforeReturningAndAReloadStartsFresh) {
    scenes().loadScene("0_Main", LoadMode::Single);
    scenes().loadScene("14_Match_Two", LoadMode::Additive);
    // The Ref is taken from the additive scene itself, because 0_Main holds an object called
    // "first" as well.
    Ref<Marker> old = scenes().sceneByName("14_Match_Two")->find("first")->getComponent<Marker>();
    ASSERT_TRUE(old);
    ASSERT_TRUE(scenes().unloadScene("14_Match_Two"));
    // No frame is stepped since the unload, so the Ref can only be empty if the objects were
    // destroyed inside the call.
    EXPECT_FALSE(old);
    // A scene that is no longer loaded makes unloadScene return false.
    EXPECT_FALSE(scenes().unloadScene("14_Match_Two"));
    auto reload = scenes().loadSceneAsync("14_Match_Two", LoadMode::Additive);
    h.stepUntil([&] { return reload->isDone(); });
    EXPECT_NE(scenes().sceneByName("14_Match_Two")->find("first"), nullptr);
    EXPECT_NE(scenes().sceneByName("0_Main"), nullptr) << "an additive load keeps the main scene";
}

TEST_F(Scenes, KeptAliveObjectsSurviveASingleLoadAndLevelTimeResets) {
    scenes().loadScene("0_Main", LoadMode::Single);
    auto* service = GameObject::create("DataManager");
    scenes().keepAlive(*service);
    Ref<GameObject> kept = service;
    Ref<GameObject> plain = scenes().activeScene()->find("first");
    // Moves the level time well away from zero, so a missing reset would show up as about 1
    // instead of 0 after the load.
    h.stepSeconds(1);
    scenes().loadScene("Boot", LoadMode::Single);
    EXPECT_TRUE(kept);
    // The plain object came from the replaced scene and goes with it; only the one handed to
    // keepAlive is still there.
    EXPECT_FALSE(plain);
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 0, 1e-6);
    h.stepSeconds(0.5);
    auto load = scenes().loadSceneAsync("14_Match_Two", LoadMode::Additive);
    h.stepUntil([&] { return load->isDone(); });
    // Half a second passed before the additive load began, and the load's own frames come on top.
    // A reset during the load would leave only a few frames' worth of time here.
    EXPECT_GT(Time::timeSinceLevelLoad(), 0.5f) << "additive loads do not reset the level time";
}

TEST_F(Scenes, UnknownSceneFailsWithoutCrashing) {
    auto load = scenes().loadSceneAsync("No_Such_Scene", LoadMode::Additive);
    // Even an unknown name yields a load object to query, and its failure is known at once,
    // without a step.
    EXPECT_TRUE(load->failed());
    EXPECT_EQ(scenes().loadScene("No_Such_Scene", LoadMode::Single), nullptr);
}

TEST_F(Scenes, ABuilderThatThrowsFailsItsLoadAndActivatesNothingOfIt) {
    // Captured by reference and written again by the second load further down, so it has to
    // outlive both runs of the builder.
    Ref<GameObject> half;
    scenes().registry().add("Broken", [&half](Scene&) {
        half = GameObject::create("half");
        half->addComponent<Marker>();
        throw std::runtime_error("no such designer value");
    });
    auto load = scenes().loadSceneAsync("Broken", LoadMode::Single);
    bool completed = false;
    load->onCompleted = [&] { completed = true; };
    // A failed load still becomes done, so code waiting on isDone does not hang; failed() tells
    // the two outcomes apart.
    ASSERT_TRUE(h.stepUntil([&] { return load->isDone(); }, 1));
    EXPECT_TRUE(load->failed());
    EXPECT_FALSE(completed);
    // The object made before the throw is destroyed with the abandoned scene, although the builder
    // never returned.
    EXPECT_FALSE(half);
    // The Marker was already attached when the builder threw, so a count of 0 shows that onCreate
    // waits for activation.
    EXPECT_EQ(Marker::created, 0);
    EXPECT_EQ(scenes().sceneByName("Broken"), nullptr);
    EXPECT_NE(scenes().sceneByName("Untitled"), nullptr);  // a failed single load unloads nothing

    EXPECT_EQ(scenes().loadScene("Broken", LoadMode::Additive), nullptr);
    EXPECT_FALSE(half);
    // One more frame gives a leftover Marker the chance to be created, which would raise the
    // count.
    h.step();
    EXPECT_EQ(Marker::created, 0);
}
