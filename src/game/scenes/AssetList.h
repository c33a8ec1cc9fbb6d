#pragma once

#include <string>
#include <vector>

namespace game::assets {

// Every file of the catalogue that the baked asset folder must hold, as paths relative to it
// ("Theme2/ReelObjects/Wild.png", "Sounds/click.ogg"), with the theme and payline numbers filled
// in. A folder that lacks one of them is not a build of this game's pictures and sounds.
std::vector<std::string> RequiredAssetFiles();

}  // namespace game::assets
