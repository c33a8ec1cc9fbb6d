#pragma once

#include <atomic>
#include <cstdint>

#include "platform/backends/sdl/PixelRect.h"

struct SDL_Texture;

namespace platform {

class AlphaTiles;

// One picture or filled rectangle of a frame. A frame is the list of these in drawing order;
// two frames with equal lists are equal pixel for pixel, which is what lets the renderer draw
// only where the list changed.
struct DrawCommand {
    enum class Part : std::uint8_t { Sprite, Particle, LabelShadow, LabelOutline, Label };

    // Who shows it: the object (by creation index, never reused), which of its parts, and for a
    // particle shower which particle.
    unsigned long long object = 0;
    Part part = Part::Sprite;
    std::uint32_t index = 0;

    SDL_Texture* texture = nullptr;  // none: `target` is filled with the colour
    // Tells textures apart even where a new one takes a dropped one's address.
    unsigned long long serial = 0;
    int textureWidth = 0;
    int textureHeight = 0;
    // Where the texture is see-through (none: nowhere known), so that a blended copy at its
    // own size may leave out the squares that show nothing.
    const AlphaTiles* alphaTiles = nullptr;
    PixelRect target;  // may reach off the screen
    // Modulation of the texture, or the fill colour.
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;
    bool blend = true;  // false: the pixels replace what is behind
    bool flipX = false;
    bool flipY = false;

    bool SameOwner(const DrawCommand& o) const {
        return object == o.object && part == o.part && index == o.index;
    }
    // Whether it puts the same pixels in the same place.
    bool SameLook(const DrawCommand& o) const {
        return texture == o.texture && serial == o.serial && target == o.target && r == o.r &&
               g == o.g && b == o.b && a == o.a && blend == o.blend && flipX == o.flipX &&
               flipY == o.flipY;
    }
    // Whether drawing only a part of it (clipped) gives those pixels of the whole: true of a
    // fill and of a copy at the texture's own size. A stretched or mirrored picture is sampled
    // from where a clipped edge falls, so it is only ever drawn whole.
    bool exactInPart() const {
        return texture == nullptr ||
               (!flipX && !flipY && target.w == textureWidth && target.h == textureHeight);
    }
    // Whether every pixel of its rectangle ends up the same whatever was there before.
    bool replacesWhatIsBehind() const { return !blend && exactInPart(); }
    // Whether every pixel of `area` (on the screen) ends up the same whatever was there before:
    // all of its rectangle for a copy without blending, the opaque squares of a picture copied
    // at its size without fading.
    bool Hides(PixelRect area) const;
};

// A number no texture of this process has had before, whichever thread made it.
inline unsigned long long NextTextureSerial() {
    static std::atomic<unsigned long long> next{0};
    return ++next;
}

}  // namespace platform
