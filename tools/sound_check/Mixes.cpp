/*
 * Lists the moments of play in which clips sound together and computes the highest peak their mix
 * can reach. momentsOfPlay describes each moment as a name, a length in seconds and voices, where
 * a voice pairs a clip with a volume curve over the moment's time. worstPeak then plays one moment
 * frame by frame in integer arithmetic: clips become 16-bit samples, volumes become steps of
 * 1/128, and the products are summed per channel. The sum is not clipped, so a mix that is too
 * loud shows by how much.
 */
#include "sound_check/Mixes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "game/audio/SoundLevels.h"
#include "game/scenes/AssetCatalog.h"

namespace check {
namespace {

using namespace game::sound_levels;

constexpr double MIXER_FULL_VOLUME = 128.0;  // the mixer's volume scale
// The reference for the decibel result. ToSample stops at 32767, so one clip at full volume reads
// just below full scale.
constexpr double SAMPLE_FULL_SCALE = 32768.0;

// The curves capture their values by copy because they are called long after the function that
// made them has returned.
std::function<double(double)> steady(double volume) {
    return [volume](double) { return volume; };
}

// Machine music ducked under the rolling reels: from where it was, one step down every fade
// step, to the ducked volume.
std::function<double(double)> ducking(double from) {
    return [from](double t) {
        // Whole steps only: the volume stays at its starting value until one full wait has passed,
        // then drops in stairs.
        const double steps = std::floor(t / kFadeStepWait);
        return std::max<double>(kDuckedVolume, from - steps * kVolumeStep);
    };
}

// Old music falling and new music rising across a change of screen.
std::function<double(double)> fadingOut() {
    return
        [](double t) { return std::max(0.0, 1.0 - std::floor(t / kFadeStepWait) * kVolumeStep); };
}
std::function<double(double)> fadingIn() {
    return [](double t) {
        if (t < kFadeInFirstWait) {
            return 0.0;
        }
        // The first step comes at the very end of the first wait, hence the added 1. Two step
        // waits later, three steps have been made.
        const double steps = 1.0 + std::floor((t - kFadeInFirstWait) / kFadeInStepWait);
        return std::min<double>(kFullVolume, steps * kVolumeStep);
    };
}

std::string Theme(std::string_view clip, int theme) {
    return std::string(clip) + "_" + std::to_string(theme);
}

// Rounds to the mixer's whole steps: 0.5 gives 64, and 0.3 gives 38 from 38.4.
int MixerVolume(double volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * MIXER_FULL_VOLUME));
}

// Multiplies before dividing to keep precision; 32767 * 128 fits easily in 32 bits. The division
// drops the fraction towards zero, so 1000 at volume 38 gives 296 and -1000 gives -296.
std::int32_t Scaled(std::int32_t sample, int volume) {
    return sample * volume / static_cast<std::int32_t>(MIXER_FULL_VOLUME);
}

std::int32_t ToSample(double value) {
    return static_cast<std::int32_t>(
        std::lround(std::clamp(value, -1.0, 1.0) * (SAMPLE_FULL_SCALE - 1.0)));
}

}  // namespace

// The clip names must match the keys of the baked clips, since worstPeak throws for a clip it
// cannot find. A new combination of sounds in the game is checked only once it is listed here.
std::vector<Moment> momentsOfPlay() {
    std::vector<Moment> moments;
    // Each theme adds eleven moments: three of the reels, six popups and two effects of the bonus
    // game.
    for (int theme = 1; theme <= game::CONSTANT::THEME_COUNT; ++theme) {
        const std::string machine = Theme("Sounds/music_game", theme);
        const std::string bonus = Theme("Sounds/music_bonus", theme);
        const std::string suffix = " (theme " + std::to_string(theme) + ")";
        moments.push_back({"spin starts" + suffix,
                           1.0,
                           {{"Sounds/spin_button", steady(kFullVolume)},
                            {"Sounds/rolling", steady(kFullVolume), 0.0, false, true},
                            {machine, ducking(kFullVolume), 0.0, true}}});
        moments.push_back({"reel stops, others rolling" + suffix,
                           0.5,
                           {{"Sounds/stop_reel", steady(kStopReelVolume)},
                            {"Sounds/rolling", steady(kFullVolume), 0.0, true},
                            {machine, steady(kDuckedVolume), 0.0, true}}});
        moments.push_back({"last reel stops" + suffix,
                           0.5,
                           {{"Sounds/stop_reel", steady(kStopReelVolume)},
                            {machine, steady(kRestoredVolume), 0.0, true}}});
        for (int popup = 0; popup <= 5; ++popup) {
            moments.push_back({"popup " + std::to_string(popup) + suffix,
                               5.0,
                               {{"Sounds/popup_" + std::to_string(popup), steady(kFullVolume)},
                                {machine, steady(kRestoredVolume), 0.0, true}}});
        }
        for (const char* effect : {"Sounds/flip_card", "Sounds/number_open"}) {
            // Dropping seven characters removes "Sounds/", which leaves "flip_card" for the name.
            // The music names below are cut the same way and so rely on the same prefix.
            moments.push_back(
                {std::string(effect).substr(7) + " in the bonus game" + suffix,
                 2.0,
                 {{effect, steady(kFullVolume)}, {bonus, steady(kFullVolume), 0.0, true}}});
        }
    }
    moments.push_back({"double-up guess",
                       1.0,
                       {{"Sounds/click", steady(kFullVolume)},
                        {"Sounds/flip_card", steady(kFullVolume)},
                        {"Sounds/music_double_up", steady(kFullVolume), 0.0, true}}});
    for (const std::string_view music : game::assets::MUSIC) {
        moments.push_back({"click over " + std::string(music).substr(7),
                           0.5,
                           {{"Sounds/click", steady(kFullVolume)},
                            {std::string(music), steady(kFullVolume), 0.0, true}}});
        // Both directions of each pair are listed, because the fades differ in shape and either
        // clip may be the one that falls. Four pieces of music would give twelve screen changes.
        for (const std::string_view next : game::assets::MUSIC) {
            if (next != music) {
                moments.push_back({"screen change " + std::string(music).substr(7) + " to " +
                                       std::string(next).substr(7),
                                   2.0,
                                   {{std::string(music), fadingOut(), 0.0, true},
                                    {std::string(next), fadingIn(), 0.0, true}}});
            }
        }
    }
    return moments;
}

