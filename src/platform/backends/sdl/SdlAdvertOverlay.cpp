#include "platform/backends/sdl/SdlAdvertOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/backends/sdl/SdlTextCache.h"
#include "platform/backends/sdl/SdlTextures.h"
#include "platform/core/Resources.h"

namespace platform {
namespace {

constexpr SDL_Color kBackdrop{14, 10, 36, 255};
constexpr SDL_Color kGold{255, 214, 92, 255};
constexpr SDL_Color kWhite{255, 255, 255, 255};
constexpr SDL_Color kMuted{190, 186, 220, 255};
constexpr SDL_Color kBarTrack{60, 54, 100, 255};
constexpr SDL_Color kBarFill{92, 220, 120, 255};

// Shares of the screen height.
constexpr float kCloseSide = 0.1f;
constexpr float kCloseMargin = 0.035f;
constexpr float kHeadlineLine = 0.075f;
constexpr float kCaptionLine = 0.042f;
// The three cards side by side take this share of the width at most.
constexpr float kCardsWidth = 0.84f;
constexpr float kCardGap = 0.03f;

int Share(int whole, float share) {
    return static_cast<int>(std::lround(static_cast<float>(whole) * share));
}

}  // namespace

SdlAdvertOverlay::SdlAdvertOverlay(SDL_Renderer* renderer, SdlTextures& textures,
                                   SdlTextCache& text, AdvertPresenter& presenter)
    : renderer_(renderer), textures_(textures), text_(text), presenter_(presenter) {}

SDL_Rect SdlAdvertOverlay::CloseButtonRect(int screenWidth, int screenHeight) {
    const int side = Share(screenHeight, kCloseSide);
    const int margin = Share(screenHeight, kCloseMargin);
    return SDL_Rect{screenWidth - margin - side, margin, side, side};
}

void SdlAdvertOverlay::TakeInput(Input& input, int screenWidth, int screenHeight) {
    const std::optional<AdvertView> view = presenter_.Showing();
    if (!view) {
        return;
    }
    bool close = false;
    if (input.touchReleased) {
        const SDL_Rect button = CloseButtonRect(screenWidth, screenHeight);
        const SDL_Point at{static_cast<int>(input.touchReleased->x),
                           screenHeight - static_cast<int>(input.touchReleased->y)};
        close = SDL_PointInRect(&at, &button) == SDL_TRUE;
    }
    // The back key closes an advert only where its button would.
    close = close || input.backKeyDown;
    if (close && view->closeButtonShown) {
        presenter_.PressClose();
    }
    input.touchReleased.reset();
    input.backKeyDown = false;
    // Keys and the resting pointer belong to the advert too: Space must not spin behind it.
    input.keysDown = 0;
    input.pointer.reset();
}

bool SdlAdvertOverlay::Advance(float seconds) {
    presenter_.Advance(seconds);
    const std::optional<AdvertView> view = presenter_.Showing();
    const bool shown = view && view->closeButtonShown;
    closeJustShown_ = closeJustShown_ || (shown && !closeShownBefore_);
    closeShownBefore_ = shown;
    return view.has_value();
}

bool SdlAdvertOverlay::closeButtonJustShown() {
    const bool was = closeJustShown_;
    closeJustShown_ = false;
    return was;
}

void SdlAdvertOverlay::Fill(SDL_Rect where, SDL_Color colour) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
    SDL_RenderFillRect(renderer_, &where);
}

