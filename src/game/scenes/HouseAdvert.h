#pragma once

#include "platform/ads/AdvertPresenter.h"

namespace game {

// The desktop's house advert: the game's own machines, with the level that opens each.
platform::HouseAdvert MakeHouseAdvert();

}  // namespace game
