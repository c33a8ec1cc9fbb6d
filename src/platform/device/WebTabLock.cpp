/*
 * Turns the page's lock result into a C++ value and then a log line. Read fetches the detail text
 * and the state from the page's JavaScript and builds the value from both, and note words it for
 * the log. Nothing here waits for the lock, so a state read before the page has settled it counts
 * as Unavailable.
 */
#include "platform/device/WebTabLock.h"

#include <emscripten/emscripten.h>

namespace platform {
namespace {

// 0 held, 1 elsewhere, 2 unavailable (and anything the page did not settle).
EM_JS(int, slots_tab_lock_outcome, (), {
    var lock = Module["slotsWeb"].lock;
    return lock == "held" ? 0 : lock == "elsewhere" ? 1 : 2;
});

// Copies the outcome's detail into `buffer` (cut to fit, always terminated).
EM_JS(void, slots_tab_lock_detail, (char* buffer, int size),
      { stringToUTF8(String(Module["slotsWeb"].lockDetail || ""), buffer, size); });

}  // namespace

WebTabLock WebTabLock::Read() {
    char detail[512];
    slots_tab_lock_detail(detail, sizeof detail);
    switch (slots_tab_lock_outcome()) {
        case 0:
            return {Outcome::Held, {}};
        // The detail is dropped here because note returns an empty string for Held.
        case 1:
            return {Outcome::Elsewhere, detail};
        default:
            return {Outcome::Unavailable, detail};
    }
}

std::string WebTabLock::note() const {
    switch (outcome_) {
        case Outcome::Held:
            return {};
        case Outcome::Elsewhere:
            return "tab lock: the game is open in another tab; this one takes no bets (" + detail_ +
                   ")";
        case Outcome::Unavailable:
            return "tab lock: " + detail_ +
                   ", so a second tab of the game is not kept away; play in one tab only";
    }
    return {};
}

}  // namespace platform