void SdlAdvertOverlay::DrawPicture(Resources& resources, const std::string& path, SDL_Rect where) {
    const SpritePtr sprite = resources.LoadSprite(path);
    if (!sprite) {
        return;
    }
    // The original, scaled while drawing: the renderer's own resized copies are for the
    // scene's scale, and an advert is on screen too briefly to be worth another set.
    const SdlTextures::Texture* texture = textures_.Get(*sprite, 1.0f);
    if (texture == nullptr || texture->texture == nullptr) {
        return;
    }
    SDL_SetTextureColorMod(texture->texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture->texture, 255);
    SDL_SetTextureBlendMode(texture->texture, SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(renderer_, texture->texture, nullptr, &where);
}

void SdlAdvertOverlay::DrawText(const std::string& text, bool bold, int linePixels, int widest,
                                int centreX, int top, SDL_Color colour) {
    int size = std::max(linePixels, 1);
    const SdlTextCache::Rendered* rendered =
        text_.Get(text, bold, size, 0, TextLabel::Align::Center);
    // Text grows about in proportion to its size, but not exactly (hinting, rounding): shrink
    // by the overshoot, then a pixel at a time until it fits.
    while (rendered != nullptr && rendered->width > widest && size > 1) {
        const int scaled =
            static_cast<int>(static_cast<long long>(size) * widest / rendered->width);
        size = std::max(1, std::min(scaled, size - 1));
        rendered = text_.Get(text, bold, size, 0, TextLabel::Align::Center);
    }
    if (rendered == nullptr || rendered->texture == nullptr) {
        return;
    }
    SDL_SetTextureColorMod(rendered->texture, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(rendered->texture, colour.a);
    SDL_SetTextureBlendMode(rendered->texture, SDL_BLENDMODE_BLEND);
    const SDL_Rect where{centreX - rendered->width / 2, top, rendered->width, rendered->height};
    SDL_RenderCopy(renderer_, rendered->texture, nullptr, &where);
}

void SdlAdvertOverlay::Draw(Resources& resources, int screenWidth, int screenHeight) {
    const std::optional<AdvertView> view = presenter_.Showing();
    if (!view) {
        return;
    }
    const HouseAdvert& house = presenter_.house();
    const bool video = view->kind == AdvertView::Kind::RewardedVideo;
    const int w = screenWidth;
    const int h = screenHeight;
    Fill({0, 0, w, h}, kBackdrop);

    // The headline is level with the close button: centred, it keeps as clear of the button's
    // side as of the other, where the button's margin is kept from the edge.
    const SDL_Rect close = CloseButtonRect(w, h);
    const int margin = Share(h, kCloseMargin);
    const int headlineWidest = std::max(2 * (close.x - margin) - w, 1);
    DrawText(video ? house.videoHeadline : house.headline, true, Share(h, kHeadlineLine),
             headlineWidest, w / 2, Share(h, 0.1f), kGold);
    const int lineWidest = std::max(w - 2 * margin, 1);

    // The cards, side by side, as large as the width and a third of the height allow.
    const int count = static_cast<int>(house.pictures.size());
    if (count > 0) {
        const int gap = Share(w, kCardGap);
        int cardWidth = (Share(w, kCardsWidth) - gap * (count - 1)) / count;
        int cardHeight = cardWidth * 230 / 320;
        const int tallest = Share(h, 0.42f);
        if (cardHeight > tallest) {
            cardHeight = tallest;
            cardWidth = cardHeight * 320 / 230;
        }
        const int rowWidth = cardWidth * count + gap * (count - 1);
        const int top = Share(h, 0.27f);
        for (int k = 0; k < count; ++k) {
            const SDL_Rect card{(w - rowWidth) / 2 + k * (cardWidth + gap), top, cardWidth,
                                cardHeight};
            DrawPicture(resources, house.pictures[static_cast<std::size_t>(k)], card);
            if (static_cast<std::size_t>(k) < house.captions.size()) {
                DrawText(house.captions[static_cast<std::size_t>(k)], false, Share(h, kCaptionLine),
                         card.w + gap, card.x + card.w / 2, card.y + card.h + Share(h, 0.02f),
                         kWhite);
            }
        }
    }

    if (video) {
        const SDL_Rect track{Share(w, 0.15f), Share(h, 0.84f), Share(w, 0.7f), Share(h, 0.03f)};
        Fill(track, kBarTrack);
        SDL_Rect done = track;
        done.w = static_cast<int>(std::lround(static_cast<float>(track.w) * view->progress));
        Fill(done, kBarFill);
        DrawText(house.videoPrompt, false, Share(h, kCaptionLine), lineWidest, w / 2,
                 track.y + track.h + Share(h, 0.02f), kMuted);
    } else {
        DrawText(house.prompt, false, Share(h, kCaptionLine), lineWidest, w / 2, Share(h, 0.84f),
                 kMuted);
        DrawText("Advert", false, Share(h, kCaptionLine), 2 * Share(h, 0.1f), Share(h, 0.1f),
                 Share(h, 0.035f), kMuted);
    }
    if (view->closeButtonShown) {
        DrawPicture(resources, house.closePicture, CloseButtonRect(w, h));
    }
}

}  // namespace platform
