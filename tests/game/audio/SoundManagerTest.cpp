#include "game/audio/SoundManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/state/GLOBAL.h"
#include "platform/core/AudioDevice.h"
#include "platform/core/AudioSource.h"
#include "platform/store/PrefsStore.h"
#include "support/Harness.h"

namespace {

using game::SoundManager;
using platform::AudioSource;

constexpr float kTolerance = 1e-5f;

// Test code runs between frames, so what it starts counts from the next frame, as if a touch in
// that frame had started it: a wait of s seconds begun there ends after s * 60 + 1 steps.
//
// A sound manager with every source of a machine screen and a main menu, each on its own
// object as the scene builders make them. Music loops; effects play once (missing clips last
// 1 s in the headless audio).
class SoundManagerTest : public ::testing::Test {
  protected:
    testing_support::Harness h;
    SoundManager* sound = nullptr;

    AudioSource& Source(const std::string& name, bool loop) {
        return h.engine().CreateObject(name).AddAudio("Sounds/" + name, loop);
    }

    // Builds the component inactive so its sources are in place before it is created.
    void Create() {
        platform::SceneObject& object = h.engine().CreateObject("SoundManager");
        object.SetActive(false);
        sound = &object.AddComponent<SoundManager>();
        sound->mainBG = &Source("music_main", true);
        sound->selectThemeBG = &Source("music_theme_select", true);
        sound->instructionBG = &Source("music_instruction", true);
        sound->doubleUpBG = &Source("music_double_up", true);
        sound->ClickButton = &Source("click", false);
        for (int theme = 1; theme <= 3; ++theme) {
            sound->bonusSceneBG.push_back(&Source("music_bonus_" + std::to_string(theme), true));
            sound->gameplaySound.push_back(&Source("music_game_" + std::to_string(theme), true));
        }
        for (int no = 0; no < 6; ++no) {
            sound->popupSound.push_back(&Source("popup_" + std::to_string(no), false));
        }
        sound->rolling = &Source("rolling", true);
        sound->spinButton = &Source("spin_button", false);
        sound->stopReel = &Source("stop_reel", false);
        sound->flipCard = &Source("flip_card", false);
        sound->numberOpen = &Source("number_open", false);
        object.SetActive(true);
    }

    // Creates the component with its main-menu music already at full volume.
    void CreateWithMainMusicAtFull() {
        Create();
        h.StepSeconds(2.5);  // past the check that ends the fade-in
        ASSERT_FLOAT_EQ(sound->mainBG->volume(), 1.0f);
    }

