#include "web/AssetPacks.h"

#include <system_error>

#include "game/state/CONSTANT.h"
#include "game/state/SceneNames.h"

namespace web {

std::string AssetPacks::ThemePack(int theme) {
    return "theme" + std::to_string(theme);
}

bool AssetPacks::Arrived(const std::string& pack) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(assets_ / "packs-arrived" / pack, ec);
}

std::vector<std::string> AssetPacks::Missing(int sceneIndex, int theme) const {
    std::vector<std::string> missing;
    if (sceneIndex != game::GAME_SCENE_INDEX) {
        return missing;  // the main menu's pictures come with the start
    }
    if (!Arrived(kMachine)) {
        missing.emplace_back(kMachine);
    }
    // A theme out of range has no pack; what the machine makes of it is the machine's business.
    if (theme >= 1 && theme <= game::CONSTANT::THEME_COUNT && !Arrived(ThemePack(theme))) {
        missing.push_back(ThemePack(theme));
    }
    return missing;
}

}  // namespace web
