#pragma once

// What the game's sounds must meet as a player hears them. The sound baker aims at these and
// sound_check measures the baked files against them, so the two read the same figures.

#include <cstdint>

namespace meter::targets {

// Nothing the game plays together goes over this (sample peak of the mixer's sum, dBFS).
inline constexpr double MIX_CEILING_DBFS = -1.0;
// No clip's waveform goes over this after decoding (4x oversampled, dBTP).
inline constexpr double TRUE_PEAK_CEILING_DBTP = -1.0;

// Every piece of music, played at full volume.
inline constexpr double MUSIC_LUFS = -16.0;
inline constexpr double MUSIC_TOLERANCE_LU = 1.0;
inline constexpr double MUSIC_SHORTEST_SECONDS = 45.0;  // before it repeats

// A phone's speaker gives little below this; the losses are in LU through a high-pass there.
inline constexpr double SPEAKER_HIGH_PASS_HZ = 400.0;
inline constexpr double STOP_REEL_MOST_LOST_LU = 3.0;
inline constexpr double ROLLING_MOST_LOST_LU = 4.0;
inline constexpr double MUSIC_MOST_LOST_LU = 5.0;

// Where a reel's stop must stand out of the rolling reels' rattle.
inline constexpr double STOP_BAND_LOW_HZ = 1000.0;
inline constexpr double STOP_BAND_HIGH_HZ = 5000.0;
inline constexpr double STOP_OVER_ROLLING_DB = 6.0;

// Every effect, as played, within this window; each win popup over the next smaller one.
inline constexpr double EFFECTS_WINDOW_LU = 6.0;
inline constexpr double POPUP_STEP_LU = 0.5;

// A one-shot's last stretch, over which it fades to silence, begins this far under its
// loudest 50 ms: the sound has rung out before it is faded.
inline constexpr double ONE_SHOT_FADE_SECONDS = 0.25;
inline constexpr double FADE_START_MOST_DB = -20.0;
inline constexpr double LOUDEST_WINDOW_SECONDS = 0.05;

// All the sounds together, in bytes.
inline constexpr std::uintmax_t MOST_BYTES = 3'000'000;

}  // namespace meter::targets
