#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Backend.h"
#include "platform/core/Camera.h"
#include "platform/core/Input.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"

namespace platform {

// The small 2D engine: owns the objects of the current scene, runs the frame loop, and hands
// drawing, input and sound to a backend.
//
// One frame, in this fixed order:
//   1. input of this frame (touch release dispatched to the front-most collider, back key,
//      pause/resume)
//   2. pending Start calls
//   3. Update of active components, in creation order
//   4. routines whose wait is over, then delayed calls that are due
//   5. deferred destroys
//   6. a requested scene load
//   7. visual effects advance (particles, animation drivers, audio clock), then render
class Engine {
  public:
    Engine(Backend& backend, std::filesystem::path assetRoot);
    // Particles and animation drivers only change what the screen shows; a headless run that
    // nobody watches (the simulator) skips them. The audio clock still runs.
    bool skipVisualEffects = false;

    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    // Objects. A new object without a parent is a root of the current scene.
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    SceneObject& Instantiate(const Template& what, Vector3 position, SceneObject* parent);
    void Destroy(SceneObject& object);  // at the end of the frame
    void DontDestroyOnLoad(SceneObject& object);
    SceneObject* Find(std::string_view name) const;  // active objects only
    SceneObject* FindIncludingInactive(std::string_view name) const;
    template <class T>
    T* FindObjectOfType() const {  // a live component on an active object, not a dying one
        for (auto* c : components_) {
            if (c != nullptr && !c->destroyed_ && !c->gameObject().isDestroyed() &&
                c->gameObject().activeInHierarchy()) {
                if (auto* typed = dynamic_cast<T*>(c)) {
                    return typed;
                }
            }
        }
        return nullptr;
    }
    const std::vector<std::shared_ptr<SceneObject>>& objects() const { return objects_; }
    // Objects in the order they are drawn (back to front); touches go to the last hit.
    std::vector<SceneObject*> DrawOrder() const;
    // The front-most enabled collider of an active object under a screen point.
    SceneObject* Raycast(Vector2 screenPoint) const;

    // Scenes.
    SceneRegistry& scenes() { return scenes_; }
    void LoadScene(std::string_view name);  // at the end of the frame
    void LoadScene(int index);
    int activeSceneIndex() const { return activeScene_; }
    const std::string& activeSceneName() const { return scenes_.NameOf(activeScene_); }
    // Builds a scene at once (program start and tests).
    void LoadSceneNow(int index);
    // Where a scene's pictures arrive after the program starts (a page that downloads them when
    // first needed), a requested scene is built only once `ready(index)` is true; until then the
    // current scene goes on and the request waits. Empty: every scene is ready at once.
    void HoldScenesUntil(std::function<bool(int sceneIndex)> ready) {
        sceneReady_ = std::move(ready);
    }
    // The scene asked for and not yet built; -1 when none waits.
    int requestedSceneIndex() const { return requestedScene_; }

    // The frame loop.
    void Step();
    bool quitRequested() const { return quit_; }
    void Quit() { quit_ = true; }

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    const Input& input() const { return input_; }
    // A key press one component has answered is gone for the rest of the frame, so a single
    // press never works two controls (a popup's button, then the button it uncovers).
    void ConsumeKey(Key key) { input_.keysDown &= ~static_cast<unsigned>(key); }
    void ConsumeBackKey() { input_.backKeyDown = false; }
    Camera& camera() { return camera_; }
    const Camera& camera() const { return camera_; }
    Resources& resources() { return resources_; }
    Scheduler& scheduler() { return scheduler_; }
    Backend& backend() { return backend_; }
    AudioDevice& audio() { return backend_.audio(); }

  private:
    friend class SceneObject;
    friend class Component;

    void Register(Component& component);
    void BeginBatch() { ++batchDepth_; }
    void EndBatch();
    bool building() const { return batchDepth_ > 0; }
    void Activate(Component& component);    // Awake if needed, then OnEnable
    void Deactivate(Component& component);  // OnDisable, ends routines
    void DispatchInput();
    void RunStarts();
    void RunUpdates();
    void RunDestroys();
    void DestroyNow(SceneObject& object);
    void AdvanceVisuals(float dt);
    void BuildScene(int index);

    Backend& backend_;
    Resources resources_;
    Camera camera_;
    Time time_;
    Input input_;
    Scheduler scheduler_;
    SceneRegistry scenes_;
    std::vector<std::shared_ptr<SceneObject>> objects_;  // creation order
    std::vector<Component*> components_;                 // creation order; null once destroyed
    std::vector<Component*> batch_;
    std::vector<SceneObject*> pendingDestroy_;
    int batchDepth_ = 0;
    int activeScene_ = -1;
    int requestedScene_ = -1;
    std::function<bool(int)> sceneReady_;
    unsigned long long nextCreationIndex_ = 1;
    bool quit_ = false;
};

}  // namespace platform
