#pragma once

#include <string>

namespace platform {

class Log;
class PrefsStore;

// The identifier of one installation of the game: 128 random bits in lowercase hexadecimal,
// drawn from the system's entropy (never from the game's seeded draws).
bool IsDeviceIdentifier(const std::string& text);
std::string NewDeviceIdentifier();

// The identifier kept in `store` under `key`, made and written there when the key holds none
// (or something else, which is logged). A store that cannot take it leaves it for this run only,
// with one log line.
std::string StoredDeviceIdentifier(PrefsStore& store, const std::string& key, Log& log);

}  // namespace platform
