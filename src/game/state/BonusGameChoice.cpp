/*
 * Resolves one bonus game index per theme from the settings, falling back to the theme's default
 * where a key is absent. The result is gathered in a local array and copied out only once every
 * theme has been read.
 */
#include "game/state/BonusGameChoice.h"

#include <algorithm>

#include "game/state/CONSTANT.h"
#include "platform/settings/Settings.h"

namespace game {

bool ReadBonusGameChoice(const platform::Settings& settings, BonusGameChoice& choice,
                         std::string& error) {
    BonusGameChoice read{};
    for (int theme = 0; theme < CONSTANT::THEME_COUNT; ++theme) {
        const auto index = static_cast<std::size_t>(theme);
        read[index] = static_cast<int>(DEFAULT_BONUS_GAMES[index]);
        const std::string_view key = BONUS_GAME_SETTING_KEYS[index];
        if (!settings.Has(key)) {
            continue;
        }
        const std::string value = settings.Get(key);
        // The match is exact, so a different case or a stray space counts as an unknown name.
        const auto found = std::find(BONUS_GAME_NAMES.begin(), BONUS_GAME_NAMES.end(), value);
        if (found == BONUS_GAME_NAMES.end()) {
            std::string allowed;
            for (std::string_view name : BONUS_GAME_NAMES) {
                allowed += (allowed.empty() ? "" : ", ") + std::string(name);
            }
            error = "the settings give '" + std::string(key) + "' the value '" + value +
                    "', which is no bonus game; use one of " + allowed;
            // One bad name also drops valid choices already read for earlier themes.
            for (std::size_t k = 0; k < choice.size(); ++k) {
                choice[k] = static_cast<int>(DEFAULT_BONUS_GAMES[k]);
            }
            return false;
        }
        // The position in the name list equals the enum value because both share one order:
        // "egg_pick" is second and gives 1.
        read[index] = static_cast<int>(found - BONUS_GAME_NAMES.begin());
    }
    choice = read;
    return true;
}

}  // namespace game
