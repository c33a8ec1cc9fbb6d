#include "platform/backends/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/Services.h"
#include "platform/backends/sdl/StopFade.h"

namespace platform {

struct SdlAudio::Mixer {
    std::map<std::string, std::weak_ptr<Mix_Chunk>> chunks;  // by file
    std::vector<int> freeChannels;
    int allocatedChannels = 0;

    // Silent voices of missing clips: seconds left, advanced with the game's frames.
    struct Silent {
        double remaining = 0.0;
        bool loop = false;
    };
    std::vector<std::weak_ptr<Silent>> silent;

    ~Mixer() {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    int AcquireChannel() {
        if (freeChannels.empty()) {
            const int grown = allocatedChannels + 16;
            Mix_AllocateChannels(grown);
            for (int c = grown - 1; c >= allocatedChannels; --c) {
                freeChannels.push_back(c);
            }
            allocatedChannels = grown;
        }
        const int channel = freeChannels.back();
        freeChannels.pop_back();
        return channel;
    }

    void ReleaseChannel(int channel) {
        Mix_HaltChannel(channel);
        freeChannels.push_back(channel);
    }

    std::shared_ptr<Mix_Chunk> Chunk(const std::filesystem::path& file) {
        auto& slot = chunks[file.native()];
        if (auto chunk = slot.lock()) {
            return chunk;
        }
        Mix_Chunk* raw = Mix_LoadWAV(file.c_str());
        if (raw == nullptr) {
            LogLine("cannot load the sound '" + file.string() + "': " + Mix_GetError() +
                    "; it plays silently");
            return nullptr;
        }
        std::shared_ptr<Mix_Chunk> chunk(raw, Mix_FreeChunk);
        slot = chunk;
        return chunk;
    }
};

namespace {

class MixerVoice : public AudioVoice {
  public:
    MixerVoice(std::shared_ptr<SdlAudio::Mixer> mixer, std::filesystem::path file)
        : mixer_(std::move(mixer)), file_(std::move(file)), channel_(mixer_->AcquireChannel()) {
        Mix_Volume(channel_, MIX_MAX_VOLUME);
    }
    ~MixerVoice() override { mixer_->ReleaseChannel(channel_); }

    void Play(bool loop) override {
        if (fade_) {
            // A fade still under way ends with the old sound; the new one plays whole.
            Mix_HaltChannel(channel_);
            Mix_UnregisterAllEffects(channel_);
            fade_.reset();
        }
        if (!chunk_ && !loadFailed_) {
            chunk_ = mixer_->Chunk(file_);
            loadFailed_ = !chunk_;
        }
        if (chunk_) {
            Mix_PlayChannel(channel_, chunk_.get(), loop ? -1 : 0);
        }
    }
    void Stop() override {
        if (!chunk_ || Mix_Playing(channel_) == 0 || fade_) {
            return;
        }
        fade_ = std::make_unique<StopFade>(SdlAudio::MIXER_RATE, SdlAudio::MIXER_CHANNELS);
        if (Mix_RegisterEffect(channel_, &MixerVoice::Fade, nullptr, fade_.get()) == 0) {
            fade_.reset();
            Mix_HaltChannel(channel_);
            return;
        }
        // Halted once the fade has gone through the mixer: its length, and the buffer that may
        // be on its way through the device.
        const double bufferSeconds =
            static_cast<double>(SdlAudio::MIXER_BUFFER_FRAMES) / SdlAudio::MIXER_RATE;
        Mix_ExpireChannel(
            channel_,
            static_cast<int>(std::ceil(1000.0 * (StopFade::kSeconds + 2.0 * bufferSeconds))));
    }
    bool IsPlaying() const override { return chunk_ && !fade_ && Mix_Playing(channel_) != 0; }
    void SetVolume(float volume) override {
        Mix_Volume(channel_, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) *
                                                          static_cast<float>(MIX_MAX_VOLUME))));
    }

  private:
    static void Fade(int, void* stream, int bytes, void* fade) {
        static_cast<StopFade*>(fade)->Apply(static_cast<std::int16_t*>(stream),
                                            bytes / static_cast<int>(sizeof(std::int16_t)));
    }

    std::shared_ptr<SdlAudio::Mixer> mixer_;
    std::filesystem::path file_;
    int channel_;
    std::shared_ptr<Mix_Chunk> chunk_;
    bool loadFailed_ = false;
    // Set while a stopped voice fades out; the mixer drops the effect when it halts the
    // channel, and the voice's end halts it first, so the fade never outlives the voice.
    std::unique_ptr<StopFade> fade_;
};

class SilentVoice : public AudioVoice {
  public:
    explicit SilentVoice(std::shared_ptr<SdlAudio::Mixer::Silent> state)
        : state_(std::move(state)) {}
    void Play(bool loop) override {
        state_->loop = loop;
        state_->remaining = SdlAudio::kMissingClipSeconds;
    }
    void Stop() override {
        state_->loop = false;
        state_->remaining = 0.0;
    }
    bool IsPlaying() const override { return state_->loop || state_->remaining > 0.0; }
    void SetVolume(float) override {}

  private:
    std::shared_ptr<SdlAudio::Mixer::Silent> state_;
};

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no sound device: ") + SDL_GetError();
        return nullptr;
    }
    // The game's sounds are Ogg Vorbis: a mixer built without it would play none of them.
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
        error = std::string("this SDL_mixer cannot decode Ogg Vorbis, the game's sounds: ") +
                Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    if (!OpenMixerDevice()) {
        error = std::string("cannot open the sound device: ") + Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    auto mixer = std::make_shared<Mixer>();
    mixer->allocatedChannels = 0;
    Mix_AllocateChannels(0);
    return std::unique_ptr<SdlAudio>(new SdlAudio(std::move(mixer)));
}

bool SdlAudio::OpenMixerDevice() {
    // No changes allowed: SDL resamples for the device instead, so the fades and the buffer's
    // length in seconds are computed for the format the mixer really runs at.
    return Mix_OpenAudioDevice(MIXER_RATE, MIX_DEFAULT_FORMAT, MIXER_CHANNELS, MIXER_BUFFER_FRAMES,
                               nullptr, 0) == 0;
}

SdlAudio::~SdlAudio() = default;

std::unique_ptr<AudioVoice> SdlAudio::CreateVoice(
    const std::optional<std::filesystem::path>& file) {
    if (file) {
        return std::make_unique<MixerVoice>(mixer_, *file);
    }
    auto state = std::make_shared<Mixer::Silent>();
    mixer_->silent.push_back(state);
    return std::make_unique<SilentVoice>(std::move(state));
}

void SdlAudio::Advance(double seconds) {
    std::erase_if(mixer_->silent, [](const auto& weak) { return weak.expired(); });
    for (const auto& weak : mixer_->silent) {
        if (auto state = weak.lock(); state && !state->loop) {
            state->remaining = std::max(0.0, state->remaining - seconds);
        }
    }
}

void SdlAudio::Pause(bool paused) {
    if (paused) {
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
}

}  // namespace platform
