/*
 * Returns an egg to unnumbered, blank and touchable whenever it is enabled; the number is assigned
 * from outside and stays unseen until DisplayEggNumber writes it out.
 */
#include "game/bonus/Egg.h"

#include <string>

#include "platform/core/SceneObject.h"

namespace game {

void Egg::Awake() {
    GeneratedNo = NO_NUMBER;
    gameObject().tag = TAG;
}

void Egg::OnEnable() {
    if (lblDisplayNo != nullptr) {
        lblDisplayNo->text.clear();
    }
    GeneratedNo = NO_NUMBER;
    if (platform::BoxCollider* collider = gameObject().collider()) {
        collider->enabled = true;
    }
}

void Egg::DisplayEggNumber() {
    if (lblDisplayNo != nullptr) {
        lblDisplayNo->text = std::to_string(GeneratedNo);
    }
}

}  // namespace game
