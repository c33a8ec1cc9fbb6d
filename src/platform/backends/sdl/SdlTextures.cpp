/*
 * Loads picture files into textures at their first use and picks which version to draw. Get asks
 * Original for the picture as it is in the file, then Resized for a filtered copy when resizing is
 * on and the screen scale calls for one. Facts about the pixels are gathered while they are still
 * in a surface, before Make uploads them. Both caches also store failures as null textures, so a
 * bad file is not read again for each frame. The textures belong to the renderer given at
 * construction and must be destroyed before it.
 */
#include "platform/backends/sdl/SdlTextures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/Services.h"
#include "platform/backends/sdl/AlphaTiles.h"
#include "platform/backends/sdl/DrawCommand.h"
#include "platform/core/Sprite.h"

namespace platform {
namespace {

// Screen scales closer than this to each other (or to 1) are the same for resizing.
constexpr float kScaleTolerance = 0.002f;

// Whether every pixel is fully opaque, and whether every pixel has one colour.
void Inspect(SDL_Surface* surface, SdlTextures::Texture& texture) {
    // One fixed 32-bit format lets a whole pixel be compared as one number, with alpha in the top
    // byte. If conversion fails or the picture is empty, the facts keep their cautious defaults:
    // not opaque, not uniform.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb == nullptr || argb->w == 0 || argb->h == 0) {
        SDL_FreeSurface(argb);
        return;
    }
    const Uint32 first = *static_cast<const Uint32*>(argb->pixels);
    bool opaque = true;
    bool uniform = true;
    // Stops early once both facts are disproved. Rows are stepped by pitch because they may be
    // padded beyond the width.
    for (int y = 0; y < argb->h && (opaque || uniform); ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                          y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            opaque = opaque && (row[x] >> 24) == 0xffu;
            uniform = uniform && row[x] == first;
        }
    }
    texture.opaque = opaque;
    // A picture can be both uniform and opaque: if every pixel is 0xFF204060, the colour is red
    // 0x20, green 0x40, blue 0x60, alpha 0xFF. Tiles are built only for pictures that are neither.
    if (uniform) {
        texture.uniform = SDL_Color{static_cast<Uint8>(first >> 16), static_cast<Uint8>(first >> 8),
                                    static_cast<Uint8>(first), static_cast<Uint8>(first >> 24)};
    } else if (!opaque) {
        texture.alphaTiles = AlphaTiles::Of(*argb);
    }
    SDL_FreeSurface(argb);
}

}  // namespace

SdlTextures::~SdlTextures() {
    Clear(originals_);
    Clear(resized_);
}

// Pointers that Get returned into this cache are dangling afterwards.
void SdlTextures::Clear(Cache& cache) {
    for (auto& [file, entry] : cache) {
        if (entry.texture != nullptr) {
            SDL_DestroyTexture(entry.texture);
        }
    }
    cache.clear();
}

// The surface stays the caller's to free. On failure the returned entry is all defaults, and its
// null texture is what callers test.
SdlTextures::Texture SdlTextures::Make(SDL_Surface* surface) {
    Texture entry;
    entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    if (entry.texture != nullptr) {
        entry.width = surface->w;
        entry.height = surface->h;
        entry.serial = NextTextureSerial();
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture,
                                smooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    }
    return entry;
}

const SdlTextures::Texture* SdlTextures::Get(const Sprite& sprite, float screenScale) {
    const std::string& file = sprite.file.native();
    const Texture* original = Original(file);
    // A uniform picture needs no copy, since its colour is the same at any size. A scale of 1.001
    // counts as 1 and gets the original, 1.5 gets a copy, and zero or negative scales never reach
    // the resizing.
    if (original == nullptr || !resize_ || original->uniform ||
        std::abs(screenScale - 1.0f) < kScaleTolerance || screenScale <= 0.0f) {
        return original;
    }
    return Resized(file, *original, screenScale);
}

const SdlTextures::Texture* SdlTextures::Original(const std::string& file) {
    if (auto it = originals_.find(file); it != originals_.end()) {
        return it->second.texture != nullptr ? &it->second : nullptr;
    }
    Texture entry;
    if (SDL_Surface* surface = IMG_Load(file.c_str())) {
        // Collected apart from `entry` because Make returns a fresh Texture that would overwrite
        // them.
        Texture facts;
        Inspect(surface, facts);
        entry = Make(surface);
        entry.opaque = facts.opaque;
        entry.uniform = facts.uniform;
        entry.alphaTiles = facts.alphaTiles;
        SDL_FreeSurface(surface);
    }
    if (entry.texture == nullptr) {
        LogLine("cannot load the picture '" + file + "': " + IMG_GetError() +
                "; it stays invisible (rebuild the assets target)");
    }
    const auto it = originals_.emplace(file, entry).first;
    return it->second.texture != nullptr ? &it->second : nullptr;
}

// Made again from the file: the originals are textures, which cannot be read back cheaply.
const SdlTextures::Texture* SdlTextures::Resized(const std::string& file, const Texture& original,
                                                 float scale) {
    // Copies exist for one scale at a time: going from 1.5 to 1.501 keeps them, going to 1.6
    // destroys them all, along with the pointers handed out for them.
    if (std::abs(scale - resizedScale_) >= kScaleTolerance) {
        Clear(resized_);  // the window changed size: the old copies will not be drawn again
        resizedScale_ = scale;
    }
    if (auto it = resized_.find(file); it != resized_.end()) {
        return it->second.texture != nullptr ? &it->second : &original;
    }
    Texture entry;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    // SDL_SoftStretchLinear works on 32-bit surfaces of matching format, so the source is
    // converted to the target's format first.
    SDL_Surface* source =
        loaded != nullptr ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    // A side of 101 pixels at scale 0.5 gives 50.5, rounded to 51; a side that would round to 0 is
    // kept at 1.
    const int width = std::max(1, static_cast<int>(std::lround(original.width * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(original.height * scale)));
    SDL_Surface* target = source != nullptr ? SDL_CreateRGBSurfaceWithFormat(
                                                  0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)
                                            : nullptr;
    if (target != nullptr && SDL_SoftStretchLinear(source, nullptr, target, nullptr) == 0) {
        entry = Make(target);
        // Opacity is taken over from the original, but the tiles follow pixel positions and must
        // come from the resized pixels. The colour is not set because Get keeps uniform pictures
        // away from here.
        entry.opaque = original.opaque;
        if (!entry.opaque) {
            entry.alphaTiles = AlphaTiles::Of(*target);
        }
    }
    // SDL_FreeSurface accepts null, so this cleanup serves every path, whichever step failed.
    SDL_FreeSurface(target);
    SDL_FreeSurface(source);
    SDL_FreeSurface(loaded);
    // A copy that cannot be made leaves the original to be scaled while drawing.
    const auto it = resized_.emplace(file, entry).first;
    return it->second.texture != nullptr ? &it->second : &original;
}

}  // namespace platform
