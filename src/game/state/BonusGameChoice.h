#pragma once

// Which bonus game each theme opens. Three themes meet four bonus games, so the choice is a
// setting of the machine screen: the settings file may give any theme any game under the keys
// below, which the game hands to the settings so that a file naming no game is refused as it is
// read.

#include <array>
#include <string>
#include <string_view>

#include "game/state/CONSTANT.h"
#include "platform/settings/Settings.h"

namespace game {

// The bonus games, in the order of their panels in SlotMachine::GamePlays.
enum class BonusGame : int { PickTheCard = 0, EggPick = 1, OddOrEven = 2, NumberSpin = 3 };
inline constexpr int BONUS_GAME_COUNT = 4;

// How the settings file names them, in the same order.
inline constexpr std::array<std::string_view, BONUS_GAME_COUNT> BONUS_GAME_NAMES{
    "pick_the_card", "egg_pick", "odd_or_even", "number_spin"};

// The game each theme opens when the settings name none: theme 1 pick-the-card, theme 2 egg
// pick, theme 3 number spin.
inline constexpr std::array<BonusGame, CONSTANT::THEME_COUNT> DEFAULT_BONUS_GAMES{
    BonusGame::PickTheCard, BonusGame::EggPick, BonusGame::NumberSpin};

// The settings keys of themes 1 to 3, in theme order.
inline constexpr std::array<std::string_view, CONSTANT::THEME_COUNT> BONUS_GAME_SETTING_KEYS{
    "bonus.theme1", "bonus.theme2", "bonus.theme3"};

// The keys as the settings check them: one of the names, the theme's default when absent.
inline constexpr std::array<platform::Settings::Key, CONSTANT::THEME_COUNT> BONUS_GAME_SETTINGS =
    [] {
        std::array<platform::Settings::Key, CONSTANT::THEME_COUNT> keys{};
        for (std::size_t k = 0; k < keys.size(); ++k) {
            keys[k] = {BONUS_GAME_SETTING_KEYS[k], platform::Settings::ValueKind::Choice,
                       BONUS_GAME_NAMES,
                       BONUS_GAME_NAMES[static_cast<std::size_t>(DEFAULT_BONUS_GAMES[k])]};
        }
        return keys;
    }();

// The GamePlays entry of each theme (index theme - 1).
using BonusGameChoice = std::array<int, CONSTANT::THEME_COUNT>;

// The choice the settings make. On a name that is no bonus game, returns false, leaves `choice`
// at the defaults and sets `error` to a message naming the key, the value and the names allowed.
bool ReadBonusGameChoice(const platform::Settings& settings, BonusGameChoice& choice,
                         std::string& error);

}  // namespace game
