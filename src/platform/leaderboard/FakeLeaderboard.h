#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/leaderboard/Leaderboard.h"

namespace platform {

// A leaderboard that a test drives: sign-in state is set, every report is recorded, and the
// completion is called at once with the configured outcome (or held until CompletePending).
class FakeLeaderboard : public Leaderboard {
  public:
    struct Report {
        std::int64_t score;
        std::string leaderboardId;
    };

    bool isSignedIn() const override { return signedIn_; }

    void ReportScore(std::int64_t score, std::string leaderboardId,
                     std::function<void(bool success)> done) override {
        reports_.push_back({score, std::move(leaderboardId)});
        if (holdCompletions_) {
            pending_.push_back(std::move(done));
        } else if (done) {
            done(succeed_);
        }
    }

    void SetSignedIn(bool signedIn) { signedIn_ = signedIn; }
    void SetOutcome(bool succeed) { succeed_ = succeed; }
    // Held completions run only when CompletePending is called, as a slow service would.
    void HoldCompletions(bool hold) { holdCompletions_ = hold; }
    void CompletePending() {
        auto pending = std::exchange(pending_, {});
        for (auto& done : pending) {
            if (done) {
                done(succeed_);
            }
        }
    }

    const std::vector<Report>& reports() const { return reports_; }

  private:
    bool signedIn_ = false;
    bool succeed_ = true;
    bool holdCompletions_ = false;
    std::vector<Report> reports_;
    std::vector<std::function<void(bool)>> pending_;
};

}  // namespace platform
