#pragma once

#include <string_view>
#include <vector>

#include "Canvas.h"

namespace baker {

// What one drawing is asked for besides its canvas: the theme (1..3) of a themed picture,
// 0 otherwise, and the payline number k (1..20) of a payline picture.
struct DrawRequest {
    int theme = 0;
    int index = 0;
};

using DrawFn = void (*)(Canvas& canvas, const DrawRequest& request);

// A drawing under the catalogue path (or name) it makes.
struct NamedDrawing {
    std::string_view name;
    DrawFn draw;
};
using DrawingList = std::vector<NamedDrawing>;

// Draws the named entry of `list` onto `canvas`, for pages that show
// a miniature of a control. Throws BakeError when the list has no such entry.
void drawNamed(const DrawingList& list, std::string_view name, Canvas& canvas,
               const DrawRequest& request);

// Each list below is implemented by the art file named in its comment. Names are exactly the
// catalogue's: button names for the themed buttons, paths relative to "Theme{n}/" for the
// themed pictures, full paths for the shared ones.
DrawingList themedButtonDrawings();  // ButtonArt.cpp
DrawingList frameDrawings();         // FrameArt.cpp, with the one below
DrawingList controlBarDrawings();    // ControlBarArt.cpp
DrawingList instructionDrawings();   // InstructionArt.cpp, with the three below
DrawingList payTableDrawings();      // PayTableArt.cpp
DrawingList paylineChartDrawings();  // PaylineChartArt.cpp
DrawingList oddsDrawings();          // OddsArt.cpp
DrawingList historyDrawings();       // HistoryArt.cpp
DrawingList paylineDrawings();       // Paylines.cpp
DrawingList popupDrawings();         // PopupArt.cpp
DrawingList uiDrawings();            // UiArt.cpp, with the one below
DrawingList uiButtonDrawings();      // ButtonArt.cpp
DrawingList menuDrawings();          // MenuArt.cpp
DrawingList doubleUpDrawings();      // DoubleUpArt.cpp, with CardKit.cpp
DrawingList bonusGameDrawings();     // BonusGameArt.cpp
DrawingList pickTheCardDrawings();   // PickTheCardArt.cpp, with CardKit.cpp
// Not in the game's catalogue: the web page's icons and pictures, under "WebPage/", each with
// its size in pixels (WebPageArt.cpp).
struct WebPagePicture {
    NamedDrawing drawing;
    int width;
    int height;
};
std::vector<WebPagePicture> webPagePictures();

}  // namespace baker
