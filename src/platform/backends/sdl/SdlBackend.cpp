#include "platform/backends/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/Services.h"
#include "platform/backends/headless/HeadlessAudio.h"
#include "platform/backends/sdl/PngFile.h"
#include "platform/backends/sdl/SdlAdvertOverlay.h"
#include "platform/backends/sdl/SdlAudio.h"
#include "platform/backends/sdl/SdlRenderer.h"
#include "platform/backends/sdl/SdlTextCache.h"
#include "platform/backends/sdl/SdlTextures.h"
#include "platform/core/Engine.h"
#include "platform/device/Device.h"

namespace platform {
namespace {

// A display this close to the game's frame rate paces the loop by itself (vertical sync).
constexpr int kRefreshTolerance = 2;

// Whether an OpenGL renderer is really Mesa's CPU rasteriser (a machine or virtual machine
// without a GPU). That costs many times the work of SDL's own software renderer for this game's
// plain copies, and keeps a dozen threads busy.
bool DrawsOpenGlInSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr ||
        std::strncmp(info.name, "opengl", 6) != 0) {
        return false;
    }
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;  // GL_RENDERER
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const auto* name =
        getString != nullptr ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
    return name != nullptr &&
           (std::strstr(name, "llvmpipe") != nullptr || std::strstr(name, "softpipe") != nullptr ||
            std::strstr(name, "Software Rasterizer") != nullptr);
}

}  // namespace

SdlBackend::SdlBackend(const Options& options) : options_(options) {}

std::unique_ptr<SdlBackend> SdlBackend::Create(const Options& options, std::string& error) {
    std::unique_ptr<SdlBackend> backend(new SdlBackend(options));
    if (!backend->Start(error)) {
        return nullptr;
    }
    return backend;
}

bool SdlBackend::Start(std::string& error) {
    if (!options_.frameLog.empty()) {
        frameLog_ = FrameLog::Open(options_.frameLog, error);
        if (!frameLog_) {
            return false;
        }
    }
    // The game decides whether the screen stays on (Device::neverSleep); SDL would otherwise
    // always keep it on.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (!(options_.offscreen ? StartOffscreen(error) : StartWindow(error))) {
        return false;
    }
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        error = std::string("cannot start the PNG loader: ") + IMG_GetError();
        return false;
    }
    imageStarted_ = true;
    if (TTF_Init() != 0) {
        error = std::string("cannot start the font renderer: ") + TTF_GetError();
        return false;
    }
    ttfStarted_ = true;
    text_ = SdlTextCache::Open(renderer_, options_.regularFont, options_.boldFont, error);
    if (!text_) {
        return false;
    }
    // Without a GPU, pictures are resized once for the window's scale, and what is scaled while
    // drawing (a growing popup) takes the nearest pixel: filtered scaling costs the software
    // renderer several times more. A screenshot keeps the filtered looks.
    const bool software = options_.offscreen || softwareWindow_;
    textures_ = std::make_unique<SdlTextures>(renderer_, !softwareWindow_, /*resize=*/software);
    // The software renderer's window surface and offscreen picture keep their pixels from one
    // frame to the next; a GPU's screen does not.
    const bool screenKeeps = (options_.offscreen || softwareWindow_) && !options_.keepInCanvas;
    drawer_ = std::make_unique<SdlRenderer>(
        renderer_, *textures_, *text_, options_.spritePixelsPerUnit,
        options_.drawEverything ? SdlRenderer::Redraw::Everything : SdlRenderer::Redraw::Changes,
        screenKeeps ? SdlRenderer::Keep::Screen : SdlRenderer::Keep::Canvas, ScreenFormat());
    if (options_.adverts != nullptr) {
        adverts_ =
            std::make_unique<SdlAdvertOverlay>(renderer_, *textures_, *text_, *options_.adverts);
    }

    if (!options_.offscreen) {
        std::string soundError;
        if (auto mixer = SdlAudio::Open(soundError)) {
            mixer_ = mixer.get();
            audio_ = std::move(mixer);
        } else {
            LogLine(soundError + "; the game plays without sound");
        }
    }
    if (!audio_) {
        audio_ = std::make_unique<HeadlessAudio>();
    }
    return true;
}

