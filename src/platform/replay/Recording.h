#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Input.h"

namespace platform {

// A session of the game as docs/replay.md describes its file: what it needs to be played again
// (the start) and, frame by frame, everything the outside world gave the game in that frame.

// Who pressed the buttons: a player (the input of the frames is all there is), or the automatic
// player of headless play, which a replay runs again with the same options.
enum class SessionDriver : std::uint8_t { Player = 0, AutomaticPlay = 1 };

// One thing the advert network told the game: an answer to a question the game asked it, or an
// event it raised, in the order the game heard them.
struct AdvertNote {
    enum class Kind : std::uint8_t {
        // Answers, in `answer`.
        InterstitialLoaded = 1,
        VideoLoaded = 2,
        OnScreen = 3,
        // Events of the rewarded video.
        Loaded = 4,
        FailedToLoad = 5,  // `text`: the network's message
        Opening = 6,
        Started = 7,
        Rewarded = 8,  // `text` and `amount`: the network's reward
        Closed = 9,
        LeavingApplication = 10,
    };
    static constexpr std::uint8_t kLastKind = 10;
    static bool IsAnswer(Kind kind) { return kind <= Kind::OnScreen; }

    Kind kind = Kind::OnScreen;
    bool answer = false;
    std::string text;
    double amount = 0.0;
};

struct RecordingStart {
    std::string gameVersion;
    std::uint64_t seed = 0;
    SessionDriver driver = SessionDriver::Player;
    // Automatic play only; 0: the machine's own choice.
    std::int64_t autoSpins = 0;
    int autoLines = 0;
    int autoBet = 0;
    int autoTheme = 1;
    int autoDoubleUpEvery = 0;
    // Window play only: the scene it opened on and the theme asked for (0: none).
    std::string startScene;
    int startTheme = 0;
    // Whether the run had an advert network (its answers are in the frames).
    bool advertNetwork = false;
    // The screen as the engine saw it before the first frame.
    int screenWidth = 0;
    int screenHeight = 0;
    // The settings of the run as key and value, the identifiers of accounts left out.
    std::vector<std::pair<std::string, std::string>> settings;
    // The store file as it was when the session began.
    std::string store;
};

struct RecordedFrame {
    float deltaSeconds = 1.0f / 60.0f;
    int screenWidth = 0;
    int screenHeight = 0;
    Input input;                           // as the game received it
    std::vector<std::int64_t> clockReads;  // UTC ticks of every clock read, in order
    std::vector<AdvertNote> adverts;
    std::optional<std::uint64_t> stateHash;
};

// What the game's saved state was when the session ended.
struct RecordingEnd {
    std::uint64_t frames = 0;
    std::int64_t balance = 0;
    std::uint64_t ledgerEntries = 0;
    std::uint64_t ledgerDigest = 0;
    // What the game heard after its last frame, as the run closed (a video's reward waiting).
    std::vector<std::int64_t> clockReads;
    std::vector<AdvertNote> adverts;
};

struct Recording {
    RecordingStart start;
    std::vector<RecordedFrame> frames;
    // Missing when the session was cut short (a killed program): its frames are still good.
    std::optional<RecordingEnd> end;
};

}  // namespace platform
