/*
 * Expands the picture and sound tables of the catalogue into one flat list of relative file names.
 * RequiredAssetFiles goes through the tables in a fixed order and appends to a single vector,
 * which the helpers share by reference. Themed entries are written once per theme, shared ones
 * once or once per payline, and sounds only gain their extension. Nothing is cached or checked for
 * duplicates, so every call builds the whole list again.
 */
#include "game/scenes/AssetList.h"

#include <string_view>

#include "game/scenes/AssetCatalog.h"
#include "game/state/CONSTANT.h"
#include "game/state/LinePattern.h"

namespace game::assets {
namespace {

constexpr std::string_view kThemeNumber = "{n}";
constexpr std::string_view kLineNumber = "{k}";

// Puts the number in place of every occurrence: "a{n}b{n}" with 2 gives "a2b2". The search goes on
// from where the number was written, which cannot match again because it has no braces. The
// placeholder must not be empty, or the loop would never end.
std::string Replaced(std::string_view text, std::string_view placeholder, int value) {
    std::string result(text);
    for (std::size_t at = result.find(placeholder); at != std::string::npos;
         at = result.find(placeholder, at)) {
        result.replace(at, placeholder.size(), std::to_string(value));
    }
    return result;
}

std::string ThemeFolder(int theme) {
    return "Theme" + std::to_string(theme) + "/";
}

template <class Pictures>
void AddThemed(std::vector<std::string>& files, const Pictures& pictures, std::string_view folder) {
    for (const Picture& picture : pictures) {
        for (int theme = 1; theme <= CONSTANT::THEME_COUNT; ++theme) {
            // The theme number can appear twice, in the folder and in the name: theme 2, folder
            // "Bonus/" and path "x{n}" give "Theme2/Bonus/x2.png".
            files.push_back(ThemeFolder(theme) + std::string(folder) +
                            Replaced(picture.path, kThemeNumber, theme) + ".png");
        }
    }
}

template <class Pictures>
void AddShared(std::vector<std::string>& files, const Pictures& pictures) {
    for (const Picture& picture : pictures) {
        if (picture.path.find(kLineNumber) == std::string_view::npos) {
            files.push_back(std::string(picture.path) + ".png");
            continue;
        }
        for (int line = 1; line <= CONSTANT::LINE_COUNT; ++line) {
            files.push_back(Replaced(picture.path, kLineNumber, line) + ".png");
        }
    }
}

}  // namespace

std::vector<std::string> RequiredAssetFiles() {
    std::vector<std::string> files;
    for (int theme = 1; theme <= CONSTANT::THEME_COUNT; ++theme) {
        for (const std::string_view symbol : SYMBOL_NAMES) {
            files.push_back(ThemeFolder(theme) + "ReelObjects/" + std::string(symbol) + ".png");
        }
    }
    AddThemed(files, THEMED_BUTTONS, "Buttons/");
    AddThemed(files, THEMED_PICTURES, "");
    AddThemed(files, DOUBLE_UP_PICTURES, "DoubleUp/");
    AddThemed(files, BONUS_GAME_PICTURES, "Bonus/");
    AddThemed(files, PICK_THE_CARD_PICTURES, "PickTheCard/");
    AddShared(files, COMMON_PICTURES);
    AddShared(files, MENU_PICTURES);
    for (const std::string_view sound : MUSIC) {
        files.push_back(std::string(sound) + ".ogg");
    }
    for (const std::string_view sound : EFFECTS) {
        files.push_back(std::string(sound) + ".ogg");
    }
    return files;
}

}  // namespace game::assets