    AudioSource& GameMusic(int theme) { return *sound->gameplaySound[theme - 1]; }
};

TEST_F(SoundManagerTest, SwitchFollowsTheStoredKeyAndIsWrittenBack) {
    struct Case {
        const char* what;
        bool stored;
        int value;
        bool on;
        int written;
    };
    const Case cases[] = {
        {"missing", false, 0, true, 1},
        {"stored 1", true, 1, true, 1},
        {"stored 0", true, 0, false, 0},
        {"stored 2", true, 2, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        h.prefs().DeleteKey("SLOT_GAME_SOUND");
        if (c.stored) {
            h.prefs().SetInt("SLOT_GAME_SOUND", c.value);
        }
        Create();
        EXPECT_EQ(SoundManager::instance, sound);
        EXPECT_EQ(sound->isSoundOn, c.on);
        EXPECT_EQ(h.prefs().GetInt("SLOT_GAME_SOUND", -1), c.written);
        // With the switch on a scene that has main-menu music starts it, silent at first.
        EXPECT_EQ(sound->mainBG->isPlaying(), c.on);
        h.engine().Destroy(sound->gameObject());
        h.Step();
        EXPECT_EQ(SoundManager::instance, nullptr);
    }
}

TEST_F(SoundManagerTest, NewMusicIsAudibleAfterHalfASecondAndFullAfter1_85Seconds) {
    Create();
    AudioSource& music = *sound->mainBG;
    EXPECT_TRUE(music.isPlaying());
    EXPECT_FLOAT_EQ(music.volume(), 0.0f);
    h.Step(30);
    EXPECT_FLOAT_EQ(music.volume(), 0.0f);
    h.Step(1);  // 0.5 s
    EXPECT_NEAR(music.volume(), 0.1f, kTolerance);
    h.Step(9);  // every further step waits 0.15 s
    EXPECT_NEAR(music.volume(), 0.2f, kTolerance);
    h.Step(71);  // 1.85 s: the tenth step
    EXPECT_NEAR(music.volume(), 0.9f, kTolerance);
    h.Step(1);
    EXPECT_FLOAT_EQ(music.volume(), 1.0f);
    h.StepSeconds(0.2);
    EXPECT_FALSE(sound->IsRoutineRunning("PlaySounds"));
    EXPECT_TRUE(music.isPlaying());
}

TEST_F(SoundManagerTest, ScreenChangeFadesTheOldMusicOutWhileTheNewOneRises) {
    CreateWithMainMusicAtFull();
    AudioSource& menu = *sound->mainBG;
    AudioSource& themes = *sound->selectThemeBG;

    sound->PlayThemeSelectionSceneSound();
    EXPECT_TRUE(themes.isPlaying());
    EXPECT_FLOAT_EQ(themes.volume(), 0.0f);
    h.Step(7);
    EXPECT_NEAR(menu.volume(), 0.9f, kTolerance);
    h.Step(24);  // 0.5 s: both fades under way
    EXPECT_NEAR(menu.volume(), 0.5f, kTolerance);
    EXPECT_NEAR(themes.volume(), 0.1f, kTolerance);
    h.Step(30);  // 1.0 s: the tenth step has reached silence, still playing
    EXPECT_FLOAT_EQ(menu.volume(), 0.0f);
    EXPECT_TRUE(menu.isPlaying());
    h.Step(5);
    EXPECT_TRUE(menu.isPlaying());
    h.Step(1);  // the step after reaching silence stops it
    EXPECT_FALSE(menu.isPlaying());
    EXPECT_TRUE(themes.isPlaying());
}

TEST_F(SoundManagerTest, MusicAskedForAgainWhileItFadesOutIsWhatPlaysOnceTheFadesAreDone) {
    CreateWithMainMusicAtFull();
    sound->PlayThemeSelectionSceneSound();
    h.StepSeconds(0.5);
    sound->PlayMainSceneSound();  // back within a second: the old music is still playing
    h.StepSeconds(3.0);
    EXPECT_TRUE(sound->mainBG->isPlaying());
    EXPECT_FLOAT_EQ(sound->mainBG->volume(), 1.0f);
    EXPECT_FALSE(sound->selectThemeBG->isPlaying());
}

// The instruction screen closed within a second of opening: the machine's music comes back and
// the instruction music does not stay on at full volume.
TEST_F(SoundManagerTest, AnInstructionScreenClosedAtOnceLeavesTheMachineMusicPlaying) {
    game::GLOBAL::selectedTheme = 1;
    CreateWithMainMusicAtFull();
    sound->PlayGamePlaySound();
    h.StepSeconds(2.5);
    for (double open : {0.3, 0.8, 1.2}) {
        SCOPED_TRACE(open);
        sound->PlayInstructionSceneSound();
        h.StepSeconds(open);
        sound->PlayGamePlaySound();
        h.StepSeconds(3.0);
        EXPECT_FALSE(sound->instructionBG->isPlaying());
        EXPECT_TRUE(GameMusic(1).isPlaying());
        EXPECT_FLOAT_EQ(GameMusic(1).volume(), 1.0f);
    }
}

TEST_F(SoundManagerTest, GamePlayMusicIsNotRestartedAtTheEndOfEverySpin) {
    game::GLOBAL::selectedTheme = 2;
    CreateWithMainMusicAtFull();
    sound->PlayGamePlaySound();
    h.StepSeconds(2.5);
    ASSERT_FLOAT_EQ(GameMusic(2).volume(), 1.0f);
    EXPECT_FALSE(sound->mainBG->isPlaying());
    EXPECT_FALSE(GameMusic(1).isPlaying());

    sound->PlayGamePlaySound();
    EXPECT_FLOAT_EQ(GameMusic(2).volume(), 1.0f);
    EXPECT_FALSE(sound->IsRoutineRunning("PlaySounds"));
    EXPECT_FALSE(sound->IsRoutineRunning("StopSound"));
}

TEST_F(SoundManagerTest, RollingDucksTheMachineMusicToFourTenthsAndRestoresItToNineTenths) {
    game::GLOBAL::selectedTheme = 1;
    Create();
    sound->PlayGamePlaySound();
    h.StepSeconds(2.0);
    AudioSource& music = GameMusic(1);
    ASSERT_FLOAT_EQ(music.volume(), 1.0f);

    sound->rolling->setVolume(0.2f);
    sound->PlayRollingSound();
    EXPECT_TRUE(sound->rolling->isPlaying());
    EXPECT_FLOAT_EQ(sound->rolling->volume(), 1.0f);
    EXPECT_TRUE(sound->spinButton->isPlaying());
    h.Step(31);
    EXPECT_NEAR(music.volume(), 0.5f, kTolerance);
    h.Step(6);  // six steps
    EXPECT_FLOAT_EQ(music.volume(), 0.4f);
    h.StepSeconds(1.0);
    EXPECT_FLOAT_EQ(music.volume(), 0.4f);
    EXPECT_FALSE(sound->IsRoutineRunning("DecreaseGamePlaySoundVol"));

    sound->StopRollingSound();
    EXPECT_FALSE(sound->rolling->isPlaying());
    h.Step(25);
    EXPECT_NEAR(music.volume(), 0.8f, kTolerance);
    h.Step(6);  // five steps
    EXPECT_FLOAT_EQ(music.volume(), 0.9f);
    h.StepSeconds(1.0);
    EXPECT_FLOAT_EQ(music.volume(), 0.9f);
    EXPECT_TRUE(music.isPlaying());

    // The machine music is playing, so the end of the spin leaves it at 0.9.
    sound->PlayGamePlaySound();
    h.StepSeconds(1.0);
    EXPECT_FLOAT_EQ(music.volume(), 0.9f);
}

TEST_F(SoundManagerTest, WithSoundOffNothingPlaysButTheMusicIsStillRestored) {
    h.prefs().SetInt("SLOT_GAME_SOUND", 0);
    game::GLOBAL::selectedTheme = 3;
    Create();
    AudioSource& music = GameMusic(3);
    music.setVolume(0.4f);

    sound->PlayGamePlaySound();
    sound->PlayRollingSound();
    sound->PlayButtonClickSound();
    sound->PlayStopReelSound();
    sound->PlayPopupSound(2);
    sound->PlayFlipCardSound();
    sound->PlayNumberOpenSound();
    h.Step(30);
    for (AudioSource* source :
         {&music, sound->rolling, sound->spinButton, sound->ClickButton, sound->stopReel,
          sound->popupSound[2], sound->flipCard, sound->numberOpen, sound->mainBG}) {
        SCOPED_TRACE(source->clipPath());
        EXPECT_FALSE(source->isPlaying());
    }
    EXPECT_FLOAT_EQ(music.volume(), 0.4f);

    sound->rolling->Play();  // left over from before the switch went off
    sound->StopRollingSound();
    EXPECT_FALSE(sound->rolling->isPlaying());
    h.StepSeconds(1.0);
    EXPECT_FLOAT_EQ(music.volume(), 0.9f);
    EXPECT_FALSE(music.isPlaying());
}

TEST_F(SoundManagerTest, SwitchingOffFadesAllMusicOutAndOnStartsTheMenuMusic) {
    game::GLOBAL::selectedTheme = 1;
    CreateWithMainMusicAtFull();
    sound->PlayDoubleUpSceneSound();
    h.StepSeconds(0.5);
    sound->SetSound(false);
    EXPECT_EQ(h.prefs().GetInt("SLOT_GAME_SOUND"), 0);
    h.StepSeconds(1.5);
    EXPECT_FALSE(sound->mainBG->isPlaying());
    EXPECT_FALSE(sound->doubleUpBG->isPlaying());

    sound->SetSound(true);
    EXPECT_EQ(h.prefs().GetInt("SLOT_GAME_SOUND"), 1);
    EXPECT_TRUE(sound->mainBG->isPlaying());
    EXPECT_FLOAT_EQ(sound->mainBG->volume(), 0.0f);
}

TEST_F(SoundManagerTest, EffectsRestartFromTheBeginning) {
    Create();
    // Five reels coming to rest 0.1 s apart: each restarts the one-second effect at 0.9.
    for (int reel = 0; reel < 5; ++reel) {
        sound->PlayStopReelSound();
        EXPECT_FLOAT_EQ(sound->stopReel->volume(), 0.9f);
        h.Step(6);
    }
    h.Step(30);  // 1.1 s after the first, 0.7 s after the last
    EXPECT_TRUE(sound->stopReel->isPlaying());
    h.Step(30);
    EXPECT_FALSE(sound->stopReel->isPlaying());

    sound->PlayPopupSound(5);
    EXPECT_TRUE(sound->popupSound[5]->isPlaying());
    sound->PlayPopupSound(6);  // no such popup sound
    sound->PlayPopupSound(-1);
}

// Records what is done to the sources, in order.
class RecordingVoice : public platform::AudioVoice {
  public:
    RecordingVoice(std::string name, std::vector<std::string>& events)
        : name_(std::move(name)), events_(events) {}
    void Play(bool) override { playing_ = true; }
    void Stop() override {
        playing_ = false;
        events_.push_back(name_ + " stop");
    }
    bool IsPlaying() const override { return playing_; }
    void SetVolume(float volume) override {
        if (volume < 1.0f && volume > 0.0f) {
            events_.push_back(name_);
        }
    }

  private:
    std::string name_;
    std::vector<std::string>& events_;
    bool playing_ = false;
};

TEST_F(SoundManagerTest, StopBGSoundsFadesOnlyPlayingMusicInItsOrder) {
    std::vector<std::string> events;
    std::vector<std::unique_ptr<AudioSource>> owned;
    auto make = [&](const std::string& name) {
        owned.push_back(std::make_unique<AudioSource>(
            name, true, std::make_unique<RecordingVoice>(name, events)));
        owned.back()->Play();
        return owned.back().get();
    };
    h.prefs().SetInt("SLOT_GAME_SOUND", 0);  // nothing starts by itself
    Create();
    sound->StopBGSounds();
    EXPECT_FALSE(sound->IsRoutineRunning("StopSound"));

    // Declared in another order than the fade-out visits them.
    sound->doubleUpBG = make("doubleUp");
    sound->selectThemeBG = make("selectTheme");
    sound->instructionBG = make("instruction");
    sound->mainBG = make("main");
    sound->gameplaySound = {make("game1"), make("game2"), make("game3")};
    sound->bonusSceneBG = {make("bonus1"), make("bonus2")};
    AudioSource* silent = make("silentGame");
    silent->Stop();
    sound->gameplaySound.push_back(silent);
    sound->rolling = make("rolling");
    sound->ClickButton = make("click");
    events.clear();

    sound->StopBGSounds();
    h.Step(7);  // the first step of every fade
    EXPECT_EQ(events, (std::vector<std::string>{"main", "instruction", "selectTheme", "doubleUp",
                                                "bonus1", "game1", "bonus2", "game2", "game3"}));
    h.StepSeconds(1.2);
    EXPECT_TRUE(sound->rolling->isPlaying());
    EXPECT_TRUE(sound->ClickButton->isPlaying());
    EXPECT_FALSE(sound->gameplaySound[2]->isPlaying());
}

}  // namespace
