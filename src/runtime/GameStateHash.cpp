/*
 * Reduces a run's state to 64-bit values that a recording and its replay can compare. Next starts
 * each hash from its previous result, so both runs must call it at the same moments and equally
 * often. SavedState starts afresh and hashes only the ledger, apart from that chain. The order and
 * width of what is hashed are part of the result: changing either makes existing recordings
 * disagree.
 */
#include "runtime/GameStateHash.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include "platform/replay/BitCopy.h"

#include "game/state/GLOBAL.h"
#include "platform/core/Engine.h"
#include "platform/store/PrefsStore.h"

namespace runtime {
namespace {

// 64-bit FNV-1a: quick, and plenty to tell two runs apart (this is no defence against forgery).
class Fnv {
  public:
    explicit Fnv(std::uint64_t seed = 0) { Number(seed); }
    void Bytes(std::string_view bytes) {
        for (const char c : bytes) {
            hash_ = (hash_ ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
        }
    }
    void Text(std::string_view text) {
        // The length goes in first so that neighbouring texts cannot run together: "ab", "c" and
        // "a", "bc" feed different bytes.
        Number(text.size());
        Bytes(text);
    }
    void Number(std::uint64_t value) {
        for (int i = 0; i < 8; ++i) {
            // Takes the low byte first by shifting, so the result does not depend on the machine's
            // byte order.
            hash_ = (hash_ ^ ((value >> (8 * i)) & 0xFF)) * 0x100000001b3ull;
        }
    }
    void Signed(std::int64_t value) { Number(static_cast<std::uint64_t>(value)); }
    std::uint64_t value() const { return hash_; }

  private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

void Entry(Fnv& h, const platform::PrefsStore::LedgerEntry& e) {
    h.Signed(e.seq);
    h.Text(e.at);
    h.Signed(e.amount);
    h.Text(e.reason);
    h.Signed(e.balance);
}

}  // namespace

GameStateHash::GameStateHash(const platform::PrefsStore& store, const platform::Engine& engine)
    : store_(store), engine_(engine), ledgerSeen_(store.LedgerEntryCount()) {}

std::uint64_t GameStateHash::Next() {
    Fnv h(chain_);
    for (const platform::PrefsStore::StoredValue& value : store_.AllValues()) {
        h.Text(value.key);
        h.Text(value.kind);
        h.Text(value.value);
    }
    const std::int64_t entries = store_.LedgerEntryCount();
    h.Signed(entries);
    if (entries > ledgerSeen_) {
        // With 10 entries seen and 13 now, 3 are asked for; a count that has not grown reads none.
        const std::int64_t fresh = entries - ledgerSeen_;
        for (const auto& entry : store_.LedgerEntries(static_cast<int>(
                 std::min<std::int64_t>(fresh, std::numeric_limits<int>::max())))) {
            Entry(h, entry);
        }
    }
    ledgerSeen_ = entries;
    using game::GLOBAL;
    h.Signed(static_cast<std::int64_t>(GLOBAL::totalCredit));
    // The win's bit pattern is hashed, so no difference is lost by converting it to an integer.
    h.Number(platform::BitCopy<std::uint32_t>(GLOBAL::CurrentWin));
    h.Signed(GLOBAL::selectedLine);
    h.Signed(GLOBAL::selectedbetIndex);
    h.Signed(GLOBAL::selectedbet);
    h.Signed(GLOBAL::selectedTheme);
    h.Signed(GLOBAL::freeSpin);
    h.Signed(GLOBAL::autoSpin);
    h.Number(GLOBAL::isFreeSpinRunning ? 1 : 0);
    h.Signed(GLOBAL::chipsInFreeSpin);
    h.Signed(engine_.activeSceneIndex());
    chain_ = h.value();
    return chain_;
}

platform::RecordingEnd GameStateHash::SavedState(const platform::PrefsStore& store) {
    platform::RecordingEnd end;
    end.balance = game::GLOBAL::ReadStoredBalance(store, 0);
    Fnv h;
    for (const auto& entry : store.LedgerEntries()) {
        Entry(h, entry);
    }
    end.ledgerEntries = static_cast<std::uint64_t>(store.LedgerEntryCount());
    end.ledgerDigest = h.value();
    return end;
}

}  // namespace runtime
