/*
 * Checks how a particle shower emits, ages, falls and ends, first by driving the effect by hand
 * with a fixed frame time and then through the engine's own frames. Emission runs at one particle
 * a frame, so while nothing has expired the particle count equals the number of frames since Play.
 * Play has to come first, because simulating an effect that is not playing emits nothing.
 */
#include "platform/core/ParticleEffect.h"

#include <gtest/gtest.h>

#include <cmath>

#include "EngineFixture.h"

namespace engine_test {
namespace {

using platform::ParticleEffect;

constexpr float kFrame = 1.0f / 60.0f;

// One particle a frame at 60 frames a second; particles that live as long as asked.
ParticleEffect Shower(float duration, float lifetime) {
    ParticleEffect effect;
    effect.settings.emitPerSecond = 60.0f;
    effect.settings.duration = duration;
    effect.settings.lifetime = lifetime;
    return effect;
}

void Simulate(ParticleEffect& effect, int frames) {
    for (int i = 0; i < frames; ++i) {
        effect.Simulate(kFrame);
    }
}

TEST(ParticleEffectTest, PlayEmitsAtItsRateForItsDurationAndEndsWithItsLastParticle) {
    // 0.54 s is 32.4 frames, off a whole frame, so rounding in the summed frame times cannot shift
    // the end of emission by one.
    ParticleEffect effect = Shower(0.54f, 0.4f);
    Simulate(effect, 10);
    EXPECT_TRUE(effect.particles().empty()) << "nothing before Play";
    EXPECT_FALSE(effect.isPlaying());

    effect.Play();
    EXPECT_TRUE(effect.isPlaying());
    Simulate(effect, 20);
    EXPECT_EQ(effect.particles().size(), 20u);
    // Emission stops after 0.54 s (32 frames); each particle lives 0.4 s (24 frames).
    Simulate(effect, 30);
    // After 50 frames emission is over and the earliest particles have expired, leaving only those
    // born in about the last 24 frames. The bounds are loose so that they do not hang on the exact
    // frame of an expiry.
    EXPECT_GT(effect.particles().size(), 0u);
    EXPECT_LT(effect.particles().size(), 24u);
    EXPECT_TRUE(effect.isPlaying()) << "playing while its particles fly";
    // Frame 80 is well past the end of the last particle, at about 33 + 24 = 57.
    Simulate(effect, 30);
    EXPECT_TRUE(effect.particles().empty());
    EXPECT_FALSE(effect.isPlaying()) << "a shower with a duration ends by itself";
}

TEST(ParticleEffectTest, StopClearsAtOnceAndPlayStartsAgain) {
    ParticleEffect effect = Shower(0.0f, 100.0f);  // no duration: until Stop
    effect.Play();
    Simulate(effect, 300);
    EXPECT_EQ(effect.particles().size(), 300u);
    EXPECT_TRUE(effect.isPlaying());

    effect.Stop();
    EXPECT_TRUE(effect.particles().empty());
    EXPECT_FALSE(effect.isPlaying());
    Simulate(effect, 10);
    EXPECT_TRUE(effect.particles().empty()) << "a stopped shower emits nothing";

    effect.Play();
    Simulate(effect, 5);
    // Exactly 5: neither the old particles nor the ten frames spent stopped carry over into the
    // new run.
    EXPECT_EQ(effect.particles().size(), 5u);
}

TEST(ParticleEffectTest, ParticlesStartInTheEmissionBoxAndFall) {
    ParticleEffect effect = Shower(0.0f, 100.0f);
    effect.settings.emitArea = {4.0f, 0.2f};
    effect.settings.velocity = {0.0f, 6.0f};
    effect.settings.velocityJitter = {0.0f, 0.0f};
    effect.settings.gravity = -9.0f;
    effect.Play();
    Simulate(effect, 1);
    ASSERT_EQ(effect.particles().size(), 1u);
    // Copied, because the simulation goes on changing the effect's own particles.
    const ParticleEffect::Particle first = effect.particles().front();
    // The area gives full sizes centred on the origin, so a particle starts at most half of 4.0
    // and half of 0.2 away.
    EXPECT_LE(std::abs(first.position.x), 2.0f);
    EXPECT_LE(std::abs(first.position.y), 0.1f);
    // Still the full 6: a particle is neither moved nor slowed in the frame that emits it.
    EXPECT_FLOAT_EQ(first.velocity.y, 6.0f);
    Simulate(effect, 120);  // two seconds: up, then down past where it began
    const ParticleEffect::Particle later = effect.particles().front();
    EXPECT_FLOAT_EQ(later.position.x, first.position.x);
    // After two seconds the height has changed by about 6 * 2 - 9 * 2 * 2 / 2 = -6, so a drop of
    // more than 1 leaves room for the error of stepping.
    EXPECT_LT(later.position.y, first.position.y - 1.0f);
    EXPECT_NEAR(later.velocity.y, 6.0f - 9.0f * 2.0f, 0.01f);
}

class ParticlesInTheEngineTest : public EngineTest {};

TEST_F(ParticlesInTheEngineTest, TheEngineRunsTheShowersOfActiveObjectsUnlessToldToSkipThem) {
    auto& coins = engine.CreateObject("coins");
    ParticleEffect& effect = coins.AddParticles();
    effect.settings.emitPerSecond = 60.0f;
    effect.settings.duration = 0.0f;
    effect.settings.lifetime = 100.0f;
    effect.Play();
    Step(10);
    EXPECT_EQ(effect.particles().size(), 10u);

    coins.SetActive(false);
    Step(10);
    EXPECT_EQ(effect.particles().size(), 10u) << "an inactive object's shower stands still";
    // Active again before the next check, so that only the skip flag can be what holds the count
    // at 10.
    coins.SetActive(true);

    engine.skipVisualEffects = true;
    Step(10);
    EXPECT_EQ(effect.particles().size(), 10u);
    EXPECT_TRUE(effect.isPlaying()) << "skipping leaves what the game set alone";
}

}  // namespace
}  // namespace engine_test
