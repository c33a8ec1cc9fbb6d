#pragma once

#include <cstdint>
#include <string>

namespace game {

// Stored values brought into the range the game plays with. A value outside it (edited by hand,
// left by another version) is used at the nearest end of the range, and the first read of each
// such value in a run writes one log line naming the key. A read never writes: the store keeps
// the value until the game itself next writes the key.
class StoredRange {
  public:
    static int Clamp(const std::string& key, int stored, int low, int high);
    static std::int64_t Clamp(const std::string& key, std::int64_t stored, std::int64_t low,
                              std::int64_t high);
    // A fill of the level bar: 0 to 1; NaN counts as empty.
    static float Fill(const std::string& key, float stored);
};

}  // namespace game
