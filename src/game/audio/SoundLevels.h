#pragma once

// The volumes and fade steps the sound manager plays its sources at. The sound baker levels
// the clips for them and the sound check models the mix with them, so all three agree.

namespace game::sound_levels {

inline constexpr float kFadeInFirstWait = 0.5f;  // seconds before new music becomes audible
inline constexpr float kFadeInStepWait = 0.15f;
inline constexpr float kFadeStepWait = 0.1f;  // fade-out, duck and restore
inline constexpr float kVolumeStep = 0.1f;
inline constexpr float kFullVolume = 1.0f;
inline constexpr float kDuckedVolume = 0.4f;    // machine music under the rolling reels
inline constexpr float kRestoredVolume = 0.9f;  // machine music after the reels have stopped
inline constexpr float kStopReelVolume = 0.9f;

}  // namespace game::sound_levels
