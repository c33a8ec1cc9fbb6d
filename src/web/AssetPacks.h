#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace web {

// The baked pictures and sounds reach the page in packs (scripts/pack-web.sh makes them and says
// what goes where): "start" before the game starts (the main menu's screen, its sounds and the
// fonts), then "machine" (what every theme's machine screen shows and plays) and one pack per
// theme, fetched after the first frame. A pack that has arrived has put its marker file in
// <assets>/packs-arrived/ (a pack leaves out hidden files).
class AssetPacks {
  public:
    static constexpr const char* kMachine = "machine";
    static std::string ThemePack(int theme);  // "theme1" to "theme3"

    explicit AssetPacks(std::filesystem::path assets) : assets_(std::move(assets)) {}

    bool Arrived(const std::string& pack) const;
    // The packs the scene `sceneIndex` needs, with `theme` the theme chosen, that have not
    // arrived yet; empty when it can be built now.
    std::vector<std::string> Missing(int sceneIndex, int theme) const;

  private:
    std::filesystem::path assets_;
};

}  // namespace web
