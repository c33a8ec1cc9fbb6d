// The sound check's model of the mixer: sources add at the mixer's volume steps, a loop at any
// phase counts at its worst, a clip started later or ended counts for nothing, and the fades
// follow the sound manager's steps.
#include <gtest/gtest.h>

#include <cmath>

#include "sound_check/Mixes.h"

namespace {

meter::Audio Constant(double value, double seconds, int channels = 1) {
    meter::Audio audio;
    audio.channels.assign(static_cast<std::size_t>(channels),
                          std::vector<double>(static_cast<std::size_t>(seconds * 44100), value));
    return audio;
}

std::function<double(double)> Steady(double volume) {
    return [volume](double) { return volume; };
}

TEST(MixesTest, WorstPeakAddsTheSourcesAtTheirVolumesAndALoopAtItsWorstPhase) {
    check::Clips clips;
    clips.emplace("effect", Constant(0.25, 0.5));
    // A loop whose loudest moment is a single sample of the other sign than most of it.
    meter::Audio music = Constant(0.1, 2.0, 2);
    music.channels[1][12345] = -0.3;
    clips.emplace("music", music);
    clips.emplace("late", Constant(0.5, 0.1));
    const auto peak = [&](std::vector<check::Voice> voices) {
        return check::worstPeak({"moment", 1.0, std::move(voices)}, clips);
    };
    const double effect = 0.25 * 32767 / 32768;
    // 0.25 alone; with the loop at full volume its worst phase lines up 0.1 with the effect's
    // sign (0.35) or 0.3 against it (0.25 - 0.3, or 0.3 once the effect has ended).
    EXPECT_NEAR(peak({{"effect", Steady(1.0)}}), 20 * std::log10(effect), 0.01);
    EXPECT_NEAR(peak({{"effect", Steady(1.0)}, {"music", Steady(1.0), 0.0, true}}),
                20 * std::log10(0.35), 0.01);
    // At half volume (64 of 128) the loop adds half as much.
    EXPECT_NEAR(peak({{"effect", Steady(1.0)}, {"music", Steady(0.5), 0.0, true}}),
                20 * std::log10(0.30), 0.01);
    // A loop alone, of the other sign: its single loudest sample.
    EXPECT_NEAR(peak({{"music", Steady(1.0), 0.0, true}}), 20 * std::log10(0.3), 0.01);
    // A clip that starts after the effect has ended never adds to it; one that has ended adds
    // nothing (the effect lasts 0.5 s, the late clip plays from 0.6 s to 0.7 s).
    EXPECT_NEAR(peak({{"effect", Steady(1.0)}, {"late", Steady(1.0), 0.6}}), 20 * std::log10(0.5),
                0.01);
    EXPECT_NEAR(peak({{"effect", Steady(1.0)}, {"late", Steady(1.0), 0.2}}), 20 * std::log10(0.75),
                0.01);
}

TEST(MixesTest, EveryMomentPlaysOnlyBakedClipsAndTheSpinDucksTheMusic) {
    const std::vector<check::Moment> moments = check::momentsOfPlay();
    ASSERT_FALSE(moments.empty());
    const auto spin = std::find_if(moments.begin(), moments.end(), [](const check::Moment& m) {
        return m.name == "spin starts (theme 1)";
    });
    ASSERT_NE(spin, moments.end());
    const check::Voice& music = spin->voices.back();
    EXPECT_EQ(music.clip, "Sounds/music_game_1");
    // Full until the first step, then a tenth every 0.1 s down to 0.4.
    EXPECT_DOUBLE_EQ(music.volume(0.05), 1.0);
    EXPECT_NEAR(music.volume(0.15), 0.9, 1e-6);
    EXPECT_NEAR(music.volume(0.95), 0.4, 1e-6);
    check::Clips none;
    EXPECT_THROW(check::worstPeak(*spin, none), std::runtime_error);
}

}  // namespace