bool SdlBackend::StartWindow(std::string& error) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot open the display: ") + SDL_GetError() +
                "; run the game on a desktop (DISPLAY or WAYLAND_DISPLAY set), or take a picture "
                "without one with --screenshot FILE";
        return false;
    }
    sdlStarted_ = true;
    // Without a display SDL falls back to drivers that draw nowhere; a game nobody can see
    // would run until killed, so say so instead (unless someone chose such a driver).
    const std::string driver =
        SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
        error =
            "there is no display to open the window on (no DISPLAY or WAYLAND_DISPLAY); run "
            "the game on a desktop, or take a picture without one with --screenshot FILE";
        return false;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options_.width, options_.height, flags);
    if (window_ == nullptr) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, options_.minimumWidth, options_.minimumHeight);
    if (!options_.software) {
        renderer_ =
            SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (renderer_ == nullptr) {
            LogLine(std::string("no accelerated renderer (") + SDL_GetError() +
                    "); drawing in software");
        } else if (DrawsOpenGlInSoftware(renderer_)) {
            LogLine(
                "OpenGL has no GPU here (it rasterises on the CPU); drawing with the "
                "software renderer instead");
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
        }
    }
    if (renderer_ == nullptr) {
        // SDL would otherwise draw the software renderer's picture through OpenGL, which
        // without a GPU means a software OpenGL: several times the work of showing it directly.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        softwareWindow_ = true;
    }
    if (renderer_ == nullptr) {
        error = std::string("cannot start a renderer for the window: ") + SDL_GetError();
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    rendererName_ = info.name != nullptr ? info.name : "unknown";
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    LogLine("drawing with the " + rendererName_ + " renderer");
    return true;
}

bool SdlBackend::StartOffscreen(std::string& error) {
    // No video subsystem at all: the software renderer draws straight into a surface, so no
    // display, video driver or GPU is needed.
    if (SDL_Init(0) != 0) {
        error = std::string("cannot start SDL: ") + SDL_GetError();
        return false;
    }
    sdlStarted_ = true;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, options_.width, options_.height, 32,
                                              SDL_PIXELFORMAT_ARGB8888);
    if (surface_ != nullptr) {
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
    }
    if (renderer_ == nullptr) {
        error = std::string("cannot start the offscreen renderer: ") + SDL_GetError();
        return false;
    }
    rendererName_ = "offscreen software";
    return true;
}

SdlBackend::~SdlBackend() {
    adverts_.reset();
    drawer_.reset();
    text_.reset();
    textures_.reset();
    audio_.reset();
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
    }
    if (surface_ != nullptr) {
        SDL_FreeSurface(surface_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    if (ttfStarted_) {
        TTF_Quit();
    }
    if (imageStarted_) {
        IMG_Quit();
    }
    if (sdlStarted_) {
        SDL_Quit();
    }
}

// The pixel format of what the renderer draws on, so that a canvas of it blends alike.
std::uint32_t SdlBackend::ScreenFormat() const {
    if (surface_ != nullptr) {
        return surface_->format->format;
    }
    if (softwareWindow_) {
        // The software renderer draws straight into the window's surface.
        if (SDL_Surface* surface = SDL_GetWindowSurface(window_)) {
            return surface->format->format;
        }
    }
    const Uint32 format = window_ != nullptr ? SDL_GetWindowPixelFormat(window_)
                                             : static_cast<Uint32>(SDL_PIXELFORMAT_UNKNOWN);
    return format != SDL_PIXELFORMAT_UNKNOWN ? format
                                             : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
}

WindowGeometry SdlBackend::Geometry() const {
    WindowGeometry g;
    ScreenSize(g.outputWidth, g.outputHeight);
    if (window_ != nullptr) {
        SDL_GetWindowSize(window_, &g.windowWidth, &g.windowHeight);
    } else {
        g.windowWidth = g.outputWidth;
        g.windowHeight = g.outputHeight;
    }
    return g;
}

void SdlBackend::PollInput(Input& input) {
    if (options_.offscreen) {
        input.touchReleased = std::exchange(injectedTouch_, std::nullopt);
        return;
    }
    const WindowGeometry geometry = Geometry();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        KeepMinimumSize(event);
        if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) {
            drawer_->Invalidate();
            presentWhole_ = true;
        } else if (event.type == SDL_WINDOWEVENT && event.window.event != SDL_WINDOWEVENT_MOVED &&
                   event.window.event != SDL_WINDOWEVENT_ENTER &&
                   event.window.event != SDL_WINDOWEVENT_LEAVE &&
                   event.window.event != SDL_WINDOWEVENT_FOCUS_GAINED &&
                   event.window.event != SDL_WINDOWEVENT_FOCUS_LOST) {
            // Shown, exposed, resized, restored: the window's surface may be new, and what was
            // hidden needs its pixels again.
            drawer_->Invalidate();
            presentWhole_ = true;
        }
        input_.Handle(event, geometry, input);
    }
    input_.EndFrame(input);
    if (adverts_) {
        int width = 0;
        int height = 0;
        ScreenSize(width, height);
        adverts_->TakeInput(input, width, height);
    }
    if (input.pause.has_value() && mixer_ != nullptr) {
        mixer_->Pause(*input.pause);
    }
}

