/*
 * Turns strings into textures on demand and remembers the results, failures included. Open loads
 * both font weights once and records how many pixels a line takes per point; Get uses that ratio
 * to pick a point size, has Font supply the open font, and renders only what the map does not
 * hold. Get stamps each entry it touches with the current frame number, and EndFrame advances that
 * number and drops stale entries. The cache owns its textures and fonts, so it has to be destroyed
 * before the renderer and SDL_ttf are shut down.
 */
#include "platform/backends/sdl/SdlTextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/Services.h"
#include "platform/backends/sdl/DrawCommand.h"

namespace platform {
namespace {

// Fonts are measured at this size to learn how tall a line is per point.
constexpr int kProbePoints = 100;
// More open sizes than this are closed and reopened on demand (scaling popups ask for many).
constexpr std::size_t kMaxOpenFonts = 48;

}  // namespace

SdlTextCache::SdlTextCache(SDL_Renderer* renderer, std::filesystem::path regular,
                           std::filesystem::path bold)
    : renderer_(renderer), fontFiles_{std::move(regular), std::move(bold)} {}

std::unique_ptr<SdlTextCache> SdlTextCache::Open(SDL_Renderer* renderer,
                                                 const std::filesystem::path& regularFont,
                                                 const std::filesystem::path& boldFont,
                                                 std::string& error) {
    std::unique_ptr<SdlTextCache> cache(new SdlTextCache(renderer, regularFont, boldFont));
    for (int weight = 0; weight < 2; ++weight) {
        TTF_Font* probe = cache->Font(weight == 1, kProbePoints);
        if (probe == nullptr) {
            error = "cannot load the font '" + cache->fontFiles_[weight].string() +
                    "': " + TTF_GetError() + "; install the Debian package fonts-dejavu-core";
            return nullptr;
        }
        // Overwrites the initial ratio of 1. Get divides by this value, so a cache is handed out
        // only after both weights are measured.
        cache->lineHeightPerPoint_[weight] =
            static_cast<float>(TTF_FontHeight(probe)) / static_cast<float>(kProbePoints);
    }
    return cache;
}

SdlTextCache::~SdlTextCache() {
    for (auto& [key, entry] : entries_) {
        if (entry.rendered.texture != nullptr) {
            SDL_DestroyTexture(entry.rendered.texture);
        }
    }
    for (auto& [key, font] : fonts_) {
        TTF_CloseFont(font);
    }
}

TTF_Font* SdlTextCache::Font(bool bold, int pointSize) {
    const auto key = std::make_pair(bold, pointSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        return it->second;
    }
    // The limit closes every open size at once, so a pointer from an earlier call may dangle after
    // the next one. Callers use the font straight away and do not store it.
    if (fonts_.size() >= kMaxOpenFonts) {
        for (auto& [k, font] : fonts_) {
            TTF_CloseFont(font);
        }
        fonts_.clear();
    }
    TTF_Font* font = TTF_OpenFont(fontFiles_[bold ? 1 : 0].c_str(), pointSize);
    if (font != nullptr) {
        // Only fonts that opened are stored; a failed size is tried again at the next call.
        fonts_.emplace(key, font);
    }
    return font;
}

const SdlTextCache::Rendered* SdlTextCache::Get(const std::string& text, bool bold, int linePixels,
                                                int wrapPixels, TextLabel::Align align) {
    if (text.empty() || linePixels < 1) {
        return nullptr;
    }
    // Negative wrap widths become 0, so they share the entry of unwrapped text.
    Key key{text, bold, linePixels, std::max(0, wrapPixels), static_cast<int>(align)};
    // An entry with a null texture records a failed rendering: it returns nullptr without trying
    // or logging again for as long as it stays cached.
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsed = frame_;
        return it->second.rendered.texture != nullptr ? &it->second.rendered : nullptr;
    }
    Entry entry;
    entry.lastUsed = frame_;
    const int weight = bold ? 1 : 0;
    // With a ratio of 1.17, a line of 35 pixels gives 35 / 1.17 = 29.9, so 30 points. Tiny lines
    // are held at 1 point.
    const int points = std::max(1, static_cast<int>(std::lround(static_cast<float>(linePixels) /
                                                                lineHeightPerPoint_[weight])));
    if (TTF_Font* font = Font(bold, points)) {
        TTF_SetFontWrappedAlign(font, align == TextLabel::Align::Left ? TTF_WRAPPED_ALIGN_LEFT
                                      : align == TextLabel::Align::Right
                                          ? TTF_WRAPPED_ALIGN_RIGHT
                                          : TTF_WRAPPED_ALIGN_CENTER);
        const SDL_Color white{255, 255, 255, 255};
        SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(
            font, text.c_str(), white, static_cast<Uint32>(std::max(0, wrapPixels)));
        if (surface != nullptr) {
            entry.rendered.texture = SDL_CreateTextureFromSurface(renderer_, surface);
            entry.rendered.width = surface->w;
            entry.rendered.height = surface->h;
            entry.rendered.serial = NextTextureSerial();
            SDL_FreeSurface(surface);
        }
        if (entry.rendered.texture != nullptr) {
            SDL_SetTextureBlendMode(entry.rendered.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(entry.rendered.texture, SDL_ScaleModeLinear);
        } else {
            LogLine("cannot draw the text \"" + text + "\": " + TTF_GetError());
        }
    }
    // Map nodes do not move, so the returned pointer survives later insertions and lasts until
    // EndFrame drops the entry.
    const auto it = entries_.emplace(std::move(key), entry).first;
    return it->second.rendered.texture != nullptr ? &it->second.rendered : nullptr;
}

void SdlTextCache::EndFrame() {
    ++frame_;
    // Sweeping only every 60th frame means an entry goes between 121 and 180 frames after its last
    // use: one last used in frame 59 goes at 180, and so does one from frame 0.
    if (frame_ % 60 != 0) {
        return;
    }
    std::erase_if(entries_, [this](auto& item) {
        const Entry& entry = item.second;
        if (frame_ - entry.lastUsed <= kKeepFrames) {
            return false;
        }
        // The entry holds a plain pointer, so erasing it alone would leak the texture.
        if (entry.rendered.texture != nullptr) {
            SDL_DestroyTexture(entry.rendered.texture);
        }
        return true;
    });
}

}  // namespace platform
