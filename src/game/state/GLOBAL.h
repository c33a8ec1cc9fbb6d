#pragma once

#include <cstdint>
#include <string>

namespace platform {
class PrefsStore;
}

namespace game {

// The balance in credits. Every write goes straight to the store, so the stored balance always
// follows the one in memory. Reads and writes look like a plain value:
//   GLOBAL::totalCredit = GLOBAL::totalCredit + win;
class CreditProperty {
  public:
    operator std::int64_t() const { return value_; }
    CreditProperty& operator=(std::int64_t value);
    CreditProperty& operator+=(std::int64_t delta) { return *this = value_ + delta; }
    CreditProperty& operator-=(std::int64_t delta) { return *this = value_ - delta; }
    CreditProperty& operator=(const CreditProperty&) = delete;

  private:
    friend class GLOBAL;
    std::int64_t value_ = 0;
};

// The game-wide state: class-wide values that every screen reads and writes directly. They live
// for the run and survive scene changes. The balance and the level are tied to the store.
class GLOBAL {
  public:
    static inline CreditProperty totalCredit;
    static inline float CurrentWin = 0.0f;
    static inline int selectedLine = 0;
    static inline int selectedbetIndex = 0;
    static inline int selectedbet = 0;
    static inline int selectedTheme = 0;
    static inline int freeSpin = 0;
    static inline int autoSpin = 0;
    static inline bool isFreeSpinRunning = false;
    static inline int chipsInFreeSpin = 0;

    static int getLevelNumber();
    static void setLevelNumber(int value);
    static int getChipsSlotEventNumber();
    static void setChipsSlotEventNumber(int value);

    // The stored balance exactly as it was last written. The 32-bit key holds the balance clamped
    // to the 32-bit range; a balance outside that range is also kept exactly under a second key,
    // which wins while it still agrees with the 32-bit key.
    static std::int64_t ReadStoredBalance(std::int64_t defaultValue);
    // Writes a balance to the store the way the property does.
    static void WriteStoredBalance(std::int64_t value);
    static inline const std::string EXACT_MONEY_KEY = "GameMoneyForSlotExact";

    // Back to the values of a program start (for a new run in tests).
    static void Reset();
};

}  // namespace game
