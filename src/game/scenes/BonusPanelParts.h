#pragma once

// What the egg-pick, odd-or-even and number spin panels share: a board over a cover that
// takes every touch, the theme's pictures for these games, and the box the bonus is shown in.

#include <string>

#include "platform/core/Math.h"

namespace platform {
class Engine;
class SceneObject;
struct TextLabel;
}  // namespace platform

namespace game::game_scene {

// Back to front inside a bonus panel; all in front of the machine and behind the level-up
// message.
inline constexpr int kBonusBoardOrder = 161;
inline constexpr int kBonusPieceOrder = 163;  // eggs, tiles, plates, buttons
inline constexpr int kBonusTextOrder = 165;   // numbers written on them
inline constexpr int kBonusFrontOrder = 167;  // the tile window, the flying label

// "Theme{n}/Bonus/" + name for the selected theme.
std::string BonusPicture(const std::string& name);

// The panel object, hidden, with its cover, its board and its heading and hint over the board.
platform::SceneObject& AddBonusPanel(platform::Engine& engine, std::string name,
                                     const std::string& heading, const std::string& hint,
                                     float contentCentreX = 0.0f);

// The bonus box at `position` with "BONUS" above it; returns the object of its value label.
platform::SceneObject& AddBonusBox(platform::Engine& engine, platform::SceneObject& panel,
                                   platform::Vector3 position);

}  // namespace game::game_scene