// The minimum size is only a hint to the window manager; without one (or with one that ignores
// it) the window is set back to the smallest size the game is laid out for.
void SdlBackend::KeepMinimumSize(const SDL_Event& event) {
    if (event.type != SDL_WINDOWEVENT || event.window.event != SDL_WINDOWEVENT_SIZE_CHANGED ||
        window_ == nullptr) {
        return;
    }
    const int width = event.window.data1;
    const int height = event.window.data2;
    if (width < options_.minimumWidth || height < options_.minimumHeight) {
        SDL_SetWindowSize(window_, std::max(width, options_.minimumWidth),
                          std::max(height, options_.minimumHeight));
    }
}

float SdlBackend::FrameDeltaSeconds() {
    const float measured = pacer_.BeginFrame();
    lastFrameSeconds_ =
        options_.offscreen || options_.fixedStep ? options_.fixedFrameSeconds : measured;
    return lastFrameSeconds_;
}

void SdlBackend::ScreenSize(int& widthPixels, int& heightPixels) const {
    widthPixels = options_.width;
    heightPixels = options_.height;
    if (renderer_ != nullptr &&
        SDL_GetRendererOutputSize(renderer_, &widthPixels, &heightPixels) != 0) {
        widthPixels = options_.width;
        heightPixels = options_.height;
    }
}

ScreenInsets SdlBackend::SafeInsets() const {
    const WindowGeometry g = Geometry();
    const double sx = static_cast<double>(g.outputWidth) / std::max(1, g.windowWidth);
    const double sy = static_cast<double>(g.outputHeight) / std::max(1, g.windowHeight);
    const auto scaled = [](int inset, double scale) {
        return static_cast<int>(std::ceil(std::max(0, inset) * scale));
    };
    return {scaled(windowSafeInsets_.left, sx), scaled(windowSafeInsets_.right, sx),
            scaled(windowSafeInsets_.top, sy), scaled(windowSafeInsets_.bottom, sy)};
}

float SdlBackend::MinimumTouchPixels() const {
    const WindowGeometry g = Geometry();
    return options_.minimumTouchSize * static_cast<float>(g.outputHeight) /
           static_cast<float>(std::max(1, g.windowHeight));
}

Vector2 SdlBackend::ScreenToWindow(Vector2 screen) const {
    return SdlInput::ScreenToWindow(screen, Geometry());
}

