#pragma once

#include <SDL.h>

#include "platform/ads/AdvertPresenter.h"
#include "platform/core/Input.h"

namespace platform {

class Resources;
class SdlTextCache;
class SdlTextures;

// Draws the advert an AdvertPresenter is showing over the finished frame of the game, and
// keeps the game's hands off it: while an advert shows, the frame's touch and back key belong
// to the advert (its close button) and never reach the game. Drawn after the scene, on top of
// whatever the scene's renderer left in the target, so it needs nothing from it.
class SdlAdvertOverlay {
  public:
    SdlAdvertOverlay(SDL_Renderer* renderer, SdlTextures& textures, SdlTextCache& text,
                     AdvertPresenter& presenter);

    // Call after the frame's input is known: takes it away from the game while an advert shows.
    void TakeInput(Input& input, int screenWidth, int screenHeight);
    // Plays the advert on by the frame's seconds; true while one is on screen.
    bool Advance(float seconds);
    // Draws it (nothing when none shows). Screen pixels of the target.
    void Draw(Resources& resources, int screenWidth, int screenHeight);

    // Where the close button is, in screen pixels from the top-left corner.
    static SDL_Rect CloseButtonRect(int screenWidth, int screenHeight);
    // True once per advert, when its close button has just appeared (for a log line).
    bool closeButtonJustShown();

  private:
    void DrawPicture(Resources& resources, const std::string& path, SDL_Rect where);
    // Centred on `centreX`, at most `widest` pixels wide: a text too wide for its line height
    // is drawn smaller.
    void DrawText(const std::string& text, bool bold, int linePixels, int widest, int centreX,
                  int top, SDL_Color colour);
    void Fill(SDL_Rect where, SDL_Color colour);

    SDL_Renderer* renderer_;
    SdlTextures& textures_;
    SdlTextCache& text_;
    AdvertPresenter& presenter_;
    bool closeShownBefore_ = false;
    bool closeJustShown_ = false;
};

}  // namespace platform
