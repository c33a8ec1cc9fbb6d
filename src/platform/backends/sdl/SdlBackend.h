#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backends/sdl/DrawnText.h"
#include "platform/backends/sdl/FrameLog.h"
#include "platform/backends/sdl/FramePacer.h"
#include "platform/backends/sdl/SdlInput.h"
#include "platform/core/Backend.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Rect;

namespace platform {

class AdvertPresenter;
class Device;
class SdlAdvertOverlay;
class SdlAudio;
class SdlRenderer;
class SdlTextCache;
class SdlTextures;

// The real front end: an SDL2 window (or, offscreen, a picture in memory), a renderer, text,
// touch / mouse / back key, pause on going to the background, sound, and frame pacing.
class SdlBackend : public Backend {
  public:
    struct Options {
        std::string title = "Lucky Reels";
        int width = 1280;  // window size in window coordinates, or the offscreen picture's pixels
        int height = 720;
        // The window refuses to be made smaller than this (window coordinates); a smaller
        // `width` x `height` opens at this size.
        int minimumWidth = 320;
        int minimumHeight = 180;
        bool fullscreen = false;
        bool software = false;  // the software renderer even where there is a GPU
        // Every picture every frame, instead of only where the frame changed (the same picture
        // at a higher cost; kept to compare against).
        bool drawEverything = false;
        // Keep the last frame in a canvas texture even where the screen keeps it (as on a GPU,
        // whose screen does not): for comparing the two ways.
        bool keepInCanvas = false;
        // No window and no display: frames are drawn by the software renderer into a picture
        // that SavePng writes; every frame lasts `fixedFrameSeconds`; no sound.
        bool offscreen = false;
        float fixedFrameSeconds = 1.0f / 60.0f;
        // In a window too, every frame lasts `fixedFrameSeconds` of game time (frames are still
        // paced to the wall clock), so a seeded run replays what a headless one drew.
        bool fixedStep = false;
        // The host calls one frame per display refresh (a browser's animation frames) and its
        // calls are the pacing: a frame never sleeps to keep the rate.
        bool hostPaced = false;
        // A phone's screen: the smallest touch target, in window coordinates (CSS pixels in a
        // browser); 0: a mouse's, no minimum.
        float minimumTouchSize = 0.0f;
        float spritePixelsPerUnit = 50.0f;  // pixels of a picture per scene unit
        // Debian's fonts-dejavu-core.
        std::filesystem::path regularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        std::filesystem::path boldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
        std::filesystem::path frameLog;  // empty: none
        // Asked each frame whether the screen must stay on; null: the system decides.
        const Device* device = nullptr;
        // Adverts the front end draws over the game itself; null: none.
        AdvertPresenter* adverts = nullptr;
        // When the program started, for the start-up time in the frame log.
        std::chrono::steady_clock::time_point programStart = std::chrono::steady_clock::now();
    };

    // nullptr, with `error` saying what failed and what to do, when the front end cannot start.
    static std::unique_ptr<SdlBackend> Create(const Options& options, std::string& error);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    void PollInput(Input& input) override;
    float FrameDeltaSeconds() override;
    void ScreenSize(int& widthPixels, int& heightPixels) const override;
    ScreenInsets SafeInsets() const override;
    float MinimumTouchPixels() const override;
    // The safe area's insets as the page measures them, in window coordinates (the browser's
    // CSS pixels); the screen's pixels follow from the window's scale.
    void SetWindowSafeInsets(const ScreenInsets& insets) { windowSafeInsets_ = insets; }
    AudioDevice& audio() override { return *audio_; }
    void Render(Engine& engine) override;
    void EndFrame(int targetFrameRate) override;

    // Writes the last drawn offscreen frame; false, with `error` naming the file, on failure.
    bool SavePng(const std::filesystem::path& file, std::string& error) const;
    // The text labels of the last drawn frame (not the adverts drawn over it), back to front.
    const std::vector<DrawnText>& DrawnTexts() const;
    // Ends the frame log (if one was asked for); false, with `error`, when it lost lines.
    bool CloseFrameLog(std::string& error);
    // The offscreen picture as last drawn (null for a window), for comparing frames.
    SDL_Surface* offscreenPicture() const;
    // Engine screen pixels (origin bottom-left) to window coordinates (origin top-left).
    Vector2 ScreenToWindow(Vector2 screen) const;
    const std::string& rendererName() const { return rendererName_; }
    bool offscreen() const { return options_.offscreen; }
    float fixedFrameSeconds() const { return options_.fixedFrameSeconds; }
    // Offscreen there are no events: a tool that walks the game hands its touch releases in
    // here (engine pixels), one for the next frame.
    void InjectTouch(Vector2 screenPoint) { injectedTouch_ = screenPoint; }
    // Whether the game is away (in the background, minimised): nothing is drawn then.
    bool paused() const { return input_.paused(); }
    // Whether a frame has been put on the screen yet.
    bool firstFrameShown() const { return firstFrameShown_; }

  private:
    void KeepMinimumSize(const SDL_Event& event);
    explicit SdlBackend(const Options& options);
    bool Start(std::string& error);
    bool StartWindow(std::string& error);
    bool StartOffscreen(std::string& error);
    WindowGeometry Geometry() const;
    std::uint32_t ScreenFormat() const;
    void Present();

    Options options_;
    bool sdlStarted_ = false;
    bool imageStarted_ = false;
    bool ttfStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // offscreen target
    SDL_Renderer* renderer_ = nullptr;
    std::string rendererName_;
    bool vsync_ = false;
    bool softwareWindow_ = false;
    std::unique_ptr<SdlTextures> textures_;
    std::unique_ptr<SdlTextCache> text_;
    std::unique_ptr<SdlRenderer> drawer_;
    std::unique_ptr<SdlAdvertOverlay> adverts_;  // drawn over the scene; null without adverts
    float lastFrameSeconds_ = 0.0f;
    std::unique_ptr<AudioDevice> audio_;
    SdlAudio* mixer_ = nullptr;  // audio_ when it is the real mixer
    std::unique_ptr<FrameLog> frameLog_;
    FramePacer pacer_;
    SdlInput input_;
    std::optional<Vector2> injectedTouch_;
    ScreenInsets windowSafeInsets_;
    bool screenKeptOn_ = false;
    bool firstFrameShown_ = false;
    bool drewFrame_ = false;
    bool overlayDrawn_ = false;  // this frame, over the scene
    bool presentWhole_ = true;   // the window needs all of its picture again
    std::vector<SDL_Rect> presentRects_;
    unsigned long long frameNumber_ = 0;
};

}  // namespace platform
