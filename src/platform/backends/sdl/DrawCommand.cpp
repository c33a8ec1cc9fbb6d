#include "platform/backends/sdl/DrawCommand.h"

#include "platform/backends/sdl/AlphaTiles.h"

namespace platform {

bool DrawCommand::Hides(PixelRect area) const {
    // A mirrored copy goes through a scratch picture whose corners may be keyed out.
    if (area.empty() || !target.Contains(area) || flipX || flipY) {
        return false;
    }
    if (!blend) {
        return true;  // a fill or copy without blending writes every pixel of its rectangle
    }
    // Blending an opaque pixel at full alpha gives that pixel (times the colour), whatever was
    // behind it.
    if (texture == nullptr || a != 255 || !exactInPart() || alphaTiles == nullptr) {
        return false;
    }
    return alphaTiles->OpaqueOver(area.x - target.x, area.y - target.y, area.w, area.h);
}

}  // namespace platform
