#pragma once

#include "game/state/SceneNames.h"

namespace platform {
class Camera;
class Engine;
}  // namespace platform

namespace game {

// Registers the game's scenes with the engine, in index order, and frames the camera for them.
void RegisterScenes(platform::Engine& engine);

// The design's height on wide screens and at least the design's width on narrow ones, so the
// whole machine and menu are seen on every screen shape.
void FrameCamera(platform::Camera& camera);

}  // namespace game
