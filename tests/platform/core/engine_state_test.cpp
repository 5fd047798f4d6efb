// What an engine keeps is its own: object slots, one-instance components, per-engine state and once-a-run
// reports start fresh in a new engine, and two engines in one process never see each other's.
#include <gtest/gtest.h>

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/instance_ref.h"
#include "platform/core/log.h"
#include "tests/support/harness.h"

using namespace engine;

namespace {

struct Keeper : Behaviour {
    static InstanceRef<Keeper> Instance;
    void onCreate() override {
        if (!Instance) Instance = this;
    }
};
InstanceRef<Keeper> Keeper::Instance;

struct Counted {
    int value = 0;
};

}  // namespace

TEST(EngineState, ASecondEngineSeesNothingOfTheFirstAndTheFirstGetsItAllBack) {
    test::Harness outer;
    Ref<GameObject> outerObject = GameObject::create("Outer");
    outerObject->addComponent<Keeper>();
    Keeper* outerKeeper = Keeper::Instance.get();
    ASSERT_NE(outerKeeper, nullptr);
    outer.engine().local<Counted>().value = 7;
    EXPECT_TRUE(log::firstOccurrence("a fault met every frame"));
    EXPECT_FALSE(log::firstOccurrence("a fault met every frame"));
    {
        test::Harness inner;
        EXPECT_FALSE(outerObject);  // a Ref reads empty under another engine
        Ref<GameObject> innerObject = GameObject::create("Inner");
        EXPECT_FALSE(outerObject);  // even with the outer object's slot number taken in this one
        EXPECT_FALSE(Keeper::Instance);
        innerObject->addComponent<Keeper>();
        EXPECT_NE(Keeper::Instance.get(), outerKeeper);
        EXPECT_EQ(inner.engine().local<Counted>().value, 0);
        EXPECT_TRUE(log::firstOccurrence("a fault met every frame"));
    }
    ASSERT_TRUE(outerObject);
    EXPECT_EQ(outerObject->name(), "Outer");
    EXPECT_EQ(Keeper::Instance.get(), outerKeeper);
    EXPECT_EQ(outer.engine().local<Counted>().value, 7);
    EXPECT_FALSE(log::firstOccurrence("a fault met every frame"));
}

TEST(EngineState, AFreshEngineStartsWithoutTheLastOnesInstanceOrReports) {
    Ref<GameObject> stale;
    {
        test::Harness first;
        stale = GameObject::create("First");
        stale->addComponent<Keeper>();
        ASSERT_TRUE(Keeper::Instance);
        log::firstOccurrence("reported in the first engine");
    }
    test::Harness second;
    EXPECT_FALSE(Keeper::Instance);
    EXPECT_FALSE(stale);
    GameObject::create("Second");  // takes the slot the first engine's object had
    EXPECT_FALSE(stale);
    EXPECT_TRUE(log::firstOccurrence("reported in the first engine"));
}
