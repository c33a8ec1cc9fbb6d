/*
 * Shows the level bar's fill as credits played out of credits needed. Update decides whether the
 * label is visible, from the pointer or from the deadline that OnTouched sets, and rewrites the
 * text only while it is.
 */
#include "game/progression/LevelBarReadout.h"

#include <cmath>

#include "game/controls/MenuController.h"
#include "game/menus/PlayerMessages.h"
#include "game/progression/ProgressBar.h"
#include "game/state/CONSTANT.h"
#include "game/state/GLOBAL.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace game {

void LevelBarReadout::Start() {
    if (readout != nullptr) {
        readout->SetActive(false);
    }
}

void LevelBarReadout::OnTouched() {
    shownUntil = engine().time().time + SHOWN_AFTER_TOUCH_SECONDS;
}

void LevelBarReadout::Update() {
    if (readout == nullptr || bar == nullptr || bar->ProgressBg == nullptr) {
        return;
    }
    const auto& pointer = engine().input().pointer;
    const bool pointedAt = pointer && engine().Raycast(*pointer) == &bar->gameObject();
    const bool shown = pointedAt || engine().time().time < shownUntil;
    readout->SetActive(shown);
    if (!shown || readout->label() == nullptr) {
        return;
    }
    // The same row choice as in ProgressBar::IncreseProgress; if the two differ, the number no
    // longer matches the fill.
    const int row =
        MenuController::Instance() != nullptr
            ? MenuController::Instance()->getFirstIndex()
            : MenuController::BetRowFor(GLOBAL::getLevelNumber(), GLOBAL::selectedTheme);
    const long long topBet =
        CONSTANT::betList[static_cast<std::size_t>(row)][CONSTANT::BET_ROWS - 1];
    const long long needed = topBet * static_cast<long long>(ProgressBar::SPINS_AT_TOP_BET);
    // With a top bet of 1000 a full bar needs 25000, so a scale of 0.0136 reads 340. Rounding
    // absorbs a float error that truncation could turn into 339.
    const long long played = std::llround(static_cast<double>(bar->ProgressBg->localScale.x) *
                                          static_cast<double>(needed));
    readout->label()->text = player_messages::LevelBarProgress(played, needed);
}

}  // namespace game
