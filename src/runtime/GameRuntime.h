#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include "platform/Services.h"
#include "platform/core/Engine.h"
#include "platform/run/RunScope.h"

namespace platform {
class Backend;
}

namespace runtime {

// One run of the game on the thread that makes it: the run's services installed (a RunScope),
// the engine over the backend it is given, the camera framed and the game's scenes registered.
// Every way of starting the game builds one of these: the window, headless play, the
// simulator's jobs, the test harness, the benchmarks. Whoever makes it owns the backend and the
// services, and keeps them alive until the runtime is gone. A browser's frame loop calls Step
// once a frame; a program that owns its loop calls RunUntilQuit.
class GameRuntime {
  public:
    struct Options {
        std::filesystem::path assets;  // the baked pictures and sounds
        // A run nobody watches (the simulator) skips particles and animation drivers.
        bool skipVisualEffects = false;
        // false: no scene is registered (tests that build stand-in scenes of their own); the
        // camera is framed as the game frames it either way.
        bool gameScenes = true;
    };

    GameRuntime(platform::Backend& backend, const platform::ServiceSet& services, Options options);
    ~GameRuntime();
    GameRuntime(const GameRuntime&) = delete;
    GameRuntime& operator=(const GameRuntime&) = delete;

    platform::Engine& engine() { return engine_; }

    // Builds the named scene at once; false when the game has none of that name.
    bool LoadScene(std::string_view name);
    // One frame of the game.
    void Step();
    // Frames until the game asks to quit; `afterFrame` (if any) runs after each.
    void RunUntilQuit(const std::function<void()>& afterFrame = {});

  private:
    platform::RunScope run_;  // first: the engine's teardown still reaches the services
    platform::Engine engine_;
};

}  // namespace runtime
