#pragma once

// Every key the game keeps in the store, with the kind of value it holds. A key is named here
// and nowhere else, so that a reader sees the whole saved game at a glance and two screens can
// never spell the same key differently.

#include <array>
#include <string>

namespace game::stored_keys {

// The balance: the 32-bit key every version reads, clamped to the 32-bit range; beside it the
// exact 64-bit balance, present only while the balance lies outside that range.
inline const std::string GAME_MONEY = "GameMoneyForSlot";                   // int
inline const std::string GAME_MONEY_EXACT = "GameMoneyForSlotExact";        // 64-bit
inline const std::string GAME_LEVEL = "GameLevelForSlot";                   // int, 1 when absent
inline const std::string CHIPS_SLOT_EVENT_NUMBER = "ChipsSlotEventNumber";  // int, balance band
inline const std::string REMOVE_ADS = "RemoveAds";        // int, 1: no interstitials
inline const std::string SOUND = "SLOT_GAME_SOUND";       // int, 1 on, 0 off
inline const std::string CURRENT_PANEL = "CurrentPanel";  // int, 1: menu opens on themes

// The level bar: per theme (1 to 4) the diamond count plus one, and the bar's fill (float).
inline const std::array<std::string, 4> CURRENT_DIAMOND{
    "CurrentDiamondForTheme1", "CurrentDiamondForTheme2", "CurrentDiamondForTheme3",
    "CurrentDiamondForTheme4"};
inline const std::string CURRENT_DIAMOND_SCALE = "CurrentDiamondScale";

// The timed bonus: whether this period's bonus was given (int), the period's start and the
// countdown's own start (encoded instants as text), and whether the countdown's start was set.
inline const std::string BONUS_GIVEN = "IsBonusGiven";
inline const std::string PERIOD_START = "sysString";
inline const std::string COUNTDOWN_START = "sysString1";
inline const std::string TIMER_STARTED = "StartTimer";

// A free-spin run under way (int 1) and its chips not yet paid (int); absent when none runs.
inline const std::string FREE_SPIN_RUN = "IsFreeSpinRunning";
inline const std::string FREE_SPIN_CHIPS = "ChipsInFreeSpin";

// Credits owed but not yet booked (64-bit): a spin's line wins from the moment its grid is read,
// and what is out of the balance while a game runs on top of the machine; absent when nothing is
// owed.
inline const std::string SPIN_WIN = "PendingSpinWin";
inline const std::string DOUBLE_UP_STAKE = "DoubleUpStake";
inline const std::string BONUS_WIN = "PendingBonusWin";

// Beside these, the store holds one key of the platform's own, which the game never reads: in a
// browser the device's identifier (platform::WebDevice::kIdKey), kept there because a page has
// no data folder for the desktop's id file.

}  // namespace game::stored_keys
