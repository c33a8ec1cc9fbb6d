/*
 * Draws an advert into a surface in memory and searches its pixels for the gold headline, to show
 * that the text stays within the margins and left of the close button. A stub presenter holds the
 * advert on screen, the overlay draws it through a software renderer, and a scan records the
 * outermost gold columns. This runs for both kinds of advert at five window sizes, with new
 * drawing objects for each.
 */
#include "platform/backends/sdl/SdlAdvertOverlay.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/backends/sdl/SdlBackend.h"
#include "platform/backends/sdl/SdlTextCache.h"
#include "platform/backends/sdl/SdlTextures.h"
#include "platform/core/Resources.h"
#include "support/TempDir.h"

namespace {

// An advert on screen, without its close button so that nothing else is drawn in its corner.
class ShowingPresenter : public platform::AdvertPresenter {
  public:
    ShowingPresenter(platform::AdvertView::Kind kind, platform::HouseAdvert house)
        : kind_(kind), house_(std::move(house)) {}
    // Gives the same answer on each call, and Advance does nothing, so the drawn picture does not
    // depend on time.
    std::optional<platform::AdvertView> Showing() const override {
        return platform::AdvertView{kind_, 0.5f, 0.5f, false};
    }
    // Hands out a reference into this object, so the presenter has to outlive whoever keeps it;
    // the test declares it before the overlay for that reason.
    const platform::HouseAdvert& house() const override { return house_; }
    void Advance(float) override {}
    void PressClose() override {}

  private:
    platform::AdvertView::Kind kind_;
    platform::HouseAdvert house_;
};

// The headline is drawn in gold, and nothing else on the advert is.
bool IsGold(Uint32 pixel, const SDL_PixelFormat* format) {
    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;
    SDL_GetRGB(pixel, format, &r, &g, &b);
    // The last condition drops dull blends at the edges of letters: (130, 100, 60) passes the
    // first three but fails 130 > 60 + 80, while (255, 200, 40) passes all four.
    return r > 120 && g > 90 && b < 70 && r > b + 80;
}

// The headline of either advert, at every window shape the game supports, stays inside the
// advert and clear of the close button, which shows in the same band of the screen.
TEST(SdlAdvertOverlayTest, TheHeadlineFitsBesideTheCloseButtonAtEveryShape) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    platform::HouseAdvert house;
    house.headline = "Three machines are waiting for you";
    house.videoHeadline = "Spin all three machines, and then spin them again";
    const platform::SdlBackend::Options defaults;
    // The folder stays empty, so no picture from it can add gold pixels of its own to the count.
    const testing_support::TempDir noPictures;
    platform::Resources resources(noPictures.path());
    struct Shape {
        int width;
        int height;
    };
    // The shapes run from 5:4 (1280x1024), the narrowest, to 20:9 (2400x1080), the widest.
    for (const Shape shape : {Shape{800, 600}, Shape{1024, 768}, Shape{1280, 1024},
                              Shape{1280, 720}, Shape{2400, 1080}}) {
        for (const auto kind : {platform::AdvertView::Kind::Interstitial,
                                platform::AdvertView::Kind::RewardedVideo}) {
            SCOPED_TRACE(
                std::to_string(shape.width) + "x" + std::to_string(shape.height) +
                (kind == platform::AdvertView::Kind::Interstitial ? " interstitial" : " video"));
            SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, shape.width, shape.height, 32,
                                                                  SDL_PIXELFORMAT_ARGB8888);
            ASSERT_NE(surface, nullptr) << SDL_GetError();
            // A software renderer draws straight into the surface's memory, which lets the test
            // read the pixels back without a window.
            SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
            ASSERT_NE(renderer, nullptr) << SDL_GetError();
            {
                // This inner block ends the overlay, the textures and the text cache before the
                // renderer they were built on is destroyed.
                std::string error;
                const std::unique_ptr<platform::SdlTextCache> text = platform::SdlTextCache::Open(
                    renderer, defaults.regularFont, defaults.boldFont, error);
                ASSERT_NE(text, nullptr) << error;
                platform::SdlTextures textures(renderer, true, false);
                ShowingPresenter presenter(kind, house);
                platform::SdlAdvertOverlay overlay(renderer, textures, *text, presenter);
                overlay.Draw(resources, shape.width, shape.height);
                // Presenting flushes drawing that SDL may still hold queued, so it must come
                // before the pixels are read.
                SDL_RenderPresent(renderer);

                const SDL_Rect close =
                    platform::SdlAdvertOverlay::CloseButtonRect(shape.width, shape.height);
                const int edge = shape.width - close.x - close.w;  // the button's own margin
                int gold = 0;
                // Starting at the far ends means the first gold pixel sets both limits.
                int left = shape.width;
                int right = -1;
                int underTheButton = 0;
                const auto* pixels = static_cast<const Uint32*>(surface->pixels);
                // SDL gives the pitch in bytes, and a row may be padded; dividing by the 4 bytes
                // of a pixel gives the step between rows in Uint32 units.
                const int pitch = surface->pitch / 4;
                for (int y = 0; y < shape.height; ++y) {
                    for (int x = 0; x < shape.width; ++x) {
                        if (!IsGold(pixels[y * pitch + x], surface->format)) {
                            continue;
                        }
                        ++gold;
                        left = std::min(left, x);
                        right = std::max(right, x);
                        const SDL_Point at{x, y};
                        underTheButton += SDL_PointInRect(&at, &close) ? 1 : 0;
                    }
                }
                // Without a gold pixel, left and right would keep their starting values and the
                // checks below would mean nothing, so the test stops here.
                ASSERT_GT(gold, 0) << "no headline drawn";
                EXPECT_GE(left, edge) << "the headline runs to the left edge";
                EXPECT_LT(right, shape.width - edge) << "the headline runs to the right edge";
                EXPECT_LT(right, close.x) << "the headline reaches under the close button";
                EXPECT_EQ(underTheButton, 0);
                // Fitted, not shrunk to nothing: the headline still spans most of the advert.
                EXPECT_GT(right - left, shape.width / 2);
            }
            // The renderer goes first because it draws into the surface.
            SDL_DestroyRenderer(renderer);
            SDL_FreeSurface(surface);
        }
    }
    TTF_Quit();
}

}  // namespace
