/*
 * Settles a finished bonus game in two steps, paying and then closing. The credits go through
 * OwedCredits before the label and the stored money are refreshed, so both follow the payment.
 * Work on the machine or the GUI is skipped when that object is absent.
 */
#include "game/bonus/BonusHandBack.h"

#include "game/controls/GuiManager.h"
#include "game/state/MachineSurface.h"
#include "game/state/OwedCredits.h"
#include "platform/core/SceneObject.h"

namespace game {

void PayBonusGameWin(std::int64_t win) {
    OwedCredits::PayBonusWin(win);
    if (MachineSurface* machine = MachineSurface::Current()) {
        machine->ShowCredits();
        machine->AddBonusWinToSpin(win);
    }
    if (GuiManager::instance != nullptr) {
        GuiManager::instance->StoreGameMoney();
    }
}

void CloseBonusPanel(platform::SceneObject& panel, std::int64_t win, BonusReturn to) {
    panel.SetActive(false);
    MachineSurface* machine = MachineSurface::Current();
    // The popup route leaves the machine's active flag alone here; only the direct route raises it
    // before the after-spin steps.
    if (to == BonusReturn::TotalWinPopup) {
        if (GuiManager::instance != nullptr) {
            GuiManager::instance->DisplayTotalWinPopup(win);
        }
    } else if (machine != nullptr) {
        machine->IsGameSceneactive = true;
        machine->PrformSpinOverActions();
    }
}

void HandBackBonusWin(platform::SceneObject& panel, std::int64_t win, BonusReturn to,
                      const std::function<void()>& beforeClosing) {
    PayBonusGameWin(win);
    if (beforeClosing) {
        beforeClosing();
    }
    CloseBonusPanel(panel, win, to);
}

}  // namespace game
