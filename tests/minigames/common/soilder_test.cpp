// The guard: it fires at any transform at most once every 30 frames, aims its muzzle and body at the target,
// streaks a tracer for a moment, and picks a suspect at random, skipping one that has left the field.
#include <gtest/gtest.h>

#include <vector>

#include "minigames/common/soilder.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/sound_library.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/math.h"
#include "platform/render/particle_burst.h"
#include "tests/support/harness.h"

namespace {

using minigames::Soilder;

class SoilderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::GameObject* guardObject = engine::GameObject::create("Guard");
        guard = guardObject->addComponent<Soilder>();
        engine::GameObject* muzzle = engine::GameObject::create("Muzzle", guardObject->transform());
        muzzle->transform()->setLocalPosition({0, 1.5f, 0});
        // Neither the burst nor the voice starts by itself, so when a test finds them playing, the
        // shot started them.
        burst = engine::addParticleBurst(muzzle, {.playOnEnable = false});
        auto* voice = guardObject->addComponent<engine::AudioSource>();
        voice->playOnAwake = false;
        voice->clip = engine::sounds::shot();
        guard->bulletParticle = burst;
        // The body is the guard's own transform, so its turn toward the target can be read from
        // the guard directly.
        guard->TFBody = guardObject->transform();
        tracer = engine::GameObject::create("Tracer");
        tracer->setActive(false);
        guard->GOTracer = tracer;
        target = engine::GameObject::create("Target")->transform();
        // Ten units along +x at ground level, while the muzzle is 1.5 up: the guard has to turn 90
        // degrees and the muzzle has to tip down a little.
        target->setPosition({10, 0, 0});
        h.step(Soilder::kFramesBetweenShots + 1);  // past the first frames of the run
    }

    test::Harness h;
    Soilder* guard = nullptr;
    engine::ParticleBurst* burst = nullptr;
    engine::GameObject* tracer = nullptr;
    engine::Transform* target = nullptr;
};

TEST_F(SoilderTest, FiresAtMostOnceEveryThirtyFramesWithoutQueueing) {
    ASSERT_TRUE(guard->Shoot(target));
    EXPECT_TRUE(burst->isPlaying());
    EXPECT_TRUE(guard->audio && guard->audio->isPlaying());
    EXPECT_EQ(guard->lastShotFrame, static_cast<int>(engine::Time::frameCount()));

    // With 29 of the 30 frames gone, the shot is refused and one frame is left. The refusal must
    // not restart the count, or the next frame would be refused too.
    h.step(Soilder::kFramesBetweenShots - 1);
    EXPECT_FALSE(guard->Shoot(target)) << "29 frames after a shot";
    EXPECT_EQ(guard->FramesUntilReady(), 1);
    h.step(1);
    EXPECT_TRUE(guard->Shoot(target)) << "30 frames after a shot";
    EXPECT_EQ(guard->ShotsFired(), 2);
    h.step(Soilder::kFramesBetweenShots + 5);
    EXPECT_EQ(guard->ShotsFired(), 2) << "a refused shot is not queued";
}

TEST_F(SoilderTest, AimsMuzzleAndBodyAndStreaksATracerForAMoment) {
    ASSERT_TRUE(guard->Shoot(target));
    // The burst flies along the muzzle's up axis, so that axis is compared and not forward. A dot
    // product above 0.999 means within about 2.6 degrees.
    const engine::Vec3 muzzleUp = burst->transform()->up();
    const engine::Vec3 toTarget = engine::normalizeSafe(target->position() - burst->transform()->position());
    EXPECT_GT(engine::dot(muzzleUp, toTarget), 0.999f) << "the burst flies toward the target";
    EXPECT_NEAR(guard->transform()->eulerAngles().y, 90.0f, 0.1f) << "the guard faces the target";
    EXPECT_TRUE(tracer->activeSelf());
    // Muzzle to target is the root of 10² + 1.5², about 10.1, so a z scale above 9 covers nearly
    // all of it.
    EXPECT_GT(tracer->transform()->localScale().z, 9.0f) << "the streak spans muzzle to target";
    h.stepSeconds(Soilder::kTracerSeconds + 0.05);
    EXPECT_FALSE(tracer->activeSelf());
}

TEST_F(SoilderTest, ShootDummyPicksASuspectAndSkipsOneThatHasLeft) {
    EXPECT_FALSE(guard->ShootDummy({})) << "no suspects: nothing";
    engine::GameObject* gone = engine::GameObject::create("Gone");
    // The list keeps its reference after the object is destroyed. As the only entry it is sure to
    // be drawn, which makes the skipped shot certain here.
    std::vector<engine::Ref<engine::Transform>> suspects{gone->transform()};
    engine::destroy(gone);
    EXPECT_FALSE(guard->ShootDummy(suspects)) << "the one suspect was removed: the shot is skipped";
    EXPECT_EQ(guard->ShotsFired(), 0);
    suspects.push_back(target);
    int fired = 0;
    // Tries are 30 frames apart, so the firing interval refuses none of them and a false means the
    // removed suspect was drawn. If both are equally likely, twenty equal draws have a chance of
    // about two in a million.
    for (int i = 0; i < 20; ++i) {
        fired += guard->ShootDummy(suspects) ? 1 : 0;
        h.step(Soilder::kFramesBetweenShots);
    }
    EXPECT_GT(fired, 0);
    EXPECT_LT(fired, 20) << "the removed suspect is still drawn, and then skipped";
}

TEST_F(SoilderTest, AMissingTargetIsNotFiredAt) {
    EXPECT_FALSE(guard->Shoot(nullptr));
    EXPECT_EQ(guard->ShotsFired(), 0);
    // No frame passes between the two calls, so a refusal that had been recorded as a shot would
    // block this one.
    EXPECT_TRUE(guard->Shoot(target)) << "the refusal did not count as a shot";
}

}  // namespace
