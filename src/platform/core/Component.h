#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/TimedRoutine.h"

namespace platform {

class Engine;
class SceneObject;

// Behaviour attached to a scene object.
//
// Lifecycle (each hook runs on the main thread):
// - Awake: once, when the component is created on an active object (for a scene being built:
//   after the whole scene is built, every Awake first, in creation order), or when its object
//   is first activated.
// - OnEnable: right after Awake, and every time the object becomes active again; runs inside
//   the call that activated the object.
// - Start: once, in the Start phase of the first frame in which the component is active,
//   before its first Update.
// - Update: every frame while the object is active, in creation order of the components.
// - OnDisable: when the object is deactivated or destroyed while active. Ends the component's
//   routines (not its delayed calls).
// - OnDestroy: when the object is destroyed (at the end of the frame of the Destroy call).
// - OnApplicationPause: when the application goes to the background (true) or returns (false).
class Component {
  public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    SceneObject& gameObject() const { return *object_; }
    Engine& engine() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}

    // Routines. The first step runs before these calls return.
    RoutineId StartCoroutine(TimedRoutine routine);
    RoutineId StartCoroutine(std::string name, TimedRoutine routine);
    void StopCoroutine(std::string_view name);  // every running routine started under the name
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();
    bool IsRoutineRunning(std::string_view name) const;

    // Delayed calls: `fn` runs once after `seconds` (0: next frame). Only CancelInvoke or the
    // end of the component cancels them; stopping routines does not.
    void Invoke(std::string name, float seconds, std::function<void()> fn);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

    bool isActiveAndEnabled() const;

  private:
    friend class SceneObject;
    friend class Engine;
    SceneObject* object_ = nullptr;
    unsigned long long creationIndex_ = 0;
    bool awoken_ = false;
    bool enabled_ = false;  // OnEnable has run and OnDisable has not
    bool started_ = false;
    bool destroyed_ = false;
    bool pendingBatch_ = false;
};

}  // namespace platform
