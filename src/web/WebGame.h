#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/settings/Settings.h"
#include "web/AssetPacks.h"

namespace platform {
class Engine;
class SdlBackend;
class WebPlatform;
}  // namespace platform

namespace runtime {
class GameRuntime;
}

namespace web {

// The game in the page: the browser's platform services, the SDL front end on the page's
// canvas and one run of the game, stepped once per display frame by the browser.
class WebGame {
  public:
    struct Options {
        std::optional<std::uint64_t> seed;
    };
    // Where the page's packs put the pictures and sounds, and the fonts.
    static constexpr const char* kAssetFolder = "/assets";
    static constexpr const char* kRegularFont = "/fonts/DejaVuSans.ttf";
    static constexpr const char* kBoldFont = "/fonts/DejaVuSans-Bold.ttf";
    // The canvas the front end draws on (SDL's default element).
    static constexpr const char* kCanvas = "#canvas";
    // The smallest target a finger hits reliably, in CSS pixels (the common guideline for
    // phones); smaller buttons take the touches of a box this size around them.
    static constexpr float kMinimumTouchSize = 44.0f;

    // nullptr, with `error` the line to show, when the game cannot start.
    static std::unique_ptr<WebGame> Start(const Options& options, std::string& error);
    ~WebGame();
    WebGame(const WebGame&) = delete;
    WebGame& operator=(const WebGame&) = delete;

    // One display frame. After the player quit it does nothing.
    void Frame();
    // The page is hidden, or held upright, or neither any more: the game's application pause and
    // its resumption. Played at once as a frame of its own, since a hidden page gets no frames.
    void SetAway(bool away);
    // The browser's back button: the game's back key in the next frame.
    void Back();
    // The page is being closed or frozen: the store is flushed.
    void Flush();

    platform::Engine& engine();
    platform::SdlBackend& backend() { return *backend_; }
    platform::WebPlatform& platform() { return *platform_; }
    bool firstFrameShown() const { return firstFrameShown_; }
    // The player quit: no frame is played any more.
    bool finished() const { return quit_; }
    bool paused() const;

  private:
    WebGame();
    bool Open(const Options& options, std::string& error);
    // Whether the scene asked for may be built now; asks the page for what it lacks.
    bool SceneReady(int sceneIndex);

    platform::Settings settings_;
    std::unique_ptr<platform::WebPlatform> platform_;
    std::unique_ptr<platform::SdlBackend> backend_;
    std::unique_ptr<runtime::GameRuntime> run_;
    AssetPacks packs_{kAssetFolder};
    bool firstFrameShown_ = false;
    bool loadingShown_ = false;
    bool away_ = false;
    bool quit_ = false;
};

}  // namespace web
