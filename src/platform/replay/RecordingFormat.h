#pragma once

#include <cstdint>
#include <string_view>

namespace platform::recording_format {

// The layout of a recording file; docs/replay.md describes it field by field. Every number is
// little-endian; a text is its length (u32) and its bytes.
inline constexpr std::string_view kMagic = "LRREPLAY";
inline constexpr std::uint32_t kVersion = 1;

inline constexpr std::uint8_t kFrameTag = 'F';
inline constexpr std::uint8_t kEndTag = 'E';

// Which fields follow a frame's flags, in this order.
enum FrameField : std::uint16_t {
    kDelta = 1u << 0,    // f32: the frame time, when it differs from the frame before
    kSize = 1u << 1,     // i32 i32: the screen, when it differs from the frame before
    kTouch = 1u << 2,    // f32 f32: a touch released at this screen point
    kBack = 1u << 3,     // the back key
    kQuit = 1u << 4,     // the window was closed
    kPause = 1u << 5,    // u8: 1 went to the background, 0 came back
    kKeys = 1u << 6,     // u8: the playing keys pressed
    kPointer = 1u << 7,  // u8 (+ f32 f32 when 1): where the mouse rests, when it moved
    kClock = 1u << 8,    // u16 count, then i64 UTC ticks per read of the clock
    kHash = 1u << 9,     // u64: the game's state after the frame
    // u16 count, then per note a u8 kind and: an answer u8 0/1; a failed load its message
    // (text); a reward its type (text) and amount (f64)
    kAdverts = 1u << 10,
};
inline constexpr std::uint16_t kKnownFields = (1u << 11) - 1;

// Bounds a reader holds a file to, so an edited or foreign file cannot ask for absurd amounts.
inline constexpr std::uint32_t kMaxTextBytes = 1u << 16;
inline constexpr std::uint32_t kMaxSettings = 1024;
inline constexpr std::uint64_t kMaxStoreBytes = 1ull << 30;
inline constexpr std::uint16_t kMaxClockReads = 4096;
inline constexpr std::uint16_t kMaxAdvertNotes = 4096;
inline constexpr int kMaxScreenSide = 16384;
inline constexpr float kMaxDeltaSeconds = 10.0f;
inline constexpr float kMaxScreenPoint = 1.0e6f;

// The first frame's predecessor, for the fields written only when they change.
inline constexpr float kFirstDelta = 1.0f / 60.0f;

}  // namespace platform::recording_format
