#pragma once

#include <vector>

#include "platform/backends/sdl/DrawCommand.h"
#include "platform/backends/sdl/PixelRect.h"

namespace platform {

// Where two frames differ, from their draw lists alone, so that any object anyone adds is
// covered without telling the renderer anything: a picture that appears, goes, moves, changes
// texture, colour, mirroring or place in the drawing order marks its rectangles of both frames.
namespace DirtyRegion {

// Rectangles of `screen` outside of which a frame drawn from `current` equals one drawn from
// `previous`. Each is meant to be drawn again on its own, clipped to it, from every command
// that reaches it; so that this gives the pixels of a whole frame, a command that is not exact
// in part lies wholly inside every rectangle it reaches.
std::vector<PixelRect> Between(const std::vector<DrawCommand>& previous,
                               const std::vector<DrawCommand>& current, PixelRect screen);

// Grows and joins `rects` until each command of `commands` that is not exact in part and
// reaches one of them lies wholly inside it; joins neighbours where that costs few extra pixels.
void Settle(std::vector<PixelRect>& rects, const std::vector<DrawCommand>& commands,
            PixelRect screen);

}  // namespace DirtyRegion

}  // namespace platform
