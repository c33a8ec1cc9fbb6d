#pragma once

#include <functional>
#include <map>
#include <string>

namespace platform {

class SceneObject;

// An animation state machine reduced to what the game drives: an enabled flag and integer
// parameters by name. What the animation looks like is a driver supplied by the scene, called
// once per frame while the state is enabled and its object is active.
struct AnimationState {
    using Driver = std::function<void(SceneObject& object, AnimationState& state, float dt)>;

    bool enabled = false;
    std::map<std::string, int, std::less<>> parameters;
    Driver driver;
    float elapsed = 0.0f;  // seconds since the driver last saw a parameter change

    void SetInteger(const std::string& name, int value) {
        auto it = parameters.find(name);
        if (it == parameters.end() || it->second != value) {
            parameters[name] = value;
            elapsed = 0.0f;
        }
    }
    int GetInteger(const std::string& name) const {
        auto it = parameters.find(name);
        return it == parameters.end() ? 0 : it->second;
    }
};

}  // namespace platform
