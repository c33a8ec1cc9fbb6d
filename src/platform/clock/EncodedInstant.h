#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/clock/DateTime.h"

namespace platform {

// The persisted form of an instant of the local clock: the decimal text of a signed 64-bit value
// whose bit 63 marks a local instant and whose low 62 bits hold the UTC ticks. Values already on
// players' devices use this form, so both directions are exact to the tick.
std::string EncodeLocalInstant(DateTime instant);

// Reads any value whose low 62 bits are ticks in range, whatever bits 63 and 62 say (a local, a
// UTC or an unmarked instant). Empty text, anything but an optional minus sign and digits, a
// number outside 64 bits or ticks outside the range give nullopt.
std::optional<DateTime> DecodeInstant(std::string_view text);

}  // namespace platform
