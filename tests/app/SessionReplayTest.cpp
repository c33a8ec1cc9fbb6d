// Sessions recorded and played again: automatic play headless, replayed headless and through the
// offscreen window front end to the same ledger; a recording edited in one touch, named at the
// frame that differs; an advert network's answers given back without any network; and files
// that are no recording, or are cut or changed, refused with a clear message.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "game/autoplay/AutoPlayer.h"
#include "game/state/BonusGameChoice.h"
#include "game/state/GLOBAL.h"
#include "game/state/LedgerAudit.h"
#include "game/state/StoredKeys.h"
#include "platform/ads/FakeAdvertisingSdk.h"
#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/backends/sdl/SdlBackend.h"
#include "platform/clock/SettableClock.h"
#include "platform/device/FakeDevice.h"
#include "platform/log/CapturedLog.h"
#include "platform/random/SystemRandom.h"
#include "platform/replay/RecordingReader.h"
#include "platform/replay/RecordingWriter.h"
#include "platform/settings/Settings.h"
#include "platform/store/PrefsStore.h"
#include "runtime/GameRuntime.h"
#include "runtime/SessionRecording.h"
#include "runtime/SessionReplay.h"
#include "support/TempDir.h"

namespace {

using platform::Recording;
using runtime::SessionReplay;
using testing_support::TempDir;

// Seeds both the game's random numbers and the opening of the recording; the two must agree, or a
// replay would draw other numbers than the recorded run.
constexpr std::uint64_t kSeed = 17;

// What one run of the game needs around it, on a store of its own.
struct Services {
    // Members are destroyed in reverse order, so the store is closed before the log it was given
    // and the folder that holds its file are gone.
    TempDir dir;
    platform::CapturedLog log;
    std::unique_ptr<platform::PrefsStore> store;
    platform::SettableClock clock;
    platform::SystemRandom random;
    platform::FakeDevice device;
    platform::Settings settings{game::BONUS_GAME_SETTINGS};

