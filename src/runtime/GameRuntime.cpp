/*
 * Builds a run by installing the services before the engine exists, then framing the camera and,
 * if asked, registering the game's scenes. A scene must be registered before LoadScene can find
 * it. Step and RunUntilQuit both advance the same engine.
 */
#include "runtime/GameRuntime.h"

#include <utility>

#include "game/scenes/Scenes.h"

namespace runtime {

GameRuntime::GameRuntime(platform::Backend& backend, const platform::ServiceSet& services,
                         Options options)
    : run_(services), engine_(backend, std::move(options.assets)) {
    engine_.skipVisualEffects = options.skipVisualEffects;
    // Framed as the game frames it, also for screens a test builds without the game's scenes.
    game::FrameCamera(engine_.camera());
    if (options.gameScenes) {
        game::RegisterScenes(engine_);
    }
}

GameRuntime::~GameRuntime() = default;

bool GameRuntime::LoadScene(std::string_view name) {
    const int index = engine_.scenes().IndexOf(name);
    if (index < 0) {
        return false;
    }
    engine_.LoadSceneNow(index);
    return true;
}

void GameRuntime::Step() {
    engine_.Step();
}

void GameRuntime::RunUntilQuit(const std::function<void()>& afterFrame) {
    // Quit is tested before a frame, so afterFrame still runs for the frame that asked to quit.
    while (!engine_.quitRequested()) {
        Step();
        if (afterFrame) {
            afterFrame();
        }
    }
}

}  // namespace runtime
