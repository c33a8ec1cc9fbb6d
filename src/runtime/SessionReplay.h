#pragma once

#include <filesystem>
#include <string>

#include "platform/Services.h"
#include "platform/replay/Recording.h"

namespace platform {
class Backend;
}

namespace runtime {

// Plays a recorded session again on `frontEnd` (headless, offscreen or a window) with
// `services`: their store must be the fresh one made from the recording's copy and their random
// generator seeded with its seed. The clock and the advert network are the recording's (its
// readings and answers given back), and there is no HTTP: nothing outside decides the game.
// Automatic play is run again with the same options; a player's session runs its frames from the
// scene it opened on. At the end the saved balance and ledger and every recorded state hash are
// compared.
class SessionReplay {
  public:
    struct Verdict {
        bool agreed = false;
        bool stoppedByViewer = false;
        unsigned long long framesPlayed = 0;
        // What a person reads: how far it got, what agreed, and the first frame that differs.
        std::string report;
    };

    static Verdict Run(const platform::Recording& recording, platform::Backend& frontEnd,
                       const platform::ServiceSet& services, const std::filesystem::path& assets);
};

}  // namespace runtime
