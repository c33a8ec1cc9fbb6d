#pragma once

#include <array>

namespace game {

// The win popups by size: a win of more than `above` bets per line opens popup `popup` (and
// plays its sound). Largest first: the first band a win exceeds is the one shown; a win of no
// more than the last band's `above` shows no popup.
struct WinPopupBand {
    int above;
    int popup;
};
inline constexpr std::array<WinPopupBand, 4> WIN_POPUP_BANDS{
    {{200, 2}, {100, 3}, {50, 4}, {30, 5}}};

}  // namespace game
