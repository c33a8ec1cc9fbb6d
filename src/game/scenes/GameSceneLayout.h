#pragma once

// Placement of the machine screen on the 1280x720 design (25.6 x 14.4 scene units, 50 pixels
// per unit, camera centred at 0,0). Pixel figures in comments are measured from the top-left
// corner of the design, as the frame and bar pictures are drawn.

#include <functional>
#include <string>

#include "game/scenes/SceneParts.h"
#include "platform/core/Math.h"

namespace platform {
class Engine;
class SceneObject;
}  // namespace platform

namespace game {

class GuiManager;
class HistoryManager;
class LineManager;
class MenuController;
class ProgressBar;
class SlotMachine;
class SoundManager;

namespace game_scene {

// Back to front. The frame is opaque outside the reel window, so everything that moves on the
// reels (symbols, paylines) lies between the reel background and the frame.
inline constexpr int kSurroundOrder = -10;
inline constexpr int kReelBackgroundOrder = 0;
inline constexpr int kSymbolOrder = 2;
inline constexpr int kLineOrder = 6;
inline constexpr int kFrameOrder = 10;
inline constexpr int kBarOrder = 11;
inline constexpr int kControlOrder = 20;
inline constexpr int kLabelOrder = 25;
inline constexpr int kAutoMenuOrder = 30;
inline constexpr int kTopColliderOrder = 90;
inline constexpr int kPopupOrder = 100;
inline constexpr int kResultPopupOrder = 120;
inline constexpr int kBonusWinPopupOrder = 130;
inline constexpr int kCoinOrder = 150;
inline constexpr int kPanelOrder = 160;  // bonus games and the double-up game
inline constexpr int kLevelUpOrder = 180;
// The instruction panel (200) and the message popup (400) lie in front of all of these.

// Reels: x = -6, -3, 0, 3, 6; rows at 3.0, 0.3 and -2.4, the entry slot at 5.7 behind the frame.
inline constexpr float kReelY = 3.0f;
inline constexpr float kReelSpacing = 3.0f;
// Centre of the reel window (262..1018 x 142..548 px).
inline constexpr platform::Vector3 kWindowCentre{0.0f, 0.3f, 0.0f};

// The title band (41..122 px): level badge and level bar left of the crest, the spin counter
// and the history, info and back buttons right of it. Badge, bar and buttons are kept at these
// distances from the screen's top corners on other screen shapes.
inline constexpr float kTopBandY = 5.56f;
inline constexpr platform::Vector3 kLevelBadge{-10.3f, kTopBandY, 0.0f};
inline constexpr platform::Vector3 kProgressBar{-5.2f, kTopBandY, 0.0f};
inline constexpr platform::Vector3 kCrest{0.0f, 6.3f, 0.0f};
inline constexpr platform::Vector3 kFreeSpinText{4.8f, kTopBandY, 0.0f};
inline constexpr platform::Vector3 kHistoryButton{8.0f, kTopBandY, 0.0f};
inline constexpr platform::Vector3 kInfoButton{9.8f, kTopBandY, 0.0f};
inline constexpr platform::Vector3 kBackButton{11.6f, kTopBandY, 0.0f};

// The control bar (570..720 px): five cells, LINES and BET 280 px wide, TOTAL BET, WIN and
// CREDITS 240 px, as the bar picture draws them; the value slots sit at 648 px, the minus and
// plus sockets 98 px either side of a cell's centre.
inline constexpr platform::Vector3 kBottomBar{0.0f, -5.7f, 0.0f};
inline constexpr float kValueY = -5.76f;
inline constexpr float kSocketOffset = 1.96f;
inline constexpr float kLinesCellX = -10.0f;   // 140 px
inline constexpr float kBetCellX = -4.4f;      // 420 px
inline constexpr float kTotalBetCellX = 0.8f;  // 680 px
inline constexpr float kWinCellX = 5.6f;       // 920 px
inline constexpr float kCreditsCellX = 10.4f;  // 1160 px

// The ornament niches either side of the window (24..192 px and 1088..1256 px).
inline constexpr float kNicheX = 10.64f;
inline constexpr platform::Vector3 kAutoSpinButton{kNicheX, 2.6f, 0.0f};
// Below the niches' emblems (303..387 px).
inline constexpr platform::Vector3 kSpinButton{kNicheX, -2.2f, 0.0f};
inline constexpr platform::Vector3 kDoubleUpButton{-kNicheX, -2.2f, 0.0f};
// The automatic-spin choices open over the fifth reel, beside their button.
inline constexpr platform::Vector3 kAutoMenu{7.2f, 0.3f, 0.0f};
inline constexpr float kAutoOptionSpacing = 1.1f;

using scene_parts::AddPicture;
using scene_parts::AddPictureButton;
using scene_parts::AddScreenCover;
using scene_parts::AddText;
using scene_parts::Units;

// The components of the screen, for the parts of the builder that wire one to another.
struct GameSceneParts {
    SoundManager* sound = nullptr;
    SlotMachine* machine = nullptr;
    LineManager* lines = nullptr;
    MenuController* menu = nullptr;
    GuiManager* gui = nullptr;
    ProgressBar* progress = nullptr;
    HistoryManager* history = nullptr;
};

// The parts of the builder, in the order the builder calls them.
void BuildSound(platform::Engine& engine, GameSceneParts& parts);
void BuildMachine(platform::Engine& engine, GameSceneParts& parts);
void BuildPaylines(platform::Engine& engine, GameSceneParts& parts);
void BuildControlBar(platform::Engine& engine, GameSceneParts& parts);
void BuildTopBand(platform::Engine& engine, GameSceneParts& parts);
void BuildSpinControls(platform::Engine& engine, GameSceneParts& parts);
void BuildWinPopups(platform::Engine& engine, GameSceneParts& parts);
void BuildOverlays(platform::Engine& engine, GameSceneParts& parts);

}  // namespace game_scene
}  // namespace game
