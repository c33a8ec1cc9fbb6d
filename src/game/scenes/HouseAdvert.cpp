/*
 * Fills in the texts and pictures of the house advert, with one picture and one caption per theme,
 * added in the same pass so that their indexes match.
 */
#include "game/scenes/HouseAdvert.h"

#include <string>

#include "game/scenes/AssetCatalog.h"
#include "game/state/CONSTANT.h"

namespace game {

platform::HouseAdvert MakeHouseAdvert() {
    platform::HouseAdvert house;
    house.headline = "Three machines are waiting for you";
    house.prompt = "Pick yours on the theme selection and spin";
    house.videoHeadline = "Spin all three machines";
    house.videoPrompt = "Watch to the end for your free credits";
    for (int theme = 1; theme <= CONSTANT::THEME_COUNT; ++theme) {
        house.pictures.push_back("MainMenu/theme_" + std::to_string(theme));
        // The entry in THEME_PRICES is used as a level: 1 gives "Open to everyone", 5 would give
        // "Opens at level 5".
        const int level = CONSTANT::THEME_PRICES[static_cast<std::size_t>(theme - 1)];
        house.captions.push_back(level <= 1 ? std::string("Open to everyone")
                                            : "Opens at level " + std::to_string(level));
    }
    house.closePicture = "Common/UI/button_close";
    return house;
}

}  // namespace game