    // With no store bytes the store opens without an existing file, as for a new player; with
    // bytes it continues from the saved state they hold.
    explicit Services(std::uint64_t seed, const std::string& storeBytes = {}) : random(seed) {
        const auto file = dir.path() / platform::PrefsStore::kFileName;
        if (!storeBytes.empty()) {
            // Binary mode keeps the bytes exactly as recorded. The stream is a temporary that
            // closes at the end of the statement, so the file is complete before the store opens
            // it.
            std::ofstream(file, std::ios::binary) << storeBytes;
        }
        std::string error;
        store = platform::PrefsStore::Open(file, log, error);
        EXPECT_TRUE(store) << error;
    }
    // The set holds plain pointers into this object, which must therefore outlive any runtime
    // built on it. No advert service is filled in; a caller that wants one adds it.
    platform::ServiceSet Set() {
        platform::ServiceSet set;
        set.prefs = store.get();
        set.clock = &clock;
        set.random = &random;
        set.log = &log;
        set.device = &device;
        set.settings = &settings;
        return set;
    }
};

// Automatic play recorded headless, read back from its file.
Recording RecordAutomaticPlay(const game::AutoPlayer::Options& play,
                              platform::AdvertisingSdk* adverts = nullptr,
                              const std::function<void(platform::PrefsStore&)>& prepare = {},
                              const std::function<void()>& afterPlay = {}) {
    Services s(kSeed);
    // Preparation comes before the recording begins, so that the store the recording starts from
    // already contains the changes and a replay starts from the same state.
    if (prepare) {
        prepare(*s.store);
    }
    platform::HeadlessBackend headless;
    // The opening tells a replay how the session was driven. The automatic play's options are
    // copied into it because the replay has no other source for them.
    platform::RecordingStart start;
    start.gameVersion = "test";
    start.seed = kSeed;
    start.driver = platform::SessionDriver::AutomaticPlay;
    start.autoSpins = play.spins;
    // When no number of lines was chosen, 0 is written in its place.
    start.autoLines = play.lines.value_or(0);
    start.autoTheme = play.theme;
    start.autoDoubleUpEvery = play.doubleUpEvery;
    std::string error;
    auto recording =
        runtime::SessionRecording::Begin(start, *s.store, s.settings, headless, s.clock, adverts,
                                         s.log, s.dir.path() / "copy", error);
    EXPECT_TRUE(recording) << error;
    const auto file = s.dir.path() / "session.replay";
    EXPECT_TRUE(recording->AddFile(file, error)) << error;
    platform::ServiceSet set = s.Set();
    // The game must use the recording's own clock and advert service instead of the originals,
    // otherwise their answers would pass the recording by.
    set.clock = &recording->clock();
    set.ads = recording->ads();
    {
        // The runtime lives in a block of its own so that the game has closed completely before
        // Finish is called. What happens during closing, such as a late advert reward, still
        // belongs to the session.
        runtime::GameRuntime run(recording->backend(), set, {s.dir.path() / "no-pictures"});
        // Attaching needs the engine, so it can only follow the construction of the runtime, and
        // it must come before play starts.
        recording->Attach(*s.store, run.engine());
        const auto result = game::AutoPlayer(run.engine(), play).Run();
        EXPECT_NE(result.outcome, game::AutoPlayer::Outcome::Stopped) << result.message;
        // Runs while the game is still open but after the last automatic spin, which lets a test
        // place events in the closing moments.
        if (afterPlay) {
            afterPlay();
        }
    }
    recording->Finish(*s.store);
    // Reading the file back, instead of keeping the recording in memory, puts the writer and the
    // reader into each test that uses this helper.
    auto read = platform::RecordingReader::Read(file, error);
    EXPECT_TRUE(read) << error;
    // A failed read has been reported above; the empty recording just gives the caller something
    // to hold. ASSERT cannot be used here, because it needs a function that returns void.
    return read.value_or(Recording{});
}

// Keeps its own copy of the ledger entries, because the store they came from is gone once Replay
// returns.
struct Replayed {
    SessionReplay::Verdict verdict;
    std::vector<platform::PrefsStore::LedgerEntry> ledger;
};

// Plays `recording` again on a fresh store made from it, on the front end `frontEnd` makes.
template <class MakeFrontEnd>
Replayed Replay(const Recording& recording, MakeFrontEnd makeFrontEnd,
                const std::filesystem::path& assets = {}) {
    Services s(recording.start.seed, recording.start.store);
    // The recorded settings are laid over the defaults before the run, since another setting could
    // lead to another game.
    for (const auto& [key, value] : recording.start.settings) {
        s.settings.Set(key, value);
    }
    auto frontEnd = makeFrontEnd();
    Replayed out;
    // The fallback folder is not created here, so a replay that names no assets runs without
    // pictures.
    out.verdict = SessionReplay::Run(recording, *frontEnd, s.Set(),
                                     assets.empty() ? s.dir.path() / "no-pictures" : assets);
    out.ledger = s.store->LedgerEntries();
    return out;
}

// The returned maker refers to the recording instead of copying it, so the recording must still
// exist when the maker is called. The screen takes the recorded size, because touches are stored
// as positions on that screen.
auto Headless(const Recording& recording) {
    return [&recording] {
        auto backend = std::make_unique<platform::HeadlessBackend>();
        backend->screenWidth = recording.start.screenWidth;
        backend->screenHeight = recording.start.screenHeight;
        return backend;
    };
}

// Keeps the ledger's order and its repeats.
std::vector<std::string> Reasons(const std::vector<platform::PrefsStore::LedgerEntry>& ledger) {
    std::vector<std::string> reasons;
    for (const auto& entry : ledger) {
        reasons.push_back(entry.reason);
    }
    return reasons;
}

bool Has(const std::vector<std::string>& reasons, const std::string& reason) {
    return std::find(reasons.begin(), reasons.end(), reason) != reasons.end();
}

// A session with everything that moves credit: a bonus game, a double-up, a level-up and free
// spins (the saved game starts rich, its level bar nearly full).
class RecordedAutomaticPlay : public ::testing::Test {
  protected:
    // The session is recorded once and shared, since playing 150 spins for each test would be
    // slow. The tests treat it as read-only; the one that needs a change works on a copy.
    static void SetUpTestSuite() {
        game::AutoPlayer::Options play;
        play.spins = kSpins;
        play.lines = 5;
        play.doubleUpEvery = 1;
        session = new Recording(RecordAutomaticPlay(play, nullptr, [](platform::PrefsStore& s) {
            s.SetFloat(game::stored_keys::CURRENT_DIAMOND_SCALE, 0.97f);
        }));
    }
    static void TearDownTestSuite() {
        delete session;
        session = nullptr;
    }
    static constexpr std::int64_t kSpins = 150;
    static inline Recording* session = nullptr;
};

TEST_F(RecordedAutomaticPlay, HoldsEveryKindOfCreditAndReplaysHeadlessToTheSameLedger) {
    // The checks below read through the end, which a recording that was cut off does not have.
    ASSERT_TRUE(session->end);
    EXPECT_EQ(session->end->frames, session->frames.size());
    const Replayed replayed = Replay(*session, Headless(*session));
    EXPECT_TRUE(replayed.verdict.agreed) << replayed.verdict.report;
    // Agreement alone could come from a run that stopped early, so the number of frames played is
    // compared too.
    EXPECT_EQ(replayed.verdict.framesPlayed, session->frames.size());
    EXPECT_NE(replayed.verdict.report.find("the replay agrees"), std::string::npos);
    const auto reasons = Reasons(replayed.ledger);
    // Guards the session itself: if a change to the game or the seed left it without, say, a level
    // reward, the replay could still agree while testing less than intended.
    for (const char* reason : {"bonus game paid", "double-up stake", "level reward",
                               "free-spin chips", "line win", "bet"}) {
        EXPECT_TRUE(Has(reasons, reason)) << "the session has no '" << reason << "'";
    }
    EXPECT_EQ(static_cast<std::uint64_t>(replayed.ledger.size()), session->end->ledgerEntries);
}

TEST_F(RecordedAutomaticPlay, ReplaysThroughTheOffscreenWindowFrontEndToTheSameLedger) {
    const Replayed headless = Replay(*session, Headless(*session));
    const Replayed window = Replay(
        *session,
        [] {
            platform::SdlBackend::Options options;
            options.offscreen = true;
            options.width = 320;  // small: the picture is not what is checked here
            options.height = 180;
            // The minimum size is lowered along with the size, so that it does not stand above the
            // 320 x 180 asked for.
            options.minimumWidth = 320;
            options.minimumHeight = 180;
            std::string error;
            auto backend = platform::SdlBackend::Create(options, error);
            EXPECT_TRUE(backend) << error;
            return backend;
        },
        SLOTS_TEST_ASSET_DIR);
    EXPECT_TRUE(window.verdict.agreed) << window.verdict.report;
    // The loop indexes both ledgers by the same number, so unequal lengths must stop the test
    // here.
    ASSERT_EQ(window.ledger.size(), headless.ledger.size());
    for (std::size_t i = 0; i < window.ledger.size(); ++i) {
        EXPECT_EQ(window.ledger[i].amount, headless.ledger[i].amount) << "entry " << i;
        EXPECT_EQ(window.ledger[i].reason, headless.ledger[i].reason) << "entry " << i;
        // The balance is compared entry by entry as well, which shows the first place where the
        // two runs part instead of only a different total.
        EXPECT_EQ(window.ledger[i].balance, headless.ledger[i].balance) << "entry " << i;
    }
}

TEST_F(RecordedAutomaticPlay, ASessionPlayedOtherwiseIsNamedAtTheFirstFrameThatDiffers) {
    // Another seed plays other reels to the same frames: the hashes part at once.
    Recording other = *session;
    other.start.seed = kSeed + 1;
    const Replayed replayed = Replay(other, Headless(other));
    EXPECT_FALSE(replayed.verdict.agreed);
    EXPECT_NE(replayed.verdict.report.find("first differs at frame"), std::string::npos)
        << replayed.verdict.report;
}

// A player's session: the frames' touches are all there is.
class PlayerSession : public ::testing::Test {
  protected:
    // Taps the named object's centre in the next frame and lets it run.
    static void Tap(runtime::GameRuntime& run, platform::HeadlessBackend& backend,
                    const char* name) {
        // The ASSERT below leaves Tap alone, not the whole test, so a missing object costs one tap
        // and is reported by name.
        platform::SceneObject* object = run.engine().Find(name);
        ASSERT_NE(object, nullptr) << name;
        platform::Vector3 world = object->position();
        // A collider may sit off the object's own position. Its offset is in the object's units,
        // so it is scaled first: an offset of 10 at a scale of 2 moves the touch by 20.
        if (const platform::BoxCollider* c = object->collider()) {
            const platform::Vector3 scale = object->lossyScale();
            world.x += c->offset.x * scale.x;
            world.y += c->offset.y * scale.y;
        }
        const platform::Vector3 screen = run.engine().camera().WorldToScreenPoint(world);
        backend.InjectTouch({screen.x, screen.y});
        // One step per tap gives each touch a frame of its own; two taps injected before a single
        // step would have to share one.
        run.Step();
    }
    static void Wait(runtime::GameRuntime& run, int frames) {
        for (int i = 0; i < frames; ++i) {
            run.Step();
        }
    }

