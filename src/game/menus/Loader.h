#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/run/SingleInstance.h"

namespace platform {
class SceneObject;
}

namespace game {

// Plays the two-halved transition before switching to another scene. The halves' animation
// follows their integer parameter "State": 0 at rest (open), 1 closing over the screen while a
// scene loads, 2 opening.
class Loader : public platform::Component {
  public:
    static inline thread_local platform::SingleInstance<Loader> instance;

    static constexpr float LOAD_DELAY_SECONDS = 0.5f;
    static constexpr float REVEAL_DELAY_SECONDS = 2.0f;
    static inline const std::string STATE_PARAMETER = "State";
    static constexpr int STATE_REST = 0;
    static constexpr int STATE_CLOSE = 1;
    static constexpr int STATE_OPEN = 2;

    platform::SceneObject* sceneLeft = nullptr;   // configured with the scene
    platform::SceneObject* sceneRight = nullptr;  // configured with the scene

    void Start() override;
    void OnDestroy() override;

    // `levelNumber` is a scene name such as "GameScene".
    void LoadLevel(std::string levelNumber);
    platform::TimedRoutine DynamicLoader(std::string level);
    platform::TimedRoutine DisplayScene();

  private:
    void SetState(int state);
};

}  // namespace game
