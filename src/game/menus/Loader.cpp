/*
 * Sets one animation parameter on both screen halves and runs scene changes as timed coroutines,
 * so LoadLevel returns before the scene is switched.
 */
#include "game/menus/Loader.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace game {

void Loader::Start() {
    instance.Set(this);
    SetState(STATE_REST);
}

void Loader::OnDestroy() {
    instance.ClearIfStillMe(this);
}

void Loader::LoadLevel(std::string levelNumber) {
    // The name is moved into the coroutine's own parameter, since it is still needed after
    // LoadLevel has returned.
    StartCoroutine("DynamicLoader", DynamicLoader(std::move(levelNumber)));
}

platform::TimedRoutine Loader::DynamicLoader(std::string level) {
    SetState(STATE_CLOSE);
    // Gives the halves half a second of closing before the scene is replaced.
    co_await platform::WaitForSeconds{LOAD_DELAY_SECONDS};
    engine().LoadScene(level);
}

platform::TimedRoutine Loader::DisplayScene() {
    co_await platform::WaitForSeconds{REVEAL_DELAY_SECONDS};
    SetState(STATE_OPEN);
    SetState(STATE_REST);
}

void Loader::SetState(int state) {
    for (platform::SceneObject* half : {sceneLeft, sceneRight}) {
        if (half != nullptr && half->animation() != nullptr) {
            half->animation()->SetInteger(STATE_PARAMETER, state);
        }
    }
}

}  // namespace game
