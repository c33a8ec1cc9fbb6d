#include "game/menus/MenuPlayerStatus.h"

#include <string>

#include "game/state/GLOBAL.h"
#include "platform/core/TextLabel.h"

namespace game {

void MenuPlayerStatus::Update() {
    const int level = GLOBAL::getLevelNumber();
    // The menu has not loaded the balance into the game state (the machine screen does); the
    // stored balance is the one every change has already reached.
    const std::int64_t balance = GLOBAL::ReadStoredBalance(GLOBAL::STARTING_BALANCE);
    if (levelText != nullptr && level != shownLevel) {
        // Written as the machine screen writes it.
        levelText->text = "Level : " + std::to_string(level);
        shownLevel = level;
    }
    if (balanceText != nullptr && balance != shownBalance) {
        balanceText->text = std::to_string(balance);
        shownBalance = balance;
    }
}

}  // namespace game
