/*
 * Checks the recorded games against the ledger and stops at the first disagreement, which comes
 * back as a sentence. Checker::Run loads the kept spins, files the ledger entries under them and
 * walks the spins from oldest to newest, an order it needs because a free-spin run's chips add up
 * from spin to spin. For each spin it compares the bet, the line wins, the run's payout, the bonus
 * game and the double-ups. Outside a run, a win without an entry passes only at the newest spin,
 * while the store holds that same amount as owed.
 */
#include "game/state/HistoryAudit.h"

#include <algorithm>
#include <map>
#include <set>

#include "game/state/Credits.h"
#include "game/state/GameHistory.h"
#include "game/state/Ledger.h"
#include "game/state/LinePay.h"
#include "game/state/StoredKeys.h"
#include "platform/store/PrefsStore.h"

namespace game {
namespace {

using Entry = platform::PrefsStore::LedgerEntry;

std::string Spin(const SpinRecord& spin) {
    return "spin " + std::to_string(spin.id);
}

std::string EntryName(const Entry& entry) {
    return "ledger entry " + std::to_string(entry.seq) + " (" + entry.reason + ", " +
           std::to_string(entry.amount) + ")";
}

std::string LinesText(const std::vector<PaidLine>& lines) {
    if (lines.empty()) {
        return "no line";
    }
    std::string text;
    for (const PaidLine& line : lines) {
        text += (text.empty() ? "" : ", ") + std::string("line ") + std::to_string(line.line) +
                ": " + std::to_string(line.count) + " x kind " + std::to_string(line.symbol) +
                " = " + std::to_string(line.amount);
    }
    return text;
}

// The lines have to agree in order as well; with both ends given, std::equal also says false for
// lists of different length.
bool SameLines(const std::vector<PaidLine>& a, const std::vector<PaidLine>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const PaidLine& x, const PaidLine& y) {
                          return x.line == y.line && x.symbol == y.symbol && x.count == y.count &&
                                 x.amount == y.amount;
                      });
}

// What is still owed in the store (paid at the next start), by its key; absent when nothing is.
std::optional<std::int64_t> Owed(const platform::PrefsStore& prefs, const std::string& key) {
    // An absent key and a stored 0 stay apart. nullopt is unequal to any amount, so callers can
    // write `owed == win` without testing for a value first.
    if (!prefs.HasKey(key)) {
        return std::nullopt;
    }
    return prefs.GetLong(key, 0);
}

// Good for one audit, since its members carry the state of the walk from spin to spin. It holds
// the store by reference, so the store must outlive it.
class Checker {
  public:
    explicit Checker(const platform::PrefsStore& prefs) : prefs_(prefs) {}

    std::optional<std::string> Run(HistoryAudit& audit);

  private:
    std::optional<std::string> CheckSpin(const SpinRecord& spin, bool newest);
    std::optional<std::string> CheckBonus(const SpinRecord& spin, bool newest);
    std::optional<std::string> CheckDoubleUps(const SpinRecord& spin, bool newest);
    // Gives the spin's entries of one reason in the order Run filed them; a spin without entries
    // gives an empty list.
    std::vector<Entry> Of(const SpinRecord& spin, LedgerReason reason) const {
        std::vector<Entry> found;
        const auto entries = byGame_.find(spin.id);
        if (entries != byGame_.end()) {
            for (const Entry& entry : entries->second) {
                if (entry.reason == LedgerReasonName(reason)) {
                    found.push_back(entry);
                }
            }
        }
        return found;
    }

    const platform::PrefsStore& prefs_;
    std::map<std::int64_t, std::vector<Entry>> byGame_;
    // The free-spin run under way: the chips its spins' line wins add up to; unknown while the
    // run began before the oldest spin kept.
    std::int64_t runChips_ = 0;
    // While false, the chips are still added up but not compared, because part of the run may lie
    // before the oldest spin kept.
    bool runKnown_ = true;
    bool inRun_ = false;
};

