#pragma once

// Which bonus game each theme opens. Three themes meet four bonus games, so the choice is a
// setting of the machine screen: the settings file may give any theme any game (see
// src/platform/settings/Settings.h, keys "bonus.theme1" to "bonus.theme3").

#include <array>
#include <string>
#include <string_view>

namespace platform {
class Settings;
}

namespace game {

// The bonus games, in the order of their panels in SlotMachine::GamePlays.
enum class BonusGame : int { PickTheCard = 0, EggPick = 1, OddOrEven = 2, NumberSpin = 3 };
inline constexpr int BONUS_GAME_COUNT = 4;
inline constexpr int BONUS_THEME_COUNT = 3;

// How the settings file names them, in the same order.
inline constexpr std::array<std::string_view, BONUS_GAME_COUNT> BONUS_GAME_NAMES{
    "pick_the_card", "egg_pick", "odd_or_even", "number_spin"};

// The game each theme opens when the settings name none: theme 1 pick-the-card, theme 2 egg
// pick, theme 3 number spin.
inline constexpr std::array<BonusGame, BONUS_THEME_COUNT> DEFAULT_BONUS_GAMES{
    BonusGame::PickTheCard, BonusGame::EggPick, BonusGame::NumberSpin};

// The GamePlays entry of each theme (index theme - 1).
using BonusGameChoice = std::array<int, BONUS_THEME_COUNT>;

// The choice the settings make. On a name that is no bonus game, returns false, leaves `choice`
// at the defaults and sets `error` to a message naming the key, the value and the names allowed.
bool ReadBonusGameChoice(const platform::Settings& settings, BonusGameChoice& choice,
                         std::string& error);

}  // namespace game
