#include "game/machine/SpinButtonAffordance.h"

#include "game/machine/SlotMachine.h"
#include "game/state/GLOBAL.h"
#include "platform/core/SceneObject.h"

namespace game {

void SpinButtonAffordance::Update() {
    platform::SceneObject& button = gameObject();
    platform::BoxCollider* collider = button.collider();
    platform::SpriteRenderer* sprite = button.sprite();
    // While the reels turn the machine fades the button; that look is the machine's.
    if (collider == nullptr || sprite == nullptr || !collider->enabled ||
        SlotMachine::instance == nullptr) {
        return;
    }
    const bool canSpin = GLOBAL::freeSpin > 0 || SlotMachine::instance->isEnoughCredit();
    sprite->color = canSpin ? platform::Color::white() : CANNOT_SPIN_TINT;
}

}  // namespace game
