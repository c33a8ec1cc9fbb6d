#pragma once

// The settings file: the values that identify accounts and services, kept out of the code.
// One `key = value` per line; blank lines and lines starting with '#' are skipped; spaces around
// key and value are trimmed; the value is everything after the first '=' (a '#' inside it is
// kept, URLs need it). Each key may appear once, every key must be one of kKeys below or of the
// keys the game adds (its own table, handed over when the settings are made) and every value
// must suit its key: anything else refuses the whole file.

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

namespace setting_keys {
inline constexpr std::string_view APP_NAME = "app.name";
inline constexpr std::string_view APP_VERSION = "app.version";
inline constexpr std::string_view ANALYTICS_ENDPOINT = "analytics.endpoint";
inline constexpr std::string_view ANALYTICS_PROPERTY = "analytics.property";
inline constexpr std::string_view ANALYTICS_BUNDLE = "analytics.bundle";
inline constexpr std::string_view ADS_SDK = "ads.sdk";
inline constexpr std::string_view ADS_APP_ID = "ads.app_id";
inline constexpr std::string_view ADS_INTERSTITIAL_UNIT = "ads.interstitial_unit";
inline constexpr std::string_view ADS_REWARDED_UNIT = "ads.rewarded_unit";
inline constexpr std::string_view NETWORK_REACHABLE = "network.reachable";
inline constexpr std::string_view LEADERBOARD_ID = "leaderboard.id";
// The keys that identify the studio's accounts with outside services. Copies of the settings
// that leave the machine (recordings, bug reports) carry IDENTIFIER_LEFT_OUT in their place, so
// a copy still tells which services were set up without telling whose.
inline constexpr std::array<std::string_view, 5> IDENTIFIERS{
    ADS_APP_ID, ADS_INTERSTITIAL_UNIT, ADS_REWARDED_UNIT, ANALYTICS_PROPERTY, LEADERBOARD_ID};
inline constexpr std::string_view IDENTIFIER_LEFT_OUT = "left-out";
}  // namespace setting_keys

// The values of ads.sdk and network.reachable.
namespace setting_values {
inline constexpr std::string_view ADS_DESKTOP = "desktop";
inline constexpr std::string_view ADS_NONE = "none";
inline constexpr std::string_view NETWORK_SYSTEM = "system";
inline constexpr std::string_view NETWORK_YES = "yes";
inline constexpr std::string_view NETWORK_NO = "no";
inline constexpr std::array<std::string_view, 2> ADS_SDKS{ADS_DESKTOP, ADS_NONE};
inline constexpr std::array<std::string_view, 3> NETWORK_CHOICES{NETWORK_SYSTEM, NETWORK_YES,
                                                                 NETWORK_NO};
}  // namespace setting_values

class Settings {
  public:
    enum class ValueKind {
        Text,     // any text on one line
        Token,    // no spaces nor kTokenBreakers: goes into a web address as it stands
        WebBase,  // http:// or https://, a host, no query or fragment
        Choice,   // one of `choices`, separated by '|'
    };
    struct Key {
        std::string_view name;
        ValueKind kind;
        std::span<const std::string_view> choices;  // Choice only
        std::string_view defaultValue;  // empty: none (the feature that needs it stays off)
    };
    // What would split a token's place in a web address: a fragment, the next pair, a query.
    static constexpr std::string_view kTokenBreakers = "#&?";
    static constexpr std::array<Key, 11> kKeys = {{
        {setting_keys::APP_NAME, ValueKind::Text, {}, {}},
        {setting_keys::APP_VERSION, ValueKind::Token, {}, {}},
        {setting_keys::ANALYTICS_ENDPOINT, ValueKind::WebBase, {}, {}},
        {setting_keys::ANALYTICS_PROPERTY, ValueKind::Token, {}, {}},
        {setting_keys::ANALYTICS_BUNDLE, ValueKind::Token, {}, {}},
        {setting_keys::ADS_SDK, ValueKind::Choice, setting_values::ADS_SDKS,
         setting_values::ADS_DESKTOP},
        {setting_keys::ADS_APP_ID, ValueKind::Text, {}, {}},
        {setting_keys::ADS_INTERSTITIAL_UNIT, ValueKind::Text, {}, {}},
        {setting_keys::ADS_REWARDED_UNIT, ValueKind::Text, {}, {}},
        {setting_keys::NETWORK_REACHABLE, ValueKind::Choice, setting_values::NETWORK_CHOICES,
         setting_values::NETWORK_SYSTEM},
        {setting_keys::LEADERBOARD_ID, ValueKind::Text, {}, {}},
    }};

    // `gameKeys`: the keys the game itself documents, checked like kKeys; the table must
    // outlive the settings (the game's tables are constants).
    explicit Settings(std::span<const Key> gameKeys = {}) : gameKeys_(gameKeys) {}

    // Optional: a missing file means empty settings (the default file in the data folder).
    // Required: a missing file is an error (the player named it with --config).
    enum class FileIs { Optional, Required };

    // Replaces the current settings with the file's. On failure returns false, leaves the
    // settings empty and sets `error` to one line naming the file (and the line and key, if
    // one is bad).
    bool Load(const std::filesystem::path& file, FileIs need, std::string& error);

    // The value as written; `defaultValue` only when the key is absent.
    std::string Get(std::string_view key, std::string_view defaultValue = {}) const;
    // The value as written, or the key's documented default when it is absent.
    std::string Value(std::string_view key) const;
    bool Has(std::string_view key) const;
    // network.reachable as the answer a device is to give: nullopt (system) asks the system.
    std::optional<bool> ReachabilityOverride() const;
    void Set(std::string_view key, std::string_view value);
    // Every key that has a value, in key order, with its value as written.
    const std::map<std::string, std::string, std::less<>>& values() const { return values_; }

    // Keys set (with Set) that are not in kKeys; a loaded file never has any.
    std::vector<std::string> UndocumentedKeys() const;

    const Key* Find(std::string_view name) const;
    // Why `value` does not suit `key`; nullopt when it does.
    static std::optional<std::string> Refusal(const Key& key, std::string_view value);

  private:
    std::span<const Key> gameKeys_;
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace platform
