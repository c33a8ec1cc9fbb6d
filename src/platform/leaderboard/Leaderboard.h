#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace platform {

// The platform's leaderboard service with player sign-in. Not every platform has one:
// Services::leaderboard() is null where it is missing (the desktop build).
class Leaderboard {
  public:
    virtual ~Leaderboard() = default;

    // Whether the local player is signed in to the platform's game service.
    virtual bool isSignedIn() const = 0;

    // Reports `score` under `leaderboardId`. `done` is called once, on the main thread, with
    // whether the service accepted the score.
    virtual void ReportScore(std::int64_t score, std::string leaderboardId,
                             std::function<void(bool success)> done) = 0;
};

}  // namespace platform
