#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {
class PrefsStore;
}

namespace game {

// Why the balance changed. Every change is written to the store's ledger under one of these
// names, in the same commit as the balance, so the ledger always sums to the balance.
enum class LedgerReason {
    Opening,  // the balance the ledger starts from
    Bet,
    LineWin,
    FreeSpinChips,
    LevelReward,
    TimedBonus,
    RewardedVideo,
    DoubleUpStake,
    DoubleUpPaid,
    BonusGamePaid,
    StakeReturned,
    LateLineWin,  // a spin's line wins, paid at the next start when the spin never finished
};

inline constexpr std::array<LedgerReason, 12> ALL_LEDGER_REASONS{
    LedgerReason::Opening,       LedgerReason::Bet,           LedgerReason::LineWin,
    LedgerReason::FreeSpinChips, LedgerReason::LevelReward,   LedgerReason::TimedBonus,
    LedgerReason::RewardedVideo, LedgerReason::DoubleUpStake, LedgerReason::DoubleUpPaid,
    LedgerReason::BonusGamePaid, LedgerReason::StakeReturned, LedgerReason::LateLineWin,
};

// The name stored in the ledger ("bet", "line win", ...).
std::string_view LedgerReasonName(LedgerReason reason);

// Whether a change of this reason is part of a game (a spin, its bonus game or double-up, a
// free-spin run) and so belongs to a recorded spin; the others (the opening, rewards, bonuses,
// videos) belong to none.
bool BelongsToGame(LedgerReason reason);

// The clock service's current instant as the ledger and the game records write it: UTC,
// ISO 8601 with milliseconds.
std::string LedgerStamp();

class Ledger {
  public:
    // Appends one entry stamped with the clock service's current instant (UTC), belonging to the
    // spin `game` if given; false when the write failed.
    static bool Append(platform::PrefsStore& prefs, std::int64_t amount, LedgerReason reason,
                       std::int64_t balanceAfter, std::optional<std::int64_t> game = std::nullopt);
    // A store's first entry is its opening balance; a store whose ledger is empty gets it now.
    // Call inside the transaction that is about to change the balance.
    static bool EnsureOpened(platform::PrefsStore& prefs, std::int64_t storedBalance);
};

}  // namespace game
