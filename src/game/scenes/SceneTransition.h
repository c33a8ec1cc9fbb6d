#pragma once

namespace platform {
class Engine;
class SceneObject;
}  // namespace platform

namespace game {

// Adds the scene loader with its two transition halves ("sceneLeft", "sceneRight") to the scene
// being built. The halves rest off-screen, slide over the screen while a load runs ("State" 1)
// and slide away again for any other state. Returns the loader's object.
platform::SceneObject& BuildSceneTransition(platform::Engine& engine);

}  // namespace game
