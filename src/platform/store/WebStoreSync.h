#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/store/StoreKeeper.h"

namespace platform {

// Keeps the store's file, which lives in the page's memory, in the browser's IndexedDB
// (WebStoreSync.js). The page's preRun has already loaded the last copy into the store's folder
// before main(); from then on every commit hands over a copy of the whole file, taken at once,
// and the copies are written one at a time, the newest waiting one replacing any older. A write
// the browser refuses (its quota full, its storage gone) makes keeping() false until a retry
// succeeds, so the store refuses commits as on a full disk and the game takes no bet it could
// not keep. In a tab that does not hold the game, nothing is ever written back.
class WebStoreSync : public StoreKeeper {
  public:
    // What the page's preRun found. `error` is set when the browser's storage could not be read,
    // and then no store may be opened here: writing one would replace a saved game never seen.
    struct Loaded {
        std::string error;
        std::vector<std::string> notes;  // lines for the log
    };
    static Loaded Read();

    // `file`: the store's file in the page's memory. `writesBack` false: a tab that only shows
    // the saved game (keeping() is then always false).
    WebStoreSync(std::filesystem::path file, bool writesBack);

    bool keeping() const override;
    std::string refusal() const override;
    void Committed() override;
    // True when every commit handed over is in IndexedDB.
    bool synced() const;

  private:
    std::filesystem::path file_;
    bool writesBack_;
};

}  // namespace platform
