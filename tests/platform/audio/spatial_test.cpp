// Where a voice is heard: distance roll-off, left/right pan relative to the listener, and which listener.
#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "tests/support/harness.h"

using namespace engine;

// Checks what gain and pan a voice gets from its distance, its side and the active listener. The
// roll-off curve is tested alone as a plain function, and the other tests place sources and
// listeners in a small scene and ask the audio system for the mix. No frames are stepped: a change
// to a position, volume, blend or active flag has to show in the very next query.
TEST(AudioSpatial, RollOffCurves) {
    struct Case {
        AudioRollOff rollOff;
        float distance;
        float gain;
    };
    // minDistance 2, maxDistance 10.
    const std::vector<Case> cases{
        {AudioRollOff::Linear, 0.0f, 1.0f},     {AudioRollOff::Linear, 2.0f, 1.0f},
        {AudioRollOff::Linear, 6.0f, 0.5f},     {AudioRollOff::Linear, 10.0f, 0.0f},
        {AudioRollOff::Linear, 50.0f, 0.0f},    {AudioRollOff::Inverse, 1.0f, 1.0f},
        {AudioRollOff::Inverse, 4.0f, 0.5f},    {AudioRollOff::Inverse, 10.0f, 0.2f},
        {AudioRollOff::Inverse, 1000.0f, 0.2f},  // held at its far value
    };
    // The linear cases follow (10 - d) / (10 - 2), so 6 gives 4 / 8 = 0.5. The inverse cases
    // follow 2 / d, so 4 gives 0.5 and 10 gives 0.2, which is then kept further out instead of
    // fading to nothing.
    for (const Case& c : cases)
        EXPECT_NEAR(rollOffGain(c.rollOff, 2.0f, 10.0f, c.distance), c.gain, 1e-6)
            << (c.rollOff == AudioRollOff::Linear ? "linear" : "inverse") << " at " << c.distance;
    // Nonsense distances still give a usable curve.
    EXPECT_NEAR(rollOffGain(AudioRollOff::Inverse, 0.0f, 10.0f, 1.0f), 0.01f, 1e-6);
    // With the maximum below the minimum there is no slope left, so the curve becomes a step at
    // the minimum of 5: silent at 6, full at 4.
    EXPECT_EQ(rollOffGain(AudioRollOff::Linear, 5.0f, 1.0f, 6.0f), 0.0f);
    EXPECT_EQ(rollOffGain(AudioRollOff::Linear, 5.0f, 1.0f, 4.0f), 1.0f);
}

class AudioSpatialScene : public ::testing::Test {
  protected:
    // With these settings the gain at distance d between 1 and 20 is volume * (20 - d) / 19, which
    // the expected values below rely on.
    AudioSource* sourceAt(Vec3 position, float blend = 1.0f) {
        GameObject* g = GameObject::create("voice");
        g->transform()->setPosition(position);
        auto* s = g->addComponent<AudioSource>();
        s->spatialBlend = blend;
        s->minDistance = 1.0f;
        s->maxDistance = 20.0f;
        s->rollOff = AudioRollOff::Linear;
        return s;
    }
    AudioListener* listenerAt(Vec3 position, float yawDegrees = 0.0f) {
        GameObject* g = GameObject::create("ears");
        g->transform()->setPosition(position);
        g->transform()->setEulerAngles({0, yawDegrees, 0});
        return g->addComponent<AudioListener>();
    }
    VoiceMix mixOf(const AudioSource* s) { return h.engine().ensureSystem<AudioSystem>().mixFor(*s); }

    // Built before the test body runs, so an engine is there when the helpers create objects, and
    // new for each test, so no listener is left over from another.
    test::Harness h;
};

TEST_F(AudioSpatialScene, PanFollowsTheSideOfTheListenerAndItsTurn) {
    listenerAt({0, 0, 0});
    const AudioSource* right = sourceAt({5, 0, 0});
    const AudioSource* left = sourceAt({-5, 0, 0});
    const AudioSource* ahead = sourceAt({0, 0, 5});
    EXPECT_NEAR(mixOf(right).pan, 1.0f, 1e-5);
    EXPECT_NEAR(mixOf(left).pan, -1.0f, 1e-5);
    EXPECT_NEAR(mixOf(ahead).pan, 0.0f, 1e-5);
    EXPECT_NEAR(mixOf(right).gain, mixOf(ahead).gain, 1e-6);  // same distance, same loudness

    // A listener turned round hears the sides swapped.
    destroy(h.engine().ensureSystem<AudioSystem>().activeListener()->gameObject());
    // The old listener has to go first, or it would stay the active one and this one would not be
    // heard through. Turned by 180 degrees, its right-hand side points to -x.
    listenerAt({0, 0, 0}, 180.0f);
    EXPECT_NEAR(mixOf(right).pan, -1.0f, 1e-5);
    EXPECT_NEAR(mixOf(left).pan, 1.0f, 1e-5);
}

TEST_F(AudioSpatialScene, DistanceAttenuatesAndBlendMixesWith2D) {
    // Away from the origin, so that distances have to be measured from the listener.
    listenerAt({10, 0, 0});
    AudioSource* close = sourceAt({10, 0, 0.5f});
    AudioSource* half = sourceAt({10, 0, 10.5f});
    AudioSource* beyond = sourceAt({10, 0, 40});
    close->volume = half->volume = beyond->volume = 0.8f;
    EXPECT_NEAR(mixOf(close).gain, 0.8f, 1e-6);
    // 10.5 away gives (20 - 10.5) / 19 = 0.5, times the volume of 0.8.
    EXPECT_NEAR(mixOf(half).gain, 0.4f, 1e-6);
    EXPECT_EQ(mixOf(beyond).gain, 0.0f);

    beyond->spatialBlend = 0.5f;  // half 2D: half the volume stays at any distance
    EXPECT_NEAR(mixOf(beyond).gain, 0.4f, 1e-6);
    beyond->spatialBlend = 0.0f;
    EXPECT_NEAR(mixOf(beyond).gain, 0.8f, 1e-6);
    EXPECT_EQ(mixOf(beyond).pan, 0.0f);
}

TEST_F(AudioSpatialScene, WithoutAListenerEveryVoiceIs2D) {
    AudioSource* far = sourceAt({500, 0, 0});
    // 500 is far past the maximum distance of 20, so a gain equal to the volume shows that
    // distance was left out altogether.
    far->volume = 0.7f;
    EXPECT_NEAR(mixOf(far).gain, 0.7f, 1e-6);
    EXPECT_EQ(mixOf(far).pan, 0.0f);
}

TEST_F(AudioSpatialScene, TheFirstActiveListenerIsHeardUntilItGoes) {
    AudioListener* first = listenerAt({0, 0, 0});
    AudioListener* second = listenerAt({100, 0, 0});
    auto& system = h.engine().ensureSystem<AudioSystem>();
    EXPECT_EQ(system.activeListener(), first);
    // 101 from the first listener, which is out of range, and 1 from the second, which is full
    // gain: the gain alone tells which of them is used.
    const AudioSource* s = sourceAt({101, 0, 0});
    EXPECT_EQ(mixOf(s).gain, 0.0f);

    first->gameObject()->setActive(false);
    EXPECT_EQ(system.activeListener(), second);
    EXPECT_NEAR(mixOf(s).gain, 1.0f, 1e-6);
    first->gameObject()->setActive(true);  // back, but now the newer one
    EXPECT_EQ(system.activeListener(), second);
}
