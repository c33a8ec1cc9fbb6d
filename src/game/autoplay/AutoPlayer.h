#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Engine;
}

namespace game {

// Plays the real game without a player: from the main menu through the theme selection to the
// machine, then runs of automatic spins until the number of spins asked for is done, letting
// free spins run and pressing whatever a player must press to go on (the timed-bonus popup, the
// level-up message, the free-spin result). It drives the engine it is given frame by frame at
// the backend's fixed frame time and never waits for the clock, so with the headless backend it
// plays as fast as the machine can compute. The game, its scenes and its store are the real ones.
class AutoPlayer {
  public:
    struct Options {
        std::int64_t spins = 0;
        std::optional<int> lines;  // 1..20; default: the lines the machine starts with
        std::optional<int> bet;    // per line; the nearest bet the level allows at or below it
        int theme = 1;
        // 0: never. Otherwise every so many times play rests between runs with a win on the
        // machine, the win is taken into the double-up game: one guess on red, then the result.
        int doubleUpEvery = 0;
        // Game time without a spin starting after which play counts as stuck.
        double stallSeconds = 600.0;
        // Called after every spin that starts, with the spins so far.
        std::function<void(std::int64_t)> onSpin;
    };
    enum class Outcome {
        Done,         // the spins asked for were played
        OutOfCredit,  // the balance cannot pay another spin
        Stopped,      // something the player cannot get past (a locked theme, a failed save)
    };
    struct Result {
        Outcome outcome = Outcome::Done;
        std::int64_t spins = 0;
        std::int64_t frames = 0;
        std::string message;  // one line saying how play ended
    };

    // A bonus game's part in automatic play: called once a frame while the machine is shown;
    // when its game is open it makes a fixed simple choice (press the first card, the first
    // egg...) and returns true; otherwise it returns false and does nothing. The bonus games
    // list theirs in BonusGamePlayers.cpp; the list is fixed, so every run shares it.
    using BonusGamePlayer = bool (*)(platform::Engine&);
    static const std::vector<BonusGamePlayer>& BonusGamePlayers();

    AutoPlayer(platform::Engine& engine, Options options);
    // Loads the main menu and plays; the engine must have the game's scenes registered and the
    // services installed.
    Result Run();

  private:
    bool PlayMenuFrame(std::string& stop);
    void RanOutOfCredit(Result& result) const;
    bool PlayMachineFrame(Result& result);
    bool PlayDoubleUpFrame();
    bool TakeDoubleUp();
    void SetUpMachine();
    bool Idle() const;

    platform::Engine& engine_;
    Options options_;
    std::int64_t spins_ = 0;
    int spinsSeenOnScreen_ = 0;
    bool machineSetUp_ = false;
    const void* machineSeen_ = nullptr;
    double lastSpinAt_ = 0.0;
    int winsAtRest_ = 0;
    bool doubleUpGuessed_ = false;
};

}  // namespace game
