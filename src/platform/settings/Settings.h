#pragma once

// The settings file: the values that identify accounts and services, kept out of the code.
// One `key = value` per line; blank lines and lines starting with '#' are skipped; spaces around
// key and value are trimmed; the value is everything after the first '=' (a '#' inside it is
// kept, URLs need it). Each key may appear once.
//
// Documented keys (absent: the feature that needs it stays off or uses its built-in name):
//   app.name                 the game's name as reported to analytics
//   app.version              the game's version as reported to analytics
//   analytics.endpoint       URL that screen-view hits are sent to; absent: no analytics at all
//   analytics.property       the analytics property (tracking) id
//   analytics.bundle         the application id sent with each hit
//   ads.app_id               the advertising SDK's application id
//   ads.interstitial_unit    the advert unit of the interstitials
//   ads.rewarded_unit        the advert unit of the rewarded video
//   leaderboard.id           the leaderboard the balance is reported to
//   bonus.theme1             the bonus game theme 1 opens: pick_the_card (the default), egg_pick,
//                            odd_or_even or number_spin
//   bonus.theme2             the same for theme 2 (default egg_pick)
//   bonus.theme3             the same for theme 3 (default number_spin)

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Settings {
  public:
    static constexpr std::array<std::string_view, 12> kDocumentedKeys = {
        "app.name",         "app.version",  "analytics.endpoint",    "analytics.property",
        "analytics.bundle", "ads.app_id",   "ads.interstitial_unit", "ads.rewarded_unit",
        "leaderboard.id",   "bonus.theme1", "bonus.theme2",          "bonus.theme3"};
    // The bonus-game keys of themes 1 to 3, in theme order (also listed above).
    static constexpr std::array<std::string_view, 3> kBonusGameKeys = {
        "bonus.theme1", "bonus.theme2", "bonus.theme3"};

    // Optional: a missing file means empty settings (the default file in the data folder).
    // Required: a missing file is an error (the player named it with --config).
    enum class FileIs { Optional, Required };

    // Replaces the current settings with the file's. On failure returns false, leaves the
    // settings empty and sets `error` to a message naming the file (and the line, if one is bad).
    bool Load(const std::filesystem::path& file, FileIs need, std::string& error);

    // The value as written, which may be empty; `defaultValue` only when the key is absent.
    std::string Get(std::string_view key, std::string_view defaultValue = {}) const;
    bool Has(std::string_view key) const;
    void Set(std::string_view key, std::string_view value);

    // Keys that are in the file but not documented above: most likely typing errors, worth a
    // warning from the program.
    std::vector<std::string> UndocumentedKeys() const;

  private:
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace platform