    // The machine opened on theme 1, two more lines pressed, one spin, and the window closed.
    static Recording RecordSpin() {
        Services s(kSeed);
        platform::HeadlessBackend headless;
        platform::RecordingStart start;
        start.gameVersion = "test";
        start.seed = kSeed;
        // The scene and theme are noted here for the replay and set by hand further down for the
        // recorded run; the two places must name the same values.
        start.startScene = "GameScene";
        start.startTheme = 1;
        std::string error;
        auto recording =
            runtime::SessionRecording::Begin(start, *s.store, s.settings, headless, s.clock,
                                             nullptr, s.log, s.dir.path() / "copy", error);
        const auto file = s.dir.path() / "session.replay";
        EXPECT_TRUE(recording && recording->AddFile(file, error)) << error;
        platform::ServiceSet set = s.Set();
        set.clock = &recording->clock();
        {
            runtime::GameRuntime run(recording->backend(), set, {s.dir.path() / "no-pictures"});
            recording->Attach(*s.store, run.engine());
            // These repeat startTheme and startScene from the opening.
            game::GLOBAL::selectedTheme = 1;
            EXPECT_TRUE(run.LoadScene("GameScene"));
            Wait(run, 30);
            Tap(run, headless, "LineIncreaseBtn");
            Tap(run, headless, "LineIncreaseBtn");
            Wait(run, 10);
            Tap(run, headless, "SpinBtn");
            // That is 480 frames, which gives the spin time to finish before the window closes.
            Wait(run, 8 * 60);
            // Quitting is delivered as input, so one more step is needed for the game to receive
            // it and for the frame to be recorded.
            headless.InjectQuit();
            run.Step();
        }
        recording->Finish(*s.store);
        auto read = platform::RecordingReader::Read(file, error);
        EXPECT_TRUE(read) << error;
        return read.value_or(Recording{});
    }
};

TEST_F(PlayerSession, ReplaysAndAnEditedTouchIsNamedAtItsFrame) {
    const Recording recorded = RecordSpin();
    ASSERT_TRUE(recorded.end);
    const Replayed same = Replay(recorded, Headless(recorded));
    ASSERT_TRUE(same.verdict.agreed) << same.verdict.report;
    ASSERT_GE(same.ledger.size(), 2u) << "the spin's bet is in the ledger";

    // The first tap on the line button is moved to an empty corner of the screen.
    Recording edited = recorded;
    // Remembers the index of the first frame with a touch; the loop stops there, so the later taps
    // on the line button and on the spin button stay as they were.
    std::optional<std::size_t> touched;
    for (std::size_t i = 0; i < edited.frames.size() && !touched; ++i) {
        if (edited.frames[i].input.touchReleased) {
            touched = i;
            edited.frames[i].input.touchReleased = platform::Vector2{2.0f, 2.0f};
        }
    }
    ASSERT_TRUE(touched);
    // Through the file, as an edited file would come.
    TempDir dir;
    std::string error;
    ASSERT_TRUE(platform::RecordingWriter::Save(edited, dir.path() / "edited.replay", error));
    const auto reread = platform::RecordingReader::Read(dir.path() / "edited.replay", error);
    ASSERT_TRUE(reread) << error;
    const Replayed moved = Replay(*reread, Headless(*reread));
    EXPECT_FALSE(moved.verdict.agreed);
    // The space after the number matters: without it, a report naming frame 310 would also match a
    // search for frame 31.
    EXPECT_NE(moved.verdict.report.find("first differs at frame " + std::to_string(*touched) + " "),
              std::string::npos)
        << moved.verdict.report;
    EXPECT_NE(moved.verdict.report.find("the ledger differs"), std::string::npos)
        << "one line fewer is another bet: " << moved.verdict.report;
}

TEST(AdvertSession, ARewardedVideoIsPaidAgainWithoutAnyNetwork) {
    platform::FakeAdvertisingSdk network;
    platform::Settings withAdverts;
    game::AutoPlayer::Options play;
    play.spins = 3;
    // The video loads and is watched while automatic play runs: the network's answers and its
    // reward must all come back from the recording.
    int spinsSeen = 0;
    // Called from within automatic play. Acting after the first of three spins leaves two more
    // during which the reward can reach the game.
    play.onSpin = [&](std::int64_t spins) {
        spinsSeen = static_cast<int>(spins);
        if (spins == 1) {
            network.FinishVideoLoad();
            network.RewardVideo("credits", 1.0);
            network.CloseVideo();
        }
    };
    const Recording recorded = RecordAutomaticPlay(play, &network, [](platform::PrefsStore&) {});
    // Confirms that the opening notes the network's presence, which the replay needs to know
    // although it is given none.
    ASSERT_TRUE(recorded.start.advertNetwork);
    ASSERT_EQ(spinsSeen, 3);
    // Services fills in no advert service, so a rewarded video in the replayed ledger can have
    // come only from the recording.
    const Replayed replayed = Replay(recorded, Headless(recorded));
    EXPECT_TRUE(replayed.verdict.agreed) << replayed.verdict.report;
    EXPECT_TRUE(Has(Reasons(replayed.ledger), "rewarded video"))
        << "the replay paid the video the recording was told of";
}

TEST(AdvertSession, AVideoRewardedAsTheGameClosesIsPaidAgainAsTheReplayCloses) {
    platform::FakeAdvertisingSdk network;
    game::AutoPlayer::Options play;
    play.spins = 1;
    // Played to its end in the last moments: the reward waits for the facade's last dispatch.
    const Recording recorded = RecordAutomaticPlay(play, &network, {}, [&network] {
        // This runs after the last spin and the video is not closed, so no later spin is left to
        // pick the reward up.
        network.FinishVideoLoad();
        network.RewardVideo("credits", 1.0);
    });
    ASSERT_TRUE(recorded.end);
    // The answers must be stored with the end of the recording, not with a frame, because they
    // arrived after the last one.
    ASSERT_FALSE(recorded.end->adverts.empty());
    const Replayed replayed = Replay(recorded, Headless(recorded));
    EXPECT_TRUE(replayed.verdict.agreed) << replayed.verdict.report;
    EXPECT_TRUE(Has(Reasons(replayed.ledger), "rewarded video"));
}

TEST(RecordingFile, WhatIsNoRecordingOrIsDamagedIsRefusedWithWhatIsWrong) {
    Recording small;
    small.start.gameVersion = "test";
    small.start.screenWidth = 1280;
    small.start.screenHeight = 720;
    small.start.store = "store bytes";
    // Measured while the recording has neither frames nor an end, so this is the length of the
    // opening and also the offset of the first frame. The opening must not change after this line.
    const std::size_t frames = platform::RecordingWriter::Encode(small).size();
    small.frames.resize(3);
    for (platform::RecordedFrame& frame : small.frames) {
        frame.screenWidth = 1280;
        frame.screenHeight = 720;
    }
    small.frames[1].input.touchReleased = platform::Vector2{10.0f, 20.0f};
    small.frames[2].stateHash = 42;
    // The first number is the frame count and has to match the three frames made above; the second
    // is the balance checked below.
    small.end = platform::RecordingEnd{3, 100000, 1, 7, {638000000000000000}, {}};
    small.end->adverts.push_back({platform::AdvertNote::Kind::Rewarded, false, "credits", 1.0});
    const std::string good = platform::RecordingWriter::Encode(small);
    // The end: tag, four numbers, one clock reading, one reward ("credits" and its amount).
    const std::size_t kEndBytes = 1 + 4 * 8 + (2 + 8) + (2 + 1 + 4 + 7 + 8);
    std::string error;
    // The undamaged bytes are read first; otherwise a refusal below could be due to a bad sample
    // and not to the damage done to it.
    const auto back = platform::RecordingReader::Parse(good, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->frames.size(), 3u);
    EXPECT_EQ(back->frames[1].input.touchReleased->y, 20.0f);
    EXPECT_EQ(back->frames[2].stateHash, 42u);
    EXPECT_EQ(back->start.store, "store bytes");
    ASSERT_TRUE(back->end);
    EXPECT_EQ(back->end->balance, 100000);
    EXPECT_EQ(back->end->clockReads, std::vector<std::int64_t>{638000000000000000});
    ASSERT_EQ(back->end->adverts.size(), 1u);
    EXPECT_EQ(back->end->adverts[0].text, "credits");

    struct Case {
        const char* what;
        std::string bytes;
        const char* says;  // nullptr: it reads, without its end
    };
    std::string changedTag = good;
    // The offset points at the first byte of the first frame, its tag, so the opening is still
    // read properly.
    changedTag[frames] = 'X';
    std::string badVersion = good;
    // The format number is stored at byte 8, which is why the expected message speaks of format 9.
    badVersion[8] = 9;
    std::string trailing = good + "x";
    const Case cases[] = {
        {"an empty file", "", "not a recording of this game"},
        {"another program's file", "SQLite format 3", "not a recording of this game"},
        {"a later format", badVersion, "recording format 9; this game reads format 1"},
        {"an opening cut short", good.substr(0, 30), "damaged"},
        {"a frame that is no frame", changedTag, "does not start like a frame"},
        {"bytes after the end", trailing, "bytes after its end"},
        {"an end cut short", good.substr(0, good.size() - 5), nullptr},
        // The last frame (its hash) and the end are cut: the two frames before them stand.
        {"a file that stops inside a frame", good.substr(0, good.size() - kEndBytes - 4), nullptr},
    };
    for (const Case& c : cases) {
        error.clear();
        const auto read = platform::RecordingReader::Parse(c.bytes, error);
        // A recording cut off near its end is still useful: it is accepted with its complete
        // frames, and the missing end is the sign that it was cut.
        if (c.says == nullptr) {
            ASSERT_TRUE(read) << c.what << ": " << error;
            EXPECT_FALSE(read->end) << c.what;
            // Losing 5 bytes damages just the end, so the three frames remain. The other cut
            // removes 65 + 4 = 69 bytes, which reaches 4 bytes into the third frame and leaves
            // two.
            EXPECT_EQ(read->frames.size(), c.bytes.size() + 5 == good.size() ? 3u : 2u) << c.what;
        } else {
            EXPECT_FALSE(read) << c.what;
            EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
        }
    }
}

}  // namespace
