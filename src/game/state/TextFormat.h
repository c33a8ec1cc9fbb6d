#pragma once

#include <string>

namespace game {

// A float as the game shows it: general format, at most seven significant digits, whole
// values without decimals, exponent form from ten million upwards ("1.5E+07").
std::string FormatFloat(float value);

}  // namespace game