void SdlBackend::Render(Engine& engine) {
    if (!screenKeptOn_ && options_.device != nullptr && options_.device->neverSleep()) {
        screenKeptOn_ = true;
        if (window_ != nullptr) {
            SDL_DisableScreenSaver();
        }
    }
    drewFrame_ = false;
    if (input_.paused()) {
        return;  // nobody sees a minimised window
    }
    drawer_->Draw(engine);
    drewFrame_ = true;
    overlayDrawn_ = false;
    // The advert goes over whatever the scene drew, as the last thing before presenting.
    if (adverts_ && adverts_->Advance(lastFrameSeconds_)) {
        int width = 0;
        int height = 0;
        ScreenSize(width, height);
        adverts_->Draw(engine.resources(), width, height);
        drawer_->Overdrawn(PixelRect{0, 0, width, height});
        overlayDrawn_ = true;
        if (adverts_->closeButtonJustShown()) {
            const SDL_Rect button = SdlAdvertOverlay::CloseButtonRect(width, height);
            const Vector2 centre =
                ScreenToWindow({static_cast<float>(button.x + button.w / 2),
                                static_cast<float>(height - button.y - button.h / 2)});
            LogLine("adverts: close button shown at window " +
                    std::to_string(static_cast<int>(centre.x)) + " " +
                    std::to_string(static_cast<int>(centre.y)));
        }
    }
    Present();
    if (!firstFrameShown_) {
        firstFrameShown_ = true;
        const double ms = std::chrono::duration<double, std::milli>(
                              std::chrono::steady_clock::now() - options_.programStart)
                              .count();
        const auto wall = std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count();
        char note[128];
        std::snprintf(note, sizeof note, "startup_ms %.1f first_frame_unix_ms %lld", ms,
                      static_cast<long long>(wall));
        LogLine(std::string("first frame shown ") + note);
        if (frameLog_) {
            frameLog_->Note(note);
        }
    }
}

// The software renderer's window takes only the rectangles that changed: sending the whole
// picture to the display every frame would cost more than drawing what changed.
void SdlBackend::Present() {
    if (!softwareWindow_ || drawer_->redraw() != SdlRenderer::Redraw::Changes ||
        options_.keepInCanvas) {
        SDL_RenderPresent(renderer_);
        return;
    }
    SDL_RenderFlush(renderer_);
    if (presentWhole_ || overlayDrawn_) {
        presentWhole_ = false;
        SDL_UpdateWindowSurface(window_);
        return;
    }
    const std::vector<PixelRect>& changed = drawer_->changedRects();
    if (changed.empty()) {
        return;
    }
    presentRects_.clear();
    for (const PixelRect& r : changed) {
        presentRects_.push_back(SDL_Rect{r.x, r.y, r.w, r.h});
    }
    SDL_UpdateWindowSurfaceRects(window_, presentRects_.data(),
                                 static_cast<int>(presentRects_.size()));
}

void SdlBackend::EndFrame(int targetFrameRate) {
    bool sleep = !options_.offscreen && !options_.hostPaced;
    if (sleep && vsync_) {
        SDL_DisplayMode mode{};
        if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0 &&
            std::abs(mode.refresh_rate - targetFrameRate) <= kRefreshTolerance) {
            sleep = false;  // vertical sync holds the rate; sleeping as well would skip frames
        }
    }
    const double busy = pacer_.EndFrame(targetFrameRate, sleep);
    if (frameLog_) {
        const SdlRenderer::FrameStats drawn =
            drewFrame_ ? drawer_->lastFrame() : SdlRenderer::FrameStats{};
        frameLog_->Frame(frameNumber_, pacer_.lastFrameSeconds() * 1000.0, busy * 1000.0,
                         drawn.composedPixels, drawn.copiedPixels);
    }
    ++frameNumber_;
}

bool SdlBackend::CloseFrameLog(std::string& error) {
    return frameLog_ == nullptr || frameLog_->Close(error);
}

SDL_Surface* SdlBackend::offscreenPicture() const {
    if (surface_ != nullptr) {
        SDL_RenderFlush(renderer_);
    }
    return surface_;
}

bool SdlBackend::SavePng(const std::filesystem::path& file, std::string& error) const {
    if (surface_ == nullptr) {
        error = "there is no offscreen picture to save (the game runs in a window)";
        return false;
    }
    SDL_RenderFlush(renderer_);
    return WritePngFile(surface_, file, error);
}

const std::vector<DrawnText>& SdlBackend::DrawnTexts() const {
    return drawer_->texts();
}

}  // namespace platform
