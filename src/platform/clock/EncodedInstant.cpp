/*
 * Turns an instant into one decimal number by setting the top bit over its tick count, and reads
 * it back by masking the top two bits off.
 */
#include "platform/clock/EncodedInstant.h"

#include <charconv>
#include <cstdint>

namespace platform {
namespace {

constexpr std::uint64_t kLocalMark = std::uint64_t{1} << 63;
// Ticks fit in 62 bits: kMaxTicks is about 3.16e18, below 2^62 at about 4.61e18.
constexpr std::uint64_t kTicksMask = (std::uint64_t{1} << 62) - 1;

}  // namespace

std::string EncodeLocalInstant(DateTime instant) {
    const std::uint64_t bits = kLocalMark | static_cast<std::uint64_t>(instant.utcTicks());
    return std::to_string(static_cast<std::int64_t>(bits));
}

std::optional<DateTime> DecodeInstant(std::string_view text) {
    std::int64_t value = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    const std::uint64_t ticks = static_cast<std::uint64_t>(value) & kTicksMask;
    return DateTime::FromUtcTicks(static_cast<std::int64_t>(ticks));
}

}  // namespace platform
