#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Services.h"
#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "runtime/GameRuntime.h"
#include "support/TempDir.h"

namespace platform {
class PrefsStore;
class ScriptedRandom;
class SettableClock;
class CapturedLog;
class FakeDevice;
class Settings;
class AdvertisingSdk;
class HttpClient;
}  // namespace platform

namespace testing_support {

// Boots the engine headless for one test: a temporary data folder with a real SQLite store,
// a settable clock, scripted random draws, a captured log and a fake device, all installed as
// the game's services of a run on this thread, with the game's scenes registered. Game-wide
// state starts as at a program start. Frames run at 60 fps. One harness at a time per thread;
// harnesses on different threads play apart.
class Harness {
  public:
    struct Options {
        // Picture and sound folder; empty: a fresh empty folder (every picture missing).
        std::filesystem::path assetRoot{};
        // Existing data folder to reuse (a "restart"); empty: a new temporary one.
        std::filesystem::path dataDir{};
        // false: the test registers stand-in scenes of its own under the game's scene names.
        bool gameScenes = true;
    };
    Harness();
    explicit Harness(Options options);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    platform::Engine& engine() { return runtime_->engine(); }
    platform::HeadlessBackend& backend() { return backend_; }
    platform::ScriptedRandom& random() { return *random_; }
    platform::SettableClock& clock() { return *clock_; }
    platform::CapturedLog& log() { return *log_; }
    platform::FakeDevice& device() { return *device_; }
    platform::PrefsStore& prefs() { return *prefs_; }
    platform::Settings& settings() { return *settings_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    // Services a run may have or not; install them before the first scene loads. The test
    // owns them and keeps them alive for the harness's whole life.
    void UseAdverts(platform::AdvertisingSdk* sdk);
    void UseHttp(platform::HttpClient* http);

    void LoadScene(std::string_view name);
    void Step(int frames = 1);
    // Runs whole frames until `seconds` of frame time have passed (rounded to the nearest frame).
    void StepSeconds(double seconds);
    // Releases a touch on the centre of the named active object, runs one frame; false when the
    // ray cast did not reach that object (hidden, disabled, or blocked by something in front).
    bool Touch(std::string_view objectName);
    bool Touch(platform::SceneObject& object);
    void PressBack();

    // Finds any object by name, active or not; fails the test when there is none.
    platform::SceneObject& Object(std::string_view name);
    platform::SceneObject* Find(std::string_view name);  // nullptr when missing
    std::string Label(std::string_view objectName);
    bool IsActive(std::string_view objectName);

  private:
    TempDir tempRoot_;  // first, so it is removed after everything that may write in it
    std::filesystem::path dataDir_;
    platform::HeadlessBackend backend_;
    std::unique_ptr<platform::PrefsStore> prefs_;
    std::unique_ptr<platform::ScriptedRandom> random_;
    std::unique_ptr<platform::SettableClock> clock_;
    std::unique_ptr<platform::CapturedLog> log_;
    std::unique_ptr<platform::FakeDevice> device_;
    std::unique_ptr<platform::Settings> settings_;
    std::unique_ptr<runtime::GameRuntime> runtime_;
};

// Writes a minimal valid PNG of the given size (for tests that need a picture to exist).
void WritePng(const std::filesystem::path& file, int width, int height);

}  // namespace testing_support
