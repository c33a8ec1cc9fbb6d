#pragma once

#include <array>

#include "game/machine/MachinePopup.h"

namespace game {

// The win popups by size: a win of more than `above` bets per line opens popup `popup` (and
// plays its sound). Largest first: the first band a win exceeds is the one shown; a win of no
// more than the last band's `above` shows no popup.
struct WinPopupBand {
    int above;
    MachinePopup popup;
};
inline constexpr std::array<WinPopupBand, 4> WIN_POPUP_BANDS{
    {{200, MEGA_WIN_POPUP}, {100, SUPER_WIN_POPUP}, {50, BIG_WIN_POPUP}, {30, NICE_WIN_POPUP}}};
// The biggest band, whose win gets the grandest celebration.
inline constexpr WinPopupBand TOP_WIN_POPUP_BAND = WIN_POPUP_BANDS.front();

// The band a win of `times` bets falls in; none for a win of no more than the last band's.
constexpr const WinPopupBand* WinPopupBandOf(long long times) {
    for (const WinPopupBand& band : WIN_POPUP_BANDS) {
        if (times > band.above) {
            return &band;
        }
    }
    return nullptr;
}

}  // namespace game
