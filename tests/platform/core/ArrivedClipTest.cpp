#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/core/AudioSource.h"
#include "platform/core/Engine.h"
#include "support/TempDir.h"

namespace engine_test {
namespace {

using platform::AudioSource;
using platform::AudioVoice;

// A voice that records what is asked of it.
class RecordingVoice : public AudioVoice {
  public:
    explicit RecordingVoice(std::vector<std::string>& record, std::string name)
        : record_(record), name_(std::move(name)) {}
    void Play(bool loop) override {
        playing_ = true;
        record_.push_back(name_ + (loop ? ".PlayLoop" : ".PlayOnce"));
    }
    void Stop() override {
        playing_ = false;
        record_.push_back(name_ + ".Stop");
    }
    bool IsPlaying() const override { return playing_; }
    void SetVolume(float volume) override {
        record_.push_back(name_ + ".Volume" + std::to_string(static_cast<int>(volume * 100)));
    }

  private:
    std::vector<std::string>& record_;
    std::string name_;
    bool playing_ = false;
};

// A clip that arrives after its source was made: the new voice gets the volume, and plays only
// where a looping clip was playing (a music), never an effect that was half way through.
TEST(ArrivedClipTest, TheArrivedVoiceTakesOverWhereTheSilentOneWas) {
    struct Case {
        const char* what;
        bool loop;
        bool playing;
        std::vector<std::string> after;  // what the new voice is asked once it takes over
    };
    const Case cases[] = {
        {"a music playing", true, true, {"file.Volume40", "file.PlayLoop"}},
        {"a music stopped", true, false, {"file.Volume40"}},
        {"an effect playing once", false, true, {"file.Volume40"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> record;
        AudioSource source("Sounds/track", c.loop,
                           std::make_unique<RecordingVoice>(record, "silent"), true);
        source.setVolume(0.4f);
        if (c.playing) {
            source.Play();
        }
        record.clear();
        source.TakeArrivedClip(std::make_unique<RecordingVoice>(record, "file"));
        EXPECT_FALSE(source.clipMissing());
        std::vector<std::string> expected{"silent.Stop"};
        expected.insert(expected.end(), c.after.begin(), c.after.end());
        EXPECT_EQ(record, expected);
        EXPECT_EQ(source.isPlaying(), c.loop && c.playing);
    }
}

TEST(ArrivedClipTest, TheEngineGivesArrivedFilesToTheSourcesMissingThem) {
    testing_support::TempDir assets;
    platform::HeadlessBackend backend;
    platform::Engine engine{backend, assets.path()};
    AudioSource& music = engine.CreateObject("music").AddAudio("Sounds/music_main", true);
    AudioSource& other = engine.CreateObject("other").AddAudio("Sounds/music_other", true);
    EXPECT_TRUE(music.clipMissing());
    music.Play();

    engine.PickUpArrivedClips();  // nothing there yet
    EXPECT_TRUE(music.clipMissing());

    std::filesystem::create_directories(assets / "Sounds");
    std::ofstream(assets / "Sounds/music_main.ogg") << "OggS";
    engine.PickUpArrivedClips();
    EXPECT_FALSE(music.clipMissing());
    EXPECT_TRUE(music.isPlaying());
    EXPECT_TRUE(other.clipMissing());

    // A source made with its file present was never missing it.
    EXPECT_FALSE(engine.CreateObject("again").AddAudio("Sounds/music_main", true).clipMissing());
}

}  // namespace
}  // namespace engine_test
