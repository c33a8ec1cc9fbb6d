/*
 * Moves a symbol down by objectSpeed each frame while isSpin is set, and past the reel's lower
 * limit has it replaced and destroyed.
 */
#include "game/machine/ReelObject.h"

#include "game/machine/Reel.h"
#include "platform/core/Engine.h"

namespace game {

void ReelObject::Update() {
    if (isSpin) {
        MoveObject();
    }
}

void ReelObject::MoveObject() {
    platform::SceneObject& self = gameObject();
    platform::Vector3 p = self.position();
    p.y -= objectSpeed;
    self.setPosition(p);
    if (p.y < objDestroyPosition.y) {
        if (platform::SceneObject* parent = self.parent()) {
            if (Reel* reel = parent->GetComponent<Reel>()) {
                // Called before Destroy, so the reel drops its pointer while the object still
                // exists.
                reel->GenerateObjectWhenDestroyObject(&self);
            }
        }
        engine().Destroy(self);
    }
}

}  // namespace game
