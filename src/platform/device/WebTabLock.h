#pragma once

#include <string>

namespace platform {

// One tab of the game at a time. The page asks for the browser's Web Lock in its preRun
// (WebTabLock.js), before the saved game is loaded, and keeps it until the page goes; this reads
// what came of it. A second tab plays nothing: it says the game is open in another tab.
class WebTabLock {
  public:
    enum class Outcome {
        Held,         // this tab plays
        Elsewhere,    // another tab of the game holds it
        Unavailable,  // the browser has no Web Locks here: this tab plays unlocked
    };

    // What the page's preRun found; main() starts only once it has.
    static WebTabLock Read();

    Outcome outcome() const { return outcome_; }
    // True unless another tab holds the game.
    bool plays() const { return outcome_ != Outcome::Elsewhere; }
    // The log line for an outcome other than Held.
    std::string note() const;

  private:
    WebTabLock(Outcome outcome, std::string detail)
        : outcome_(outcome), detail_(std::move(detail)) {}
    Outcome outcome_;
    std::string detail_;
};

}  // namespace platform
