#pragma once

#include <string>
#include <string_view>

#include "Canvas.h"
#include "Text.h"
#include "Theme.h"
#include "game/scenes/AssetCatalog.h"

namespace baker {

namespace detail {
constexpr game::assets::Picture themedPicture(std::string_view path) {
    for (const game::assets::Picture& picture : game::assets::THEMED_PICTURES) {
        if (picture.path == path) {
            return picture;
        }
    }
    return {path, 0, 0};
}
}  // namespace detail

// The pages lie on the instruction background with their top edge PAGE_TOP pixels down,
// centred across; the space above is for the heading banner.
inline constexpr int PAGE_WIDTH = detail::themedPicture("Instructions/page1").width;
inline constexpr int PAGE_HEIGHT = detail::themedPicture("Instructions/page1").height;
inline constexpr int PAGE_TOP = 100;
static_assert(PAGE_WIDTH > 0 && PAGE_HEIGHT > 0, "the catalogue lists the first page");

// A rounded card in the theme's colours, the unit the pages are laid out in.
void drawCard(Canvas& canvas, const ThemeLook& theme, double x, double y, double width,
              double height);

// A round medallion with a number, for steps and payline numbers.
void drawNumberMedallion(Canvas& canvas, const ThemeLook& theme, double cx, double cy, int number,
                         double radius = 17.0);

// Letters of the headings on the pages.
TextStyle headingStyle(const ThemeLook& theme);

// The theme's accent colour as pango markup wants it ("#RRGGBB").
std::string markupColour(const ThemeLook& theme);

}  // namespace baker
