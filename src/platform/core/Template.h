#pragma once

#include <functional>
#include <string>

namespace platform {

class SceneObject;

// A description of an object to be made (what a scene calls a prefab): a name and a builder
// that gives a freshly made object its parts, children and components.
// Engine::Instantiate(template, position, parent) makes a new copy each time.
struct Template {
    std::string name;
    std::function<void(SceneObject&)> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace platform
