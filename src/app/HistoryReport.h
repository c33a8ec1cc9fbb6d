#pragma once

namespace platform {
class PrefsStore;
}

namespace app {

// `slots --history`: the last `last` spins the saved game recorded, oldest first, one a line with
// its grid as symbol names, and the check that every recorded game agrees with the ledger (its
// line wins worked out again from the grid). 0 when all agree, 1 naming the first that does not.
int PrintHistory(const platform::PrefsStore& store, int last);

}  // namespace app
