#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/backends/sdl/DrawCommand.h"
#include "platform/backends/sdl/DrawListBuilder.h"
#include "platform/backends/sdl/PixelRect.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class Engine;
class SdlTextCache;
class SdlTextures;

// Draws the engine's frame (see DrawListBuilder for what a frame holds).
//
// By default only the rectangles where this frame's draw list differs from the last one's are
// drawn again, from every picture that reaches them, over the last frame's pixels: those of the
// screen itself where it keeps them between frames (the software renderer's window surface or
// offscreen picture), else those of a canvas texture that is then copied to the screen. The
// picture is the same pixel for pixel as drawing everything, which `Redraw::Everything` still
// does (for comparison).
class SdlRenderer {
  public:
    enum class Redraw { Changes, Everything };
    // Where the last frame's pixels are kept: on the screen, or in a canvas of its size.
    enum class Keep { Screen, Canvas };

    // What the last frame cost, in pixels written.
    struct FrameStats {
        long long composedPixels = 0;  // by the scene's pictures, fills and clearing
        long long copiedPixels = 0;    // the canvas onto the screen
        int rects = 0;                 // rectangles drawn (0 when nothing changed)
    };

    // `spritePixelsPerUnit`: how many pixels of a picture make one scene unit.
    // `canvasFormat`: the screen's pixel format, so that a canvas blends exactly like it.
    SdlRenderer(SDL_Renderer* renderer, SdlTextures& textures, SdlTextCache& text,
                float spritePixelsPerUnit, Redraw redraw, Keep keep, std::uint32_t canvasFormat);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Draws the frame onto the renderer's screen; the caller presents it.
    void Draw(Engine& engine);
    // Something else drew over the frame on the screen (an advert): there the next frame is
    // drawn whole again.
    void Overdrawn(PixelRect rect);
    // What was kept of the last frame is lost (the renderer reset its targets, the window's
    // surface was made anew): the next frame is drawn whole.
    void Invalidate() { kept_ = false; }
    // Where this frame's screen differs from the last one's (all of it when everything was
    // drawn): what needs presenting.
    const std::vector<PixelRect>& changedRects() const { return rects_; }
    const FrameStats& lastFrame() const { return stats_; }
    Redraw redraw() const { return redraw_; }
    // The labels of the last frame drawn.
    const std::vector<DrawnText>& texts() const { return builder_.texts(); }

  private:
    bool PrepareKeeping(int width, int height);
    void DrawEverything(PixelRect screen);
    void DrawChanges(PixelRect screen);
    void DrawRect(PixelRect rect);
    void Execute(const DrawCommand& command, PixelRect clip);
    void ExecuteShowingSquares(const DrawCommand& command, PixelRect clip);

    SDL_Renderer* renderer_;
    SdlTextCache& text_;
    DrawListBuilder builder_;
    Redraw redraw_;
    Keep keep_;
    std::uint32_t canvasFormat_;
    SDL_Texture* canvas_ = nullptr;
    int keptWidth_ = 0;
    int keptHeight_ = 0;
    bool kept_ = false;  // the screen or canvas holds the frame drawn from `previous_`
    std::vector<PixelRect> overdrawn_;
    std::vector<DrawCommand> previous_;
    std::vector<DrawCommand> current_;
    std::vector<PixelRect> rects_;
    std::vector<std::pair<int, int>> rowRuns_;  // scratch of ExecuteShowingSquares
    std::vector<std::pair<int, int>> bandRuns_;
    FrameStats stats_;
};

}  // namespace platform
