#pragma once

#include <optional>
#include <string>

#include "platform/core/Math.h"

namespace platform {

class Engine;
class SdlBackend;

// Where a scene object's centre is in the window (its collider's centre, when it has one), in
// window coordinates: what a script or a browser test clicks to press it. nullopt when no active
// object has that name.
std::optional<Vector2> ObjectWindowCentre(Engine& engine, const SdlBackend& backend,
                                          const std::string& name);

}  // namespace platform
