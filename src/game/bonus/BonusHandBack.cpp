#include "game/bonus/BonusHandBack.h"

#include "game/controls/GuiManager.h"
#include "game/state/MachineSurface.h"
#include "game/state/OwedCredits.h"
#include "platform/core/SceneObject.h"

namespace game {

void HandBackBonusWin(platform::SceneObject& panel, std::int64_t win, BonusReturn to,
                      const std::function<void()>& beforeClosing) {
    OwedCredits::PayBonusWin(win);
    MachineSurface* machine = MachineSurface::Current();
    if (machine != nullptr) {
        machine->ShowCredits();
    }
    if (GuiManager::instance != nullptr) {
        GuiManager::instance->StoreGameMoney();
    }
    if (beforeClosing) {
        beforeClosing();
    }
    panel.SetActive(false);
    if (to == BonusReturn::TotalWinPopup) {
        if (GuiManager::instance != nullptr) {
            GuiManager::instance->DisplayTotalWinPopup(win);
        }
    } else if (machine != nullptr) {
        machine->IsGameSceneactive = true;
        machine->PrformSpinOverActions();
    }
}

}  // namespace game
