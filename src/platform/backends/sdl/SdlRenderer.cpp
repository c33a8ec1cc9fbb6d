/*
 * Draws each frame from a list of draw commands and, where it can, repaints just the rectangles
 * that differ from the frame before. Draw builds the list, picks whole or partial drawing, and
 * then keeps the list as the one the next frame is compared with. Partial drawing needs the last
 * picture to survive, either on the screen itself or in a canvas texture that is copied to the
 * screen; kept_ tells whether that picture exists yet.
 */
#include "platform/backends/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/Services.h"
#include "platform/backends/sdl/AlphaTiles.h"
#include "platform/backends/sdl/DirtyRegion.h"
#include "platform/backends/sdl/SdlTextCache.h"
#include "platform/core/Engine.h"

namespace platform {
namespace {

SDL_Rect ToSdl(PixelRect r) {
    return SDL_Rect{r.x, r.y, r.w, r.h};
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SdlTextures& textures, SdlTextCache& text,
                         float spritePixelsPerUnit, Redraw redraw, Keep keep,
                         std::uint32_t canvasFormat)
    : renderer_(renderer),
      text_(text),
      builder_(textures, text, spritePixelsPerUnit),
      redraw_(redraw),
      keep_(keep),
      canvasFormat_(canvasFormat) {}

// Must run while the renderer still exists, since SDL frees a renderer's textures along with it.
SdlRenderer::~SdlRenderer() {
    if (canvas_ != nullptr) {
        SDL_DestroyTexture(canvas_);
    }
}

void SdlRenderer::Draw(Engine& engine) {
    builder_.Build(engine, current_);
    const Camera& camera = engine.camera();
    const PixelRect screen{0, 0, camera.screenWidth(), camera.screenHeight()};
    stats_ = FrameStats{};
    rects_.clear();
    // The canvas is prepared only when partial drawing is wanted; if that fails, this same frame
    // is drawn whole instead.
    if (redraw_ == Redraw::Changes && PrepareKeeping(screen.w, screen.h)) {
        DrawChanges(screen);
    } else {
        DrawEverything(screen);
    }
    // What was just drawn becomes the base for the next comparison. Swapping before drawing would
    // make the frame execute the old commands.
    previous_.swap(current_);
    text_.EndFrame();
}

// Notes an area painted over outside the command list, which comparing lists cannot discover. It
// waits here until the next Draw repaints it and empties the list.
void SdlRenderer::Overdrawn(PixelRect rect) {
    overdrawn_.push_back(rect);
}

// Whether the last frame is at hand to draw over: false, and everything is drawn, when the
// renderer offers no canvas.
bool SdlRenderer::PrepareKeeping(int width, int height) {
    // A picture of another size cannot be drawn over, so both the claim to have one and the canvas
    // go.
    if (keptWidth_ != width || keptHeight_ != height) {
        kept_ = false;
        keptWidth_ = width;
        keptHeight_ = height;
        if (canvas_ != nullptr) {
            SDL_DestroyTexture(canvas_);
            canvas_ = nullptr;
        }
    }
    // True does not yet mean that there is a picture: on the first frame kept_ is still false and
    // DrawChanges takes the whole screen as its one rectangle.
    if (keep_ == Keep::Screen || canvas_ != nullptr) {
        return true;
    }
    canvas_ = SDL_CreateTexture(renderer_, canvasFormat_, SDL_TEXTUREACCESS_TARGET, width, height);
    if (canvas_ == nullptr) {
        LogLine(std::string("the renderer keeps no canvas (") + SDL_GetError() +
                "); every frame is drawn whole");
        // Switching the mode for good stops later frames from trying again and logging the same
        // line each time.
        redraw_ = Redraw::Everything;
        return false;
    }
    // The canvas has to replace the screen's pixels, not mix with them, whatever alpha it holds.
    SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
    // A new texture's contents are undefined, so its first frame must cover all of it.
    kept_ = false;
    return true;
}

void SdlRenderer::DrawEverything(PixelRect screen) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    stats_.composedPixels += screen.area();
    for (const DrawCommand& command : current_) {
        Execute(command, screen);
    }
    rects_.push_back(screen);
    stats_.rects = 1;
    overdrawn_.clear();
}

void SdlRenderer::DrawChanges(PixelRect screen) {
    if (kept_) {
        rects_ = DirtyRegion::Between(previous_, current_, screen);
        if (!overdrawn_.empty()) {
            for (const PixelRect& rect : overdrawn_) {
                // Cuts off what lies outside the screen: a rectangle at x = -10, 30 wide, becomes
                // x = 0, 20 wide. One wholly outside is dropped.
                const PixelRect on = PixelRect::Intersection(rect, screen);
                if (!on.empty()) {
                    rects_.push_back(on);
                }
            }
            DirtyRegion::Settle(rects_, current_, screen);
        }
    } else {
        rects_.push_back(screen);
    }
    overdrawn_.clear();
    // No rectangles means the kept picture is already right; nothing is composed, though a canvas
    // is still copied to the screen below.
    if (!rects_.empty()) {
        if (canvas_ != nullptr) {
            SDL_SetRenderTarget(renderer_, canvas_);
        }
        for (const PixelRect& rect : rects_) {
            DrawRect(rect);
        }
        // The last rectangle's clip would otherwise go on limiting what is drawn to this target.
        SDL_RenderSetClipRect(renderer_, nullptr);
        if (canvas_ != nullptr) {
            SDL_SetRenderTarget(renderer_, nullptr);
        }
        kept_ = true;
    }
    stats_.rects = static_cast<int>(rects_.size());
    if (canvas_ != nullptr) {
        // The screen keeps nothing between frames here: all of it comes from the canvas.
        SDL_RenderCopy(renderer_, canvas_, nullptr, nullptr);
        stats_.copiedPixels = screen.area();
    }
}

// Draws a rectangle again from black, as the whole frame would draw it there: every command that
// reaches it, in order, clipped to it. What lies under a picture that replaces the whole
// rectangle is skipped.
void SdlRenderer::DrawRect(PixelRect rect) {
    const SDL_Rect clip = ToSdl(rect);
    SDL_RenderSetClipRect(renderer_, &clip);
    // Searches from the front for the topmost command that hides everything behind it; the list's
    // size stands for none found. Of five commands with such a one at index 3, only 3 and 4 are
    // considered; with none, all five are, on black.
    std::size_t first = current_.size();
    for (std::size_t i = current_.size(); i-- > 0;) {
        if (current_[i].replacesWhatIsBehind() && current_[i].target.Contains(rect)) {
            first = i;
            break;
        }
    }
    if (first == current_.size()) {
        first = 0;
        // The old pixels have to go first, or blended commands would add up over their own result
        // from an earlier frame.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderFillRect(renderer_, &clip);
        stats_.composedPixels += rect.area();
    }
    for (std::size_t i = first; i < current_.size(); ++i) {
        const DrawCommand& c = current_[i];
        if (!c.target.Overlaps(rect)) {
            continue;
        }
        // Transparent squares may be left out only when blending; an unblended copy would write
        // them over what is behind.
        if (c.alphaTiles != nullptr && c.alphaTiles->anyTransparent() && c.blend &&
            c.exactInPart()) {
            ExecuteShowingSquares(c, rect);
        } else {
            Execute(c, rect);
        }
    }
}

// A blended copy at the texture's size, of only the squares that show something: the same
// pixels, since blending a transparent pixel keeps what is behind it. Rows of squares that show
// alike go as one band.
void SdlRenderer::ExecuteShowingSquares(const DrawCommand& c, PixelRect clip) {
    const PixelRect region = PixelRect::Intersection(c.target, clip);
    if (region.empty()) {
        return;
    }
    SDL_SetTextureColorMod(c.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(c.texture, c.a);
    SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
    const AlphaTiles& tiles = *c.alphaTiles;
    constexpr int kSize = AlphaTiles::kSize;
    // In the texture's pixels.
    const int x0 = region.x - c.target.x;
    const int x1 = region.right() - c.target.x;
    const int y0 = region.y - c.target.y;
    const int y1 = region.bottom() - c.target.y;
    const int firstColumn = x0 / kSize;
    // x1 is exclusive, hence the - 1: a region ending exactly at 2 * kSize stops at column 1 and
    // does not reach into column 2.
    const int lastColumn = std::min(tiles.columns() - 1, (x1 - 1) / kSize);
    const int firstRow = y0 / kSize;
    const int lastRow = std::min(tiles.rows() - 1, (y1 - 1) / kSize);
    auto copyBand = [&](int fromRow, int toRow) {  // rows [fromRow, toRow)
        // Squares at the region's edge are cut to it, so no pixel outside is blended a second
        // time.
        const int top = std::max(y0, fromRow * kSize);
        const int bottom = std::min(y1, toRow * kSize);
        for (const auto& [from, to] : bandRuns_) {  // columns [from, to]
            const int left = std::max(x0, from * kSize);
            const int right = std::min(x1, (to + 1) * kSize);
            const SDL_Rect src{left, top, right - left, bottom - top};
            const SDL_Rect dst{c.target.x + left, c.target.y + top, right - left, bottom - top};
            SDL_RenderCopy(renderer_, c.texture, &src, &dst);
            stats_.composedPixels += static_cast<long long>(src.w) * src.h;
        }
    };
    int bandStart = firstRow;
    for (int row = firstRow; row <= lastRow; ++row) {
        rowRuns_.clear();
        for (int column = firstColumn; column <= lastColumn; ++column) {
            if (tiles.at(column, row) == AlphaTiles::Kind::Transparent) {
                continue;
            }
            // Neighbouring squares join into one run: if only column 2 of columns 0 to 3 is
            // transparent, the runs are (0, 1) and (3, 3).
            if (!rowRuns_.empty() && rowRuns_.back().second == column - 1) {
                rowRuns_.back().second = column;
            } else {
                rowRuns_.emplace_back(column, column);
            }
        }
        if (row == firstRow) {
            bandRuns_ = rowRuns_;
        } else if (rowRuns_ != bandRuns_) {
            // Copies the finished band before bandRuns_ changes, as copyBand reads it. If rows 0
            // and 1 match and row 2 differs, this copies rows [0, 2) and a new band starts at 2.
            copyBand(bandStart, row);
            bandStart = row;
            bandRuns_ = rowRuns_;
        }
    }
    // The loop copies a band only when a different row follows, so the last one is still due. A
    // band without runs copies nothing.
    copyBand(bandStart, lastRow + 1);
}

// Here clip serves only the pixel count; the drawing covers the whole target and is cut by the
// renderer's own clip rectangle, which DrawRect sets beforehand.
void SdlRenderer::Execute(const DrawCommand& c, PixelRect clip) {
    stats_.composedPixels += PixelRect::Intersection(c.target, clip).area();
    const SDL_Rect dst = ToSdl(c.target);
    const SDL_BlendMode mode = c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    if (c.texture == nullptr) {
        SDL_SetRenderDrawBlendMode(renderer_, mode);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(renderer_, &dst);
        return;
    }
    // These settings stay on the texture after the call, so each command sets all three instead of
    // inheriting those of the last one to use it.
    SDL_SetTextureColorMod(c.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(c.texture, c.a);
    SDL_SetTextureBlendMode(c.texture, mode);
    if (!c.flipX && !c.flipY) {
        SDL_RenderCopy(renderer_, c.texture, nullptr, &dst);  // the fast path of every renderer
        return;
    }
    const int flip = (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyEx(renderer_, c.texture, nullptr, &dst, 0.0, nullptr,
                     static_cast<SDL_RendererFlip>(flip));
}

}  // namespace platform
