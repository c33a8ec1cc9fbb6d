/*
 * Formats floats with snprintf; a negative zero, which prints as "-0", is shown as "0".
 */
#include "game/state/TextFormat.h"

#include <array>
#include <cstdio>

namespace game {

std::string FormatFloat(float value) {
    std::array<char, 32> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%.7G", static_cast<double>(value));
    std::string text(buffer.data());
    return text == "-0" ? "0" : text;
}

}  // namespace game