std::optional<std::string> Checker::Run(HistoryAudit& audit) {
    std::vector<std::string> problems;
    const platform::PrefsStore::SpinSpan span = prefs_.Spins();
    // Newest 1250 and oldest 151 make 1100 spins; an empty table has newest 0 and gives 0. The
    // bound below keeps the number within an int for the cast.
    const std::int64_t kept = span.newest > 0 ? span.newest - span.oldest + 1 : 0;
    audit.spins = GameHistory::Newest(
        prefs_, static_cast<int>(std::min<std::int64_t>(kept, 1'000'000'000)), 0, problems);
    // Puts the oldest first: the walk adds up run chips in the order of play and takes the last
    // element as the newest spin.
    std::reverse(audit.spins.begin(), audit.spins.end());
    // A row that cannot be read ends the audit here, since a half-read spin could make a correct
    // ledger entry look wrong.
    if (!problems.empty()) {
        return problems.front();
    }
    std::set<std::int64_t> recorded;
    for (const SpinRecord& spin : audit.spins) {
        recorded.insert(spin.id);
    }
    const std::int64_t oldest = audit.spins.empty() ? 1 : audit.spins.front().id;
    bool linked = false;  // an entry that belongs to a spin came before
    for (const Entry& entry : prefs_.LedgerEntriesFromGame(oldest)) {
        ++audit.entriesChecked;
        if (!entry.game) {
            // The entry stores its reason as text, so it is looked up by name among the known
            // ones; an unknown name is treated as Opening.
            LedgerReason reason = LedgerReason::Opening;
            for (const LedgerReason known : ALL_LEDGER_REASONS) {
                reason = LedgerReasonName(known) == entry.reason ? known : reason;
            }
            // Entries from before the games were recorded belong to none.
            if (linked && BelongsToGame(reason)) {
                return EntryName(entry) + " belongs to no recorded spin";
            }
            continue;
        }
        // From the first linked entry on, an entry whose reason belongs to a game must name its
        // spin. Three bets without a spin at the start of the ledger pass, but one that follows a
        // linked bet is a mismatch.
        linked = true;
        if (!recorded.contains(*entry.game)) {
            return EntryName(entry) + " belongs to spin " + std::to_string(*entry.game) +
                   ", which is not recorded";
        }
        byGame_[*entry.game].push_back(entry);
    }
    // The oldest spin kept may be in the middle of a run that began before it.
    runKnown_ =
        audit.spins.empty() || !(audit.spins.front().free || audit.spins.front().intoFreeSpinRun);
    for (std::size_t k = 0; k < audit.spins.size(); ++k) {
        if (auto problem = CheckSpin(audit.spins[k], k + 1 == audit.spins.size())) {
            return problem;
        }
    }
    // The walk ended inside a run, so its chips are not paid out yet and the store must hold the
    // same sum. Nothing is compared when the run's beginning is unknown or it has won nothing.
    if (inRun_ && runKnown_ && runChips_ > 0 &&
        prefs_.GetLong(stored_keys::FREE_SPIN_CHIPS, 0) != runChips_) {
        return "the free-spin run under way has won " + std::to_string(runChips_) +
               " chips by its recorded spins, the store holds " +
               std::to_string(prefs_.GetLong(stored_keys::FREE_SPIN_CHIPS, 0));
    }
    return std::nullopt;
}

// Compares one spin with its entries and moves the run's state on. The order counts: the spin's
// own line win joins `runChips_` before a FreeSpinChips entry of the same spin is checked, because
// the run's last spin is part of its payout.
std::optional<std::string> Checker::CheckSpin(const SpinRecord& spin, bool newest) {
    const std::vector<Entry> bets = Of(spin, LedgerReason::Bet);
    const std::int64_t cost = static_cast<std::int64_t>(spin.lines * spin.betPerLine);
    if (spin.free && !bets.empty()) {
        return Spin(spin) + " was free, yet " + EntryName(bets.front()) + " took a bet for it";
    }
    if (!spin.free && bets.size() != 1) {
        return Spin(spin) + " has " + std::to_string(bets.size()) +
               " bets in the ledger, where its " + std::to_string(spin.lines) + " lines x " +
               std::to_string(spin.betPerLine) + " call for one";
    }
    // A bet is a debit, so its entry is negative: 9 lines x 20 must show as -180.
    if (!spin.free && bets.front().amount != -cost) {
        return Spin(spin) + ": " + EntryName(bets.front()) + " for its bet, where its " +
               std::to_string(spin.lines) + " lines x " + std::to_string(spin.betPerLine) +
               " cost " + std::to_string(cost);
    }
    // A line win may be booked under either of two reasons. Both kinds go into one list, so that a
    // win paid once under each is noticed as paid twice.
    std::vector<Entry> lineEntries = Of(spin, LedgerReason::LineWin);
    const std::vector<Entry> late = Of(spin, LedgerReason::LateLineWin);
    lineEntries.insert(lineEntries.end(), late.begin(), late.end());
    // Without a grid there is nothing to work a win out from, so a line entry of either kind is a
    // mismatch. The state of the run stays as it was.
    if (!spin.stopped) {
        if (!lineEntries.empty()) {
            return EntryName(lineEntries.front()) + " pays spin " + std::to_string(spin.id) +
                   ", whose grid is not recorded";
        }
    } else {
        // The pays are worked out anew from the grid, the lines and the bet, and must match the
        // record line by line and in total. The checks below can then compare the ledger with
        // `spin.lineWin` alone.
        const std::vector<PaidLine> pays = PaidLinesOf(spin.grid, spin.lines, spin.betPerLine);
        if (!SameLines(pays, spin.paidLines) || TotalOf(pays) != spin.lineWin) {
            return Spin(spin) + ": its grid pays " + std::to_string(TotalOf(pays)) + " (" +
                   LinesText(pays) + "), the record says " + std::to_string(spin.lineWin) + " (" +
                   LinesText(spin.paidLines) + ")";
        }
        const std::optional<std::int64_t> owed = Owed(prefs_, stored_keys::SPIN_WIN);
        // A win may lack its entry only at the newest spin, and only while SPIN_WIN holds exactly
        // that amount; an older spin gets no such allowance.
        const bool stillOwed = newest && lineEntries.empty() && owed == spin.lineWin;
        // Wins of a run go to its chips and not to the balance, so normally there is no line
        // entry. The one form accepted is a single LateLineWin of the full amount.
        if (spin.intoFreeSpinRun) {
            if (!lineEntries.empty() &&
                (lineEntries.size() > 1 ||
                 lineEntries.front().reason != LedgerReasonName(LedgerReason::LateLineWin) ||
                 lineEntries.front().amount != spin.lineWin)) {
                return Spin(spin) + " won " + std::to_string(spin.lineWin) +
                       " for its free-spin run, yet " + EntryName(lineEntries.front()) + " pays it";
            }
            // Paid late, its wins never reached the run's chips.
            if (lineEntries.empty() && !stillOwed) {
                // Run spins that win 30, 0 and 50 bring this to 80, the amount the run's
                // FreeSpinChips entry then has to show.
                runChips_ = AddCredits(runChips_, spin.lineWin);
            }
            inRun_ = true;
        } else {
            // A spin outside a run means the run before it is over. Its payout would have set
            // `runChips_` back to 0, so a sum still standing here was never paid.
            if (inRun_ && runKnown_ && runChips_ > 0) {
                return "the free-spin run before " + Spin(spin) + " won " +
                       std::to_string(runChips_) + " chips that the ledger never paid";
            }
            inRun_ = false;
            runChips_ = 0;
            // A run that begins after this spin lies wholly within the kept spins, so its sum can
            // be compared again.
            runKnown_ = true;
            const bool booked =
                lineEntries.size() == 1 && lineEntries.front().amount == spin.lineWin;
            if (spin.lineWin > 0 && !booked && !stillOwed) {
                return Spin(spin) + ": its grid pays " + std::to_string(spin.lineWin) + " (" +
                       LinesText(pays) + "), " +
                       (lineEntries.empty() ? std::string("the ledger pays nothing for it")
                                            : "the ledger pays " + EntryName(lineEntries.front()));
            }
            if (spin.lineWin == 0 && !lineEntries.empty()) {
                return Spin(spin) + " won no line, yet " + EntryName(lineEntries.front()) +
                       " pays it";
            }
        }
    }
    for (const Entry& chips : Of(spin, LedgerReason::FreeSpinChips)) {
        // When the run's beginning is unknown, its payout is accepted whatever the amount; after
        // it the count starts again from 0 as known.
        if (runKnown_ && chips.amount != runChips_) {
            return EntryName(chips) + " pays the free-spin run ending at " + Spin(spin) +
                   ", whose recorded spins won " + std::to_string(runChips_);
        }
        runChips_ = 0;
        runKnown_ = true;
        inRun_ = false;
    }
    if (auto problem = CheckBonus(spin, newest)) {
        return problem;
    }
    return CheckDoubleUps(spin, newest);
}

// Compares the win fixed by the moves with the BonusGamePaid entries. Moves without a bonus game
// opened by the grid, and a payout without moves, are both mismatches.
std::optional<std::string> Checker::CheckBonus(const SpinRecord& spin, bool newest) {
    const std::vector<Entry> paid = Of(spin, LedgerReason::BonusGamePaid);
    if (!spin.bonusGames.empty() && !spin.bonusOpened) {
        return Spin(spin) + " has the moves of a bonus game its grid did not open";
    }
    if (spin.bonusGames.empty()) {
        if (!paid.empty()) {
            return EntryName(paid.front()) + " pays a bonus game of " + Spin(spin) +
                   " that is not recorded";
        }
        return std::nullopt;
    }
    const BonusGameRecord& bonus = spin.bonusGames.front();
    // ReadStep makes a bonus record together with its first move, so `steps` is not empty here.
    // The last move's amount is the win of the whole game.
    const std::int64_t fixed = bonus.steps.back().amount;
    const std::optional<std::int64_t> owed = Owed(prefs_, stored_keys::BONUS_WIN);
    if (paid.size() > 1 || (paid.size() == 1 && paid.front().amount != fixed)) {
        return Spin(spin) + ": its bonus game's moves won " + std::to_string(fixed) + ", yet " +
               EntryName(paid.front()) + (paid.size() > 1 ? " and more pay it" : " pays it");
    }
    // A game that won 0 needs no entry. A win above 0 may lack one only at the newest spin, while
    // BONUS_WIN holds the same amount.
    if (paid.empty() && fixed > 0 && !(newest && owed == fixed)) {
        return Spin(spin) + ": its bonus game's moves won " + std::to_string(fixed) +
               ", which the ledger never paid";
    }
    return std::nullopt;
}

std::optional<std::string> Checker::CheckDoubleUps(const SpinRecord& spin, bool newest) {
    const std::vector<Entry> stakes = Of(spin, LedgerReason::DoubleUpStake);
    std::vector<Entry> payouts = Of(spin, LedgerReason::DoubleUpPaid);
    const std::vector<Entry> returned = Of(spin, LedgerReason::StakeReturned);
    payouts.insert(payouts.end(), returned.begin(), returned.end());
    // Stakes and records are paired by position below, so their numbers have to agree first; that
    // also keeps both indexes within range.
    if (stakes.size() != spin.doubleUps.size()) {
        return Spin(spin) + " has " + std::to_string(spin.doubleUps.size()) +
               " double-ups recorded and " + std::to_string(stakes.size()) +
               " double-up stakes in the ledger";
    }
    // Counts the payouts already matched. It moves apart from `k` because a lost double-up has no
    // payout: with a first stake of 50 lost and a second of 80 grown to 160, the first round takes
    // nothing and payouts[0], the 160, is matched in the second.
    std::size_t paid = 0;
    for (std::size_t k = 0; k < stakes.size(); ++k) {
        const DoubleUpRecord& doubleUp = spin.doubleUps[k];
        if (stakes[k].amount != -doubleUp.stake) {
            return Spin(spin) + ": its double-up staked " + std::to_string(doubleUp.stake) +
                   ", yet " + EntryName(stakes[k]) + " took it";
        }
        // Without a guess the whole stake is still there and has to come back; otherwise the last
        // guess tells what is left.
        const std::int64_t left =
            doubleUp.steps.empty() ? doubleUp.stake : doubleUp.steps.back().amount;
        if (left == 0) {
            continue;
        }
        if (paid < payouts.size()) {
            if (payouts[paid].amount != left) {
                return Spin(spin) + ": its double-up left " + std::to_string(left) + ", yet " +
                       EntryName(payouts[paid]) + " pays it";
            }
            ++paid;
            continue;
        }
        // Only the last double-up of the newest spin may still wait for its payout, with what it
        // left held under DOUBLE_UP_STAKE.
        const bool last = newest && k + 1 == stakes.size();
        if (!(last && Owed(prefs_, stored_keys::DOUBLE_UP_STAKE) == left)) {
            return Spin(spin) + ": its double-up left " + std::to_string(left) +
                   ", which the ledger never paid";
        }
    }
    // Each double-up with something left has taken its payout by now, so one that remains has no
    // double-up to belong to.
    if (paid < payouts.size()) {
        return EntryName(payouts[paid]) + " pays a double-up of " + Spin(spin) +
               " that is not recorded";
    }
    return std::nullopt;
}

}  // namespace

HistoryAudit HistoryAudit::Of(const platform::PrefsStore& prefs) {
    HistoryAudit audit;
    // Run fills `audit` as it goes, so after a mismatch it still holds the spins loaded and the
    // number of entries looked at up to then. `mismatch` stays empty when everything compared
    // agrees.
    audit.mismatch = Checker(prefs).Run(audit);
    return audit;
}

}  // namespace game
