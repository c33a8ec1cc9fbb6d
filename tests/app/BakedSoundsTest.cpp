// Reads back every sound the build baked and checks it is one a player can hear: a valid
// 16-bit PCM WAV at 44100 Hz, long enough to be noticed, loud enough to be heard and never
// clipped; a music loop ends where it can start again without a click.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "game/scenes/AssetCatalog.h"

namespace {

struct Clip {
    int channels = 0;
    int sampleRate = 0;
    std::vector<float> samples;  // interleaved, -1..1

    double seconds() const { return static_cast<double>(samples.size()) / channels / sampleRate; }
};

std::uint32_t Read32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t Read16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// nullopt, with `error` saying why, for anything but 16-bit PCM.
std::optional<Clip> ReadWav(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    Clip clip;
    int bits = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t size = Read32(bytes.data() + at + 4);
        const unsigned char* body = bytes.data() + at + 8;
        if (at + 8 + size > bytes.size()) {
            error = "a chunk runs past the end of the file";
            return std::nullopt;
        }
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && size >= 16) {
            if (Read16(body) != 1) {
                error = "not PCM";
                return std::nullopt;
            }
            clip.channels = Read16(body + 2);
            clip.sampleRate = static_cast<int>(Read32(body + 4));
            bits = Read16(body + 14);
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            if (bits != 16 || clip.channels < 1) {
                error = "the data comes before a 16-bit format";
                return std::nullopt;
            }
            for (std::uint32_t i = 0; i + 1 < size; i += 2) {
                const auto value = static_cast<std::int16_t>(Read16(body + i));
                clip.samples.push_back(static_cast<float>(value) / 32768.0f);
            }
        }
        at += 8 + size + (size & 1);
    }
    if (clip.samples.empty()) {
        error = "no samples";
        return std::nullopt;
    }
    return clip;
}

std::filesystem::path AssetDir() {
    const char* dir = std::getenv("SLOTS_ASSET_DIR");
    return dir != nullptr ? dir : "";
}

struct Expectation {
    std::string_view path;
    bool loops;
};

std::vector<Expectation> EverySound() {
    std::vector<Expectation> sounds;
    for (std::string_view music : game::assets::MUSIC) {
        sounds.push_back({music, true});
    }
    for (std::string_view effect : game::assets::EFFECTS) {
        // The reels' rattle loops while they turn.
        sounds.push_back({effect, effect == "Sounds/rolling"});
    }
    return sounds;
}

TEST(BakedSoundsTest, EverySoundIsAudibleUnclippedAndLoopsCleanly) {
    ASSERT_FALSE(AssetDir().empty()) << "SLOTS_ASSET_DIR names the baked asset folder";
    for (const Expectation& sound : EverySound()) {
        const std::string name(sound.path);
        SCOPED_TRACE(name);
        std::string error;
        const std::optional<Clip> clip = ReadWav(AssetDir() / (name + ".wav"), error);
        ASSERT_TRUE(clip.has_value()) << error;
        EXPECT_EQ(clip->sampleRate, 44100);
        EXPECT_GE(clip->seconds(), sound.loops ? 1.0 : 0.05);
        EXPECT_LE(clip->seconds(), 120.0);

        float peak = 0.0f;
        double energy = 0.0;
        for (const float s : clip->samples) {
            peak = std::max(peak, std::abs(s));
            energy += static_cast<double>(s) * s;
        }
        const double rms = std::sqrt(energy / static_cast<double>(clip->samples.size()));
        EXPECT_LT(peak, 0.999f) << "clipped";
        EXPECT_GT(peak, 0.2f) << "too quiet to hear over the music";
        EXPECT_GT(rms, 0.01) << "mostly silence";

        if (sound.loops) {
            // The jump from the last frame back to the first is no bigger than the steps the
            // clip takes anyway, so the loop point makes no click.
            const int channels = clip->channels;
            const std::size_t frames = clip->samples.size() / static_cast<std::size_t>(channels);
            float largestStep = 0.0f;
            for (std::size_t i = 1; i < frames; ++i) {
                for (int c = 0; c < channels; ++c) {
                    largestStep =
                        std::max(largestStep, std::abs(clip->samples[i * channels + c] -
                                                       clip->samples[(i - 1) * channels + c]));
                }
            }
            for (int c = 0; c < channels; ++c) {
                const float seam =
                    std::abs(clip->samples[c] - clip->samples[(frames - 1) * channels + c]);
                EXPECT_LE(seam, largestStep) << "a click where the loop starts again";
            }
        }
    }
}

}  // namespace
