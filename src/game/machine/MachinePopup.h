#pragma once

namespace game {

// The popups of the machine screen, as SlotMachine::popups holds them. The first six are the
// timed ones (they close themselves, and the popup sounds are numbered like them); the
// free-spin result waits for its button, so a spin never starts while it is open.
enum MachinePopup : int {
    FREE_SPINS_POPUP = 0,
    BONUS_GAME_POPUP,
    MEGA_WIN_POPUP,  // the wins, largest first
    SUPER_WIN_POPUP,
    BIG_WIN_POPUP,
    NICE_WIN_POPUP,
    FREE_SPIN_RESULT_POPUP,
    MACHINE_POPUP_COUNT,
};

}  // namespace game
