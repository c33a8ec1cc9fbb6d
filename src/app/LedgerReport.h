#pragma once

namespace platform {
class PrefsStore;
}

namespace app {

// `slots --ledger`: the last balance changes, the totals per reason, and the check that the
// balance is the sum of every change. 0 when it is, 1 when not.
int PrintLedger(const platform::PrefsStore& store);

}  // namespace app
