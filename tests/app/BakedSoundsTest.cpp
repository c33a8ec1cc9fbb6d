// Reads back every sound the build baked, decoded as a player's device gets it, and checks it
// is one a player can hear: Ogg Vorbis at 44100 Hz, long enough to be noticed, loud enough to
// be heard and never clipped; a loop ends where it can start again without a click; and the
// headless backend times each clip as long as it decodes. The mixer the game plays them through
// decodes Ogg Vorbis and gets every clip at its exact length, so a loop joins where it should.

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/scenes/AssetCatalog.h"
#include "platform/backends/headless/HeadlessAudio.h"
#include "platform/backends/sdl/SdlAudio.h"
#include "sound_meter/OggReader.h"

namespace {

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
        const std::filesystem::path file = AssetDir() / (name + ".ogg");
        std::string error;
        const std::optional<meter::Audio> clip = meter::readOggVorbis(file, error);
        ASSERT_TRUE(clip.has_value()) << error;
        EXPECT_EQ(clip->sampleRate, 44100);
        EXPECT_GE(clip->seconds(), sound.loops ? 1.0 : 0.05);
        EXPECT_LE(clip->seconds(), 120.0);
        EXPECT_NEAR(platform::HeadlessAudio::OggVorbisLength(file), clip->seconds(), 1e-9);

        double peak = 0.0;
        double energy = 0.0;
        std::size_t count = 0;
        for (const std::vector<double>& channel : clip->channels) {
            for (const double s : channel) {
                peak = std::max(peak, std::abs(s));
                energy += s * s;
                ++count;
            }
        }
        const double rms = std::sqrt(energy / static_cast<double>(count));
        EXPECT_LT(peak, 0.999) << "clipped";
        EXPECT_GT(peak, 0.2) << "too quiet to hear over the music";
        EXPECT_GT(rms, 0.01) << "mostly silence";

        if (sound.loops) {
            // The jump from the last frame back to the first is no bigger than the steps the
            // clip takes anyway, so the loop point makes no click.
            for (const std::vector<double>& channel : clip->channels) {
                double largestStep = 0.0;
                for (std::size_t i = 1; i < channel.size(); ++i) {
                    largestStep = std::max(largestStep, std::abs(channel[i] - channel[i - 1]));
                }
                EXPECT_LE(std::abs(channel.front() - channel.back()), largestStep)
                    << "a click where the loop starts again";
            }
        }
    }
}

TEST(BakedSoundsTest, TheMixerDecodesEveryClipToItsExactLength) {
    ASSERT_FALSE(AssetDir().empty()) << "SLOTS_ASSET_DIR names the baked asset folder";
    // No sound card is needed to decode: the dummy driver runs the mixer all the same.
    ASSERT_EQ(SDL_setenv("SDL_AUDIODRIVER", "dummy", 1), 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_NE(Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG, 0) << Mix_GetError();
    ASSERT_TRUE(platform::SdlAudio::OpenMixerDevice()) << Mix_GetError();
    const int bytesPerFrame = platform::SdlAudio::MIXER_CHANNELS *
                              static_cast<int>(SDL_AUDIO_BITSIZE(MIX_DEFAULT_FORMAT) / 8);
    for (const Expectation& sound : EverySound()) {
        const std::string name(sound.path);
        SCOPED_TRACE(name);
        const std::filesystem::path file = AssetDir() / (name + ".ogg");
        std::string error;
        const std::optional<meter::Audio> clip = meter::readOggVorbis(file, error);
        ASSERT_TRUE(clip.has_value()) << error;
        Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        EXPECT_EQ(static_cast<std::size_t>(chunk->alen) / static_cast<std::size_t>(bytesPerFrame),
                  clip->frames());
        Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace
