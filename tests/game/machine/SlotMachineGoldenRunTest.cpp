// A seeded run of whole spin cycles must always end the same way: the same wins, the same
// balance, level and level bar, the same grids. Any change to the machine that alters a draw,
// a payout or a step of the cycle changes the hash; if the change is intended, the new value is
// printed below the failure.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "game/machine/MachineFixture.h"
#include "game/machine/MachinePlay.h"
#include "game/state/TextFormat.h"

namespace {

using namespace machine_testing;

class Fnv1a {
  public:
    void Add(const std::string& text) {
        for (unsigned char c : text) {
            hash_ = (hash_ ^ c) * 1099511628211ull;
        }
        hash_ = (hash_ ^ 0xffu) * 1099511628211ull;  // field separator
    }
    void Add(std::int64_t value) { Add(std::to_string(value)); }
    std::uint64_t value() const { return hash_; }

  private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

// No grid the reels stop on may show a WILD on reel 1 or 5 or a special kind twice on a reel.
void ExpectPossible(const SlotMachine::Grid& grid) {
    for (int reel = 0; reel < 5; ++reel) {
        std::map<int, int> specials;
        for (int row = 0; row < 4; ++row) {
            const int kind = grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(reel)];
            if (kind == CONSTANT::WILD) {
                ASSERT_TRUE(reel != 0 && reel != 4) << "WILD on reel " << reel + 1;
            }
            if (kind >= CONSTANT::WILD) {
                ASSERT_EQ(++specials[kind], 1) << "kind " << kind << " twice on reel " << reel + 1;
            }
        }
    }
}

class SlotMachineGoldenRunTest : public MachineFixture {};

TEST_F(SlotMachineGoldenRunTest, AHundredAndTwentySeededSpinCyclesAlwaysEndTheSameWay) {
    constexpr std::uint64_t kGoldenHash = 9243576383634476146ull;
    // This seed's run holds free-spin runs, a bonus game and level-ups besides plain spins.
    Open(1, 5000000, 11);
    // The top bet of the first row: the level bar fills every 25 paid spins.
    GLOBAL::selectedbetIndex = 5;
    Bet(20, 1000);
    Fnv1a hash;
    int freeSpinRuns = 0;
    int bonusGames = 0;
    int winningCycles = 0;
    for (int cycle = 0; cycle < 120; ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        bool sawFreeSpins = false;
        bool sawBonus = false;
        const int frames = PlaySpinCycle(engine(), 60 * 120, [&] {
            ExpectPossible(machine().symbolGrid());
            sawFreeSpins = sawFreeSpins || GLOBAL::freeSpin > 0;
            sawBonus = sawBonus || machine().bonusActive();
        });
        ASSERT_GT(frames, 0) << "the cycle never gave the spin button back";
        freeSpinRuns += sawFreeSpins ? 1 : 0;
        bonusGames += sawBonus ? 1 : 0;
        winningCycles += GLOBAL::CurrentWin > 0.0f ? 1 : 0;
        hash.Add(frames);
        hash.Add(game::FormatFloat(GLOBAL::CurrentWin));
        hash.Add(static_cast<std::int64_t>(GLOBAL::totalCredit));
        hash.Add(GLOBAL::getLevelNumber());
        for (const auto& row : machine().symbolGrid()) {
            for (int kind : row) {
                hash.Add(kind);
            }
        }
    }
    hash.Add(Stored());
    hash.Add(h->prefs().GetInt(CONSTANT::GAME_LEVEL_STRING, 1));
    hash.Add(game::FormatFloat(h->prefs().GetFloat(CONSTANT::CURRENT_DIAMOND_SCALE_STRING, 0.0f)));
    hash.Add(h->prefs().GetInt("ChipsSlotEventNumber", -1));
    EXPECT_EQ(Stored(), static_cast<std::int64_t>(GLOBAL::totalCredit));
    EXPECT_GT(winningCycles, 5) << "a run without wins proves little";
    EXPECT_GE(freeSpinRuns, 1);
    EXPECT_GE(bonusGames, 1);
    EXPECT_GE(GLOBAL::getLevelNumber(), 4);
    EXPECT_EQ(hash.value(), kGoldenHash)
        << "the seeded run ended differently; if that is intended, the new hash is " << hash.value()
        << " (balance " << Stored() << ", free-spin runs " << freeSpinRuns << ", bonus games "
        << bonusGames << ", winning cycles " << winningCycles << ")";
}

}  // namespace
