#pragma once

// How every bonus game ends once it has stopped its routines: its winnings join the balance
// (settling what the store kept as owed), the machine's balance label and the stored balance
// follow, the panel closes, and the machine takes over again, either through the total-win popup
// (its close button resumes the after-spin steps) or at once.

#include <cstdint>
#include <functional>

namespace platform {
class SceneObject;
}

namespace game {

enum class BonusReturn {
    TotalWinPopup,      // egg pick, number spin, pick-the-card
    StraightToMachine,  // odd-or-even: no popup
};

// `beforeClosing` runs after the balance is stored and before the panel closes, for a game that
// tidies its panel there (pick-the-card turns its card back).
void HandBackBonusWin(platform::SceneObject& panel, std::int64_t win, BonusReturn to,
                      const std::function<void()>& beforeClosing = {});

// The two halves of the above, for a game that announces its result on its own panel between
// paying and closing.
void PayBonusGameWin(std::int64_t win);
void CloseBonusPanel(platform::SceneObject& panel, std::int64_t win, BonusReturn to);

}  // namespace game