// Voices with a known position are read sample by sample. A voice marked anyPhase could be
// anywhere in its loop, so its extremes are assumed at every frame, which makes the result an
// upper bound for such moments.
double worstPeak(const Moment& moment, const Clips& clips) {
    struct Source {
        // Points into the caller's clips and moment, which outlive the call, so no audio is
        // copied.
        const meter::Audio* audio;
        const Voice* voice;
        std::vector<std::int32_t> highest;  // per channel, for a loop at any phase
        std::vector<std::int32_t> lowest;
    };
    std::vector<Source> sources;
    for (const Voice& voice : moment.voices) {
        const auto found = clips.find(voice.clip);
        if (found == clips.end()) {
            throw std::runtime_error("the moment \"" + moment.name + "\" plays " + voice.clip +
                                     ", which was not baked");
        }
        Source source{&found->second, &voice, {}, {}};
        for (const std::vector<double>& channel : found->second.channels) {
            // Starting from 0 keeps high at or above zero and low at or below it, so a voice at an
            // unknown phase can never lower the result.
            std::int32_t high = 0;
            std::int32_t low = 0;
            for (const double sample : channel) {
                high = std::max(high, ToSample(sample));
                low = std::min(low, ToSample(sample));
            }
            source.highest.push_back(high);
            source.lowest.push_back(low);
        }
        sources.push_back(std::move(source));
    }
    // The first clip's rate times the whole moment, so all clips of a moment must share one rate.
    const int rate = sources.empty() ? 44100 : sources.front().audio->sampleRate;
    const auto frames = static_cast<std::size_t>(moment.seconds * rate);
    std::int32_t worst = 0;
    std::vector<int> volumes(sources.size());
    for (std::size_t frame = 0; frame < frames; ++frame) {
        const double t = static_cast<double>(frame) / rate;
        for (std::size_t s = 0; s < sources.size(); ++s) {
            // Volume curves run on the moment's time, not on the time since the voice started.
            volumes[s] = MixerVolume(sources[s].voice->volume(t));
        }
        for (std::size_t channel = 0; channel < 2; ++channel) {
            std::int32_t sum = 0;
            std::int32_t high = 0;
            std::int32_t low = 0;
            for (std::size_t s = 0; s < sources.size(); ++s) {
                const Source& source = sources[s];
                // A mono clip has only channel 0, which then feeds both outputs.
                const std::size_t c = std::min(channel, source.audio->channels.size() - 1);
                if (source.voice->anyPhase) {
                    high += Scaled(source.highest[c], volumes[s]);
                    low += Scaled(source.lowest[c], volumes[s]);
                    continue;
                }
                const double since = t - source.voice->start;
                if (since < 0.0) {
                    continue;
                }
                // Frames past the end are silence for a one-shot clip, while a loop wraps: frame
                // 2500 of a 1000-frame loop reads frame 500.
                auto at = static_cast<std::size_t>(since * rate);
                if (at >= source.audio->frames()) {
                    if (!source.voice->loops) {
                        continue;
                    }
                    at %= source.audio->frames();
                }
                sum += Scaled(ToSample(source.audio->channels[c][at]), volumes[s]);
            }
            // Tests the peak in both directions. With sum -10000, high 8000 and low -9000 the
            // candidates are -2000 and 19000, so 19000 counts.
            worst = std::max({worst, sum + high, -(sum + low)});
        }
    }
    return meter::toDecibels(static_cast<double>(worst) / SAMPLE_FULL_SCALE);
}

}  // namespace check
