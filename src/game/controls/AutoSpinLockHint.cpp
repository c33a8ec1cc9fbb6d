/*
 * Explains a locked automatic-spin choice when it is touched. The released touch is turned into
 * scene coordinates and tested against the choices whose own collider is off, and the first hit
 * opens the message popup.
 */
#include "game/controls/AutoSpinLockHint.h"

#include <cmath>

#include "game/controls/MenuController.h"
#include "game/menus/MessagePopupScript.h"
#include "game/menus/PlayerMessages.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace game {

void AutoSpinLockHint::OnMenuTouched() {
    const auto& touch = engine().input().touchReleased;
    if (!touch || MessagePopupScript::Instance() == nullptr) {
        return;
    }
    const platform::Vector3 world = engine().camera().ScreenToWorldPoint({touch->x, touch->y, 0});
    for (std::size_t k = 0; k < options.size(); ++k) {
        platform::SceneObject* option = options[k];
        const platform::BoxCollider* area = option != nullptr ? option->collider() : nullptr;
        // A choice with its collider on takes the touch itself, and a hidden one must not answer.
        if (area == nullptr || area->enabled || !option->activeInHierarchy()) {
            continue;
        }
        const platform::Vector3 centre = option->position();
        const platform::Vector3 scale = option->lossyScale();
        // Half the scaled size on each side of the centre, edges included: size 2 at scale 0.5
        // reaches 0.5 either way. The absolute values keep a mirrored, negative scale usable.
        if (std::abs(world.x - centre.x) <= std::abs(area->size.x * scale.x) * 0.5f &&
            std::abs(world.y - centre.y) <= std::abs(area->size.y * scale.y) * 0.5f) {
            const int index = static_cast<int>(k);
            MessagePopupScript::Instance()->DisplayPopupWithMessage(
                player_messages::AutoSpinsOpenAtLevel(
                    MenuController::AutoSpinCountOf(index),
                    MenuController::LevelOpeningAutoSpinOption(index)));
            return;
        }
    }
}

}  // namespace game
