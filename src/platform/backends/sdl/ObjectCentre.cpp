/*
 * Finds a scene object by name, moves from its position to its collider's centre, and projects
 * that through the camera into window coordinates.
 */
#include "platform/backends/sdl/ObjectCentre.h"

#include "platform/backends/sdl/SdlBackend.h"
#include "platform/core/BoxCollider.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace platform {

std::optional<Vector2> ObjectWindowCentre(Engine& engine, const SdlBackend& backend,
                                          const std::string& name) {
    const SceneObject* object = engine.Find(name);
    if (object == nullptr) {
        return std::nullopt;
    }
    Vector3 world = object->position();
    if (const BoxCollider* c = object->collider()) {
        const Vector3 s = object->lossyScale();
        // The offset is in the object's own units, so its scale applies: offset 2 at scale 0.5
        // moves the centre by 1.
        world.x += c->offset.x * s.x;
        world.y += c->offset.y * s.y;
    }
    const Vector3 screen = engine.camera().WorldToScreenPoint(world);
    return backend.ScreenToWindow({screen.x, screen.y});
}

}  // namespace platform
