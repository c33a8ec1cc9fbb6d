/*
 * Checks how the settings choose the bonus game of each of three themes. ReadBonusGameChoice turns
 * game names into indices or refuses them with a message, and a table of keys lets Settings itself
 * supply defaults and check values.
 */
#include "game/state/BonusGameChoice.h"

#include <gtest/gtest.h>

#include "platform/settings/Settings.h"

namespace {

using game::BonusGameChoice;

TEST(BonusGameChoiceTest, TheSettingsMayGiveAnyThemeAnyOfTheFourGames) {
    struct Case {
        const char* key;
        const char* value;
        BonusGameChoice expected;
    };
    // The expected numbers are the indices of pick_the_card, egg_pick, odd_or_even and
    // number_spin, from 0 to 3. One key changes one theme, and two themes may share a game, as in
    // {0, 3, 3}.
    const Case cases[] = {
        {nullptr, nullptr, {0, 1, 3}},  // theme 1 pick-the-card, 2 egg pick, 3 number spin
        {"bonus.theme1", "odd_or_even", {2, 1, 3}},
        {"bonus.theme2", "number_spin", {0, 3, 3}},
        {"bonus.theme3", "pick_the_card", {0, 1, 0}},
        {"bonus.theme3", "egg_pick", {0, 1, 1}},
    };
    for (const Case& c : cases) {
        // Built without the table of keys, so the defaults in the first row come from
        // ReadBonusGameChoice.
        platform::Settings settings;
        if (c.key != nullptr) {
            settings.Set(c.key, c.value);
        }
        BonusGameChoice choice{};
        std::string error;
        EXPECT_TRUE(game::ReadBonusGameChoice(settings, choice, error)) << error;
        EXPECT_EQ(choice, c.expected) << (c.key ? c.key : "defaults");
        EXPECT_TRUE(error.empty());
    }
}

TEST(BonusGameChoiceTest, ANameThatIsNoGameIsRefusedWithTheNamesAllowed) {
    for (const char* value : {"", "Odd_Or_Even", "pick the card", "4"}) {
        platform::Settings settings;
        // A valid choice goes in beside the bad one. The result must be {0, 1, 3} and not {2, 1,
        // 3}: one refused name discards the accepted one too.
        settings.Set("bonus.theme1", "odd_or_even");
        settings.Set("bonus.theme2", value);
        BonusGameChoice choice{};
        std::string error;
        EXPECT_FALSE(game::ReadBonusGameChoice(settings, choice, error)) << value;
        EXPECT_EQ(choice, (BonusGameChoice{0, 1, 3})) << "nothing half-applied";
        EXPECT_EQ(error, "the settings give 'bonus.theme2' the value '" + std::string(value) +
                             "', which is no bonus game; use one of pick_the_card, egg_pick, "
                             "odd_or_even, number_spin");
    }
}

TEST(BonusGameChoiceTest, TheSettingsCheckTheKeysByTheGamesTable) {
    // With the table passed in, Settings knows these keys, so setting them does not make them
    // undocumented.
    platform::Settings settings(game::BONUS_GAME_SETTINGS);
    for (std::string_view key : game::BONUS_GAME_SETTING_KEYS) {
        settings.Set(key, "egg_pick");
    }
    EXPECT_TRUE(settings.UndocumentedKeys().empty());
    EXPECT_EQ(settings.Value("bonus.theme3"), "egg_pick");
    // A fresh object gives the default, so egg_pick above came from Set and not from the table.
    EXPECT_EQ(platform::Settings(game::BONUS_GAME_SETTINGS).Value("bonus.theme3"), "number_spin");
    const platform::Settings::Key* key = settings.Find("bonus.theme2");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(platform::Settings::Refusal(*key, "dice"),
              "= 'dice' is not one of pick_the_card,egg_pick,odd_or_even,number_spin");
    EXPECT_EQ(platform::Settings().Find("bonus.theme2"), nullptr) << "the platform names no game";
}

}  // namespace
